// Version numbers: their order, the shipped version file, and the search
// for earlier versions in the user data root.
#include "CJxMigration.h"
#include "CJxProfileImpl.h"
#include <map>
#include "CJxProfileManagerImpl.h"
#include "SettingsTestEnvironment.h"
#include <CJxResources.h>
#include <CJxUtils.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

struct CompareCase {
  const char* a;
  const char* b;
  // The expected answer to whether a is strictly higher than b. Equal versions give false.
  bool higher;
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class VersionOrder : public ::testing::TestWithParam<CompareCase> {};

TEST_P(VersionOrder, ComparesPartByPart)
{
  EXPECT_EQ(CompareVersion(CJxString(GetParam().a), CJxString(GetParam().b)), GetParam().higher)
    << GetParam().a << " vs " << GetParam().b;
}

// Parts compare as numbers, so 10.0.0 is above 9.9.9 although its text sorts first. "19.1.2" and
// "19.1" give false both ways round: a missing part is not taken as 0, which would make the longer
// one higher. A part that is no number does count as 0: in "19.x.1" against "19.0.0" the last part
// decides. A leading blank does no harm.
INSTANTIATE_TEST_SUITE_P(Cases, VersionOrder,
                         ::testing::Values(CompareCase{"19.1.0", "19.0.5", true}, CompareCase{"19.0.5", "19.1.0", false},
                                           CompareCase{"19.1.0", "19.1.0", false}, CompareCase{"10.0.0", "9.9.9", true},
                                           CompareCase{"19.1.2", "19.1", false}, CompareCase{"19.1", "19.1.2", false},
                                           CompareCase{"19.x.1", "19.0.0", true}, CompareCase{" 20.0.0", "19.9.9", true}));

// Unlike the fixture for the system files, this one sets no user version, so that the tests can
// watch it being taken from the version file.
class VersionsTest : public SettingsTest {
protected:
  void SetUp() override
  {
    SettingsTest::SetUp();
    m_manager = std::make_unique<CJxProfileManagerImpl>();
  }
  void TearDown() override
  {
    m_manager.reset();
    SettingsTest::TearDown();
  }
  // Makes the folder of a version as a past installation would leave it. The fixed copy is what
  // lets a version qualify for porting; without it the folder is merely present.
  void VersionFolder(const QString& version, bool withFixedCopy)
  {
    QDir().mkpath(UserDataRoot() + "/" + version + "/Profiles");
    if (withFixedCopy)
      WriteFile(UserDataRoot() + "/" + version + "/Profiles/profile_fixed_copy.xml", "<settings/>");
  }
  std::unique_ptr<CJxProfileManagerImpl> m_manager;
};

TEST_F(VersionsTest, HighestVersionFolderAndWhetherItIsTheRunningOne)
{
  CJxString latest(L"unchanged");
  WriteVersionFile("18.2.0");
  // There is no user data root yet. The call answers false and leaves its argument alone, but the
  // user version has already been taken from the file.
  EXPECT_FALSE(m_manager->SetCurrentUserVersion(latest));
  EXPECT_EQ(latest, CJxString(L"unchanged"));
  EXPECT_EQ(m_manager->GetUserVersion(), CJxString(L"18.2.0"));
  QDir().mkpath(UserDataRoot());
  // An empty root gives true, since no folder of the running version exists, and again nothing is
  // written to the argument.
  EXPECT_TRUE(m_manager->SetCurrentUserVersion(latest));
  EXPECT_EQ(latest, CJxString(L"unchanged"));
  // 9.0.0 would be the highest by text. 18.2.0 has to win by number, and because it equals the
  // running version the answer is false.
  for (const char* v : {"17.0.0", "18.2.0", "9.0.0"})
    VersionFolder(v, false);
  EXPECT_FALSE(m_manager->SetCurrentUserVersion(latest));
  EXPECT_EQ(latest, CJxString(L"18.2.0"));
  // Now the running version is above the highest folder, so the answer turns to true while the
  // folder reported stays 18.2.0.
  WriteVersionFile("19.0.0");
  EXPECT_TRUE(m_manager->SetCurrentUserVersion(latest));
  EXPECT_EQ(latest, CJxString(L"18.2.0"));
}

TEST_F(VersionsTest, EarlierVersionsThatKeptTheirFixedProfileQualify)
{
  WriteVersionFile("12.1.0");
  VersionFolder("11.0.0", true);
  VersionFolder("12.0.0", true);
  VersionFolder("10.5.0", false);
  CJxMigration migration(m_manager.get());
  std::vector<CJxMigrationVersion> versions;
  CJxString running;
  EXPECT_TRUE(migration.GetCurrentUserVersions(versions, running));
  EXPECT_EQ(running, CJxString(L"12.1.0"));
  EXPECT_EQ(m_manager->GetUserVersion(), CJxString(L"12.1.0"));
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].GetVersionNumber(), CJxString(L"11.0.0"));
  EXPECT_EQ(versions[1].GetVersionNumber(), CJxString(L"12.0.0"));
  EXPECT_EQ(versions[0].GetVersionName(), CJxString(L"Tessarine 2015.0"));
  EXPECT_FALSE(m_manager->IsPortingSupported(CJxString(L"10.5.0")));
  // Once the running version has a qualifying folder of its own, the answer is false. The earlier
  // versions are still listed, so a caller must not take a filled list for an offer.
  VersionFolder("12.1.0", true);
  // The search appends to the list, so without clearing it the size would be 4.
  versions.clear();
  EXPECT_FALSE(migration.GetCurrentUserVersions(versions, running));
  EXPECT_EQ(versions.size(), 2u);
}

