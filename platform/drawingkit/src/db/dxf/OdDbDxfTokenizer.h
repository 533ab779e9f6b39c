#pragma once
// Splits the text of an ASCII DXF file into its group-code pairs, without
// copying: each pair points into the text.
#include "OdTypes.h"
#include "OdString.h"
#include <string_view>
#include <vector>

struct OdDbDxfPair {
  int code = 0;
  OdUInt32 line = 0;        // line of the group code, from 1
  const char* text = nullptr;
  OdUInt32 length = 0;
  std::string_view view() const { return std::string_view(text, length); }
  bool is(int c, std::string_view v) const { return code == c && view() == v; }
};

class OdDbDxfTokenizer {
public:
  OdDbDxfTokenizer(const char* data, size_t size);
  // The next pair (comments passed over); false at the end of the text.
  // Raises OdError: eBadDxfFile for a group-code line that is no group code
  // (no number, or out of the range of codes), eDxfPartiallyRead when the
  // text ends after a group code. With a reporter a bad pair is reported
  // and passed over instead.
  bool next(OdDbDxfPair& pair);
  typedef void (*Reporter)(void* context, const OdString& what);
  void setReporter(Reporter reporter, void* context) { m_reporter = reporter; m_reporterContext = context; }
  // The next pair without taking it.
  bool peek(OdDbDxfPair& pair);
  // Gives the pair back: the next call answers it again.
  void unget(const OdDbDxfPair& pair) { m_peeked = pair; m_hasPeeked = true; }
  // The pair given back or looked at and not yet taken, if there is one.
  bool peeked(OdDbDxfPair& pair) const
  {
    if (m_hasPeeked)
      pair = m_peeked;
    return m_hasPeeked;
  }
  // Where the text not yet split stands (after a pair looked at).
  const char* position() const { return m_p; }
  // Appends the pairs up to the next group code 0 (not taken) or the end.
  void readObject(std::vector<OdDbDxfPair>& items);
  OdUInt32 line() const { return m_line; }
  size_t offset() const { return size_t(m_p - m_begin); }
  size_t size() const { return size_t(m_end - m_begin); }

private:
  bool read(OdDbDxfPair& pair);
  const char* m_begin;
  const char* m_p;
  const char* m_end;
  OdUInt32 m_line = 1;
  OdDbDxfPair m_peeked;
  bool m_hasPeeked = false;
  Reporter m_reporter = nullptr;
  void* m_reporterContext = nullptr;
};
