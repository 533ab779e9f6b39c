// Writing the DXF versions before R2000: R12 with its own forms (no
// handles, classes, objects or subclass markers; polylines with vertices for
// lightweight ones, texts of one line for multi-line ones; only the kinds it
// has), R13 and R14 with the structure they share with R2000, their own
// headers and without what R2000 brought (R13 without what R14 brought,
// hatches among them), and each read back by ezdxf,
// whose audit finds nothing.
#include "DbTestKit.h"
#include <OdError.h>
#include <gtest/gtest.h>

namespace {

using Kit = DbTestKit;

struct OldVersion {
  OdDb::DwgVersion version;
  const char* acadver;
  const char* sections;
  bool handles;
  // What model space holds, as ezdxf counts it.
  const char* entities;
};

const OldVersion kOldVersions[] = {
  {OdDb::vAC12, "AC1009", R"("sections": ["HEADER", "TABLES", "BLOCKS", "ENTITIES"])", false,
   R"("entities": {"ARC": 1, "CIRCLE": 1, "INSERT": 2, "LINE": 2, "POLYLINE": 2, "TEXT": 2})"},
  {OdDb::vAC13, "AC1012", R"("sections": ["HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"])", true,
   R"("entities": {"ARC": 1, "CIRCLE": 1, "INSERT": 2, "LINE": 2, "POLYLINE": 2, "TEXT": 2})"},
  {OdDb::vAC14, "AC1014", R"("sections": ["HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"])", true,
   R"("entities": {"ARC": 1, "CIRCLE": 1, "HATCH": 1, "INSERT": 2, "LINE": 2, "LWPOLYLINE": 2, "TEXT": 2})"},
};

class DxfOldVersions : public ::testing::TestWithParam<OldVersion> {};

// The drawing of dxftool's sample (its command line after the file name),
// read by the kit and written in the version as out.dxf of the folder;
// the file written, or an empty path.
std::filesystem::path writtenAs(const Kit::TempDir& dir, const std::string& sample, OdDb::DwgVersion version)
{
  bool ok = false;
  const std::string made = Kit::dxftool(sample + " '" + dir.path("in.dxf").string() + "'", &ok);
  EXPECT_TRUE(ok) << made;
  if (!ok)
    return {};
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(dir.path("in.dxf")));
  const auto out = dir.path("out.dxf");
  db->writeFile(Kit::odPath(out), OdDb::kDxf, version);
  return out;
}

