/*
 * Keeps what was entered in a document for recall, and a separate process-wide tree of the
 * commands run. BeginTokenProcessing decides for each token whether recording is on; a prompt's
 * Begin call then makes the history of its kind active, and its End call stores the value if
 * recording is still on. Walk moves a cursor through the active history, or through the command
 * input when no prompt waits. The static part pairs each start of a command with an end, through a
 * stack of open records.
 */
#include "CJxCommandsHistoryImpl.h"
#include "CJxCommandContextImpl.h"
#include <CJxCommandToken.h>
#include <CJxDocument.h>
#include <CJxExpressionParser.h>
#include <CJxHistoryArg.h>
#include <CJxInputPointManager.h>
#include <CJxUserIO.h>

std::vector<CJxHistoryObject*> CJxCommandsHistoryImpl::s_History;
std::stack<CJxHistoryCommand*, std::deque<CJxHistoryCommand*>> CJxCommandsHistoryImpl::s_Commands;

namespace {
// A command with this flag bit is not recorded and does not become the last command name.
const int kNoHistoryFlag = 0x800000;

OdResBufPtr stringItem(const CJxString& text) { return OdResBuf::newRb(5005, text.toOdString()); }
}

CJxCommandsHistoryImpl::CJxCommandsHistoryImpl() = default;
CJxCommandsHistoryImpl::~CJxCommandsHistoryImpl() = default;

CJxDocument* CJxCommandsHistoryImpl::Document() const
{
  // The document is a sibling base of the same object, so only a dynamic cast reaches it; null
  // when there is none.
  return dynamic_cast<CJxDocument*>(const_cast<CJxCommandsHistoryImpl*>(this));
}

CJxCommandContextImpl* CJxCommandsHistoryImpl::Context() const
{
  return dynamic_cast<CJxCommandContextImpl*>(const_cast<CJxCommandsHistoryImpl*>(this));
}

void CJxCommandsHistoryImpl::End(Kind kind, int code, const OdResBufPtr& value)
{
  // A value is kept only with code 5100; the reset below runs for any code, so a prompt that
  // failed ends its walk too.
  if (m_recording && code == 5100)
    m_histories[kind].Add(value);
  Reset();
}

void CJxCommandsHistoryImpl::EndGetPoint(int code, CJxUserIO*, const OdGePoint3d& point)
{ End(kPoint, code, OdResBuf::newRb(5009, point)); }
void CJxCommandsHistoryImpl::EndGetCorner(int code, CJxUserIO*, const OdGePoint3d& point)
{ End(kPoint, code, OdResBuf::newRb(5009, point)); }
void CJxCommandsHistoryImpl::EndGetAngle(int code, CJxUserIO*, double value)
{ End(kAngle, code, OdResBuf::newRb(5004, value)); }
void CJxCommandsHistoryImpl::EndGetDistance(int code, CJxUserIO*, double value)
{ End(kDistance, code, OdResBuf::newRb(5001, value)); }
void CJxCommandsHistoryImpl::EndGetOrientation(int code, CJxUserIO*, double value)
{ End(kOrientation, code, OdResBuf::newRb(5004, value)); }
void CJxCommandsHistoryImpl::EndGetScaleFactor(int code, CJxUserIO*, double value)
{ End(kScaleFactor, code, OdResBuf::newRb(5001, value)); }
void CJxCommandsHistoryImpl::EndGetReal(int code, CJxUserIO*, double value)
{ End(kReal, code, OdResBuf::newRb(5001, value)); }
void CJxCommandsHistoryImpl::EndGetString(int code, CJxUserIO*, const CJxString& value)
{ End(kString, code, stringItem(value)); }
void CJxCommandsHistoryImpl::EndGetKeyword(int code, CJxUserIO*, const CJxString& value)
{ End(kKeyword, code, stringItem(value)); }
void CJxCommandsHistoryImpl::EndGetInteger(int code, CJxUserIO*, int value)
{ End(kInteger, code, OdResBuf::newRb(5010, value)); }
void CJxCommandsHistoryImpl::EndGetColor(int code, CJxUserIO*, int value)
{ End(kColor, code, OdResBuf::newRb(5010, value)); }

