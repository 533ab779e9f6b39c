// The API application object: construction, ownership and lifetime, its
// event sink, the idle notification and the add-in loading hooks.
#include "vqApplication_o.h"
#include "vqHelpAssistant.h"
#include "vqCommandMessage_o.h"
#include "vqTracker_o.h"
#include "vqToolbarItem_o.h"
#include "vqDocument_o.h"
#include "vqEventQueuer.h"
#include "vqLispFakeCommand.h"
#include "vqMathUtility_o.h"
#include "vqUtility.h"
#include "vqVQWindow_o.h"
#include <CJxMainFrame.h>
#include <CJxDocumentManager.h>
#include <CJxProfileManager.h>
#include <OdDbLayoutManager.h>
#include <OdEditor.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <NimbrelAssert.h>
#include <OdEdCommand.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QUuid>

vqApplication_o* vqApplication_o::_instance = nullptr;

namespace {

CJxDocumentManager* documentManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxDocumentManager() : nullptr;
}

CJxProfileManager* profileManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxProfileManager() : nullptr;
}

} // namespace

void vqApplication_o::CreateVqApp_o()
{
  NIMBREL_ASSERT(_instance == NULL);
  if (_instance)
    return;
  _instance = new vqApplication_o;
}

void vqApplication_o::DeleteVqApp_o()
{
  vqApplication_o* app = _instance;
  if (!app)
    return;
  delete app;
  _instance = nullptr;
}

QString vqApplication_o::FixUuid(QString const& text)
{
  // An add-in passes its id with every call: the last one is kept.
  thread_local QString lastText, lastFixed;
  if (!lastText.isNull() && text == lastText)
    return lastFixed;
  const QUuid uuid(text.trimmed());
  const QString fixed = uuid.isNull() ? text : uuid.toString(QUuid::WithoutBraces).toUpper();
  lastText = text;
  lastFixed = fixed;
  return fixed;
}

vqApplication_o::vqApplication_o()
{
  setVqType(vqApplicationType);
  m_DocumentManagerReactor.SetApplication(this);
  if (CJxDocumentManager* manager = documentManager())
    manager->AddReactor(&m_DocumentManagerReactor);
  m_pEditorReactor = new OdStaticRxObject<vqOdEditorReactor>;
  if (OdEditorImpl* editor = odedEditor())
    editor->addReactor(m_pEditorReactor);
  if (OdDbLayoutManager* layouts = odDbLayoutManager())
    layouts->addReactor(&m_LayoutReactor);
  if (CJxProfileManager* profiles = profileManager())
    profiles->addReactor(&m_ProfileReactor);
  RegisterVqapiCommands();

  // The hidden LISP command, unless a command of its name is there already.
  if (OdEdCommandStack* stack = odedRegCmds()) {
    const CJxString name(L"LispFakeCmd");
    if (stack->lookupCmd(name.toOdString(), 3).isNull()) {
      m_pLispFakeCommand = new vqLispFakeCommand(name, name, this);
      try {
        stack->addCommand(m_pLispFakeCommand);
      } catch (const OdError&) {
        delete m_pLispFakeCommand;
        m_pLispFakeCommand = nullptr;
      }
    }
  }
}

vqApplication_o::~vqApplication_o()
{
  // _instance stays set while the members go: an add-in that a record's
  // destructor disconnects may still reach the application.
  UnRegisterVqapiCommands();
  DeleteUiObjects();
  if (CJxDocumentManager* manager = documentManager()) {
    manager->RemoveReactor(&m_DocumentManagerReactor);
    m_DocumentManagerReactor.DetachInputContextReactor(manager);
  }
  if (CJxProfileManager* profiles = profileManager())
    profiles->removeReactor(&m_ProfileReactor);
  if (OdDbLayoutManager* layouts = odDbLayoutManager())
    layouts->removeReactor(&m_LayoutReactor);
  if (OdEditorImpl* editor = odedEditor())
    editor->removeReactor(m_pEditorReactor);
  delete m_pEditorReactor;
  m_pEditorReactor = nullptr;
  OdEdCommandStack* stack = odedRegCmds();
  if (stack && m_pLispFakeCommand) {
    try {
      stack->removeCmd(m_pLispFakeCommand->groupName(), m_pLispFakeCommand->globalName());
    } catch (const OdError&) {
    }
  }
  delete m_pLispFakeCommand;
  m_pLispFakeCommand = nullptr;
  // Queuers whose event has not come take it with them.
  qDeleteAll(m_IdleQueuers);
  m_IdleQueuers.clear();
  m_pEvents = nullptr;
  // The trackers go while their list is there to leave.
  qDeleteAll(QList<vqTracker*>(m_TrackerList));
  m_TrackerList.clear();
  // Toolbar objects the add-ins left behind.
  m_ToolbarItems.deleteAll();
  // The add-in manager goes with the members, then the vqObject base deletes
  // every child: documents, service objects and the rest.
  m_AddinMgr.clear();
}

