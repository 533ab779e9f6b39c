/*
 * Ties one document to its LISP engine and answers the engine's requests. InitializeLISP takes an
 * engine from the module and attaches this object to it; RunStartup and ExecuteLISP then run it
 * inside a LispScope. Commands registered by the engine go into the document's own group of the
 * shared command stack, where FindLISPCommand looks them up again. Library handles are counted
 * across all documents, so that hooks are dropped only with the last holder.
 */
#include "CJxLISPRadozuImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxLISPCommand.h"
#include "CJxLISPModule.h"
#include "CKRTWrapper.h"
#include "JxLibraryHooks.h"
#include <CJxAPI.h>
#include <CJxCommand.h>
#include <CJxLISP.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdEdCommand.h>
#include <OdError.h>
#include <map>
#include <vector>
#include <dlfcn.h>

namespace {
// The host interface's bracket of one evaluation, closed on every way out.
class LispScope {
public:
  // The wrapper is null when the interface is missing or of another class; the bracket then does
  // nothing.
  explicit LispScope(CJxAPI* api) : m_wrapper(dynamic_cast<CKRTWrapper*>(api))
  {
    if (m_wrapper)
      m_wrapper->BeginLISP();
  }
  ~LispScope()
  {
    if (m_wrapper)
      m_wrapper->EndLISP();
  }
private:
  CKRTWrapper* m_wrapper;
};

OdString upperName(const wchar_t* name) { return OdString(name ? name : L"").upper(); }
} // namespace

CJxLISPRadozuImpl::CJxLISPRadozuImpl(CJxDocumentImpl* document) : m_document(document) {}

CJxLISPRadozuImpl::~CJxLISPRadozuImpl()
{
  // The engine is handed back only while the system services exist. Uninitialize is not called
  // here, so UninitializeLISP has to come earlier if it is wanted.
  if (m_engine && GetJxSystemServices())
    ReleaseEngine();
}

CJxLISPModule* CJxLISPRadozuImpl::GetLISPModule()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxLISPModule() : nullptr;
}

void CJxLISPRadozuImpl::ReleaseEngine()
{
  CJxLISP* engine = m_engine;
  // Cleared before the release, so GetJxLisp no longer gives out an engine that is being
  // destroyed.
  m_engine = nullptr;
  if (engine && m_module)
    m_module->ReleaseJxLISP(engine);
  m_module = nullptr;
}

void CJxLISPRadozuImpl::InitializeLISP(CJxAPI* api)
{
  // Stored before Attach, so an engine that asks for the interface while attaching gets the new
  // one.
  m_api = api;
  if (m_engine) {
    // The old engine is shut down while it is still attached, then goes back to the module it came
    // from before m_module is replaced.
    m_engine->Uninitialize();
    ReleaseEngine();
  }
  m_module = GetLISPModule();
  m_engine = m_module ? m_module->CreateJxLISP() : nullptr;
  if (m_engine)
    m_engine->Attach(this);
}

void CJxLISPRadozuImpl::RunStartup()
{
  if (!m_engine)
    return;
  LispScope scope(m_api);
  m_engine->RunStartup();
}

void CJxLISPRadozuImpl::UninitializeLISP()
{
  if (m_engine)
    m_engine->Uninitialize();
}

void CJxLISPRadozuImpl::ExecuteLISP(const CJxString& expression, OdResBufPtr& result, bool resultWanted)
{
  if (!m_engine)
    return;
  {
    // The inner block ends the bracket before the result is examined, so EndLISP has run by the
    // time the input settings are reset.
    LispScope scope(m_api);
    m_engine->Evaluate(expression, result, resultWanted);
  }
  // A failed evaluation leaves nothing for the next request: keywords and
  // flags set for an input it never asked for go.
  const int type = result.isNull() ? 5000 : result->restype();
  // Only an error or a cancel resets the input settings, and not while an input is pending, which
  // still needs its keywords and flags.
  if ((type == -5001 || type == -5002) && m_document)
    if (CJxUserIO* io = m_document->GetJxUserIO())
      if (!io->IsPending())
        io->Initget(0, std::vector<CJxString>(), std::vector<CJxString>());
}

