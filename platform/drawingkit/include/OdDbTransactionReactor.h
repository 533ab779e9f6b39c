#pragma once
// Hears about the transactions of a drawing: one started, about to end or to
// be aborted, ended, aborted, the outermost one's end asked for, and two
// objects whose ids were swapped. Every notification does nothing unless
// overridden.
#include "OdRxObject.h"
#include "OdRxClass.h"

class OdDbDatabase;
class OdDbObject;

class ODKIT_API OdDbTransactionReactor : public OdRxObject {
  KIT_RX_DECLARE(OdDbTransactionReactor)
public:
  virtual void transactionStarted(OdDbDatabase*) {}
  virtual void transactionAboutToEnd(OdDbDatabase*) {}
  virtual void transactionAboutToAbort(OdDbDatabase*) {}
  virtual void transactionEnded(OdDbDatabase*) {}
  virtual void transactionAborted(OdDbDatabase*) {}
  virtual void endCalledOnOutermostTransaction(OdDbDatabase*) {}
  virtual void objectIdSwapped(const OdDbObject* /*first*/, const OdDbObject* /*second*/, OdDbDatabase*) {}
};
typedef OdSmartPtr<OdDbTransactionReactor> OdDbTransactionReactorPtr;
