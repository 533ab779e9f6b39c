#pragma once
// One list of input remembered for recall, oldest first, with the cursor of
// a walk through it (at the size while nobody walks). Only a repeat of the
// newest entry is left out.
#include <CJxString.h>
#include <OdResBuf.h>
#include <vector>

template <class T> struct predicate;

template <> struct predicate<OdResBufPtr> {
  bool operator()(const OdResBufPtr& a, const OdResBufPtr& b) const
  {
    if (a.isNull() || b.isNull())
      return a.isNull() && b.isNull();
    return *a == *b;
  }
};

template <> struct predicate<CJxString> {
  bool operator()(const CJxString& a, const CJxString& b) const { return a.compare(b) == 0; }
};

template <class T, class P = predicate<T>>
class CJxHistoryImplT {
public:
  void Add(const T& value)
  {
    if (!m_items.empty() && P()(m_items.back(), value))
      return;
    m_items.push_back(value);
    m_cursor = m_items.size();
  }
  void Clear()
  {
    m_items.clear();
    m_cursor = 0;
  }
  void ResetCursor() { m_cursor = m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  size_t Size() const { return m_items.size(); }
  const T& At(size_t i) const { return m_items[i]; }
  const T& Newest() const { return m_items.back(); }
  const std::vector<T>& Items() const { return m_items; }
  size_t GetCursor() const { return m_cursor; }
  void SetCursor(size_t cursor) { m_cursor = cursor > m_items.size() ? m_items.size() : cursor; }

private:
  std::vector<T> m_items;
  size_t m_cursor = 0;
};
