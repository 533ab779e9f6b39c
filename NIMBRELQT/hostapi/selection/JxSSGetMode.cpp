#include "JxSSGetMode.h"
#include <QCoreApplication>
#include <iterator>

namespace {

const char* const kMethods[] = {"CL", "CP", "WP", "I", "C", "F", "L", "P", "W", "X", "A"};

// The untranslated method word of a token, or "" when it is none.
QString methodOf(const QString& token, bool underscore)
{
  for (const char* m : kMethods) {
    if (token == QLatin1String(m))
      return token;
    if (!underscore && token == QCoreApplication::translate("CKRTWrapper", m).toUpper())
      return QLatin1String(m);
  }
  return QString();
}

} // namespace

JxSSGetMode jxParseSSGetMode(const QString& text)
{
  JxSSGetMode mode;
  const QString s = text.trimmed().toUpper();
  bool underscore = false;
  int rank = int(std::size(kMethods));
  int i = 0;
  while (i < s.size()) {
    const QChar c = s[i];
    const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
    if (c == QLatin1Char('_')) {
      underscore = true;
      ++i;
    } else if (c == QLatin1Char(':') && !next.isNull() && QStringLiteral("S$?KDUVNE").contains(next)) {
      if (next == QLatin1Char('S'))
        mode.single = true;
      if (next == QLatin1Char('$'))
        mode.promptsGiven = true;
      i += 2;
    } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !next.isNull() &&
               QStringLiteral("AMLPB#.").contains(next)) {
      mode.modifiers << s.mid(i, 2);
      i += 2;
    } else if (c.isLetter()) {
      int j = i;
      while (j < s.size() && s[j].isLetter())
        ++j;
      const QString word = methodOf(s.mid(i, j - i), underscore);
      for (int k = 0; !word.isEmpty() && k < rank; ++k)
        if (word == QLatin1String(kMethods[k])) {
          mode.method = word;
          rank = k;
        }
      i = j;
    } else {
      ++i;
    }
  }
  return mode;
}

CJxUserIO::_SelectMode JxSSGetMode::SelectMode(bool pointGiven) const
{
  static const struct {
    const char* word;
    CJxUserIO::_SelectMode mode;
  } table[] = {{"CL", CJxUserIO::eSelectNothing}, {"CP", CJxUserIO::eSelectCrossingPolygon},
               {"WP", CJxUserIO::eSelectWindowPolygon}, {"I", CJxUserIO::eSelectMain},
               {"C", CJxUserIO::eSelectCrossing}, {"F", CJxUserIO::eSelectFence},
               {"L", CJxUserIO::eSelectLast}, {"P", CJxUserIO::eSelectPrevious},
               {"W", CJxUserIO::eSelectWindow}, {"X", CJxUserIO::eSelectAll},
               {"A", CJxUserIO::eSelectAll}};
  for (const auto& row : table)
    if (method == QLatin1String(row.word))
      return row.mode;
  return pointGiven && !promptsGiven ? CJxUserIO::eSelectPoint : CJxUserIO::eSelectAuto;
}

bool JxSSGetMode::TakesPointList() const
{
  return method == QLatin1String("CP") || method == QLatin1String("WP") || method == QLatin1String("F");
}

bool JxSSGetMode::TakesCorners() const { return method == QLatin1String("C") || method == QLatin1String("W"); }

int JxSSGetMode::KeywordMask() const
{
  auto has = [this](const char* m) { return modifiers.contains(QLatin1String(m)); };
  int mask = 0x53000;  // Add, Remove, Undo, SIngle
  if (has("+#") || has("+A") || has("+M") || has("+L") || has("+P")) {
    if (has("+#"))
      return 0x5B10A;
    if (has("+A"))
      mask |= 0x8;
    if (has("+M"))
      mask |= 0x4000;
    if (has("+L"))
      mask |= 0x2;
    if (has("+P"))
      mask |= 0x8000;
    return mask;
  }
  const bool h = !has("-#");
  mask |= 0x1 | 0x4 | 0xE0 | 0x8000;
  if (h && !has("-A"))
    mask |= 0x8;
  if (h && !has("-L"))
    mask |= 0x2;
  if (!has("-B"))
    mask |= 0x10 | 0x20000;
  if (h)
    mask |= 0x100;
  if (h && !has("-M"))
    mask |= 0x4000;
  return mask;
}
