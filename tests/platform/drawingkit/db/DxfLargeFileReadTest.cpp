// A large file is read as a small one is: the same entities with the same
// coordinates to the last bit, comments passed over, and damage far into
// the file reported at its own line, in the strict read and in recovery
// alike, with line ends of either kind.
#include "DbTestKit.h"
#include <OdDbAuditInfo.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <OdKit.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kit = DbTestKit;

// Enough lines of more than a megabyte for the damage to stand far from the start.
const int kLines = 20000;
// The entity the damage is put into.
const int kDamaged = 15000;
// Lines before the first entity's type line, and lines of one entity.
const unsigned kHeadLines = 4;
const unsigned kEntityLines = 20;

// The coordinates of the i-th line: long decimals, short ones and ones with
// an exponent, each read its own way.
std::string coordinate(int i, int axis)
{
  switch ((i + axis) % 4) {
  case 0: return std::to_string(i) + "." + std::to_string(1000000 + i * 7 + axis);
  case 1: return std::to_string(i % 10) + ".5";
  case 2: return "-" + std::to_string(i) + ".25e-3";
  default: return "0";
  }
}

double expected(int i, int axis)
{
  return std::stod(coordinate(i, axis));
}

// The line of the group code of the pair of the entity (its type line
// being pair 0), from 1.
unsigned lineOf(int entity, int pair)
{
  return kHeadLines + 1 + unsigned(entity) * kEntityLines + unsigned(pair) * 2;
}

// Its handle and colour.
OdUInt64 handleOf(int i) { return OdUInt64(i) + 0x100; }
int colourOf(int i) { return i % 255 + 1; }

std::string entity(int i, const std::string& damaged = std::string())
{
  char handle[24];
  std::snprintf(handle, sizeof(handle), "%llX", static_cast<unsigned long long>(handleOf(i)));
  std::string s = "  0\nLINE\n  5\n" + std::string(handle) + "\n  8\n0\n 62\n" + std::to_string(colourOf(i)) + "\n";
  s += " 10\n" + coordinate(i, 0) + "\n 20\n" + coordinate(i, 1) + "\n 30\n" + coordinate(i, 2) + "\n";
  s += " 11\n" + coordinate(i, 3) + "\n 21\n" + coordinate(i, 4) + "\n 31\n" + coordinate(i, 5) + "\n";
  return damaged.empty() ? s : damaged;
}

// The file, the damaged entity's pairs replaced by the text made of it.
std::string drawing(const std::function<std::string(const std::string&)>& damage, bool crlf = false)
{
  std::string text = "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < kLines; ++i)
    text += i == kDamaged && damage ? damage(entity(i)) : entity(i);
  text += "  0\nENDSEC\n  0\nEOF\n";
  if (!crlf)
    return text;
  std::string out;
  out.reserve(text.size() * 9 / 8);
  for (char c : text) {
    if (c == '\n')
      out += '\r';
    out += c;
  }
  return out;
}

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
  const size_t at = text.find(what);
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

class KeptAudit : public OdDbAuditInfo {
public:
  KeptAudit() { setPrintDest(kSilent); }
  void printError(const OdString&, const OdString& value, const OdString&, const OdString& fix) override
  {
    text += value.toUtf8() + " -> " + fix.toUtf8() + "\n";
  }
  std::string text;
};

// Recovery reads the file through a stream of the file system, as the
// strict read does.
OdDbDatabasePtr recover(const std::filesystem::path& file, OdDbAuditInfo* audit)
{
  OdStreamBufPtr stream =
      odrxSystemServices()->createFile(Kit::odPath(file), Oda::kFileRead, Oda::kShareDenyWrite, Oda::kOpenExisting);
  return Kit::services().recoverFile(stream.get(), audit);
}

std::vector<OdDbLinePtr> lines(OdDbDatabase* db)
{
  std::vector<OdDbLinePtr> out;
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    out.push_back(OdDbLine::cast(it->objectId().safeOpenObject().get()));
  return out;
}

// Every line but the damaged one has its coordinates exactly.
void expectLines(OdDbDatabase* db, size_t count)
{
  const std::vector<OdDbLinePtr> all = lines(db);
  ASSERT_EQ(all.size(), count);
  for (int i = 0; i < int(all.size()); ++i) {
    if (i == kDamaged)
      continue;
    ASSERT_FALSE(all[size_t(i)].isNull()) << i;
    const OdGePoint3d s = all[size_t(i)]->startPoint(), e = all[size_t(i)]->endPoint();
    ASSERT_EQ(s, OdGePoint3d(expected(i, 0), expected(i, 1), expected(i, 2))) << "line " << i;
    ASSERT_EQ(e, OdGePoint3d(expected(i, 3), expected(i, 4), expected(i, 5))) << "line " << i;
    ASSERT_EQ(OdUInt64(all[size_t(i)]->objectId().getHandle()), handleOf(i)) << "line " << i;
    ASSERT_EQ(all[size_t(i)]->colorIndex(), colourOf(i)) << "line " << i;
  }
}

