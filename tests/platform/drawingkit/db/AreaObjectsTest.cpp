// Draw order and regions as drawing files keep them: the draw-order table
// of a block moved every way and read by ezdxf as its redraw order (and
// ezdxf's order read by the kit), and regions made from loops of curves
// with their modeller text, written for R2000 to R2018, read back and
// read by ezdxf; a region of another modeller keeps its data as read. The
// application's own pattern files hold the usual ANSI and ISO patterns.
#include "DbTestKit.h"
#include <OdDbArc.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdDbRegion.h>
#include <OdDbSortentsTable.h>
#include <OdHatchPattern.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

const double kPi = 3.14159265358979323846;

// What /usr/bin/python3 prints for the code, run in the folder.
std::string python(const std::filesystem::path& dir, const std::string& code)
{
  const std::filesystem::path script = dir / "probe.py";
  DbTestKit::writeText(script, code);
  const std::string command = "cd '" + dir.string() + "' && /usr/bin/python3 probe.py 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  EXPECT_EQ(pclose(pipe), 0) << out;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
    out.pop_back();
  return out;
}

OdDbLinePtr line(double x0, double y0, double x1, double y1)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(x0, y0, 0));
  l->setEndPoint(OdGePoint3d(x1, y1, 0));
  return l;
}

OdDbArcPtr arc(double cx, double cy, double r, double a0, double a1)
{
  OdDbArcPtr a = OdDbArc::createObject();
  a->setCenter(OdGePoint3d(cx, cy, 0));
  a->setRadius(r);
  a->setStartAngle(a0);
  a->setEndAngle(a1);
  return a;
}

struct Space {
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbObjectIdArray add(int count)
  {
    OdDbObjectIdArray ids;
    for (int i = 0; i < count; ++i)
      ids.push_back(model->appendOdDbEntity(line(i, 0, i, 1).get()));
    return ids;
  }
};

std::string handles(const OdDbObjectIdArray& ids)
{
  std::string s;
  for (const OdDbObjectId& id : ids)
    s += (s.empty() ? "" : " ") + id.getHandle().ascii().toUtf8();
  return s;
}

