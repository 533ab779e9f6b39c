#pragma once
// Keywords of a prompt as pairs: the global form (the English text behind
// an underscore, "_ENDpoint") and the local form shown to the user. The
// capitals of a keyword are its abbreviation; where capitals cannot tell
// it, a comma and the abbreviation follow (".XY,.XY", "M2P,M2P").
#include <CJxString.h>
#include <utility>
#include <vector>

class CJxKeywordArray {
public:
  void push_back(const CJxString& global, const CJxString& local) { m_pairs.emplace_back(global, local); }
  size_t size() const { return m_pairs.size(); }
  bool empty() const { return m_pairs.empty(); }
  void clear() { m_pairs.clear(); }
  const CJxString& GetGlobal(size_t i) const { return m_pairs[i].first; }
  const CJxString& GetLocal(size_t i) const { return m_pairs[i].second; }
  bool operator==(const CJxKeywordArray& o) const { return m_pairs == o.m_pairs; }

private:
  std::vector<std::pair<CJxString, CJxString>> m_pairs;
};
