#pragma once
// A dictionary of kit objects by name, kept in key order.
#include "OdRxObject.h"
#include "OdString.h"
#include <map>
#include <vector>

class ODKIT_API OdRxDictionary : public OdRxObject {
  KIT_RX_DECLARE(OdRxDictionary)
public:
  OdRxDictionary();
  ~OdRxDictionary() override;
  virtual OdRxObjectPtr getAt(const OdString& key) const;
  // Stores the object; answers the one it replaced.
  virtual OdRxObjectPtr putAt(const OdString& key, OdRxObject* object);
  virtual OdRxObjectPtr remove(const OdString& key);
  virtual bool has(const OdString& key) const { return m_items.count(key) != 0; }
  virtual unsigned numEntries() const { return unsigned(m_items.size()); }
  virtual std::vector<OdString> keys() const;
  virtual void clear() { m_items.clear(); }
private:
  std::map<OdString, OdRxObjectPtr> m_items;
};
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

// The kit's system registry and the dictionaries it holds.
ODKIT_API OdRxDictionary* odrxSysRegistry();
ODKIT_API OdRxDictionary* odrxClassDictionary();
ODKIT_API OdRxDictionary* odrxServiceDictionary();
