#include "vqJasonParser.h"
#include "vqJasonUtils.h"
#include <QVector>
#include <charconv>
#include <limits>

namespace {

// The reader works on one text in a single pass. A container's elements are
// the pieces between its separators: a nested container is read in place, a
// string piece runs from its first quote to the next separator outside
// strings and brackets, any other piece is a literal or a number.
class Reader
{
public:
  explicit Reader(QString const& text) : m_text(text), m_s(text.constData()) {}

  QVariant readTop()
  {
    int b = 0;
    int e = m_text.size();
    while (b < e && m_s[b].isSpace())
      ++b;
    while (e > b && m_s[e - 1].isSpace())
      --e;
    if (b == e)
      return QString();
    const QChar f = m_s[b];
    const QChar l = m_s[e - 1];
    if (f == QLatin1Char('"') && l == QLatin1Char('"'))
      return stringValue(b, e);
    if ((f == QLatin1Char('{') && l == QLatin1Char('}')) || (f == QLatin1Char('[') && l == QLatin1Char(']'))) {
      m_pos = b;
      QVariant v = readContainer(e);
      if (m_pos != e)
        throw vqJasonFormatError();
      return v;
    }
    return scalarValue(b, e);
  }

private:
  enum State { ExpectElement, AfterElement, ExpectMember, ExpectValue, AfterValue };
  struct Frame
  {
    bool isArray = true;
    State state = ExpectElement;
    QVariantList list;
    QVariantMap map;
    QString key;
  };

  static bool isOpen(QChar c) { return c == QLatin1Char('[') || c == QLatin1Char('{'); }
  static bool isClose(QChar c) { return c == QLatin1Char(']') || c == QLatin1Char('}'); }

  void push(QVector<Frame>& stack, QChar open)
  {
    if (stack.size() >= vqJasonParser::maxDepth)
      throw vqJasonFormatError();
    Frame f;
    f.isArray = open == QLatin1Char('[');
    f.state = f.isArray ? ExpectElement : ExpectMember;
    stack.append(f);
    ++m_pos;
  }

  // Reads the container that opens at m_pos and ends before end; m_pos is
  // left after its closing bracket.
  QVariant readContainer(int end)
  {
    QVector<Frame> stack;
    push(stack, m_s[m_pos]);
    for (;;) {
      while (m_pos < end && m_s[m_pos].isSpace())
        ++m_pos;
      if (m_pos >= end)
        throw vqJasonFormatError();
      const QChar c = m_s[m_pos];
      Frame& f = stack.last();
      bool close = false;
      switch (f.state) {
      case ExpectElement:
        if (isClose(c)) {
          close = true;
        } else if (c == QLatin1Char(',')) {
          f.list.append(QString()); // an empty element reads as the empty string
          ++m_pos;
        } else if (isOpen(c)) {
          f.state = AfterElement;
          push(stack, c);
        } else {
          f.list.append(readPiece(end, false));
          f.state = AfterElement;
        }
        break;
      case AfterElement:
        if (c == QLatin1Char(',')) {
          f.state = ExpectElement;
          ++m_pos;
        } else if (isClose(c)) {
          close = true;
        } else {
          throw vqJasonFormatError();
        }
        break;
      case ExpectMember:
        if (isClose(c))
          close = true;
        else if (c == QLatin1Char(','))
          throw vqJasonFormatError(); // an empty member has no key
        else {
          f.key = readKey(end);
          f.state = ExpectValue;
        }
        break;
      case ExpectValue:
        if (isClose(c) || c == QLatin1Char(',') || c == QLatin1Char(':'))
          throw vqJasonFormatError(); // an empty value part
        if (isOpen(c)) {
          f.state = AfterValue;
          push(stack, c);
        } else {
          f.map.insert(f.key, readPiece(end, true));
          f.state = AfterValue;
        }
        break;
      case AfterValue:
        if (c == QLatin1Char(',')) {
          f.state = ExpectMember;
          ++m_pos;
        } else if (isClose(c)) {
          close = true;
        } else if (c == QLatin1Char(':')) {
          skipPieces(end); // pieces after the value are ignored
        } else {
          throw vqJasonFormatError();
        }
        break;
      }
      if (!close)
        continue;
      // A closing bracket must be of the kind that opened the container.
      if ((c == QLatin1Char(']')) != f.isArray)
        throw vqJasonFormatError();
      ++m_pos;
      QVariant value = f.isArray ? QVariant(f.list) : QVariant(f.map);
      stack.removeLast();
      if (stack.isEmpty())
        return value;
      Frame& parent = stack.last();
      if (parent.isArray)
        parent.list.append(value);
      else
        parent.map.insert(parent.key, value);
    }
  }

