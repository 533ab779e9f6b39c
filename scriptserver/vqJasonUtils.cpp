/*
 * Cuts JSON text into pieces and turns escapes into characters and back, one UTF-16 unit at a time
 * and without keeping state between calls. tokenize copies strings into its pieces with quotes and
 * escapes untouched, so such a piece still needs stripDoubleQuotes and unescape to become plain
 * text. In the other direction sanitizeString puts the quotes around what appendEscaped writes.
 */
#include "vqJasonUtils.h"

QList<QString> vqJasonUtils::tokenize(QString const& text, QChar const& separator)
{
  // With a comma as separator, 1,[2,3],"a,b" gives the three pieces 1, [2,3] and "a,b": the inner
  // commas are met at depth 1 or inside a string and are copied.
  QList<QString> pieces;
  QString piece;
  int depth = 0;
  bool inString = false;
  bool escape = false;
  for (const QChar c : text) {
    if (inString) {
      piece.append(c);
      // An escape covers just the next character, so in "a\\" the second backslash is used up by
      // the first and the quote after it closes the string.
      if (escape)
        escape = false;
      else if (c == QLatin1Char('\\'))
        escape = true;
      else if (c == QLatin1Char('"'))
        inString = false;
      continue;
    }
    if (c == QLatin1Char('"')) {
      inString = true;
    } else if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
      ++depth;
    } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
      if (depth == 0)
        throw vqJasonFormatError();
      --depth;
    } else if (c == separator && depth == 0) {
      pieces.append(piece);
      piece.clear();
      continue;
    }
    piece.append(c);
  }
  if (depth != 0)
    throw vqJasonFormatError();
  piece = piece.trimmed();
  if (!piece.isEmpty())
    pieces.append(piece);
  return pieces;
}

namespace {
int hexDigit(QChar c)
{
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9')
    return u - '0';
  if (u >= 'a' && u <= 'f')
    return u - 'a' + 10;
  if (u >= 'A' && u <= 'F')
    return u - 'A' + 10;
  return -1;
}
} // namespace

QString vqJasonUtils::unescape(QString const& text, bool* ok)
{
  // Set first so that the early returns below report failure by themselves.
  if (ok)
    *ok = false;
  QString out;
  out.reserve(text.size());
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\\')) {
      out.append(c);
      continue;
    }
    if (i + 1 >= n)
      break; // a backslash at the end gives nothing
    const QChar e = text.at(++i);
    switch (e.unicode()) {
    case 'b': out.append(QChar(0x08)); break;
    case 'f': out.append(QChar(0x0c)); break;
    case 'n': out.append(QChar(0x0a)); break;
    case 'r': out.append(QChar(0x0d)); break;
    case 't': out.append(QChar(0x09)); break;
    case 'u': {
      // i stands on the u here, so the last digit is at i + 4 and must still lie inside the text.
      if (i + 4 >= n)
        return QString(); // four characters must follow the u
      int unit = 0;
      for (int k = 1; k <= 4; ++k) {
        const int d = hexDigit(text.at(i + k));
        if (d < 0)
          return QString();
        unit = unit * 16 + d;
      }
      // Each escape gives one UTF-16 unit; a surrogate pair written as two escapes joins up
      // because its halves are appended one after the other.
      out.append(QChar(ushort(unit)));
      i += 4;
      break;
    }
    default: out.append(e); break; // \\ \" \/ and any other character: itself
    }
  }
  if (ok)
    *ok = true;
  return out;
}

bool vqJasonUtils::containsSpecailCharacters(QString const& text)
{
  const int n = text.size();
  // The bound leaves out the last character, where a backslash has nothing after it.
  for (int i = 0; i + 1 < n; ++i) {
    if (text.at(i) != QLatin1Char('\\'))
      continue;
    switch (text.at(i + 1).unicode()) {
    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': case 'u':
      return true;
    default:
      break;
    }
  }
  return false;
}

QString vqJasonUtils::stripDoubleQuotes(QString const& text)
{
  const int first = text.indexOf(QLatin1Char('"'));
  if (first < 0)
    return text;
  const int last = text.lastIndexOf(QLatin1Char('"'));
  if (last == first)
    return text.mid(first + 1);
  return text.mid(first + 1, last - first - 1);
}

void vqJasonUtils::appendEscaped(QString& out, QString const& text)
{
  static const char hex[] = "0123456789abcdef";
  for (const QChar c : text) {
    const ushort u = c.unicode();
    switch (u) {
    case 0: return; // the text ends at its first U+0000
    case '\\': out.append(QLatin1String("\\\\")); break;
    case '"': out.append(QLatin1String("\\\"")); break;
    case 0x08: out.append(QLatin1String("\\b")); break;
    case 0x0c: out.append(QLatin1String("\\f")); break;
    case 0x0a: out.append(QLatin1String("\\n")); break;
    case 0x0d: out.append(QLatin1String("\\r")); break;
    case 0x09: out.append(QLatin1String("\\t")); break;
    default:
      // U+001F, for example, gives the digits 1 (0x1f >> 4) and f (0x1f & 15).
      if (u < 0x20) {
        out.append(QLatin1String("\\u00"));
        out.append(QLatin1Char(hex[u >> 4]));
        out.append(QLatin1Char(hex[u & 15]));
      } else {
        out.append(c);
      }
    }
  }
}

QString vqJasonUtils::sanitizeString(QString text)
{
  QString out;
  out.reserve(text.size() + 2);
  out.append(QLatin1Char('"'));
  appendEscaped(out, text);
  // Reached even when appendEscaped stopped early at U+0000, so the string is closed either way.
  out.append(QLatin1Char('"'));
  return out;
}
