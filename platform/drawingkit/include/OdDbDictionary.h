#pragma once
// Named entries of objects (the named-objects dictionary, layouts, styles,
// extension dictionaries). Keys are unique without regard to case and keep
// the case they were given; a hard-owning dictionary files its entries as
// hard owners.
#include "OdDbObject.h"
#include "OdDbDictionaryIterator.h"
#include <unordered_map>
#include <vector>

class ODKIT_API OdDbDictionary : public OdDbObject {
  KIT_RX_DECLARE(OdDbDictionary)
public:
  OdDbDictionary();
  ~OdDbDictionary() override;

  // The entry's id (erased entries are not found).
  OdDbObjectId getAt(const OdString& key) const;
  OdDbObjectPtr getAt(const OdString& key, OdDb::OpenMode openMode) const;
  OdString nameAt(const OdDbObjectId& id) const;
  bool has(const OdString& key) const;
  bool has(const OdDbObjectId& id) const;
  OdUInt32 numEntries() const;
  // Puts the object under the key (making it resident in the dictionary's
  // drawing and owned by the dictionary); an object already under the key
  // is erased. The dictionary must be open for write.
  OdDbObjectId setAt(const OdString& key, OdDbObject* pNewValue);
  // Removes the entry (the object is not erased); the id it held, or null.
  OdDbObjectId remove(const OdString& key);
  void remove(const OdDbObjectId& id);
  bool setName(const OdString& oldKey, const OdString& newKey);
  // Sorted by key (ignoring case) unless insertion order is asked.
  OdDbDictionaryIteratorPtr newIterator(bool sorted = true) const;

  bool isTreatElementsAsHard() const { return m_hardOwner; }
  void setTreatElementsAsHard(bool hard);
  OdDb::DuplicateRecordCloning mergeStyle() const { return OdDb::DuplicateRecordCloning(m_mergeStyle); }
  void setMergeStyle(OdDb::DuplicateRecordCloning style);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult erase(bool eraseIt = true) override;

  // Kit-internal.
  void setAtRaw(const OdString& key, OdDbStub* value);
  const std::vector<std::pair<OdString, OdDbStub*>>& entries() const { return m_entries; }

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  int indexOf(const OdString& key) const;
  void rebuildIndex();
  std::vector<std::pair<OdString, OdDbStub*>> m_entries;
  std::unordered_map<std::wstring, size_t> m_index;
  OdInt16 m_mergeStyle = OdDb::kDrcIgnore;
  bool m_hardOwner = false;
};
typedef OdSmartPtr<OdDbDictionary> OdDbDictionaryPtr;
