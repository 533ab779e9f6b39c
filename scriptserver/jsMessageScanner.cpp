/*
 * Cuts a byte stream into messages with a small state machine that can stop and resume at any
 * byte. scan() picks a mode from a message's first byte, then runs m_pos forward; the counters and
 * string flags stay in members, so a message split over several reads continues where it stopped.
 * After a message is taken, restart() must set the next starting place, and shift() must follow
 * each removal of bytes from the front of the buffer, because all positions are offsets into it.
 */
#include "jsMessageScanner.h"
#include <cstring>

// Clears skipDepth() as well, so the next message is again held to the depth limit.
void jsMessageScanner::restart(int from)
{
  m_mode = Between;
  m_pos = from;
  m_start = -1;
  m_end = -1;
  m_nul = -1;
  m_depth = 0;
  m_braces = 0;
  m_brackets = 0;
  m_opener = 0;
  m_mismatched = false;
  m_inString = false;
  m_escape = false;
  m_skipDepth = false;
}

void jsMessageScanner::shift(int bytes)
{
  m_pos -= bytes;
  // Inside a message the start may go below zero, which keeps the length right: start 10 and
  // position 50 become -40 and 0 after a shift by 50, still 40 bytes.
  if (m_start >= 0 || m_mode != Between)
    m_start -= bytes;
  if (m_end >= 0)
    m_end -= bytes;
  if (m_nul >= 0)
    m_nul -= bytes;
}

jsMessageScanner::Result jsMessageScanner::scan(QByteArray const& data)
{
  const char* s = data.constData();
  const int n = data.size();
  if (m_mode == Between) {
    while (m_pos < n) {
      const char c = s[m_pos];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
        break;
      ++m_pos;
    }
    if (m_pos >= n)
      return NeedMore;
    if (s[m_pos] == '\0') {
      // The position stays on the NUL, so scanning again reports it again until restart() moves
      // past it.
      m_nul = m_pos;
      return HasNul;
    }
    m_start = m_pos;
    const char c = s[m_pos++];
    if (c == '{' || c == '[') {
      m_mode = Container;
      m_depth = 1;
      m_opener = c;
      (c == '{' ? m_braces : m_brackets) = 1;
    } else if (c == '"') {
      m_mode = String;
      m_inString = true;
    } else {
      m_mode = Bare;
    }
  }
  switch (m_mode) {
  case Bare:
    if (m_nul < 0)
      if (const void* nul = memchr(s + m_pos, 0, size_t(n - m_pos)))
        m_nul = int(static_cast<const char*>(nul) - s);
    m_pos = n;
    if (m_pos - m_start > maxSize)
      return TooLarge;
    m_end = n;
    return Complete;
  case String:
  case Container:
    for (; m_pos < n; ++m_pos) {
      const char c = s[m_pos];
      // The text ends at the first NUL; the byte is scanned as any other.
      if (c == '\0' && m_nul < 0)
        m_nul = m_pos;
      if (m_inString) {
        if (m_escape)
          m_escape = false;
        else if (c == '\\')
          m_escape = true;
        else if (c == '"') {
          m_inString = false;
          if (m_mode == String) {
            m_end = ++m_pos;
            return m_end - m_start > maxSize ? TooLarge : Complete;
          }
        }
        continue;
      }
      if (c == '"') {
        m_inString = true;
      } else if (c == '{' || c == '[') {
        ++(c == '{' ? m_braces : m_brackets);
        if (++m_depth > maxDepth && !m_skipDepth) {
          // Steps past the opener already counted, so that a resumed scan doesn't count it twice.
          ++m_pos;
          return TooDeep;
        }
      } else if (c == '}' || c == ']') {
        // Braces and brackets are counted apart: the message ends where its
        // own kind balances, and a closer of the other kind that has no
        // opener, or an opener of it still open there, makes it malformed
        // without moving its end.
        int& count = c == '}' ? m_braces : m_brackets;
        if (--count < 0)
          m_mismatched = true;
        if (m_depth > 0)
          --m_depth;
        // For {"a":[1} the closing brace brings m_braces to 0 and ends the message, while
        // m_brackets is still 1, so it is marked mismatched.
        if (c == (m_opener == '{' ? '}' : ']') && count == 0) {
          if ((m_opener == '{' ? m_brackets : m_braces) != 0)
            m_mismatched = true;
          m_end = ++m_pos;
          return m_end - m_start > maxSize ? TooLarge : Complete;
        }
      }
    }
    return m_pos - m_start > maxSize ? TooLarge : NeedMore;
  case Between:
    break;
  }
  return NeedMore;
}
