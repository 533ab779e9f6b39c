#pragma once
// Layout services of the command library.
#include <CJxString.h>
#include <OdDbObjectId.h>

class CJxDatabase;

class CJxLayoutControl {
public:
  // Repairs a paper-space layout of the drawing that has no viewport on
  // its sheet: it gets one over its limits (the margins left out) showing
  // the model's extents, whose id is answered; a layout that has one, and
  // the model layout, answer the null id unchanged. status (when given)
  // becomes 5100, or -5001 when the drawing has no layout of the name.
  static OdDbObjectId FixEmptyLayout(const CJxString& name, CJxDatabase* drawing, bool activate, int* status);
};
