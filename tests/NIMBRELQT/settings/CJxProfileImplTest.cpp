// One profile: its stores, load and save, the backup copy, reset, delete,
// the fixed profile's name table, recent files and command aliases.
#include "CJxProfileImpl.h"
#include "ProfileTestSupport.h"
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include "CJxMigrationSettings.h"
#include <QFile>
#include <CJxPlotSettingsBase.h>

// Drives one profile object at a time against real files below the test root. A profile is built
// directly, with a flag that picks the fixed kind, and a user profile gets its stores only once it
// is named. Where a test is about what Load and Save exchange, it passes a separate store, so the
// expected keys are exactly those it wrote there. The alias and patch tests further down share
// this set-up, but partly call static functions that take file paths and need no profile.
class SingleProfileTest : public ProfileTest {
protected:
  void SetUp() override
  {
    ProfileTest::SetUp();
    Manager().SetUserVersion(CJxString(kVersion));
  }
  QString FileOf(const char* folder, const char* file) const { return ProfilesFolder() + "/" + folder + "/" + file; }
};

TEST_F(SingleProfileTest, UnnamedUserProfileHasNoStoresUntilNamed)
{
  // The file paths of a user profile come from its name, so an empty name leaves it without
  // settings and recent files. GetStorage(true) still gives a storage, but one that answers 0 when
  // asked for its file.
  CJxProfileImpl profile(CJxString(), false);
  EXPECT_EQ(profile.GetSettingsImpl(), nullptr);
  EXPECT_EQ(profile.GetRecentFiles(), nullptr);
  EXPECT_EQ(profile.GetStorage(false), nullptr);
  ASSERT_NE(profile.GetStorage(true), nullptr);
  CJxString file;
  EXPECT_EQ(profile.GetStorage(true)->GetStorageFile(file), 0);
  // A slash would split the path into two folders, so the folder becomes Work_Home. Both the
  // settings file and its backup copy lie in it.
  profile.SetName(CJxString(L"Work/Home"));
  ASSERT_NE(profile.GetSettingsImpl(), nullptr);
  EXPECT_EQ(profile.GetSettingsImpl()->GetFilePath(), FileOf("Work_Home", "profile.xml"));
  EXPECT_EQ(profile.GetBackupSettingsImpl()->GetFilePath(), FileOf("Work_Home", "profile_copy.xml"));
  // Naming the profile creates its settings stores but does not change this answer.
  EXPECT_EQ(profile.GetStorage(false), nullptr);
}

TEST_F(SingleProfileTest, FirstSaveWritesTheBackupCopyAndLaterSavesDoNot)
{
  CJxProfileImpl profile(CJxString(), false);
  // The dot is kept in the folder name, unlike the slash in Work/Home, which turns into an
  // underscore.
  profile.SetName(CJxString(L"Site.North"));
  profile.GetPreferences()->System()->SetMaxArray(1);
  // BeginSave returns the store it filled. Flushing it puts the values on disk, where ReadSetting
  // looks for them; the backup is a store of its own and needs its own flush.
  profile.BeginSave()->Flush();
  profile.GetBackupSettingsImpl()->Flush();
  // Group and key stand in lower case in the file, joined by a slash, so MaxArray is looked up as
  // maxarray.
  EXPECT_EQ(ReadSetting(FileOf("Site.North", "profile_copy.xml"), "preferences_system/maxarray"), "1");
  // With a backup already there, this save changes profile.xml to 2 and leaves profile_copy.xml at
  // 1. The two files now differ, which the reset below needs to show where it reads from.
  profile.GetPreferences()->System()->SetMaxArray(2);
  profile.BeginSave()->Flush();
  profile.GetBackupSettingsImpl()->Flush();
  EXPECT_EQ(ReadSetting(FileOf("Site.North", "profile.xml"), "preferences_system/maxarray"), "2");
  EXPECT_EQ(ReadSetting(FileOf("Site.North", "profile_copy.xml"), "preferences_system/maxarray"), "1");
  // Reset reads the backup copy, so the value falls from 2 back to 1. Had a later save renewed the
  // copy, 2 would come back.
  EXPECT_TRUE(profile.Reset());
  EXPECT_EQ(profile.GetPreferences()->System()->GetMaxArray(), 1);
}

