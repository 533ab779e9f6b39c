#pragma once
// Opening of objects by the kit (the one way the open state changes).
#include "OdDb.h"

class OdDbObject;

class OdDbObjectOpen {
public:
  enum Flags : OdUInt16 {
    kRead = 1, kWrite = 2, kNotify = 4, kModified = 8, kNew = 16, kUndoing = 32, kNotifying = 64,
    kOpenedForModifyFired = 128,
    // The object's memory is a block of the kit's pools, the object at its
    // start: a drawing going away may end it in place (see clearContents).
    kPooled = 256,
    kOpenMask = kRead | kWrite | kNotify
  };
  static void open(OdDbObject* obj, OdDb::OpenMode mode);
  static OdUInt16 flags(const OdDbObject* obj);
  static void setFlags(OdDbObject* obj, OdUInt16 set, OdUInt16 clear = 0);
};
