// Text helpers of the script server's JSON codec: splitting at a separator
// outside strings and brackets, escaping and unescaping, and the codec's
// format error.
#ifndef VQJASONUTILS_H
#define VQJASONUTILS_H

#include <QList>
#include <QString>
#include <stdexcept>

// Raised by the reader for text that is no JSON value; parse() turns it into
// its success flag, so the text never leaves the codec.
class vqJasonFormatError : public std::runtime_error
{
public:
  vqJasonFormatError() : std::runtime_error("Jason string is not in valid format") {}
};

class vqJasonUtils
{
public:
  // Splits text at separator where no string and no bracket is open; raises
  // the format error on unbalanced brackets. A separator in front or doubled
  // gives an empty piece; the last piece is trimmed and left out when empty.
  static QList<QString> tokenize(QString const& text, QChar const& separator);
  // Decodes the backslash escapes; *ok false (and the empty text) when a \u
  // escape lacks its four hexadecimal digits.
  static QString unescape(QString const& text, bool* ok);
  // Whether text holds one of the escapes \" \\ \/ \b \f \n \r \t \u.
  static bool containsSpecailCharacters(QString const& text);
  // The text between the first and the last double quote; without a quote
  // the whole text, with one quote everything after it.
  static QString stripDoubleQuotes(QString const& text);
  // The text escaped and enclosed in double quotes, ending at its first
  // U+0000. Control characters without a short escape are written \u00XX.
  static QString sanitizeString(QString text);
  // Appends the escaped text (without quotes) to out; stops at U+0000.
  static void appendEscaped(QString& out, QString const& text);
};

#endif
