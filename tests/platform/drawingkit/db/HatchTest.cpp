// Hatches as drawing files keep them: a drawing of python3-ezdxf
// (hatches.py) with pattern, solid, associative, user-defined and gradient
// hatches read into the kit's hatch entities, written again and compared
// group code for group code with what ezdxf wrote, then audited; a hatch
// made through the kit read back by ezdxf.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbHatch.h>
#include <OdGeEllipArc3d.h>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Runs the script through the shell and returns all it printed. Its standard error is merged in,
// so a Python traceback shows up in the message of the check that failed. The arguments go to the
// shell as they stand, so callers put paths in single quotes.
std::string run(const std::string& args, bool& ok)
{
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/hatches.py' " + args + " 2>&1";
  std::string out;
  // Set before the pipe is opened, so a popen that fails returns with ok still false and an empty
  // text.
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  // Reads to the end of the output before pclose, so the script is never left blocked on a full
  // pipe.
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  // pclose gives the exit status: ok is true only when the script ended with 0.
  ok = pclose(pipe) == 0;
  return out;
}

// Goes from the handle text the script prints to the object of that handle in the database, so one
// entity can be looked up both in the file and in the kit.
OdDbObjectPtr openHandle(OdDbDatabase* db, const std::string& handle, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdUInt64 h = 0;
  OdDbHandle::parse(handle.data(), handle.size(), h);
  return db->getOdDbObjectId(OdDbHandle(h)).openObject(mode);
}

struct Tag {
  int code;
  std::string value;
};

// The tags of each entity as ezdxf reads them.
std::vector<std::vector<Tag>> tags(const std::filesystem::path& file, const std::vector<std::string>& handles)
{
  std::string args = "tags '" + file.string() + "'";
  for (const std::string& h : handles)
    args += " " + h;
  bool ok = false;
  std::istringstream in(run(args, ok));
  EXPECT_TRUE(ok) << in.str();
  // The script ends each entity with a "--" line, and each such line opens a new list. Two handles
  // therefore give three lists, the last one empty, which pop_back drops below. A run that prints
  // nothing gives no entity at all, which is why callers check the count before indexing.
  std::vector<std::vector<Tag>> all(1);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "--") {
      all.emplace_back();
      continue;
    }
    // Splits at the first space only, so a value may hold spaces itself; a line without a space is
    // a code with an empty value.
    const size_t space = line.find(' ');
    all.back().push_back({std::atoi(line.substr(0, space).c_str()), space == std::string::npos ? "" : line.substr(space + 1)});
  }
  all.pop_back();
  return all;
}

// Equal tags: the same code, the same text or the same number to 1e-9.
bool same(const Tag& a, const Tag& b)
{
  if (a.code != b.code)
    return false;
  if (a.value == b.value)
    return true;
  char* ea = nullptr;
  char* eb = nullptr;
  const double x = std::strtod(a.value.c_str(), &ea), y = std::strtod(b.value.c_str(), &eb);
  // Both texts must be numbers to their last character: "2.0" equals "2", but "1F" stops at the F
  // and matches only as text. The tolerance is absolute up to 1 and relative above it, so near
  // 1000 a difference of 1e-6 passes.
  return ea && eb && !*ea && !*eb && ea != a.value.c_str() &&
         std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
}

std::string show(const std::vector<Tag>& t)
{
  std::string s;
  for (const Tag& x : t)
    s += std::to_string(x.code) + "=" + x.value + " ";
  return s;
}

// Has the script write a fresh drawing and reads it into the kit. The members are built in order:
// dir must stand before file, which is a path inside it, and it keeps the directory for as long as
// the test uses the drawing.
struct EzdxfHatches {
  DbTestKit::TempDir dir;
  std::filesystem::path file = dir.path("hatches.dxf");
  std::vector<std::string> hatches;
  std::string circle;
  OdDbDatabasePtr db;
  EzdxfHatches()
  {
    bool ok = false;
    std::istringstream out(run("make '" + file.string() + "'", ok));
    EXPECT_TRUE(ok) << out.str();
    std::string h;
    // The count is tested before the extraction, so the sixth word is left in the stream for
    // circle. Output that ends early leaves hatches short, hence the size check in the test that
    // indexes them.
    for (int i = 0; i < 5 && out >> h; ++i)
      hatches.push_back(h);
    out >> circle;
    db = DbTestKit::services().readFile(DbTestKit::odPath(file));
  }
};

} // namespace

