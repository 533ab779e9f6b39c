/*
 * Keeps a recording's event sources attached and turns command events into records. Starting
 * attaches the input points, variables, command stack, document manager and tracker, each behind
 * its own guard, so a repeated start registers nothing twice. A command start pushes an entry on
 * the command stack and its end pops that entry, so starts and ends must stay paired, even while
 * paused. Finished records go through AddAction, which chooses between the enclosing command and
 * the top-level list. Stopping detaches everything first, then hands the top-level list to the
 * caller and releases whatever is still open.
 */
#include "CJxActionRecorderImpl.h"
#include "CJxActionRecorderEvents.h"
#include <CJxCommandContext.h>
#include <CJxCommandToken.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxDocumentManagerReactor.h>
#include <CJxExpressionParser.h>
#include <CJxInputPointManager.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>

// The recorder's ear on the kit's command stack; the recorder lives by
// value in its document, so this object is not counted either.
class CJxActionRecorderImpl::CommandEvents : public OdStaticRxObject<OdEdCommandStackReactor> {
public:
  explicit CommandEvents(CJxActionRecorderImpl& recorder) : m_recorder(recorder) {}
  void commandWillStart(OdEdCommand* c, OdEdCommandContext* x) override { m_recorder.commandWillStart(c, x); }
  void commandEnded(OdEdCommand* c, OdEdCommandContext* x) override { m_recorder.commandEnded(c, x); }
  // A cancelled command takes the same path as an ended one and its record is kept, while a failed
  // one is dropped.
  void commandCancelled(OdEdCommand* c, OdEdCommandContext* x) override { m_recorder.commandCancelled(c, x); }
  void commandFailed(OdEdCommand* c, OdEdCommandContext* x) override { m_recorder.commandFailed(c, x); }

private:
  CJxActionRecorderImpl& m_recorder;
};

// The recorder's ear on the document manager: another drawing made active
// pauses the recording, its own made active again resumes it, and its own
// closing ends it.
class CJxActionRecorderImpl::DocumentEvents : public OdStaticRxObject<CJxDocumentManagerReactor> {
public:
  explicit DocumentEvents(CJxActionRecorderImpl& recorder) : m_recorder(recorder) {}
  void DocumentToBeDeactivated(CJxDocument* d) override { m_recorder.documentDeactivating(d); }
  void DocumentActivated(CJxDocument* d) override { m_recorder.documentActivated(d); }
  void DocumentToBeDestroyed(CJxDocument* d) override { m_recorder.documentGoing(d); }

private:
  CJxActionRecorderImpl& m_recorder;
};

// The event objects only store the reference here; nothing is registered until a recording starts.
CJxActionRecorderImpl::CJxActionRecorderImpl()
  : m_events(std::make_unique<CommandEvents>(*this)), m_documentEvents(std::make_unique<DocumentEvents>(*this))
{
}

void CJxActionRecorderImpl::documentDeactivating(CJxDocument* document)
{
  // The null test matters because m_document is null until SetDocument, and two nulls would
  // compare equal.
  if (document && document == m_document)
    Pause();
}

void CJxActionRecorderImpl::documentActivated(CJxDocument* document)
{
  if (document && document == m_document)
    Resume();
}

void CJxActionRecorderImpl::documentGoing(CJxDocument* document)
{
  // A drawing closed while it records keeps nothing registered anywhere.
  if (document && document == m_document && m_recording) {
    CJxActionList dropped;
    StopRecording(dropped);
  }
}

// m_documentManager doubles as the attached flag: it stays null when no manager was found, so a
// later start tries again.
void CJxActionRecorderImpl::attachDocuments()
{
  if (m_documentManager || !m_document)
    return;
  CJxSystemServices* services = GetJxSystemServices();
  m_documentManager = services ? services->GetJxDocumentManager() : nullptr;
  if (m_documentManager)
    m_documentManager->AddReactor(m_documentEvents.get());
}

