// The host interface object: construction, the registration and loading
// that the LISP engine serves, external functions' arguments and return
// values, invocation of LISP, notifications to the engine's applications,
// library modules, LISP symbols, alerts.
#include "CJxAPIImpl.h"
#include "CJxUnitTable.h"
#include "CJxDocumentImpl.h"
#include "CJxDatabaseImpl.h"
#include <CJxAppInfo.h>
#include <CJxApplications.h>
#include "JxResBufItems.h"
#include <JxResBufTwins.h>
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxLISP.h>
#include <QApplication>
#include <QCoreApplication>
#include <cstring>
#include <typeinfo>

namespace {
// Guards krt_invoke_lispW against a nested evaluation.
short g_recDeep = 0;

// The context "CJxAPIImpl" must match the one in the translation files; without a match Qt returns
// the source text.
QString tr(const char* text) { return QCoreApplication::translate("CJxAPIImpl", text); }

// The application manager of the system services; null without one.
CJxApplications* applications()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxApplications() : nullptr;
}
} // namespace

CJxAPIImpl::CJxAPIImpl() : m_tableUtils(this), m_entityMaker(this) {}

// Defined here and not in the header because m_units is a unique_ptr to CJxUnitTable, which the
// header only declares; its deletion needs the full type.
CJxAPIImpl::~CJxAPIImpl() = default;

CJxLISP* CJxAPIImpl::GetJxLISPEngine()
{
  // Asked at every notification of the drawing's changes: a document as
  // the document manager makes them is known by its type, before the cast.
  CJxDocument* any = GetJxDocument();
  // typeid matches the exact type only, which is what makes the static_cast valid. A null document
  // or another class goes to dynamic_cast, which answers null for what does not fit.
  CJxDocumentImpl* document = any && typeid(*any) == typeid(OdRxObjectImpl<CJxDocumentImpl>)
                                ? static_cast<OdRxObjectImpl<CJxDocumentImpl>*>(any)
                                : dynamic_cast<CJxDocumentImpl*>(any);
  return document ? document->GetJxLISP() : nullptr;
}

// Null when the current interface object is of another class, so callers must test it.
CJxAPIImpl* JXAPIIMPL() { return dynamic_cast<CJxAPIImpl*>(JXAPI()); }

CJxView* CJxAPIImpl::GetActiveJxView()
{
  CJxDocument* document = GetJxDocument();
  return document ? document->GetActiveJxView() : nullptr;
}

// --- registration and loading

int CJxAPIImpl::krt_registerW(const wchar_t* name, const wchar_t* application)
{
  ResetVUDUZEZ();
  // The null id marks a registration without a parameter; krt_register_paramW passes the address
  // of its id instead.
  return Register(name, application, nullptr);
}

int CJxAPIImpl::krt_registerA(const char* name, const char* application)
{
  // The narrow forms convert and leave the reset and the work to the wide form. A null application
  // stays null here, because Conv would turn it into an empty string.
  return krt_registerW(Conv(name).c_str(), application ? Conv(application).c_str() : nullptr);
}

int CJxAPIImpl::krt_register_paramW(const wchar_t* name, const wchar_t* application, std::uint64_t id)
{
  ResetVUDUZEZ();
  // The address is that of this call's own parameter, so it is valid only until Register returns.
  return Register(name, application, &id);
}

int CJxAPIImpl::krt_register_paramA(const char* name, const char* application, std::uint64_t id)
{
  return krt_register_paramW(Conv(name).c_str(), application ? Conv(application).c_str() : nullptr, id);
}

int CJxAPIImpl::krt_register_funcW(const wchar_t* name, int (*function)())
{
  ResetVUDUZEZ();
  return RegFunc(name, function);
}

int CJxAPIImpl::krt_register_funcA(const char* name, int (*function)())
{
  return krt_register_funcW(Conv(name).c_str(), function);
}

int CJxAPIImpl::krt_unregisterW(const wchar_t* name)
{
  ResetVUDUZEZ();
  return UnregFunc(name);
}

int CJxAPIImpl::krt_unregisterA(const char* name) { return krt_unregisterW(Conv(name).c_str()); }

