#include "CJxCommandToken.h"
#include "CJxProfile.h"
#include "CJxProfileManager.h"
#include "CJxSystemServices.h"
#include <OdSysVarDictionary.h>

namespace {

// The command an alias of the current profile stands for; empty when the
// name is no alias.
CJxString aliasedCommand(const CJxString& name)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (!profile)
    return CJxString();
  const CJxString command = profile->ResolveAlias(name);
  return command == name ? CJxString() : command;
}

} // namespace

OdEdCommandPtr CJxCommandToken::LookupCommand(const CJxString& name)
{
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack || name.empty())
    return OdEdCommandPtr();
  if (name[0] == L'_') {
    // Global names carry the underscore; a kit command may bear it without.
    OdEdCommandPtr c = stack->lookupCmd(name.toOdString(), OdEdCommandStack::kGlobal);
    if (c.isNull() && name.length() > 1)
      c = stack->lookupCmd(name.mid(1).toOdString(), OdEdCommandStack::kGlobal);
    return c;
  }
  return stack->lookupCmd(name.toOdString(), OdEdCommandStack::kGlobal | OdEdCommandStack::kLocal);
}

CJxCommandToken::CJxCommandToken(const CJxString& token, CJxExpressionParser* parser)
  : m_token(token), m_parser(parser)
{
  size_t i = 0;
  while (i < token.length() && token[i] == L'\'')
    ++i;
  m_quoted = i > 0;
  CJxString name = token.mid(i);
  if (!name.empty() && (name[0] == L'(' || name[0] == L'!')) {
    m_lisp = true;
    m_name = name;
    return;
  }
  // The prefixes "." (the built-in command) and "_" (the global name) come
  // in either order: "._LINE" and "_.LINE" are the same command.
  size_t prefix = 0;
  CJxString globalMark;
  while (prefix < name.length() && (name[prefix] == L'.' || name[prefix] == L'_')) {
    if (name[prefix] == L'_')
      globalMark += CJxString(L"_");
    ++prefix;
  }
  name = globalMark + name.mid(prefix);
  size_t end = name.length();
  while (end > 0 && (name[end - 1] == L' ' || name[end - 1] == L'\n'))
    --end;
  name = name.mid(0, end);
  m_command = LookupCommand(name);
  // A name that no command bears may be an alias of the current profile.
  if (m_command.isNull()) {
    const CJxString command = aliasedCommand(name);
    if (!command.empty())
      m_command = LookupCommand(command);
  }
  size_t underscores = 0;
  while (underscores < name.length() && name[underscores] == L'_')
    ++underscores;
  m_name = name.mid(underscores);
  // A variable's name stands for the variable command: it runs, is recorded
  // and repeats as that command does.
  if (m_command.isNull() && !m_name.empty()) {
    OdSysVarDictionary* variables = odSysVarDictionary();
    if (variables && variables->find(m_name.toOdString()) != nullptr) {
      m_command = LookupCommand(CJxString(L"SETVAR"));
      m_variable = !m_command.isNull();
    }
  }
}

CJxString CJxCommandToken::GetCommandName() const
{
  if (m_variable)
    return m_name;
  if (!m_command.isNull())
    return CJxString(m_command->localName());
  return m_name;
}

bool CJxCommandToken::IsLISPRegisteredCommand() const
{
  return !m_command.isNull() && CJxString(m_command->groupName()).upper().find(CJxString(L"LISP")) != std::wstring::npos;
}

bool CJxCommandToken::IsSetVarCommand() const
{
  if (m_variable)
    return true;
  if (!m_command.isNull()) {
    const CJxString global(m_command->globalName());
    return global.equalNoCase(CJxString(L"_SETVAR")) || global.equalNoCase(CJxString(L"SETVAR"));
  }
  if (m_lisp || m_name.empty())
    return false;
  OdSysVarDictionary* variables = odSysVarDictionary();
  return variables && variables->find(m_name.toOdString()) != nullptr;
}