// The built-in commands in the order they are registered and removed: the
// six of the automation interface, then the general HELP.
std::array<OdEdCommand*, 7> vqApplication_o::builtInCommands()
{
  return {&m_DisableUICommand,   &m_ScriptCommand,    &m_AddinMgrCommand, &m_APIHelpCommand,
          &m_PremiumHelpCommand, &m_InspectorCommand, &m_HelpCommand};
}

void vqApplication_o::RegisterVqapiCommands()
{
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack)
    return;
  for (OdEdCommand* command : builtInCommands()) {
    try {
      stack->addCommand(command);
    } catch (const OdError&) {
      // A command of that name is there already; ours stays off the stack.
    }
  }
  // The general help that others open is the one HELP shows.
  CJxCommand::SetHelpOpener(&vqCommandHelp::OpenGeneralHelp);
}

void vqApplication_o::UnRegisterVqapiCommands()
{
  if (CJxCommand::GetHelpOpener() == &vqCommandHelp::OpenGeneralHelp)
    CJxCommand::SetHelpOpener(nullptr);
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack)
    return;
  for (OdEdCommand* command : builtInCommands()) {
    OdEdCommandPtr found = stack->lookupCmd(command->globalName(), 1, command->groupName());
    if (found.get() == command)
      stack->removeCmd(command->groupName(), command->globalName());
  }
}

namespace {
bool openHelpCollection(QString const& name)
{
  const QString path = vqHelpAssistant::getHelpFilePath(name);
  if (path.isEmpty())
    return false;
  vqHelpAssistant::openHelp(path);
  return true;
}
} // namespace

bool vqApplication_o::callAPIHelp() { return openHelpCollection(QStringLiteral("vellmarkapi.qch")); }

bool vqApplication_o::callPremiumHelp() { return openHelpCollection(QStringLiteral("vellmarkpremium.qch")); }

int vqApplication_o::IsSame(vqApplication* other)
{
  if (!other)
    return 0;
  return getVqParent() == other->getVqParent();
}

int vqApplication_o::RegisterEvents(vqApplicationEvents* events)
{
  m_pEvents = events;
  return 1;
}

int vqApplication_o::UnRegisterEvents(vqApplicationEvents*)
{
  m_pEvents = nullptr;
  return 0;
}

int vqApplication_o::GetMessageFolder(QString* folder)
{
  if (!folder)
    return 0;
  return vqUtility::GetMessageFolder(folder);
}

int vqApplication_o::GetCommandMessage(vqCommandMessage** message)
{
  if (!message)
    return 0;
  if (!m_pCommandMessage)
    m_pCommandMessage = new vqCommandMessage_o(this);
  *message = m_pCommandMessage;
  return 1;
}

vqMathUtility_o* vqApplication_o::GetMathUtility()
{
  if (!m_pMathUtility)
    m_pMathUtility = new vqMathUtility_o(this);
  return m_pMathUtility;
}

int vqApplication_o::GetMathUtility(vqMathUtility** utility)
{
  if (!utility)
    return 0;
  *utility = GetMathUtility();
  return 1;
}

int vqApplication_o::CreateTracker(vqTracker** tracker)
{
  if (!tracker)
    return 0;
  *tracker = new vqTracker_o(this);
  m_TrackerList.append(*tracker);
  return 1;
}

int vqApplication_o::GetMainWindow(vqVQWindow** window)
{
  if (!window)
    return 0;
  *window = nullptr;
  CJxSystemServices* hub = GetJxSystemServices();
  CJxMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  QWidget* widget = frame ? frame->GetQWidget() : nullptr;
  if (!widget)
    return 0;
  // One window object per main window, a child of the application.
  vqVQWindow_o* kept = dynamic_cast<vqVQWindow_o*>(m_pMainWindow);
  if (!kept || kept->GetWidget() != widget) {
    kept = new vqVQWindow_o(this, widget);
    m_pMainWindow = kept;
  }
  *window = kept;
  return 1;
}

int vqApplication_o::RegisterOnIdleNotify()
{
  // Queuers whose event came are done with; they go outside their own event.
  for (auto it = m_IdleQueuers.begin(); it != m_IdleQueuers.end();) {
    if ((*it)->isDone()) {
      delete *it;
      it = m_IdleQueuers.erase(it);
    } else {
      ++it;
    }
  }
  auto* queuer = new vqEventQueuer(this, m_nIdleEventCount);
  m_IdleQueuers.append(queuer);
  QCoreApplication::postEvent(queuer, new QEvent(queuer->eventType()));
  ++m_nIdleEventCount;
  return 1;
}

int vqApplication_o::FireOnIdleNotification()
{
  if (m_pEvents)
    m_pEvents->OnIdleNotify();
  return 1;
}

bool vqApplication_o::addinLoadingStarted()
{
  m_bIsUIBlocked = true;
  return true;
}

bool vqApplication_o::addinLoadingFinished()
{
  m_bIsUIBlocked = false;
  CJxSystemServices* hub = GetJxSystemServices();
  CJxUI* ui = hub ? hub->GetJxUI() : nullptr;
  if (!ui)
    return false;
  ui->Update(false);
  return true;
}
