/*
 * Matches what a user types against the keywords of a prompt, and writes and reads the keyword
 * lists shown in prompts. The global and local forms lie in two parallel lists, so one index names
 * the same keyword in both. SetKeywords fills them first; FindKeyword then tests the typed text
 * with Matches against one of the lists, and GetLocalKeyword falls back on FindKeyword when a
 * whole global name does not settle it.
 */
#include "CJxKeywordsResolver.h"
#include <QCoreApplication>
#include <QString>

namespace {
// Drops all leading underscores, so text of underscores alone becomes empty, which Matches never
// accepts.
QString stripUnderscores(const CJxString& s)
{
  QString q = s.toQString();
  while (q.startsWith(QLatin1Char('_')))
    q = q.mid(1);
  return q;
}
}

void CJxKeywordsResolver::SetKeywords(const CJxKeywordArray& keywords)
{
  m_global.clear();
  m_local.clear();
  for (size_t i = 0; i < keywords.size(); ++i) {
    m_global.push_back(keywords.GetGlobal(i));
    m_local.push_back(keywords.GetLocal(i));
  }
}

void CJxKeywordsResolver::SetKeywords(const std::vector<CJxString>& global, const std::vector<CJxString>& local)
{
  m_global = global;
  m_local = local;
  // Lists of unequal length: the missing form is made from the other one.
  while (m_local.size() < m_global.size())
    m_local.push_back(CJxString(stripUnderscores(m_global[m_local.size()])));
  // The local form is taken over whole, with its comma and abbreviation: "M2P,M2P" gives
  // "_M2P,M2P". Both lists must end equally long, since the other methods use one index for both.
  while (m_global.size() < m_local.size())
    m_global.push_back(CJxString(L"_") + m_local[m_global.size()]);
}

CJxKeywordArray CJxKeywordsResolver::GetKeywordArray() const
{
  CJxKeywordArray a;
  for (size_t i = 0; i < m_global.size(); ++i)
    a.push_back(m_global[i], m_local[i]);
  return a;
}

CJxString CJxKeywordsResolver::KeywordName(const CJxString& keyword)
{
  const size_t comma = keyword.find(L',');
  return comma == std::wstring::npos ? keyword : keyword.mid(0, comma);
}

// Accepts, whatever the case, the whole name, the abbreviation, or a beginning of the name that
// reaches at least to the end of the abbreviation. For "ENDpoint", "end" and "endp" match but "en"
// does not.
bool CJxKeywordsResolver::Matches(const CJxString& text, const CJxString& keyword)
{
  const QString input = text.toQString();
  const QString full = keyword.toQString();
  if (input.isEmpty() || full.isEmpty())
    return false;
  const int comma = full.indexOf(QLatin1Char(','));
  const QString name = comma < 0 ? full : full.left(comma);
  if (input.compare(name, Qt::CaseInsensitive) == 0)
    return true;
  const bool isPrefix = name.startsWith(input, Qt::CaseInsensitive);
  if (comma >= 0) {
    const QString abbreviation = full.mid(comma + 1);
    if (input.compare(abbreviation, Qt::CaseInsensitive) == 0)
      return true;
    // Longer beginnings count only when the abbreviation itself starts the name; otherwise just
    // the whole name or the exact abbreviation will do.
    return isPrefix && input.size() >= abbreviation.size() && name.startsWith(abbreviation, Qt::CaseInsensitive);
  }
  // The first run of capitals (digits and points continue it).
  int first = -1;
  for (int i = 0; i < name.size(); ++i)
    if (name[i].isUpper()) {
      first = i;
      break;
    }
  // Without capitals there is no abbreviation, and the whole name was already compared above.
  if (first < 0)
    return false;
  int end = first;
  while (end < name.size() && (name[end].isUpper() || name[end].isDigit() || name[end] == QLatin1Char('.')))
    ++end;
  // Capitals inside the name stand alone as well: "x" matches "eXit". A run at the very start
  // needs no such test, as the prefix rule below covers it.
  if (first > 0 && input.compare(name.mid(first, end - first), Qt::CaseInsensitive) == 0)
    return true;
  return isPrefix && input.size() >= end;
}

