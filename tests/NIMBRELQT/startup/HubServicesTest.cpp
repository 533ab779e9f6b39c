// The hub's small services inside the test program's application object:
// the version numbers, the version of the shipped default files, the open
// dialog's default extension, the recovery names, the lock of the
// temporary folder, the file-name services of the file search and the
// file dialogs handed on to the file dialog library.
#include "CJxApplication.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxModules.h"
#include "CJxSystemServicesImpl.h"
#include <CJxFileDialog.h>
#include <CJxUtils.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The one hub of the test program's application object, shared by all tests here, so what a test
// sets on it (the temporary folder's lock, the open filter) lasts beyond that test unless it is
// undone.
CJxSystemServicesImpl& hub() { return *GetApp()->GetJxSystemServicesImpl(); }

// Makes the missing folders first, since QFile::open creates a file but no folder. The ASSERT
// leaves only this helper: the calling test records the failure and goes on. The file is closed on
// return, so its bytes can be read at once.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(HubVersion, NumbersCutTheYearToTwoDigits)
{
  // Starting at -1, which is none of the expected numbers, an output the call left untouched shows
  // up.
  int major = -1, minor = -1, build = -1, revision = -1;
  EXPECT_TRUE(CJxSystemServicesImpl::GetVersionImpl(&major, &minor, &build, &revision));
  EXPECT_EQ(major, 15);
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(build, 1);
  EXPECT_EQ(revision, 22);
  // Any of them may be left out.
  minor = revision = -1;
  // Null skips a number without shifting the others: minor and revision, set back to -1 above,
  // must still receive 0 and 22.
  EXPECT_TRUE(hub().GetVersion(nullptr, &minor, nullptr, &revision));
  EXPECT_EQ(minor, 0);
  EXPECT_EQ(revision, 22);
  EXPECT_EQ(hub().GetVersion(), CJxString(L"15.0.1.22"));
}

// One version.xml and the version read from it; an empty version is the answer expected when none
// can be read.
struct AppDataCase {
  const char* name;
  const char* file;  // version.xml's content; null: no file
  const char* version;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const AppDataCase& c, std::ostream* os) { *os << c.name; }

class AppDataVersion : public ::testing::TestWithParam<AppDataCase> {
protected:
  // The application folder is a setting of the whole process. It is saved here and put back in
  // TearDown, which runs even when an ASSERT ends the test early; otherwise later tests would look
  // beside a temporary folder already deleted.
  void SetUp() override { m_saved = CJxUtils::applicationDirPath(); }
  void TearDown() override { SetApplicationDirPath(m_saved); }
  CJxString m_saved;
};

// The file is found from the application folder as "../Default Files/version.xml".
TEST_P(AppDataVersion, IsTheProductVersionOfTheDefaultFiles)
{
  const AppDataCase& c = GetParam();
  QTemporaryDir root;
  // The bin folder has to exist: on Unix a path such as bin/../Default Files does not open when
  // bin is missing, even though ".." leaves it again.
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bin")));
  if (c.file)
    writeFile(root.filePath(QStringLiteral("Default Files/version.xml")), c.file);
  SetApplicationDirPath(CJxString(root.filePath(QStringLiteral("bin"))));
  EXPECT_EQ(hub().GetAppDataVersion().toQString(), QString::fromLatin1(c.version));
}

// Group and setting names are matched without regard to case. A missing file, a missing key, a
// missing group and text that is not XML all give the same empty version. The lambda turns each
// case's name into the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Files, AppDataVersion, ::testing::Values(
  AppDataCase{"AsShipped",
              "<settings><group name=\"product\"><setting name=\"version\" type=\"QString\" value=\"12.3.0\"/>"
              "</group></settings>",
              "12.3.0"},
  AppDataCase{"GroupNamedInAnyCase",
              "<settings><group name=\"PRODUCT\"><setting name=\"Version\" type=\"QString\" value=\"7.1.0\"/>"
              "</group></settings>",
              "7.1.0"},
  AppDataCase{"NoFile", nullptr, ""},
  AppDataCase{"NoVersionKey",
              "<settings><group name=\"product\"><setting name=\"name\" type=\"QString\" value=\"x\"/>"
              "</group></settings>",
              ""},
  AppDataCase{"NoProductGroup",
              "<settings><group name=\"other\"><setting name=\"version\" type=\"QString\" value=\"1.0.0\"/>"
              "</group></settings>",
              ""},
  AppDataCase{"NotXml", "version=1.0.0", ""}),
  [](const ::testing::TestParamInfo<AppDataCase>& info) { return std::string(info.param.name); });

