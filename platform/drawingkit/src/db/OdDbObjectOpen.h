#pragma once
// Opening of objects by the kit (the one way the open state changes).
#include "OdDb.h"
#include <algorithm>
#include <vector>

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

// An object the kit reads on this thread without an open of its own: an
// entity of a block the kit walks under the block's own open (measuring
// a placing or a dimension). It counts as open for read while it is read.
class OdDbKitRead {
public:
  explicit OdDbKitRead(const OdDbObject* object) { objects().push_back(object); }
  ~OdDbKitRead() { objects().pop_back(); }
  OdDbKitRead(const OdDbKitRead&) = delete;
  OdDbKitRead& operator=(const OdDbKitRead&) = delete;
  static bool holds(const OdDbObject* object)
  {
    const std::vector<const OdDbObject*>& read = objects();
    return std::find(read.begin(), read.end(), object) != read.end();
  }

private:
  static std::vector<const OdDbObject*>& objects()
  {
    static thread_local std::vector<const OdDbObject*> read;
    return read;
  }
};