struct LargeCase {
  const char* name;
  std::function<std::string(const std::string&)> damage;
  bool crlf;
  // The strict read's error (eOk: it reads) and the text its message and
  // the recovery's report hold.
  OdResult error;
  std::string said;
  // Lines recovery keeps.
  size_t kept;
};

std::string at(unsigned line) { return "line " + std::to_string(line); }

const LargeCase kCases[] = {
    {"Sound", nullptr, false, eOk, "", kLines},
    {"SoundWithCrLf", nullptr, true, eOk, "", kLines},
    {"Comments", [](const std::string& e) { return replaced(e, " 10\n", "999\na comment\n999\n\n 10\n"); }, false, eOk,
     "", kLines},
    {"IntegerWrittenAsAReal",
     [](const std::string& e) { return replaced(e, " 62\n" + std::to_string(colourOf(kDamaged)), " 62\n3.0"); },
     false, eOk, "", kLines},
    {"GroupCodesWithoutPadding", [](const std::string& e) { return replaced(replaced(e, " 10\n", "10\n"), "  8\n", "8\n"); },
     false, eOk, "", kLines},
    {"GarbledGroupCode", [](const std::string& e) { return replaced(e, " 20\n", " 2x\n"); }, false, eBadDxfFile,
     at(lineOf(kDamaged, 5)) + " holds no group code", kLines},
    {"GarbledGroupCodeWithCrLf", [](const std::string& e) { return replaced(e, " 20\n", " 2x\n"); }, true, eBadDxfFile,
     at(lineOf(kDamaged, 5)) + " holds no group code", kLines},
    {"GroupCodeOutOfRange", [](const std::string& e) { return replaced(e, " 31\n", "5000\n"); }, false, eBadDxfFile,
     at(lineOf(kDamaged, 9)) + " holds no group code", kLines},
    {"NotANumber", [](const std::string& e) { return replaced(e, " 21\n" + coordinate(kDamaged, 4), " 21\nnan"); },
     false, eBadDxfFile, at(lineOf(kDamaged, 8) + 1) + ": group 21 holds no finite number (\"nan\")", kLines},
    {"NumberBeyondTheDoubles",
     [](const std::string& e) { return replaced(e, " 21\n" + coordinate(kDamaged, 4), " 21\n-1e400"); }, false,
     eBadDxfFile, at(lineOf(kDamaged, 8) + 1) + ": group 21 holds no finite number (\"-1e400\")", kLines},
};

class DxfLargeFile : public ::testing::TestWithParam<LargeCase> {};

TEST_P(DxfLargeFile, ReadsAsASmallFileDoes)
{
  const LargeCase& c = GetParam();
  Kit::TempDir dir;
  const auto file = dir.path("large.dxf");
  Kit::writeText(file, drawing(c.damage, c.crlf));
  ASSERT_GT(std::filesystem::file_size(file), size_t(1) << 20);
  try {
    OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(file));
    EXPECT_EQ(c.error, eOk) << "read without error";
    expectLines(db, kLines);
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), c.error) << e.description().toUtf8();
    EXPECT_NE(e.description().toUtf8().find(c.said), std::string::npos) << e.description().toUtf8();
  }
  if (c.error == eOk)
    return;
  KeptAudit audit;
  OdDbDatabasePtr db = recover(file, &audit);
  ASSERT_FALSE(db.isNull());
  EXPECT_NE(audit.text.find(c.said), std::string::npos) << audit.text;
  expectLines(db, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfLargeFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that ends after a group code far into it says where.
TEST(DxfLargeFileEnd, AFileCutAfterAGroupCodeNamesItsLine)
{
  Kit::TempDir dir;
  const auto file = dir.path("cut.dxf");
  std::string text = drawing(nullptr);
  text = text.substr(0, text.find(entity(kDamaged)) + 4 + 5 + 4);   // "  0\nLINE\n  5\n"
  Kit::writeText(file, text);
  try {
    Kit::services().readFile(Kit::odPath(file));
    FAIL() << "read without error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eDxfPartiallyRead) << e.description().toUtf8();
    EXPECT_NE(e.description().toUtf8().find("group code of " + at(lineOf(kDamaged, 1))), std::string::npos)
        << e.description().toUtf8();
  }
  KeptAudit audit;
  OdDbDatabasePtr db = recover(file, &audit);
  ASSERT_FALSE(db.isNull());
  EXPECT_EQ(lines(db).size(), size_t(kDamaged));
}

} // namespace
