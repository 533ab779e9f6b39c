// The units file's loader and the conversion search; see CJxUnitTable.h.
#include "CJxUnitTable.h"
#include <JxResBufCodes.h>
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <deque>

namespace {

// Reads unit relations from a text file into records and converts values by following chains of
// those relations. Load appends records and drops what was derived from earlier ones. The first
// search after that builds a graph with an edge each way per relation, and search walks it to
// compose one factor and offset. Both Convert overloads apply that pair to the value; the one
// taking wide strings also stores it per pair of names, until the next Load or Free.
QString tr(const char* text) { return QCoreApplication::translate("CJxAPIImpl", text); }

// " WORD1 WORD2 " from the text after the line's first character.
CJxString namesOf(const QByteArray& line)
{
  // The marker character is dropped and the names go to upper case, because search upper-cases
  // what it is asked for and compares exactly.
  QString text = QString::fromLocal8Bit(line.mid(1));
  return CJxString(QStringLiteral(" ") + text.toUpper() + QStringLiteral(" "));
}

// The longest leading run of blanks, signs, full stops and digits.
int numberRun(const QByteArray& text)
{
  int n = 0;
  while (n < text.size()) {
    const char c = text[n];
    if (c == ' ' || c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))
      ++n;
    else
      break;
  }
  return n;
}

