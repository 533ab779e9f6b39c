#include "OdDbDxfTokenizer.h"
#include "OdDbDxfText.h"
#include "OdError.h"
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

OdDbDxfTokenizer::OdDbDxfTokenizer(const char* data, size_t size) : m_begin(data), m_p(data), m_end(data + size)
{
  // A byte order mark is no part of the first group code.
  if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
    m_p += 3;
}

namespace {
// Group codes run from -5 to 1071.
const int kLowestCode = -5;
const int kHighestCode = 1071;

OdString garbled(OdUInt32 line, const char* b, const char* e)
{
  std::string shown(b, size_t(e - b) > 40 ? 40 : size_t(e - b));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)
      c = '?';
  return OdString::kFormat(L"line %u holds no group code (\"%ls\")", unsigned(line), OdString(shown.c_str()).c_str());
}

// The next line end from p, or null: most lines are short, and sixteen
// bytes are looked at in one step before the general search.
inline const char* findLineEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
  if (end - p >= 16) {
    const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('\n'))));
    if (mask)
      return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  return static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
}

const char* lineAfter(const char* p, const char* end)
{
  const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
  return nl ? nl + 1 : end;
}

// The value line starting at v: its text ends before the line end (and a
// carriage return before it); *next is where the following line starts. A
// value on the file's last line runs to the end.
inline const char* valueLineEnd(const char* v, const char* end, const char** next)
{
  const char* vEnd = findLineEnd(v, end);
  if (!vEnd) {
    vEnd = end;
    *next = end;
  } else {
    *next = vEnd + 1;
  }
  if (vEnd > v && vEnd[-1] == '\r')
    --vEnd;
  return vEnd;
}

// The group code on the line [b, e), blanks before it and blanks or a
// carriage return after it trimmed (b and e are moved to the code's text);
// false where the line holds no code of the range.
inline bool parseCodeLine(const char*& b, const char*& e, int& code)
{
  while (b < e && *b == ' ')
    ++b;
  while (e > b && (e[-1] == '\r' || e[-1] == ' ' || e[-1] == '\t'))
    --e;
  code = 0;
  const char* d = b;
  const bool negative = d < e && *d == '-';
  if (negative)
    ++d;
  const char* digits = d;
  // No code has more than six digits (leading zeros included): the length
  // is checked before a digit is added, so the sum cannot overflow.
  while (d < e && *d >= '0' && *d <= '9' && d - digits < 7)
    code = code * 10 + (*d++ - '0');
  if (negative)
    code = -code;
  return !(d != e || d == digits || d - digits > 6 || code < kLowestCode || code > kHighestCode);
}
} // namespace

bool OdDbDxfTokenizer::read(OdDbDxfPair& pair)
{
  if (m_ahead && takeAhead(pair))
    return true;
  for (;;) {
    if (m_p >= m_end)
      return false;
    const char* lineEnd = findLineEnd(m_p, m_end);
    if (!lineEnd)
      lineEnd = m_end;
    const char* b = m_p;
    const char* e = lineEnd;
    int code;
    if (!parseCodeLine(b, e, code)) {
      // Blank lines at the very end are no pair.
      const char* q = m_p;
      while (q < m_end && (*q == ' ' || *q == '\t' || *q == '\r' || *q == '\n'))
        ++q;
      if (q >= m_end)
        return false;
      const OdString what = garbled(m_line, b, e);
      if (!m_reporter)
        throw OdError(eBadDxfFile, OdString(L"Bad DXF file: ") + what);
      m_reporter(m_reporterContext, what + L"; the pair is passed over");
      m_p = lineAfter(lineAfter(m_p, m_end), m_end);
      m_line += 2;
      continue;
    }
    pair.code = code;
    pair.line = m_line;
    pair.parsed = OdDbDxfPair::kNone;
    if (lineEnd + 1 >= m_end)
      throw OdError(eDxfPartiallyRead, OdString::kFormat(L"The DXF file ends after the group code of line %u", unsigned(m_line)));
    const char* v = lineEnd + 1;
    const char* next;
    const char* vEnd = valueLineEnd(v, m_end, &next);
    pair.text = v;
    pair.length = OdUInt32(vEnd - v);
    m_p = next;
    m_line += 2;
    if (pair.code != 999)
      return true;
  }
}