TEST_F(SingleProfileTest, LoadKeepsANameWhenTheStoredOneIsEmpty)
{
  CJxProfileImpl profile(CJxString(), false);
  profile.SetName(CJxString(L"Work"));
  profile.SetDescription(CJxString(L"old"));
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/other.xml"), false);
  // The keys are present with empty text, which is not the same as missing. Load ignores an empty
  // name, since a user profile without a name has no files, but takes an empty description and so
  // clears the old one.
  store.Write<QString>(CJxString(L"profile"), CJxString(L"name"), QString());
  store.Write<QString>(CJxString(L"profile"), CJxString(L"description"), QString());
  profile.Load(&store);
  EXPECT_EQ(profile.GetName(), CJxString(L"Work"));
  EXPECT_TRUE(profile.GetDescription().empty());
}

TEST_F(SingleProfileTest, EmptyWorkspaceNameLeavesTheStoredOne)
{
  CJxProfileImpl profile(CJxString(), false);
  profile.SetName(CJxString(L"Work"));
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/ws.xml"), false);
  // No workspace is set, so Save writes nothing for it and does not even create the group.
  profile.Save(&store);
  EXPECT_FALSE(store.HasGroup(CJxString(L"Current Workspace")));
  // The second save meets a stored name while the profile still has none. Writing the empty name
  // would wipe out Old; it is overwritten only once the profile has a workspace of its own.
  store.Write<QString>(CJxString(L"Current Workspace"), CJxString(L"Workspace Name"), QStringLiteral("Old"));
  profile.Save(&store);
  // Read with lower-case names although written with capitals: group and key are matched without
  // regard to letter case.
  EXPECT_EQ(store.Read<QString>(CJxString(L"current workspace"), CJxString(L"workspace name")), QStringLiteral("Old"));
  profile.SetCurrentWorkspace(CJxString(L"Drafting"));
  profile.Save(&store);
  EXPECT_EQ(store.Read<QString>(CJxString(L"Current Workspace"), CJxString(L"Workspace Name")), QStringLiteral("Drafting"));
}

TEST_F(SingleProfileTest, SystemPreferencesDefaultsAndUnsavedKeys)
{
  CJxProfileImpl profile(CJxString(), false);
  profile.SetName(CJxString(L"Work"));
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/prefs.xml"), false);
  // Save never writes this key, but Load still honours it when a file holds it, so the value comes
  // back as true.
  store.Write<int>(CJxString(L"preferences_system"), CJxString(L"UsePerformanceMonitor"), 1);
  // Text that is no number converts to 0. The default of 100000 stands in only for a missing key,
  // not for an unreadable value.
  store.Write<QString>(CJxString(L"preferences_system"), CJxString(L"MaxArray"), QStringLiteral("abc"));
  profile.Load(&store);
  CJxPreferencesSystemImpl* system = profile.GetPreferences()->System();
  EXPECT_TRUE(system->GetUsePerformanceMonitor());
  EXPECT_EQ(system->GetMaxArray(), 0);
  EXPECT_EQ(system->GetOutputMaxLineCount(), 100);
  EXPECT_TRUE(system->GetCheckBackBufferIssues());
  EXPECT_FALSE(system->GetLoadMFCUI());
  EXPECT_TRUE(system->GetAppCastEnabled());
  EXPECT_EQ(system->GetSavedSystemLanguage(), int(QLocale::AnyLanguage));
  system->SetSavedSystemLanguage(int(QLocale::German));
  system->SetUsePerformanceMonitor(false);
  // Clears what the test wrote by hand. Otherwise the UsePerformanceMonitor key from above would
  // still be there after the save and the check for its absence would fail.
  store.RemoveGroup(CJxString(L"preferences_system"));
  profile.Save(&store);
  EXPECT_FALSE(store.HasKey(CJxString(L"preferences_system"), CJxString(L"UsePerformanceMonitor")));
  EXPECT_EQ(store.Read<int>(CJxString(L"preferences_system"), CJxString(L"SavedSystemLanguage")), int(QLocale::German));
  // This option was never set here: it holds its default of true, and Save writes it as 1.
  // Defaults are thus stored too, not just changed values.
  EXPECT_EQ(store.Read<int>(CJxString(L"preferences_system"), CJxString(L"CheckBackBufferIssues")), 1);
}