  // Scans from m_pos to the next separator or closing bracket outside strings
  // and brackets; strings and nested brackets of the piece are passed over.
  void scanPiece(int end, bool colonEnds)
  {
    int depth = 0;
    bool inString = false;
    bool escape = false;
    for (; m_pos < end; ++m_pos) {
      const QChar c = m_s[m_pos];
      if (inString) {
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
      } else if (isOpen(c)) {
        ++depth;
      } else if (isClose(c)) {
        if (depth == 0)
          return;
        --depth;
      } else if (depth == 0 && (c == QLatin1Char(',') || (colonEnds && c == QLatin1Char(':')))) {
        return;
      }
    }
    throw vqJasonFormatError(); // the container never closes
  }

  int trimmedEnd(int b, int e) const
  {
    while (e > b && m_s[e - 1].isSpace())
      --e;
    return e;
  }

  QVariant readPiece(int end, bool colonEnds)
  {
    const int b = m_pos;
    if (m_s[b] == QLatin1Char('"')) {
      scanPiece(end, colonEnds);
      const int e = trimmedEnd(b, m_pos);
      if (m_s[e - 1] != QLatin1Char('"') || e - b < 1)
        throw vqJasonFormatError();
      return stringValue(b, e);
    }
    for (; m_pos < end; ++m_pos) {
      const QChar c = m_s[m_pos];
      if (c == QLatin1Char(',') || isClose(c) || (colonEnds && c == QLatin1Char(':')))
        break;
      if (c == QLatin1Char('"') || isOpen(c))
        throw vqJasonFormatError(); // no literal or number holds these
    }
    if (m_pos >= end)
      throw vqJasonFormatError();
    return scalarValue(b, trimmedEnd(b, m_pos));
  }

  // The key of a member: its text up to the first colon outside strings and
  // brackets, trimmed, between its first and last double quote, not
  // unescaped. m_pos is left after the colon.
  QString readKey(int end)
  {
    const int b = m_pos;
    scanPiece(end, true);
    if (m_s[m_pos] != QLatin1Char(':'))
      throw vqJasonFormatError(); // a member without a colon
    const QString key = vqJasonUtils::stripDoubleQuotes(m_text.mid(b, trimmedEnd(b, m_pos) - b));
    ++m_pos;
    return key;
  }

  void skipPieces(int end)
  {
    while (m_pos < end && m_s[m_pos] == QLatin1Char(':')) {
      ++m_pos;
      scanPiece(end, true);
    }
  }

  QVariant stringValue(int b, int e) const
  {
    QString t = m_text.mid(b, e - b);
    if (vqJasonUtils::containsSpecailCharacters(t)) {
      bool ok = false;
      t = vqJasonUtils::unescape(t, &ok);
      if (!ok)
        throw vqJasonFormatError(); // a \u escape without its four hexadecimal digits
    }
    // The text as it comes back from UTF-8: it ends at its first U+0000 and
    // an unpaired surrogate is replaced.
    bool roundTrip = false;
    for (const QChar c : t)
      if (c.unicode() == 0 || c.isSurrogate()) {
        roundTrip = true;
        break;
      }
    if (roundTrip)
      t = QString::fromUtf8(t.toUtf8().constData());
    return vqJasonUtils::stripDoubleQuotes(t);
  }

  // Whether the text is word (lower-case ASCII) in any case: only ASCII
  // letters fold to the letters of true, false and null.
  bool equalsNoCase(int b, int e, const char* word) const
  {
    int i = b;
    for (; *word; ++word, ++i) {
      if (i >= e)
        return false;
      ushort c = m_s[i].unicode();
      if (c >= 'A' && c <= 'Z')
        c = ushort(c + ('a' - 'A'));
      if (c != ushort(*word))
        return false;
    }
    return i == e;
  }

  // The real of a checked number text; false when it has to be read the
  // slow way (too long, out of range).
  bool fastReal(int b, int e, double* value) const
  {
    char text[64];
    if (m_s[b] == QLatin1Char('+'))
      ++b;
    if (e - b >= int(sizeof text))
      return false;
    for (int i = b; i < e; ++i)
      text[i - b] = char(m_s[i].unicode());
    const std::from_chars_result r = std::from_chars(text, text + (e - b), *value);
    return r.ec == std::errc() && r.ptr == text + (e - b);
  }

  static bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