// A leading underscore selects the global list, anything else the local one. Returns the number of
// matches; keyword becomes the global name, underscore included, only for a single match, and
// otherwise the text as given.
int CJxKeywordsResolver::FindKeyword(const CJxString& text, CJxString& keyword, OdArray<int>& candidates) const
{
  candidates.clear();
  const CJxString typed = text.trimmed();
  const bool global = typed.startsWith(CJxString(L"_"));
  const CJxString input = global ? CJxString(stripUnderscores(typed)) : typed;
  const std::vector<CJxString>& list = global ? m_global : m_local;
  OdArray<int> exact;
  for (size_t i = 0; i < list.size(); ++i) {
    const CJxString candidate = global ? CJxString(stripUnderscores(list[i])) : list[i];
    if (!Matches(input, candidate))
      continue;
    candidates.append(int(i));
    if (input.toQString().compare(KeywordName(candidate).toQString(), Qt::CaseInsensitive) == 0)
      exact.append(int(i));
  }
  // A whole name beats abbreviations: with "Arc" and "ARClength", "arc" matches both but yields
  // only the first.
  if (!exact.empty())
    candidates = exact;
  if (candidates.size() == 1)
    keyword = KeywordName(m_global[size_t(candidates[0])]);
  else
    keyword = text;
  return int(candidates.size());
}

bool CJxKeywordsResolver::GetLocalKeyword(const CJxString& text, CJxString& local) const
{
  // A keyword's global form (what a prompt answers, and its history keeps)
  // names it whatever the local forms are.
  const QString name = stripUnderscores(text.trimmed());
  int found = -1;
  for (size_t i = 0; i < m_global.size(); ++i)
    if (!name.isEmpty() && name.compare(stripUnderscores(KeywordName(m_global[i])), Qt::CaseInsensitive) == 0) {
      // Two keywords sharing a global name settle nothing, so the search falls through to
      // FindKeyword.
      if (found >= 0) {
        found = -1;
        break;
      }
      found = int(i);
    }
  if (found < 0) {
    CJxString keyword;
    OdArray<int> candidates;
    if (FindKeyword(text, keyword, candidates) != 1)
      return false;
    found = candidates[0];
  }
  local = KeywordName(m_local[size_t(found)]);
  return true;
}

// Gives for example "[Yes/No] explanation", escaped for HTML; empty without keywords, even when an
// explanation is passed.
CJxString CJxKeywordsResolver::GetKeywordsPrompt(const CJxString* explanation) const
{
  if (m_local.empty())
    return CJxString();
  QString list;
  for (size_t i = 0; i < m_local.size(); ++i) {
    if (i)
      list += QLatin1Char('/');
    list += KeywordName(m_local[i]).toQString().toHtmlEscaped();
  }
  QString s = QLatin1Char('[') + list + QLatin1Char(']');
  if (explanation && !explanation->empty())
    s += QLatin1Char(' ') + explanation->toQString().toHtmlEscaped();
  return CJxString(s);
}

CJxString CJxKeywordsResolver::GetKeywordsPromptInclOr(const CJxString* explanation) const
{
  QString s;
  const QString orText = QCoreApplication::translate("CJxKeywordsResolver", "or");
  for (size_t i = 0; i < m_local.size(); ++i) {
    // The last separator is the translated "or": three keywords read "A, B or C", two read "A or
    // B".
    if (i)
      s += i + 1 == m_local.size() ? QLatin1Char(' ') + orText + QLatin1Char(' ') : QStringLiteral(", ");
    s += KeywordName(m_local[i]).toQString().toHtmlEscaped();
  }
  if (explanation && !explanation->empty())
    s += QLatin1Char(' ') + explanation->toQString().toHtmlEscaped();
  return CJxString(s);
}

std::vector<CJxString> CJxKeywordsResolver::GetKeywordsFromPrompt(const CJxString& prompt, bool global)
{
  std::vector<CJxString> keywords;
  const QString text = prompt.toQString();
  // The last opening bracket counts, so brackets earlier in the prompt text are passed over.
  const int open = text.lastIndexOf(QLatin1Char('['));
  const int close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
  if (close < 0)
    return keywords;
  for (QString entry : text.mid(open + 1, close - open - 1).split(QLatin1Char('/'))) {
    entry = entry.trimmed();
    if (!global && entry.startsWith(QLatin1Char('_')))
      entry.remove(0, 1);
    // Empty entries are dropped, so a position in the result can differ from the one in the
    // prompt.
    if (!entry.isEmpty())
      keywords.push_back(CJxString(entry));
  }
  return keywords;
}
