// An add-in for the recorder's runs, built against the interface headers
// and the kit's alone. Loaded, it registers LISP functions on the active
// drawing's action recorder:
//   (recstart detailed type)  StartRecording;
//   (recstate)   "rec=1 det=0 type=9" (IsRecording, IsDetailed, GetType);
//   (recstop)    StopRecording; the records as one text, written on the
//                command line after "@@": a command as NAME{...}, an input
//                as [mode status type:value local-keywords/global-keywords];
//   (reclayer name option) and (reclayerend)  the layer control's start
//                and end;
//   (recprop ename category name value)  a property of the entity set to
//                the value (a text or a whole number), as the property
//                editing reports it;
//   (recdata)    StopRecording; the input each top-level record yields
//                (GetExecutableData), after "@@", the records apart by " || ";
// and the command KWDEFAULT: "Pick [Alpha/Beta/Gamma] <Alpha>: ", whose
// default answers Enter alone.
#include <CJxAPI.h>
#include <CJxActionRecorder.h>
#include <CJxActionRecords.h>
#include <CJxDocument.h>
#include <CJxPropertyBase.h>
#include <CJxVariant.h>
#include <CJxLISP.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdEdCommand.h>
#include <OdDbObject.h>
#include <OdEdUserIO.h>
#include <OdResBuf.h>
#include <string>

namespace {
// Gets the recorder of the active drawing afresh on each call and keeps nothing between calls, so
// a script that switches drawings between two functions reaches another recorder. Null when no
// drawing is active.
CJxActionRecorder* recorder()
{
  CJxDocument* d = ACTIVE_DOCUMENT();
  return d ? d->GetActionRecorder() : nullptr;
}

// std::to_wstring writes a double with six decimals, and the padding is cut so the expected texts
// stay short: 2.5 gives "2.500000", then "2.5". Anything finer than six decimals is lost, so
// 0.0000001 prints as "0".
std::wstring number(double v)
{
  std::wstring s = std::to_wstring(v);
  while (!s.empty() && s.back() == L'0')
    s.pop_back();
  // The point stops the zero trimming, which keeps the zeros of the whole part: 10 goes from
  // "10.000000" to "10." and only then to "10".
  if (!s.empty() && s.back() == L'.')
    s.pop_back();
  return s;
}

// One link of a chain as type:value, where the type is the raw restype and the layout of the value
// follows kind(). Only this link is read; a caller that wants the whole chain walks next() itself,
// as recdata does.
std::wstring value(const OdResBuf* rb)
{
  if (!rb)
    return L"none";
  std::wstring s = std::to_wstring(rb->restype()) + L":";
  switch (rb->kind()) {
  case OdResBuf::kString: return s + L"\"" + rb->getString().c_str() + L"\"";
  case OdResBuf::kInt16: case OdResBuf::kInt32: case OdResBuf::kInt64: return s + std::to_wstring(rb->getInt64());
  case OdResBuf::kDouble: return s + number(rb->getDouble());
  case OdResBuf::kPoint:
    return s + number(rb->getPoint3d().x) + L"," + number(rb->getPoint3d().y) + L"," + number(rb->getPoint3d().z);
  // The named and the true-colour cases are tested first, since colorIndex() is the fallback for
  // whatever remains.
  case OdResBuf::kColor: {
    const OdCmColor& c = rb->getColor();
    if (c.isByLayer())
      return s + L"colour BYLAYER";
    if (c.isByColor())
      return s + L"colour " + std::to_wstring(c.red()) + L"," + std::to_wstring(c.green()) + L"," +
             std::to_wstring(c.blue());
    return s + L"colour " + std::to_wstring(c.colorIndex());
  }
  default: return s + L"kind" + std::to_wstring(int(rb->kind()));
  }
}

std::wstring words(const std::vector<CJxString>& list)
{
  std::wstring s;
  for (const CJxString& w : list)
    s += (s.empty() ? L"" : L",") + w.str();
  return s;
}

// Turns a record list into text, calling itself for the actions nested in a command, so a command
// inside another appears as OUTER{INNER{...}}. Null records are skipped without leaving a
// separator, and a record of no known class still shows as (other), so it isn't lost from the
// result.
std::wstring describe(const CJxActionList& list)
{
  std::wstring s;
  for (unsigned i = 0; i < list.size(); ++i) {
    CJxActionRecord* r = list[i].get();
    if (!r)
      continue;
    if (!s.empty())
      s += L" ";
    // Each static_cast below relies on the isKindOf test just before it.
    if (r->isKindOf(CJxUserCommand::desc())) {
      auto* c = static_cast<CJxUserCommand*>(r);
      OdResBufPtr name = c->GetGlobalName();
      s += (name.isNull() ? std::wstring(L"?") : std::wstring(name->getString().c_str())) + L"{" +
           describe(c->GetNestedActions()) + L"}";
    } else if (r->isKindOf(CJxUserInteraction::desc())) {
      auto* u = static_cast<CJxUserInteraction*>(r);
      std::vector<CJxString> local, global;
      u->GetKeyWordArrays(local, global);
      s += L"[" + std::to_wstring(int(u->GetMode())) + L" " + std::to_wstring(u->GetReturnStatus()) + L" " +
           value(u->GetResult().get()) + L" " + words(local) + L"/" + words(global) + L"]";
    } else if (r->isKindOf(CJxPropertyChanged::desc())) {
      auto* p = static_cast<CJxPropertyChanged*>(r);
      s += L"(property " + p->GetCategory().str() + L"/" + p->GetName().str() + L")";
    } else {
      s += L"(other)";
    }
  }
  return s;
}

// Reads an integer and moves the caller's pointer to the next argument. The step is taken even
// when the type doesn't match and the fallback is returned, so one wrong argument doesn't shift
// the ones after it. At the end of the list the pointer stays null and further reads give the
// fallback.
int argInt(krt_resbufW*& a, int fallback)
{
  int v = fallback;
  if (a && a->restype == 5003)
    v = a->resval.rint;
  else if (a && a->restype == 5010)
    v = int(a->resval.rlong);
  if (a)
    a = a->rbnext;
  return v;
}

// The text counterpart of argInt, with the same stepping; a missing or non-text argument reads as
// an empty string. The text is copied, so it outlives the argument list.
std::wstring argText(krt_resbufW*& a)
{
  std::wstring v;
  if (a && a->restype == 5005 && a->resval.rstring)
    v = a->resval.rstring;
  if (a)
    a = a->rbnext;
  return v;
}

// Runs the body with the arguments and the recorder; nil without one.
template <typename Body>
int withRecorder(Body body)
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW* args = api->krt_getargsW();
  // The body gets its own pointer to advance, while args keeps the head of the list, which
  // krt_relrbW needs once the body has returned.
  krt_resbufW* a = args;
  CJxActionRecorder* r = recorder();
  int rc = r ? body(api, a, r) : api->krt_retnil();
  api->krt_relrbW(args);
  return rc;
}