bool OdDbDxfTokenizer::next(OdDbDxfPair& pair)
{
  if (m_hasPeeked) {
    m_hasPeeked = false;
    pair = m_peeked;
    return true;
  }
  return read(pair);
}

bool OdDbDxfTokenizer::peek(OdDbDxfPair& pair)
{
  if (!m_hasPeeked) {
    if (!read(m_peeked))
      return false;
    m_hasPeeked = true;
  }
  pair = m_peeked;
  return true;
}

void OdDbDxfTokenizer::readObject(std::vector<OdDbDxfPair>& items)
{
  if (m_hasPeeked) {
    if (m_peeked.code == 0)
      return;
    items.push_back(m_peeked);
    m_hasPeeked = false;
  }
  while (m_ahead) {
    if (m_aheadAt == m_aheadEnd && !nextChunk())
      break;
    // The pairs up to the next type line, copied as they were split.
    const OdDbDxfPair* from = m_aheadAt;
    const OdDbDxfPair* at = from;
    while (at < m_aheadEnd && at->code != 0)
      ++at;
    items.insert(items.end(), from, at);
    if (at < m_aheadEnd) {
      m_peeked = *at;
      m_hasPeeked = true;
      m_aheadAt = at + 1;
      standAfter(*at);
      return;
    }
    m_aheadAt = at;
    if (at > from)
      standAfter(at[-1]);
  }
  OdDbDxfPair p;
  for (;;) {
    // The usual pair: a code of digits after spaces, its line end, and a
    // value line; anything else takes the general way. The text ahead is
    // asked for early (this is the first look at it).
    const char* q = m_p;
    __builtin_prefetch(q + 768);
    const char* digits;
    int code = 0;
    if (m_end - q >= 4 && q[3] == '\n') {
      // The code right-aligned in three places ("  0", " 10", "330"), as
      // nearly every line of a file: taken without a loop.
      const unsigned b0 = unsigned(q[0]) - '0', b1 = unsigned(q[1]) - '0', b2 = unsigned(q[2]) - '0';
      const bool s0 = q[0] == ' ', s1 = q[1] == ' ';
      if (b2 < 10u && (s1 ? s0 : b1 < 10u) && (s0 || b0 < 10u)) {
        code = (s0 ? 0 : int(b0) * 100) + (s1 ? 0 : int(b1) * 10) + int(b2);
        digits = q;
        q += 3;
      } else {
        digits = q + 4;   // no code: the general way below
        q = digits;
      }
    } else {
      while (q < m_end && *q == ' ')
        ++q;
      digits = q;
      while (q < m_end && unsigned(*q - '0') < 10u && q - digits < 5)
        code = code * 10 + (*q++ - '0');
      if (q < m_end && *q == '\r')
        ++q;
    }
    const char* nl = nullptr;
    if (q > digits && q < m_end && *q == '\n' && code <= kHighestCode && code != 999)
      nl = findLineEnd(q + 1, m_end);
    if (!nl) {
      if (!read(p))
        return;
      if (p.code == 0) {
        m_peeked = p;
        m_hasPeeked = true;
        return;
      }
      items.push_back(p);
      continue;
    }
    // The pair is made where it is kept, field by field (a copy of one
    // made on the stack would wait for its stores).
    OdDbDxfPair& made = code == 0 ? m_peeked : items.emplace_back();
    made.parsed = OdDbDxfPair::kNone;
    made.code = code;
    made.line = m_line;
    made.text = q + 1;
    const char* vEnd = nl > q + 1 && nl[-1] == '\r' ? nl - 1 : nl;
    made.length = OdUInt32(vEnd - made.text);
    m_p = nl + 1;
    m_line += 2;
    if (code == 0) {
      m_hasPeeked = true;
      return;
    }
  }
}

// --- splitting ahead

