/*
 * Answers what a document is running from one stack of command tokens, whose last element is the
 * active one. Most queries scan or index that stack afresh, so a push or pop shows at once in the
 * names, the depth and the CMDACTIVE bits. What the stack cannot tell comes from outside it: the
 * script engine through a virtual hook, the execution mode and the modal dialog from process-wide
 * calls.
 */
#include "CJxCommandContextImpl.h"
#include "CJxScriptEngineImpl.h"
#include <CJxCommand.h>
#include <CJxDocument.h>
#include <CJxExecutionContext.h>
#include <QApplication>

CJxCommandContextImpl::CJxCommandContextImpl() : m_topGroupName(CJxCommand::GetBuiltInGroupName()) {}

CJxCommandContextImpl::~CJxCommandContextImpl()
{
  m_expression.release();
  m_tokens.clear();
}

CJxString CJxCommandContextImpl::GetActiveCommandName() const
{
  return m_tokens.empty() ? CJxString() : m_tokens.back().GetCommandName();
}

bool CJxCommandContextImpl::IsSetVarActive() const
{
  for (const CJxCommandToken& t : m_tokens)
    if (t.IsSetVarCommand())
      return true;
  return false;
}

bool CJxCommandContextImpl::IsLISPActive() const
{
  for (const CJxCommandToken& t : m_tokens)
    if (t.IsLISP())
      return true;
  return false;
}

bool CJxCommandContextImpl::IsTransparentCommandActive() const
{
  // A quoted token alone has no command to interrupt, so it does not count here, although
  // get_CMDNAMES still writes its apostrophe.
  if (m_tokens.size() < 2)
    return false;
  for (const CJxCommandToken& t : m_tokens)
    if (t.IsQuoted())
      return true;
  return false;
}

const CJxCommandToken* CJxCommandContextImpl::GetActiveCommandToken() const
{
  // Points into the vector, so the pointer must not be kept across a PushToken or PopToken.
  return m_tokens.empty() ? nullptr : &m_tokens.back();
}

const CJxCommandToken* CJxCommandContextImpl::GetCommandToken(unsigned index) const
{
  return index < m_tokens.size() ? &m_tokens[index] : nullptr;
}

void CJxCommandContextImpl::PopToken()
{
  if (!m_tokens.empty())
    m_tokens.pop_back();
}

CJxString CJxCommandContextImpl::get_CMDNAMES() const
{
  CJxString names;
  for (const CJxCommandToken& t : m_tokens) {
    if (t.IsQuoted())
      names += L'\'';
    if (t.GetCommand() && !t.IsLISPRegisteredCommand())
      names += CJxString(t.GetCommand()->localName());
  }
  return names;
}

int CJxCommandContextImpl::get_CMDACTIVE() const
{
  // A script running LINE with a quoted ZOOM inside it gives 1 + 2 + 4 = 7.
  int value = 0;
  if (!m_tokens.empty()) {
    for (const CJxCommandToken& t : m_tokens)
      if (t.GetCommand() && !t.IsLISPRegisteredCommand()) {
        value |= 1;
        break;
      }
    if (IsTransparentCommandActive())
      value |= 2;
    if (IsScriptActive())
      value |= 4;
    CJxExecutionContext* context = CJxExecutionContext::GetActiveJxExecutionContext();
    if (IsLISPActive() && context && context->GetExecutionMode() == CJxExecutionContext::kCommand)
      value |= 32;
  }
  // Outside the stack test: a modal dialog gives 8 even with no token, while the script bit needs
  // one.
  if (QApplication::activeModalWidget())
    value |= 8;
  return value;
}

OdRxObject* CJxCommandContextImpl::baseDatabase() { return nullptr; }

CJxDocument* CJxCommandContextImpl::GetJxDocument() { return dynamic_cast<CJxDocument*>(this); }

bool CJxCommandContextImpl::IsScriptActive() const
{
  // The hook is not const, hence the cast; a null engine means no script.
  CJxScriptEngineImpl* engine = const_cast<CJxCommandContextImpl*>(this)->GetJxScriptEngine();
  return engine && engine->IsActive();
}

CJxCommandContextImpl* CJxCommandContextImpl::FromDocument(CJxDocument* document)
{
  return dynamic_cast<CJxCommandContextImpl*>(document);
}
