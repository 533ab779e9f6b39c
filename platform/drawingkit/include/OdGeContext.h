#pragma once
// The geometry library's global settings: the tolerance its operations
// take when the caller names none (1e-10 for points and vectors).
#include "OdGeTol.h"

struct OdGeContext {
  static ODKIT_API OdGeTol gTol;
};
