/*
 * Runs one prompt against the active document and turns the host's return code into a result type.
 * Execute checks the parameters, prepares the host with InitGet, asks through DoUserInput and
 * hands the code to SetJxReturnCode; derived prompts replace single steps of this path. Meanwhile
 * the shared OwnDialogs filter records the dialogs shown at the prompt's own event-loop level, so
 * that RejectOwnDialogs can close them. ExecuteEnsureCommand starts the command named in
 * s_vqCommandName when none is active.
 */
#include "vqPrompt.h"
#include "vqApplication_o.h"
#include "vqCommandMessage_o.h"
#include "vqCommandRun.h"
#include "vqPromptTracker.h"
#include "vqTracker_o.h"
#include "vqUtility.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxTracker.h>
#include <CJxUserIO.h>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QThread>

namespace {

// While a prompt asks the user, the dialogs shown by the prompt's own code
// are its dialogs. Those are shown at the event-loop level the prompt began
// at; a dialog the user opens while the prompt waits in an event loop of
// its own is shown at a deeper level and is left out.
class OwnDialogs : public QObject
{
public:
  static OwnDialogs& instance()
  {
    // Allocated once and never deleted, so no QObject destructor runs at program exit, when qApp
    // may already be gone.
    static OwnDialogs* dialogs = new OwnDialogs;
    return *dialogs;
  }

  // Prompts can nest: each pushes its own loop level, and only the outermost installs the filter.
  void enter()
  {
    if (m_levels.empty() && qApp)
      qApp->installEventFilter(this);
    m_levels.push_back(QThread::currentThread()->loopLevel());
  }

  void leave()
  {
    if (m_levels.empty())
      return;
    // Dialogs recorded by an outer prompt stay listed when an inner one ends; the list is emptied
    // with the last level.
    m_levels.pop_back();
    if (m_levels.empty()) {
      if (qApp)
        qApp->removeEventFilter(this);
      m_dialogs.clear();
    }
  }

  int rejectAll()
  {
    // Iterates over a copy, because reject() can run code that shows or closes dialogs and so
    // changes m_dialogs. A dialog deleted on the way turns its QPointer null and is skipped.
    const QList<QPointer<QDialog>> open = m_dialogs;
    int rejected = 0;
    for (QPointer<QDialog> const& dialog : open)
      if (dialog && dialog->isVisible()) {
        dialog->reject();
        ++rejected;
      }
    m_dialogs.clear();
    return rejected;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    // With a prompt entered at level 1, a dialog shown at level 1 is recorded and one shown at
    // level 2 is not. Only the innermost prompt's level counts.
    if (event->type() == QEvent::Show && !m_levels.empty() &&
        QThread::currentThread()->loopLevel() == m_levels.back())
      if (QDialog* dialog = qobject_cast<QDialog*>(watched))
        if (dialog->isWindow() && !m_dialogs.contains(dialog))
          m_dialogs.append(dialog);
    return false;
  }

private:
  std::vector<int> m_levels;
  QList<QPointer<QDialog>> m_dialogs;
};

// Pairs enter with leave on every way out of a scope, exceptions included. A copy would call leave
// a second time for one enter, hence the deleted copy operations.
struct OwnDialogsScope {
  OwnDialogsScope() { OwnDialogs::instance().enter(); }
  ~OwnDialogsScope() { OwnDialogs::instance().leave(); }
  OwnDialogsScope(OwnDialogsScope const&) = delete;
  OwnDialogsScope& operator=(OwnDialogsScope const&) = delete;
};

} // namespace

QString vqPrompt::s_vqCommandName;

// The trackers registered on the command message when the prompt is made
// follow the cursor while it runs.
vqPrompt::vqPrompt()
{
  if (!vqApplication_o::GetVqApplication())
    return;
  if (vqCommandMessage_o* message = GetCommandMessage()) {
    QList<vqTracker_o*> trackers;
    for (vqTracker* tracker : message->trackers())
      if (vqTracker_o* own = dynamic_cast<vqTracker_o*>(tracker))
        trackers.append(own);
    SetVqTrackers(trackers);
  }
}

