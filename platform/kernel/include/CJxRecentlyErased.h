#pragma once
// What the last completed deleting command of a drawing erased, for the
// command that brings erased objects back.
#include "JxKernelExport.h"
#include <OdArray.h>
#include <OdDbObjectId.h>

class JXKERNEL_API CJxRecentlyErased {
public:
  virtual ~CJxRecentlyErased() = default;
  // The ids in the order the objects were erased.
  virtual const OdArray<OdDbObjectId>& GetObjects() const = 0;
  // Turns recording on or off directly (the commands' events do it too).
  virtual void setEnabled(bool on) = 0;
};
