#pragma once
// The drawing's record of one object: what an OdDbObjectId points to.
#include "OdDbHandle.h"
#include <cstdint>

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
  OdUInt32 flags = 0;
  // The undo step in which the object's state was last recorded.
  OdUInt32 undoSerial = 0;

  // The drawing of the stub; null once the drawing let its objects go.
  inline OdDbDatabase* database() const;
  bool isErased() const { return (flags & (kErased | kUnappended)) != 0; }
  bool isUnappended() const { return (flags & kUnappended) != 0; }
  bool hasObject() const { return object != nullptr && !isUnappended(); }
};

// Stubs live in blocks at addresses that are multiples of the block's size:
// the head of a stub's block, found from the stub's address, names the
// drawing once for all of them.
struct OdDbStubBlock {
  static const size_t kSize = size_t(1) << 17;
  static const size_t kHead = 32;
  static const size_t kStubs = (kSize - kHead) / sizeof(OdDbStub);
  OdDbDatabase* database = nullptr;
  OdUInt32 number = 0;   // the block's place in its store
  OdUInt32 used = 0;     // the stubs made in it so far

  static OdDbStubBlock* of(const OdDbStub* stub)
  {
    return reinterpret_cast<OdDbStubBlock*>(reinterpret_cast<std::uintptr_t>(stub) & ~std::uintptr_t(kSize - 1));
  }
  OdDbStub* stubs() { return reinterpret_cast<OdDbStub*>(reinterpret_cast<char*>(this) + kHead); }
};
static_assert(sizeof(OdDbStubBlock) <= OdDbStubBlock::kHead, "the head of a block comes before its stubs");

OdDbDatabase* OdDbStub::database() const { return OdDbStubBlock::of(this)->database; }