TEST_F(SingleProfileTest, FixedProfileKeepsTheNameTableInLowerCase)
{
  {
    // This object is gone before the next one is built, so the name table has to pass through the
    // file.
    CJxProfileImpl fixed(CJxString(), true);
    fixed.SetName(CJxString(L"fixed"));
    // The two-argument form adds an entry to the name table instead of naming the profile: folder
    // name first, profile name second. The folder name is kept in lower case as the key, so
    // work_home and Work_Home both find the entry, while Work/Home keeps its capitals.
    fixed.SetName(CJxString(L"Work_Home"), CJxString(L"Work/Home"));
    fixed.Save(fixed.GetSettingsImpl());
  }
  CJxProfileImpl fixed(CJxString(), true);
  fixed.BeginLoad();
  EXPECT_EQ(fixed.GetName(CJxString(L"work_home")), CJxString(L"Work/Home"));
  EXPECT_EQ(fixed.GetName(CJxString(L"Work_Home")), CJxString(L"Work/Home"));
  fixed.RemoveProfileName(CJxString(L"WORK_HOME"));
  EXPECT_TRUE(fixed.GetName(CJxString(L"work_home")).empty());
  // Save has to take removed entries out of the store as well. If it merely wrote the current
  // ones, work_home would remain there and return at the next load.
  fixed.Save(fixed.GetSettingsImpl());
  EXPECT_TRUE(fixed.GetSettingsImpl()->GetKeys(CJxString(L"profile_names")).empty());
  // The fixed profile has no folder of its own; its file lies directly in the profiles folder.
  EXPECT_EQ(fixed.GetSettingsImpl()->GetFilePath(), ProfilesFolder() + "/profile_fixed.xml");
}

TEST_F(SingleProfileTest, DeleteRemovesFilesAndFolder)
{
  CJxProfileImpl profile(CJxString(), false);
  profile.SetName(CJxString(L"Gone"));
  // Writes a key straight into the store and flushes it, so that there is a real file and folder
  // for Delete to remove.
  profile.GetSettingsImpl()->Write<int>(CJxString(L"g"), CJxString(L"k"), 1);
  ASSERT_TRUE(profile.GetSettingsImpl()->Flush());
  ASSERT_TRUE(QFileInfo::exists(FileOf("Gone", "profile.xml")));
  EXPECT_TRUE(profile.Delete());
  EXPECT_FALSE(QFileInfo::exists(ProfilesFolder() + "/Gone"));
}

TEST_F(SingleProfileTest, RecentFilesKeepTenNewestFirst)
{
  CJxProfileImpl fixed(CJxString(), true);
  CJxRecentFilesImpl* recent = fixed.GetRecentFilesImpl();
  ASSERT_NE(recent, nullptr);
  // The files must exist because Add passes over a name with no file behind it, as missing.dwg
  // shows below.
  for (int i = 0; i < 12; ++i)
    WriteFile(Root() + QString("/d%1.dwg").arg(i), "");
  // Adds d0 to d10, eleven names for a list of ten. Each goes to the front, so d0, the oldest,
  // drops off the end and the list runs from d10 down to d1.
  for (int i = 0; i < 11; ++i)
    recent->Add(CJxString(Root() + QString("/d%1.dwg").arg(i)));
  recent->Add(CJxString(Root() + "/missing.dwg"));
  std::vector<CJxString> names = recent->GetFileNames();
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), CJxString(Root() + "/d10.dwg"));
  EXPECT_EQ(names.back(), CJxString(Root() + "/d1.dwg"));
  // d8 is already in the list, so it moves to the front instead of appearing twice, and the count
  // stays at ten.
  recent->Add(CJxString(Root() + "/d8.dwg"));
  EXPECT_EQ(recent->GetFileNames().front(), CJxString(Root() + "/d8.dwg"));
  EXPECT_EQ(recent->GetFileNames().size(), 10u);
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/recent.xml"), false);
  // Fills the store with ten entries first. The next save has just one name and must remove the
  // other nine keys, or old files would return at the next load.
  recent->Save(&store);
  recent->Clear();
  recent->Add(CJxString(Root() + "/d0.dwg"));
  recent->Save(&store);
  EXPECT_EQ(store.GetKeys(CJxString(L"Recent Files")).size(), 1u);
  recent->Clear();
  // Saving an empty list removes the whole group, not just its keys.
  recent->Save(&store);
  EXPECT_FALSE(store.HasGroup(CJxString(L"Recent Files")));
}