namespace {
enum class Split { kPair, kEnd, kOdd };

// Digits, a minus before them, spaces around: an integer parseInt reads as
// it stands (no real number's text).
bool plainInteger(std::string_view text)
{
  text = OdDbDxfText::trim(text);
  if (!text.empty() && text[0] == '-')
    text.remove_prefix(1);
  if (text.empty() || text.size() > 18)
    return false;
  for (char c : text)
    if (c < '0' || c > '9')
      return false;
  return true;
}

// The next pair from p as OdDbDxfTokenizer::read takes it when all is well
// (comments passed over); kOdd where read would report or raise an error,
// p and line then standing at that line.
Split splitPair(const char*& p, const char* end, OdUInt32& line, OdDbDxfPair& pair, bool values)
{
  for (;;) {
    if (p >= end)
      return Split::kEnd;
    int code = 0;
    const char* lineEnd = nullptr;
    // The code right-aligned in three places, as nearly every line of a
    // file (see readObject); anything else as read takes it.
    if (end - p > 4 && p[3] == '\n') {
      const unsigned b0 = unsigned(p[0]) - '0', b1 = unsigned(p[1]) - '0', b2 = unsigned(p[2]) - '0';
      const bool s0 = p[0] == ' ', s1 = p[1] == ' ';
      if (b2 < 10u && (s1 ? s0 : b1 < 10u) && (s0 || b0 < 10u)) {
        code = (s0 ? 0 : int(b0) * 100) + (s1 ? 0 : int(b1) * 10) + int(b2);
        lineEnd = p + 3;
      }
    }
    if (!lineEnd) {
      lineEnd = findLineEnd(p, end);
      if (!lineEnd)
        lineEnd = end;
      const char* b = p;
      const char* e = lineEnd;
      if (!parseCodeLine(b, e, code))
        return Split::kOdd;
      if (lineEnd + 1 >= end)
        return Split::kOdd;
    }
    const char* v = lineEnd + 1;
    const char* next;
    const char* vEnd = valueLineEnd(v, end, &next);
    const OdUInt32 codeLine = line;
    p = next;
    line += 2;
    if (code == 999)
      continue;
    pair.code = code;
    pair.line = codeLine;
    pair.text = v;
    pair.length = OdUInt32(vEnd - v);
    // Numbers and handles are read here: real numbers but those beyond the
    // range of doubles, integers of plain digits, handles. Any other value
    // (one that is none among them) is left to the reader.
    pair.parsed = OdDbDxfPair::kNone;
    if (!values)
      return Split::kPair;
    switch (OdDbDxfText::kindOf(code)) {
    case OdDbDxfText::kReal:
      if (OdDbDxfText::parseDoubleQuick(pair.view(), pair.number) ||
          OdDbDxfText::parseDoubleInRange(pair.view(), pair.number))
        pair.parsed = OdDbDxfPair::kReal;
      break;
    case OdDbDxfText::kInteger:
      if (plainInteger(pair.view()) && OdDbDxfText::parseInt(pair.view(), pair.integer))
        pair.parsed = OdDbDxfPair::kInteger;
      break;
    case OdDbDxfText::kHandle:
      if (OdDbDxfText::parseHandle(pair.view(), pair.handle))
        pair.parsed = OdDbDxfPair::kHandle;
      break;
    default:
      break;
    }
    return Split::kPair;
  }
}
} // namespace

struct OdDbDxfTokenizer::Ahead {
  // Chunks of pairs handed from the helper to the reader in turn; the
  // helper runs at most kChunks ahead.
  // (A few milliseconds of the reader's work: room for the helper to be
  // held up on a busy machine.)
  static const size_t kPairs = 4096;
  static const size_t kChunks = 12;
  struct Chunk {
    std::vector<OdDbDxfPair> pairs;
    bool last = false;              // the helper stopped after these pairs
    const char* stopAt = nullptr;   // where, and at which line
    OdUInt32 stopLine = 0;
  };
  Chunk chunks[kChunks];
  std::mutex lock;
  std::condition_variable filled;
  std::condition_variable emptied;
  size_t produced = 0;   // chunks handed over
  size_t consumed = 0;   // chunks given back
  bool holding = false;  // the reader holds chunk consumed % kChunks
  bool stop = false;
  // The numbers and handles are left to the reader (see leaveValuesToReader).
  std::atomic<bool> leaveValues{false};
  // The helper, finding every chunk full, waits until half of them are
  // given back rather than wake for each one.
  bool resting = false;
  std::thread helper;