void vqPrompt::SetVqTrackers(QList<vqTracker_o*> const& trackers)
{
  // The wrappers belong to the prompt, whose destructor deletes them. A further call adds to the
  // list and does not replace it.
  for (vqTracker_o* tracker : trackers)
    m_trackers.push_back(new vqPromptTracker(tracker));
}

vqPrompt::~vqPrompt()
{
  for (CJxTracker* tracker : m_trackers)
    delete tracker;
}

void vqPrompt::SetKrtFlags(int flags)
{
  // Only the NoDefault bit is taken out. The UsePromptExplanation bit stays in m_initgetFlags,
  // where vqPromptForKeyword::InitGet tests it.
  m_initgetFlags = flags & ~int(vqPromptInit_NoDefault);
  m_useDefault = !(flags & vqPromptInit_NoDefault);
  m_useExplanation = (flags & vqPromptInit_UsePromptExplanation) != 0;
}

bool vqPrompt::ValidateParams()
{
  return true;
}

void vqPrompt::SetJxReturnCode(int code)
{
  m_hostCode = code;
  // The code -5001, which the prompts return when the host cannot be reached, has no case of its
  // own and ends as Failed.
  switch (code) {
  case 5100: m_resultType = vqPromptResultType_Value; break;
  case -5005: m_resultType = vqPromptResultType_Keyword; break;
  case -5002: m_resultType = vqPromptResultType_Cancel; break;
  case 5000: m_resultType = vqPromptResultType_None; break;
  default: m_resultType = vqPromptResultType_Failed; break;
  }
}

void vqPrompt::InitGet()
{
  CJxUserIO* io = GetJxUserIO();
  if (!io)
    return;
  io->Initget(m_initgetFlags);
  // Initget clears the explanation: it is set afterwards.
  if (m_useExplanation)
    if (vqCommandMessage_o* message = GetCommandMessage())
      io->SetPromptExplanation(CJxString(message->promptExplanation()));
}

void vqPrompt::Execute()
{
  // Returning here skips SetJxReturnCode, so a ValidateParams that refuses has to set m_resultType
  // itself.
  if (!ValidateParams() || !GetJxUserIO())
    return;
  InitGet();
  OwnDialogsScope dialogs;
  SetJxReturnCode(DoUserInput());
}

int vqPrompt::RejectOwnDialogs()
{
  return OwnDialogs::instance().rejectAll();
}

bool vqPrompt::ExecuteEnsureCommand()
{
  CJxDocument* document = GetJxDocument();
  // A dynamic_cast of a null pointer gives null, so the document may be tested afterwards.
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(document);
  if (!document || !context || !GetJxUserIO())
    return false;
  if (context->GetActiveCommandName().isEmpty()) {
    if (s_vqCommandName.isEmpty())
      return false;
    // The prompt is not executed directly on this path: the result only tells whether runCommand
    // started the named command.
    vqRunCommandError_e error = vqRunCommand_Succeeded;
    return vqCommandRun::runCommand(
             document, OdResBuf::newRb(5005, vqUtility::ConvertQStringToOdString(s_vqCommandName)), true, &error,
             false) != 0;
  }
  Execute();
  // True means that the prompt was run, even if the user cancelled it; the outcome is in
  // m_resultType.
  return true;
}

vqCommandMessage_o* vqPrompt::GetCommandMessage() const
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  vqCommandMessage* message = nullptr;
  if (!app || !app->GetCommandMessage(&message))
    return nullptr;
  return static_cast<vqCommandMessage_o*>(message);
}

CJxDocument* vqPrompt::GetJxDocument() const
{
  return ACTIVE_DOCUMENT();
}

CJxUserIO* vqPrompt::GetJxUserIO() const
{
  CJxDocument* document = GetJxDocument();
  return document ? document->GetJxUserIO() : nullptr;
}
