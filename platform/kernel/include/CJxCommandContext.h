#pragma once
// A document's command context as the framework sees it: the stack of the
// tokens being processed in it (commands, transparent commands, LISP), the
// repeat flag, INITDIA and the input to run after the current token. The
// kit's command stack receives it as the context of every command.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdEdCommand.h>
#include <OdResBuf.h>

class CJxCommandToken;
class CJxDocument;
class CJxMainSelectionSet;

class JXKERNEL_API CJxCommandContext : public OdEdCommandContext {
  KIT_RX_DECLARE(CJxCommandContext)
public:
  // The name of the innermost token; empty when nothing runs.
  virtual CJxString GetActiveCommandName() const = 0;
  virtual const CJxString& GetTopGroupName() const = 0;
  virtual void SetTopGroupName(const CJxString& name) = 0;
  virtual bool IsQuiescent() const = 0;
  virtual bool IsSetVarActive() const = 0;
  virtual bool IsCommandActive() const = 0;
  virtual bool IsLISPActive() const = 0;
  // At least two tokens, one of them entered with an apostrophe.
  virtual bool IsTransparentCommandActive() const = 0;
  // The repeat flag.
  virtual bool IsMultipleActive() const = 0;
  virtual void SetMultipleActive(bool on) = 0;
  virtual unsigned GetCommandStackDepth() const = 0;
  virtual const CJxCommandToken* GetActiveCommandToken() const = 0;
  // From the bottom (0 is the outermost); null past the top.
  virtual const CJxCommandToken* GetCommandToken(unsigned index) const = 0;
  // The names of the commands on the stack, outermost first, an apostrophe
  // before each transparent one (CMDNAMES).
  virtual CJxString get_CMDNAMES() const = 0;
  virtual unsigned GetInitdia() const = 0;
  virtual void SetExpressionToExecute(const OdResBufPtr& expression) = 0;
  virtual void PushToken(const CJxCommandToken& token) = 0;
  virtual void PopToken() = 0;

  // What the document holding the context answers.
  virtual CJxDocument* GetJxDocument() = 0;
  virtual CJxMainSelectionSet* GetJxMainSelectionSet() = 0;
  virtual bool IsScriptActive() const = 0;

  // A variable's name typed as a command: the variable command takes it as
  // its first answer instead of asking.
  void SetTypedVariableName(const CJxString& name) { m_typedVariableName = name; }
  CJxString TakeTypedVariableName() { CJxString n = m_typedVariableName; m_typedVariableName.clear(); return n; }
private:
  CJxString m_typedVariableName;
};
