#include "CJxHistoryCommand.h"
#include "CJxHistoryArg.h"

CJxHistoryCommand::CJxHistoryCommand(const CJxString& localName, const CJxString& globalName, int flags)
  : m_localName(localName), m_globalName(globalName), m_flags(flags)
{
}

CJxHistoryCommand* CJxHistoryCommand::Create(const CJxString& localName, const CJxString& globalName, int flags)
{
  return new CJxHistoryCommand(localName, globalName, flags);
}

CJxString CJxHistoryCommand::GetText() const
{
  CJxString text = m_localName;
  if (text.empty() && !m_text.isNull())
    text = CJxString(m_text->getString());
  for (const CJxHistoryObject* child : GetChildren())
    text += CJxString(L" ") + child->GetText();
  return text;
}
