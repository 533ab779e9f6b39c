#pragma once
// The box of a block's entities in the block's own coordinates, as the
// placings of the block measure it: made once and kept while the drawing's
// change count stands (any entity added, changed, erased or undone, in this
// block or in one it places, moves the count on). One box for each way the
// host draws attribute definitions; helper threads of a drawing's measuring
// may ask at once, hence the lock.
#include "OdDbBlockTableRecord.h"
#include "OdGeExtents3d.h"
#include "OdResult.h"
#include <mutex>

struct OdDbBlockTableRecord::PlacedBox {
  struct Kept {
    bool known = false;
    OdUInt64 changes = 0;        // the drawing's change count it was made at
    const void* host = nullptr;  // the host's extension it was measured through
    OdResult result = eInvalidExtents;
    OdGeExtents3d box;
  };
  std::mutex lock;
  Kept kept[2];  // [attribute definitions drawn]
};