TEST_P(DxfOldVersions, AreWrittenAsAskedAndReadBackWhole)
{
  const OldVersion& c = GetParam();
  Kit::TempDir dir;
  const auto out = writtenAs(dir, "sample", c.version);
  ASSERT_FALSE(out.empty());
  bool ok = false;

  const std::vector<Kit::Pair> pairs = Kit::pairs(Kit::readText(out));
  EXPECT_EQ(Kit::headerValue(pairs, "$ACADVER"), c.acadver);
  const std::string seen = Kit::dxftool("version '" + out.string() + "'", &ok);
  ASSERT_TRUE(ok) << seen;
  EXPECT_NE(seen.find(std::string("\"acadver\": \"") + c.acadver + "\""), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"errors\": []"), std::string::npos) << seen;
  EXPECT_NE(seen.find(c.sections), std::string::npos) << seen;
  // The objects R2000 brought (layouts, plot style names, placeholders,
  // variables, later styles) are not in older files.
  for (const char* later : {"LAYOUT", "ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "DICTIONARYVAR", "VISUALSTYLE"})
    EXPECT_EQ(seen.find(std::string("\"") + later + "\""), std::string::npos) << later << " in " << seen;
  if (c.handles)
    EXPECT_NE(seen.find("\"DICTIONARY\""), std::string::npos) << seen;
  EXPECT_NE(seen.find(c.entities), std::string::npos) << seen;
  EXPECT_NE(seen.find(c.handles ? "\"handles\": true" : "\"handles\": false"), std::string::npos) << seen;
  EXPECT_NE(seen.find(c.handles ? "\"markers\": true" : "\"markers\": false"), std::string::npos) << seen;
  // The two polylines keep their points, widths, bulges and closure, in
  // whichever form the version has.
  EXPECT_NE(seen.find(R"("polylines": [{"closed": true, "points": [[0.0, 0.0, 0.5, 0.0, 0.0], [1.0, 1.0, 0.0, 0.0, 0.0], )"
                      R"([2.0, 0.0, 0.0, 0.1, 0.2]]}, {"closed": false, "points": [[5.0, 5.0, 0.0, 0.0, 0.0], )"
                      R"([6.0, 5.0, 0.0, 0.0, 0.0], [6.0, 6.0, 0.0, 0.0, 0.0]]}])"),
            std::string::npos)
    << seen;
  // What R2000 added to the header is not in the older files; what R13
  // added is in R13 and R14 only.
  EXPECT_EQ(Kit::headerValue(pairs, "$INSUNITS"), "");
  EXPECT_EQ(Kit::headerValue(pairs, "$CELTSCALE").empty(), c.version < OdDb::vAC13);
  EXPECT_EQ(Kit::headerValue(pairs, "$MEASUREMENT").empty(), c.version < OdDb::vAC14);
  EXPECT_NE(Kit::headerValue(pairs, "$LTSCALE"), "");
}

// Dimensions keep their blocks in every old version, with one text each,
// its measurement: in R12 a text of one line, as every multi-line text
// there.
TEST(DxfOldVersions, DimensionsKeepTheirBlocksAndTexts)
{
  for (const OdDb::DwgVersion version : {OdDb::vAC12, OdDb::vAC13, OdDb::vAC14}) {
    SCOPED_TRACE(int(version));
    Kit::TempDir dir;
    const auto out = writtenAs(dir, "dims", version);
    ASSERT_FALSE(out.empty());
    bool ok = false;
    const std::string seen = Kit::dxftool("version '" + out.string() + "'", &ok);
    ASSERT_TRUE(ok) << seen;
    EXPECT_NE(seen.find("\"errors\": []"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("MTEXT") == std::string::npos, version == OdDb::vAC12) << seen;
    EXPECT_NE(seen.find("\"DIMENSION\": 7"), std::string::npos) << seen;
    const size_t from = seen.find("\"dimension_texts\": [");
    ASSERT_NE(from, std::string::npos) << seen;
    const std::string texts = seen.substr(from, seen.find("]]", from) + 2 - from);
    const std::string kind = version == OdDb::vAC12 ? "[\"TEXT " : "[\"MTEXT ";
    size_t count = 0;
    for (size_t at = texts.find(kind); at != std::string::npos; at = texts.find(kind, at + 1))
      ++count;
    EXPECT_EQ(count, 7u) << texts;
    EXPECT_EQ(texts.find("\", \""), std::string::npos) << "one text each: " << texts;
  }
}

// Ellipses and splines, which R12 has not, are polylines through points on
// them there.
TEST(DxfOldVersions, R12HoldsEllipsesAndSplinesAsPolylines)
{
  Kit::TempDir dir;
  const auto out = writtenAs(dir, "curves", OdDb::vAC12);
  ASSERT_FALSE(out.empty());
  bool ok = false;
  const std::string seen =
    Kit::dxftool("oncurves '" + out.string() + "' '" + dir.path("in.dxf").string() + "'", &ok);
  ASSERT_TRUE(ok) << seen;
  EXPECT_EQ(seen, R"([{"closed": true, "ends": true, "kind": "ELLIPSE", "on": true, "vertices": 72}, )"
                  R"({"closed": false, "ends": true, "kind": "ELLIPSE", "on": true, "vertices": 73}, )"
                  R"({"closed": false, "ends": true, "kind": "SPLINE", "on": true, "vertices": 73}])"
                  "\n");
  const std::string version = Kit::dxftool("version '" + out.string() + "'", &ok);
  EXPECT_NE(version.find("\"errors\": []"), std::string::npos) << version;
}

// A sheet's viewports are R12 viewports, their view in the extended data
// R12 keeps it in; what R12 cannot hold is left out and named, kind by kind
// with its count, and a file that holds everything names nothing.
TEST(DxfOldVersions, R12HoldsViewportsAndNamesWhatItLeftOut)
{
  Kit::TempDir dir;
  const auto views = writtenAs(dir, "viewports", OdDb::vAC12);
  ASSERT_FALSE(views.empty());
  bool ok = false;
  const std::string seen = Kit::dxftool("sheetviews '" + views.string() + "'", &ok);
  ASSERT_TRUE(ok) << seen;
  EXPECT_NE(seen.find(R"({"center": [100.0, 80.0], "frozen": ["HIDDEN"], "id": 2, "size": [120.0, 90.0], )"
                      R"("target": [1.0, 2.0, 0.0], "view_center": [3.0, 4.0], "view_height": 25.0})"),
            std::string::npos)
    << seen;
  const std::string version = Kit::dxftool("version '" + views.string() + "'", &ok);
  EXPECT_NE(version.find("\"errors\": []"), std::string::npos) << version;

  const auto sample = dir.path("sample.dxf");
  ASSERT_TRUE(Kit::dxftool("unmodelled '" + sample.string() + "'", &ok).empty() || ok);
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(sample));
  std::string leftOut;
  for (const OdDb::DwgVersion version : {OdDb::vAC12, OdDb::vAC13, OdDb::vAC14, OdDb::vAC15}) {
    db->writeFile(Kit::odPath(dir.path("out.dxf")), OdDb::kDxf, version);
    leftOut += std::to_string(int(version)) + ":";
    for (const OdDbDatabase::LeftOutKind& kind : db->entitiesLeftOutOfLastFile())
      leftOut += " " + kind.dxfName.toUtf8() + " " + std::to_string(kind.count);
    leftOut += ";";
  }
  EXPECT_EQ(leftOut, "16: HATCH 1 LEADER 1 WIPEOUT 1;19: HATCH 1;21:;23:;");
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfOldVersions, ::testing::ValuesIn(kOldVersions),
                         [](const ::testing::TestParamInfo<OldVersion>& info) {
                           return std::string(info.param.acadver);
                         });

} // namespace
