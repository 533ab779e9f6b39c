#pragma once
// The path to an entity, or to a piece of one, from the outermost block
// instance that holds it: the ids from the outermost container to the
// entity itself, and the index of the piece (0 for the whole entity; a
// polyline's segments count from 1).
#include "OdArray.h"
#include "OdDbObjectId.h"

class OdDbFullSubentPath {
public:
  OdDbFullSubentPath() = default;
  explicit OdDbFullSubentPath(const OdArray<OdDbObjectId>& ids, int subentIndex = 0)
    : m_ids(ids), m_index(subentIndex) {}
  OdArray<OdDbObjectId>& objectIds() { return m_ids; }
  const OdArray<OdDbObjectId>& objectIds() const { return m_ids; }
  int subentIndex() const { return m_index; }
  void setSubentIndex(int index) { m_index = index; }
  bool isEmpty() const { return m_ids.isEmpty(); }
  void clear()
  {
    m_ids.clear();
    m_index = 0;
  }
  bool operator==(const OdDbFullSubentPath& other) const
  {
    if (m_index != other.m_index || m_ids.size() != other.m_ids.size())
      return false;
    for (unsigned i = 0; i < m_ids.size(); ++i)
      if (m_ids[i] != other.m_ids[i])
        return false;
    return true;
  }
  bool operator!=(const OdDbFullSubentPath& other) const { return !(*this == other); }

private:
  OdArray<OdDbObjectId> m_ids;
  int m_index = 0;
};