TEST_F(SingleProfileTest, RecentFilesAreLoadedAsStoredUpToTheFirstGap)
{
  CJxSettingsImpl store(QSettings::UserScope, CJxString(Root() + "/recent.xml"), false);
  const CJxString group(L"Recent Files");
  store.Write<QString>(group, CJxString(L"File 1"), QStringLiteral("/gone/a.dwg"));
  store.Write<QString>(group, CJxString(L"File 2"), QStringLiteral("/gone/b.dwg"));
  // There is no File 3, so Load stops after File 2 and never reaches this entry.
  store.Write<QString>(group, CJxString(L"File 4"), QStringLiteral("/gone/d.dwg"));
  CJxProfileImpl fixed(CJxString(), true);
  CJxRecentFilesImpl* recent = fixed.GetRecentFilesImpl();
  // Load takes the names as they stand, without the check for an existing file that Add makes. A
  // file on a drive that is away for the moment thus keeps its place.
  recent->Load(&store);
  ASSERT_EQ(recent->GetFileNames().size(), 2u) << "missing files stay; the gap ends the list";
  EXPECT_EQ(recent->GetFileNames().front(), CJxString(L"/gone/a.dwg"));
  WriteFile(Root() + "/Plan.dwg", "");
  WriteFile(Root() + "/plan.dwg", "");
  recent->Add(CJxString(Root() + "/Plan.dwg"));
  recent->Add(CJxString(Root() + "/plan.dwg"));
  const std::vector<CJxString> names = recent->GetFileNames();
  ASSERT_EQ(names.size(), 4u) << "names differing in letter case are two files";
  EXPECT_EQ(names[0], CJxString(Root() + "/plan.dwg"));
  EXPECT_EQ(names[1], CJxString(Root() + "/Plan.dwg"));
  recent->Save(&store);
  EXPECT_EQ(store.GetKeys(group).size(), 4u);
  // The list is now plan, Plan, a and b, written as File 1 to File 4. The /gone/d.dwg that stood
  // under File 4 is replaced by b.
  EXPECT_EQ(store.Read<QString>(group, CJxString(L"File 4")), QStringLiteral("/gone/b.dwg"));
}

TEST_F(SingleProfileTest, AliasesResolveFromTheAliasFolder)
{
  const QString folder = Root() + "/alias";
  // The underscore before c is dropped and the names are turned to upper case, so c finds CIRCLE.
  WriteFile(folder + "/a.xml", "<aliases><record alias=\"l\" command=\"line\"/><record alias=\"_c\" command=\"circle\"/></aliases>");
  // The root element has another name, yet its records count. Both files define L, and the one
  // from B.xml wins, so l resolves to PLINE and not LINE.
  WriteFile(folder + "/B.xml", "<other><record alias=\"L\" command=\"pline\"/></other>");
  CJxProfileImpl profile(CJxString(), false);
  profile.GetSystemFiles()->SetAliasPath(CJxString(folder));
  profile.LoadAliases();
  EXPECT_EQ(profile.ResolveAlias(CJxString(L" l ")), CJxString(L"PLINE"));
  EXPECT_EQ(profile.ResolveAlias(CJxString(L"c")), CJxString(L"CIRCLE"));
  // A name without an alias comes back exactly as given, with its leading space, so callers get
  // their own text and not the trimmed form used for the lookup.
  EXPECT_EQ(profile.ResolveAlias(CJxString(L" Unknown")), CJxString(L" Unknown"));
  // Spaces around a name are trimmed but a line break is not, so this is not recognised as l and
  // is returned unchanged.
  EXPECT_EQ(profile.ResolveAlias(CJxString(L"\n l")), CJxString(L"\n l"));
  EXPECT_TRUE(QFileInfo::exists(folder + "/a.bak"));
  EXPECT_TRUE(QFileInfo::exists(folder + "/a.original"));
}

