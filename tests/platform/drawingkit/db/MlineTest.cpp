// Multilines and their styles: an ezdxf drawing's MLINE and MLINESTYLE are
// modelled (not kept as proxies) with their elements and vertices, written
// back so that ezdxf reads the same and audits clean; a multiline made by
// the kit puts its element lines by the justification.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbMline.h>
#include <OdDbMlineStyle.h>
#include <OdDbObjectIterator.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdio>

namespace {

std::string python(const std::string& code, bool& ok)
{
  DbTestKit::TempDir dir;
  DbTestKit::writeText(dir.path("run.py"), code);
  const std::string command = "/usr/bin/python3 '" + dir.path("run.py").string() + "' 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ok = false;
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  ok = pclose(pipe) == 0;
  return out;
}

OdDbMlinePtr firstMline(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbMlinePtr m = OdDbMline::cast(it->objectId().openObject().get()))
      return m;
  return OdDbMlinePtr();
}

TEST(Mline, AnEzdxfMultilineRoundTripsWithItsStyle)
{
  DbTestKit::TempDir dir;
  const std::string in = dir.path("in.dxf").string(), out = dir.path("out.dxf").string();
  bool ok = false;
  const std::string made = python("import ezdxf\n"
                                  "doc = ezdxf.new('R2010')\n"
                                  "s = doc.mline_styles.new('THREE')\n"
                                  "s.elements.append(1.0, 1)\n"
                                  "s.elements.append(0.0, 2)\n"
                                  "s.elements.append(-1.0, 3)\n"
                                  "doc.modelspace().add_mline([(0, 0), (10, 0), (10, 5)], dxfattribs={'style_name': 'THREE'})\n"
                                  "doc.saveas('" + in + "')\n", ok);
  ASSERT_TRUE(ok) << made;
  OdDbDatabasePtr db = DbTestKit::services().readFile(DbTestKit::odPath(in));
  OdDbMlinePtr m = firstMline(db.get());
  ASSERT_FALSE(m.isNull()) << "modelled, not a proxy";
  ASSERT_EQ(m->numVertices(), 3);
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m->style().openObject().get());
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(style->name(), OdString(L"THREE"));
  EXPECT_EQ(style->numElements(), 3);
  m.release();
  style.release();
  db->writeFile(DbTestKit::odPath(out), OdDb::kDxf, OdDb::vAC24);
  const std::string read = python("import ezdxf\n"
                                  "doc = ezdxf.readfile('" + out + "')\n"
                                  "print(len(doc.audit().errors))\n"
                                  "m = doc.modelspace().query('MLINE')[0]\n"
                                  "print(m.dxf.style_name, m.style.dxf.name, len(m.style.elements))\n"
                                  "print([tuple(round(c, 9) for c in v.location) for v in m.vertices])\n"
                                  "print([[round(p[0], 9) for p in v.line_params] for v in m.vertices])\n",
                                  ok);
  ASSERT_TRUE(ok) << read;
  EXPECT_EQ(read, "0\nTHREE THREE 3\n[(0.0, 0.0, 0.0), (10.0, 0.0, 0.0), (10.0, 5.0, 0.0)]\n"
                  "[[0.0, -1.0, -2.0], [0.0, -1.414213562, -2.828427125], [0.0, -1.0, -2.0]]\n");
}

TEST(Mline, TheJustificationPutsTheElementsOffTheVertices)
{
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
  OdDbDictionaryPtr styles = OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject().get());
  const OdDbObjectId standard = styles->getAt(L"Standard");
  ASSERT_FALSE(standard.isNull());
  styles.release();
  // Standard: elements at +0.5 and -0.5; scale 2; along the x axis the
  // left of the line is +y.
  const std::pair<Mline::MlineJustification, std::array<double, 2>> cases[] = {
    {Mline::kTop, {{0, -2}}}, {Mline::kZero, {{1, -1}}}, {Mline::kBottom, {{2, 0}}}};
  for (auto const& c : cases) {
    OdDbMlinePtr m = OdDbMline::createObject();
    m->setStyle(standard);
    m->setScale(2);
    m->setJustification(c.first);
    m->appendSeg(OdGePoint3d(0, 0, 0));
    m->appendSeg(OdGePoint3d(10, 0, 0));
    for (int k = 0; k < 2; ++k) {
      const std::vector<OdGePoint3d> line = m->elementPoints(k);
      ASSERT_EQ(line.size(), 2u);
      EXPECT_NEAR(line[0].y, c.second[size_t(k)], 1e-12) << int(c.first) << " element " << k;
      EXPECT_NEAR(line[1].y, c.second[size_t(k)], 1e-12);
      EXPECT_NEAR(line[1].x, 10, 1e-12);
    }
  }
}

// A moved vertex takes its element lines with it and the neighbours' miters
// turn; the last vertex is removed, an index the chain lacks refused.
TEST(Mline, MovingAndRemovingVerticesRemakeTheElements)
{
  OdDbMlinePtr m = OdDbMline::createObject();
  m->appendSeg(OdGePoint3d(0, 0, 0));
  m->appendSeg(OdGePoint3d(10, 0, 0));
  m->appendSeg(OdGePoint3d(20, 0, 0));
  m->moveVertexAt(2, OdGePoint3d(10, 10, 0));
  EXPECT_EQ(m->vertexAt(2), OdGePoint3d(10, 10, 0));
  // The last segment now runs up from (10, 0): an element line beside it
  // has the same x at both of its ends.
  const std::vector<OdGePoint3d> lower = m->elementPoints(1);
  ASSERT_EQ(lower.size(), 3u);
  EXPECT_NEAR(lower[2].y, 10, 1e-9);
  EXPECT_NEAR(lower[1].x, lower[2].x, 1e-9) << "the corner's miter follows the moved vertex";
  EXPECT_THROW(m->moveVertexAt(3, OdGePoint3d()), OdError);
  EXPECT_THROW(m->moveVertexAt(-1, OdGePoint3d()), OdError);
  OdGePoint3d last;
  m->removeLastSeg(last);
  EXPECT_EQ(last, OdGePoint3d(10, 10, 0));
  EXPECT_EQ(m->numVertices(), 2);
  EXPECT_EQ(m->elementPoints(1).size(), 2u);
  m->removeLastSeg(last);
  m->removeLastSeg(last);
  EXPECT_EQ(m->numVertices(), 0);
  EXPECT_THROW(m->removeLastSeg(last), OdError);
}

} // namespace
