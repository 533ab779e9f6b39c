#pragma once
// Splits the text of an ASCII DXF file into its group-code pairs, without
// copying: each pair points into the text.
#include "OdTypes.h"
#include "OdString.h"
#include <memory>
#include <string_view>
#include <vector>

struct OdDbDxfPair {
  int code = 0;
  OdUInt32 line = 0;        // line of the group code, from 1
  const char* text = nullptr;
  OdUInt32 length = 0;
  // The value of a group of a real number, an integer or a handle, read
  // when the pair was split ahead (see OdDbDxfTokenizer::splitAhead);
  // otherwise (kNone) it is read from the text.
  enum Value : OdUInt8 { kNone, kReal, kInteger, kHandle };
  Value parsed = kNone;
  union {
    double number = 0;
    OdInt64 integer;
    OdUInt64 handle;
  };
  std::string_view view() const { return std::string_view(text, length); }
  bool is(int c, std::string_view v) const { return code == c && view() == v; }
};

class OdDbDxfTokenizer {
public:
  OdDbDxfTokenizer(const char* data, size_t size);
  ~OdDbDxfTokenizer();
  OdDbDxfTokenizer(const OdDbDxfTokenizer&) = delete;
  OdDbDxfTokenizer& operator=(const OdDbDxfTokenizer&) = delete;
  // From here on the text is split on a helper thread a little ahead of the
  // reader, the real numbers parsed there too: the pairs, their lines, the
  // positions and the errors are those the reader would have met itself.
  // The helper stops at the first line it would not take as it is (a line
  // that holds no group code, a value missing at the end), where the reader
  // takes over. The text must stay until stopAhead or the end.
  void splitAhead();
  // Ends the splitting ahead (waits for the helper); the reader goes on
  // where it stands.
  void stopAhead();
  // Whether a helper splits the text ahead.
  bool splittingAhead() const { return m_ahead != nullptr; }
  // From the pairs split next on, the helper leaves the numbers and handles
  // to the reader (who reads them as the helper would): for a reader with
  // helpers of its own, who is quicker at them then.
  void leaveValuesToReader(bool leave);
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
  struct Ahead;
  bool read(OdDbDxfPair& pair);
  // The next pair split ahead; false (the reader standing where the helper
  // stopped, the helper gone) when there is none.
  bool takeAhead(OdDbDxfPair& pair);
  bool nextChunk();
  void standAfter(const OdDbDxfPair& pair);
  const char* m_begin;
  const char* m_p;
  const char* m_end;
  OdUInt32 m_line = 1;
  OdDbDxfPair m_peeked;
  bool m_hasPeeked = false;
  Reporter m_reporter = nullptr;
  void* m_reporterContext = nullptr;
  std::unique_ptr<Ahead> m_ahead;
  const OdDbDxfPair* m_aheadAt = nullptr;    // the pairs split ahead not yet taken
  const OdDbDxfPair* m_aheadEnd = nullptr;
};
