#pragma once
// A wide line segment of the older drawings (the file's TRACE): its four corners,
// 0 1 3 2 in drawing order, as a SOLID has them. Unlike a SOLID it keeps the
// entity's transformBy, which answers not applicable.
#include "OdDbCornerEntity.h"

class ODKIT_API OdDbTrace : public OdDbCornerEntity {
  KIT_RX_DECLARE(OdDbTrace)
};
typedef OdSmartPtr<OdDbTrace> OdDbTracePtr;