void CJxActionRecorderImpl::detachDocuments()
{
  if (m_documentManager)
    m_documentManager->RemoveReactor(m_documentEvents.get());
  m_documentManager = nullptr;
}

// The event objects die with the members, after this body, so they must be unregistered here.
// After a stop the detach calls find their guards cleared and do nothing.
CJxActionRecorderImpl::~CJxActionRecorderImpl()
{
  if (m_recording) {
    CJxActionList dropped;
    StopRecording(dropped);
  }
  detach();
  detachCommands();
  detachDocuments();
  clearStacks();
}

void CJxActionRecorderImpl::clearStacks()
{
  // Command entries may be null, the placeholders pushed while paused.
  for (CJxUserCommandImpl* r : m_commands)
    if (r)
      r->release();
  for (CJxUserInteractionImpl* r : m_interactions)
    r->release();
  for (CJxUserSelectionImpl* r : m_selections)
    r->release();
  m_commands.clear();
  m_interactions.clear();
  m_selections.clear();
}

void CJxActionRecorderImpl::attach()
{
  if (m_attached)
    return;
  // The manager is remembered so that detach unregisters from the very one used here.
  m_inputPoints = inputPoints();
  if (m_inputPoints)
    m_inputPoints->AddReactor(this);
  attachVariables();
  m_attached = true;
}

void CJxActionRecorderImpl::detach()
{
  if (!m_attached)
    return;
  if (m_inputPoints)
    m_inputPoints->RemoveReactor(this);
  m_inputPoints = nullptr;
  detachVariables();
  m_attached = false;
}

void CJxActionRecorderImpl::StartRecording(bool detailed, _Type type)
{
  // A start while recording takes the new flag and type and attaches what
  // is not attached; the records open meanwhile are kept.
  if (!m_recording)
    clearStacks();
  m_type = type;
  m_recording = true;
  m_detailed = detailed;
  // Each start turns both captures back on, whatever an earlier recording had set.
  m_capturePolylines = m_captureSheets = true;
  m_paused = false;
  attach();
  attachCommands();
  attachDocuments();
  // The tracker is still shown from an earlier start, so it is not added again.
  if (m_trackerManager)
    return;
  m_trackerManager = inputPoints();
  if (m_trackerManager) {
    m_tracker.SetInputPointManager(m_trackerManager);
    m_trackerManager->AddTracker(&m_tracker, true);
  }
}

void CJxActionRecorderImpl::StopRecording(CJxActionList& records)
{
  m_recording = false;
  m_detailed = false;
  detach();
  detachCommands();
  detachDocuments();
  if (m_trackerManager) {
    m_trackerManager->RemoveTracker(&m_tracker);
    m_tracker.SetInputPointManager(nullptr);
    m_trackerManager = nullptr;
  }
  // The caller's list is emptied first, so it ends up with this recording's records alone.
  records.clear();
  for (const OdSmartPtr<CJxActionRecord>& r : m_actions)
    records.append(r);
  m_actions.clear();
  m_type = kDefault;
  clearStacks();
}

// The command events stay heard while paused: a command that began in
// this drawing ends in its place, and one that runs meanwhile (in the
// drawing then active) is kept as an empty entry that records nothing.
void CJxActionRecorderImpl::attachCommands()
{
  if (m_commandsAttached)
    return;
  if (OdEdCommandStack* commands = odedRegCmds())
    commands->addReactor(m_events.get());
  m_commandsAttached = true;
}

void CJxActionRecorderImpl::detachCommands()
{
  if (!m_commandsAttached)
    return;
  if (OdEdCommandStack* commands = odedRegCmds())
    commands->removeReactor(m_events.get());
  m_commandsAttached = false;
}

void CJxActionRecorderImpl::Pause()
{
  if (!m_recording)
    return;
  // Only the input points and variables fall silent; the open records and the tracker stay.
  detach();
  m_paused = true;
}

void CJxActionRecorderImpl::Resume()
{
  if (!m_recording)
    return;
  attach();
  m_paused = false;
}

