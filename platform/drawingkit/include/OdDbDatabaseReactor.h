#pragma once
// Hears about the objects and header variables of a drawing. Every
// notification does nothing unless overridden; a header variable's change
// comes as headerSysVarWillChange/headerSysVarChanged with its name and as
// its own pair headerSysVar_NAME_WillChange/_Changed.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdString.h"
#include "OdDbObjectId.h"

class OdDbDatabase;
class OdDbObject;

class ODKIT_API OdDbDatabaseReactor : public OdRxObject {
  KIT_RX_DECLARE(OdDbDatabaseReactor)
public:
  virtual void objectAppended(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectUnAppended(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectReAppended(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectModified(const OdDbDatabase*, const OdDbObject*) {}
  virtual void objectErased(const OdDbDatabase*, const OdDbObject*, bool /*erased*/) {}
  virtual void headerSysVarWillChange(const OdDbDatabase*, const OdString& /*name*/) {}
  virtual void headerSysVarChanged(const OdDbDatabase*, const OdString& /*name*/) {}
  virtual void proxyResurrectionCompleted(const OdDbDatabase*, const OdString& /*appName*/, OdDbObjectIdArray&) {}
  virtual void goodbye(const OdDbDatabase*) {}

#include "OdDbHeaderVarsReactor.inc"
};
typedef OdSmartPtr<OdDbDatabaseReactor> OdDbDatabaseReactorPtr;
