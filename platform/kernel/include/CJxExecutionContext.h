#pragma once
// One level of command execution. The context that runs now is the active
// one. Contexts run on the GUI thread's own stack: a context that waits is
// suspended in a nested event loop until it is resumed, so no two contexts
// ever run at the same time and no fibers are needed.
#include "JxKernelExport.h"
#include <OdResBuf.h>
#include <QObject>

class CJxExpressionParser;
class QEventLoop;

class JXKERNEL_API CJxExecutionContext : public QObject {
  Q_OBJECT
public:
  enum ExecutionMode { kNone = 0, kCommand = 1, kLISP = 2 };

  // The first context made becomes the active one.
  CJxExecutionContext();
  ~CJxExecutionContext() override;

  static CJxExecutionContext* GetActiveJxExecutionContext();
  // Contexts never run on fibers of their own here.
  static bool IsFibersEnabled();

  // Runs the parser in this context, made the active one for the run with
  // parent as the context it returns to; answers the run's result.
  virtual OdResBufPtr Start(CJxExecutionContext* parent, CJxExpressionParser* parser);
  // Waits in a nested event loop until Resume; the parent context (or none)
  // is the active one meanwhile. Only the active context can be suspended.
  virtual void Suspend();
  // Ends the wait of a suspended context: it goes on once control returns
  // to its loop. Nothing for a context that is not suspended.
  virtual void Resume();
  virtual bool IsSuspended() const;
  // The parser that runs now, null when none.
  virtual CJxExpressionParser* GetJxExpressionParser() = 0;
  // Runs the parser to the end of its input and deletes it; the last result.
  virtual OdResBufPtr Run(CJxExpressionParser* parser) = 0;
  virtual ExecutionMode GetExecutionMode() const;
  virtual void SetExecutionMode(ExecutionMode mode);

  // A context to resume when this one's run ends; null when none.
  CJxExecutionContext* GetNextExecutionContext() const { return m_next; }
  void SetNextExecutionContext(CJxExecutionContext* next) { m_next = next; }
  CJxExecutionContext* GetParentExecutionContext() const { return m_parent; }

protected:
  // Makes this context the active one; answers the one it replaced.
  CJxExecutionContext* Activate();
  static void SetActiveJxExecutionContext(CJxExecutionContext* context);

private:
  CJxExecutionContext* m_parent = nullptr;
  CJxExecutionContext* m_next = nullptr;
  QEventLoop* m_suspendLoop = nullptr;
  ExecutionMode m_mode = kNone;
};
