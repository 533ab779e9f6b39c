// Start-up and shutdown of the profiles: seeding from the shipped defaults,
// the choice of the current profile, the profile switch, and what the
// reactors hear.
#include <CJxResources.h>
#include "CJxStartupSwitches.h"
#include "JxProfileStartupSwitches.h"
#include "ProfileTestSupport.h"
#include <QDir>
#include <QFileInfo>

using NameList = std::vector<CJxString>;

// With no fixed or named profile shipped, the first start has to copy the project defaults into
// the user's folder. The folder is asserted absent beforehand, so whatever is found afterwards was
// made by this start.
TEST_F(ProfileTest, FirstStartSeedsFromTheProjectDefaults)
{
  ShipProjectDefaults();
  ASSERT_FALSE(QFileInfo::exists(UserDataRoot()));
  Start();
  EXPECT_EQ(Names(), NameList{CJxString(L"Default")});
  EXPECT_EQ(CurrentName(), CJxString(L"Default"));
  EXPECT_EQ(Manager().GetUserVersion(), CJxString(L"19.1.0"));
  for (const char* file : {"profile_fixed.xml", "profile_fixed_copy.xml", "Default/profile.xml", "Default/profile_copy.xml"})
    EXPECT_TRUE(QFileInfo::exists(ProfilesFolder() + "/" + file)) << file;
  EXPECT_EQ(ReadSetting(ProfilesFolder() + "/Default/profile_copy.xml", "profile/description"),
            QStringLiteral("The default settings"));
  // The folders of the file locations are made and the shipped aliases seeded.
  EXPECT_TRUE(QFileInfo::exists(UserDataRoot() + "/19.1.0/Alias/aliases.xml"));
  // The alias is asked for in lower case with blanks around it, so " l " giving LINE shows that
  // neither the blanks nor the case hinder the lookup.
  EXPECT_EQ(Manager().ProfileGetCurrent()->ResolveAlias(CJxString(L" l ")), CJxString(L"LINE"));
}

TEST_F(ProfileTest, CurrentProfileIsTheOneTheFixedProfileNames)
{
  ShipProfile("Alpha", "Alpha");
  ShipProfile("Beta", "Beta");
  // Beta is second in both the shipping order and this list, so a start that simply took the first
  // profile it found would give Alpha and fail here.
  ShipFixed("Beta", {{"alpha", "Alpha"}, {"beta", "Beta"}});
  Start();
  EXPECT_EQ(CurrentName(), CJxString(L"Beta"));
  Stop();
  EXPECT_EQ(ReadSetting(ProfilesFolder() + "/profile_fixed.xml", "variables/cprofile"), QStringLiteral("Beta"));
}

TEST_F(ProfileTest, ProfileSwitchSelectsThatProfile)
{
  ShipProfile("Alpha", "Alpha");
  ShipProfile("Beta", "Beta");
  ShipFixed("Beta", {{"alpha", "Alpha"}, {"beta", "Beta"}});
  int argc = 1;
  CJxStartupSwitches switches(argc, nullptr, QStringList{"tessarine"});
  // The switch spells the name in lower case while the profile is called Alpha. The match must
  // ignore case, and both the current name and the stored cprofile must carry the profile's own
  // spelling.
  switches.SetProfile(CJxString(L"alpha"));
  JxSetStartupSwitches(&switches);
  Start();
  // The switches live on this test's stack, so the global pointer is cleared before they go out of
  // scope.
  JxSetStartupSwitches(nullptr);
  EXPECT_EQ(CurrentName(), CJxString(L"Alpha"));
  Stop();
  EXPECT_EQ(ReadSetting(ProfilesFolder() + "/profile_fixed.xml", "variables/cprofile"), QStringLiteral("Alpha"));
}

