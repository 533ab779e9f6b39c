// Shape files read by their compiled and their source form: numbers,
// names and strokes, names found in any case, and files that are cut
// short or of another kind refused with a reason.
#include "CJxShapeFile.h"
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a compiled file in memory: signature, first number, last number and count, then a number
// and length per shape, then the bodies. The range comes from the first and last entries, so
// shapes are to be passed in ascending order.
QByteArray compiled(std::vector<std::pair<unsigned short, QByteArray>> const& shapes, int cut = 0)
{
  // The explicit length covers 21 characters of text plus CR, LF and 0x1A.
  QByteArray b("AutoCAD-86 shapes 1.0\r\n\x1a", 24);
  auto word = [&](unsigned v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
  word(shapes.empty() ? 0 : shapes.front().first);
  word(shapes.empty() ? 0 : shapes.back().first);
  word(unsigned(shapes.size()));
  for (auto const& s : shapes)
    word(s.first), word(unsigned(s.second.size()));
  for (auto const& s : shapes)
    b.append(s.second);
  // Bytes go only after the lengths are written, so the index still promises the full data.
  return b.left(b.size() - cut);
}

TEST(ShapeFile, ReadsCompiledShapesByNumberAndName)
{
  CJxShapeFile f;
  // Each body is a name, a zero and the strokes; without the explicit 7 the array would end at
  // that zero.
  ASSERT_TRUE(f.Parse(compiled({{1, QByteArray("BOX\0\x01\x14\x00", 7)}, {130, QByteArray("Arrow\0\x00", 7)}})))
    << f.error().toStdString();
  ASSERT_EQ(f.Shapes().size(), 2u);
  EXPECT_EQ(f.Shapes()[1].number, 130);
  EXPECT_EQ(f.Shapes()[0].bytes, QByteArray("\x01\x14\x00", 3));
  ASSERT_NE(f.Find(QStringLiteral("arrow")), nullptr);
  EXPECT_EQ(f.Find(QStringLiteral("ARROW"))->number, 130);
  EXPECT_EQ(f.Find(QStringLiteral("none")), nullptr);
}

TEST(ShapeFile, ReadsTheSourceForm)
{
  CJxShapeFile f;
  ASSERT_TRUE(f.Parse("; marks\n*1,4,BOX\n1,014,(2,-3),0\n*2,2,DOT\n0A,0\n")) << f.error().toStdString();
  ASSERT_EQ(f.Shapes().size(), 2u);
  // 014 is read as hexadecimal 0x14, and -3 becomes its two's complement byte, 256 - 3 = 0xfd.
  EXPECT_EQ(f.Shapes()[0].bytes, QByteArray("\x01\x14\x02\xfd\x00", 5));
  EXPECT_EQ(f.Find(QStringLiteral("dot"))->number, 2);
}

TEST(ShapeFile, RefusesFilesCutShortOrOfAnotherKind)
{
  // The first case's 40 bytes lose only strokes; cutting 8 also takes the index's length word.
  const QByteArray cases[] = {
    compiled({{1, QByteArray("BOX\0\x01\x00", 6)}}, 2),
    compiled({{1, QByteArray("BOX\0\x01\x00", 6)}}, 8),
    compiled({{1, QByteArray("BOXX", 4)}}),
    QByteArray("AutoCAD-86 shapes 1.0"),
    QByteArray("AutoCAD-86 unifont 1.0\r\n\x1a", 25),
    QByteArray("*x,1,BAD\n0\n"),
    QByteArray("1,2\n"),
    QByteArray(),
  };
  for (QByteArray const& c : cases) {
    CJxShapeFile f;
    EXPECT_FALSE(f.Parse(c)) << c.toStdString();
    EXPECT_FALSE(f.error().isEmpty());
    EXPECT_TRUE(f.Shapes().empty());
  }
  CJxShapeFile f;
  QTemporaryDir dir;
  EXPECT_FALSE(f.Read(dir.path())) << "a folder is no file";
}

} // namespace