TEST(Hatch, EzdxfHatchesAreModelledWithTheirLoopsPatternsAndSources)
{
  EzdxfHatches f;
  ASSERT_FALSE(f.db.isNull());
  ASSERT_EQ(f.hatches.size(), 5u);
  OdDbHatchPtr pattern = OdDbHatch::cast(openHandle(f.db, f.hatches[0]).get());
  ASSERT_FALSE(pattern.isNull()) << "HATCH is modelled, not kept as a proxy";
  EXPECT_EQ(pattern->patternName(), OdString(L"ANSI31"));
  EXPECT_FALSE(pattern->isSolidFill());
  EXPECT_NEAR(pattern->patternAngle(), 30 * M_PI / 180, 1e-12);
  EXPECT_DOUBLE_EQ(pattern->patternScale(), 2);
  EXPECT_EQ(pattern->hatchStyle(), OdDbHatch::kOuter);
  EXPECT_EQ(pattern->numPatternDefinitions(), 1);
  OdInt32 type = 0;
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;
  ASSERT_EQ(pattern->getLoopAt(0, type, vertices, bulges), eOk);
  EXPECT_EQ(vertices.size(), 4u);
  // A bulge belongs to the segment that starts at its vertex, so this one bends the side from
  // vertex 1 to vertex 2.
  EXPECT_DOUBLE_EQ(bulges[1], 0.5);
  // The arc's bulge reaches below the bottom edge.
  OdGeExtents3d box;
  ASSERT_EQ(pattern->getGeomExtents(box), eOk);
  // An arc rises by its bulge times half the chord: 0.5 * 5 = 2.5 beyond the side at x = 10.
  EXPECT_NEAR(box.maxPoint().x, 12.5, 1e-9) << "a bulge of 0.5 over a chord of 10 reaches 2.5 out";

  OdDbHatchPtr edges = OdDbHatch::cast(openHandle(f.db, f.hatches[1]).get());
  ASSERT_FALSE(edges.isNull());
  EdgeArray list;
  ASSERT_EQ(edges->getLoopAt(0, type, list), eOk);
  const OdGe::EntityId kinds[] = {OdGe::kLineSeg2d, OdGe::kCircArc2d, OdGe::kCircArc2d, OdGe::kEllipArc2d,
                                  OdGe::kEllipArc2d, OdGe::kNurbCurve2d, OdGe::kNurbCurve2d};
  ASSERT_EQ(list.size(), 7u);
  for (size_t i = 0; i < 7; ++i)
    EXPECT_EQ(list[i]->type(), kinds[i]) << i;
  // The arc from -90 to 90 degrees about (10, 5) ends at (10, 10).
  OdGePoint2d end;
  ASSERT_TRUE(list[1]->hasEndPoint(end));
  // Checks the direction as well: the same arc run the other way would end at (10, 0).
  EXPECT_NEAR(end.x, 10, 1e-9);
  EXPECT_NEAR(end.y, 10, 1e-9);
  EXPECT_TRUE(edges->isSolidFill());

  OdDbHatchPtr assoc = OdDbHatch::cast(openHandle(f.db, f.hatches[2]).get());
  ASSERT_FALSE(assoc.isNull());
  EXPECT_TRUE(assoc->associative());
  OdDbObjectIdArray sources;
  ASSERT_EQ(assoc->getAssocObjIdsAt(0, sources), eOk);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_FALSE(OdDbCircle::cast(sources[0].openObject().get()).isNull()) << "the source is the circle";
  ASSERT_EQ(assoc->numSeedPoints(), 1);
  EXPECT_EQ(assoc->getSeedPointAt(0), OdGePoint2d(50, 50));

  OdDbHatchPtr user = OdDbHatch::cast(openHandle(f.db, f.hatches[3]).get());
  ASSERT_FALSE(user.isNull());
  EXPECT_EQ(user->patternType(), OdDbHatch::kUserDefined);
  EXPECT_TRUE(user->patternDouble());
  OdDbHatchPtr gradient = OdDbHatch::cast(openHandle(f.db, f.hatches[4]).get());
  ASSERT_FALSE(gradient.isNull());
  EXPECT_EQ(gradient->hatchObjectType(), OdDbHatch::kGradientObject);
}