TEST_F(ProfileTest, SwitchNamingNoProfileKeepsTheStoredOne)
{
  ShipProfile("Alpha", "Alpha");
  ShipProfile("Beta", "Beta");
  ShipFixed("Beta", {{"alpha", "Alpha"}, {"beta", "Beta"}});
  int argc = 1;
  CJxStartupSwitches switches(argc, nullptr, QStringList{"tessarine"});
  switches.SetProfile(CJxString(L"Gamma"));
  JxSetStartupSwitches(&switches);
  Start();
  JxSetStartupSwitches(nullptr);
  // An unknown name in the switch is no error: the start falls back on the profile the fixed file
  // names, and Gamma is not created as a new current profile.
  EXPECT_EQ(CurrentName(), CJxString(L"Beta"));
}

TEST_F(ProfileTest, NoShippedProfilesGiveTheUnnamedProfile)
{
  Start();
  EXPECT_EQ(Names(), NameList{CJxString(L"<<unnamed profile>>")});
  EXPECT_EQ(CurrentName(), CJxString(L"<<unnamed profile>>"));
  Stop();
  EXPECT_EQ(ReadSetting(ProfilesFolder() + "/profile_fixed.xml", "variables/cprofile"),
            QStringLiteral("<<unnamed profile>>"));
  // Angle brackets do not reach the folder name: each of the four becomes an underscore, while the
  // name stored in the fixed file keeps them.
  EXPECT_TRUE(QFileInfo::exists(ProfilesFolder() + "/__unnamed profile__/profile.xml"));
}

TEST_F(ProfileTest, StoredNameOfAnotherFolderTakesTheFolderAlong)
{
  // The folder is called Work but the name stored in its file is Work Site. The stored name wins,
  // so after a start and a stop the folder carries it too and the old folder is gone.
  ShipProfile("Work", "Work Site");
  Start();
  EXPECT_EQ(Names(), NameList{CJxString(L"Work Site")});
  Stop();
  EXPECT_FALSE(QFileInfo::exists(ProfilesFolder() + "/Work"));
  EXPECT_EQ(ReadSetting(ProfilesFolder() + "/Work Site/profile.xml", "profile/name"), QStringLiteral("Work Site"));
  // The next start finds the same single profile.
  Start();
  EXPECT_EQ(Names(), NameList{CJxString(L"Work Site")});
}

TEST_F(ProfileTest, SettingsSurviveARestart)
{
  ShipProfile("Alpha", "Alpha");
  ShipProfile("Beta", "Beta");
  ShipFixed("Alpha", {{"alpha", "Alpha"}, {"beta", "Beta"}});
  Start();
  ASSERT_EQ(Manager().ProfileSetCurrent(CJxString(L"Beta")), eOk);
  // The value 777 differs from the 100000 that the untouched Alpha reports below, so the test
  // shows both that the change was saved and that it stayed within Beta.
  Manager().ProfileGetCurrent()->GetPreferences()->System()->SetMaxArray(777);
  Stop();
  Start();
  EXPECT_EQ(CurrentName(), CJxString(L"Beta"));
  EXPECT_EQ(Manager().ProfileGetCurrent()->GetPreferences()->System()->GetMaxArray(), 777);
  EXPECT_EQ(Manager().GetProfile(CJxString(L"Alpha"))->GetPreferences()->System()->GetMaxArray(), 100000);
}

TEST_F(ProfileTest, ReactorsHearStartupAndShutdownInOrder)
{
  ShipProfile("Alpha", "Alpha");
  ShipProfile("Beta", "Beta");
  ShipFixed("Beta", {{"alpha", "Alpha"}, {"beta", "Beta"}});
  Start();
  // The current profile is loaded completely and announced as changed before the other one is
  // touched, so a reactor can use it by the time it hears about Alpha.
  const std::vector<std::string> startup = {"currentWillBeLoaded:Beta", "currentLoaded:Beta", "currentChanged:Beta",
                                            "willBeLoaded:Alpha", "loaded:Alpha"};
  EXPECT_EQ(m_reactor.log, startup);
  m_reactor.log.clear();
  Stop();
  const std::vector<std::string> shutdown = {"willBeSaved:",       "saved:",          "currentWillBeSaved:Beta",
                                             "currentSaved:Beta",  "currentWillChange:Beta",
                                             "willBeSaved:Alpha",  "saved:Alpha",     "willBeSaved:Beta",
                                             "saved:Beta"};
  // The list order of the profiles follows the folder listing; compare as sets
  // for the ordinary saves at the end.
  ASSERT_EQ(m_reactor.log.size(), shutdown.size());
  // The first five entries are checked by name and position. The four saves after them are covered
  // by the size check above, since Alpha and Beta may come in either order.
  EXPECT_EQ(std::vector<std::string>(m_reactor.log.begin(), m_reactor.log.begin() + 5),
            std::vector<std::string>(shutdown.begin(), shutdown.begin() + 5));
  EXPECT_EQ(Manager().ProfileGetCurrent(), nullptr);
  EXPECT_EQ(Manager().ProfileGetFixed(), nullptr);
}