TEST(HubVersion, TheBuildsDefaultFilesHaveTheSettingsVersion)
{
  // Reads the files beside the test program's real application folder. Only the form is checked,
  // three numbers joined by dots, so a new version number does not break the test.
  const QString version = hub().GetAppDataVersion().toQString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
    << version.toStdString();
}

// OPENFILTERINDEX chooses the extension; without the kit there is no
// variable and the answer is the first.
TEST(HubOpenExtension, FollowsTheOpenFilter)
{
  EXPECT_EQ(hub().GetOpenDefaultExtension(), CJxString(L".dwg"));
  // The three objects are handed over by address, so they must outlive the kit;
  // UninitializeDWGDirect runs before they go out of scope.
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
  // Keeps what the start of the kit writes to stderr out of the test's output. The capture has to
  // be ended by GetCapturedStderr, whose text is dropped.
  testing::internal::CaptureStderr();
  GetApp()->InitializeDWGDirect(&extended, &ui, &lisp);
  testing::internal::GetCapturedStderr();
  CJxHostAppServicesImpl* host = hub().GetHostAppServicesImpl();
  ASSERT_NE(host, nullptr);
  // Indexed by OPENFILTERINDEX: 1 gives .dxf and 4 gives .dwt, while 0, 5 and 6 all give .dwg.
  const wchar_t* const expected[] = {L".dwg", L".dxf", L".dwf", L".dws", L".dwt", L".dwg", L".dwg"};
  for (int index = 0; index <= 6; ++index) {
    host->setOPENFILTERINDEX(index);
    EXPECT_EQ(hub().GetOpenDefaultExtension(), CJxString(expected[index])) << "OPENFILTERINDEX " << index;
  }
  // The loop leaves the variable at 6. It is set to 0 while the kit still runs, since the variable
  // belongs to the kit.
  host->setOPENFILTERINDEX(0);
  GetApp()->UninitializeDWGDirect();
}

// A missing file's path and whether ShowErrorMessage is expected to answer true for it.
struct QuietCase {
  const char* path;
  bool reported;
};
class MissingFileReport : public ::testing::TestWithParam<QuietCase> {};

TEST_P(MissingFileReport, IsLeftOutForTheFilesEveryInstallationLacks)
{
  EXPECT_EQ(hub().ShowErrorMessage(CJxString(QString::fromLatin1(GetParam().path))), GetParam().reported)
    << GetParam().path;
}

// The whole last part of the path decides, in any case of letters: /opt/x/Startup.Rx is left out,
// but txt.shx.bak and acad.rx/child are reported because their last parts are other names. The
// extension alone is not enough, as other.pat and myshapes.shx show.
INSTANTIATE_TEST_SUITE_P(Names, MissingFileReport, ::testing::Values(
  QuietCase{"acad.rx", false}, QuietCase{"/opt/x/Startup.Rx", false}, QuietCase{"support/ACAD.PAT", false},
  QuietCase{"fonts/acadiso.pat", false}, QuietCase{"txt.shx", false}, QuietCase{"other.pat", true},
  QuietCase{"txt.shx.bak", true}, QuietCase{"acad.rx/child", true}, QuietCase{"myshapes.shx", true}));

TEST(HubFileNames, CleanNameIsTheUpperCaseFilePartOfTheCleanedPath)
{
  // The path is cleaned to a/c.shx, its file part is c.shx, and that becomes C.SHX.
  EXPECT_EQ(CJxSystemServicesImpl::GetCleanFileName(CJxString(L"a/b/../c.shx")), CJxString(L"C.SHX"));
  EXPECT_EQ(CJxSystemServicesImpl::GetCleanFileName(CJxString(L"./Plan é.dwg")), CJxString(L"PLAN É.DWG"));
  // Cleaning drops the slash at the end before the file part is taken; taken first, the file part
  // would be empty.
  EXPECT_EQ(CJxSystemServicesImpl::GetCleanFileName(CJxString(L"folder/")), CJxString(L"FOLDER"));
}

// Each test gets its own empty folder, deleted with the fixture. The same file is given as a
// QString for Qt's calls and as a CJxString for the hub's.
class HubFileValidity : public ::testing::Test {
protected:
  QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
  CJxString name(const char* n) const { return CJxString(path(n)); }
  QTemporaryDir m_dir;
};