int CJxAPIImpl::krt_loadW(const wchar_t* path)
{
  ResetVUDUZEZ();
  return LoadLisp(path);
}

int CJxAPIImpl::krt_loadA(const char* path) { return krt_loadW(Conv(path).c_str()); }

int CJxAPIImpl::krt_xloadW(const wchar_t* path)
{
  ResetVUDUZEZ();
  // Load serves both directions: true loads, and krt_xunloadW passes false to unload.
  return Load(path, true);
}

int CJxAPIImpl::krt_xloadA(const char* path) { return krt_xloadW(Conv(path).c_str()); }

int CJxAPIImpl::krt_xunloadW(const wchar_t* path)
{
  ResetVUDUZEZ();
  return Load(path, false);
}

int CJxAPIImpl::krt_xunloadA(const char* path) { return krt_xunloadW(Conv(path).c_str()); }

int CJxAPIImpl::krt_drxloadW(const wchar_t* path)
{
  ResetVUDUZEZ();
  CJxApplications* manager = applications();
  if (!manager || !path)
    return kRtError;
  CJxAppInfo* app = manager->LoadApplication(GetJxDocument(), CJxString(path));
  // An entry coming back is not yet success: status 3 or 4 is answered with kRtError, just like a
  // null entry.
  if (!app || app->GetStatus() == 3 || app->GetStatus() == 4)
    return kRtError;
  return kRtNormal;
}

int CJxAPIImpl::krt_drxloadA(const char* path) { return krt_drxloadW(Conv(path).c_str()); }

