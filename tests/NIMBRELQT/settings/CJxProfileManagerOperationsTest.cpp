// The profile manager's operations: the result code of each case and the
// files each leaves on disk.
#include "ProfileTestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// One row of the table: an operation, the code it must return, and two checks. The operation runs
// on a started manager that holds Work, the current profile, and Site, and gets the root folder
// for files of its own. The checks take the profiles folder instead, the first with the manager
// still running and the second after it has stopped.
struct OperationCase {
  const char* name;
  std::function<OdResult(CJxProfileManagerImpl&, const QString& root)> run;
  OdResult code;
  // Checked while the profiles are loaded, then on disk after shutdown.
  std::function<void(CJxProfileManagerImpl&, const QString& profiles)> inMemory;
  std::function<void(const QString& profiles)> onDisk;
};

void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

CJxString S(const char* text) { return CJxString(text); }

// The names are sorted, so the expected lists below do not depend on the order in which the
// manager gives them. The sort is by bytes, with capitals before small letters.
std::vector<std::string> names(CJxProfileManagerImpl& m)
{
  std::vector<CJxString> list;
  m.ProfileListNames(list);
  std::vector<std::string> result;
  for (const CJxString& name : list)
    result.push_back(name.utf8());
  std::sort(result.begin(), result.end());
  return result;
}

bool exists(const QString& path) { return QFileInfo::exists(path); }

// A missing key gives a fixed text in angle brackets instead of an empty string, so the cases
// below can tell a removed entry from an empty one.
QString settingIn(const QString& file, const QString& key) { return ProfileTest::ReadSetting(file, key); }

// The check for a refused operation: both profiles are still listed under their names and Work is
// still current. The folder is not needed and is there to fit the signature.
void noChange(CJxProfileManagerImpl& m, const QString&)
{
  EXPECT_EQ(names(m), (std::vector<std::string>{"Site", "Work"}));
  EXPECT_EQ(m.ProfileGetCurrent()->GetName(), S("Work"));
}

// Looks only for the two files, not at what they hold, so it also serves operations that change a
// profile's values.
void bothFoldersStay(const QString& profiles)
{
  EXPECT_TRUE(exists(profiles + "/Work/profile.xml"));
  EXPECT_TRUE(exists(profiles + "/Site/profile.xml"));
}