TEST_F(SingleProfileTest, AliasCopiesKeepTheFirstReadFile)
{
  const QString folder = Root() + "/alias";
  // The record is never closed, so the text is not well-formed XML. Loading has to fail as a
  // whole, without adding the l record that was read before the error.
  const QByteArray broken = "<aliases><record alias=\"l\" command=\"line\"></aliases>";
  WriteFile(folder + "/bad.xml", broken);
  WriteFile(folder + "/good.xml", "<aliases><record alias=\"ci\" command=\"circle\"/></aliases>");
  std::map<CJxString, CJxString> aliases;
  EXPECT_FALSE(CJxProfileImpl::LoadAliasFile(CJxString(folder + "/bad.xml"), aliases));
  EXPECT_TRUE(aliases.empty());
  EXPECT_EQ(SettingsTest::ReadFile(folder + "/bad.xml"), broken) << "the file stays as it was";
  // Its copies are of an empty document, and stay so once it is mended.
  for (const char* copy : {"/bad.bak", "/bad.original"}) {
    ASSERT_TRUE(QFileInfo::exists(folder + copy)) << copy;
    EXPECT_FALSE(SettingsTest::ReadFile(folder + copy).contains("record")) << copy;
  }
  WriteFile(folder + "/bad.xml", "<aliases><record alias=\"l\" command=\"line\"/></aliases>");
  // The mended file now loads, but its copies exist already and are not made again, so
  // bad.original still holds no record.
  EXPECT_TRUE(CJxProfileImpl::LoadAliasFile(CJxString(folder + "/bad.xml"), aliases));
  EXPECT_EQ(aliases[CJxString(L"L")], CJxString(L"LINE"));
  EXPECT_FALSE(SettingsTest::ReadFile(folder + "/bad.original").contains("record"));
  // Copies are made once: an edited file leaves them as they were.
  EXPECT_TRUE(CJxProfileImpl::LoadAliasFile(CJxString(folder + "/good.xml"), aliases));
  const QByteArray original = SettingsTest::ReadFile(folder + "/good.original");
  EXPECT_TRUE(original.contains("command=\"circle\""));
  // Same alias, different command. The map is passed in by the caller and not cleared, so the new
  // record replaces CIRCLE with COPY under CI, while both copies keep the bytes of the first load.
  WriteFile(folder + "/good.xml", "<aliases><record alias=\"ci\" command=\"copy\"/></aliases>");
  EXPECT_TRUE(CJxProfileImpl::LoadAliasFile(CJxString(folder + "/good.xml"), aliases));
  EXPECT_EQ(SettingsTest::ReadFile(folder + "/good.original"), original);
  EXPECT_EQ(SettingsTest::ReadFile(folder + "/good.bak"), original);
  EXPECT_EQ(aliases[CJxString(L"CI")], CJxString(L"COPY"));
}
// An alias file that no alias file of ours is (nested without end, or with
// entities that expand a few bytes into gigabytes) is refused at once and
// adds nothing; it stays as it is, and the other files' aliases stand.
struct HostileAliasCase {
  const char* name;
  QByteArray bytes;
};
// GoogleTest calls this when it prints a parameter, so a failure shows the case name and not a
// dump of the bytes.
void PrintTo(const HostileAliasCase& c, std::ostream* os) { *os << c.name; }

// Builds records that each lie inside the one before, all properly closed: a depth of 2 gives two
// opening tags, then two closing ones. The text is well-formed, so nothing but its depth can be
// the ground for refusing it.
static QByteArray nestedAliases(int depth)
{
  QByteArray text = "<aliases>";
  for (int i = 0; i < depth; ++i)
    text += "<record alias=\"L\" command=\"LINE\">";
  for (int i = 0; i < depth; ++i)
    text += "</record>";
  return text + "</aliases>";
}

// Each entity from b to i is twenty references to the one before it. That makes b twenty copies of
// a, c four hundred, and i, eight steps on, 20 to the power 8, or 25.6 billion copies, from a text
// of a few kilobytes.
static QByteArray expandingAliases()
{
  QByteArray text = "<!DOCTYPE aliases [<!ENTITY a \"LINELINELINELINELINELINELINELINELINELINE\">";
  QByteArray previous = "a";
  for (char name = 'b'; name <= 'i'; ++name) {
    text += QByteArray("<!ENTITY ") + name + " \"" + QByteArray("&" + previous + ";").repeated(20) + "\">";
    // The entity just defined becomes the one the next round refers to, which builds the chain
    // from a to i.
    previous = QByteArray(1, name);
  }
  return text + "]><aliases><record alias=\"L\" command=\"&i;\"/></aliases>";
}

// Joins the profile fixture with a parameter, so each case below runs in its own fixture with an
// alias folder of its own.
class HostileAliasFile : public SingleProfileTest, public ::testing::WithParamInterface<HostileAliasCase> {};

