/*
 * Turns coded text into plain characters by scanning it once from left to right. Notes lose their
 * backslash codes and braces first, and each finished paragraph then goes through the same %%
 * decoding as a single-line text. Breaking into lines is separate and knows lengths only through
 * the caller's measure function.
 */
#include "CJxTextLayout.h"

namespace {

// The character of a %% code at the position after "%%"; -1 when none.
int percentCode(const QString& s, int& i)
{
  if (i >= s.size())
    return -1;
  const QChar c = s[i].toLower();
  if (c == QLatin1Char('d')) { ++i; return 0x00B0; }
  if (c == QLatin1Char('p')) { ++i; return 0x00B1; }
  if (c == QLatin1Char('c')) { ++i; return 0x2300; }
  if (c == QLatin1Char('%')) { ++i; return '%'; }
  // The switches return 0, which decodePercent takes as a code read but with no character to
  // write.
  if (c == QLatin1Char('u') || c == QLatin1Char('o') || c == QLatin1Char('k')) { ++i; return 0; }
  if (c.isDigit()) {
    // Reads at most three digits: %%065 gives 65, an A, and %%1234 gives character 123 followed by
    // a plain 4.
    int n = 0, k = 0;
    while (k < 3 && i < s.size() && s[i].isDigit()) {
      n = n * 10 + s[i].digitValue();
      ++i;
      ++k;
    }
    return n;
  }
  return -1;
}

QString decodePercent(const QString& s)
{
  QString out;
  out.reserve(s.size());
  for (int i = 0; i < s.size();) {
    if (s[i] == QLatin1Char('%') && i + 1 < s.size() && s[i + 1] == QLatin1Char('%')) {
      int j = i + 2;
      const int code = percentCode(s, j);
      if (code >= 0) {
        if (code > 0)
          out += QChar(code);
        i = j;
        continue;
      }
    }
    // An unknown code such as %%x is copied as it stands, one character at a time.
    out += s[i++];
  }
  return out;
}

} // namespace

QString CJxTextLayout::DecodeText(const QString& text) { return decodePercent(text); }

QStringList CJxTextLayout::NoteParagraphs(const QString& contents)
{
  QStringList paragraphs;
  QString current;
  const QString& s = contents;
  // Moves past the end character; when it is missing, the rest of the text is skipped.
  auto skipTo = [&](int& i, QChar end) {
    while (i < s.size() && s[i] != end)
      ++i;
    if (i < s.size())
      ++i;
  };
  for (int i = 0; i < s.size();) {
    const QChar c = s[i];
    // Braces only group, so they are dropped; escaped ones never get here, as the backslash branch
    // takes them.
    if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
      ++i;
      continue;
    }
    if (c == QLatin1Char('\n')) {
      paragraphs << current;
      current.clear();
      ++i;
      continue;
    }
    // A backslash that ends the text has no code after it and is kept as a character.
    if (c != QLatin1Char('\\') || i + 1 >= s.size()) {
      current += c;
      ++i;
      continue;
    }
    const QChar code = s[i + 1];
    i += 2;
    // Case matters: P ends a paragraph, while p is an alignment code skipped up to its semicolon.
    switch (code.toLatin1()) {
    case 'P':
    case 'X':
      paragraphs << current;
      current.clear();
      break;
    case 'N':   // column break
      paragraphs << current;
      current.clear();
      break;
    case '~':
      current += QChar(0x00A0);
      break;
    case '\\':
    case '{':
    case '}':
      current += code;
      break;
    case 'L': case 'l': case 'O': case 'o': case 'K': case 'k':
      break;
    case 'S': {   // a stacked fraction up to ';': top, divider, bottom
      QString stack;
      // \S1^2; becomes 1/2. A character after a backslash is taken as it is, so an escaped
      // semicolon does not end the stack.
      while (i < s.size() && s[i] != QLatin1Char(';')) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
          stack += s[i + 1];
          i += 2;
          continue;
        }
        stack += s[i++];
      }
      if (i < s.size())
        ++i;
      for (QChar& ch : stack)
        if (ch == QLatin1Char('^') || ch == QLatin1Char('#'))
          ch = QLatin1Char('/');
      current += stack.trimmed();
      break;
    }
    case 'U':   // \U+XXXX
      // i stands on the plus sign, so a good code moves it by 5, over the sign and four hex
      // digits. If they do not parse, only the \U is lost and the rest shows as text.
      if (i < s.size() && s[i] == QLatin1Char('+')) {
        bool ok = false;
        const uint u = s.mid(i + 1, 4).toUInt(&ok, 16);
        if (ok) {
          current += QChar(u);
          i += 5;
        }
      }
      break;
    case 'M':   // \M+nXXXX: a multibyte character of a code page, not shown
      // Six characters are passed over, the plus sign, one digit and four more, but never beyond
      // the end.
      if (i < s.size() && s[i] == QLatin1Char('+'))
        i = std::min(int(s.size()), i + 6);
      break;
    default:
      // Codes with a value up to ';': font, height, colour, width, angle, tracking, alignment.
      if (QStringLiteral("fFHCcTQWAp").contains(code))
        skipTo(i, QLatin1Char(';'));
      else
        current += code;
      break;
    }
  }
  // The last paragraph has no code to end it, so even empty contents give one empty paragraph.
  // Decoding %% codes only now keeps a backslash made by %%092 from being read as a formatting
  // code.
  paragraphs << current;
  for (QString& p : paragraphs)
    p = decodePercent(p);
  return paragraphs;
}

QStringList CJxTextLayout::BreakLines(const QString& paragraph, double width,
                                      const std::function<double(const QString&)>& measure)
{
  if (width <= 0 || measure(paragraph) <= width)
    return QStringList{paragraph};
  // A line's length is the sum of its words' and blanks' as it grows, each
  // word measured once: a paragraph of a million words breaks in time
  // proportional to it, however wide its lines.
  QStringList lines;
  // Two blanks in a row give an empty word, which puts both back when the words are joined on one
  // line.
  const QStringList words = paragraph.split(QLatin1Char(' '));
  const double blank = measure(QStringLiteral(" "));
  QString line;
  double length = 0;
  for (const QString& word : words) {
    const double w = measure(word);
    if (line.isEmpty()) {
      line = word;
      length = w;
      continue;
    }
    // With width 10, a blank of 1 and words of 4, 5 and 3, the first two fill a line (4 + 1 + 5 =
    // 10) and the third starts the next. The blank at the break goes to neither line.
    if (length + blank + w <= width) {
      line += QLatin1Char(' ');
      line += word;
      length += blank + w;
      continue;
    }
    lines << line;
    line = word;
    length = w;
  }
  lines << line;
  return lines;
}
