#pragma once
// What a deep clone made of what: pairs of a source object's id (key) and
// its copy's id (value).
#include "OdDbObjectId.h"
#include <map>
#include <vector>

class ODKIT_API OdDbIdPair {
public:
  OdDbIdPair() = default;
  explicit OdDbIdPair(const OdDbObjectId& key) : m_key(key) {}
  OdDbIdPair(const OdDbObjectId& key, const OdDbObjectId& value, bool isCloned, bool isPrimary = false)
    : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary) {}
  OdDbObjectId key() const { return m_key; }
  OdDbObjectId value() const { return m_value; }
  void setKey(const OdDbObjectId& key) { m_key = key; }
  void setValue(const OdDbObjectId& value) { m_value = value; }
  // Copied by the clone (not only looked up).
  bool isCloned() const { return m_cloned; }
  void setCloned(bool cloned) { m_cloned = cloned; }
  // One of the objects asked for, not a part of one (a vertex, an attribute).
  bool isPrimary() const { return m_primary; }
  void setPrimary(bool primary) { m_primary = primary; }

private:
  OdDbObjectId m_key, m_value;
  bool m_cloned = false, m_primary = false;
};

class ODKIT_API OdDbIdMapping {
public:
  // Adds or replaces the pair of its key.
  void assign(const OdDbIdPair& pair);
  // Fills in the pair of the key given in it; false when there is none.
  bool compute(OdDbIdPair& pair) const;
  bool del(const OdDbObjectId& key);
  size_t size() const { return m_pairs.size(); }
  // The pairs in the order they were made.
  std::vector<OdDbIdPair> pairs() const;
  void clear() { m_pairs.clear(); m_order.clear(); }

private:
  std::map<OdDbObjectId, OdDbIdPair> m_pairs;
  std::vector<OdDbObjectId> m_order;
};
