// The kit services: files through the kernel's file buffer (real files in a
// temporary folder), file times and sizes, warnings on the command line,
// and the texts of the kit's codes from the message table.
#include "JxSysVarTestSupport.h"
#include "JxKitMessages.h"
#include <CJxFileBuf.h>
#include <OdError.h>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include "JxRunAsUser.h"
#include <cstdarg>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

// The environment is shared by the tests here, so what one test leaves in the hub is there for the
// next. A test that counts the hub's lines has to clear them first.
CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }
CODASystemServices& kit() { return env().kitServices; }

// Hands its variable arguments to formatMessage as a pointer to a va_list. Nothing checks their
// types, so they must fit the placeholders of the code's text: wide strings for names, an int for
// the %d of 454.
OdString format(unsigned code, ...)
{
  va_list args;
  va_start(args, code);
  const OdString text = kit().formatMessage(code, &args);
  va_end(args);
  return text;
}

QString q(const OdString& s) { return QString::fromStdWString(s.str()); }

struct TextCase {
  unsigned code;
  const char* text;
};

} // namespace

// Codes index the table directly and start at 0, so 838 as the last code means 839 entries.
TEST(KitMessages, TheTableHasOneEntryPerCodeUpTo838)
{
  EXPECT_EQ(NJxKitMessages::kCount, 839u);
  // Both ends of 319-446 count, which makes 446 - 319 + 1 = 128 codes. The sum is 154, leaving 685
  // entries of another kind. A text given to one of the empty codes must lower the sum below.
  int empty = 0;
  for (unsigned c = 0; c < NJxKitMessages::kCount; ++c)
    if (NJxKitMessages::kEntries[c].kind == NJxKitMessages::Kind::None)
      ++empty;
  // 150, 175, 294, 295, 319-446, 448, 449 and the 20 notice codes without text.
  EXPECT_EQ(empty, 3 + 1 + 128 + 2 + 20);
}

TEST(KitMessages, TextsWithoutArguments)
{
  // With a null argument list the text comes back as the table holds it, so 454 keeps its bare %d,
  // while 150 and 829 answer an empty text.
  const TextCase cases[] = {
    {0, "No error"}, {2, "Invalid Drawing"}, {42, "Invalid Dwg file Version"}, {48, "Can't open file"},
    {51, "No filename"}, {77, "Dwg file not recoverable"}, {254, "Not initialized yet"},
    {273, "eGuidNoAddress"}, {306, "Dwg file is encrypted"}, {308, "HostApp cannot decrypt data"},
    {447, "Tx application error"}, {150, ""}, {829, ""}, {454, "%d objects checked"},
    {524, "Not 1..255, ByBlock, or ByLayer"},
    {526, "Not ByLayer, ByBlock, ByPen, Foreground, LayerOff, LayerFrozen, None, ByColor, or ByACI"},
    {549, "Set to ByLayer"}, {777, "LineStyle ByBlock"}, {778, "LineStyle ByLayer"}, {813, "*Cancel*"},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(q(kit().formatMessage(c.code, nullptr)), QString::fromLatin1(c.text)) << c.code;
}

TEST(KitMessages, TextsFormattedWithTheKitsArguments)
{
  EXPECT_EQ(q(format(838, L"bad face")), QStringLiteral("Modeling operation error:\nbad face"));
  EXPECT_EQ(q(format(454, 12)), QStringLiteral("12 objects checked"));
  EXPECT_EQ(q(format(469, L"DASH")), QStringLiteral("LineStyle ByBlock has invalid name \"DASH\""));
  EXPECT_EQ(q(format(471, L"DASH")), QStringLiteral("LineStyle ByLayer has invalid name DASH"));
  EXPECT_EQ(q(format(508, L"0")), QStringLiteral("Set to default layer \"0\""));
  EXPECT_EQ(q(format(800, L"JxCIP", L"boom")), QStringLiteral("Error unloading module \"JxCIP\"\nOdError: boom"));
  EXPECT_EQ(q(format(814, L"a.dwg")), QStringLiteral("Saving to a.dwg ... "));
  EXPECT_EQ(q(format(150, 5)), QString()) << "a code without text stays empty";
}

// 839 is the first code past the last entry. The number in the fallback is the code itself: it
// appears with a null list too, and the argument 1 given with 5000 does not show.
TEST(KitMessages, CodesBeyondTheTableGiveTheFallback)
{
  EXPECT_EQ(q(kit().formatMessage(839, nullptr)), QStringLiteral("Unknown message (code: 839)"));
  EXPECT_EQ(q(format(5000, 1)), QStringLiteral("Unknown message (code: 5000)"));
  EXPECT_EQ(q(OdError(eNoFileName).description()), QStringLiteral("No filename")) << "the kit's errors use it";
}

// Gives each test a temporary folder of its own, as the framework makes a new fixture object per
// test. File names can therefore repeat between tests without one finding the other's files.
class KitFilesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    env();
    // A fatal failure in SetUp keeps the test's body from running, so no test works on paths in a
    // folder that was not made.
    ASSERT_TRUE(folder.isValid());
  }
  OdString path(const char* name) const { return CJxString(folder.filePath(QLatin1String(name))).toOdString(); }
  JxTest::TestUserTempDir folder;
};

