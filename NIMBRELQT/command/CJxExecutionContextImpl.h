#pragma once
// One level of command execution: a stack of parsers, the one on top runs.
// Run feeds a parser's tokens to it until its input is used up.
#include <CJxExecutionContext.h>
#include <deque>

class CJxDocument;

class CJxExecutionContextImpl : public CJxExecutionContext {
  Q_OBJECT
public:
  CJxExecutionContextImpl();
  ~CJxExecutionContextImpl() override;

  CJxExpressionParser* GetJxExpressionParser() override;
  // Takes the parser over and deletes it when its input is used up; the
  // context is the active one meanwhile. The result of the last token.
  OdResBufPtr Run(CJxExpressionParser* parser) override;
  // Hands input to a prompt that waits while no parser runs here: the
  // parser stands on the stack for the prompt to read from while chained
  // input (event 1264) is delivered; what no prompt takes runs as commands.
  OdResBufPtr Deliver(CJxExpressionParser* parser, CJxDocument* document);
  size_t GetParserCount() const { return m_parsers.size(); }
  // The parsers running here, the innermost (the one on top) last.
  const std::deque<CJxExpressionParser*>& GetParsers() const { return m_parsers; }

private:
  std::deque<CJxExpressionParser*> m_parsers;
};
