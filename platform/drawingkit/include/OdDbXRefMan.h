#pragma once
// Operations on a drawing's external references.
#include "OdResult.h"
#include "OdTypes.h"

class OdDbBlockTableRecord;

class ODKIT_API OdDbXRefMan {
public:
  // Takes an external reference out of its drawing: every block reference
  // that inserts it, then the block (open for write) itself, each erased as
  // an ordinary change of the drawing, so undo brings them back. Answers
  // eInvalidInput for a block that is no external reference.
  static OdResult detach(OdDbBlockTableRecord* block);
};