// Each move of four entities a, b, c, d (drawn in that order at first),
// the draw order after it, written and read by ezdxf, read back by the kit.
TEST(DrawOrder, MovesGiveTheirOrderToEzdxfAndBack)
{
  struct Case {
    const char* name;
    int kind; // 0 top, 1 bottom, 2 above, 3 below
    std::vector<int> moved;
    int target;
    std::vector<int> order;
  } const cases[] = {
    {"a to the top", 0, {0}, -1, {1, 2, 3, 0}},
    {"d to the bottom", 1, {3}, -1, {3, 0, 1, 2}},
    {"c and a to the top keep their own order", 0, {2, 0}, -1, {1, 3, 0, 2}},
    {"d above a", 2, {3}, 0, {0, 3, 1, 2}},
    {"a below d", 3, {0}, 3, {1, 2, 0, 3}},
    {"b and c below a", 3, {1, 2}, 0, {1, 2, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbTestKit::TempDir dir;
    Space s;
    const OdDbObjectIdArray ids = s.add(4);
    OdDbSortentsTablePtr table = s.model->getSortentsTable(OdDb::kForWrite, true);
    ASSERT_FALSE(table.isNull());
    OdDbObjectIdArray moved;
    for (int m : c.moved)
      moved.push_back(ids[m]);
    OdResult res = eOk;
    switch (c.kind) {
    case 0: res = table->moveToTop(moved); break;
    case 1: res = table->moveToBottom(moved); break;
    case 2: res = table->moveAbove(moved, ids[c.target]); break;
    default: res = table->moveBelow(moved, ids[c.target]); break;
    }
    ASSERT_EQ(res, eOk);
    OdDbObjectIdArray want;
    for (int o : c.order)
      want.push_back(ids[o]);
    OdDbObjectIdArray order;
    table->getFullDrawOrder(order);
    EXPECT_EQ(handles(order), handles(want));
    // Of b and c, the one drawn last and the one drawn first.
    const auto at = [&](int k) { return std::find(c.order.begin(), c.order.end(), k) - c.order.begin(); };
    const OdDbObjectIdArray refs{ids[1], ids[2]};
    EXPECT_EQ(jxGetTop(table.get(), refs), at(2) > at(1) ? ids[2] : ids[1]);
    EXPECT_EQ(jxGetBottom(table.get(), refs), at(2) > at(1) ? ids[1] : ids[2]);
    table.release();
    s.model.release();

    const std::filesystem::path file = dir.path("order.dxf");
    s.db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, OdDb::vAC24);
    EXPECT_EQ(python(dir.dir(), "import ezdxf\n"
                                "doc = ezdxf.readfile('order.dxf')\n"
                                "print(' '.join(e.dxf.handle for e in doc.modelspace().entities_in_redraw_order()))\n"),
              handles(want));
    const DbTestKit::Audit audit = DbTestKit::audit(file);
    EXPECT_EQ(audit.errors, 0) << audit.text;
    OdDbDatabasePtr back = DbTestKit::services().readFile(DbTestKit::odPath(file));
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(back->getModelSpaceId().openObject().get());
    OdDbObjectIdArray read;
    for (OdDbObjectIteratorPtr it = model->newIterator(true, true, true); !it->done(); it->step())
      read.push_back(it->objectId());
    EXPECT_EQ(handles(read), handles(want));
  }
}

// The redraw order ezdxf sets is the kit's draw order; a target that is
// none of the block's entities is refused and changes nothing.
TEST(DrawOrder, EzdxfOrderIsReadAndABadTargetRefused)
{
  DbTestKit::TempDir dir;
  const std::string h = python(dir.dir(), "import ezdxf\n"
                                          "doc = ezdxf.new('R2010')\n"
                                          "msp = doc.modelspace()\n"
                                          "e = [msp.add_line((i, 0), (i, 1)) for i in range(3)]\n"
                                          "msp.set_redraw_order({e[0].dxf.handle: 'FFF0', e[2].dxf.handle: '1'})\n"
                                          "doc.saveas('ezdxf.dxf')\n"
                                          "print(e[2].dxf.handle, e[1].dxf.handle, e[0].dxf.handle)\n");
  OdDbDatabasePtr db = DbTestKit::services().readFile(DbTestKit::odPath(dir.path("ezdxf.dxf")));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbSortentsTablePtr table = model->getSortentsTable(OdDb::kForWrite, false);
  ASSERT_FALSE(table.isNull());
  OdDbObjectIdArray order;
  table->getFullDrawOrder(order);
  EXPECT_EQ(handles(order), h);
  EXPECT_EQ(table->moveAbove(OdDbObjectIdArray{order[0]}, db->getModelSpaceId()), eInvalidInput);
  OdDbObjectIdArray after;
  table->getFullDrawOrder(after);
  EXPECT_EQ(handles(after), h);
}

double regionArea(const std::vector<OdDbEntityPtr>& curves, size_t& count, std::vector<bool>& consumed,
                  OdResult& res)
{
  std::vector<OdDbRegionPtr> regions;
  res = OdDbRegion::createFromCurves(curves, regions, &consumed);
  count = regions.size();
  double area = 0;
  for (const OdDbRegionPtr& r : regions)
    area += r->area();
  return area;
}

// Loops the curves chain into, whatever their order and direction; what
// closes no loop, or no plane, makes nothing and consumes nothing.
TEST(Region, LoopsOfCurvesMakeRegions)
{
  OdDbPolylinePtr triangle = OdDbPolyline::createObject();
  triangle->addVertexAt(0, OdGePoint2d(0, 0));
  triangle->addVertexAt(1, OdGePoint2d(4, 0));
  triangle->addVertexAt(2, OdGePoint2d(0, 3));
  triangle->setClosed(true);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(50, 50, 0));
  circle->setRadius(2);
  // A quadrilateral with one corner lifted out of the plane of the others.
  OdDbLinePtr up = line(10, 0, 10, 10), down = line(10, 10, 0, 10);
  up->setEndPoint(OdGePoint3d(10, 10, 5));
  down->setStartPoint(OdGePoint3d(10, 10, 5));
  struct Case {
    const char* name;
    std::vector<OdDbEntityPtr> curves;
    OdResult result;
    size_t regions;
    double area;
    std::vector<bool> consumed;
  } const cases[] = {
    {"a square in order", {line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10), line(0, 10, 0, 0)}, eOk, 1,
     100, {true, true, true, true}},
    {"a square shuffled and turned", {line(10, 10, 10, 0), line(0, 0, 0, 10), line(0, 0, 10, 0), line(0, 10, 10, 10)},
     eOk, 1, 100, {true, true, true, true}},
    {"a half disc of an arc and its chord", {arc(0, 0, 2, 0, kPi), line(-2, 0, 2, 0)}, eOk, 1, 2 * kPi,
     {true, true}},
    {"a circle", {OdDbEntityPtr(circle)}, eOk, 1, 4 * kPi, {true}},
    {"a closed polyline", {OdDbEntityPtr(triangle)}, eOk, 1, 6, {true}},
    {"a square and a stray line", {line(0, 0, 1, 0), line(1, 0, 1, 1), line(5, 5, 6, 6), line(1, 1, 0, 1),
                                   line(0, 1, 0, 0)},
     eOk, 1, 1, {true, true, false, true, true}},
    {"two squares", {line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, 0, 1), line(0, 1, 0, 0), line(5, 0, 6, 0),
                     line(6, 0, 6, 1), line(6, 1, 5, 1), line(5, 1, 5, 0)},
     eOk, 2, 2, {true, true, true, true, true, true, true, true}},
    {"an open chain", {line(0, 0, 1, 0), line(1, 0, 1, 1)}, eInvalidInput, 0, 0, {false, false}},
    {"a loop out of its plane", {line(0, 0, 10, 0), OdDbEntityPtr(up), OdDbEntityPtr(down), line(0, 10, 0, 0)},
     eInvalidInput, 0, 0, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t count = 0;
    std::vector<bool> consumed;
    OdResult res = eOk;
    const double area = regionArea(c.curves, count, consumed, res);
    EXPECT_EQ(res, c.result);
    EXPECT_EQ(count, c.regions);
    EXPECT_NEAR(area, c.area, 1e-6);
    EXPECT_EQ(consumed, c.consumed);
  }
}