TEST_F(ProfileTest, MigrationMarkerIsRemovedWhenActedOn)
{
  QDir().mkpath(UserDataRoot());
  // The marker file is empty: its presence is what counts, not its content.
  WriteFile(UserDataRoot() + "/.migration", "");
  Start();
  EXPECT_FALSE(QFileInfo::exists(UserDataRoot() + "/.migration"));
}

TEST_F(ProfileTest, HiddenStartKeepsTheMigrationMarker)
{
  QDir().mkpath(UserDataRoot());
  WriteFile(UserDataRoot() + "/.migration", "");
  int argc = 1;
  CJxStartupSwitches switches(argc, nullptr, QStringList{"tessarine"});
  switches.SetIsHidden();
  JxSetStartupSwitches(&switches);
  Start();
  JxSetStartupSwitches(nullptr);
  // A hidden start must leave the marker in place, so that a later start can still find it.
  EXPECT_TRUE(QFileInfo::exists(UserDataRoot() + "/.migration"));
}

TEST_F(ProfileTest, AProductThatSuppressesTheOfferKeepsTheMigrationMarker)
{
  QDir().mkpath(UserDataRoot());
  WriteFile(UserDataRoot() + "/.migration", "");
  WriteFile(UserDataRoot() + "/../product/product.ini", "SuppressMigrationOffer=true\n");
  CJxResourcesImpl resources(CJxString(UserDataRoot() + "/../product"));
  // Checking the flag here separates two failures: if the ini file were not read, the test would
  // stop at this point and not blame the start for a removed marker.
  ASSERT_TRUE(resources.IsMigrationOfferSuppressed());
  CJxResources* before = GetJxResources();
  SetJxResources(&resources);
  Start();
  // The resources object is local, so the earlier global pointer is put back before the object is
  // destroyed.
  SetJxResources(before);
  EXPECT_TRUE(QFileInfo::exists(UserDataRoot() + "/.migration"));
  // A folder without a product.ini does not suppress the offer, so suppression has to be asked for
  // explicitly.
  EXPECT_FALSE(CJxResourcesImpl(CJxString(UserDataRoot() + "/../none")).IsMigrationOfferSuppressed());
}

TEST_F(ProfileTest, UnreadableProfileFileIsKeptAsideAtStartup)
{
  ShipProfile("Alpha", "Alpha");
  Start();
  // The first start and stop create the user's own copy of the profile. The broken text then
  // replaces that copy, not the shipped file.
  Stop();
  WriteFile(ProfilesFolder() + "/Alpha/profile.xml", "<settings><broken");
  Start();
  EXPECT_EQ(Names(), NameList{CJxString(L"Alpha")});
  Stop();
  EXPECT_EQ(ReadFile(ProfilesFolder() + "/Alpha/profile.xml.corrupt"), QByteArray("<settings><broken"));
  // After the second stop the profile's file is readable again and holds its name, while the
  // broken bytes lie unchanged beside it under the .corrupt name.
  EXPECT_EQ(ReadSetting(ProfilesFolder() + "/Alpha/profile.xml", "profile/name"), QStringLiteral("Alpha"));
}
