#pragma once
// Drawings whose structure or size is hostile, written by a test as ASCII
// DXF (group code and value, a line each): blocks that place blocks in a
// fan many levels deep, blocks that place themselves, tables of hundreds of
// thousands of records, texts of millions of characters, millions of
// lines. The program reads them; an outside reader checks what it saved.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace JxTest {

class DxfText {
public:
  DxfText& pair(int code, const QByteArray& value)
  {
    m_text += QByteArray::number(code);
    m_text += '\n';
    m_text += value;
    m_text += '\n';
    return *this;
  }
  DxfText& pair(int code, double value) { return pair(code, QByteArray::number(value, 'g', 17)); }
  DxfText& pair(int code, int value) { return pair(code, QByteArray::number(value)); }
  DxfText& pair(int code, const char* value) { return pair(code, QByteArray(value)); }
  DxfText& section(const char* name) { return pair(0, "SECTION").pair(2, name); }
  DxfText& end() { return pair(0, "ENDSEC"); }
  DxfText& header() { return section("HEADER").pair(9, "$ACADVER").pair(1, "AC1015").end(); }
  DxfText& line(double x1, double y1, double x2, double y2, const char* layer = "0")
  {
    return pair(0, "LINE").pair(8, layer).pair(10, x1).pair(20, y1).pair(30, 0.0).pair(11, x2).pair(21, y2).pair(31, 0.0);
  }
  DxfText& insert(const QByteArray& block, double x, double y, double degrees = 0, double scale = 1)
  {
    pair(0, "INSERT").pair(8, "0").pair(2, block).pair(10, x).pair(20, y).pair(30, 0.0);
    if (scale != 1)
      pair(41, scale).pair(42, scale).pair(43, scale);
    if (degrees != 0)
      pair(50, degrees);
    return *this;
  }
  DxfText& beginBlock(const QByteArray& name)
  {
    return pair(0, "BLOCK").pair(8, "0").pair(2, name).pair(70, 0).pair(10, 0.0).pair(20, 0.0).pair(30, 0.0).pair(3, name);
  }
  DxfText& endBlock() { return pair(0, "ENDBLK").pair(8, "0"); }
  DxfText& eof() { return pair(0, "EOF"); }

  const QByteArray& bytes() const { return m_text; }
  bool write(const QString& path) const
  {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(m_text) == m_text.size();
  }

private:
  QByteArray m_text;
};

// Blocks B0 to B<levels>: B0 holds one line, each other block places the
// one below it fan times, side by side, each turned by degrees more than
// the one before (0: along the axes); the model space places the highest
// once. A few kilobytes for millions of lines in the picture.
inline DxfText NestedFan(int levels, int fan, double degrees)
{
  DxfText d;
  d.header().section("BLOCKS");
  for (int k = 0; k <= levels; ++k) {
    d.beginBlock("B" + QByteArray::number(k));
    if (k == 0)
      d.line(0, 0, 1, 1);
    for (int i = 0; k > 0 && i < fan; ++i)
      d.insert("B" + QByteArray::number(k - 1), 2.0 * i, 1.0 * i, degrees * i);
    d.endBlock();
  }
  d.end().section("ENTITIES").insert("B" + QByteArray::number(levels), 0, 0).end().eof();
  return d;
}

// The blocks of a cycle: each places the next (the last the first) fan
// times at half the size, besides a line of its own; the model space
// places the first.
inline DxfText BlockCycle(const QList<QByteArray>& names, int fan)
{
  DxfText d;
  d.header().section("BLOCKS");
  for (int b = 0; b < names.size(); ++b) {
    d.beginBlock(names[b]).line(0, 0, 1, 1);
    for (int i = 0; i < fan; ++i)
      d.insert(names[(b + 1) % names.size()], 2.0 * i, 1.0 * i, 0, 0.5);
    d.endBlock();
  }
  d.end().section("ENTITIES").insert(names.first(), 0, 0).end().eof();
  return d;
}