OdSmartPtr<CJxLISPCommand> CJxLISPRadozuImpl::FindLISPCommand(const CJxString& name) const
{
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack)
    return OdSmartPtr<CJxLISPCommand>();
  try {
    OdEdCommandPtr command = stack->lookupCmd(name.toOdString(), 3 | OdEdCommandStack::kUndefinedName,
                                              CJxCommand::GetLISPGroupName(m_document).toOdString());
    // A command of another class found under the name becomes null, as does a failed lookup.
    return OdSmartPtr<CJxLISPCommand>(dynamic_cast<CJxLISPCommand*>(command.get()));
  } catch (const OdError&) {
    return OdSmartPtr<CJxLISPCommand>();
  }
}

int CJxLISPRadozuImpl::JCCO_SetCommandState(const wchar_t* name, short state)
{
  if (!name || !*name)
    return -1;
  OdEdCommandStack* stack = odedRegCmds();
  OdEdCommandPtr command = stack ? stack->lookupCmd(OdString(name), 3 | OdEdCommandStack::kUndefinedName) : OdEdCommandPtr();
  if (command.isNull())
    return -1;
  // State 1 makes the command available again and 0 undefines it; any other value changes nothing
  // but still returns 1 for a command that exists.
  if (state == 1)
    command->undefine(false);
  else if (state == 0)
    command->undefine(true);
  return 1;
}

int CJxLISPRadozuImpl::JCCO_RegisterCmd(const wchar_t* name, short type)
{
  if (!name)
    return -1;
  const OdString upper = upperName(name);
  OdEdCommandStack* stack = odedRegCmds();
  if (upper.isEmpty() || !stack)
    return -1;
  const OdString group = CJxCommand::GetLISPGroupName(m_document).toOdString();
  // Defining a name again replaces the earlier command instead of adding a second one to the
  // group.
  if (!FindLISPCommand(CJxString(upper)).isNull())
    stack->removeCmd(group, upper);
  OdSmartPtr<CJxLISPCommand> command(new OdRxObjectImpl<CJxLISPCommand>(CJxString(upper), type, this), kOdRxObjAttach);
  stack->addCommand(command.get());
  return 0;
}

int CJxLISPRadozuImpl::JCCO_UnregisterCmd(const wchar_t* name)
{
  if (!name)
    return -1;
  const OdString upper = upperName(name);
  OdEdCommandStack* stack = odedRegCmds();
  if (upper.isEmpty() || !stack || FindLISPCommand(CJxString(upper)).isNull())
    return -1;
  stack->removeCmd(CJxCommand::GetLISPGroupName(m_document).toOdString(), upper);
  return 0;
}

int CJxLISPRadozuImpl::JCCO_SetExtCmdHelp(const wchar_t* name, const wchar_t* helpFile, const wchar_t* helpKey)
{
  if (!name)
    return -1;
  const OdString upper = upperName(name);
  if (!upper.isEmpty())
    if (OdSmartPtr<CJxLISPCommand> command = FindLISPCommand(CJxString(upper)))
      command->SetHelpInfo(CJxString(helpFile), CJxString(helpKey));
  return -1;
}

namespace {
// How often each library is held open through LoadLib (the engines of
// several documents may hold one add-in).
std::map<void*, int>& openLibraries()
{
  // One table for all documents: dlopen returns the same handle for a library that is already
  // open.
  static std::map<void*, int> libraries;
  return libraries;
}
} // namespace

void* CJxLISPRadozuImpl::LoadLib(const wchar_t* name) const
{
  void* handle = LoadLibraryInternal(name);
  if (handle)
    ++openLibraries()[handle];
  return handle;
}

void CJxLISPRadozuImpl::FreeLib(void* handle) const
{
  if (!handle)
    return;
  // The library's hooks and reactors go when the last holder lets it go,
  // before it is closed.
  auto held = openLibraries().find(handle);
  // With two holders, the first call lowers the count from 2 to 1 and only closes its own dlopen;
  // the second reaches 0 and drops the hooks first. A handle that was not counted is treated as
  // held by its last holder.
  if (held == openLibraries().end() || --held->second <= 0) {
    if (held != openLibraries().end())
      openLibraries().erase(held);
    JxDropHooksOfLibrary(handle);
  }
  ::dlclose(handle);
}

short CJxLISPRadozuImpl::GetJCERRNO() const
{
  CJxDatabaseImpl* database = m_document ? m_document->GetJxDatabaseImpl() : nullptr;
  // Without a database there is no stored error number, and 74 is reported.
  return database ? database->getERRNO() : 74;
}

void CJxLISPRadozuImpl::SetJCERRNO(short value)
{
  if (CJxDatabaseImpl* database = m_document ? m_document->GetJxDatabaseImpl() : nullptr)
    database->setERRNO(value);
}
