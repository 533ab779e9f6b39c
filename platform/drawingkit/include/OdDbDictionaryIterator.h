#pragma once
// Walks the entries of a dictionary: by key, or in the order they were added.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdDbObjectId.h"
#include "OdString.h"
#include <utility>
#include <vector>

class ODKIT_API OdDbDictionaryIterator : public OdRxObject {
  KIT_RX_DECLARE(OdDbDictionaryIterator)
public:
  OdDbDictionaryIterator();
  ~OdDbDictionaryIterator() override;
  OdString name() const;
  OdDbObjectId objectId() const;
  OdDbObjectPtr getObject(OdDb::OpenMode openMode = OdDb::kForRead);
  bool done() const;
  // Moves on; true while not done.
  bool next();
  bool setPosition(const OdDbObjectId& id);

  // Kit-internal.
  void setItems(std::vector<std::pair<OdString, OdDbStub*>>&& items);

private:
  std::vector<std::pair<OdString, OdDbStub*>> m_items;
  size_t m_index = 0;
};
typedef OdSmartPtr<OdDbDictionaryIterator> OdDbDictionaryIteratorPtr;
