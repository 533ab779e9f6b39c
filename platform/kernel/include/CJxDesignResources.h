#pragma once
// Items dragged out of the design-resources palette: their mime data holds
// formats of the "application/nimbrel.DR." family (a block, a layer, a
// style, a file...). The palette's module, "JxDesignResources", takes such
// drops on a drawing.
#include "JxKernelExport.h"
#include <OdRxModule.h>

class QMimeData;

// Whether the data carries design-resource items.
JXKERNEL_API bool HasDesignResourceData(const QMimeData* data);
// The format of an item that is a whole file (a drawing dragged from the
// palette's folder view), which opens like a file dragged from the desktop.
JXKERNEL_API extern const char* const kJxDesignResourceFileFormat;

// The module object of "JxDesignResources".
class JXKERNEL_API CJxDesignResourcesModule : public OdRxModule {
public:
  // The items of a drop on the active drawing.
  virtual void Drop(const QMimeData* data) = 0;
};
