#pragma once
// Walks a sequence of kit objects.
#include "OdRxObject.h"
#include "OdRxClass.h"

class ODKIT_API OdRxIterator : public OdRxObject {
  KIT_RX_DECLARE(OdRxIterator)
public:
  virtual bool done() const = 0;
  // Moves on; true while not done.
  virtual bool next() = 0;
  virtual OdRxObjectPtr object() const = 0;
};
typedef OdSmartPtr<OdRxIterator> OdRxIteratorPtr;
