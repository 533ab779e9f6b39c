#include "CJxActionRecorderImpl.h"
#include "CJxActionRecorderEvents.h"
#include <CJxCommandContext.h>
#include <CJxCommandToken.h>
#include <CJxDocument.h>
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
  void commandCancelled(OdEdCommand* c, OdEdCommandContext* x) override { m_recorder.commandCancelled(c, x); }
  void commandFailed(OdEdCommand* c, OdEdCommandContext* x) override { m_recorder.commandFailed(c, x); }

private:
  CJxActionRecorderImpl& m_recorder;
};

CJxActionRecorderImpl::CJxActionRecorderImpl() : m_events(std::make_unique<CommandEvents>(*this)) {}

CJxActionRecorderImpl::~CJxActionRecorderImpl()
{
  if (m_recording) {
    CJxActionList dropped;
    StopRecording(dropped);
  }
  detach();
  clearStacks();
}

void CJxActionRecorderImpl::clearStacks()
{
  for (CJxUserCommandImpl* r : m_commands)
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
  if (OdEdCommandStack* commands = odedRegCmds())
    commands->addReactor(m_events.get());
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
  if (OdEdCommandStack* commands = odedRegCmds())
    commands->removeReactor(m_events.get());
  if (m_inputPoints)
    m_inputPoints->RemoveReactor(this);
  m_inputPoints = nullptr;
  detachVariables();
  m_attached = false;
}

void CJxActionRecorderImpl::StartRecording(bool detailed, _Type type)
{
  if (m_recording)
    return;
  clearStacks();
  m_type = type;
  m_recording = true;
  m_detailed = detailed;
  m_capturePolylines = m_captureSheets = true;
  attach();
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
  if (m_trackerManager) {
    m_trackerManager->RemoveTracker(&m_tracker);
    m_tracker.SetInputPointManager(nullptr);
    m_trackerManager = nullptr;
  }
  records.clear();
  for (const OdSmartPtr<CJxActionRecord>& r : m_actions)
    records.append(r);
  m_actions.clear();
  m_type = kDefault;
  clearStacks();
}

void CJxActionRecorderImpl::Pause()
{
  if (m_recording)
    detach();
}

void CJxActionRecorderImpl::Resume()
{
  if (m_recording)
    attach();
}

void CJxActionRecorderImpl::AddAction(CJxActionRecord* record)
{
  if (!record)
    return;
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
  if (token && token->IsSetVarCommand()) {
    globalName = localName = SetVariableName(token->GetToken());
  } else {
    globalName = CJxString(command->globalName());
    localName = CJxString(command->localName());
  }
  const bool actionMacro = CJxString(command->groupName()) == CJxString(MacroGroupName());
  PushUserCommand(new CJxUserCommandImpl(globalName, localName, actionMacro));
}

void CJxActionRecorderImpl::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
  if (m_commands.empty())
    return;
  CJxUserCommandImpl* record = m_commands.back();
  m_commands.pop_back();
  if (command && (command->flags() & kNotRecorded)) {
    record->release();
    return;
  }
  AddAction(record);
}

void CJxActionRecorderImpl::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
  if (m_commands.empty())
    return;
  m_commands.back()->release();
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
  while (parser->GetToken(token)) {
    if (token.isNull())
      continue;
    if (chain.isNull())
      chain = token;
    else
      chain->last()->setNext(token.get());
    token = OdResBufPtr();
  }
  if (!chain.isNull())
    if (CJxSystemServices* services = GetJxSystemServices())
      services->QueueExpr(chain);
}
