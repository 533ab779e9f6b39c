// The entities of a large file are read in two stages (made and read in on
// a helper, placed here): the drawing is the one recovery reads, which
// reads it all on one thread, object for object, with entities of kinds the
// helper leaves to the reader in between (old polylines and their
// vertices, kinds kept whole, names of records the tables lack), values no
// reader takes are repaired and counted as there, and damage far into the
// section is raised at its own line.
#include "DbTestKit.h"
#include <OdDbAuditInfo.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <OdKit.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Kit = DbTestKit;

// Enough entities for some megabytes of them.
const int kEntities = 60000;
// The entity damage is put into, far into the section.
const int kDamaged = 49998;   // a LINE

std::string hex(unsigned v)
{
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

std::string pair(int code, const std::string& value)
{
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3d\n", code);
  return buf + value + "\n";
}

std::string num(double v)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// The i-th entity: mostly kinds the helper reads, on layers named as the
// table spells them and otherwise, some in paper space, some with reactors;
// inserts, plain, with attributes or arrays; now and then an old polyline
// with its vertices, a kind kept whole, or a layer the table lacks.
std::string entity(int i)
{
  const unsigned h = 0x100 + unsigned(i) * 8;
  const std::string layer = i % 501 == 0 ? "MISSING_" + std::to_string(i % 7) : i % 3 == 0 ? "b" : i % 3 == 1 ? "A" : "0";
  auto head = [&](const char* type, const char* subclass) {
    std::string s = pair(0, type) + pair(5, hex(h));
    if (i % 13 == 0)
      s += pair(102, "{ACAD_REACTORS") + pair(330, hex(h + 8)) + pair(102, "}");
    s += pair(100, "AcDbEntity");
    if (i % 17 == 0)
      s += pair(67, "1");
    s += pair(8, layer);
    if (i % 5 == 0)
      s += pair(62, std::to_string(1 + i % 200));
    return s + pair(100, subclass);
  };
  const double x = i % 1000, y = i / 1000.0 + 0.125;
  if (i % 40 == 39) {
    std::string s = pair(0, "POLYLINE") + pair(5, hex(h)) + pair(100, "AcDbEntity") + pair(8, layer) +
                    pair(100, "AcDb2dPolyline") + pair(66, "1") + pair(10, "0") + pair(20, "0") + pair(30, "0");
    for (unsigned v = 1; v <= 3; ++v)
      s += pair(0, "VERTEX") + pair(5, hex(h + v)) + pair(100, "AcDbEntity") + pair(8, layer) +
           pair(100, "AcDbVertex") + pair(100, "AcDb2dVertex") + pair(10, num(x + v)) + pair(20, num(y)) +
           pair(30, "0");
    return s + pair(0, "SEQEND") + pair(5, hex(h + 4)) + pair(100, "AcDbEntity") + pair(8, layer);
  }
  if (i % 11 == 5) {
    // Inserts: mostly plain, now and then with attributes or an array.
    std::string s = head("INSERT", "AcDbBlockReference");
    if (i % 251 == 5)
      s += pair(66, "1");
    s += pair(2, "MARK") + pair(10, num(x)) + pair(20, num(y)) + pair(30, "0") + pair(50, num(i % 90));
    if (i % 307 == 5)
      s += pair(70, "2") + pair(71, "3") + pair(44, "2.5") + pair(45, "1.5");
    if (i % 251 == 5)
      s += pair(0, "ATTRIB") + pair(5, hex(h + 1)) + pair(330, hex(h)) + pair(100, "AcDbEntity") + pair(8, layer) +
           pair(100, "AcDbText") + pair(10, num(x)) + pair(20, num(y)) + pair(30, "0") + pair(40, "1") +
           pair(1, "value " + std::to_string(i)) + pair(100, "AcDbAttribute") + pair(2, "TAG") + pair(70, "0") +
           pair(0, "SEQEND") + pair(5, hex(h + 2)) + pair(330, hex(h)) + pair(100, "AcDbEntity") + pair(8, layer);
    return s;
  }
  if (i % 97 == 96)
    return head("ACME_WIDGET", "AcmeWidget") + pair(10, num(x)) + pair(20, num(y)) + pair(1, "kept " + std::to_string(i));
  switch (i % 6) {
  case 0:
    return head("LINE", "AcDbLine") + pair(10, num(x)) + pair(20, num(y)) + pair(30, "0") + pair(11, num(x + 1.5)) +
           pair(21, num(y - 0.75)) + pair(31, "0");
  case 1:
    return head("CIRCLE", "AcDbCircle") + pair(10, num(x)) + pair(20, num(y)) + pair(30, "0") + pair(40, num(1 + i % 9));
  case 2:
    return head("ARC", "AcDbCircle") + pair(10, num(x)) + pair(20, num(y)) + pair(30, "0") + pair(40, "2.5") +
           pair(100, "AcDbArc") + pair(50, num(i % 360)) + pair(51, num((i + 90) % 360));
  case 3:
    return head("LWPOLYLINE", "AcDbPolyline") + pair(90, "3") + pair(70, std::to_string(i % 2)) + pair(10, num(x)) +
           pair(20, num(y)) + pair(10, num(x + 1)) + pair(20, num(y)) + pair(42, "0.5") + pair(10, num(x + 1)) +
           pair(20, num(y + 1));
  case 4:
    return head("TEXT", "AcDbText") + pair(10, num(x)) + pair(20, num(y)) + pair(30, "0") + pair(40, "2.5") +
           pair(1, "Label " + std::to_string(i)) + pair(100, "AcDbText");
  default:
    return head("POINT", "AcDbPoint") + pair(10, num(x)) + pair(20, num(y)) + pair(30, num(i % 4));
  }
}

std::string drawing()
{
  std::string s = pair(0, "SECTION") + pair(2, "HEADER") + pair(9, "$ACADVER") + pair(1, "AC1015") +
                  pair(9, "$HANDSEED") + pair(5, "FFFFFF") + pair(0, "ENDSEC");
  s += pair(0, "SECTION") + pair(2, "TABLES") + pair(0, "TABLE") + pair(2, "LAYER") + pair(5, "2") +
       pair(100, "AcDbSymbolTable") + pair(70, "3");
  const char* layers[] = {"0", "A", "B"};
  for (unsigned l = 0; l < 3; ++l)
    s += pair(0, "LAYER") + pair(5, hex(0x10 + l)) + pair(330, "2") + pair(100, "AcDbSymbolTableRecord") +
         pair(100, "AcDbLayerTableRecord") + pair(2, layers[l]) + pair(70, "0") + pair(62, std::to_string(l + 1));
  s += pair(0, "ENDTAB") + pair(0, "ENDSEC") + pair(0, "SECTION") + pair(2, "ENTITIES");
  for (int i = 0; i < kEntities; ++i)
    s += entity(i);
  return s + pair(0, "ENDSEC") + pair(0, "EOF");
}

class SilentAudit : public OdDbAuditInfo {
public:
  SilentAudit() { setPrintDest(kSilent); }
  void printError(const OdString&, const OdString&, const OdString&, const OdString&) override {}
};

OdDbDatabasePtr recover(const std::filesystem::path& file)
{
  SilentAudit audit;
  OdStreamBufPtr stream =
      odrxSystemServices()->createFile(Kit::odPath(file), Oda::kFileRead, Oda::kShareDenyWrite, Oda::kOpenExisting);
  return Kit::services().recoverFile(stream.get(), &audit);
}

std::string written(OdDbDatabase* db, const std::filesystem::path& file)
{
  db->writeFile(Kit::odPath(file), OdDb::kDxf, OdDb::vAC27);
  return Kit::readText(file);
}

size_t entitiesOf(OdDbDatabase* db, OdDbObjectId space)
{
  size_t n = 0;
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(space.safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// The line (from 1) at which the text's byte stands.
unsigned lineAt(const std::string& text, size_t at)
{
  unsigned line = 1;
  for (size_t i = 0; i < at; ++i)
    line += text[i] == '\n';
  return line;
}

TEST(DxfStagedRead, TheDrawingIsTheOneReadOnOneThread)
{
  Kit::TempDir dir;
  const auto file = dir.path("staged.dxf");
  Kit::writeText(file, drawing());
  ASSERT_GT(std::filesystem::file_size(file), size_t(6) << 20);
  OdDbDatabasePtr staged = Kit::services().readFile(Kit::odPath(file));
  OdDbDatabasePtr alone = recover(file);
  ASSERT_FALSE(alone.isNull());
  // Every entity is there, in its space, the old polylines' vertices apart.
  const size_t paper = entitiesOf(staged, staged->getPaperSpaceId());
  EXPECT_GT(paper, size_t(kEntities / 20));
  EXPECT_EQ(entitiesOf(staged, staged->getModelSpaceId()) + paper, size_t(kEntities));
  // The files written of the two, but for the header (the times of the
  // reads).
  auto body = [](const std::string& text) { return text.substr(text.find("  0\nENDSEC\n")); };
  const std::string a = body(written(staged, dir.path("a.dxf"))), b = body(written(alone, dir.path("b.dxf")));
  const size_t differ = size_t(std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin());
  EXPECT_EQ(differ, a.size()) << "the drawings differ from byte " << differ << ":\n"
                              << a.substr(differ < 200 ? 0 : differ - 200, 400) << "\n----- read on one thread:\n"
                              << b.substr(differ < 200 ? 0 : differ - 200, 400);
  // What the helper read, and what the reader read between, is all there.
  EXPECT_NE(a.find("Label 59998"), std::string::npos);
  EXPECT_NE(a.find("kept 59945"), std::string::npos);
  EXPECT_NE(a.find("MISSING_"), std::string::npos);
  EXPECT_NE(a.find("value 57986"), std::string::npos);
}

std::string replacedOnce(std::string text, const std::string& what, const std::string& with)
{
  const size_t at = text.find(what);
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// Values no reader takes among the entities the helper reads (lines whose
// end has no y, light-weight polylines whose flags no group holds) are
// repaired as the reader on one thread repairs them, each counted once.
TEST(DxfStagedRead, RepairsAmongTheEntitiesAreCountedOnce)
{
  std::string text = drawing();
  unsigned points = 0, beyond = 0;
  for (int i = 0; i < kEntities; i += 997) {
    if (i % 40 == 39 || i % 11 == 5 || i % 97 == 96 || (i % 6 != 0 && i % 6 != 3))
      continue;
    const std::string sound = entity(i);
    std::string damaged;
    if (i % 6 == 0) {
      damaged = replacedOnce(sound, " 21\n" + num(i / 1000.0 + 0.125 - 0.75) + "\n", "");
      ++points;
    } else {
      damaged = replacedOnce(sound, " 70\n" + std::to_string(i % 2) + "\n", " 70\n99999999999\n");
      ++beyond;
    }
    ASSERT_NE(damaged, sound) << i;
    const size_t at = text.find(sound);
    ASSERT_NE(at, std::string::npos) << i;
    text.replace(at, sound.size(), damaged);
  }
  ASSERT_GT(points, 5u);
  ASSERT_GT(beyond, 5u);
  Kit::TempDir dir;
  const auto file = dir.path("repaired.dxf");
  Kit::writeText(file, text);
  OdDbDatabasePtr staged = Kit::services().readFile(Kit::odPath(file));
  OdDbDatabasePtr alone = recover(file);
  ASSERT_FALSE(alone.isNull());
  for (OdDbDatabase* db : {staged.get(), alone.get()}) {
    const std::vector<OdDbDatabase::RepairedValues> repaired = db->valuesRepairedOnLastRead();
    ASSERT_EQ(repaired.size(), 2u);
    EXPECT_EQ(repaired[0].kind, OdDbDatabase::kOutOfRange);
    EXPECT_EQ(repaired[0].count, beyond);
    EXPECT_EQ(repaired[1].kind, OdDbDatabase::kMissingCoordinate);
    EXPECT_EQ(repaired[1].count, points);
  }
  // Both write the same sound drawing: every x of a line's end has its y.
  auto body = [](const std::string& t) { return t.substr(t.find("  0\nENDSEC\n")); };
  const std::string a = body(written(staged, dir.path("a.dxf"))), b = body(written(alone, dir.path("b.dxf")));
  EXPECT_TRUE(a == b) << "the drawings differ from byte " << std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
  for (size_t at = a.find(" 11\n"); at != std::string::npos; at = a.find(" 11\n", at + 1))
    ASSERT_EQ(a.compare(a.find('\n', at + 4) + 1, 4, " 21\n"), 0) << a.substr(at, 80);
}

struct Damage {
  const char* name;
  // Damages the entity's text; the error expected, and what its message
  // holds after the damaged line's number.
  std::string (*damage)(std::string);
  OdResult error;
  const char* said;
};

const Damage kDamages[] = {
    {"NotANumber",
     [](std::string e) { return replacedOnce(e, " 21\n" + num(kDamaged / 1000.0 + 0.125 - 0.75) + "\n", " 21\nnan\n"); },
     eBadDxfFile,
     ": group 21 holds no finite number (\"nan\")"},
    {"GarbledGroupCode", [](std::string e) { return replacedOnce(e, " 20\n", " 2x\n"); }, eBadDxfFile,
     " holds no group code"},
};

class DxfStagedDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(DxfStagedDamage, IsRaisedAtItsLine)
{
  const Damage& d = GetParam();
  std::string text = drawing();
  const std::string sound = entity(kDamaged);
  const size_t at = text.find(sound);
  ASSERT_NE(at, std::string::npos);
  const std::string damaged = d.damage(sound);
  ASSERT_NE(damaged, sound);
  text.replace(at, sound.size(), damaged);
  // The line the error names: the damaged group's.
  const size_t bad = at + std::mismatch(sound.begin(), sound.end(), damaged.begin()).first - sound.begin();
  size_t lineStart = text.rfind('\n', bad - 1);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  const unsigned line = lineAt(text, lineStart);
  Kit::TempDir dir;
  const auto file = dir.path("damaged.dxf");
  Kit::writeText(file, text);
  try {
    Kit::services().readFile(Kit::odPath(file));
    FAIL() << "read without error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), d.error) << e.description().toUtf8();
    EXPECT_NE(e.description().toUtf8().find("line " + std::to_string(line) + d.said), std::string::npos)
        << e.description().toUtf8() << " (line " << line << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfStagedDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A file cut after a group code among the entities the helper reads says
// where, and recovery keeps what came before.
TEST(DxfStagedRead, AFileCutAmongTheEntitiesNamesItsLine)
{
  std::string text = drawing();
  const size_t at = text.find(entity(kDamaged));
  ASSERT_NE(at, std::string::npos);
  text = text.substr(0, at + 4 + 5 + 4);   // "  0\nLINE\n  5\n"
  const unsigned line = lineAt(text, at + 9);
  Kit::TempDir dir;
  const auto file = dir.path("cut.dxf");
  Kit::writeText(file, text);
  try {
    Kit::services().readFile(Kit::odPath(file));
    FAIL() << "read without error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eDxfPartiallyRead) << e.description().toUtf8();
    EXPECT_NE(e.description().toUtf8().find("group code of line " + std::to_string(line)), std::string::npos)
        << e.description().toUtf8();
  }
}

} // namespace