TEST_F(HubFileValidity, AFileThatExistsOrCanBeMadeIsValidAndNothingIsLeftBehind)
{
  writeFile(path("There.dwg"), "x");
  EXPECT_EQ(hub().FCUI_Valid_File_Name(name("There.dwg"), true), 0);
  // Where file names are case sensitive this is a second name that does not exist yet, and it is
  // valid too.
  EXPECT_EQ(hub().FCUI_Valid_File_Name(name("there.DWG"), false), 0);
  EXPECT_EQ(hub().FCUI_Valid_File_Name(name("new.dwg"), true), 0);
  EXPECT_TRUE(hub().IsValidFileName(name("new.dwg")));
  // Hidden files are listed as well, so a test file left under a dotted name would be seen.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("There.dwg")});
  QFile there(path("There.dwg"));
  ASSERT_TRUE(there.open(QIODevice::ReadOnly));
  // The old content proves that checking an existing file neither emptied nor rewrote it.
  EXPECT_EQ(there.readAll(), QByteArray("x"));
}

TEST_F(HubFileValidity, ANameInAFolderThatDoesNotExistIsNotValid)
{
  EXPECT_EQ(hub().FCUI_Valid_File_Name(name("missing/new.dwg"), true), 5);
  EXPECT_EQ(hub().FCUI_Valid_File_Name(name("missing/new.dwg"), false), 5);
  EXPECT_FALSE(hub().IsValidFileName(name("missing/new.dwg")));
  EXPECT_FALSE(hub().IsValidFileName(CJxString()));
  // The check must not create the missing folder in order to try the name.
  EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

// The test file is never made through a link: the file the link names
// stays unmade.
TEST_F(HubFileValidity, ALinkToNoFileIsNotFollowed)
{
  ASSERT_TRUE(QFile::link(path("target.dwg"), path("link.dwg")));
  // The answer is left unchecked; only the effect on the disk matters here.
  hub().FCUI_Valid_File_Name(name("link.dwg"), true);
  EXPECT_FALSE(QFileInfo::exists(path("target.dwg")));
  // QFileInfo::exists follows links and would be false for this one, so isSymLink is asked
  // instead: the link itself must survive.
  EXPECT_TRUE(QFileInfo(path("link.dwg")).isSymLink());
}

struct RecoveryCase {
  const char* name;
  std::vector<const char*> present;  // files already in the folder
  const char* expected;
};
void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }
class RecoveryNames : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(RecoveryNames, TakeTheFirstFreeName)
{
  QTemporaryDir dir;
  for (const char* f : GetParam().present)
    writeFile(dir.filePath(QString::fromLatin1(f)), "x");
  // RecoveryName is given the folder with its closing slash, and the expected path is built from
  // the same string.
  const QString folder = dir.path() + QLatin1Char('/');
  EXPECT_EQ(CJxSystemServicesImpl::RecoveryName(folder, QStringLiteral("Plan"), QStringLiteral("dwg"),
                                                QStringLiteral("2015-03-01")),
            folder + QString::fromLatin1(GetParam().expected));
}