TEST_P(HostileAliasFile, AddsNothingAndStaysAsItIs)
{
  const QString folder = Root() + "/alias";
  WriteFile(folder + "/aliases.xml", GetParam().bytes);
  // A sound file beside the refused one: C must still resolve, so one bad file may not end the
  // loading of the folder.
  WriteFile(folder + "/more.xml", "<aliases><record alias=\"C\" command=\"CIRCLE\"/></aliases>");
  CJxProfileImpl profile(CJxString(), false);
  profile.GetSystemFiles()->SetAliasPath(CJxString(folder));
  profile.LoadAliases();
  EXPECT_EQ(ReadFile(folder + "/aliases.xml"), GetParam().bytes);
  // L comes back as itself, which is the answer for an unknown alias. The L record in the refused
  // file has therefore added nothing.
  EXPECT_EQ(profile.ResolveAlias(CJxString(L"L")), CJxString(L"L"));
  EXPECT_EQ(profile.ResolveAlias(CJxString(L"C")), CJxString(L"CIRCLE"));
  // Its copies hold an empty document.
  for (const char* name : {"/aliases.bak", "/aliases.original"}) {
    ASSERT_TRUE(QFileInfo::exists(folder + name)) << name;
    EXPECT_FALSE(ReadFile(folder + name).contains("record")) << name;
  }
}

// The case with a NUL byte passes its length, 43, because a QByteArray made from a plain string
// would end at the NUL and lose the rest. The function at the end turns the case names into test
// names, so they may hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Files, HostileAliasFile, ::testing::Values(
  HostileAliasCase{"HundredThousandNestedRecords", nestedAliases(100000)},
  HostileAliasCase{"EntityExpansion", expandingAliases()},
  HostileAliasCase{"Truncated", QByteArray("<aliases><record alias=\"L\" comm")},
  // Names that are no XML names: the copies written from such a file would
  // not read.
  HostileAliasCase{"TargetWithControlsAndNul",
                   QByteArray("<?xm\x02\x00svedo?><aliases>\nA\" codmma</aliases>\n", 43)},
  HostileAliasCase{"AttributeNameWithControl",
                   QByteArray("<aliases><record alias=\"L\" command=\"PLINE\" x\x01=\"\"/></aliases>")}),
  [](const ::testing::TestParamInfo<HostileAliasCase>& i) { return std::string(i.param.name); });

// Profile patches of the migration: what an earlier profile file holds
// beyond its backup copy, steered by the user's choices, and laid into
// another profile file.
class ProfilePatchTest : public SingleProfileTest {
protected:
  QString Path(const char* name) const { return Root() + "/" + name; }
  // Hides the inherited function of the same name, which takes a path and raw bytes. This one
  // takes a name below the root and writes a settings map in the XML form of a profile file.
  void WriteFile(const char* name, const QSettings::SettingsMap& map) const
  {
    QFile file(Path(name));
    // In a helper this ends only the helper; the test itself goes on and fails again where it
    // reads the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    CJxSettingsImpl::WriteXmlFile(file, map);
  }
  // Hides the inherited function that returns raw bytes, which tests of this class therefore call
  // as SettingsTest::ReadFile. A file that cannot be read fails the test and gives an empty map.
  QSettings::SettingsMap ReadFile(const char* name) const
  {
    QSettings::SettingsMap map;
    EXPECT_TRUE(CJxSettingsImpl::ReadXmlFile(Path(name), map));
    return map;
  }
  // Writes both inputs, creates the patch from them and returns it as a map. Its keys are the
  // settings keys with added, changed or removed in front. The same three file names are used each
  // time, so a test may call it repeatedly, and each call replaces the files of the last.
  QSettings::SettingsMap Patch(const QSettings::SettingsMap& earlier, const QSettings::SettingsMap& copy,
                               const CJxMigrationSettings* choices)
  {
    WriteFile("earlier.xml", earlier);
    WriteFile("copy.xml", copy);
    EXPECT_TRUE(CJxProfileImpl::CreatePatch(Path("earlier.xml"), Path("copy.xml"), Path("patch.xml"), choices));
    return ReadFile("patch.xml");
  }
  // The sample profile for the first two tests. Of its two toolbars draw is shown and modify is
  // hidden, and each has a visible and an index key, so a test can tell which of them travel.
  static QSettings::SettingsMap Earlier()
  {
    return {{"preferences_system/maxarray", 5000},
            {"files/support_paths", QString("C:/support")},
            {"files/menu_file", QString("menu")},
            {"cip/cipguid", QString("g")},
            {"current workspace/workspace name", QString("Drafting")},
            {"variables/displayoptions", qlonglong(77)},
            {"window/geometry", QByteArray("g")},
            {"window/layout/state", QByteArray("s")},
            {"preferences_matrixtoolbar/toolbars/draw/visible", 1},
            {"preferences_matrixtoolbar/toolbars/draw/index", 2},
            {"preferences_matrixtoolbar/toolbars/modify/visible", 0},
            {"preferences_matrixtoolbar/toolbars/modify/index", 3}};
  }
};

