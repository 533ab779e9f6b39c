/*
 * Turns shape definitions, from a file or from bytes in memory, into numbers, names and stroke
 * bytes. Read checks the file and passes its content to Parse, which picks the compiled or the
 * source parser by the opening bytes. Both parsers fill the shared shape list; on failure they
 * leave it empty and a reason in m_error.
 */
#include "CJxShapeFile.h"
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {
// Compiled shape files are small; anything larger is no shape file.
const qint64 kMaxSize = 16 * 1024 * 1024;

// Low byte first: the bytes 0x82 0x01 give 0x82 + 0x100 = 386. The casts to unsigned char keep a
// byte of 0x80 or more from being sign-extended and setting the high bits.
unsigned short word(QByteArray const& b, int at)
{
  return static_cast<unsigned short>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}
} // namespace

bool CJxShapeFile::Read(QString const& path)
{
  // Parse clears both again, but the early returns below would otherwise leave the shapes of the
  // file read before.
  m_shapes.clear();
  m_error.clear();
  const QFileInfo info(path);
  if (!info.isFile()) {
    m_error = QStringLiteral("no such file");
    return false;
  }
  // Checked before readAll, which takes the whole file into memory.
  if (info.size() > kMaxSize) {
    m_error = QStringLiteral("too large for a shape file");
    return false;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    m_error = f.errorString();
    return false;
  }
  return Parse(f.readAll());
}

bool CJxShapeFile::Parse(QByteArray const& content)
{
  m_shapes.clear();
  m_error.clear();
  static const QByteArray compiled("AutoCAD-86 shapes 1.");
  if (content.startsWith(compiled)) {
    const int end = content.indexOf('\x1a');
    // The end mark must come early; one found further on would be stroke data, not the header's
    // end.
    if (end < 0 || end > 64) {
      m_error = QStringLiteral("the header does not end");
      return false;
    }
    return parseCompiled(content, end + 1);
  }
  if (content.startsWith("AutoCAD-86")) {
    m_error = QStringLiteral("a font of another kind, not shapes");
    return false;
  }
  return parseSource(content);
}

bool CJxShapeFile::parseCompiled(QByteArray const& b, int at)
{
  // First and last numbers, then the count and as many index entries.
  if (at + 6 > b.size()) {
    m_error = QStringLiteral("the header is cut short");
    return false;
  }
  const int count = word(b, at + 4);
  at += 6;
  if (at + 4 * count > b.size()) {
    m_error = QStringLiteral("the index is cut short");
    return false;
  }
  // Pairs of shape number and definition length in bytes. The definitions follow the index back to
  // back in the same order, so each one's start is known only by adding up the lengths before it.
  std::vector<std::pair<unsigned short, int>> index;
  for (int i = 0; i < count; ++i)
    index.emplace_back(word(b, at + 4 * i), word(b, at + 4 * i + 2));
  at += 4 * count;
  for (auto const& entry : index) {
    // A length of 0 is refused as well, since even an empty name needs its closing zero.
    if (entry.second < 1 || at + entry.second > b.size()) {
      m_error = QStringLiteral("shape %1 is cut short").arg(entry.first);
      m_shapes.clear();
      return false;
    }
    const QByteArray def = b.mid(at, entry.second);
    at += entry.second;
    // Only the first zero ends the name; later ones belong to the strokes. A definition of "BOX",
    // 0, 5, 0 gives the name BOX and the bytes 5, 0.
    const int zero = def.indexOf('\0');
    if (zero < 0) {
      m_error = QStringLiteral("shape %1 has no name").arg(entry.first);
      m_shapes.clear();
      return false;
    }
    Shape s;
    s.number = entry.first;
    s.name = QString::fromLatin1(def.left(zero));
    s.bytes = def.mid(zero + 1);
    m_shapes.push_back(s);
  }
  if (m_shapes.empty())
    m_error = QStringLiteral("no shapes");
  return !m_shapes.empty();
}

bool CJxShapeFile::parseSource(QByteArray const& content)
{
  // Comments start with ";"; a definition is "*number,bytes,NAME" and the
  // lines of its bytes (decimal, or hexadecimal with a leading 0).
  Shape* current = nullptr;
  for (QByteArray line : content.split('\n')) {
    const int comment = line.indexOf(';');
    if (comment >= 0)
      line.truncate(comment);
    line = line.trimmed();
    if (line.isEmpty())
      continue;
    if (line.startsWith('*')) {
      const QList<QByteArray> head = line.mid(1).split(',');
      bool ok = false;
      const uint number = head.value(0).trimmed().toUInt(&ok);
      if (!ok || head.size() < 3 || number > 65535) {
        m_error = QStringLiteral("a definition line that is no \"*number,bytes,name\"");
        m_shapes.clear();
        return false;
      }
      Shape s;
      s.number = static_cast<unsigned short>(number);
      s.name = QString::fromLatin1(head[2].trimmed());
      m_shapes.push_back(s);
      // push_back may move the shapes in memory, so the pointer is taken anew after each one.
      current = &m_shapes.back();
      continue;
    }
    if (!current) {
      m_error = QStringLiteral("bytes before the first definition");
      return false;
    }
    for (QByteArray item : line.split(',')) {
      item = item.trimmed();
      // Splitting at commas cuts a pair such as (2,-1) into "(2" and "-1)", so each half loses its
      // own bracket.
      if (item.startsWith('(') || item.endsWith(')'))
        item = item.replace('(', "").replace(')', "").trimmed();
      if (item.isEmpty())
        continue;
      bool ok = false;
      // A leading 0 means hexadecimal: "010" gives 16, "10" gives 10, and a lone "0" is read as
      // decimal.
      const int value = item.startsWith('0') && item.size() > 1 ? item.toInt(&ok, 16) : item.toInt(&ok, 10);
      if (!ok) {
        m_error = QStringLiteral("a byte that is no number in shape %1").arg(current->number);
        m_shapes.clear();
        return false;
      }
      // Negative values are kept as their low eight bits: -1 becomes 0xFF.
      current->bytes.append(static_cast<char>(value & 0xff));
    }
  }
  if (m_shapes.empty())
    m_error = QStringLiteral("no shapes");
  return !m_shapes.empty();
}

// Shape number 0 never matches, and the first of equal names wins. The pointer leads into
// m_shapes, so the next Read or Parse makes it invalid.
const CJxShapeFile::Shape* CJxShapeFile::Find(QString const& name) const
{
  for (Shape const& s : m_shapes)
    if (s.number != 0 && s.name.compare(name, Qt::CaseInsensitive) == 0)
      return &s;
  return nullptr;
}
