// File locations: getter forms, stored lists, the folder copy, the user data
// folder and its path builders, and the defaults that BuildPaths gives.
#include "CJxProfileManagerImpl.h"
#include "CJxProfileVariablesHook.h"
#include "CJxSystemFilesImpl.h"
#include "SettingsTestEnvironment.h"
#include <QDir>
#include <QFileInfo>

namespace {

// Stands in for the profile variables a test needs to steer. A test may change the members between
// calls, and anything not overridden still comes from the base hook.
class TestVariables : public CJxProfileVariablesHook {
public:
  int language = 0;
  // Turns the documents prefix into an empty string, the case
  // DrawingsNeverGoToTheRootWithoutADocumentsFolder builds on.
  bool noDocuments = false;
  int getLANGUAGE() const override { return language; }
  CJxString getMYDOCUMENTSPREFIX() const override
  {
    return noDocuments ? CJxString() : CJxProfileVariablesHook::getMYDOCUMENTSPREFIX();
  }
};

// Keeps order, duplicates and empty strings as given, so a test can hand over {"A", "a"} or {"",
// "/kept"} and see what the code under test makes of them.
std::vector<CJxString> list(std::initializer_list<const char*> entries)
{
  std::vector<CJxString> result;
  for (const char* e : entries)
    result.emplace_back(e);
  return result;
}

} // namespace

class SystemFilesTest : public SettingsTest {
protected:
  void SetUp() override
  {
    SettingsTest::SetUp();
    CJxProfileVariablesHook::Register(&m_variables);
    m_manager = std::make_unique<CJxProfileManagerImpl>();
    // UserData() repeats this version as the folder name, so the two must change together.
    m_manager->SetUserVersion(CJxString(L"19.1.0"));
  }
  void TearDown() override
  {
    // The hook was given the address of a fixture member, and googletest destroys the fixture
    // after each test. Withdrawing it here keeps a dangling pointer from reaching the next test.
    CJxProfileVariablesHook::Register(nullptr);
    // The storage type is set through a static call and outlives the objects of a test. Without
    // the reset the 4 set in PrintSettingsFollowTheStorageType would carry over into later tests.
    CJxSystemFilesImpl::SetPlotSettingsStorageType(0);
    m_manager.reset();
    SettingsTest::TearDown();
  }
  // Builds the text alone and touches no disk, so tests can also use it to check that the folder
  // does not exist.
  QString UserData() const { return UserDataRoot() + "/19.1.0"; }

  TestVariables m_variables;
  std::unique_ptr<CJxProfileManagerImpl> m_manager;
};

struct FolderFormCase {
  const char* stored;
  const char* got;
};