  QVariant scalarValue(int b, int e) const
  {
    if (b == e)
      return QString();
    // Numbers never start with a letter: only a literal is folded.
    const ushort first = m_s[b].unicode() | 0x20;
    if (first == 't' && equalsNoCase(b, e, "true"))
      return true;
    if (first == 'f' && equalsNoCase(b, e, "false"))
      return false;
    if (first == 'n' && equalsNoCase(b, e, "null"))
      return QStringLiteral("null");

    int i = b;
    const bool negative = m_s[i] == QLatin1Char('-');
    if (negative || m_s[i] == QLatin1Char('+'))
      ++i;
    const int digits = i;
    while (i < e && isDigit(m_s[i]))
      ++i;
    const int intDigits = i - digits;
    if (i == e && intDigits > 0) {
      // An integer: int within 32 bits, qlonglong within 64 bits, beyond that a real.
      const unsigned long long limit =
          negative ? 9223372036854775808ull : 9223372036854775807ull;
      unsigned long long v = 0;
      bool fits = true;
      for (int k = digits; k < e; ++k) {
        const unsigned d = m_s[k].unicode() - '0';
        if (v > (limit - d) / 10) {
          fits = false;
          break;
        }
        v = v * 10 + d;
      }
      if (fits) {
        const long long s = negative ? (v == 9223372036854775808ull ? std::numeric_limits<long long>::min()
                                                                    : -static_cast<long long>(v))
                                     : static_cast<long long>(v);
        if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max())
          return int(s);
        return qlonglong(s);
      }
      return m_text.mid(b, e - b).toDouble();
    }
    // A real: digits with an optional fraction, or a fraction alone, then an
    // optional exponent.
    int fraction = 0;
    if (i < e && m_s[i] == QLatin1Char('.')) {
      ++i;
      const int f0 = i;
      while (i < e && isDigit(m_s[i]))
        ++i;
      fraction = i - f0;
    }
    if (intDigits == 0 && fraction == 0)
      throw vqJasonFormatError();
    if (i < e && (m_s[i] == QLatin1Char('e') || m_s[i] == QLatin1Char('E'))) {
      ++i;
      if (i < e && (m_s[i] == QLatin1Char('+') || m_s[i] == QLatin1Char('-')))
        ++i;
      const int x0 = i;
      while (i < e && isDigit(m_s[i]))
        ++i;
      if (i == x0)
        throw vqJasonFormatError();
    }
    if (i != e)
      throw vqJasonFormatError();
    double fast = 0;
    if (fastReal(b, e, &fast))
      return fast;
    bool ok = false;
    const double d = m_text.mid(b, e - b).toDouble(&ok);
    if (!ok && !qIsInf(d))
      throw vqJasonFormatError();
    return d;
  }

  QString const& m_text;
  const QChar* m_s;
  int m_pos = 0;
};

} // namespace

QVariant vqJasonParser::parse(QString const& text, bool* ok)
{
  try {
    QVariant v = parseJasonString(text);
    if (ok)
      *ok = true;
    return v;
  } catch (vqJasonFormatError const&) {
    if (ok)
      *ok = false;
    return QVariant();
  }
}

QVariant vqJasonParser::parseJasonString(QString const& text)
{
  return Reader(text).readTop();
}

vqJasonParser::Type vqJasonParser::getType(QString const& text)
{
  const QString t = text.trimmed();
  if (t.isEmpty())
    return String;
  const QChar f = t.at(0);
  const QChar l = t.at(t.size() - 1);
  if (f == QLatin1Char('"') && l == QLatin1Char('"'))
    return String;
  if (f == QLatin1Char('{') && l == QLatin1Char('}'))
    return Object;
  if (f == QLatin1Char('[') && l == QLatin1Char(']'))
    return Array;
  try {
    const QVariant v = Reader(t).readTop();
    switch (v.userType()) {
    case QMetaType::Bool: return Boolean;
    case QMetaType::QString: return Null;
    case QMetaType::Int:
    case QMetaType::LongLong: return Integer;
    case QMetaType::Double: return Real;
    default: return None;
    }
  } catch (vqJasonFormatError const&) {
    return None;
  }
}

QMap<QString, QVariant> vqJasonParser::parseObject(QString const& text)
{
  const QVariant v = parseJasonString(text);
  if (v.userType() != QMetaType::QVariantMap)
    throw vqJasonFormatError();
  return v.toMap();
}

QList<QVariant> vqJasonParser::parseArray(QString const& text)
{
  const QVariant v = parseJasonString(text);
  if (v.userType() != QMetaType::QVariantList)
    throw vqJasonFormatError();
  return v.toList();
}