TEST_F(ProfilePatchTest, WithoutChoicesEveryUserChangeTravels)
{
  // Only these two keys are in the backup copy, with other values: 1000 against 5000 makes
  // maxarray a changed key. Keys the copy lacks, such as files/support_paths, count as added.
  const QSettings::SettingsMap copy{{"preferences_system/maxarray", 1000},
                                    {"current workspace/workspace name", QString("Classic")}};
  const QSettings::SettingsMap patch = Patch(Earlier(), copy, nullptr);
  EXPECT_EQ(patch.value("changed/preferences_system/maxarray"), QVariant(5000));
  EXPECT_EQ(patch.value("added/files/support_paths"), QVariant(QString("C:/support")));
  EXPECT_EQ(patch.value("added/files/menu_file"), QVariant(QString("menu")));
  // The workspace name always arrives as added, the display options as 0.
  EXPECT_EQ(patch.value("added/current workspace/workspace name"), QVariant(QString("Drafting")));
  EXPECT_FALSE(patch.contains("changed/current workspace/workspace name"));
  EXPECT_EQ(patch.value("added/variables/displayoptions"), QVariant(qlonglong(0)));
  // QVariant compares numbers by value even when their types differ, so the check above would also
  // pass for a plain int. The type needs a check of its own.
  EXPECT_EQ(patch.value("added/variables/displayoptions").userType(), int(QMetaType::LongLong));
  EXPECT_TRUE(patch.contains("added/window/layout/state"));
  // A toolbar the user hid stays out with all its keys; a shown one comes.
  EXPECT_FALSE(patch.contains("added/preferences_matrixtoolbar/toolbars/modify/index"));
  EXPECT_FALSE(patch.contains("added/preferences_matrixtoolbar/toolbars/modify/visible"));
  EXPECT_TRUE(patch.contains("added/preferences_matrixtoolbar/toolbars/draw/index"));
}

TEST_F(ProfilePatchTest, ChoicesSteerWhichKeysTravel)
{
  // One row for each setting of the three choices, with keys that must and must not be in the
  // patch. With the user interface chosen, a toolbar's index travels when preferences are chosen
  // too and its visible key when they are not, so the first and third rows expect opposite keys
  // for draw. A key whose outcome a row does not check is in neither list.
  struct Case {
    bool preferences, systemFolders, userInterface;
    std::vector<const char*> in, out;
  } cases[] = {
    {true, false, true,
     {"added/preferences_system/maxarray", "added/window/geometry", "added/cip/cipguid",
      "added/current workspace/workspace name", "added/preferences_matrixtoolbar/toolbars/draw/index"},
     {"added/files/support_paths", "added/files/menu_file", "added/window/layout/state",
      "added/preferences_matrixtoolbar/toolbars/draw/visible"}},
    {true, true, false,
     {"added/files/support_paths", "added/preferences_system/maxarray"},
     {"added/window/geometry", "added/current workspace/workspace name", "added/files/menu_file"}},
    {false, true, true,
     {"added/files/support_paths", "added/window/geometry", "added/cip/cipguid",
      "added/preferences_matrixtoolbar/toolbars/draw/visible", "added/preferences_matrixtoolbar/toolbars/modify/visible",
      "added/current workspace/workspace name"},
     {"added/preferences_system/maxarray", "added/window/layout/state", "added/variables/displayoptions",
      "added/preferences_matrixtoolbar/toolbars/draw/index"}},
  };
  for (const Case& c : cases) {
    CJxMigrationSettings choices;
    choices.SetPreferencesAndSystemVariables(c.preferences);
    choices.SetSystemFolders(c.systemFolders);
    choices.SetUserInterface(c.userInterface);
    // The backup copy is empty, so whatever travels counts as added. That is why the table names
    // no changed keys.
    const QSettings::SettingsMap patch = Patch(Earlier(), {}, &choices);
    for (const char* key : c.in)
      EXPECT_TRUE(patch.contains(key)) << key << " (case " << c.preferences << c.systemFolders << c.userInterface << ")";
    for (const char* key : c.out)
      EXPECT_FALSE(patch.contains(key)) << key << " (case " << c.preferences << c.systemFolders << c.userInterface << ")";
  }
}

