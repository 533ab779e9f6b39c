#pragma once
// Listener of LISP evaluations, registered with the editor: hears when an
// expression starts, ends and is cancelled, with the command context it
// runs in. Every event is empty by default.
#include "OdEditor.h"

class OdEdCommandContext;

class OdEdLispEngineReactor : public OdRxEventReactor {
public:
  virtual void lispWillStart(OdEdCommandContext* pCmdCtx, const OdString& expression) {}
  virtual void lispEnded(OdEdCommandContext* pCmdCtx) {}
  virtual void lispCancelled(OdEdCommandContext* pCmdCtx) {}
};
typedef OdSmartPtr<OdEdLispEngineReactor> OdEdLispEngineReactorPtr;