int recstart()
{
  return withRecorder([](CJxAPI* api, krt_resbufW* a, CJxActionRecorder* r) {
    // Two separate statements fix the reading order; as arguments of one call they could be
    // evaluated either way round. Called with no arguments, it starts a detailed recording of type
    // 0.
    const int detailed = argInt(a, 1);
    const int type = argInt(a, 0);
    r->StartRecording(detailed != 0, CJxActionRecorder::_Type(type));
    return api->krt_retvoid();
  });
}

int recstate()
{
  return withRecorder([](CJxAPI* api, krt_resbufW*, CJxActionRecorder* r) {
    const std::wstring s = L"rec=" + std::to_wstring(r->IsRecording()) + L" det=" + std::to_wstring(r->IsDetailed()) +
                           L" type=" + std::to_wstring(int(r->GetType()));
    return api->krt_retstrW(s.c_str());
  });
}

// Ends the recording, so the records can be printed once per recording, either here or by recdata.
int recstop()
{
  return withRecorder([](CJxAPI* api, krt_resbufW*, CJxActionRecorder* r) {
    CJxActionList records;
    r->StopRecording(records);
    api->krt_promptW((L"\n@@" + describe(records) + L"\n").c_str());
    return api->krt_retvoid();
  });
}

int recprop()
{
  return withRecorder([](CJxAPI* api, krt_resbufW* a, CJxActionRecorder* r) {
    OdDbObjectId id;
    // The entity name is read and stepped over by hand, because argInt and argText don't take type
    // 5006. With another type the id keeps its default value.
    if (a && a->restype == 5006)
      CJxAPI::GetObjectId(a->resval.rlname, id);
    if (a)
      a = a->rbnext;
    const std::wstring category = argText(a);
    const std::wstring name = argText(a);
    // A number is reported as a whole-number value (a colour's index).
    const bool whole = a && (a->restype == 5003 || a->restype == 5010);
    // Only one of these two reads consumes the value, and whole has to be settled before either
    // moves the pointer.
    const int number = whole ? argInt(a, 0) : 0;
    const std::wstring text = whole ? std::wstring() : argText(a);
    OdDbObjectPtr object;
    // The entity is opened for read: the function reports a change to the recorder and doesn't
    // itself write the property.
    if (id.openObject(object, OdDb::kForRead, false) != eOk || object.isNull())
      return api->krt_retnil();
    const CJxPropertyDescription property(CJxString(category), CJxString(name), nullptr, nullptr);
    r->OnPropertyChanged(object.get(), property, whole ? CJxVariant(OdInt32(number)) : CJxVariant(CJxString(text)),
                         CJxVariant());
    return api->krt_rett();
  });
}