// The rows fix which code belongs to which refusal. 359 answers an unknown name in save, copy,
// delete and reset, though set current answers eNotApplicable and export eInvalidInput. 363
// protects the current profile from being deleted or overwritten by another, and 366 means that
// files could not be written or removed. Many rows spell a name in another letter case, since
// lookups ignore it.
const OperationCase kCases[] = {
  {"set_current_unknown", [](auto& m, auto&) { return m.ProfileSetCurrent(S("Nowhere")); }, eNotApplicable, noChange,
   bothFoldersStay},
  {"set_current_fixed", [](auto& m, auto&) { return m.ProfileSetCurrent(S("FIXED")); }, eNotApplicable, noChange,
   bothFoldersStay},
  {"set_current_other_case", [](auto& m, auto&) { return m.ProfileSetCurrent(S("site")); }, eOk,
   [](auto& m, auto&) { EXPECT_EQ(m.ProfileGetCurrent()->GetName(), S("Site")); },
   [](const QString& p) { EXPECT_EQ(settingIn(p + "/profile_fixed.xml", "variables/cprofile"), "Site"); }},
  {"save_unknown", [](auto& m, auto&) { return m.ProfileSave(S("Nowhere")); }, OdResult(359), noChange, bothFoldersStay},
  {"save_profile", [](auto& m, auto&) {
     // Changed in memory only. The 5 on disk afterwards shows that saving by the name site reached
     // the profile Site.
     m.GetProfile(S("Site"))->GetPreferences()->System()->SetMaxArray(5);
     const OdResult r = m.ProfileSave(S("site"));
     m.GetProfile(S("Site"))->GetSettingsImpl()->Flush();
     return r; },
   eOk, noChange,
   [](const QString& p) { EXPECT_EQ(settingIn(p + "/Site/profile.xml", "preferences_system/maxarray"), "5"); }},
  {"export_unknown", [](auto& m, const QString& root) { return m.ProfileExport(S("Nowhere"), CJxString(root + "/x.xml")); },
   eInvalidInput, noChange, bothFoldersStay},
  {"export_empty_path", [](auto& m, auto&) { return m.ProfileExport(S("Site"), CJxString()); }, eNoFileName, noChange,
   bothFoldersStay},
  {"export_to_file", [](auto& m, const QString& root) {
     m.GetProfile(S("Site"))->SetDescription(S("exported"));
     return m.ProfileExport(S("Site"), CJxString(root + "/export.xml")); },
   eOk, noChange,
   [](const QString& p) {
     // The profiles folder lies five levels below the root, so five steps up lead back to where
     // the export was written.
     const QString exported = QDir::cleanPath(p + "/../../../../../export.xml");
     EXPECT_EQ(settingIn(exported, "profile/description"), "exported");
     EXPECT_EQ(settingIn(exported, "profile/name"), "Site");
   }},
  {"export_over_a_planted_link", [](auto& m, const QString& root) {
     // A link at the name, to a file of the user's own: the export replaces
     // the link and leaves that file as it was.
     SettingsTest::WriteFile(root + "/own.txt", "mine");
     // Makes linked.xml a link to own.txt. Opening that name for writing would follow the link and
     // fill own.txt with settings, so the export has to put a new file in place of the name.
     QFile::link(root + "/own.txt", root + "/linked.xml");
     return m.ProfileExport(S("Site"), CJxString(root + "/linked.xml")); },
   eOk, noChange,
   [](const QString& p) {
     const QString root = QDir::cleanPath(p + "/../../../../..");
     QFile own(root + "/own.txt");
     ASSERT_TRUE(own.open(QIODevice::ReadOnly));
     EXPECT_EQ(own.readAll(), QByteArray("mine"));
     // Together with the unchanged own.txt this shows that the link itself was replaced: the name
     // is now an ordinary file holding the profile.
     EXPECT_FALSE(QFileInfo(root + "/linked.xml").isSymLink());
     EXPECT_EQ(settingIn(root + "/linked.xml", "profile/name"), "Site");
   }},
  {"export_to_unwritable", [](auto& m, const QString& root) {
     // A plain file stands where the path needs a folder, so nothing can be created below it,
     // whatever rights the test runs with.
     SettingsTest::WriteFile(root + "/blocked", "x");
     return m.ProfileExport(S("Site"), CJxString(root + "/blocked/export.xml")); },
   eCantOpenFile, noChange, bothFoldersStay},
  {"import_over_current", [](auto& m, const QString& root) {
     // A good export comes first, so the refusal can only be due to the target: work is the
     // current profile Work.
     m.ProfileExport(S("Site"), CJxString(root + "/site.xml"));
     return m.ProfileImport(S("work"), CJxString(root + "/site.xml"), S(""), true); },
   OdResult(363), noChange, bothFoldersStay},
  {"import_new", [](auto& m, const QString& root) {
     // Not saved before the export, so the 42 that arrives shows that the export writes the values
     // in memory and not the older file.
     m.GetProfile(S("Site"))->GetPreferences()->System()->SetMaxArray(42);
     m.ProfileExport(S("Site"), CJxString(root + "/site.xml"));
     return m.ProfileImport(S("Imported"), CJxString(root + "/site.xml"), S("from site"), true); },
   eOk,
   [](auto& m, auto&) {
     EXPECT_EQ(names(m), (std::vector<std::string>{"Imported", "Site", "Work"}));
     EXPECT_EQ(m.GetProfile(S("Imported"))->GetPreferences()->System()->GetMaxArray(), 42);
   },
   [](const QString& p) {
     // The exported file names the profile Site, and the import has to put the new name and
     // description in its place. Left as it was, two profiles would carry the name Site.
     EXPECT_EQ(settingIn(p + "/Imported/profile.xml", "profile/name"), "Imported");
     EXPECT_EQ(settingIn(p + "/Imported/profile.xml", "profile/description"), "from site");
     // An import writes the backup copy as well, so a later reset returns to the imported values.
     EXPECT_EQ(settingIn(p + "/Imported/profile_copy.xml", "preferences_system/maxarray"), "42");
     EXPECT_EQ(settingIn(p + "/profile_fixed.xml", "profile_names/imported"), "Imported");
   }},
  {"import_missing_file", [](auto& m, const QString& root) {
     // Nothing may be created before the file has been read, or an empty Ghost folder would be
     // left behind.
     return m.ProfileImport(S("Ghost"), CJxString(root + "/missing.xml"), S(""), true); },
   eCantOpenFile, noChange, [](const QString& p) { EXPECT_FALSE(exists(p + "/Ghost")); }},
  {"import_not_a_settings_file", [](auto& m, const QString& root) {
     // This file can be opened but holds no settings, so the code differs from that of a missing
     // file.
     SettingsTest::WriteFile(root + "/junk.xml", "junk");
     return m.ProfileImport(S("Junk"), CJxString(root + "/junk.xml"), S(""), true); },
   eInvalidInput, noChange, [](const QString& p) { EXPECT_FALSE(exists(p + "/Junk")); }},
  {"import_dot_dot", [](auto& m, const QString& root) {
     // The file is valid, so only the name is wrong: taken as a folder, two dots would put
     // profile.xml in the folder above the profiles.
     m.ProfileExport(S("Site"), CJxString(root + "/site.xml"));
     return m.ProfileImport(S(".."), CJxString(root + "/site.xml"), S(""), true); },
   eInvalidInput, noChange, [](const QString& p) { EXPECT_FALSE(exists(p + "/../profile.xml")); }},
  {"copy_unknown_source", [](auto& m, auto&) { return m.ProfileCopy(S("New"), S("Nowhere"), S("")); }, OdResult(359),
   noChange, [](const QString& p) { EXPECT_FALSE(exists(p + "/New")); }},
  {"copy_other_onto_current", [](auto& m, auto&) { return m.ProfileCopy(S("Work"), S("Site"), S("")); },
   OdResult(363), noChange, bothFoldersStay},
  {"copy_current_onto_itself", [](auto& m, auto&) { return m.ProfileCopy(S("Work"), S("Work"), S("described")); }, eOk,
   [](auto& m, auto&) { EXPECT_EQ(m.GetProfile(S("Work"))->GetDescription(), S("described")); },
   [](const QString& p) { EXPECT_EQ(settingIn(p + "/Work/profile.xml", "profile/description"), "described"); }},
  {"copy_new", [](auto& m, auto&) {
     // As with the export, the copy takes the unsaved 9 from memory. It then stands in both files
     // of the new profile.
     m.GetProfile(S("Site"))->GetPreferences()->System()->SetMaxArray(9);
     return m.ProfileCopy(S("Copy"), S("Site"), S("copied")); },
   eOk,
   [](auto& m, auto&) {
     EXPECT_EQ(names(m), (std::vector<std::string>{"Copy", "Site", "Work"}));
     EXPECT_EQ(m.GetProfile(S("Copy"))->GetPreferences()->System()->GetMaxArray(), 9);
   },
   [](const QString& p) {
     EXPECT_EQ(settingIn(p + "/Copy/profile.xml", "profile/name"), "Copy");
     EXPECT_EQ(settingIn(p + "/Copy/profile.xml", "preferences_system/maxarray"), "9");
     EXPECT_EQ(settingIn(p + "/Copy/profile_copy.xml", "preferences_system/maxarray"), "9");
   }},
  {"copy_that_cannot_write_leaves_nothing", [](auto& m, const QString&) {
     // A folder where the backup copy must go makes the copy fail.
     QDir().mkpath(CJxProfileManagerImpl::GetPath(QSettings::UserScope, false) + "/Broken/profile_copy.xml");
     return m.ProfileCopy(S("Broken"), S("Site"), S("")); },
   OdResult(366),
   [](auto& m, auto&) {
     EXPECT_EQ(names(m), (std::vector<std::string>{"Site", "Work"}));
     // The failed copy is undone everywhere: it is gone from the list and the name table here, and
     // from disk below. A leftover entry would name a profile without files.
     EXPECT_TRUE(m.ProfileGetFixed()->GetName(S("broken")).empty());
   },
   [](const QString& p) {
     EXPECT_FALSE(exists(p + "/Broken/profile.xml"));
     EXPECT_EQ(settingIn(p + "/profile_fixed.xml", "profile_names/broken"), "<no key>");
   }},
  {"copy_name_with_separators", [](auto& m, auto&) { return m.ProfileCopy(S("A/B"), S("Site"), S("")); }, eOk,
   [](auto& m, auto&) { EXPECT_NE(m.GetProfile(S("A/B")), nullptr); },
   [](const QString& p) { EXPECT_EQ(settingIn(p + "/A_B/profile.xml", "profile/name"), "A/B"); }},
  {"copy_names_sharing_a_folder", [](auto& m, auto&) {
     // A/B takes the folder A_B, and a:b would need the same one apart from letter case. The
     // second copy is refused, since it would overwrite the files of the first.
     EXPECT_EQ(m.ProfileCopy(S("A/B"), S("Site"), S("")), eOk);
     return m.ProfileCopy(S("a:b"), S("Site"), S("")); },
   eInvalidInput, [](auto& m, auto&) { EXPECT_EQ(m.GetProfile(S("a:b")), nullptr); },
   [](const QString& p) { EXPECT_EQ(settingIn(p + "/A_B/profile.xml", "profile/name"), "A/B"); }},
  {"copy_to_dot", [](auto& m, auto&) { return m.ProfileCopy(S("."), S("Site"), S("")); }, eInvalidInput, noChange,
   [](const QString& p) { EXPECT_FALSE(exists(p + "/profile.xml")); }},
  {"copy_to_empty", [](auto& m, auto&) { return m.ProfileCopy(S(""), S("Site"), S("")); }, eInvalidInput, noChange,
   bothFoldersStay},
  {"copy_to_fixed", [](auto& m, auto&) { return m.ProfileCopy(S("Fixed"), S("Site"), S("")); }, eInvalidInput,
   [](auto& m, auto&) { EXPECT_TRUE(m.ProfileGetFixed()->IsFixed()); }, bothFoldersStay},
  {"rename_current", [](auto& m, auto&) { return m.ProfileRename(S("Office"), S("Work"), S("renamed")); }, eOk,
   [](auto& m, auto&) {
     EXPECT_EQ(names(m), (std::vector<std::string>{"Office", "Site"}));
     EXPECT_EQ(m.ProfileGetCurrent()->GetName(), S("Office"));
   },
   [](const QString& p) {
     // A rename moves the profile in four places: its folder, its own file, the stored name of the
     // current profile and the name table. One left at Work would point to a profile that no
     // longer exists.
     EXPECT_FALSE(exists(p + "/Work"));
     EXPECT_EQ(settingIn(p + "/Office/profile.xml", "profile/description"), "renamed");
     EXPECT_EQ(settingIn(p + "/profile_fixed.xml", "variables/cprofile"), "Office");
     EXPECT_EQ(settingIn(p + "/profile_fixed.xml", "profile_names/work"), "<no key>");
   }},
  {"rename_letter_case", [](auto& m, auto&) { return m.ProfileRename(S("WORK"), S("Work"), S("")); }, eOk,
   [](auto& m, auto&) {
     EXPECT_EQ(names(m), (std::vector<std::string>{"Site", "WORK"}));
     EXPECT_EQ(m.ProfileGetCurrent()->GetName(), S("WORK"));
   },
   [](const QString& p) {
     // Lists the names as they are on disk. Asking whether WORK exists could succeed with the
     // folder still called Work on a file system that ignores letter case.
     EXPECT_EQ(QDir(p).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), (QStringList{"Site", "WORK"}));
     EXPECT_EQ(settingIn(p + "/WORK/profile.xml", "profile/name"), "WORK");
   }},
  {"rename_onto_other_profile", [](auto& m, auto&) { return m.ProfileRename(S("Site"), S("Work"), S("")); },
   eInvalidInput, noChange, bothFoldersStay},
  {"delete_current", [](auto& m, auto&) { return m.ProfileDelete(S("Work")); }, OdResult(363), noChange, bothFoldersStay},
  {"delete_unknown", [](auto& m, auto&) { return m.ProfileDelete(S("Nowhere")); }, OdResult(359), noChange,
   bothFoldersStay},
  {"delete_fixed", [](auto& m, auto&) { return m.ProfileDelete(S("fixed")); }, eNotApplicable, noChange,
   [](const QString& p) { EXPECT_TRUE(exists(p + "/profile_fixed.xml")); }},
  {"delete_other_case", [](auto& m, auto&) { return m.ProfileDelete(S("site")); }, eOk,
   [](auto& m, auto&) {
     EXPECT_EQ(names(m), (std::vector<std::string>{"Work"}));
     EXPECT_EQ(m.ProfileGetFixed()->GetName(S("site")), CJxString());
   },
   [](const QString& p) {
     EXPECT_FALSE(exists(p + "/Site"));
     EXPECT_EQ(settingIn(p + "/profile_fixed.xml", "profile_names/site"), "<no key>");
   }},
  {"delete_that_fails", [](auto& m, const QString&) {
     // The run step gets only the root folder, so the profiles folder is asked for here.
     const QString folder = CJxProfileManagerImpl::GetPath(QSettings::UserScope, false) + "/Site";
     // Delete removes the profile's own files but not this one, so the folder cannot go and the
     // answer is 366.
     SettingsTest::WriteFile(folder + "/keep.txt", "user file");
     return m.ProfileDelete(S("Site")); },
   OdResult(366),
   // The profile stays out of the list and the name table; the user's file
   // stays, and the profile's own files are not written again.
   [](auto& m, auto&) {
     EXPECT_EQ(names(m), (std::vector<std::string>{"Work"}));
     EXPECT_EQ(m.ProfileGetFixed()->GetName(S("site")), CJxString());
   },
   [](const QString& p) {
     EXPECT_TRUE(exists(p + "/Site/keep.txt"));
     // Looked at after shutdown, when a profile still loaded could have been saved again and
     // brought its files back.
     EXPECT_FALSE(exists(p + "/Site/profile.xml"));
     EXPECT_FALSE(exists(p + "/Site/profile_copy.xml"));
   }},
  {"reset_unknown", [](auto& m, auto&) { return m.ProfileReset(S("Nowhere")); }, OdResult(359), noChange, bothFoldersStay},
  {"reset_brings_back_the_copy", [](auto& m, auto&) {
     // The 1 is in memory only. Reset has to drop it, and 100000 is the value that a missing
     // MaxArray takes.
     m.GetProfile(S("Site"))->GetPreferences()->System()->SetMaxArray(1);
     return m.ProfileReset(S("Site")); },
   eOk,
   [](auto& m, auto&) { EXPECT_EQ(m.GetProfile(S("Site"))->GetPreferences()->System()->GetMaxArray(), 100000); },
   bothFoldersStay},
};

