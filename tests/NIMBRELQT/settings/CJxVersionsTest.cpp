// Version numbers: their order, the shipped version file, and the search
// for earlier versions in the user data root.
#include "CJxMigration.h"
#include "CJxProfileManagerImpl.h"
#include "SettingsTestEnvironment.h"
#include <CJxUtils.h>
#include <QDir>
#include <QRegularExpression>

struct CompareCase {
  const char* a;
  const char* b;
  bool higher;
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class VersionOrder : public ::testing::TestWithParam<CompareCase> {};

TEST_P(VersionOrder, ComparesPartByPart)
{
  EXPECT_EQ(CompareVersion(CJxString(GetParam().a), CJxString(GetParam().b)), GetParam().higher)
    << GetParam().a << " vs " << GetParam().b;
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionOrder,
                         ::testing::Values(CompareCase{"19.1.0", "19.0.5", true}, CompareCase{"19.0.5", "19.1.0", false},
                                           CompareCase{"19.1.0", "19.1.0", false}, CompareCase{"10.0.0", "9.9.9", true},
                                           CompareCase{"19.1.2", "19.1", false}, CompareCase{"19.1", "19.1.2", false},
                                           CompareCase{"19.x.1", "19.0.0", true}, CompareCase{" 20.0.0", "19.9.9", true}));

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
  EXPECT_FALSE(m_manager->SetCurrentUserVersion(latest));
  EXPECT_EQ(latest, CJxString(L"unchanged"));
  EXPECT_EQ(m_manager->GetUserVersion(), CJxString(L"18.2.0"));
  QDir().mkpath(UserDataRoot());
  EXPECT_TRUE(m_manager->SetCurrentUserVersion(latest));
  EXPECT_EQ(latest, CJxString(L"unchanged"));
  for (const char* v : {"17.0.0", "18.2.0", "9.0.0"})
    VersionFolder(v, false);
  EXPECT_FALSE(m_manager->SetCurrentUserVersion(latest));
  EXPECT_EQ(latest, CJxString(L"18.2.0"));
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
  VersionFolder("12.1.0", true);
  versions.clear();
  EXPECT_FALSE(migration.GetCurrentUserVersions(versions, running));
  EXPECT_EQ(versions.size(), 2u);
}

TEST_F(VersionsTest, SplitVersionWantsThreeNumbers)
{
  int a = -1, b = -1, c = -1;
  EXPECT_FALSE(CJxMigration::splitVersion("12.1", a, b, c));
  EXPECT_EQ(a, -1);
  EXPECT_FALSE(CJxMigration::splitVersion("12..1", a, b, c));
  EXPECT_FALSE(CJxMigration::splitVersion("12.x.1", a, b, c));
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(CJxMigration::versionAbsoluteValue(1, 100, 0), CJxMigration::versionAbsoluteValue(2, 0, 0));
  const CJxMigrationSettings defaults;
  EXPECT_FALSE(defaults.GetAllProfiles());
  EXPECT_TRUE(defaults.GetSystemFolders() && defaults.GetPrintStyles() && defaults.GetDrawingSupportFolders());
}

TEST_F(VersionsTest, TheBuildShipsAVersionOfThreeNumbers)
{
  SetApplicationDirPath(CJxString(TS_BIN_DIR));
  const QString version = CJxMigration::ReadShippedVersion().toQString();
  EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
}
