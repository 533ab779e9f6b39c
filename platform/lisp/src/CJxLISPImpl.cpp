#include "CJxLISPImpl.h"
#include "CJxLispChains.h"
#include "CJxLispPrinter.h"
#include "JxLispFiles.h"
#include "JxLispText.h"
#include <CJxAPI.h>
#include <CJxLISPRadozu.h>
#include <cwctype>
#include <dlfcn.h>

namespace {
bool sameNoCase(const std::wstring& a, const std::wstring& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towupper(wint_t(a[i])) != std::towupper(wint_t(b[i])))
      return false;
  return true;
}

std::wstring fileName(const std::wstring& path)
{
  const std::size_t slash = path.find_last_of(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The command a function named "C:NAME" stands for, or empty.
std::wstring commandName(const std::wstring& function)
{
  if (function.size() > 2 && function.compare(0, 2, L"C:") == 0)
    return function.substr(2);
  return std::wstring();
}

const void* libraryBase(const void* address)
{
  Dl_info info;
  return address && ::dladdr(address, &info) ? info.dli_fbase : nullptr;
}
} // namespace

CJxLISPImpl::CJxLISPImpl()
{
  m_lisp.SetHooks(this);
}

CJxLISPImpl::~CJxLISPImpl()
{
  jxLispDialogsForget(m_lisp);
  for (const Application& app : m_applications)
    CloseApplication(app, false);
  m_applications.clear();
}

std::wstring CJxLISPImpl::Upper(const wchar_t* s)
{
  std::wstring u(s ? s : L"");
  for (wchar_t& c : u)
    c = wchar_t(std::towupper(wint_t(c)));
  return u;
}

void CJxLISPImpl::Refresh()
{
  m_lisp.SetHost(m_glue ? m_glue->GetJxAPI() : nullptr);
}

void CJxLISPImpl::Attach(CJxLISPRadozu* glue)
{
  m_glue = glue;
  Refresh();
}

void CJxLISPImpl::Evaluate(const CJxString& expression, OdResBufPtr& result, bool resultWanted)
{
  Refresh();
  // The command line has just echoed the expression and its line end.
  m_lisp.SetAtLineStart(true);
  const std::wstring& text = expression.str();
  const int rc = m_lisp.Protect([&] {
    // "!name" at the command line stands for the value of name.
    const bool bang = !text.empty() && text[0] == L'!';
    const std::vector<LVal> forms = m_lisp.ReadAll(bang ? text.substr(1) : text);
    LVal value;
    for (std::size_t i = 0; i < forms.size() && !(bang && i > 0); ++i)
      value = m_lisp.Eval(forms[i]);
    if (resultWanted)
      result = forms.empty() ? OdResBuf::newRb(kRtNone) : CJxLispChains::ToKit(m_lisp, value);
    else if (!forms.empty() && !value.identical(m_lisp.Void()))
      m_lisp.Write(CJxLispPrinter::prin1(value));
  });
  if (rc != kRtNormal)
    result = OdResBuf::newRb(rc);
  else if (result.isNull())
    result = OdResBuf::newRb(kRtNone);
}

void CJxLISPImpl::RunStartup()
{
  Refresh();
  LSym* startup = m_lisp.Symbols().find(L"S::STARTUP");
  if (!startup || !m_lisp.IsFunction(startup->value))
    return;
  m_lisp.Protect([&] {
    LArgs none{nullptr, 0};
    m_lisp.Apply(startup->value, none);
  });
}

void CJxLISPImpl::Uninitialize()
{
  if (m_glue)
    for (const std::wstring& command : m_commands)
      m_glue->JCCO_UnregisterCmd(command.c_str());
  m_commands.clear();
  Refresh();
  for (const Application& app : m_applications)
    CloseApplication(app, true);
  m_applications.clear();
  m_glue = nullptr;
  m_lisp.SetHost(nullptr);
}

int CJxLISPImpl::ClearSS(int)
{
  m_lisp.Symbols().forEach([](LSym* sym) {
    if (sym->value.is(LType::Pickset))
      sym->value = LVal();
  });
  return kRtNormal;
}

int CJxLISPImpl::GetApplicationInfo(krt_resbufW** out)
{
  if (!out)
    return kRtError;
  *out = nullptr;
  Refresh();
  if (!m_lisp.Host())
    return kRtError;
  // The host asks at every notification, mostly with no application loaded.
  if (m_applications.empty())
    return kRtNormal;
  return m_lisp.Protect([&] {
    std::vector<LVal> items;
    for (const Application& app : m_applications) {
      items.push_back(LVal::string(app.path));
      const std::int64_t words[2] = {std::int64_t(reinterpret_cast<std::intptr_t>(app.notifyA)),
                                     std::int64_t(reinterpret_cast<std::intptr_t>(app.notifyW))};
      items.push_back(LVal::ename(words));
    }
    if (!items.empty())
      *out = CJxLispChains(m_lisp).ToValues(items.data(), int(items.size()));
  });
}

const wchar_t* CJxLISPImpl::CallingFunctionName() const
{
  if (m_calls.empty() || !m_calls.back()->function)
    return L"";
  return m_calls.back()->function->name.c_str();
}

krt_resbufW* CJxLISPImpl::GetArguments()
{
  if (m_calls.empty() || m_calls.back()->args.empty() || !m_lisp.Host())
    return nullptr;
  try {
    const ExternalCall& call = *m_calls.back();
    CJxLispChains chains(m_lisp);
    if (call.function && call.function->function)
      chains.KeepIntegerLists();
    return chains.ToValues(call.args.data(), int(call.args.size()));
  } catch (...) {
    return nullptr;
  }
}

int CJxLISPImpl::SetReturnResBuf(krt_resbufW* chain)
{
  Refresh();
  if (m_calls.empty()) {
    if (chain && m_lisp.Host())
      m_lisp.Host()->krt_relrbW(chain);
    return kRtError;
  }
  ExternalCall* call = m_calls.back();
  if (call->result && m_lisp.Host())
    m_lisp.Host()->krt_relrbW(call->result);
  call->result = chain;
  call->returned = true;
  return kRtNormal;
}

int CJxLISPImpl::GetSym(const wchar_t* name, krt_resbufW** out)
{
  if (!out)
    return kRtError;
  *out = nullptr;
  const std::wstring upper = Upper(name);
  Refresh();
  if (upper.empty() || !m_lisp.Host())
    return kRtError;
  return m_lisp.Protect([&] {
    LSym* sym = m_lisp.Symbols().find(upper);
    *out = CJxLispChains(m_lisp).ToValue(sym ? sym->value : LVal());
  });
}

int CJxLISPImpl::SetSym(const wchar_t* name, const krt_resbufW* value)
{
  const std::wstring upper = Upper(name);
  Refresh();
  if (upper.empty() || upper == L"T" || upper == L"NIL" || !m_lisp.Host())
    return kRtError;
  return m_lisp.Protect([&] {
    LVal v = CJxLispChains(m_lisp).FromValues(value);
    m_lisp.Symbols().intern(upper)->value = std::move(v);
  });
}

int CJxLISPImpl::Invoke(const krt_resbufW* list, krt_resbufW** out)
{
  if (out)
    *out = nullptr;
  Refresh();
  if (!list || !m_lisp.Host())
    return kRtError;
  return m_lisp.Protect([&] {
    CJxLispChains chains(m_lisp);
    std::vector<LVal> items = chains.ValuesOf(list);
    LVal designator = items[0];
    if (designator.isString())
      designator = LVal(m_lisp.Symbols().intern(Upper(designator.asString().c_str())));
    LVal function = m_lisp.ResolveFunction(designator);
    LArgs args{items.data() + 1, int(items.size()) - 1};
    LVal value = m_lisp.Apply(function, args);
    if (out)
      *out = chains.ToValue(value);
  });
}

int CJxLISPImpl::LoadLisp(const wchar_t* path)
{
  Refresh();
  const std::wstring name(path ? path : L"");
  return m_lisp.Protect([&] {
    const std::wstring file = m_lisp.FindLispFile(name);
    if (file.empty())
      m_lisp.Error(L"LOAD failed: " + CJxLispPrinter::prin1(LVal::string(name)));
    m_lisp.LoadFile(file);
  });
}

int CJxLISPImpl::LoadApplication(const wchar_t* path) { return LoadApp(path ? path : L""); }
int CJxLISPImpl::UnloadApplication(const wchar_t* path) { return UnloadApp(path ? path : L""); }

int CJxLISPImpl::LoadApp(const std::wstring& path)
{
  if (!m_glue || path.empty())
    return kRtError;
  for (const Application& app : m_applications)
    if (app.path == path)
      return kRtNormal;
  // Opening a pipe or a device as a library would wait for ever.
  if (!jxLispLibraryRefusal(path).empty())
    return kRtError;
  void* handle = m_glue->LoadLib(path.c_str());
  if (!handle)
    return kRtError;
  Application app;
  app.path = path;
  app.handle = handle;
  app.notifyA = reinterpret_cast<JxAppNotifyAFunc>(::dlsym(handle, "JxAppNotifyA"));
  app.notifyW = reinterpret_cast<JxAppNotifyWFunc>(::dlsym(handle, "JxAppNotifyW"));
  if (!app.notifyA && !app.notifyW) {
    ::dlclose(handle);
    return kRtError;
  }
  m_applications.push_back(app);
  Notify(app, kJxLispAppLoaded, path, nullptr);
  return kRtNormal;
}

int CJxLISPImpl::UnloadApp(const std::wstring& path)
{
  for (auto it = m_applications.begin(); it != m_applications.end(); ++it) {
    if (it->path != path && !sameNoCase(fileName(it->path), fileName(path)))
      continue;
    const Application app = *it;
    m_applications.erase(it);
    CloseApplication(app, true);
    return kRtNormal;
  }
  return kRtError;
}

void CJxLISPImpl::CloseApplication(const Application& app, bool notify)
{
  if (notify)
    Notify(app, kJxLispAppUnloading, app.path, nullptr);
  // Its functions go with it.
  const void* base = libraryBase(app.notifyA ? reinterpret_cast<const void*>(app.notifyA)
                                             : reinterpret_cast<const void*>(app.notifyW));
  m_lisp.Symbols().forEach([&](LSym* sym) {
    if (!sym->value.is(LType::ExtSubr))
      return;
    const LExtSubr* f = static_cast<const LExtSubr*>(sym->value.obj());
    const bool ours = (!f->application.empty() && (f->application == app.path ||
                                                   sameNoCase(f->application, fileName(app.path)))) ||
                      (f->function && base && libraryBase(reinterpret_cast<const void*>(f->function)) == base);
    if (ours)
      sym->value = LVal();
  });
  if (m_glue)
    m_glue->FreeLib(app.handle);
  else
    ::dlclose(app.handle);
}

int CJxLISPImpl::Notify(const Application& app, int message, const std::wstring& text, const std::int64_t* id)
{
  // The chain is the engine's; the application may not keep it. The narrow
  // function is preferred, as for the host's own notifications.
  if (app.notifyA) {
    std::string narrow = jxLispToUtf8(text);
    krt_resbufA second{};
    second.restype = kRtEntName;
    if (id)
      second.resval.rlname[0] = id[0];
    krt_resbufA first{};
    first.restype = kRtString;
    first.resval.rstring = &narrow[0];
    first.rbnext = id ? &second : nullptr;
    return app.notifyA(message, &first);
  }
  std::wstring wide = text;
  krt_resbufW second{};
  second.restype = kRtEntName;
  if (id)
    second.resval.rlname[0] = id[0];
  krt_resbufW first{};
  first.restype = kRtString;
  first.resval.rstring = &wide[0];
  first.rbnext = id ? &second : nullptr;
  return app.notifyW(message, &first);
}

bool CJxLISPImpl::Dispatch(LExtSubr* function)
{
  const std::int64_t id[2] = {std::int64_t(function->id), 0};
  const std::vector<Application> apps = m_applications;   // one may unload itself
  for (const Application& app : apps) {
    if (!function->application.empty() && function->application != app.path &&
        !sameNoCase(function->application, fileName(app.path)))
      continue;
    if (Notify(app, kJxLispAppInvoke, function->name, id) == kRtNormal)
      return true;
  }
  return false;
}

LVal CJxLISPImpl::CallExternal(LExtSubr* function, LArgs& args)
{
  LVal keep(function);   // an unload during the call must not free it
  ExternalCall call;
  call.function = function;
  call.args.assign(args.v, args.v + args.n);
  struct Scope {
    CJxLISPImpl& engine;
    ExternalCall& call;
    ~Scope()
    {
      engine.m_calls.pop_back();
      if (call.result && engine.m_lisp.Host())
        engine.m_lisp.Host()->krt_relrbW(call.result);
    }
  } scope{*this, call};
  m_calls.push_back(&call);
  int rc = kRtNormal;
  if (function->function) {
    rc = function->function();
  } else if (!Dispatch(function)) {
    m_lisp.Error(L"no application handles " + function->name);
  }
  if (rc == kRtCancel)
    m_lisp.Cancelled();
  if (rc == kRtError)
    m_lisp.Error(L"function " + function->name + L" failed");
  if (!call.result)
    return LVal();
  return CJxLispChains(m_lisp).FromValues(call.result);
}

void CJxLISPImpl::FunctionDefined(LSym* name)
{
  const std::wstring command = commandName(name->name);
  if (command.empty() || !m_glue)
    return;
  if (m_glue->JCCO_RegisterCmd(command.c_str(), 0) == 0)
    m_commands.insert(command);
}

int CJxLISPImpl::DefineExternal(const wchar_t* name, LExtSubr* function)
{
  LVal keep(function);
  const std::wstring upper = Upper(name);
  if (upper.empty() || upper == L"T" || upper == L"NIL")
    return kRtError;
  function->name = upper;
  LSym* sym = m_lisp.Symbols().intern(upper);
  sym->value = keep;
  FunctionDefined(sym);
  return kRtNormal;
}

int CJxLISPImpl::Register(const wchar_t* name, const wchar_t* application)
{
  return RegisterWithId(name, application, 0);
}

int CJxLISPImpl::RegisterWithId(const wchar_t* name, const wchar_t* application, std::uint64_t id)
{
  LExtSubr* f = new LExtSubr;
  f->application = application ? application : L"";
  f->id = id;
  return DefineExternal(name, f);
}

int CJxLISPImpl::RegisterFunction(const wchar_t* name, int (*function)())
{
  if (!function)
    return kRtError;
  LExtSubr* f = new LExtSubr;
  f->function = function;
  return DefineExternal(name, f);
}

int CJxLISPImpl::UnregisterFunction(const wchar_t* name)
{
  const std::wstring upper = Upper(name);
  LSym* sym = upper.empty() ? nullptr : m_lisp.Symbols().find(upper);
  if (!sym || !sym->value.is(LType::ExtSubr))
    return kRtError;
  sym->value = LVal();
  const std::wstring command = commandName(upper);
  if (!command.empty() && m_glue && m_commands.erase(command))
    m_glue->JCCO_UnregisterCmd(command.c_str());
  return kRtNormal;
}

krt_resbufW* CJxLISPImpl::Loaded()
{
  Refresh();
  if (m_applications.empty() || !m_lisp.Host())
    return nullptr;
  try {
    std::vector<LVal> paths;
    for (const Application& app : m_applications)
      paths.push_back(LVal::string(app.path));
    return CJxLispChains(m_lisp).ToValues(paths.data(), int(paths.size()));
  } catch (...) {
    return nullptr;
  }
}

// The library's entry points.
extern "C" __attribute__((visibility("default"))) CJxLISP* CreateJxLISP()
{
  try {
    return new CJxLISPImpl;
  } catch (...) {
    return nullptr;
  }
}

extern "C" __attribute__((visibility("default"))) void DeleteJxLISP(CJxLISP* engine)
{
  delete engine;
}