class ProfileOperation : public ProfileTest, public ::testing::WithParamInterface<OperationCase> {};

} // namespace

// The profile files are put in place before Start, so the manager finds Work and Site when it
// loads. A wrong code does not end the test, so the checks in memory and on disk still show what
// the operation did. Stop has to come before the disk check, because values may reach the files as
// late as shutdown.
TEST_P(ProfileOperation, AnswersItsCodeAndLeavesTheFiles)
{
  ShipProfile("Work", "Work");
  ShipProfile("Site", "Site");
  ShipFixed("Work", {{"work", "Work"}, {"site", "Site"}});
  Start();
  const OperationCase& c = GetParam();
  EXPECT_EQ(c.run(Manager(), Root()), c.code);
  c.inMemory(Manager(), ProfilesFolder());
  Stop();
  c.onDisk(ProfilesFolder());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileOperation, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, LookupNamesAndInvariantUnnamedProfile)
{
  // Started without shipped profiles, so the current one has no given name and is found under the
  // fixed text for unnamed profiles.
  Start();
  EXPECT_EQ(Manager().GetProfile(CJxString(L"FIXED")), Manager().ProfileGetFixed());
  EXPECT_EQ(Manager().GetProfile(CJxString(L"<<unnamed profile>>")), Manager().ProfileGetCurrent());
  // Event 14 is refused while a reactor is registered. Once it is removed there is nobody to
  // notify, and the same call answers eOk.
  EXPECT_EQ(Manager().FireEvent(CJxProfileManagerImpl::_ReactorEvent(14), CJxString(), nullptr), eNotApplicable);
  Manager().removeReactor(&m_reactor);
  EXPECT_EQ(Manager().FireEvent(CJxProfileManagerImpl::_ReactorEvent(14), CJxString(), nullptr), eOk);
}