TEST_F(KitFilesTest, CreateFileRefusesNoNameAndUnopenableFiles)
{
  // Caught by hand because the error's code matters as well as its type. ADD_FAILURE is not fatal,
  // so the cases after it still run.
  try {
    kit().createFile(OdString(), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNoFileName);
  }
  try {
    // The default arguments open an existing file and do not create one, hence the error for a
    // missing name.
    kit().createFile(path("missing.dwg"));
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eCantOpenFile);
  }
  try {
    // kCreateAlways makes the file but not the folders above it.
    kit().createFile(path("no/folder/new.dwg"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eCantOpenFile);
  }
}

TEST_F(KitFilesTest, WrittenBytesReadBack)
{
  {
    // The block ends the buffer's life: its only reference goes with the pointer, so the file is
    // closed before its size is asked and it is opened again.
    OdStreamBufPtr out = kit().createFile(path("data.bin"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    EXPECT_EQ(out->numRefs(), 1) << "the caller holds the only reference";
    out->putBytes("abcdef", 6);
  }
  EXPECT_EQ(kit().getFileSize(path("data.bin")), 6);
  OdStreamBufPtr in = kit().createFile(path("data.bin"));
  // One byte more than is read, and zeroed, so the six bytes end in a terminator for the string
  // comparison.
  char buffer[7] = {};
  in->getBytes(buffer, 6);
  EXPECT_STREQ(buffer, "abcdef");
  // The end is reported right after the sixth byte, before any read has failed; asking for one
  // byte more then throws.
  EXPECT_TRUE(in->isEof());
  EXPECT_THROW(in->getBytes(buffer, 1), OdError);
  try {
    // kCreateNew refuses a file that exists, where kCreateAlways above would have replaced it.
    kit().createFile(path("data.bin"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateNew);
    ADD_FAILURE() << "a new file over an existing one";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eCantOpenFile);
  }
}

// The kit maps the drawings it reads through the descriptor of the file a
// stream answers: the kernel's file buffer answers its own, and none once
// closed.
TEST_F(KitFilesTest, AFileBufferAnswersTheDescriptorOfItsFile)
{
  {
    OdStreamBufPtr out = kit().createFile(path("data.bin"), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    out->putBytes("abcdef", 6);
  }
  OdStreamBufPtr in = kit().createFile(path("data.bin"));
  const int fd = in->fileDescriptor();
  ASSERT_GE(fd, 0);
  // An inode number is unique only within its file system, so the device is compared too before
  // the two are taken for one file.
  struct stat byDescriptor = {}, byName = {};
  ASSERT_EQ(fstat(fd, &byDescriptor), 0);
  ASSERT_EQ(stat(folder.filePath(QStringLiteral("data.bin")).toLocal8Bit().constData(), &byName), 0);
  EXPECT_EQ(byDescriptor.st_ino, byName.st_ino);
  EXPECT_EQ(byDescriptor.st_dev, byName.st_dev);
  CJxFileBuf* buffer = dynamic_cast<CJxFileBuf*>(in.get());
  ASSERT_NE(buffer, nullptr);
  // Closes the file but not the object, which the smart pointer still holds, so the descriptor can
  // be asked for again.
  buffer->Close();
  EXPECT_EQ(in->fileDescriptor(), -1);
}

TEST_F(KitFilesTest, AccessFollowsTheKitsBits)
{
  QFile file(folder.filePath(QStringLiteral("ro.dwg")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(kit().accessFile(path("ro.dwg"), Oda::kFileRead));
  EXPECT_TRUE(kit().accessFile(path("ro.dwg"), Oda::kFileWrite));
  EXPECT_FALSE(kit().accessFile(path("none.dwg"), Oda::kFileRead));
  EXPECT_TRUE(kit().accessFile(path("none.dwg"), Oda::kFileWrite)) << "a new file in a writable folder";
  EXPECT_FALSE(kit().accessFile(path("no/folder/x.dwg"), Oda::kFileWrite));
  EXPECT_TRUE(kit().accessFile(path("ro.dwg"), 0)) << "no bits ask whether it exists";
  EXPECT_FALSE(kit().accessFile(path("none.dwg"), 0));
  // Comes after the check that expects write access, which would fail on a read-only file.
  file.setPermissions(QFileDevice::ReadOwner);
  // A read-only file as its owner sees it (root would write it all the same).
  ::chmod(folder.path().toLocal8Bit().constData(), 0755);
  JxTest::GiveToTestUser(file.fileName());
  // Each failed check sets its own bit, so one number names them all: 6 would mean that write (2)
  // and read-write (4) were both allowed.
  const int failed = JxTest::RunAsTestUser([this]() {
    int bits = 0;
    if (!kit().accessFile(path("ro.dwg"), Oda::kFileRead)) bits |= 1;
    if (kit().accessFile(path("ro.dwg"), Oda::kFileWrite)) bits |= 2;
    if (kit().accessFile(path("ro.dwg"), int(unsigned(Oda::kFileRead) | unsigned(Oda::kFileWrite)))) bits |= 4;
    if (kit().accessFile(path("none.dwg"), Oda::kFileRead)) bits |= 8;
    return bits;
  });
  EXPECT_EQ(failed, 0) << "1 read refused, 2 write allowed, 4 read-write allowed, 8 missing file readable";
}

TEST_F(KitFilesTest, TimesAndSizes)
{
  // A missing file answers -1, which keeps it apart from the empty file below, whose size is a
  // true 0.
  EXPECT_EQ(kit().getFileMTime(path("none")), -1);
  EXPECT_EQ(kit().getFileCTime(path("none")), -1);
  EXPECT_EQ(kit().getFileSize(path("none")), -1);
  QFile file(folder.filePath(QStringLiteral("empty")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_EQ(kit().getFileSize(path("empty")), 0);
  EXPECT_GE(kit().getFileMTime(path("empty")), 0);
  EXPECT_GE(kit().getFileCTime(path("empty")), 0);
}

TEST(KitServices, WarningsReachTheCommandLineFiltered)
{
  env().hub.lines.clear();
  // A warning with this identifier leaves no line, while the one with a null identifier below is
  // written.
  kit().warning("FNTSUBST", OdString(L"font substituted"));
  EXPECT_TRUE(env().hub.lines.isEmpty());
  // The filter drops the AcDb prefix of class names, turns AUDIT into CHECK even inside
  // RE-AUDITED, and ends the line with a newline.
  kit().warning(nullptr, OdString(L"AcDbLine AUDIT: AcDbCircle RE-AUDITED"));
  // Fatal, because the next line reads element 0.
  ASSERT_EQ(env().hub.lines.size(), 1);
  EXPECT_EQ(env().hub.lines[0], QStringLiteral("Line CHECK: Circle RE-CHECKED\n"));
}

TEST(KitServices, ModelerAndCodePage)
{
  EXPECT_EQ(kit().initModelerLibrary(), eNotImplementedYet);
  EXPECT_EQ(kit().uninitModelerLibrary(), eNotImplementedYet);
  env().hub.SetSystemCodepage(CP_ANSI_1252);
  EXPECT_EQ(kit().systemCodePage(), CP_ANSI_1252);
}