QStringList wordsOf(const CJxString& names) { return names.toQString().split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

int CJxUnitTable::Load(const QString& path, const CJxString& displayName, const NumberReader& number, const Alert& alert)
{
  // The graph and the stored answers go first, even if the load then fails: new records may link a
  // pair that was stored as having no chain.
  m_graphBuilt = false;
  m_solved.clear();
  if (path.isEmpty())
    return kRtError;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return kRtError;

  bool haveCurrent = false;
  Record current;
  int lineNo = 0;
  // Closes the record under construction: a relation needs its target and
  // a factor other than 0.
  auto close = [&]() -> bool {
    if (!haveCurrent)
      return true;
    // Cleared before the check, so a record is either stored once or dropped, never looked at
    // again.
    haveCurrent = false;
    // A record starts with factor 0, so a '$' line with no '=' line after it fails here. Rejecting
    // 0 also protects buildGraph, which divides by the factor.
    if (current.target.empty() || current.factor == 0) {
      alert(CJxString(tr("Invalid relation in line %1.").arg(lineNo)));
      return false;
    }
    m_records.push_back(current);
    return true;
  };

  char buffer[81];
  for (;;) {
    const qint64 got = file.readLine(buffer, sizeof buffer);
    if (got <= 0)
      break;
    ++lineNo;
    QByteArray line(buffer, int(got));
    if (line.startsWith(';'))
      continue;
    while (!line.isEmpty() && (line.endsWith(' ') || line.endsWith('\n') || line.endsWith('\r') || line.endsWith('\t')))
      line.chop(1);
    if (line.isEmpty())
      continue;
    // Commas separate like blanks from here on; the scan starts at 1 to leave the marker character
    // as it is.
    for (int i = 1; i < line.size(); ++i)
      if (line[i] == ',')
        line[i] = ' ';
    const char kind = line[0];
    if (kind == '$') {
      if (!close())
        return kRtError;
      current = Record();
      current.names = namesOf(line);
      current.kind = 'F';
      haveCurrent = true;
    } else if (kind == '%') {
      // A synonym line is complete in itself and ends the open relation, so an '=' or '>' directly
      // after it is a syntax error.
      if (!close())
        return kRtError;
      Record synonyms;
      synonyms.names = namesOf(line);
      synonyms.kind = 'V';
      m_records.push_back(synonyms);
    } else if (kind == '=' || kind == '>') {
      if (!haveCurrent) {
        alert(CJxString(tr("Error in file %1 (line: %2).").arg(displayName.toQString()).arg(lineNo)));
        return kRtError;
      }
      const QByteArray rest = line.mid(1);
      const int run = numberRun(rest) + 1; // the replaced first character counts as a blank
      // Without a number, '=' means factor 1 and '>' means offset 0.
      double value = kind == '=' ? 1.0 : 0.0;
      // For "=2.54,CM" the rest is "2.54 CM" and the leading run "2.54 " has 5 characters, so run
      // is 6. The reader gets "2.54", and the target is cut from position 4, giving "CM".
      if (run >= 2) {
        const QByteArray digits = kind == '=' ? rest.left(run - 1).trimmed() : rest.left(run - 1);
        const int rc = number(CJxString(QString::fromLatin1(digits)), value);
        if (rc != kRtNormal) {
          // The open record is dropped and the reader's own code returned; records stored earlier
          // stay in the table.
          haveCurrent = false;
          return rc;
        }
      }
      if (kind == '=') {
        current.factor = value;
        const QString target = QString::fromLocal8Bit(rest.mid(qMax(0, run - 2))).trimmed();
        current.target = CJxString(QStringLiteral(" %1 ").arg(target).toUpper());
        if (target.isEmpty())
          current.target = CJxString();
      } else {
        current.offset = value;
      }
    }
  }
  if (!close())
    return kRtError;
  return kRtNormal;
}

void CJxUnitTable::Free()
{
  m_records.clear();
  m_graph.clear();
  m_graphBuilt = false;
  m_solved.clear();
}

void CJxUnitTable::buildGraph()
{
  m_graph.clear();
  // Stores the relation both ways, the way back being x = (y - offset) / factor. With factor 1.8
  // and offset 32, 100 becomes 212, and the reverse edge turns 212 into 100 again. A name linked
  // to itself adds nothing and is skipped.
  auto link = [this](const QString& a, const QString& b, double factor, double offset) {
    if (a == b)
      return;
    m_graph[a].push_back({b, factor, offset});
    m_graph[b].push_back({a, 1.0 / factor, -offset / factor});
  };
  for (const Record& r : m_records) {
    const QStringList names = wordsOf(r.names);
    // Synonyms are tied to the first name only, so two names of one record are at most two steps
    // apart.
    for (int i = 1; i < names.size(); ++i)
      link(names[0], names[i], 1.0, 0.0);
    if (r.kind != 'F' || names.isEmpty())
      continue;
    const QStringList target = wordsOf(r.target);
    // Further words of a target count as synonyms of its first word.
    for (int i = 1; i < target.size(); ++i)
      link(target[0], target[i], 1.0, 0.0);
    if (!target.isEmpty())
      link(names[0], target[0], r.factor, r.offset);
  }
  m_graphBuilt = true;
}

int CJxUnitTable::Convert(double value, const CJxString& from, const CJxString& to, double& out)
{
  double factor = 1, offset = 0;
  if (!search(from, to, factor, offset))
    return kRtError;
  out = value * factor + offset;
  return kRtNormal;
}

int CJxUnitTable::Convert(double value, const wchar_t* from, const wchar_t* to, double& out)
{
  // The line break keeps the two names apart, so "AB" with "C" and "A" with "BC" get different
  // keys. Both pointers must be non-null. Case is kept, so "mm" and "MM" are stored separately
  // with the same result.
  std::wstring key(from);
  key += L'\n';
  key += to;
  auto known = m_solved.find(key);
  if (known == m_solved.end()) {
    Solved s{false, 1, 0};
    // A failed search is stored too, so an unknown pair is not searched again.
    s.found = search(CJxString(from), CJxString(to), s.factor, s.offset);
    known = m_solved.emplace(std::move(key), s).first;
  }
  if (!known->second.found)
    return kRtError;
  out = value * known->second.factor + known->second.offset;
  return kRtNormal;
}

bool CJxUnitTable::search(const CJxString& from, const CJxString& to, double& factor, double& offset)
{
  // A name is a whole word of the file: one given with blanks at its ends
  // names no unit (only the same text in other letters is the same unit).
  const QString start = from.toQString().toUpper();
  const QString goal = to.toQString().toUpper();
  // Equal names succeed before the graph is consulted, even if no record holds them.
  if (start == goal) {
    factor = 1;
    offset = 0;
    return true;
  }
  if (!m_graphBuilt)
    buildGraph();
  // Breadth-first, each name once; a node's map takes the start's value to
  // the node's (x * factor + offset).
  struct Node {
    QString name;
    double factor, offset;
  };
  std::deque<Node> queue{{start, 1.0, 0.0}};
  QSet<QString> seen{start};
  while (!queue.empty()) {
    const Node n = queue.front();
    queue.pop_front();
    // The first arrival uses the fewest steps, so a direct relation wins over a longer chain that
    // would give another factor.
    if (n.name == goal) {
      factor = n.factor;
      offset = n.offset;
      return true;
    }
    const auto edges = m_graph.find(n.name);
    if (edges == m_graph.end())
      continue;
    for (const Edge& e : edges->second) {
      if (seen.contains(e.to))
        continue;
      seen.insert(e.to);
      // Puts the edge after the path so far: (x * f1 + o1) * f2 + o2. Factors 2.54 and 10 compose
      // to 25.4; an offset of 32 followed by factor 2 and offset 1 becomes 65.
      queue.push_back({e.to, n.factor * e.factor, n.offset * e.factor + e.offset});
    }
  }
  return false;
}