// A layer table of count layers L000000 on (besides 0), and a line on the
// second of them.
inline DxfText ManyLayers(int count)
{
  DxfText d;
  d.header().section("TABLES").pair(0, "TABLE").pair(2, "LAYER").pair(70, count + 1);
  d.pair(0, "LAYER").pair(2, "0").pair(70, 0).pair(62, 7).pair(6, "CONTINUOUS");
  for (int i = 0; i < count; ++i)
    d.pair(0, "LAYER").pair(2, QByteArray("L") + QByteArray::number(i).rightJustified(6, '0')).pair(70, 0)
      .pair(62, i % 7 + 1).pair(6, "CONTINUOUS");
  d.pair(0, "ENDTAB").end();
  d.section("ENTITIES").line(0, 0, 10, 10, "L000001").end().eof();
  return d;
}

// Words of Latin filler, length characters in all.
inline QByteArray LongText(int length)
{
  const QByteArray words("Lorem ipsum dolor sit amet, consectetur adipiscing elit ");
  QByteArray text;
  text.reserve(length + words.size());
  while (text.size() < length)
    text += words;
  text.truncate(length);
  return text;
}

// One text entity of the kind ("TEXT", "MTEXT" in chunks of 250, or an
// "ATTRIB" of a placing of the block MARK) holding the text, 2.5 high at the
// origin, and a line beside it.
inline DxfText DrawingWithText(const char* kind, const QByteArray& text)
{
  DxfText d;
  d.header();
  const QByteArray type(kind);
  if (type == "ATTRIB")
    d.section("BLOCKS").beginBlock("MARK").line(0, 0, 1, 1)
      .pair(0, "ATTDEF").pair(8, "0").pair(10, 0.0).pair(20, 0.0).pair(30, 0.0).pair(40, 2.5).pair(1, "")
      .pair(3, "Note").pair(2, "NOTE").pair(70, 0).endBlock().end();
  d.section("ENTITIES");
  if (type == "TEXT") {
    d.pair(0, "TEXT").pair(8, "0").pair(10, 0.0).pair(20, 0.0).pair(30, 0.0).pair(40, 2.5).pair(1, text);
  } else if (type == "MTEXT") {
    d.pair(0, "MTEXT").pair(8, "0").pair(10, 0.0).pair(20, 0.0).pair(30, 0.0).pair(40, 2.5).pair(41, 200.0);
    int at = 0;
    for (; text.size() - at > 250; at += 250)
      d.pair(3, text.mid(at, 250));
    d.pair(1, text.mid(at));
  } else {
    d.pair(0, "INSERT").pair(8, "0").pair(66, 1).pair(2, "MARK").pair(10, 0.0).pair(20, 0.0).pair(30, 0.0);
    d.pair(0, "ATTRIB").pair(8, "0").pair(10, 0.0).pair(20, 0.0).pair(30, 0.0).pair(40, 2.5).pair(1, text)
      .pair(2, "NOTE").pair(70, 0);
    d.pair(0, "SEQEND").pair(8, "0");
  }
  d.line(0, -10, 100, -10).end().eof();
  return d;
}

// count lines in rows of a thousand: a file of some 50 bytes a line.
inline bool WriteManyLines(const QString& path, int count)
{
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  DxfText head;
  head.header().section("ENTITIES");
  if (f.write(head.bytes()) != head.bytes().size())
    return false;
  for (int i = 0; i < count;) {
    DxfText chunk;
    for (int k = 0; k < 10000 && i < count; ++k, ++i)
      chunk.line(i % 1000, i / 1000, i % 1000 + 1, i / 1000 + 1);
    if (f.write(chunk.bytes()) != chunk.bytes().size())
      return false;
  }
  DxfText tail;
  tail.end().eof();
  return f.write(tail.bytes()) == tail.bytes().size();
}

} // namespace JxTest