void CJxCommandsHistoryImpl::Reset()
{
  for (ParamHistory& h : m_histories)
    h.ResetCursor();
  m_recalledPoint.reset();
  m_active = nullptr;
}

void CJxCommandsHistoryImpl::BeginTokenProcessing(const CJxCommandToken* token)
{
  if (!token)
    return;
  CJxDocument* document = Document();
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  // Returning here leaves m_recording as the token before set it.
  if (CJxInputPointManager* manager = dynamic_cast<CJxInputPointManager*>(io))
    if (CJxExpressionParser* parser = manager->GetParameterParser())
      if (parser->IsHistoryDisabled())
        return;

  CJxCommandContextImpl* context = Context();
  const bool lispActive = context && context->IsLISPActive();
  const bool scriptActive = context && context->IsScriptActive();
  const bool quiescent = !context || context->IsQuiescent();
  OdEdCommand* command = token->GetCommand();
  CJxString text = token->GetToken().trimRight(L' ').trimRight(L'\n');
  bool mark = false;
  if (command) {
    // A command run by a script is not recorded, yet it still becomes the last command name when
    // the stack is empty; one run under LISP does neither.
    const bool recordable = !(command->flags() & kNoHistoryFlag) && !lispActive;
    m_recording = recordable && !scriptActive;
    mark = recordable && quiescent;
    // System variables and LISP-registered commands keep the typed text; others are stored under
    // their local name without a leading plus, so +LINE becomes LINE.
    if (!token->IsSetVarCommand() && !token->IsLISPRegisteredCommand()) {
      text = CJxString(command->localName());
      if (!text.empty() && text[0] == L'+')
        text = text.mid(1);
    }
  } else if (token->IsLISP()) {
    m_recording = !lispActive && !scriptActive;
  } else {
    // Text that is neither command nor LISP goes into the command input here, and only at an empty
    // stack; with recording off, the block below does not add it twice.
    m_recording = false;
    if (quiescent)
      m_histories[kCommandInput].Add(stringItem(text));
  }

  if (mark && quiescent)
    m_lastCommandName = text;
  if (m_recording) {
    if (quiescent && command)
      m_commandNames.Add(text);
    m_histories[kCommandInput].Add(stringItem(text));
    // A token entered while a prompt waits also joins that prompt's history, so a history of
    // points can hold strings as well.
    if (m_active && m_active != &m_histories[kCommandInput])
      m_active->Add(stringItem(text));
  }
}

// Gives a stored keyword in its local form if the present prompt knows it; null makes Walk skip
// the entry.
OdResBufPtr CJxCommandsHistoryImpl::KeywordOf(const OdResBufPtr& entry) const
{
  CJxDocument* document = Document();
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  if (!io || entry.isNull())
    return OdResBufPtr();
  CJxString local;
  if (!io->GetLocalKeyword(CJxString(entry->getString()), local))
    return OdResBufPtr();
  return stringItem(local);
}