  void run(const char* p, const char* end, OdUInt32 line)
  {
    for (;;) {
      Chunk* chunk;
      {
        std::unique_lock<std::mutex> l(lock);
        if (produced - consumed >= kChunks) {
          resting = true;
          emptied.wait(l, [&] { return stop || produced - consumed <= kChunks / 2; });
          resting = false;
        }
        if (stop)
          return;
        chunk = &chunks[produced % kChunks];
      }
      chunk->pairs.resize(kPairs);
      size_t n = 0;
      Split how = Split::kPair;
      const bool values = !leaveValues.load(std::memory_order_relaxed);
      while (n < kPairs && (how = splitPair(p, end, line, chunk->pairs[n], values)) == Split::kPair)
        ++n;
      chunk->pairs.resize(n);
      chunk->last = how != Split::kPair;
      chunk->stopAt = p;
      chunk->stopLine = line;
      {
        std::lock_guard<std::mutex> l(lock);
        ++produced;
      }
      filled.notify_one();
      if (chunk->last)
        return;
    }
  }
};

OdDbDxfTokenizer::~OdDbDxfTokenizer() { stopAhead(); }

void OdDbDxfTokenizer::splitAhead()
{
  if (m_ahead || m_p >= m_end)
    return;
  try {
    m_ahead.reset(new Ahead);
    Ahead* a = m_ahead.get();
    // The helper takes no memory of its own (it could not report failing to).
    for (Ahead::Chunk& c : a->chunks)
      c.pairs.reserve(Ahead::kPairs);
    a->helper = std::thread([a, p = m_p, end = m_end, line = m_line] { a->run(p, end, line); });
  } catch (const std::exception&) {
    // No thread or memory to be had: the reader splits the text itself.
    m_ahead.reset();
  }
  m_aheadAt = m_aheadEnd = nullptr;
}

void OdDbDxfTokenizer::leaveValuesToReader(bool leave)
{
  if (m_ahead)
    m_ahead->leaveValues.store(leave, std::memory_order_relaxed);
}

void OdDbDxfTokenizer::stopAhead()
{
  if (!m_ahead)
    return;
  {
    std::lock_guard<std::mutex> l(m_ahead->lock);
    m_ahead->stop = true;
  }
  m_ahead->emptied.notify_one();
  m_ahead->helper.join();
  m_ahead.reset();
  m_aheadAt = m_aheadEnd = nullptr;
}

void OdDbDxfTokenizer::standAfter(const OdDbDxfPair& pair)
{
  const char* after = pair.text + pair.length;
  if (after < m_end && *after == '\r')
    ++after;
  if (after < m_end && *after == '\n')
    ++after;
  m_p = after;
  m_line = pair.line + 2;
}

bool OdDbDxfTokenizer::nextChunk()
{
  Ahead* a = m_ahead.get();
  std::unique_lock<std::mutex> l(a->lock);
  if (a->holding) {
    const Ahead::Chunk& done = a->chunks[a->consumed % Ahead::kChunks];
    if (done.last) {
      // The helper stopped here: the reader takes over where it stood.
      m_p = done.stopAt;
      m_line = done.stopLine;
      l.unlock();
      a->helper.join();
      m_ahead.reset();
      m_aheadAt = m_aheadEnd = nullptr;
      return false;
    }
    a->holding = false;
    ++a->consumed;
    if (a->resting && a->produced - a->consumed <= Ahead::kChunks / 2) {
      l.unlock();
      a->emptied.notify_one();
      l.lock();
    }
  }
  a->filled.wait(l, [&] { return a->produced > a->consumed; });
  a->holding = true;
  const Ahead::Chunk& c = a->chunks[a->consumed % Ahead::kChunks];
  m_aheadAt = c.pairs.data();
  m_aheadEnd = m_aheadAt + c.pairs.size();
  return true;
}

bool OdDbDxfTokenizer::takeAhead(OdDbDxfPair& pair)
{
  while (m_aheadAt == m_aheadEnd)
    if (!nextChunk())
      return false;
  pair = *m_aheadAt++;
  standAfter(pair);
  return true;
}
