// An add-in built from the SDK's include folder alone (no Qt include path),
// linked with libvqInterface and libvqLibrary only, that listens: when the
// host connects it, it hooks the application's command and idle events and
// the active document's save, modification and append events, defines the
// LISP function ADDSUM (and tries "addsum" a second time) and asks for two
// idle notifications; a function PASSING is defined and removed again; it
// hears the document's and the application's option changes; (idleask)
// asks for two idle notifications more. Each
// event is printed as one line starting with
// "events: "; (addsum ...) prints the type of each argument (a list's items
// in brackets) and returns the sum of its numbers, list items included.
#include <vqInterfaceClient.h>

#include <cstdio>
#include <string>

namespace {

// A const object pointer array is read through its buffer's array.
inline vqArray<vqObject*> const& cells(vqObjectPtrArray const& a)
{
  // The reference points into the array's own buffer, so it holds only as long as that array does.
  // addUp needs it because its parameter is const; the callers index their own non-const arrays
  // directly.
  return *a.getPImpl();
}


// Wrappers this add-in owns from connect to disconnect. They are global because the hooks are
// registered with null user data and have no other way to reach them. With no active document, all
// but the application stay null.
vqApplication_c* g_application = nullptr;
vqDocument_c* g_document = nullptr;
vqLispFunction_c* g_addsum = nullptr;
vqLispFunction_c* g_idleask = nullptr;

// Each wide character of 128 or above becomes one '?', so the output stays plain ASCII whatever
// the host's names contain.
std::string narrow(vqString const& text)
{
  std::string out;
  for (const wchar_t* p = text; *p; ++p)
    out.push_back(*p < 128 ? char(*p) : '?');
  return out;
}

// Both text and number are passed on every call, so a format may use %s, or %s followed by %ld, in
// that order. A format that wants the number must take the text first, even when it is empty.
void say(const char* format, const std::string& text = std::string(), long number = 0)
{
  std::printf("events: ");
  // The text goes in as an argument and not as part of the format, so a percent sign in a command
  // name prints as it is.
  std::printf(format, text.c_str(), number);
  std::printf("\n");
  // Flushed line by line, so that a reader on a pipe sees each event when it happens and nothing
  // waits in the buffer if the host ends abruptly.
  std::fflush(stdout);
}

const char* typeName(vqLispParameterType_e type)
{
  switch (type) {
  case vqLispParameterType_Integer: return "Integer";
  case vqLispParameterType_Double: return "Double";
  case vqLispParameterType_Point: return "Point";
  case vqLispParameterType_Nil: return "Nil";
  case vqLispParameterType_Void: return "Void";
  case vqLispParameterType_True: return "True";
  case vqLispParameterType_String: return "String";
  case vqLispParameterType_Handle: return "Handle";
  case vqLispParameterType_List: return "List";
  // Also catches a type value that has no case above.
  default: return "None";
  }
}

// Adds the numbers of the parameters (lists walked) and writes their types.
void addUp(vqObjectPtrArray const& parameters, double& sum, bool& whole, std::string& types)
{
  // The sum, the whole flag and the type text are shared by reference through the recursion, so
  // the caller sets them up once. An integer 1 and a list of integer 2 and double 3.5 give
  // "Integer List[Integer Double]", sum 6.5 and whole false.
  for (unsigned int i = 0; i < cells(parameters).getSize(); ++i) {
    // The cast is unchecked: the array may hold nothing but LISP parameters.
    auto* parameter = static_cast<vqLispParameter_c*>(cells(parameters).at(i));
    vqLispParameterType_e type = vqLispParameterType_None;
    parameter->get_Type(&type);
    // A space separates two types, but none goes at the very start or right after an opening
    // bracket.
    if (!types.empty() && types.back() != '[')
      types += ' ';
    types += typeName(type);
    long integer = 0;
    double real = 0;
    // A value counts only if its getter answers 1; otherwise the type is still listed and the sum
    // stays as it was.
    if (type == vqLispParameterType_Integer && parameter->GetInteger(&integer) == 1) {
      sum += double(integer);
    } else if (type == vqLispParameterType_Double && parameter->GetDouble(&real) == 1) {
      sum += real;
      // One double anywhere, even inside a nested list, makes the result a double; nothing sets
      // the flag back.
      whole = false;
    } else if (type == vqLispParameterType_List) {
      vqObjectPtrArray items;
      if (parameter->GetList(&items) == 1) {
        types += '[';
        addUp(items, sum, whole, types);
        types += ']';
        // The list's items are wrappers handed to this call, deleted only after the recursion has
        // read them.
        for (unsigned int j = 0; j < items.getSize(); ++j)
          delete items[j];
      }
    }
  }
}

void onAddsum(void*)
{
  vqObjectPtrArray arguments;
  // The arguments come from the function object, not from the hook's parameters, so g_addsum must
  // be set before this hook can run.
  if (g_addsum->GetArguments(&arguments) != 1) {
    say("addsum: no arguments");
    return;
  }
  double sum = 0;
  bool whole = true;
  std::string types;
  addUp(arguments, sum, whole, types);
  // Nothing refers to the arguments any more: the numbers are summed and the type names copied
  // into the string.
  for (unsigned int i = 0; i < arguments.getSize(); ++i)
    delete arguments[i];
  say("addsum args %s", types);
  vqLispParameter_c* result = nullptr;
  if (g_addsum->CreateReturnValue(&result) != 1 || !result) {
    say("addsum: no return value");
    return;
  }
  // Integers alone give an integer, and so does an empty call, with 0. Integer 1 and double 2.0
  // give the double 3.0.
  const int set = whole ? result->SetToInteger(long(sum)) : result->SetToDouble(sum);
  const int returned = g_addsum->SetReturnValue(result);
  // Success is reported only if both filling the value and handing it over answered 1. The %s
  // takes the empty default text.
  say(returned == 1 && set == 1 ? "addsum returned%s" : "addsum: return refused%s");
  delete result;
}

void onIdleask(void*)
{
  // The second request is made only if the first answered 1, and "twice" needs both.
  say("idle asked %s", g_application->RegisterOnIdleNotify() == 1 && g_application->RegisterOnIdleNotify() == 1
                         ? "twice"
                         : "refused");
}

// An object argument is a wrapper of the hook's own, deleted when done.
void onCommandPre(void*, vqString const& name, vqDocument_c* document)
{
  say("CommandPre %s", narrow(name));
  delete document;
}
void onCommandPost(void*, vqString const& name, vqDocument_c* document)
{
  say("CommandPost %s", narrow(name));
  delete document;
}
void onIdle(void*) { say("OnIdle%s"); }
void onSavePre(void*, vqString const& name, vqDocumentSaveAsOption_e)
{
  // Only whether a name was given is printed, so the output doesn't depend on where the drawing
  // lies.
  say("FileSavePre %s", narrow(name).empty() ? "-" : "named");
}
void onSavePost(void*) { say("FileSavePost%s"); }
void onSavePost2(void*, vqString const& name) { say("FileSavePost2 %s", narrow(name).empty() ? "-" : "named"); }
void onModify(void*) { say("ModifyNotify%s"); }
void onAppend(void*, vqObject* object, bool appended)
{
  // A null object counts as "other"; the delete below accepts null too.
  const bool line = object && object->getVqType() == vqLineType;
  say(appended ? "ObjectAppend %s true" : "ObjectAppend %s false", line ? "line" : "other");
  delete object;
}

// Option changes: the kind and the option's number.
void onInt8(void*, vqCommandOptionInt8_e o) { say("CommandOptionInt8Change %s%ld", "", long(o)); }
void onInt16(void*, vqCommandOptionInt16_e o) { say("CommandOptionInt16Change %s%ld", "", long(o)); }
void onInt32(void*, vqCommandOptionInt32_e o) { say("CommandOptionInt32Change %s%ld", "", long(o)); }
void onDouble(void*, vqCommandOptionDouble_e o) { say("CommandOptionDoubleChange %s%ld", "", long(o)); }
void onBool(void*, vqCommandOptionBool_e o) { say("CommandOptionBoolChange %s%ld", "", long(o)); }
void onString(void*, vqCommandOptionString_e o) { say("CommandOptionStringChange %s%ld", "", long(o)); }
void onPoint2D(void*, vqCommandOptionPoint2d_e o) { say("CommandOptionPoint2DChange %s%ld", "", long(o)); }
void onPoint3D(void*, vqCommandOptionPoint3d_e o) { say("CommandOptionPoint3DChange %s%ld", "", long(o)); }
void onAppBool(void*, vqApplicationOptionBool_e o) { say("ApplicationOptionBoolChange %s%ld", "", long(o)); }
void onAppInt16(void*, vqApplicationOptionInt16_e o) { say("ApplicationOptionInt16Change %s%ld", "", long(o)); }
void onAppInt32(void*, vqApplicationOptionInt32_e o) { say("ApplicationOptionInt32Change %s%ld", "", long(o)); }
void onAppDouble(void*, vqApplicationOptionDouble_e o) { say("ApplicationOptionDoubleChange %s%ld", "", long(o)); }
void onAppString(void*, vqApplicationOptionString_e o) { say("ApplicationOptionStringChange %s%ld", "", long(o)); }

} // namespace

