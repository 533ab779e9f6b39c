#pragma once
// The command context of a document: the stack of the tokens being
// processed in it, the repeat flag, INITDIA and the input to run after the
// current token. A base of the document, so the document is the context the
// kit's command stack receives. The document answers the hooks below.
#include <CJxCommandContext.h>
#include <CJxCommandToken.h>
#include <vector>

class CJxDocumentImpl;
class CJxScriptEngineImpl;

class CJxCommandContextImpl : public CJxCommandContext {
public:
  CJxCommandContextImpl();
  ~CJxCommandContextImpl() override;

  CJxString GetActiveCommandName() const override;
  const CJxString& GetTopGroupName() const override { return m_topGroupName; }
  void SetTopGroupName(const CJxString& name) override { m_topGroupName = name; }
  bool IsQuiescent() const override { return m_tokens.empty(); }
  bool IsSetVarActive() const override;
  bool IsCommandActive() const override { return !m_tokens.empty(); }
  bool IsLISPActive() const override;
  bool IsTransparentCommandActive() const override;
  bool IsMultipleActive() const override { return m_repeat; }
  unsigned GetCommandStackDepth() const override { return unsigned(m_tokens.size()); }
  const CJxCommandToken* GetActiveCommandToken() const override;
  const CJxCommandToken* GetCommandToken(unsigned index) const override;
  unsigned GetInitdia() const override { return m_initdia; }
  void SetExpressionToExecute(const OdResBufPtr& expression) override { m_expression = expression; }
  void PushToken(const CJxCommandToken& token) override { m_tokens.push_back(token); }
  void PopToken() override;

  // The command names of the stack, bottom first, run together; an
  // apostrophe before each transparent one (CMDNAMES).
  CJxString get_CMDNAMES() const override;
  // 1 command, 2 transparent command, 4 script, 8 modal dialog, 32 LISP
  // running a command (CMDACTIVE).
  int get_CMDACTIVE() const;
  void SetMultipleActive(bool on) override { m_repeat = on; }
  void SetInitdia(unsigned value) { m_initdia = value; }
  OdResBufPtr GetExpressionToExecute() const { return m_expression; }

  // What the document answers (userIO among them, the kit's form of its
  // user-input object). By default: no drawing, the document that holds
  // this context (found by cross-cast), no selection set, the script
  // engine's state.
  OdRxObject* baseDatabase() override;
  CJxDocument* GetJxDocument() override;
  CJxMainSelectionSet* GetJxMainSelectionSet() override { return nullptr; }
  bool IsScriptActive() const override;
  virtual CJxDocumentImpl* GetJxDocumentImpl() { return nullptr; }
  virtual CJxScriptEngineImpl* GetJxScriptEngine() { return nullptr; }
  // The command line the macro parser assembles.
  virtual CJxString& GetExecutionString() { return m_executionString; }
  virtual bool IsRefeditActive() const { return false; }
  // The document's LISP engine: whether there is one, and an evaluation
  // that leaves the value in result when one is wanted.
  virtual bool HasLISPEngine() const { return false; }
  virtual void ExecuteLISPExpression(const CJxString& expression, OdResBufPtr& result, bool resultWanted) {}
  // The document's action recorder plays a macro back.
  virtual bool IsActionRecorderPlaying() const { return false; }

  // The command context of a document; null for a document without one.
  static CJxCommandContextImpl* FromDocument(CJxDocument* document);

private:
  std::vector<CJxCommandToken> m_tokens;
  CJxString m_topGroupName;
  bool m_repeat = false;
  unsigned m_initdia = 0;
  OdResBufPtr m_expression;
  CJxString m_executionString;
};
