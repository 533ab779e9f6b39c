#pragma once
// "LispFakeCmd": the hidden command inside which the automation interface
// evaluates LISP for a document where no command runs, so the evaluation
// has a command context. The application object makes and owns one.
#include <CJxCommand.h>
#include <CJxString.h>
#include <QString>

class vqApplication_o;
class vqLispParameter;

class vqLispFakeCommand : public CJxCommand
{
public:
  vqLispFakeCommand(CJxString const& globalName, CJxString const& localName, vqApplication_o* application);
  ~vqLispFakeCommand() override;

  void setLispExpression(QString const& expression) { m_lispExpression = expression; }
  QString const& lispExpression() const { return m_lispExpression; }
  vqLispParameter* getLispParamResult() const { return m_pResult; }
  // The result of the last evaluation, which the caller then owns.
  vqLispParameter* takeLispParamResult();
  // Evaluates the stored expression in the active API document: 5100 when
  // that succeeds, else -5001. The context is not used.
  int Execute(CJxCommandContext* context) override;

private:
  vqApplication_o* m_pApplication;
  QString m_lispExpression;
  vqLispParameter* m_pResult = nullptr;
};
