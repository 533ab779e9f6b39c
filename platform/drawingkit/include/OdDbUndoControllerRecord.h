#pragma once
// One step of an undo controller, as its record-stack iterator shows it.
#include "OdRxObject.h"
#include "OdRxClass.h"

class ODKIT_API OdDbUndoControllerRecord : public OdRxObject {
  KIT_RX_DECLARE(OdDbUndoControllerRecord)
public:
  virtual OdUInt32 options() const = 0;
};
typedef OdSmartPtr<OdDbUndoControllerRecord> OdDbUndoControllerRecordPtr;