// The cursor runs from 0 to Size, where Size means past the newest entry. With three entries and
// the cursor at 3, going back gives entries 2, 1, 0 and then 0 again; going forward from 2 sets it
// to 3 and returns null.
OdResBufPtr CJxCommandsHistoryImpl::Walk(bool back, bool keepPoint)
{
  CJxDocument* document = Document();
  ParamHistory& h = m_active ? *m_active : m_histories[kCommandInput];
  if (!document || !document->GetJxDatabase() || h.IsEmpty())
    return OdResBufPtr();

  if (&h == &m_histories[kKeyword]) {
    if (back) {
      // The index is unsigned, so the loop leaves from inside at 0; a test of i >= 0 would always
      // hold and the index would wrap.
      for (size_t i = h.GetCursor() > 0 ? h.GetCursor() - 1 : 0;; --i) {
        if (OdResBufPtr keyword = KeywordOf(h.At(i))) {
          h.SetCursor(i);
          return keyword;
        }
        if (i == 0)
          break;
      }
      // No usable keyword lies behind, so the search turns forward from entry 1, entry 0 having
      // just been tried. It cannot recurse further, since the forward branch never calls Walk.
      h.SetCursor(0);
      return Walk(false, true);
    }
    for (size_t i = h.GetCursor() + 1; i < h.Size(); ++i) {
      if (OdResBufPtr keyword = KeywordOf(h.At(i))) {
        h.SetCursor(i);
        return keyword;
      }
    }
    h.SetCursor(h.Size());
    return OdResBufPtr();
  }

  OdResBufPtr result;
  if (back) {
    if (h.GetCursor() > 0)
      h.SetCursor(h.GetCursor() - 1);
    result = h.At(h.GetCursor());
  } else {
    const size_t next = h.GetCursor() + 1;
    if (next >= h.Size())
      h.SetCursor(h.Size());
    else {
      h.SetCursor(next);
      result = h.At(next);
    }
  }
  if (&h == &m_histories[kPoint]) {
    // The type is tested because token text may stand among the points. Walking past the newest
    // entry gives null and so drops the remembered point.
    if (keepPoint && !result.isNull() && result->restype() == 5009)
      m_recalledPoint.reset(new OdGePoint3d(result->getPoint3d()));
    else
      m_recalledPoint.reset();
  }
  return result;
}

OdResBufPtr CJxCommandsHistoryImpl::GetPrevHistory(bool keepPoint) { return Walk(true, keepPoint); }
OdResBufPtr CJxCommandsHistoryImpl::GetNextHistory(bool keepPoint) { return Walk(false, keepPoint); }

CJxString CJxCommandsHistoryImpl::GetLastCommandName(bool newest)
{
  // The two answers can differ: a command run by a script sets m_lastCommandName but is not added
  // to m_commandNames.
  if (!newest)
    return m_lastCommandName;
  CJxString name = m_commandNames.IsEmpty() ? CJxString() : m_commandNames.Newest();
  m_commandNames.ResetCursor();
  return name;
}

void CJxCommandsHistoryImpl::Clear()
{
  // Nothing recorded is left to repeat or to decide on.
  m_lastCommandName.clear();
  // The active history stays active, so a prompt waiting now can still store its value in the
  // emptied list.
  m_recording = true;
  m_commandNames.Clear();
  for (ParamHistory& h : m_histories)
    h.Clear();
}

std::vector<CJxHistoryObject*>& CJxCommandsHistoryImpl::GetHistoryImpl() { return s_History; }

CJxHistoryCommand* CJxCommandsHistoryImpl::GetCurrentCommand()
{
  return s_Commands.empty() ? nullptr : s_Commands.top();
}

// A record started while another is open becomes its child; otherwise s_History holds it. The
// stack only borrows the pointers.
void CJxCommandsHistoryImpl::Attach(CJxHistoryCommand* record)
{
  if (CJxHistoryCommand* current = GetCurrentCommand())
    current->AddChild(record);
  else
    s_History.push_back(record);
  s_Commands.push(record);
}

void CJxCommandsHistoryImpl::SetCurrentCommand(OdEdCommand* command)
{
  // Null closes the innermost record, which stays in the tree; with no record open it does
  // nothing.
  if (!command) {
    if (!s_Commands.empty())
      s_Commands.pop();
    return;
  }
  Attach(CJxHistoryCommand::Create(CJxString(command->localName()), CJxString(command->globalName()),
                                   int(command->flags())));
}

void CJxCommandsHistoryImpl::SetCurrentCommand(const CJxString& text)
{
  if (text.empty()) {
    if (!s_Commands.empty())
      s_Commands.pop();
    return;
  }
  // Empty names and flags of -1 mark a record made from text and not from a command object.
  CJxHistoryCommand* record = CJxHistoryCommand::Create(CJxString(), CJxString(), -1);
  record->SetText(stringItem(text));
  Attach(record);
}

void CJxCommandsHistoryImpl::Destroy()
{
  // The stack is emptied first, so GetCurrentCommand cannot return a deleted record. Only
  // top-level records are deleted here; nested ones are reached through their parents alone.
  while (!s_Commands.empty())
    s_Commands.pop();
  for (CJxHistoryObject* record : s_History)
    delete record;
  s_History.clear();
}