// A region of a square with an arc side, written for every version, reads
// back with the same loop; ezdxf reads it from R2000 to R2010 as a REGION
// whose modeller text decodes to the kit's body; a region of
// ezdxf with other modeller text keeps that text when written again.
TEST(Region, ModellerTextIsWrittenReadAndKept)
{
  DbTestKit::TempDir dir;
  for (OdDb::DwgVersion version : {OdDb::vAC15, OdDb::vAC18, OdDb::vAC21, OdDb::vAC24, OdDb::vAC27, OdDb::vAC32}) {
    SCOPED_TRACE(int(version));
    Space s;
    std::vector<OdDbRegionPtr> regions;
    ASSERT_EQ(OdDbRegion::createFromCurves({line(0, 0, 10, 0), arc(10, 5, 5, -kPi / 2, kPi / 2), line(10, 10, 0, 10),
                                            line(0, 10, 0, 0)},
                                           regions),
              eOk);
    ASSERT_EQ(regions.size(), 1u);
    const double area = regions[0]->area();
    EXPECT_NEAR(area, 100 + kPi * 25 / 2, 1e-9);
    const OdDbObjectId id = s.model->appendOdDbEntity(regions[0].get());
    const std::string handle = id.getHandle().ascii().toUtf8();
    s.model.release();
    const std::filesystem::path file = dir.path("region.dxf");
    s.db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, version);
    OdDbDatabasePtr back = DbTestKit::services().readFile(DbTestKit::odPath(file));
    OdUInt64 h = 0;
    OdDbHandle::parse(handle.data(), handle.size(), h);
    OdDbRegionPtr read = OdDbRegion::cast(back->getOdDbObjectId(OdDbHandle(h)).openObject().get());
    ASSERT_FALSE(read.isNull());
    EXPECT_FALSE(read->hasForeignModellerData());
    ASSERT_EQ(read->loops().size(), 1u);
    EXPECT_EQ(read->loops()[0].size(), 4u);
    EXPECT_NEAR(read->area(), area, 1e-9);
    OdGeExtents3d box;
    ASSERT_EQ(read->getGeomExtents(box), eOk);
    EXPECT_NEAR(box.maxPoint().x, 15, 1e-9);
    // Before R2013 the entity's lines hold the body (from R2013 on it is in
    // a section of its own).
    if (version <= OdDb::vAC24)
      EXPECT_EQ(python(dir.dir(), "import ezdxf\n"
                                  "doc = ezdxf.readfile('region.dxf')\n"
                                  "r = doc.modelspace().query('REGION')\n"
                                  "print(len(r), r[0].sat[3].split()[0], r[0].sat[-1])\n"),
                "1 asmheader End-of-ACIS-data");
    const DbTestKit::Audit audit = DbTestKit::audit(file);
    EXPECT_EQ(audit.errors, 0) << audit.text;
  }

  python(dir.dir(), "import ezdxf\n"
                    "doc = ezdxf.new('R2000')\n"
                    "r = doc.modelspace().add_region()\n"
                    "r.sat = ['400 0 1 0', '@8 other 12 ACIS 4.00 NT 24 Mon Jan 01 00:00:00 2024',\n"
                    "               'body $-1 $1 $-1 $-1 #', 'End-of-ACIS-data']\n"
                    "doc.saveas('other.dxf')\n");
  OdDbDatabasePtr other = DbTestKit::services().readFile(DbTestKit::odPath(dir.path("other.dxf")));
  other->writeFile(DbTestKit::odPath(dir.path("again.dxf")), OdDb::kDxf, OdDb::vAC15);
  EXPECT_EQ(python(dir.dir(), "import ezdxf\n"
                              "r = ezdxf.readfile('again.dxf').modelspace().query('REGION')[0]\n"
                              "print(list(r.sat))\n"),
            "['400 0 1 0', '@8 other 12 ACIS 4.00 NT 24 Mon Jan 01 00:00:00 2024', 'body $-1 $1 $-1 $-1 #', "
            "'End-of-ACIS-data']");
}

