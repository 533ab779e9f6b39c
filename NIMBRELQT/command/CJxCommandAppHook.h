#pragma once
// What the command engine needs of the application object above it: its
// event filter, its queue of expressions posted for later (oldest first),
// and whether a quit is on its way. The application implements it and registers itself; without an
// application there is no queue, and the filter made last serves.
#include <OdResBuf.h>

class CJxEventFilter;

class CJxCommandAppHook {
public:
  virtual CJxEventFilter* GetJxEventFilter() = 0;
  // Takes the oldest posted expression off the queue; null when it is empty.
  virtual OdResBufPtr GetPostedExpr() = 0;
  virtual bool HasPostedExpr() const = 0;
  // A quit was asked for (a termination signal, the platform's quit) and
  // has not been refused: a script that runs ends before its next line.
  virtual bool IsQuitPending() const = 0;

  // The application; null while there is none.
  static CJxCommandAppHook* Get();
  static void SetProvider(CJxCommandAppHook* (*provider)());

protected:
  ~CJxCommandAppHook() = default;
};
