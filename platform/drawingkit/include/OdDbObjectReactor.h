#pragma once
// Hears about changes of one object. A transient reactor is any kit object
// added with addReactor; a persistent reactor is a drawing object whose id
// the object keeps (and files).
#include "OdRxObject.h"
#include "OdRxClass.h"

class OdDbObject;
class OdDbDatabase;

class ODKIT_API OdDbObjectReactor : public OdRxObject {
  KIT_RX_DECLARE(OdDbObjectReactor)
public:
  virtual void cancelled(const OdDbObject*) {}
  virtual void copied(const OdDbObject*, const OdDbObject*) {}
  virtual void erased(const OdDbObject*, bool /*erasing*/) {}
  virtual void goodbye(const OdDbObject*) {}
  virtual void openedForModify(const OdDbObject*) {}
  virtual void modified(const OdDbObject*) {}
  virtual void modifyUndone(const OdDbObject*) {}
  virtual void unappended(const OdDbObject*) {}
  virtual void reappended(const OdDbObject*) {}
  virtual void objectClosed(const OdDbObject*) {}

  // The first transient reactor of the object that is of the class, or null.
  static OdDbObjectReactor* findReactor(const OdDbObject* pObject, const OdRxClass* pKeyClass);
};
typedef OdSmartPtr<OdDbObjectReactor> OdDbObjectReactorPtr;