// Both of the application's pattern files parse and hold ANSI31 to ANSI38
// and ACAD_ISO02W100 to ACAD_ISO15W100, each with lines whose dashes are
// finite and whose families have a spacing.
TEST(PatternFiles, TheUsualAnsiAndIsoPatternsAreThere)
{
  std::vector<std::string> wanted{"SOLID"};
  for (int i = 31; i <= 38; ++i)
    wanted.push_back("ANSI" + std::to_string(i));
  for (int i = 2; i <= 15; ++i)
    wanted.push_back(std::string("ACAD_ISO") + (i < 10 ? "0" : "") + std::to_string(i) + "W100");
  for (const char* file : {"acad.pat", "acadiso.pat"}) {
    SCOPED_TRACE(file);
    const std::string text =
      DbTestKit::readText(std::filesystem::path(TS_SOURCE_DIR) / "NIMBRELQT/settings/DefaultFiles/Support" / file);
    std::vector<std::pair<OdString, OdHatchPattern>> patterns;
    int bad = 0;
    ASSERT_TRUE(OdHatchPatternManager::parsePatterns(text, patterns, &bad)) << "line " << bad;
    for (const std::string& name : wanted) {
      auto it = std::find_if(patterns.begin(), patterns.end(),
                             [&](const auto& p) { return p.first.iCompare(OdString(name.c_str())) == 0; });
      ASSERT_NE(it, patterns.end()) << name;
      if (name == "SOLID")
        continue;
      ASSERT_FALSE(it->second.empty()) << name;
      for (const OdHatchPatternLine& l : it->second) {
        const double across = -l.m_patternOffset.x * std::sin(l.m_dLineAngle) +
                              l.m_patternOffset.y * std::cos(l.m_dLineAngle);
        EXPECT_GT(std::fabs(across), 1e-9) << name;
        for (double d : l.m_dashes)
          EXPECT_TRUE(std::isfinite(d)) << name;
      }
    }
  }
}

// A pattern file holding a NUL byte is no text: the line it stands in is
// bad, be it a name, a line of numbers or a comment; so is a line whose
// offset is beyond the reals. An angle of many turns is the angle within one.
TEST(PatternFiles, ALineHoldingANulOrAnOffsetBeyondTheRealsIsBad)
{
  using namespace std::string_literals;
  const struct {
    std::string text;
    int line;
  } cases[] = {{"*ANSI31,ok\n45,0,0,0,.125\n*\0\0,nul name\n45,0,0,0,.125\n"s, 3},
               {"*ANSI31,ok\n45,0,0,0,.125\0,1\n"s, 2},
               {"*ANSI31,ok\n45,0,0,0,.125 ;\0\n"s, 2},
               {"*BIG,offsets beyond the reals\n45,0,0,1.7e308,-1.7e308\n"s, 2}};
  for (const auto& c : cases) {
    std::vector<std::pair<OdString, OdHatchPattern>> patterns;
    int bad = 0;
    EXPECT_FALSE(OdHatchPatternManager::parsePatterns(c.text, patterns, &bad)) << c.line;
    EXPECT_EQ(bad, c.line);
  }
  std::vector<std::pair<OdString, OdHatchPattern>> patterns;
  ASSERT_TRUE(OdHatchPatternManager::parsePatterns("*TURNS,many turns\n1e308,0,0,0,1\n765,0,0,0,1\n", patterns));
  ASSERT_EQ(patterns.size(), 1u);
  ASSERT_EQ(patterns[0].second.size(), 2u);
  EXPECT_TRUE(std::isfinite(patterns[0].second[0].m_dLineAngle));
  EXPECT_NEAR(patterns[0].second[1].m_dLineAngle, 45 * M_PI / 180, 1e-12);
}

} // namespace
