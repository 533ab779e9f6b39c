// Files the kit cannot read: each gives an OdError with the code that says
// why, no database is left behind, and a database that was read into is
// empty again (and can read a good file after). Recovery reads what it can
// of a damaged file and reports the damage.
#include "DbTestKit.h"
#include <OdDbAuditInfo.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppProgressMeter.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <OdKit.h>
#include <OdMemoryStream.h>
#include <gtest/gtest.h>
#include <functional>
#include <unistd.h>

namespace {

using Kit = DbTestKit;

// The text of the ezdxf sample, made once for the program.
const std::string& sampleText()
{
  static const std::string text = [] {
    Kit::TempDir dir;
    Kit::dxftool("sample '" + dir.path("s.dxf").string() + "' R2013");
    return Kit::readText(dir.path("s.dxf"));
  }();
  return text;
}

// Where the marker occurs for the fourth time in the ENTITIES section (a
// few entities in).
size_t inEntities(const std::string& text, const std::string& marker)
{
  size_t at = text.find("ENTITIES\n");
  for (int i = 0; i < 4 && at != std::string::npos; ++i)
    at = text.find(marker, at + 1);
  return at;
}

std::string replaceFirst(std::string text, size_t at, const std::string& what, const std::string& with)
{
  if (at != std::string::npos)
    text.replace(at, what.size(), with);
  return text;
}

struct BadInput {
  const char* name;
  // The content of the file; null for a file that does not exist, and the
  // file is a folder when dir is set.
  std::function<std::string()> content;
  OdResult expected;
  bool dir = false;
  // What recovery makes of it: no drawing, a drawing, a drawing with the
  // entities read before the damage.
  enum Recovery { kNoDrawing, kDrawing, kEntities } recovery = kNoDrawing;
};

const BadInput kBadInputs[] = {
    {"MissingFile", nullptr, eFileNotFound},
    {"Folder", [] { return std::string(); }, eCantOpenFile, true},
    {"EmptyFile", [] { return std::string(); }, eUnknownFileType},
    {"OnlyBlankLines", [] { return std::string("\n\n   \n\r\n"); }, eUnknownFileType},
    {"PlainText", [] { return std::string("Dear reader,\nthis is no drawing.\n"); }, eUnknownFileType},
    {"BinaryNoise",
     [] {
       std::string s;
       for (int i = 0; i < 4096; ++i)
         s.push_back(char((i * 7919 + 13) % 256));
       return s;
     },
     eUnknownFileType},
    {"DwgFile", [] { return std::string("AC1032\0\0\0\0\0\0\x1f\x01\x02\x03\x04", 17) + std::string(200, '\x55'); },
     eInvalidDwgVersion},
    {"OldDwgFile", [] { return std::string("AC1015") + std::string(200, '\0'); }, eInvalidDwgVersion},
    {"BinaryDxf", [] { return std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\x02\0HEADER\0", 41); },
     eUnknownDxfFileFormat},
    {"TruncatedInEntities",
     [] {
       const std::string& t = sampleText();
       return t.substr(0, inEntities(t, "\n 20\n") + 1);
     },
     eDxfPartiallyRead, false, BadInput::kEntities},
    {"TruncatedAfterACode",
     [] {
       const std::string& t = sampleText();
       return t.substr(0, inEntities(t, "\n 20\n") + 5);
     },
     eDxfPartiallyRead, false, BadInput::kEntities},
    {"TruncatedInTheHeader",
     [] {
       const std::string& t = sampleText();
       return t.substr(0, t.find("$EXTMAX"));
     },
     eDxfPartiallyRead, false, BadInput::kDrawing},
    {"WithoutEof",
     [] {
       const std::string& t = sampleText();
       return t.substr(0, t.rfind("  0\nEOF"));
     },
     eDxfPartiallyRead, false, BadInput::kEntities},
    {"GarbledGroupCode",
     [] {
       const std::string& t = sampleText();
       return replaceFirst(t, inEntities(t, "\n 20\n"), "\n 20\n", "\n 2x\n");
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"GroupCodeOutOfRange",
     [] {
       const std::string& t = sampleText();
       return replaceFirst(t, inEntities(t, "\n 20\n"), "\n 20\n", "\n123456\n");
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"GroupCodeOfElevenDigits",
     [] {
       // Far beyond any code, and beyond what an int holds.
       const std::string& t = sampleText();
       return replaceFirst(t, inEntities(t, "\n 20\n"), "\n 20\n", "\n12345678901\n");
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"NotANumber",
     [] {
       const std::string& t = sampleText();
       const size_t value = inEntities(t, "\n 20\n") + 5;
       return t.substr(0, value) + "nan" + t.substr(t.find('\n', value));
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"NumberBeyondTheDoubles",
     [] {
       const std::string& t = sampleText();
       const size_t value = inEntities(t, "\n 20\n") + 5;
       return t.substr(0, value) + "-1e400" + t.substr(t.find('\n', value));
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"GarbledNumber",
     [] {
       const std::string& t = sampleText();
       const size_t at = inEntities(t, "\n 20\n");
       const size_t value = at + 5;
       const size_t end = t.find('\n', value);
       return t.substr(0, value) + "1.2.3e" + t.substr(end);
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"SectionNeverEnds",
     [] {
       const std::string& t = sampleText();
       const size_t blocks = t.find("BLOCKS\n");
       return replaceFirst(t, t.find("ENDSEC\n", blocks), "ENDSEC\n", "ENDSEX\n");
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"NotASection",
     [] { return std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n  0\nENDSEC\n  0\nTABLE\n  0\nEOF\n"); },
     eBadDxfFile, false, BadInput::kDrawing},
    {"BlockEndSpelledInMixedCase",
     [] {
       // The marker is no entity of the block, however it is spelled.
       const std::string& t = sampleText();
       return replaceFirst(t, t.rfind("\nENDBLK\n", t.find("ENTITIES\n")), "\nENDBLK\n", "\nEndBlk\n");
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"MeshWithoutSeqend",
     [] {
       // A polygon mesh (kept whole) whose vertices are not closed by a SEQEND.
       std::string vertex = "  0\nVERTEX\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 70\n64\n";
       return "  0\nSECTION\n  2\nENTITIES\n  0\nPOLYLINE\n  8\n0\n 66\n1\n 10\n0\n 20\n0\n 30\n0\n 70\n16\n"
              " 71\n2\n 72\n2\n" +
              vertex + vertex + vertex + vertex + "  0\nENDSEC\n  0\nEOF\n";
     },
     eBadDxfFile, false, BadInput::kEntities},
    {"TwoEntitiesOneHandle",
     [] {
       std::string t = sampleText();
       // The second LINE takes the first one's handle.
       const size_t first = t.find("\nLINE\n  5\n", t.find("ENTITIES\n"));
       const size_t h1 = first + 10;
       const std::string handle = t.substr(h1, t.find('\n', h1) - h1);
       const size_t second = t.find("\nLINE\n  5\n", h1);
       const size_t h2 = second + 10;
       return t.substr(0, h2) + handle + t.substr(t.find('\n', h2));
     },
     eBadDxfFile, false, BadInput::kEntities},
};

class DxfBadInput : public ::testing::TestWithParam<BadInput> {
protected:
  std::filesystem::path makeFile()
  {
    const BadInput& c = GetParam();
    const auto file = dir.path(std::string(c.name) + ".dxf");
    if (c.dir)
      std::filesystem::create_directory(file);
    else if (c.content)
      Kit::writeText(file, c.content());
    return file;
  }
  Kit::TempDir dir;
};

TEST_P(DxfBadInput, RaisesItsErrorAndLeavesNoDatabase)
{
  const auto file = makeFile();
  OdDbDatabasePtr db;
  try {
    db = Kit::services().readFile(Kit::odPath(file));
    FAIL() << "read without error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), GetParam().expected) << e.description().toUtf8();
    EXPECT_FALSE(e.description().isEmpty());
  }
  EXPECT_TRUE(db.isNull());
}

// The cases with content, read from memory.
class DxfBadStream : public DxfBadInput {};

std::vector<BadInput> streamCases()
{
  std::vector<BadInput> out;
  for (const BadInput& c : kBadInputs)
    if (c.content && !c.dir)
      out.push_back(c);
  return out;
}

TEST_P(DxfBadStream, DatabaseReadIntoIsEmptyAgainAndReadsAGoodFile)
{
  const std::string content = GetParam().content();
  OdDbDatabasePtr db = Kit::services().createDatabase(false);
  OdMemoryStreamPtr stream = OdMemoryStream::createFrom(content.data(), content.size());
  try {
    db->readFile(stream.get());
    FAIL() << "read without error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), GetParam().expected) << e.description().toUtf8();
  }
  EXPECT_TRUE(db->getBlockTableId().isNull());
  EXPECT_TRUE(db->getModelSpaceId().isNull());
  EXPECT_TRUE(db->getNamedObjectsDictionaryId().isNull());
  EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(0x20)).isNull());
  EXPECT_EQ(db->getFilename(), OdString());

  const std::string& good = sampleText();
  OdMemoryStreamPtr goodStream = OdMemoryStream::createFrom(good.data(), good.size());
  db->readFile(goodStream.get());
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  int count = 0;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    ++count;
  EXPECT_GT(count, 5);
}

// Recovery passes over the damage a reader can step over: it answers a
// drawing with what was read, and the report counts the damage. What it
// cannot read at all it reports, answering no drawing.
TEST_P(DxfBadStream, RecoveryReadsWhatItCan)
{
  const std::string content = GetParam().content();
  OdMemoryStreamPtr stream = OdMemoryStream::createFrom(content.data(), content.size());
  OdDbAuditInfo audit;
  audit.setPrintDest(OdDbAuditInfo::kSilent);
  OdDbDatabasePtr db = Kit::services().recoverFile(stream.get(), &audit);
  EXPECT_GT(audit.numErrors(), 0);
  if (GetParam().recovery == BadInput::kNoDrawing) {
    EXPECT_TRUE(db.isNull());
    return;
  }
  ASSERT_FALSE(db.isNull());
  EXPECT_GT(audit.numFixes(), 0);
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  int count = 0;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    ++count;
  if (GetParam().recovery == BadInput::kEntities) {
    EXPECT_GT(count, 0);
  }
  // What recovery answers is a sound drawing: the kit reads what it wrote.
  Kit::TempDir out;
  db->writeFile(Kit::odPath(out.path("recovered.dxf")), OdDb::kDxf, OdDb::vAC27);
  EXPECT_NO_THROW(Kit::services().readFile(Kit::odPath(out.path("recovered.dxf"))));
  const Kit::Audit ezdxf = Kit::audit(out.path("recovered.dxf"));
  EXPECT_EQ(ezdxf.errors, 0) << ezdxf.text;
}

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, DxfBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Cases, DxfBadStream, ::testing::ValuesIn(streamCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// An audit that keeps what it is told.
class KeptAudit : public OdDbAuditInfo {
public:
  KeptAudit() { setPrintDest(kSilent); }
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    lines.push_back(value.toUtf8() + " -> " + defaultValue.toUtf8());
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
  }
  std::vector<std::string> lines;
};

// A coordinate that is no finite number is no value a drawing holds: the
// strict read refuses the file, and recovery reports the value, its line
// and what it became, so the change is never a silent one.
TEST(DxfNumbers, ANumberThatIsNotFiniteIsReportedInTheAuditOfTheOpening)
{
  const std::string text = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\nNaN\n 20\n2.5\n 30\n0.0\n 11\ninf\n"
                           " 21\n4.0\n 31\n0.0\n  0\nENDSEC\n  0\nEOF\n";
  OdMemoryStreamPtr strict = OdMemoryStream::createFrom(text.data(), text.size());
  try {
    Kit::services().readFile(strict.get());
    FAIL() << "read without error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eBadDxfFile);
    EXPECT_NE(e.description().toUtf8().find("line 10"), std::string::npos) << e.description().toUtf8();
  }
  OdMemoryStreamPtr stream = OdMemoryStream::createFrom(text.data(), text.size());
  KeptAudit audit;
  OdDbDatabasePtr db = Kit::services().recoverFile(stream.get(), &audit);
  ASSERT_FALSE(db.isNull());
  EXPECT_GE(audit.numErrors(), 2);
  std::string all;
  for (const std::string& l : audit.lines)
    all += l + "\n";
  EXPECT_NE(all.find("line 10: group 10 holds no finite number (\"NaN\") -> 0"), std::string::npos) << all;
  EXPECT_NE(all.find("line 16: group 11 holds no finite number (\"inf\") -> 0"), std::string::npos) << all;
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  OdDbObjectIteratorPtr it = ms->newIterator();
  ASSERT_FALSE(it->done());
  OdDbLinePtr line = OdDbLine::cast(it->objectId().safeOpenObject().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(line->startPoint(), OdGePoint3d(0, 2.5, 0));
  EXPECT_EQ(line->endPoint(), OdGePoint3d(0, 4, 0));
}

// Services whose progress meter cuts the file being read short, once, at a
// page boundary: another program truncating a drawing while it is opened.
class CuttingMeter : public OdDbHostAppProgressMeter {
public:
  void start(const OdString&) override {}
  void stop() override {}
  void setLimit(int) override {}
  void meterProgress() override
  {
    if (!file.empty() && !cut) {
      cut = true;
      std::filesystem::resize_file(file, size_t(sysconf(_SC_PAGESIZE)) * 2);
    }
  }
  std::filesystem::path file;
  bool cut = false;
};

class CuttingServices : public OdDbHostAppServices {
public:
  OdDbHostAppProgressMeter* newProgressMeter() override { return &meter; }
  void releaseProgressMeter(OdDbHostAppProgressMeter*) override {}
  CuttingMeter meter;
};

// A drawing is read through a mapping of its file: a file cut short while
// it is read is an error of the read that says so, not a crash.
TEST(DxfFiles, AFileCutShortWhileItIsReadSaysSo)
{
  Kit::services();
  Kit::TempDir dir;
  const auto file = dir.path("cut.dxf");
  // Long enough for the cut to come well before the reader gets there.
  std::string text = "  0\nSECTION\n  2\nENTITIES\n";
  while (text.size() < (size_t(1) << 20))
    text += "  0\nLINE\n  8\n0\n 10\n1.5\n 20\n2.5\n 30\n0.0\n 11\n3.5\n 21\n4.5\n 31\n0.0\n";
  Kit::writeText(file, text + "  0\nENDSEC\n  0\nEOF\n");
  OdStaticRxObject<CuttingServices> services;
  services.meter.file = file;
  try {
    services.readFile(Kit::odPath(file));
    FAIL() << "read without error";
  } catch (const OdError& e) {
    EXPECT_TRUE(services.meter.cut);
    EXPECT_EQ(e.code(), eDxfPartiallyRead) << e.description().toUtf8();
    EXPECT_NE(e.description().toUtf8().find("cut short while it was read"), std::string::npos) << e.description().toUtf8();
  }
  // The kit reads on as before.
  Kit::writeText(file, sampleText());
  EXPECT_FALSE(Kit::services().readFile(Kit::odPath(file)).isNull());
}

// Services whose progress meter hears the quit asked for at the first step
// of a read, as a termination signal raises it.
class QuittingMeter : public OdDbHostAppProgressMeter {
public:
  void start(const OdString&) override {}
  void stop() override {}
  void setLimit(int) override {}
  void meterProgress() override { odSetQuitRequested(true); }
};

class QuittingServices : public OdDbHostAppServices {
public:
  OdDbHostAppProgressMeter* newProgressMeter() override { return &meter; }
  void releaseProgressMeter(OdDbHostAppProgressMeter*) override {}
  QuittingMeter meter;
};

// A quit asked for while a file is read stops the read at once, read
// strictly or recovered, small or large (a file of 8 MB has its entities
// made on helper threads): eDxfReadAborted, no drawing; once the quit is
// no longer asked for, the same file reads whole.
TEST(DxfFiles, AQuitAskedWhileAFileIsReadStopsTheRead)
{
  Kit::services();
  Kit::TempDir dir;
  for (size_t size : {size_t(64) << 10, size_t(8) << 20}) {
    const auto file = dir.path("quit.dxf");
    std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    size_t lines = 0;
    for (; text.size() < size; ++lines)
      text += "  0\nLINE\n  8\n0\n 10\n1.5\n 20\n2.5\n 30\n0.0\n 11\n3.5\n 21\n4.5\n 31\n0.0\n";
    Kit::writeText(file, text + "  0\nENDSEC\n  0\nEOF\n");
    for (bool recover : {false, true}) {
      OdStaticRxObject<QuittingServices> services;
      OdDbAuditInfo audit;
      audit.setPrintDest(OdDbAuditInfo::kSilent);
      try {
        if (recover) {
          OdStreamBufPtr stream =
            odrxSystemServices()->createFile(Kit::odPath(file), Oda::kFileRead, Oda::kShareDenyWrite, Oda::kOpenExisting);
          services.recoverFile(stream.get(), &audit);
        } else {
          services.readFile(Kit::odPath(file));
        }
        odSetQuitRequested(false);
        FAIL() << "read to its end, " << size << " bytes" << (recover ? ", recovered" : "");
      } catch (const OdError& e) {
        odSetQuitRequested(false);
        EXPECT_EQ(e.code(), eDxfReadAborted) << e.description().toUtf8();
      }
    }
    OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(file));
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
    size_t read = 0;
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      ++read;
    EXPECT_EQ(read, lines);
  }
}

// The format is found from the content, whatever the file is called: DXF
// text in a template or standards file reads as DXF, a drawing file holding
// DWG says so even when it is called .dxf.
TEST(DxfSniffing, ContentDecidesTheFormat)
{
  Kit::TempDir dir;
  for (const char* name : {"drawing.dwt", "standards.dws", "odd.dwg", "noextension"}) {
    Kit::writeText(dir.path(name), sampleText());
    OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(dir.path(name)));
    EXPECT_EQ(db->originalFileType(), OdDb::kDxf) << name;
    EXPECT_FALSE(db->getModelSpaceId().isNull()) << name;
  }
  Kit::writeText(dir.path("disguised.dxf"), std::string("AC1027") + std::string(100, '\0'));
  try {
    Kit::services().readFile(Kit::odPath(dir.path("disguised.dxf")));
    FAIL() << "DWG read";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidDwgVersion);
  }
}

TEST(DxfSniffing, WritingDwgOrDxfBeforeR12SaysItIsNotDone)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  struct Case { OdDb::SaveType type; OdDb::DwgVersion version; };
  for (const Case& c : {Case{OdDb::kDwg, OdDb::vAC27}, Case{OdDb::kDxf, OdDb::vAC10}, Case{OdDb::kDxf, OdDb::vAC09}}) {
    try {
      db->writeFile(Kit::odPath(dir.path("out")), c.type, c.version);
      ADD_FAILURE() << "written: " << int(c.type) << " " << int(c.version);
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eNotImplementedYet);
    }
  }
}

} // namespace