TEST_F(ProfileTest, ImportWithoutPathInfoKeepsDefaultFileLocations)
{
  ShipProfile("Work", "Work");
  ShipFixed("Work", {{"work", "Work"}});
  // Written by hand with one file location and one workspace name, the two things that the last
  // argument of the import decides about.
  WriteFile(Root() + "/with-paths.xml",
            "<settings><group name=\"files\"><setting name=\"text_editor\" type=\"QString\" value=\"vi\"/></group>"
            "<group name=\"current workspace\"><setting name=\"workspace name\" type=\"QString\" value=\"W\"/></group>"
            "</settings>");
  Start();
  ASSERT_EQ(Manager().ProfileImport(CJxString(L"Plain"), CJxString(Root() + "/with-paths.xml"), CJxString(), false), eOk);
  ASSERT_EQ(Manager().ProfileImport(CJxString(L"Full"), CJxString(Root() + "/with-paths.xml"), CJxString(), true), eOk);
  // Without path information the editor keeps its default, Internal, instead of vi from the file.
  // The workspace name is left out in the same way, so it comes back empty for Plain and as W for
  // Full.
  EXPECT_EQ(Manager().GetProfile(CJxString(L"Plain"))->GetSystemFiles()->GetTextEditor(), CJxString(L"Internal"));
  EXPECT_EQ(Manager().GetProfile(CJxString(L"Full"))->GetSystemFiles()->GetTextEditor(), CJxString(L"vi"));
  CJxString workspace;
  Manager().GetProfile(CJxString(L"Plain"))->GetCurrentWorkspace(workspace);
  EXPECT_TRUE(workspace.empty());
  Manager().GetProfile(CJxString(L"Full"))->GetCurrentWorkspace(workspace);
  EXPECT_EQ(workspace, CJxString(L"W"));
}

TEST_F(ProfileTest, SwitchingProfilesSendsNoticesInOrder)
{
  ShipProfile("Work", "Work");
  ShipProfile("Site", "Site");
  ShipFixed("Work", {{"work", "Work"}, {"site", "Site"}});
  Start();
  // Drops whatever was recorded during Start, so the log holds the notices of the switch alone.
  m_reactor.log.clear();
  ASSERT_EQ(Manager().ProfileSetCurrent(CJxString(L"Site")), eOk);
  // The old profile is saved while it is still current, and the new one is loaded before the
  // change is reported. The first three notices carry the old name and the last three the new one,
  // so a reactor told of the change finds Site already loaded.
  const std::vector<std::string> expected = {"currentWillBeSaved:Work", "currentSaved:Work", "currentWillChange:Work",
                                             "currentWillBeLoaded:Site", "currentLoaded:Site", "currentChanged:Site"};
  EXPECT_EQ(m_reactor.log, expected);
}
