#pragma once
// A selection as the kit hands it to a command: objects of one database,
// each once, in the order they were selected, walked by an iterator.
#include "OdEdInputTracker.h"
#include "OdDbObjectId.h"
#include "OdRxObject.h"

class ODKIT_API OdSelectionSetIterator : public OdRxObject {
  KIT_RX_DECLARE(OdSelectionSetIterator)
public:
  virtual bool done() const = 0;
  // Steps to the next object; false when there is none.
  virtual bool next() = 0;
  // The object stood on; null once done.
  virtual OdDbStub* id() const = 0;
};
typedef OdSmartPtr<OdSelectionSetIterator> OdSelectionSetIteratorPtr;

class ODKIT_API OdSelectionSet : public OdRxObject {
  KIT_RX_DECLARE(OdSelectionSet)
public:
  // The database the objects belong to.
  virtual OdRxObject* baseDatabase() const = 0;
  virtual OdUInt32 numEntities() const = 0;
  virtual OdSelectionSetIteratorPtr newIterator() const = 0;
  virtual bool isMember(const OdDbStub* id) const = 0;
};
typedef OdSmartPtr<OdSelectionSet> OdSelectionSetPtr;

// Told, while the user selects, of the objects a step is about to take in
// and to let go; answering false refuses the step.
class ODKIT_API OdSSetTracker : public OdEdInputTracker {
public:
  virtual bool append(const OdDbObjectIdArray& ids, const OdSelectionSet* selection) = 0;
  virtual bool remove(const OdDbObjectIdArray& ids, const OdSelectionSet* selection) = 0;
};