int CJxAPIImpl::krt_drxunloadW(const wchar_t* path)
{
  ResetVUDUZEZ();
  CJxApplications* manager = applications();
  if (!manager || !path)
    return kRtError;
  // Only a module that is loaded can be unloaded: one never loaded (or
  // whose load failed) is an error, whatever the manager keeps of it.
  const CJxAppInfo* entry = manager->FindApplication(CJxString(path));
  if (!entry || entry->GetStatus() != CJxAppInfo::kLoaded)
    return kRtError;
  return manager->UnloadApplication(GetJxDocument(), CJxString(path)) ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_drxunloadA(const char* path) { return krt_drxunloadW(Conv(path).c_str()); }

// --- arguments and return values of external functions

krt_resbufW* CJxAPIImpl::krt_getargsW()
{
  ResetVUDUZEZ();
  return GetArguments();
}

krt_resbufA* CJxAPIImpl::krt_getargsA()
{
  krt_resbufW* wide = krt_getargsW();
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  // The wide chain was only a step on the way: it is released here and the caller gets the narrow
  // one.
  krt_relrbW(wide);
  return narrow;
}

// Takes null as a failed allocation, so the krt_ret functions can pass on what krt_newrbW gave
// them without a test of their own. They do not release the chain after handing it over.
int CJxAPIImpl::ReturnChain(krt_resbufW* chain)
{
  if (!chain)
    return kRtNoMemory;
  return SetReturnResBuf(chain);
}

int CJxAPIImpl::krt_retint(int value)
{
  ResetVUDUZEZ();
  krt_resbufW* item = krt_newrbW(kRtShort);
  if (item)
    item->resval.rint = short(value);
  return ReturnChain(item);
}

int CJxAPIImpl::krt_retreal(double value)
{
  ResetVUDUZEZ();
  krt_resbufW* item = krt_newrbW(kRtReal);
  if (item)
    item->resval.rreal = value;
  return ReturnChain(item);
}

int CJxAPIImpl::krt_retpoint(const double* point)
{
  ResetVUDUZEZ();
  if (!point)
    return kRtError;
  krt_resbufW* item = krt_newrbW(kRtPoint3d);
  // The whole rpoint array is copied, so the caller's point must hold as many doubles as rpoint
  // does, z included.
  if (item)
    std::memcpy(item->resval.rpoint, point, sizeof(item->resval.rpoint));
  return ReturnChain(item);
}

int CJxAPIImpl::krt_retnil()
{
  ResetVUDUZEZ();
  return ReturnChain(krt_newrbW(kRtNil));
}

int CJxAPIImpl::krt_rett()
{
  ResetVUDUZEZ();
  return ReturnChain(krt_newrbW(kRtTrue));
}

int CJxAPIImpl::krt_retvoid()
{
  ResetVUDUZEZ();
  return ReturnChain(krt_newrbW(kRtVoid));
}

int CJxAPIImpl::krt_retstrW(const wchar_t* text)
{
  ResetVUDUZEZ();
  if (!text)
    return kRtError;
  krt_resbufW* item = krt_newrbW(kRtString);
  if (!item)
    return kRtNoMemory;
  // The item gets its own copy of the text. If that copy fails, the item has not been handed over
  // yet and must be released here.
  item->resval.rstring = string_duplicateW(text);
  if (!item->resval.rstring) {
    krt_relrbW(item);
    return kRtNoMemory;
  }
  return ReturnChain(item);
}

int CJxAPIImpl::krt_retstrA(const char* text)
{
  // Null is caught before the conversion. The reset is done here because the wide form, which
  // otherwise does it, is not reached.
  if (!text) {
    ResetVUDUZEZ();
    return kRtError;
  }
  return krt_retstrW(CJxString::from_ansi_str(text).c_str());
}

int CJxAPIImpl::krt_retname(const krt_name name)
{
  ResetVUDUZEZ();
  if (!name)
    return kRtError;
  krt_resbufW* item = krt_newrbW(kRtEntName);
  if (item) {
    // An entity name is two numbers, and both are needed to find the entity again.
    item->resval.rlname[0] = name[0];
    item->resval.rlname[1] = name[1];
  }
  return ReturnChain(item);
}

int CJxAPIImpl::krt_retlistW(const krt_resbufW* chain)
{
  ResetVUDUZEZ();
  if (!chain)
    return krt_retnil();
  // Only values LISP knows go into the list; group codes stay out.
  JxResBufChain<krt_resbufW> list(this);
  // The outer pair of list marks is always added here, so a chain whose items are all left out
  // still returns an empty list. For example, a kRtReal, an item of group code 8 and a kRtNil
  // become kRtListBegin, kRtReal, kRtNil, kRtListEnd. List marks inside the chain are kept, so
  // nested lists keep their shape.
  if (!list.add(kRtListBegin))
    return kRtNoMemory;
  for (const krt_resbufW* p = chain; p; p = p->rbnext) {
    const int c = p->restype;
    const bool kept = (c >= kRtReal && c <= kRtLong) || c == kRtListBegin || c == kRtListEnd || c == kRtDotEnd ||
                      c == kRtNil || c == kRtTrue;
    if (!kept)
      continue;
    krt_resbufW* copy = list.add(c);
    // The value is copied as well as the type, so the returned list does not depend on the
    // caller's chain.
    if (!copy || JxResBufCopyValue(*this, *p, *copy) != kRtNormal)
      return kRtNoMemory;
  }
  if (!list.add(kRtListEnd))
    return kRtNoMemory;
  return SetReturnResBuf(list.release());
}

int CJxAPIImpl::krt_retlistA(const krt_resbufA* chain)
{
  if (!chain)
    return krt_retlistW(nullptr);
  krt_resbufW* wide = ConvertToW(chain, 0);
  if (!wide)
    return kRtNoMemory;
  const int rc = krt_retlistW(wide);
  // krt_retlistW built its own list from this chain, so the converted one can go.
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_retvalW(const krt_resbufW* chain)
{
  ResetVUDUZEZ();
  // Unlike krt_retlistW, which answers nil for a null chain, this form treats it as an error.
  if (!chain)
    return kRtError;
  krt_resbufW* copy = nullptr;
  const int rc = krt_copyresbufW(chain, &copy);
  // Failures other than kRtError are reported as kRtNoMemory. On success the copy is handed over
  // and the caller keeps its own chain.
  if (rc != kRtNormal)
    return rc == kRtError ? kRtError : kRtNoMemory;
  return SetReturnResBuf(copy);
}

int CJxAPIImpl::krt_retvalA(const krt_resbufA* chain)
{
  if (!chain)
    return krt_retvalW(nullptr);
  krt_resbufW* wide = ConvertToW(chain, 0);
  if (!wide)
    return kRtNoMemory;
  const int rc = krt_retvalW(wide);
  krt_relrbW(wide);
  return rc;
}

// --- invocation

int CJxAPIImpl::krt_invokeW(const krt_resbufW* list, krt_resbufW** out)
{
  ResetVUDUZEZ();
  return Invoke(list, out);
}

int CJxAPIImpl::krt_invokeA(const krt_resbufA* list, krt_resbufA** out)
{
  if (out)
    *out = nullptr;
  // A null list is passed on as null, so that the wide form decides what it means.
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  krt_resbufW* result = nullptr;
  // A result is asked for only when the caller wants one; otherwise the wide form sees a null out
  // as well.
  const int rc = krt_invokeW(wide, out ? &result : nullptr);
  krt_relrbW(wide);
  if (out && result)
    *out = ConvertToA(result, 0);
  krt_relrbW(result);
  return rc;
}

int CJxAPIImpl::krt_invoke_lispW(const wchar_t* text, krt_resbufW** out)
{
  ResetVUDUZEZ();
  // The flag is shared by the whole process and stays set during the evaluation, so LISP code that
  // leads back here gets kRtError. The caller's out pointer is not written in that case.
  if (g_recDeep != 0)
    return kRtError;
  // Receives the result when the caller wants none, and is released below. When out is given, it
  // stays null.
  krt_resbufW* local = nullptr;
  krt_resbufW** target = out ? out : &local;
  *target = nullptr;
  g_recDeep = 1;
  int rc;
  try {
    rc = Invoke(text, target);
  } catch (...) {
    // The flag must be cleared before the exception goes on; otherwise every later call would be
    // refused as nested.
    --g_recDeep;
    throw;
  }
  --g_recDeep;
  krt_relrbW(local);
  // The text form of Invoke answers in codes of its own: 0 becomes kRtNormal, -20 becomes
  // kRtCancel and anything else kRtError.
  if (rc == 0)
    return kRtNormal;
  if (rc == -20)
    return kRtCancel;
  return kRtError;
}

int CJxAPIImpl::krt_invoke_lispA(const char* text, krt_resbufA** out)
{
  if (out)
    *out = nullptr;
  krt_resbufW* result = nullptr;
  const int rc = krt_invoke_lispW(Conv(text).c_str(), out ? &result : nullptr);
  if (out && result)
    *out = ConvertToA(result, 0);
  krt_relrbW(result);
  return rc;
}

krt_resbufW* CJxAPIImpl::krt_loadedW()
{
  ResetVUDUZEZ();
  return Loaded();
}

krt_resbufA* CJxAPIImpl::krt_loadedA()
{
  krt_resbufW* wide = krt_loadedW();
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

// --- LISP symbols

int CJxAPIImpl::krt_getsymW(const wchar_t* name, krt_resbufW** out)
{
  ResetVUDUZEZ();
  return GetSym(name, out);
}

int CJxAPIImpl::krt_getsymA(const char* name, krt_resbufA** out)
{
  // The null out is passed on, so both forms give the same answer to it.
  if (!out)
    return krt_getsymW(Conv(name).c_str(), nullptr);
  *out = nullptr;
  krt_resbufW* wide = nullptr;
  const int rc = krt_getsymW(Conv(name).c_str(), &wide);
  // The chain is converted whenever there is one, whatever the return code says.
  if (wide)
    *out = ConvertToA(wide, 0);
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_putsymW(const wchar_t* name, const krt_resbufW* value)
{
  ResetVUDUZEZ();
  return SetSym(name, value);
}

int CJxAPIImpl::krt_putsymA(const char* name, const krt_resbufA* value)
{
  // A null value stays null for SetSym and is not taken for a failed conversion.
  krt_resbufW* wide = value ? ConvertToW(value, 0) : nullptr;
  const int rc = krt_putsymW(Conv(name).c_str(), wide);
  krt_relrbW(wide);
  return rc;
}

// --- notifications

int CJxAPIImpl::GetKRTDllInfo(krt_resbufW** out)
{
  // Cleared before the engine is looked for, so the caller never reads an old pointer after a
  // failure.
  if (out)
    *out = nullptr;
  CJxLISP* engine = GetJxLISPEngine();
  if (!engine || !out)
    return kRtError;
  return engine->GetApplicationInfo(out);
}

int CJxAPIImpl::CallNotify(int message, krt_resbufW* chain)
{
  // A notification comes between a caller's operation and its return (an
  // object closing as entmod returns): the chains it builds leave the
  // caller's ERRNO as the operation set it.
  const KeptErrno kept(this);
  krt_resbufW* info = nullptr;
  // No engine, or no application in its list, is not an error: there is simply nobody to tell.
  if (GetKRTDllInfo(&info) != kRtNormal || !info)
    return kRtNormal;
  // The list holds two items for each application, the second carrying its functions, so the loop
  // moves on by two: four items are two applications. A last item without a partner ends the loop.
  for (krt_resbufW* first = info; first && first->rbnext; first = first->rbnext->rbnext) {
    const krt_resbufW* functions = first->rbnext;
    // The function addresses travel as integers in the two halves of rlname, the narrow one first
    // and the wide one second.
    auto narrow = reinterpret_cast<JxAppNotifyAFunc>(static_cast<std::intptr_t>(functions->resval.rlname[0]));
    auto wide = reinterpret_cast<JxAppNotifyWFunc>(static_cast<std::intptr_t>(functions->resval.rlname[1]));
    // The narrow function has precedence, so an application that gives both is still called once.
    if (narrow) {
      // Each narrow function gets a conversion of its own, released after the call. Wide functions
      // are given the caller's chain itself, one after another.
      krt_resbufA* converted = chain ? ConvertToA(chain, 0) : nullptr;
      narrow(message, converted);
      krt_relrbA(converted);
    } else if (wide) {
      wide(message, chain);
    }
  }
  krt_relrbW(info);
  return kRtNormal;
}

int CJxAPIImpl::krti_notify(int code, const wchar_t* text)
{
  // The closing 0 ends the argument list. Without a text the applications are told the code with a
  // null chain.
  krt_resbufW* chain = text ? krt_buildlistW(kRtString, text, 0) : nullptr;
  CallNotify(code, chain);
  // CallNotify leaves the chain to its caller, so it is released here.
  krt_relrbW(chain);
  return kRtNormal;
}

int CJxAPIImpl::krti_notify_short(int code, int value)
{
  krt_resbufW* chain = krt_buildlistW(kRtShort, value, 0);
  CallNotify(code, chain);
  krt_relrbW(chain);
  return kRtNormal;
}

// --- alerts

int CJxAPIImpl::krt_alertW(const wchar_t* text)
{
  ResetVUDUZEZ();
  QApplication::beep();
  // Without system services the beep is all the user gets, and the answer is still kRtNormal.
  if (CJxSystemServices* services = GetJxSystemServices())
    services->MessageBox(CJxString(text), CJxString(tr("WARNING")), 0x2010);
  return kRtNormal;
}

int CJxAPIImpl::krt_alertA(const char* text) { return krt_alertW(Conv(text).c_str()); }

int CJxAPIImpl::krt_failW(const wchar_t* text)
{
  ResetVUDUZEZ();
  QApplication::beep();
  // Held in a variable because the format below takes a pointer into its text.
  const CJxString word(tr("ERROR"));
  if (text)
    return krt_printfW(L"***** %ls: %ls *****\n", word.c_str(), text);
  return krt_printfW(L"***** %ls *****\n", word.c_str());
}

// Null is kept as null, so that the wide form prints the word alone; Conv would give an empty text
// after a colon.
int CJxAPIImpl::krt_failA(const char* text) { return text ? krt_failW(Conv(text).c_str()) : krt_failW(nullptr); }

// --- ERRNO of the interface's drawing

int CJxAPIImpl::GetERRNO() const
{
  CJxDatabaseImpl* database = dynamic_cast<CJxDatabaseImpl*>(GetJxDatabase());
  return database ? database->m_ERRNO.m_value : 0;
}

void CJxAPIImpl::SetERRNO(int value)
{
  // Without a drawing of this class the value is dropped, and GetERRNO goes on answering 0.
  if (CJxDatabaseImpl* database = dynamic_cast<CJxDatabaseImpl*>(GetJxDatabase()))
    database->setERRNO(OdInt16(value));
}