// Tags are compared by position, so a group code that is lost, added or moved fails the entity.
// The saved file is searched by the old handles, so saving must keep them too.
TEST(Hatch, EveryGroupCodeOfEzdxfHatchesComesBackWhenSaved)
{
  EzdxfHatches f;
  ASSERT_FALSE(f.db.isNull());
  std::vector<std::string> handles = f.hatches;
  // The circle is the source of the associative hatch, so its own tags are compared along with the
  // hatches.
  handles.push_back(f.circle);
  const auto before = tags(f.file, handles);
  const std::filesystem::path saved = f.dir.path("saved.dxf");
  f.db->writeFile(DbTestKit::odPath(saved), OdDb::kDxf, OdDb::vAC32);
  const auto after = tags(saved, handles);
  ASSERT_EQ(before.size(), handles.size());
  ASSERT_EQ(after.size(), handles.size());
  for (size_t i = 0; i < handles.size(); ++i) {
    // Unequal sizes skip the loop, which keeps the index inside both lists.
    bool equal = before[i].size() == after[i].size();
    for (size_t k = 0; equal && k < before[i].size(); ++k)
      equal = same(before[i][k], after[i][k]);
    EXPECT_TRUE(equal) << "entity " << handles[i] << "\nezdxf: " << show(before[i]) << "\nkit:   " << show(after[i]);
  }
  const DbTestKit::Audit audit = DbTestKit::audit(saved);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;
}

TEST(Hatch, AHatchMadeThroughTheKitIsReadByEzdxf)
{
  DbTestKit::TempDir dir;
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kEnglish);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(db);
  OdHatchPattern lines(1);
  lines[0].m_patternOffset = OdGeVector2d(0, 0.125);
  hatch->setPattern(OdDbHatch::kPreDefined, L"ANSI31", M_PI / 2, 4, lines);
  // No bulges are given, so all four sides are straight.
  hatch->appendLoop(OdDbHatch::kExternal, OdGePoint2dArray{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, OdGeDoubleArray());
  EdgeArray island{new OdGeCircArc2d(OdGePoint2d(2, 2), 1),
                   new OdGeEllipArc2d(OdGePoint2d(2, 2), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 1.5, 0.5)};
  hatch->appendLoop(OdDbHatch::kDefault, island);
  hatch->appendSeedPoint(OdGePoint2d(0.5, 0.5));
  space->appendOdDbEntity(hatch);
  // 0.125 * 4 is a spacing of 0.5, which makes 8 gaps over the side of 4 and 9 lines, both edges
  // counted.
  EXPECT_EQ(hatch->numHatchLines(), 4 / (0.125 * 4) + 1) << "lines across the square at a spacing of 0.5";
  const std::filesystem::path file = dir.path("made.dxf");
  db->writeFile(DbTestKit::odPath(file), OdDb::kDxf, OdDb::vAC27);
  std::string handle;
  const OdString ascii = hatch->handle().ascii();
  // A handle is written in hexadecimal digits, so each wide character fits a char.
  for (const OdChar* c = ascii.c_str(); *c; ++c)
    handle += char(*c);
  const auto t = tags(file, {handle});
  ASSERT_EQ(t.size(), 1u);
  std::string codes;
  for (const Tag& x : t[0])
    if (x.code == 92 || x.code == 72 || x.code == 52 || x.code == 2)
      codes += std::to_string(x.code) + "=" + x.value + " ";
  // The first loop is external (1) and a polyline (2), so 92=3, and its 72=0 says it has no
  // bulges. The second is a default loop of edges, where 72 is the kind of edge instead: 2 for the
  // circular arc, 3 for the elliptic one. The angle of pi/2 is written in degrees.
  EXPECT_EQ(codes, "2=ANSI31 92=3 72=0 92=0 72=2 72=3 52=90.0 ") << show(t[0]);
  const DbTestKit::Audit audit = DbTestKit::audit(file);
  EXPECT_EQ(audit.errors, 0) << audit.text;
}
