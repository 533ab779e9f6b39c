#pragma once
#include <QByteArray>

// Finds where one JSON value ends in a byte stream, tracking strings and
// their escapes, so that a brace inside a string does not count. A value
// that is a bare word or number ends where the bytes at hand end: the peers
// write each message in one piece.
class vqJsonScanner {
public:
  enum Result { Complete, Incomplete, Invalid };

  // Scans the value that begins at from (after any white space). On
  // Complete, *end is the offset just behind it.
  static Result scan(const QByteArray& bytes, int from, int* end);
};