// C linkage keeps the symbol's plain name, and the attribute exports it even when the library is
// built with hidden symbols.
extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  g_application = application;
  // The cast to void* drops the hook's signature, so the compiler can't check it: each handler's
  // parameters must match its event. The null is the user data, which arrives as the handler's
  // first argument.
  application->RegisterEvent(vqApplication_CommandPreNotify_id, nullptr, reinterpret_cast<void*>(&onCommandPre));
  application->RegisterEvent(vqApplication_CommandPostNotify_id, nullptr, reinterpret_cast<void*>(&onCommandPost));
  application->RegisterEvent(vqApplication_OnIdleNotify_id, nullptr, reinterpret_cast<void*>(&onIdle));
  application->RegisterEvent(vqApplication_ApplicationOptionBoolChangeNotify_id, nullptr,
                             reinterpret_cast<void*>(&onAppBool));
  application->RegisterEvent(vqApplication_ApplicationOptionInt16ChangeNotify_id, nullptr,
                             reinterpret_cast<void*>(&onAppInt16));
  application->RegisterEvent(vqApplication_ApplicationOptionInt32ChangeNotify_id, nullptr,
                             reinterpret_cast<void*>(&onAppInt32));
  application->RegisterEvent(vqApplication_ApplicationOptionDoubleChangeNotify_id, nullptr,
                             reinterpret_cast<void*>(&onAppDouble));
  application->RegisterEvent(vqApplication_ApplicationOptionStringChangeNotify_id, nullptr,
                             reinterpret_cast<void*>(&onAppString));
  // Without a document the connection still succeeds, with the application's hooks alone; no LISP
  // function is defined and no idle notification requested.
  if (application->GetActiveDocument(&g_document) != 1 || !g_document) {
    say("no active document%s");
    return true;
  }
  g_document->RegisterEvent(vqDocument_FileSavePreNotify_id, nullptr, reinterpret_cast<void*>(&onSavePre));
  g_document->RegisterEvent(vqDocument_FileSavePostNotify_id, nullptr, reinterpret_cast<void*>(&onSavePost));
  g_document->RegisterEvent(vqDocument_FileSavePostNotify2_id, nullptr, reinterpret_cast<void*>(&onSavePost2));
  g_document->RegisterEvent(vqDocument_ModifyNotify_id, nullptr, reinterpret_cast<void*>(&onModify));
  g_document->RegisterEvent(vqDocument_ObjectAppendNotify_id, nullptr, reinterpret_cast<void*>(&onAppend));
  g_document->RegisterEvent(vqDocument_CommandOptionInt8ChangeNotify_id, nullptr, reinterpret_cast<void*>(&onInt8));
  g_document->RegisterEvent(vqDocument_CommandOptionInt16ChangeNotify_id, nullptr, reinterpret_cast<void*>(&onInt16));
  g_document->RegisterEvent(vqDocument_CommandOptionInt32ChangeNotify_id, nullptr, reinterpret_cast<void*>(&onInt32));
  g_document->RegisterEvent(vqDocument_CommandOptionDoubleChangeNotify_id, nullptr,
                            reinterpret_cast<void*>(&onDouble));
  g_document->RegisterEvent(vqDocument_CommandOptionBoolChangeNotify_id, nullptr, reinterpret_cast<void*>(&onBool));
  g_document->RegisterEvent(vqDocument_CommandOptionStringChangeNotify_id, nullptr,
                            reinterpret_cast<void*>(&onString));
  g_document->RegisterEvent(vqDocument_CommandOptionPoint2DChangeNotify_id, nullptr,
                            reinterpret_cast<void*>(&onPoint2D));
  g_document->RegisterEvent(vqDocument_CommandOptionPoint3DChangeNotify_id, nullptr,
                            reinterpret_cast<void*>(&onPoint3D));

  // One uuid serves all the definitions below, which therefore differ by name alone.
  const vqString uuid(L"5B0F3C9E-2D47-4C1A-9E61-0A7D2B3C4E5F");
  vqCreateCommandError_e error = vqCreateCommand_CommandNameExisted;
  const int made = g_document->CreateLispFunction(uuid, vqString(L"ADDSUM"), &error, &g_addsum);
  say("define ADDSUM %s", made == 1 && g_addsum ? "true" : "false", long(error));
  if (g_addsum)
    g_addsum->RegisterEvent(vqLispFunction_ExecuteFunctionNotify_id, nullptr, reinterpret_cast<void*>(&onAddsum));
  // A pointer of its own, so the second attempt can't overwrite g_addsum, which the hook relies
  // on.
  vqLispFunction_c* again = nullptr;
  const int second = g_document->CreateLispFunction(uuid, vqString(L"addsum"), &error, &again);
  // The two halves of the line have separate sources: true or false is the call's status, the rest
  // is the error value it reported.
  say(error == vqCreateCommand_CommandNameExisted ? "define addsum %s CommandNameExisted"
                                                  : "define addsum %s another error",
      second == 1 ? "true" : "false");
  if (again && g_addsum)
    say("the existing function handed out %s", again->IsSame(g_addsum) == 1 ? "true" : "false");
  // Only this extra wrapper goes; g_addsum stays in use until disconnect.
  delete again;
  if (g_document->CreateLispFunction(uuid, vqString(L"IDLEASK"), &error, &g_idleask) == 1 && g_idleask)
    g_idleask->RegisterEvent(vqLispFunction_ExecuteFunctionNotify_id, nullptr, reinterpret_cast<void*>(&onIdleask));
  // A function defined and removed again (by its name in another case) is
  // gone from LISP; a second removal finds nothing.
  vqLispFunction_c* passing = nullptr;
  g_document->CreateLispFunction(uuid, vqString(L"Passing"), &error, &passing);
  // The wrapper goes before the removal, so the first removal also shows whether the definition
  // outlives its wrapper.
  delete passing;
  say("remove passing %s", g_document->RemoveLispFunction(vqString(L"PASSING")) == 1 ? "true" : "false");
  say("remove passing again %s", g_document->RemoveLispFunction(vqString(L"passing")) == 1 ? "true" : "false");
  // Requested last, when the hooks and functions above are already set up.
  application->RegisterOnIdleNotify();
  application->RegisterOnIdleNotify();
  return true;
}

extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  say("disconnect%s");
  // The function wrappers go first, then the document, then the application they were obtained
  // through. Each pointer is nulled, so a repeated disconnect deletes nothing twice, and those
  // never set are null already.
  delete g_addsum;
  g_addsum = nullptr;
  delete g_idleask;
  g_idleask = nullptr;
  delete g_document;
  g_document = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}