// googletest finds this by the argument type and uses it in failure messages. Without it a case
// would be shown as raw bytes.
void PrintTo(const FolderFormCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

// Needs neither the settings fixture nor a manager, because the cases only go through setters and
// getters and never reach the disk.
class FolderForm : public ::testing::TestWithParam<FolderFormCase> {};

TEST_P(FolderForm, GetterEndsWithOneSeparator)
{
  CJxSystemFilesImpl files;
  files.SetTempPath(CJxString(GetParam().stored));
  files.SetXRefPath(CJxString(GetParam().stored));
  // The second entry shows that a list is put in form entry by entry. With "" stored, the expected
  // list is {"", "/kept/"}: an empty entry stays in its place and gains no separator.
  files.SetFontsPath(list({GetParam().stored, "/kept"}));
  EXPECT_EQ(files.GetTempPath(), CJxString(GetParam().got));
  EXPECT_EQ(files.GetXRefPath(), CJxString(GetParam().got));
  EXPECT_EQ(files.GetFontsPath(), list({GetParam().got, "/kept/"}));
}

// A run of trailing separators shrinks to one, and backslashes count as separators: "/a" followed
// by two backslashes gives "/a/". A text of nothing but separators, "///", gives an empty path and
// not the root "/".
INSTANTIATE_TEST_SUITE_P(Values, FolderForm,
                         ::testing::Values(FolderFormCase{"/a/b//", "/a/b/"}, FolderFormCase{"", ""},
                                           FolderFormCase{"///", ""}, FolderFormCase{"/a\\\\", "/a/"},
                                           FolderFormCase{"/tmp/x", "/tmp/x/"}));

// Two kinds of location are compared. The temporary path is stored as it was set and put in form
// by its getter, while the alias path "/a/./b//c" also loses its "." and its doubled separator.
TEST_F(SystemFilesTest, StoredValuesAreSavedAsSetAndCleanedWhereTheSetterCleans)
{
  CJxSystemFilesImpl files;
  files.SetTempPath(CJxString(L"/tmp/x///"));
  files.SetTextEditor(CJxString(L"/usr/bin/vi"));
  files.SetAliasPath(CJxString(L"/a/./b//c"));
  files.SetSupportPath(list({"/a/", "/b"}));
  EXPECT_EQ(files.GetTextEditor(), CJxString(L"/usr/bin/vi"));
  EXPECT_EQ(files.GetAliasPath(), CJxString(L"/a/b/c/"));
  const QString path = Root() + "/files.xml";
  {
    // This store is destroyed at the end of the block, before a second one opens the same file.
    // The values loaded further down must therefore have survived the first store.
    CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
    files.Save(&store);
    // Reads the raw text, bypassing the getter. The three separators are still there, so the form
    // "/tmp/x/" belongs to reading and is not written back.
    EXPECT_EQ(store.Read<QString>(CJxString(L"files"), CJxString(L"temp_path")), QStringLiteral("/tmp/x///"));
    // A list is saved as one text joined by semicolons, again without the getter's form: "/b" gets
    // its separator only after loading.
    EXPECT_EQ(store.Read<QString>(CJxString(L"files"), CJxString(L"support_paths")), QStringLiteral("/a/;/b"));
    // Four locations were set but 43 keys are written, so unset ones are saved as well. Adding or
    // removing a saved location changes this number.
    EXPECT_EQ(store.GetKeys(CJxString(L"files")).size(), 43u);
    EXPECT_FALSE(store.HasKey(CJxString(L"files"), CJxString(L"print_settings_path")));
  }
  CJxSettingsImpl store(QSettings::UserScope, CJxString(path), false);
  CJxSystemFilesImpl loaded;
  loaded.Load(&store);
  EXPECT_EQ(loaded.GetSupportPath(), list({"/a/", "/b/"}));
  EXPECT_EQ(loaded.GetTempPath(), CJxString(L"/tmp/x/"));
  EXPECT_EQ(loaded.GetAliasPath(), CJxString(L"/a/b/c/"));
}

// Load replaces rather than merges: a value set beforehand does not survive when the store has
// nothing for it. The print settings path is the exception, covered by the next test.
TEST_F(SystemFilesTest, LoadWithoutTheGroupEmptiesEveryLocation)
{
  CJxSystemFilesImpl files;
  files.SetSupportPath(list({"/a"}));
  files.SetTextEditor(CJxString(L"vi"));
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/empty.xml"), false);
  files.Load(&store);
  EXPECT_TRUE(files.GetSupportPath().empty());
  EXPECT_TRUE(files.GetTextEditor().empty());
}

// The store never holds a print settings path. The first Load leaves "/kept" alone, which shows
// that the key is not consulted. Under storage type 4 the second Load does consult it, finds
// nothing and empties the location.
TEST_F(SystemFilesTest, PrintSettingsFollowTheStorageType)
{
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/p.xml"), false);
  CJxSystemFilesImpl files;
  files.SetPrintSettingsPath(CJxString(L"/kept"));
  files.Load(&store);
  EXPECT_EQ(files.GetPrintSettingsPath(), CJxString(L"/kept/"));
  CJxSystemFilesImpl::SetPlotSettingsStorageType(4);
  files.Load(&store);
  EXPECT_TRUE(files.GetPrintSettingsPath().empty());
}

struct ArrayCase {
  const char* stored;
  std::vector<const char*> read;
};

void PrintTo(const ArrayCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

// Takes the parameter through WithParamInterface because SettingsTest already brings in the
// googletest base class. TestWithParam would bring in a second one.
class StoredList : public SettingsTest, public ::testing::WithParamInterface<ArrayCase> {};

TEST_P(StoredList, ReadsAsTheListForm)
{
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/list.xml"), false);
  store.Write<QString>(CJxString(L"g"), CJxString(L"k"), QString::fromUtf8(GetParam().stored));
  // Starts with an entry that no case expects, so the comparison fails if ReadStringArray appends
  // to the list instead of replacing it.
  std::vector<CJxString> result = list({"old entry"});
  CJxSystemFilesImpl::ReadStringArray(&store, CJxString(L"g"), CJxString(L"k"), result);
  std::vector<CJxString> expected;
  for (const char* e : GetParam().read)
    expected.emplace_back(e);
  EXPECT_EQ(result, expected);
}

// In "A;;B;a;b" the empty piece is dropped, then "a" and "b" are dropped as repeats of "A" and "B"
// without regard to case. The first spelling wins and the order stays. Blanks around an entry are
// part of it, as " x ; y" shows.
INSTANTIATE_TEST_SUITE_P(Texts, StoredList,
                         ::testing::Values(ArrayCase{"A;;B;a;b", {"A", "B"}}, ArrayCase{";;", {}}, ArrayCase{"", {}},
                                           ArrayCase{" x ; y", {" x ", " y"}}));

TEST_F(SystemFilesTest, WrittenListReadsBackWithoutCaseDuplicates)
{
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/list.xml"), false);
  std::vector<CJxString> result;
  CJxSystemFilesImpl::WriteStringArray(&store, CJxString(L"g"), CJxString(L"k"), list({"A", "B"}));
  CJxSystemFilesImpl::ReadStringArray(&store, CJxString(L"g"), CJxString(L"k"), result);
  EXPECT_EQ(result, list({"A", "B"}));
  // The result still holds A and B from the read before, so getting back just A shows both that
  // the duplicate went and that the old content was replaced.
  CJxSystemFilesImpl::WriteStringArray(&store, CJxString(L"g"), CJxString(L"k"), list({"A", "a"}));
  CJxSystemFilesImpl::ReadStringArray(&store, CJxString(L"g"), CJxString(L"k"), result);
  EXPECT_EQ(result, list({"A"}));
}

TEST_F(SystemFilesTest, CopyFilesNeverReplacesAndDropsTheLastSuffixOfFolders)
{
  const QString source = Root() + "/source";
  const QString target = Root() + "/target";
  WriteFile(source + "/a.txt", "shipped a");
  WriteFile(source + "/b.txt", "shipped b");
  WriteFile(source + "/Styles.old/s.txt", "style");
  WriteFile(source + "/.hidden", "hidden");
  // The target has its own a.txt before the copy, which must win over the shipped one. Writing it
  // also brings the target folder into being, which CopyFiles does not do by itself.
  WriteFile(target + "/a.txt", "user a");
  CJxSystemFilesImpl::CopyFiles(source, target);
  // The second run meets the results of the first, as happens on a later start. It must neither
  // replace a file nor make a second folder beside Styles.
  CJxSystemFilesImpl::CopyFiles(source, target);
  EXPECT_EQ(ReadFile(target + "/a.txt"), QByteArray("user a"));
  EXPECT_EQ(ReadFile(target + "/b.txt"), QByteArray("shipped b"));
  // "Styles.old" arrives as "Styles": the last suffix is cut from the name of a folder, whereas
  // files such as b.txt keep theirs.
  EXPECT_EQ(ReadFile(target + "/Styles/s.txt"), QByteArray("style"));
  EXPECT_FALSE(QFileInfo::exists(target + "/.hidden"));
  EXPECT_FALSE(QFileInfo::exists(target + "/Styles.old"));
  // A target that does not exist is left that way, so a caller has to make the folder before
  // copying into it.
  CJxSystemFilesImpl::CopyFiles(source, Root() + "/missing");
  EXPECT_FALSE(QFileInfo::exists(Root() + "/missing"));
}

// Going by the results here, the first flag adds the version folder, the second makes it when
// missing and the third asks for the previous version. A version folder that is missing and may
// not be made gives an empty path.
TEST_F(SystemFilesTest, UserDataFolderLevels)
{
  EXPECT_TRUE(CJxSystemFilesImpl::GetPath(1, false, false, false).empty());
  EXPECT_EQ(CJxSystemFilesImpl::GetPath(0, false, false, false), CJxString(UserDataRoot()));
  // Asking for the root returns its path without making the folder, unlike the call with the
  // second flag set below.
  EXPECT_FALSE(QFileInfo::exists(UserDataRoot()));
  EXPECT_TRUE(CJxSystemFilesImpl::GetPath(0, true, false, false).empty());
  EXPECT_EQ(CJxSystemFilesImpl::GetPath(0, true, true, false), CJxString(UserData()));
  EXPECT_TRUE(QFileInfo(UserData()).isDir());
  // An unknown previous version falls back to the running one.
  EXPECT_EQ(CJxSystemFilesImpl::GetPath(0, true, false, true), CJxString(UserData()));
  m_manager->SetPreviousUserVersion(CJxString(L"18.0.0"));
  EXPECT_TRUE(CJxSystemFilesImpl::GetPath(0, true, false, true).empty());
  // Pure path building: the folder for 18.0.0 does not exist, as the empty result above shows, and
  // the path is returned all the same.
  EXPECT_EQ(CJxProfileManagerImpl::GetUserDataPath(CJxString(L"18.0.0"), CJxString(L"Profiles")),
            UserDataRoot() + "/18.0.0/Profiles");
}

// With no version there is no user folder to put in front, and "Support/" joined to an empty base
// would name a folder in the root of the file system. The builders must give up with an empty
// result instead.
TEST_F(SystemFilesTest, WithoutAUserVersionNothingIsMadeAnywhere)
{
  m_manager->SetUserVersion(CJxString());
  CJxSystemFilesImpl files;
  EXPECT_TRUE(files.BuildPath(CJxString(L"Support/"), CJxString(L"../Default Files/Support/"), true, false).empty());
  EXPECT_TRUE(CJxSystemFilesImpl::BuildLanguagePath(CJxString(L"Support/"), 1, false).empty());
  EXPECT_TRUE(CJxProfileManagerImpl::GetFileName(QSettings::UserScope, CJxString(L"Work"), false).isEmpty());
  files.BuildPaths();
  // Looks at the real root of the machine, so the test presupposes that no /Support or /Alias
  // exists there already.
  EXPECT_FALSE(QFileInfo::exists("/Support"));
  EXPECT_FALSE(QFileInfo::exists("/Alias"));
  for (const CJxString& folder : files.GetSupportPath())
    EXPECT_NE(folder.toQString(), QStringLiteral("/Support/"));
}

TEST_F(SystemFilesTest, BuildPathMakesAndSeedsOnlyFoldersWithoutFiles)
{
  WriteFile(DefaultFiles() + "/Alias/aliases.xml", "<aliases/>");
  CJxSystemFilesImpl files;
  EXPECT_EQ(files.BuildPath(CJxString(), CJxString(), false, false), CJxString(UserData() + "/"));
  // The Alias folder exists now but holds just an empty subfolder. It still counts as having no
  // files, so the shipped aliases.xml is copied into it.
  QDir().mkpath(UserData() + "/Alias/english");
  EXPECT_EQ(files.BuildPath(CJxString(L"Alias/"), CJxString(L"../Default Files/Alias/"), true, false),
            CJxString(UserData() + "/Alias/"));
  EXPECT_TRUE(QFileInfo::exists(UserData() + "/Alias/aliases.xml"));
  // One file of the user's is enough to stop the seeding: Other keeps mine.xml and gets nothing
  // from the shipped folder.
  WriteFile(UserData() + "/Other/mine.xml", "mine");
  files.BuildPath(CJxString(L"Other/"), CJxString(L"../Default Files/Alias/"), true, false);
  EXPECT_FALSE(QFileInfo::exists(UserData() + "/Other/aliases.xml"));
}

TEST_F(SystemFilesTest, LanguageFoldersFallBackToLanguageTwo)
{
  QDir().mkpath(UserData() + "/Linestyles/german");
  QDir().mkpath(UserData() + "/Linestyles/english");
  CJxSystemFilesImpl files;
  files.BuildPaths();
  const auto& table = files.GetLinetypesPathTable();
  EXPECT_EQ(table.at(0), CJxString(UserData() + "/Linestyles/"));
  EXPECT_EQ(table.at(1), CJxString(UserData() + "/Linestyles/german/"));
  EXPECT_EQ(table.at(2), CJxString(UserData() + "/Linestyles/english/"));
  // Language 7 has no folder of its own here and takes over the one of language 2. Entry 0 is the
  // base folder without any language.
  EXPECT_EQ(table.at(7), CJxString(UserData() + "/Linestyles/english/"));
  // The getter asks the hook for the language at the time of the call, so a change takes effect
  // without running BuildPaths again.
  m_variables.language = 1;
  EXPECT_EQ(files.GetLinetypesPath(), CJxString(UserData() + "/Linestyles/german/"));
  // A language without an entry in the table falls back to entry 0, the base folder.
  m_variables.language = 99;
  EXPECT_EQ(files.GetLinetypesPath(), CJxString(UserData() + "/Linestyles/"));
  // A path set by hand goes before the table, whatever the language is.
  files.SetLinetypesPath(CJxString(L"/mine"));
  EXPECT_EQ(files.GetLinetypesPath(), CJxString(L"/mine/"));
}

// A first start: the user's folders are made and seeded from the shipped
// ones, language folders and all, in the same pass that builds the tables,
// which must see the folders just made. A file of a language's name is no
// language folder.
TEST_F(SystemFilesTest, LanguageTablesSeeTheFoldersTheSameBuildSeeds)
{
  WriteFile(DefaultFiles() + "/Linestyles/german/a.lin", "a");
  WriteFile(DefaultFiles() + "/Linestyles/english/b.lin", "b");
  WriteFile(DefaultFiles() + "/Print Styles/german/c.ctb", "c");
  WriteFile(DefaultFiles() + "/Print Styles/french", "not a folder");
  // Guards the point of the test: if the user folder already existed, the tables could be right
  // without seeing anything the same pass had made.
  ASSERT_FALSE(QFileInfo::exists(UserData()));
  CJxSystemFilesImpl files;
  files.BuildPaths();
  ASSERT_TRUE(QFileInfo(UserData() + "/Linestyles/german/a.lin").isFile());
  const auto& linetypes = files.GetLinetypesPathTable();
  EXPECT_EQ(linetypes.at(0), CJxString(UserData() + "/Linestyles/"));
  EXPECT_EQ(linetypes.at(1), CJxString(UserData() + "/Linestyles/german/"));
  EXPECT_EQ(linetypes.at(2), CJxString(UserData() + "/Linestyles/english/"));
  EXPECT_EQ(linetypes.at(7), CJxString(UserData() + "/Linestyles/english/"));
  // Entry 7 of the linetypes borrows the English folder. Here there is no English folder to
  // borrow, so a language without a folder gets no entry at all.
  const auto& printStyles = files.GetPlotStyleTablesPathTable();
  EXPECT_EQ(printStyles.at(0), CJxString(UserData() + "/Print Styles/"));
  EXPECT_EQ(printStyles.at(1), CJxString(UserData() + "/Print Styles/german/"));
  EXPECT_EQ(printStyles.count(2), 0u) << "no English folder: the base itself";
  EXPECT_EQ(printStyles.count(3), 0u) << "a file is no language folder";
}

TEST_F(SystemFilesTest, HelpFileIsTheFirstCollectionOfTheLanguageFolder)
{
  WriteFile(AppFolder() + "/../Resources/english/help.qhc", "");
  CJxSystemFilesImpl files;
  // The folder goes in with ".." in it and the result comes back cleaned, hence the cleanPath in
  // the expected value.
  EXPECT_EQ(CJxSystemFilesImpl::BuildHelpFilePath(CJxString(AppFolder() + "/../Resources"), 2),
            CJxString(QDir::cleanPath(AppFolder() + "/../Resources/english") + "/help.qhc"));
  EXPECT_TRUE(CJxSystemFilesImpl::BuildHelpFilePath(CJxString(AppFolder() + "/../Resources"), -1).empty());
  // The language is still 0 in m_variables, and BuildPaths nevertheless arrives at the english
  // folder.
  files.BuildPaths();
  EXPECT_EQ(files.GetHelpFile(), CJxString(QDir::cleanPath(AppFolder() + "/../Resources/english") + "/help.qhc"));
}

TEST_F(SystemFilesTest, EmptyLocationsGetTheirDefaults)
{
  WriteFile(DefaultFiles() + "/Alias/aliases.xml", "<aliases/>");
  WriteFile(DefaultFiles() + "/Template/start.dwt", "t");
  CJxSystemFilesImpl files;
  // Holds a relative entry, an empty one and an absolute one. The relative one is resolved against
  // the application folder, the empty one is dropped and the absolute one stays.
  files.SetAdditioinalSupportPaths(CJxString(L"extra;;/abs/more"));
  files.BuildPaths();
  for (const char* folder : {"Support", "UI", "Fonts", "Print Styles", "RichLine Styles", "Linestyles", "Alias",
                             "Workspace", "Template"})
    EXPECT_TRUE(QFileInfo(UserData() + "/" + folder).isDir()) << folder;
  EXPECT_TRUE(QFileInfo::exists(UserData() + "/Alias/aliases.xml"));
  EXPECT_TRUE(QFileInfo::exists(UserData() + "/Template/start.dwt"));
  // The order matters: the user's own folder first, then the shipped one, then the additional
  // folders in the order given.
  EXPECT_EQ(files.GetSupportPath(),
            list({qPrintable(UserData() + "/Support/"), qPrintable(QDir::cleanPath(DefaultFiles() + "/Support") + "/"),
                  qPrintable(AppFolder() + "/extra/"), "/abs/more/"}));
  EXPECT_EQ(files.GetTextEditor(), CJxString(L"Internal"));
  EXPECT_EQ(files.GetMainDictionary(), CJxString(L"enu"));
  EXPECT_EQ(files.GetCustomDictionary(), CJxString(L"sample.cus"));
  EXPECT_EQ(files.GetAltFontFile(), CJxString(L"ovsimp.shx"));
  EXPECT_EQ(files.GetFontFileMap(), CJxString(L"fonts.fmp"));
  EXPECT_EQ(files.GetEnterpriseMenuFile(), CJxString(L"."));
  EXPECT_EQ(files.GetDefaultInternetURL(), CJxString(UserData() + "/"));
  // Has to be an ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(files.GetDrawingsPath().empty());
  EXPECT_EQ(files.GetPlotFile(), files.GetDrawingsPath().front() + CJxString(L"."));
  EXPECT_EQ(files.GetMenuFileTable().at(0), CJxString(UserData() + "/UI/english/application.xml"));
}

TEST_F(SystemFilesTest, TemporaryAndAutosaveFoldersArePrivateToTheUser)
{
  CJxSystemFilesImpl files;
  files.BuildPaths();
  for (const CJxString& folder : {files.GetTempPath(), files.GetAutosavePath()}) {
    const QFileInfo info(folder.toQString());
    ASSERT_TRUE(info.isDir()) << folder.utf8();
    // A folder below the system's temporary path would be in a place shared with other users.
    EXPECT_FALSE(folder.toQString().startsWith(QDir::tempPath())) << folder.utf8();
    // Masks out the owner's bits and wants the rest to be zero. Mode 0700 passes, while 0750 would
    // leave ReadGroup and ExeGroup set and fail.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // Permissions alone do not say whose folder it is. One made by another account beforehand
    // would fail here.
    EXPECT_EQ(info.ownerId(), uint(getuid()));
  }
  // The temporary folder holds the lock of the running application.
  EXPECT_EQ(QDir(files.GetTempPath().toQString()).entryList(QStringList() << "*.tmp", QDir::Files).size(), 1);
}

// An empty prefix in front of "/My Drawings" would name a folder in the root. The home folder
// takes the place of the missing prefix.
TEST_F(SystemFilesTest, DrawingsNeverGoToTheRootWithoutADocumentsFolder)
{
  m_variables.noDocuments = true;
  CJxSystemFilesImpl files;
  files.BuildPaths();
  ASSERT_EQ(files.GetDrawingsPath().size(), 1u);
  EXPECT_EQ(files.GetDrawingsPath().front(), CJxString(QDir::homePath() + "/My Drawings/"));
  EXPECT_TRUE(QFileInfo(QDir::homePath() + "/My Drawings").isDir());
}

TEST_F(SystemFilesTest, ExistingListsStayAsTheyAre)
{
  QDir().mkpath(Root() + "/mine");
  CJxSystemFilesImpl files;
  files.SetSupportPath(list({qPrintable(Root() + "/mine")}));
  // Not expected in the first result: while the folders of the list exist, neither defaults nor
  // additional paths are appended.
  files.SetAdditioinalSupportPaths(CJxString(L"/extra"));
  files.BuildPaths();
  EXPECT_EQ(files.GetSupportPath(), list({qPrintable(Root() + "/mine/")}));
  // One missing folder is enough to have the defaults appended. The missing entry itself keeps its
  // place at the front, and the additional path comes last.
  files.SetSupportPath(list({qPrintable(Root() + "/gone")}));
  files.BuildPaths();
  EXPECT_EQ(files.GetSupportPath().front(), CJxString(Root() + "/gone/"));
  EXPECT_EQ(files.GetSupportPath().back(), CJxString(L"/extra/"));
}

TEST_F(SystemFilesTest, DefaultsAlreadyInAListAreNotAddedAgain)
{
  QDir().mkpath(UserData() + "/Support");
  CJxSystemFilesImpl files;
  // The user's support folder stored without its separator, and a folder
  // that has gone since, so that the defaults are appended.
  files.SetSupportPath(list({qPrintable(UserData() + "/Support"), qPrintable(Root() + "/gone")}));
  // Three spellings of one folder, differing by the closing separator and by case. They are
  // compared in their getter form without regard to case, so "/extra/" is added once.
  files.SetAdditioinalSupportPaths(CJxString(L"/extra;/extra/;/EXTRA"));
  files.BuildPaths();
  const std::vector<CJxString> built = files.GetSupportPath();
  EXPECT_EQ(built, list({qPrintable(UserData() + "/Support/"), qPrintable(Root() + "/gone/"),
                         qPrintable(QDir::cleanPath(DefaultFiles() + "/Support") + "/"), "/extra/"}));
  // The list is still missing a folder: the next run appends nothing new.
  files.BuildPaths();
  EXPECT_EQ(files.GetSupportPath(), built);
  files.SetFontsPath(list({qPrintable(Root() + "/gone")}));
  files.BuildPaths();
  files.BuildPaths();
  // One stored folder and two defaults make 3. If the second run did not recognise its own
  // additions, there would be 5.
  EXPECT_EQ(files.GetFontsPath().size(), 3u);
}

TEST_F(SystemFilesTest, PathHelpers)
{
  CJxSystemFilesImpl files;
  CJxString out;
  files.ResolveRelativePath(CJxString(L"Support"), out);
  EXPECT_EQ(out, CJxString(AppFolder() + "/Support"));
  // An absolute path comes back untouched, not even cleaned of its "..".
  files.ResolveRelativePath(CJxString(L"/a/../b"), out);
  EXPECT_EQ(out, CJxString(L"/a/../b"));
  // An empty list counts as existing, since nothing in it is missing. In the next check a single
  // missing folder makes the whole answer false.
  EXPECT_TRUE(files.CheckPathsExist({}));
  EXPECT_FALSE(files.CheckPathsExist(list({qPrintable(Root()), "/no/such/folder"})));
  EXPECT_TRUE(files.GetProjectFilePath(CJxString(L"p")).empty());
}