TEST_F(VersionsTest, ProfilesFolderAndFileNamesOfTheUserVersion)
{
  EXPECT_TRUE(CJxProfileManagerImpl::GetPath(QSettings::UserScope, true).isEmpty()) << "no user version yet";
  EXPECT_TRUE(QDir(UserDataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  m_manager->SetUserVersion(CJxString(L"19.1.0"));
  const QString version = UserDataRoot() + "/19.1.0";
  // Without permission to make the folder, a missing Profiles folder gives an empty path; the next
  // call makes it and returns it.
  EXPECT_TRUE(CJxProfileManagerImpl::GetPath(QSettings::UserScope, false).isEmpty());
  EXPECT_EQ(CJxProfileManagerImpl::GetPath(QSettings::UserScope, true), version + "/Profiles");
  // The system scope stays at the version folder itself and does not go down into Profiles.
  EXPECT_EQ(CJxProfileManagerImpl::GetPath(QSettings::SystemScope, false), version);
  EXPECT_EQ(CJxProfileManagerImpl::GetFileName(QSettings::UserScope, CJxString(), false),
            version + "/Profiles/profile_fixed.xml");
  EXPECT_EQ(CJxProfileManagerImpl::GetFileName(QSettings::UserScope, CJxString(), true),
            version + "/Profiles/profile_fixed_copy.xml");
  // Each character that file names cannot hold on every platform becomes one underscore: the slash
  // after Work gives one, the seven characters after Home give seven. The dot stays.
  const CJxString folder = CJxProfileManagerImpl::GetFileName(CJxString(L"Work/Home:*?\"<>|.x"));
  EXPECT_EQ(folder, CJxString(L"Work_Home_______.x"));
  // A named profile has a folder of its own with fixed file names inside, while the unnamed one
  // lies directly in Profiles as profile_fixed.
  EXPECT_EQ(CJxProfileManagerImpl::GetFileName(QSettings::UserScope, folder, true),
            version + "/Profiles/Work_Home_______.x/profile_copy.xml");
  // Nothing in the test made this folder, so asking for the file name of a profile has it created
  // as a side effect.
  EXPECT_TRUE(QFileInfo(version + "/Profiles/Work_Home_______.x").isDir());
  // A version qualifies by the copy of its fixed profile, not the profile.
  WriteFile(UserDataRoot() + "/18.0.0/Profiles/profile_fixed.xml", "<settings/>");
  EXPECT_FALSE(m_manager->IsPortingSupported(CJxString(L"18.0.0")));
  WriteFile(UserDataRoot() + "/18.0.0/Profiles/profile_fixed_copy.xml", "<settings/>");
  EXPECT_TRUE(m_manager->IsPortingSupported(CJxString(L"18.0.0")));
}

TEST_F(VersionsTest, SplitVersionWantsThreeNumbers)
{
  int a = -1, b = -1, c = -1;
  EXPECT_FALSE(CJxMigration::splitVersion("12.1", a, b, c));
  // With too few parts the outputs are not touched.
  EXPECT_EQ(a, -1);
  EXPECT_FALSE(CJxMigration::splitVersion("12..1", a, b, c));
  EXPECT_FALSE(CJxMigration::splitVersion("12.x.1", a, b, c));
  // With three parts of which one is no number the outputs are written although the call fails: x
  // gives 0. Callers must go by the return value and not by the numbers.
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 1);
  // A minor number of 100 is worth as much as one major step, so the absolute value puts versions
  // in order only while the minor number stays below 100.
  EXPECT_EQ(CJxMigration::versionAbsoluteValue(1, 100, 0), CJxMigration::versionAbsoluteValue(2, 0, 0));
  const CJxMigrationSettings defaults;
  EXPECT_FALSE(defaults.GetAllProfiles());
  EXPECT_TRUE(defaults.GetSystemFolders() && defaults.GetPrintStyles() && defaults.GetDrawingSupportFolders());
}

TEST_F(VersionsTest, TheBuildShipsAVersionOfThreeNumbers)
{
  // Points the application folder at the build's output, so that the version file read is the one
  // the build produced and not one written by a test.
  SetApplicationDirPath(CJxString(TS_BIN_DIR));
  const QString version = CJxMigration::ReadShippedVersion().toQString();
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
}

// The search for earlier versions over a user data root holding version
// folders: the running version, the folders that kept their fixed profile's
// copy, those that did not, the versions found in order, and the answer.
struct SearchCase {
  // Becomes part of the googletest name through the lambda below, so it must be unique and hold
  // just letters, digits and underscores.
  const char* name;
  const char* running;
  std::vector<const char*> qualifying;
  std::vector<const char*> without;
  std::vector<const char*> found;
  // True when earlier versions were found and the running version has no folder yet.
  bool offered;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class VersionSearch : public VersionsTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(VersionSearch, FindsTheEarlierVersionsInNumericOrder)
{
  const SearchCase& c = GetParam();
  WriteVersionFile(c.running);
  QDir().mkpath(UserDataRoot());
  for (const char* v : c.qualifying)
    VersionFolder(v, true);
  for (const char* v : c.without)
    VersionFolder(v, false);
  CJxMigration migration(m_manager.get());
  // The list goes in with one entry that no folder stands for, which is why 0.0.1 leads the
  // expected numbers.
  std::vector<CJxMigrationVersion> versions{CJxMigrationVersion(CJxString(L"kept"), CJxString(L"0.0.1"))};
  CJxString running;
  EXPECT_EQ(migration.GetCurrentUserVersions(versions, running), c.offered);
  EXPECT_EQ(running, CJxString(c.running));
  std::vector<CJxString> numbers;
  for (const CJxMigrationVersion& v : versions)
    numbers.push_back(v.GetVersionNumber());
  std::vector<CJxString> expected{CJxString(L"0.0.1")};
  for (const char* v : c.found)
    expected.emplace_back(v);
  EXPECT_EQ(numbers, expected) << "the list is appended to, never cleared";
}

// The folders are given out of order on purpose. In NumbersNotText 10.0.0 is newer than the
// running 9.5.0 and is left out, though its text sorts lower. In TwoDigitMinor 9.10.0 must follow
// 9.9.0. A folder name of four parts is accepted and reported whole, but a running version of two
// parts finds nothing.
INSTANTIATE_TEST_SUITE_P(
  Roots, VersionSearch,
  ::testing::Values(
    SearchCase{"TwoEarlier", "12.1.0", {"11.0.0", "12.0.0"}, {"10.5.0"}, {"11.0.0", "12.0.0"}, true},
    SearchCase{"RunningFolderPresent", "12.1.0", {"11.0.0", "12.0.0", "12.1.0"}, {}, {"11.0.0", "12.0.0"}, false},
    SearchCase{"NumbersNotText", "9.5.0", {"10.0.0", "8.0.0"}, {}, {"8.0.0"}, true},
    SearchCase{"TwoDigitMinor", "10.0.0", {"9.10.0", "9.9.0", "10.0.0", "9.0.0"}, {}, {"9.0.0", "9.9.0", "9.10.0"}, false},
    SearchCase{"NewerOnly", "3.0.0", {"4.0.0"}, {}, {}, false},
    SearchCase{"FourParts", "12.1.0", {"1.2.3.4"}, {}, {"1.2.3.4"}, true},
    SearchCase{"NoneKeptTheirCopy", "12.1.0", {}, {"11.0.0"}, {}, false},
    SearchCase{"RunningVersionNotThreeNumbers", "12.1", {"11.0.0"}, {}, {}, false}),
  [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The root folder is deliberately not made, so there is nothing to search even though the version
// file is valid.
TEST_F(VersionsTest, WithoutAUserDataRootNothingIsOffered)
{
  WriteVersionFile("12.1.0");
  CJxMigration migration(m_manager.get());
  std::vector<CJxMigrationVersion> versions;
  CJxString running;
  EXPECT_FALSE(migration.GetCurrentUserVersions(versions, running));
  EXPECT_TRUE(versions.empty());
}

TEST_F(VersionsTest, VersionNamesComeFromTheReleaseList)
{
  // Releases listed out of order in the product file are put in order.
  WriteFile(Root() + "/product/product.ini", "[Releases]\nSummit=12.0.0\nBase=10.0.0\nBroken=1.2\n");
  CJxResourcesImpl resources(CJxString(Root() + "/product"));
  const std::vector<CJxString> releases = resources.GetReleaseList();
  ASSERT_EQ(releases.size(), 3u);
  EXPECT_EQ(releases.back(), CJxString(L"Summit;12.0.0"));
  SetJxResources(&resources);
  // A version takes the name of the first release that is not below it: 9.5.0 and 10.0.0 both give
  // Base, 11.0.0 gives Summit. Beyond the last listed release the name is made from the numbers,
  // so 12.1.0 gives 2016.0 and 12.2.0 gives 2016.5.
  EXPECT_EQ(CJxMigration::GetVersionName(9, 5, 0), QStringLiteral("Tessarine Base"));
  EXPECT_EQ(CJxMigration::GetVersionName(10, 0, 0), QStringLiteral("Tessarine Base"));
  EXPECT_EQ(CJxMigration::GetVersionName(11, 0, 0), QStringLiteral("Tessarine Summit"));
  EXPECT_EQ(CJxMigration::GetVersionName(12, 1, 0), QStringLiteral("Tessarine 2016.0"));
  EXPECT_EQ(CJxMigration::GetVersionName(12, 2, 0), QStringLiteral("Tessarine 2016.5"));
  // The resources are a local object, so they are withdrawn before it goes out of scope. The
  // checks since they were set are EXPECTs, which do not leave the function, so this line is
  // reached even when one fails.
  SetJxResources(nullptr);
  // The built-in list names the product's releases in ascending order.
  const CJxResourcesImpl builtIn(CJxString(Root() + "/none"));
  ASSERT_FALSE(builtIn.GetReleaseList().empty());
  for (const CJxString& entry : builtIn.GetReleaseList())
    EXPECT_EQ(entry.toQString().split(';').size(), 2) << entry.utf8();
}

// A migration into a version whose folders were never set up: the running
// version's alias folder is made and seeded from the shipped files before
// the user's aliases are merged into it.
TEST_F(VersionsTest, PortingSetsUpTheRunningFoldersBeforeMergingIntoThem)
{
  WriteVersionFile("19.1.0");
  m_manager->SetUserVersion(CJxString(L"19.1.0"));
  const QString earlier = UserDataRoot() + "/19.0.0";
  WriteFile(earlier + "/Profiles/profile_fixed.xml", "<settings/>");
  WriteFile(earlier + "/Profiles/profile_fixed_copy.xml", "<settings/>");
  WriteFile(earlier + "/Alias/aliases.xml",
            "<aliases><record alias=\"L\" command=\"LINE\"/><record alias=\"MINE\" command=\"CIRCLE\"/></aliases>");
  // Differs from aliases.xml only in lacking MINE, the alias expected to be carried over.
  WriteFile(earlier + "/Alias/aliases.bak", "<aliases><record alias=\"L\" command=\"LINE\"/></aliases>");
  // NEW exists in the shipped file alone. Finding it in the result proves the seeding, just as
  // finding MINE proves the merge.
  WriteFile(DefaultFiles() + "/Alias/aliases.xml",
            "<aliases><record alias=\"L\" command=\"LINE\"/><record alias=\"NEW\" command=\"ARC\"/></aliases>");
  // Makes Profiles and nothing else. An Alias folder made here with a file in it would keep the
  // shipped aliases from being copied.
  QDir().mkpath(UserDataRoot() + "/19.1.0/Profiles");
  WriteFile(UserDataRoot() + "/19.1.0/Profiles/profile_fixed.xml", "<settings/>");
  CJxMigrationSettings choices;
  choices.SetMigrationVersion(CJxMigrationVersion(CJxString(L"Earlier"), CJxString(L"19.0.0")));
  choices.SetUserInterface(false);
  const CJxMigrationSettings before = CJxMigration::GetMigrationSettings();
  CJxMigration::SetMigrationSettings(choices);
  CJxMigration migration(m_manager.get());
  const bool ported = migration.PortUserChanges(CJxString(L"19.1.0"));
  // The choices are held statically, so they are put back before the ASSERT, which leaves the
  // function on failure and would otherwise pass them on to later tests.
  CJxMigration::SetMigrationSettings(before);
  ASSERT_TRUE(ported) << migration.GetMigrationError().utf8();
  std::map<CJxString, CJxString> aliases;
  ASSERT_TRUE(CJxProfileImpl::ReadAliasFile(UserDataRoot() + "/19.1.0/Alias/aliases.xml", aliases));
  EXPECT_EQ(aliases[CJxString(L"MINE")], CJxString(L"CIRCLE"));
  EXPECT_EQ(aliases[CJxString(L"NEW")], CJxString(L"ARC"));
  // No file in this test belongs in Support, so its presence shows that the running version's
  // folders were set up as a whole and not just the one being merged into.
  EXPECT_TRUE(QFileInfo(UserDataRoot() + "/19.1.0/Support").isDir());
}
