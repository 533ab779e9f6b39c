#pragma once
// Group-code pairs kept as the file had them (text in UTF-8): the data of
// objects this kit does not model, and the parts of modelled objects it
// does not know.
#include "OdTypes.h"
#include "OdResBuf.h"
#include "OdDbHandle.h"
#include <string>
#include <vector>

class OdDbDxfFiler;
class OdDbDwgFiler;

class ODKIT_API OdDbDxfPairs {
public:
  struct Item { OdInt16 code; OdInt16 tag; OdUInt32 offset; OdUInt32 length; };

  bool isEmpty() const { return m_items.empty(); }
  size_t size() const { return m_items.size(); }
  int code(size_t i) const { return m_items[i].code; }
  // A number the keeper gives the pair (the subclass it came in).
  int tag(size_t i) const { return m_items[i].tag; }
  std::string text(size_t i) const { return m_text.substr(m_items[i].offset, m_items[i].length); }
  const char* textData(size_t i) const { return m_text.data() + m_items[i].offset; }
  size_t textLength(size_t i) const { return m_items[i].length; }
  void append(int code, const char* text, size_t length, int tag = 0);
  void append(int code, const std::string& text, int tag = 0) { append(code, text.data(), text.size(), tag); }
  void clear() { m_items.clear(); m_text.clear(); }
  bool operator==(const OdDbDxfPairs& o) const;
  bool operator!=(const OdDbDxfPairs& o) const { return !(*this == o); }

  // Writes the pairs (those of one tag, or all with tag -1).
  void dxfOut(OdDbDxfFiler* pFiler, int tag = -1) const;
  // Writes the pairs of an object kept whole with its handle and owner as
  // the drawing has them now: pairs that already say so are written as they
  // stand, others are replaced, and missing ones are added.
  void dxfOutObject(OdDbDxfFiler* pFiler, const OdDbHandle& handle, OdUInt64 owner) const;
  void dwgOut(OdDbDwgFiler* pFiler) const;
  void dwgIn(OdDbDwgFiler* pFiler);
  // As a result-buffer chain (points joined), and back.
  OdResBufPtr toResBuf() const { return toResBuf(0, size()); }
  void fromResBuf(const OdResBuf* rb, int tag = 0);
  // The pairs from first up to last as a chain (a point begun before last
  // takes its coordinates after it).
  OdResBufPtr toResBuf(size_t first, size_t last) const;
  // Appends the pairs from first up to last of another keeper.
  void append(const OdDbDxfPairs& from, size_t first, size_t last);
  // Puts the pairs of with in the place of those from first up to last.
  void replace(size_t first, size_t last, const OdDbDxfPairs& with);

private:
  std::vector<Item> m_items;
  std::string m_text;
};
