#pragma once
// Walks an ordered map of user-interface objects (groups, workspaces,
// definitions) in key order, skipping null entries, and then, when one is
// given, an extra object once.
#include <CJxUIIterator.h>

template <class T, class Map>
class CJxUIIteratorImpl : public CJxUIIterator<T> {
public:
  explicit CJxUIIteratorImpl(const Map& map, T* extra = nullptr) : m_map(map), m_extra(extra) { Rewind(); }
  bool Done() const override { return m_at == m_map.end() && !m_onExtra; }
  void Next() override
  {
    if (m_at == m_map.end()) {
      m_onExtra = false;
      return;
    }
    ++m_at;
    SkipNull();
    m_onExtra = m_at == m_map.end() && m_extra;
  }
  void Rewind() override
  {
    m_at = m_map.begin();
    SkipNull();
    m_onExtra = m_at == m_map.end() && m_extra;
  }
  T* GetItem() const override
  {
    if (m_at != m_map.end())
      return m_at->second;
    return m_onExtra ? m_extra : nullptr;
  }

private:
  void SkipNull()
  {
    while (m_at != m_map.end() && !m_at->second)
      ++m_at;
  }

  const Map& m_map;
  T* m_extra;
  typename Map::const_iterator m_at;
  bool m_onExtra = false;
};
