#pragma once
// One unit of input as the parser recognised it: a command name (possibly
// entered with a leading apostrophe, for use inside another command), a
// LISP expression, or a name that no command bears.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdEdCommand.h>

class CJxExpressionParser;

class JXKERNEL_API CJxCommandToken {
public:
  CJxCommandToken() = default;
  // Looks the command up on the kit's command stack; a name that no command
  // bears is looked up as a command alias of the current profile. A leading
  // apostrophe marks a transparent request; leading points ask for the
  // built-in command and a leading underscore for the global name.
  CJxCommandToken(const CJxString& token, CJxExpressionParser* parser);

  // The text as it was given.
  const CJxString& GetToken() const { return m_token; }
  // The kit command the token names; null when none. A variable's name
  // names the variable command (SETVAR).
  OdEdCommand* GetCommand() const { return m_command.get(); }
  // The command's local name; for a variable's name and anything else the
  // name as typed without its apostrophe, points and underscore; for LISP
  // the expression.
  CJxString GetCommandName() const;
  bool IsQuoted() const { return m_quoted; }
  bool IsLISP() const { return m_lisp; }
  // A command defined from LISP (it stands in a LISP group of the stack).
  bool IsLISPRegisteredCommand() const;
  // The command that sets a variable, or a variable name typed as a command.
  bool IsSetVarCommand() const;
  // A variable name typed as a command (its command is SETVAR).
  bool IsVariableName() const { return m_variable; }
  CJxExpressionParser* GetParser() const { return m_parser; }
  // The command took the document's pick-first selection: it is emptied
  // when the command ends.
  void SetUsedPickFirst() const { m_usedPickFirst = true; }
  bool UsedPickFirst() const { return m_usedPickFirst; }
  // The command parser runs the token as a command: a command that starts
  // from it at the top level drops the pre-selection unless it takes it.
  void SetRunByParser() const { m_runByParser = true; }
  bool IsRunByParser() const { return m_runByParser; }

  // The command a name stands for on the kit's command stack, null when none.
  static OdEdCommandPtr LookupCommand(const CJxString& name);

private:
  CJxString m_token;
  CJxString m_name;
  OdEdCommandPtr m_command;
  CJxExpressionParser* m_parser = nullptr;
  bool m_quoted = false;
  bool m_lisp = false;
  bool m_variable = false;
  mutable bool m_usedPickFirst = false;
  mutable bool m_runByParser = false;
};