int recdata()
{
  return withRecorder([](CJxAPI* api, krt_resbufW*, CJxActionRecorder* r) {
    CJxActionList records;
    r->StopRecording(records);
    std::wstring s;
    for (unsigned i = 0; i < records.size(); ++i) {
      // Records that aren't executable are left out, so the output can hold fewer entries than the
      // recording has records.
      if (records[i].isNull() || !records[i]->IsExecutable())
        continue;
      std::wstring one;
      // Walks the whole result chain of one record, its values apart by a space.
      for (OdResBufPtr rb = records[i]->GetExecutableData(); !rb.isNull(); rb = rb->next())
        one += (one.empty() ? L"" : L" ") + value(rb.get());
      s += (s.empty() ? L"" : L" || ") + one;
    }
    api->krt_promptW((L"\n@@" + s + L"\n").c_str());
    return api->krt_retvoid();
  });
}

int reclayer()
{
  return withRecorder([](CJxAPI* api, krt_resbufW* a, CJxActionRecorder* r) {
    const std::wstring name = argText(a);
    const std::wstring option = argText(a);
    r->OnLayerControlWillStart(CJxString(name), CJxString(option));
    return api->krt_retvoid();
  });
}

int reclayerend()
{
  return withRecorder([](CJxAPI* api, krt_resbufW*, CJxActionRecorder* r) {
    r->OnLayerControlEnded(CJxString(), CJxString());
    return api->krt_retvoid();
  });
}

// A command with a keyword default, for recording an input answered by Enter alone. It prints the
// index of the choice: Enter gives "Picked 0", Beta gives "Picked 1".
class KeywordWithDefault : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"JXRECORDERTEST"); }
  const OdString globalName() const override { return OdString(L"KWDEFAULT"); }
  void execute(OdEdCommandContext* ctx) override
  {
    const int picked =
      ctx->userIO()->getKeyword(OdString(L"\nPick [Alpha/Beta/Gamma] <Alpha>: "), OdString(L"Alpha Beta Gamma"), 0);
    ctx->userIO()->putString(OdString((L"\nPicked " + std::to_wstring(picked)).c_str()));
  }
  // The one instance is a global, so reference counting must not delete it; both calls do nothing.
  void addRef() override {}
  void release() override {}
};
KeywordWithDefault g_keywordWithDefault;
} // namespace

// Exported unmangled so that the host can find it by name.
extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"RECSTART", recstart);
    api->krt_register_funcW(L"RECSTATE", recstate);
    api->krt_register_funcW(L"RECSTOP", recstop);
    api->krt_register_funcW(L"RECLAYER", reclayer);
    api->krt_register_funcW(L"RECLAYEREND", reclayerend);
    api->krt_register_funcW(L"RECPROP", recprop);
    api->krt_register_funcW(L"RECDATA", recdata);
    // The lookup keeps a repeated load message from adding the command twice.
    if (odedRegCmds()->lookupCmd(g_keywordWithDefault.globalName()).isNull())
      odedRegCmds()->addCommand(&g_keywordWithDefault);
  }
  // The command stack refers to an object inside this module, so the command has to go before the
  // module is unloaded. This doesn't depend on api.
  if (message == kJxLispAppUnloading)
    odedRegCmds()->removeCmd(g_keywordWithDefault.groupName(), g_keywordWithDefault.globalName());
  return 5100;
}
