#pragma once
// The drawing's record of one object: what an OdDbObjectId points to.
#include "OdDbHandle.h"

class OdDbObject;
class OdDbDatabase;

class OdDbStub {
public:
  enum Flags : OdUInt32 {
    kErased = 1,          // erased (may be unerased)
    kUnappended = 2,      // its creation was undone; invisible until redone
    kEntity = 4,          // the object is an entity
    kOwnsObject = 8       // the stub holds a reference to the object
  };
  OdDbHandle handle;
  OdDbObject* object = nullptr;
  OdDbDatabase* database = nullptr;
  OdUInt32 flags = 0;
  // The undo step in which the object's state was last recorded.
  OdUInt32 undoSerial = 0;

  bool isErased() const { return (flags & (kErased | kUnappended)) != 0; }
  bool isUnappended() const { return (flags & kUnappended) != 0; }
  bool hasObject() const { return object != nullptr && !isUnappended(); }
};