// The first name carries no number and the next ones count from 0: with the plain name and _0_
// taken, the answer is _1_. Files of another date or of the drawing "Plans" do not take a name of
// "Plan".
INSTANTIATE_TEST_SUITE_P(Folders, RecoveryNames, ::testing::Values(
  RecoveryCase{"Empty", {}, "Plan_recover_2015-03-01.dwg"},
  RecoveryCase{"FirstTaken", {"Plan_recover_2015-03-01.dwg"}, "Plan_recover_0_2015-03-01.dwg"},
  RecoveryCase{"TwoTaken", {"Plan_recover_2015-03-01.dwg", "Plan_recover_0_2015-03-01.dwg"},
               "Plan_recover_1_2015-03-01.dwg"},
  // A copy a crash cut short keeps its name taken.
  RecoveryCase{"CutShortCopy", {"Plan_recover_2015-03-01.dwg.part"}, "Plan_recover_0_2015-03-01.dwg"},
  RecoveryCase{"OtherDayOrDrawing", {"Plan_recover_2015-02-28.dwg", "Plans_recover_2015-03-01.dwg"},
               "Plan_recover_2015-03-01.dwg"}),
  [](const ::testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

// The folder always holds one open file of this run, until the lock moves
// or is dropped.
TEST(HubTempFolder, TheLockIsOneFileThatMovesWithTheFolder)
{
  QTemporaryDir first, second;
  hub().LockTempFolder(CJxString(first.path()));
  EXPECT_EQ(QDir(first.path()).entryList(QStringList{QStringLiteral("*.tmp")}, QDir::Files).size(), 1);
  hub().LockTempFolder(CJxString(second.path()));
  // Files of every name are listed here, not just *.tmp, so the move must leave nothing in the old
  // folder.
  EXPECT_TRUE(QDir(first.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(QDir(second.path()).entryList(QStringList{QStringLiteral("*.tmp")}, QDir::Files).size(), 1);
  // The hub outlives this test, so the lock is dropped before the temporary folders are deleted.
  hub().RemoveTemporaryFiles();
  EXPECT_TRUE(QDir(second.path()).entryList(QDir::Files).isEmpty());
}

// The hub's file dialogs hand every argument to the file dialog library;
// without a place for the answer no dialog is asked for. The single answer
// is emptied first, so a cancelled dialog leaves no earlier name in it.
TEST(HubFileDialogs, AreHandedOnAndNeedAPlaceForTheAnswer)
{
  std::vector<CJxFileDialog::Request> asked;
  std::vector<CJxString> answer{CJxString(L"/drawings/a.dxf"), CJxString(L"/drawings/b.dxf")};
  // The answerer stands in for the user. It holds asked and answer by reference, so changing
  // answer later changes what the next dialog gives, and each request that gets through is
  // recorded.
  CJxFileDialog::SetAnswerer([&](const CJxFileDialog::Request& r) { asked.push_back(r); return answer; });
  CJxUserIO::_FileNameRetVal chosen = CJxUserIO::eFileNameCancelled;
  const auto none = CJxUserIO::eFileNameNoFlags;

  // The cast picks the overload, since a bare nullptr fits both the single and the several form.
  // Both refuse with -5001.
  EXPECT_EQ(hub().FileDialog(&chosen, static_cast<CJxString*>(nullptr), 0, CJxUserIO::eFileNameOpen, CJxString(L"Open"),
                             CJxString(L"dxf"), CJxString(), CJxString(), nullptr, nullptr, none, nullptr), -5001);
  EXPECT_EQ(hub().FileDialog(&chosen, static_cast<std::vector<CJxString>*>(nullptr), 0, CJxUserIO::eFileNameOpen,
                             CJxString(L"Open"), CJxString(L"dxf"), CJxString(), CJxString(), nullptr, nullptr, none,
                             nullptr), -5001);
  EXPECT_TRUE(asked.empty());

  CJxString one(L"earlier.dxf");
  EXPECT_EQ(hub().FileDialog(&chosen, &one, 0, CJxUserIO::eFileNameSave, CJxString(L"Save Drawing As"), CJxString(L"dxf"),
                             CJxString(), CJxString(L"plan"), nullptr, nullptr, none, nullptr), 5100);
  EXPECT_EQ(chosen, CJxUserIO::eFileNameChosen);
  // Two names were answered; the single form keeps the first.
  EXPECT_EQ(one.toQString(), QStringLiteral("/drawings/a.dxf"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].type, CJxUserIO::eFileNameSave);
  EXPECT_EQ(asked[0].caption.toQString(), QStringLiteral("Save Drawing As"));
  EXPECT_EQ(asked[0].initialName.toQString(), QStringLiteral("plan"));

  std::vector<CJxString> many;
  EXPECT_EQ(hub().FileDialog(&chosen, &many, 0, CJxUserIO::eFileNameOpen, CJxString(L"Select files"), CJxString(L"dxf"),
                             CJxString(), CJxString(), nullptr, nullptr, none, nullptr), 5100);
  EXPECT_EQ(many.size(), 2u);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[1].many);

  // An empty answer plays the cancelled dialog. Both chosen and one hold earlier results at this
  // point, so the checks below show that each is overwritten.
  answer.clear();
  one = CJxString(L"earlier.dxf");
  EXPECT_NE(hub().FileDialog(&chosen, &one, 0, CJxUserIO::eFileNameOpen, CJxString(L"Open"), CJxString(L"dxf"),
                             CJxString(), CJxString(), nullptr, nullptr, none, nullptr), 5100);
  EXPECT_EQ(chosen, CJxUserIO::eFileNameCancelled);
  EXPECT_TRUE(one.empty());
  // The answerer refers to locals of this test and must be removed before they are gone.
  CJxFileDialog::SetAnswerer(nullptr);
}

} // namespace