TEST_F(ProfilePatchTest, PrintSettingsTravelWithTheDrawingSupportFoldersUnderSharedPrintConfigurations)
{
  const QSettings::SettingsMap earlier{{"files/print_settings_path", QString("/p")},
                                       {"preferences_system/maxarray", 5000}};
  CJxMigrationSettings choices;
  // Traces one key through three states: with the support folders chosen it stays out under the
  // default storage type and travels under type 4. With preferences chosen instead, it stays out
  // even under type 4, while maxarray travels.
  choices.SetPreferencesAndSystemVariables(false);
  choices.SetDrawingSupportFolders(true);
  EXPECT_FALSE(Patch(earlier, {}, &choices).contains("added/files/print_settings_path"));
  // The storage type is static and so shared by the whole test program.
  CJxSystemFilesImpl::SetPlotSettingsStorageType(4);
  EXPECT_TRUE(Patch(earlier, {}, &choices).contains("added/files/print_settings_path"));
  choices.SetPreferencesAndSystemVariables(true);
  choices.SetDrawingSupportFolders(false);
  EXPECT_FALSE(Patch(earlier, {}, &choices).contains("added/files/print_settings_path"));
  EXPECT_TRUE(Patch(earlier, {}, &choices).contains("added/preferences_system/maxarray"));
  // Puts the default back, or later tests would run with type 4. The checks above use EXPECT, so a
  // failed one does not skip this line.
  CJxSystemFilesImpl::SetPlotSettingsStorageType(CJxPlotSettingsBase::defaultStorageType());
}

TEST_F(ProfilePatchTest, ApplyingRemovesFirstThenSetsAndEmptiesTheHelpFile)
{
  WriteFile("target.xml", {{"preferences_system/maxarray", 1000},
                           {"files/help_file", QString("help.chm")},
                           {"files/temp_path", QString("/tmp/a")},
                           {"profile/name", QString("Work")}});
  // temp_path is both removed and added. With removals first it ends as /tmp/b; the other way
  // round the key would be gone. profile/name is just removed and stays away.
  WriteFile("patch.xml", {{"removed/files/temp_path", QString()},
                          {"added/files/temp_path", QString("/tmp/b")},
                          {"removed/profile/name", QString()},
                          {"changed/preferences_system/maxarray", 5000},
                          {"added/files/help_file", QString("other.chm")}});
  EXPECT_TRUE(CJxProfileImpl::ApplyPatch(Path("target.xml"), Path("patch.xml")));
  const QSettings::SettingsMap map = ReadFile("target.xml");
  EXPECT_EQ(map.value("files/temp_path"), QVariant(QString("/tmp/b")));
  EXPECT_FALSE(map.contains("profile/name"));
  EXPECT_EQ(map.value("preferences_system/maxarray"), QVariant(5000));
  // The help file ends up empty, neither help.chm from the target nor other.chm from the patch.
  EXPECT_EQ(map.value("files/help_file"), QVariant(QString()));
}

// A profile file and a patch that each read, but together make a file larger
// than a settings file is read: the profile file is not written and keeps
// what it held, so that the next start does not set it aside.
TEST_F(ProfilePatchTest, APatchThatWouldMakeTheProfileFileUnreadableIsNotApplied)
{
  // With 5000 values of 2000 characters, each file carries ten million characters of text. The
  // keys a and b never meet, so applying the patch would replace nothing and the result would
  // carry twenty million.
  const QString text(2000, QLatin1Char('x'));
  QSettings::SettingsMap target{{"profile/name", QString("Work")}};
  QSettings::SettingsMap patch;
  for (int i = 0; i < 5000; ++i) {
    target.insert(QString("big/a%1").arg(i), text);
    patch.insert(QString("added/big/b%1").arg(i), text);
  }
  WriteFile("target.xml", target);
  WriteFile("patch.xml", patch);
  const QByteArray before = SettingsTest::ReadFile(Path("target.xml"));
  // Shows that the patch can be read in full on its own, so the failure below comes from the
  // combined result and not from a broken input.
  ASSERT_EQ(ReadFile("patch.xml").size(), 5000);
  EXPECT_FALSE(CJxProfileImpl::ApplyPatch(Path("target.xml"), Path("patch.xml")));
  EXPECT_EQ(SettingsTest::ReadFile(Path("target.xml")), before);
  EXPECT_EQ(ReadFile("target.xml").value("profile/name"), QVariant(QString("Work")));
}