void CJxActionRecorderImpl::AddAction(CJxActionRecord* record)
{
  if (!record)
    return;
  // Attaching adopts the caller's reference without adding one, so the caller must not release the
  // record afterwards.
  OdSmartPtr<CJxActionRecord> owned(record, kOdRxObjAttach);
  if (CJxUserCommandImpl* active = GetActiveUserCommand())
    active->GetNestedActions().append(owned);
  else
    m_actions.append(owned);
}

CJxString CJxActionRecorderImpl::SetVariableName(const CJxString& token)
{
  std::wstring s = token.str();
  while (!s.empty() && s.back() == L' ')
    s.pop_back();
  while (!s.empty() && s.back() == L'\n')
    s.pop_back();
  // One pass per character, in this order: "'_.ABC" loses the apostrophe, then the underscore,
  // then the full stop, and gives "ABC".
  for (wchar_t lead : {L'\'', L'_', L'.'}) {
    size_t n = 0;
    while (n < s.size() && s[n] == lead)
      ++n;
    s.erase(0, n);
  }
  return CJxString(s);
}

void CJxActionRecorderImpl::commandWillStart(OdEdCommand* command, OdEdCommandContext* context)
{
  if (!command)
    return;
  CJxString globalName, localName;
  const CJxCommandToken* token = nullptr;
  if (auto* jxContext = dynamic_cast<CJxCommandContext*>(context))
    token = jxContext->GetActiveCommandToken();
  // For a set-variable token the typed variable name stands in for both command names.
  if (token && token->IsSetVarCommand()) {
    globalName = localName = SetVariableName(token->GetToken());
  } else {
    globalName = CJxString(command->globalName());
    localName = CJxString(command->localName());
  }
  // The placeholder keeps the stack in step. If A is open at the pause and B then starts, the
  // stack is A, null; B's end pops the null and A's end still finds A.
  if (m_paused) {
    m_commands.push_back(nullptr);
    return;
  }
  const bool actionMacro = CJxString(command->groupName()) == CJxString(MacroGroupName());
  PushUserCommand(new CJxUserCommandImpl(globalName, localName, actionMacro));
}

void CJxActionRecorderImpl::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
  if (m_commands.empty())
    return;
  CJxUserCommandImpl* record = m_commands.back();
  // Popped before it is placed, so that AddAction sees the enclosing command as active and does
  // not nest the record in itself.
  m_commands.pop_back();
  if (!record)
    return;
  // Records nested in such a command are not placed either, since they were held by its record.
  if (command && (command->flags() & kNotRecorded)) {
    record->release();
    return;
  }
  AddAction(record);
}

// The failed command's record is released along with what was nested in it; its enclosing command
// stays open.
void CJxActionRecorderImpl::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
  if (m_commands.empty())
    return;
  if (CJxUserCommandImpl* record = m_commands.back())
    record->release();
  m_commands.pop_back();
}

void CJxActionRecorderImpl::AbortPlaying()
{
  m_playing = false;
  CJxExpressionParser* parser = m_parser;
  if (!parser && m_document && m_document->GetJxUserIO())
    // The document's user-input object is its input point manager too.
    if (auto* points = dynamic_cast<CJxInputPointManager*>(m_document->GetJxUserIO()))
      parser = points->GetParameterParser();
  if (!parser)
    return;
  parser->ClearBuffer();
  OdResBufPtr chain;
  OdResBufPtr token;
  // The pending tokens are linked in reading order and posted as one expression: a, b and c become
  // the chain a, b, c. Appending goes through last() because chain always points at the head.
  while (parser->GetToken(token)) {
    if (token.isNull())
      continue;
    if (chain.isNull())
      chain = token;
    else
      chain->last()->setNext(token.get());
    // Reset so that the null test above judges only what the next read delivers.
    token = OdResBufPtr();
  }
  if (!chain.isNull())
    if (CJxSystemServices* services = GetJxSystemServices())
      services->QueueExpr(chain);
}
