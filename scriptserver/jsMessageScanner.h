// Finds where one request message ends in the byte stream of a request
// connection. A message is one JSON value: an object ends where its braces
// balance, an array where its square brackets do (the other kind is counted
// apart, and a message in which it does not pair up is malformed) (strings and their escapes are passed over, so a
// brace inside a string counts for nothing), a string where it closes, any
// other text at the end of the bytes read so far. White space between
// messages belongs to no message. A NUL byte is no part of any JSON text: a
// message's text ends before its first NUL (nul()), while the message itself
// still ends where it would without it, so that its rest is not taken for a
// request of its own; a NUL between two messages is reported (HasNul). The
// scanner keeps its place between reads, so every byte is looked at once.
#ifndef JSMESSAGESCANNER_H
#define JSMESSAGESCANNER_H

#include <QByteArray>

class jsMessageScanner
{
public:
  enum Result {
    NeedMore,  // no complete message yet; scan again when more bytes came
    Complete,  // a message ends at end()
    TooDeep,   // the message nests deeper than the depth limit
    TooLarge,  // the message is longer than the size limit
    HasNul,    // a NUL byte between messages, at nul()
  };
  static const int maxDepth = 512;
  static const qint64 maxSize = 64 * 1024 * 1024;

  // Scans data from the last place on; data only grows between calls, until
  // the caller takes the message and calls restart().
  Result scan(QByteArray const& data);
  // The message starts here (after the white space before it), -1 before it starts.
  int start() const { return m_start; }
  // Whether a message has begun and not yet ended.
  bool begun() const { return m_mode != Between; }
  // One past the message's last byte, valid after Complete.
  int end() const { return m_end; }
  // Whether the message's braces and square brackets fail to pair up (a
  // closer with no opener, or an opener left open), valid after Complete.
  bool mismatched() const { return m_mismatched; }
  // Where the message's first NUL byte is, -1 when it holds none; after
  // HasNul where that NUL between messages is.
  int nul() const { return m_nul; }
  // One past the last byte of the message's text: end(), or nul() when the
  // message holds a NUL; valid after Complete.
  int textEnd() const { return m_nul >= 0 ? m_nul : m_end; }
  // Forgets the message: the next one starts at offset from.
  void restart(int from);
  // Goes on through a message that is too deep without reporting it again,
  // up to its end (Complete) or the size limit (TooLarge).
  void skipDepth() { m_skipDepth = true; }
  // The caller dropped this many bytes from the front of its data.
  void shift(int bytes);

private:
  enum Mode { Between, Container, String, Bare };
  Mode m_mode = Between;
  int m_pos = 0;
  int m_start = -1;
  int m_end = -1;
  int m_nul = -1;
  int m_depth = 0;
  int m_braces = 0;
  int m_brackets = 0;
  char m_opener = 0;
  bool m_mismatched = false;
  bool m_inString = false;
  bool m_escape = false;
  bool m_skipDepth = false;
};

#endif
