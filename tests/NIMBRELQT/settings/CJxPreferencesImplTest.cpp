// The preferences of a profile: every option group's defaults when a profile
// file holds none of them, the keys a save writes into the file, and how
// stored values that are out of the ordinary read and save again.
#include "CJxPreferencesImpl.h"
#include "CJxSettingsImpl.h"
#include "JxPreferenceKeys.h"
#include "SettingsTestEnvironment.h"
#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <cctype>
#include <functional>

namespace {

// These overloads bring each getter's return type into a QVariant that can be compared with the
// expected one. An unsigned short is widened to uint, and an unsigned long becomes qulonglong
// because its width differs between platforms. They have to stand before the macros, whose lambdas
// call them.
QVariant value(bool v) { return v; }
QVariant value(int v) { return v; }
QVariant value(unsigned int v) { return v; }
QVariant value(unsigned short v) { return uint(v); }
QVariant value(unsigned long v) { return qulonglong(v); }
QVariant value(double v) { return v; }
QVariant value(const CJxString& v) { return v.toQString(); }

using Getter = std::function<QVariant(CJxPreferencesImpl&)>;

// One row of the defaults table: a name for the test output, the getter to call, and the value it
// must give after a load that finds nothing.
struct DefaultCase {
  const char* name;
  Getter get;
  QVariant expected;
};

// GoogleTest finds this through the argument's namespace and prints the name of the case. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

// DEFAULT(System, MaxArray, 100000) becomes a case named "System.MaxArray" whose getter calls
// p.System()->GetMaxArray(). Pasting also works for 3DMousePlugged, which is no identifier by
// itself but becomes one as Get3DMousePlugged. KEY must therefore be spelled exactly as in the
// getter.
#define DEFAULT(GROUP, KEY, EXPECTED) \
  DefaultCase { #GROUP "." #KEY, [](CJxPreferencesImpl& p) { return value(p.GROUP()->Get##KEY()); }, QVariant(EXPECTED) }

// The pieces join into one string, so the semicolon at the end of each line is what separates its
// last name from the first one of the next line.
const char* const kDrawingProperties =
  "Description;PartNo;Number;Revision;Material;Weight;Finish;StockSize;UnitOfMeasure;Cost;MakeOrBuy;LeadTime;"
  "CheckedBy;CheckedDate;DrawnBy;DrawnDate;EngineeringApproval;EngAppDate;ManufacturingApproval;MfgAppDate;"
  "QAApproval;QAAppDate;Vendor;VendorNo;Client;Project;Status;DateCompleted;CompanyName;Department;Division;"
  "Group;Author;Owner;Source";

// The defaults of the system, user, selection, open/save, drafting,
// enter-point, hatch, matrix-toolbar and display groups.
const DefaultCase kDefaults[] = {
  DEFAULT(System, DisplayOLEScale, true), DEFAULT(System, StoreSQLIndex, true),
  DEFAULT(System, TablesReadOnly, false), DEFAULT(System, EnableStartupDialog, false),
  DEFAULT(System, BeepOnError, false), DEFAULT(System, ShowWarningMessages, false),
  DEFAULT(System, HelpFileName, QString()), DEFAULT(System, UsePerformanceMonitor, false),
  DEFAULT(System, CheckBackBufferIssues, true), DEFAULT(System, CheckForKestrixUpdates, true),
  DEFAULT(System, AdditionalSupportPaths, QString()), DEFAULT(System, UseDefaultFileLocationSetting, 0),
  DEFAULT(System, LoadMFCUI, false), DEFAULT(System, TopLevelMode, false), DEFAULT(System, 3DMousePlugged, false),
  DEFAULT(System, PrintDialogQuickPreview, false), DEFAULT(System, ScaleListFileName, QString()),
  DEFAULT(System, ScaleListIsMetric, true), DEFAULT(System, ScaleListRstDlgUseSystem, false),
  DEFAULT(System, OutputMaxLineCount, 100), DEFAULT(System, MaxArray, 100000),
  DEFAULT(System, AppCastEnabled, true), DEFAULT(System, SavedSystemLanguage, 0),
  DEFAULT(System, DownloadReferencedFiles, false),

  DEFAULT(User, KeyboardAccelerator, 0), DEFAULT(User, HyperlinkDisplayCursor, true),
  DEFAULT(User, HyperlinkDisplayTooltip, true), DEFAULT(User, SCMTimeValue, 250),
  DEFAULT(User, ToggleLanguages, QString("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20")),
  DEFAULT(User, UseFullPath, 0), DEFAULT(User, KeepPaperUnits, -1), DEFAULT(User, ApplyFilterToLayersToolbar, false),
  DEFAULT(User, DrawingProperties, QString(kDrawingProperties)), DEFAULT(User, CmdLinePrompt, QString()),

  DEFAULT(Selection, PickGroup, false),

  DEFAULT(OpenSave, FullCRCValidation, false), DEFAULT(OpenSave, TempFileExtension, QString("vq$")),
  DEFAULT(OpenSave, ProxyImage, 1), DEFAULT(OpenSave, AutoAudit, false), DEFAULT(OpenSave, SaveAsType, 36),
  DEFAULT(OpenSave, TryRecovery, true), DEFAULT(OpenSave, UseOriginalFormat, false),
  DEFAULT(OpenSave, ForceOpenWithCodepage, 1), DEFAULT(OpenSave, ForceOpenWithCtbPrintMode, false),
  DEFAULT(OpenSave, MetricTemplate, QString()), DEFAULT(OpenSave, ImperialTemplate, QString()),

  DEFAULT(Drafting, DynaSnapMarkerColor, 65535), DEFAULT(Drafting, DynaSnapMarkerSize, 10),
  DEFAULT(Drafting, AlignmentPointAcquisition, 0),

  DEFAULT(Enterpoint, RemainOnScreen, false), DEFAULT(Enterpoint, AngDistTogether, false),
  DEFAULT(Enterpoint, PresetRelativePoint, false),

  DEFAULT(Hatch, DefaultGradientColor, 1u),

  DEFAULT(MatrixToolbar, ExtendedView, true), DEFAULT(MatrixToolbar, PreferredColumnCount, 1u),

  DEFAULT(Display, LayoutDisplayMargins, true), DEFAULT(Display, LayoutDisplayPaper, true),
  DEFAULT(Display, LayoutDisplayPaperShadow, true), DEFAULT(Display, LayoutShowPlotSetup, true),
  DEFAULT(Display, LayoutCreateViewport, true), DEFAULT(Display, DisplayScrollBars, false),
  DEFAULT(Display, DisplayScreenMenu, false), DEFAULT(Display, DisplayLayoutTabs, true),
  DEFAULT(Display, TrueColorImages, false), DEFAULT(Display, DockedVisibleLines, 0),
  DEFAULT(Display, GraphicsWinModelBackgrndColor, 0u), DEFAULT(Display, ModelCrosshairColor, 0xFFFFFFu),
  DEFAULT(Display, GraphicsWinLayoutBackgrndColor, 0xFFFFFFu), DEFAULT(Display, TextWinBackgrndColor, 0u),
  DEFAULT(Display, TextWinTextColor, 0u), DEFAULT(Display, LayoutCrosshairColor, 0u),
  DEFAULT(Display, AutoTrackingVecColor, 0xFFFFFFu), DEFAULT(Display, LayoutAutoTrackingVecColor, 0u),
  DEFAULT(Display, TextFont, QString("Courier")), DEFAULT(Display, TextFontStyle, 0),
  DEFAULT(Display, TextFontSize, 10), DEFAULT(Display, HistoryLines, 400), DEFAULT(Display, CrosshairTintMode, true),
  DEFAULT(Display, CrosshairXAxisColor, 0xFFu), DEFAULT(Display, CrosshairYAxisColor, 0xFF00u),
  DEFAULT(Display, CrosshairZAxisColor, 0xFF0000u), DEFAULT(Display, UseLargeToolbarsButtons, false),
  DEFAULT(Display, DisplayOptionToolbar, false), DEFAULT(Display, LineTypeShowDetails, false),
  DEFAULT(Display, PropertiesWindowDisplayMode, 2), DEFAULT(Display, LargeToolbarsIconSize, 24),
  DEFAULT(Display, SmallToolbarsIconSize, 20), DEFAULT(Display, ColorComboBoxSortMode, false),
  DEFAULT(Display, RefeditBackgrndColor, 0x5B5B5Bu), DEFAULT(Display, OptionsToolbarMode, 0),
  DEFAULT(Display, RibbonDisplayMode, false), DEFAULT(Display, RibbonMinimizedMode, false),
  DEFAULT(Display, RibbonWorkspaceVisible, true),
};

// Supplies a profile file and stores opened on it. The usual order in the tests is to open a
// store, write the values of interest, load the preferences from it, save them, and then read the
// store or the file.
class PreferencesTest : public SettingsTest {
protected:
  // A profile file that holds no preference group.
  QString ProfileFile()
  {
    const QString path = Root() + "/profile.xml";
    // The file is written only when it is missing. A test can therefore call this again after a
    // save and reopen what was saved, instead of getting a fresh profile.
    if (!QFile::exists(path))
      WriteFile(path, "<settings><group name=\"profile\"><setting name=\"name\" type=\"QString\" value=\"Work\"/>"
                      "</group></settings>");
    return path;
  }
  // Each call makes a new store that the caller owns. Load() and Save() are handed the bare
  // pointer, so the store has to outlive those calls.
  std::unique_ptr<CJxSettingsImpl> Open(const QString& path)
  {
    return std::make_unique<CJxSettingsImpl>(QSettings::UserScope, CJxString(path), false);
  }
};

class PreferenceDefaults : public PreferencesTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(PreferenceDefaults, AProfileWithoutTheGroupsLoadsTheDefault)
{
  auto store = Open(ProfileFile());
  CJxPreferencesImpl preferences;
  // Whatever the groups held before, a load without the groups resets them.
  preferences.Display()->SetTextFontSize(31);
  preferences.System()->SetMaxArray(7);
  preferences.OpenSave()->SetSaveAsType(3);
  preferences.Load(store.get());
  // QVariant compares int and uint by their numeric value, so a row's literal need not have
  // exactly the type its getter returns.
  EXPECT_EQ(GetParam().get(preferences), GetParam().expected);
}

// Test names: the group and the key ("System_MaxArray").
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
  std::string name = info.param.name;
  // GoogleTest allows no dot in a test name, so "System.MaxArray" turns into "System_MaxArray".
  // The cast is needed because isalnum() is undefined for negative char values.
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Keys, PreferenceDefaults, ::testing::ValuesIn(kDefaults), caseName<DefaultCase>);

TEST_F(PreferencesTest, TheNextSaveWritesEveryGroupWithLowerCaseTypedKeys)
{
  {
    // The inner block ends the store's life before the file is read as text below, and End() must
    // report success first. Loading from a profile without preference groups means that the save
    // writes defaults.
    auto store = Open(ProfileFile());
    CJxPreferencesImpl preferences;
    preferences.Load(store.get());
    preferences.Save(store.get());
    ASSERT_TRUE(store->End());
  }
  QDomDocument document;
  ASSERT_TRUE(document.setContent(ReadFile(ProfileFile())));
  // group -> setting -> type, as the file holds them
  QMap<QString, QMap<QString, QString>> file;
  // The XML is read directly and not through the settings class, so the spelling of the names and
  // the type attributes are seen as they stand in the file. A group enters the map only with its
  // first setting, so an empty group would not be counted.
  for (QDomElement g = document.documentElement().firstChildElement("group"); !g.isNull();
       g = g.nextSiblingElement("group"))
    for (QDomElement s = g.firstChildElement("setting"); !s.isNull(); s = s.nextSiblingElement("setting"))
      file[g.attribute("name")][s.attribute("name")] = s.attribute("type");

  // Translates the table's word for a stored type into the type attribute in the file. A word that
  // is not listed gives an empty string and so fails the comparison below.
  const QMap<QString, QString> fileType{{"int", "int"},       {"bool", "bool"},       {"double", "double"},
                                        {"string", "QString"}, {"handle", "ulong"}};
  // In these groups flags and colours are also stored as int, so a bool or double attribute here
  // means that a key was written with the wrong type.
  const QSet<QString> intOrTextGroups{"preferences_system",   "preferences_user",       "preferences_selection",
                                      "preferences_opensave", "preferences_drafting",   "preferences_enterpoint",
                                      "preferences_hatch",    "preferences_matrixtoolbar", "preferences_display"};
  int saved = 0;
  for (const JxPreferenceKey& key : kJxPreferenceKeys) {
    // The table keeps mixed case, as in "preferences_DiscardDuplicates_settings", while the file
    // has lower case, so both names are lowered before the lookup.
    const QString group = QString::fromWCharArray(key.group).toLower();
    const QString name = QString::fromWCharArray(key.key).toLower();
    // This has to come before file[group], because operator[] on a non-const QMap inserts what it
    // does not find. An entry added by accident would distort the group count checked at the end.
    // The check on the key name below protects the key count in the same way.
    ASSERT_TRUE(file.contains(group)) << group.toStdString();
    // An unsaved key is still one that Load reads. The profile started without it, so after the
    // save it must still be absent.
    if (!key.saved) {
      EXPECT_FALSE(file[group].contains(name)) << name.toStdString();
      continue;
    }
    ++saved;
    ASSERT_TRUE(file[group].contains(name)) << group.toStdString() << "/" << name.toStdString();
    EXPECT_EQ(file[group][name], fileType.value(key.stored)) << name.toStdString();
    if (intOrTextGroups.contains(group)) {
      EXPECT_TRUE(file[group][name] == "int" || file[group][name] == "QString") << name.toStdString();
    }
  }
  EXPECT_EQ(file.value("preferences_display").value("refeditbackgrndcolor"), QStringLiteral("int"));
  EXPECT_EQ(file.size(), 19) << "eighteen preference groups and the profile's own";
  int written = 0;
  for (auto it = file.cbegin(); it != file.cend(); ++it)
    if (it.key().startsWith("preferences_"))
      written += it.value().size();
  // The loop has shown that every saved key of the table is in the file. Equal totals then leave
  // no room for a key outside the table.
  EXPECT_EQ(written, saved) << "Save writes no key of its own beyond the table";
}

// Pins the generated table by the order of its groups and the number of keys in each. Adding or
// removing a key means changing the count here. The counts add up to 234, of which 3 are not
// saved, so a save writes 231 keys.
TEST(PreferenceTable, EighteenGroupsWithTheirKeysInTheRootsOrder)
{
  // group name -> keys that Load reads; the groups in the order the root
  // loads and saves them.
  const std::vector<std::pair<QString, int>> expected{
    {"preferences_display", 38},       {"preferences_drafting", 3},
    {"preferences_opensave", 11},      {"preferences_output", 36},
    {"preferences_plotsettings_model", 26}, {"preferences_plotsettings_paper", 26},
    {"preferences_selection", 1},      {"preferences_system", 24},
    {"preferences_user", 10},          {"preferences_enterpoint", 3},
    {"preferences_matrixtoolbar", 2},  {"preferences_hatch", 1},
    {"preferences_packandgo", 14},     {"preferences_tablet", 18},
    {"preferences_dimensionpalette", 2}, {"preferences_dwgstandards", 3},
    {"preferences_designresources", 8}, {"preferences_DiscardDuplicates_settings", 8}};
  std::vector<std::pair<QString, int>> generated;
  int unsaved = 0;
  for (const JxPreferenceKey& key : kJxPreferenceKeys) {
    const QString group = QString::fromWCharArray(key.group);
    // A new entry starts whenever the group name changes from one row to the next. A group whose
    // keys were split into two runs would appear twice and fail the comparison, so its rows must
    // stay together.
    if (generated.empty() || generated.back().first != group)
      generated.emplace_back(group, 0);
    ++generated.back().second;
    unsaved += key.saved ? 0 : 1;
  }
  EXPECT_EQ(generated, expected);
  EXPECT_EQ(unsaved, 3) << "UsePerformanceMonitor, UseDefaultFileLocationSetting and 3DMousePlugged";
  // The group names the classes answer are those of the table.
  EXPECT_EQ(CJxPreferencesDisplayImpl::s_GroupName, CJxString(L"preferences_display"));
  EXPECT_EQ(CJxPaperSpacePreferencesPlotSettingsImpl::s_GroupName, CJxString(L"preferences_plotsettings_paper"));
  EXPECT_EQ(CJxPreferencesDiscardDuplicatesSettingsImpl::s_GroupName,
            CJxString(L"preferences_DiscardDuplicates_settings"));
}

// A stored value, what the getter makes of it and what a save writes back.
struct StoredCase {
  const char* group;
  const char* key;
  // The type of this QVariant also decides which Write the test uses, so a row must give its value
  // in the type the file is meant to hold.
  QVariant stored;
  Getter get;
  QVariant read;
  // The text expected in the file after a save. It follows the stored value and not the value
  // read, which is why it can differ from what the getter returned.
  QString saved;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.group << "/" << c.key; }

// GROUP is the name in the file and ACCESSOR the method that returns the group's object. KEY
// serves both as the key in the file and as the tail of the getter's name.
#define STORED(GROUP, KEY, ACCESSOR, STOREDVALUE, READ, SAVED)                                               \
  StoredCase { GROUP, #KEY, QVariant(STOREDVALUE), [](CJxPreferencesImpl& p) { return value(p.ACCESSOR()->Get##KEY()); }, \
               QVariant(READ), SAVED }

// Narrowing happens in the getter alone, and a save keeps the full number: 70000 reads as 70000 -
// 65536 = 4464 and is saved as 70000, 65537 reads as 1, and -1 reads as 4294967295. A flag stored
// as 2, 5 or 7 reads as true and keeps its number. Text under an int key is the exception: "abc"
// reads as 0 and is also saved as 0. The colour 0xFF8040 is 16744512 in decimal, and the handle
// 0x2A1 is 673.
const StoredCase kStored[] = {
  STORED("preferences_opensave", SaveAsType, OpenSave, QString("abc"), 0, "0"),
  STORED("preferences_opensave", TryRecovery, OpenSave, 2, true, "2"),
  STORED("preferences_hatch", DefaultGradientColor, Hatch, 70000, 4464u, "70000"),
  STORED("preferences_matrixtoolbar", PreferredColumnCount, MatrixToolbar, -1, 4294967295u, "-1"),
  STORED("preferences_system", MaxArray, System, QString("abc"), 0, "0"),
  STORED("preferences_system", OutputMaxLineCount, System, 10, 10, "10"),
  STORED("preferences_display", UseLargeToolbarsButtons, Display, 5, true, "5"),
  STORED("preferences_display", TextWinTextColor, Display, 0xFF8040, 0xFF8040u, "16744512"),
  STORED("preferences_user", DrawingProperties, User, QString(""), QString(), ""),
  STORED("preferences_output", PlotStampFontName, Output, QString(""), QString(), ""),
  STORED("preferences_output", PlotStampOffsetX, Output, 2.54, 2.54, "2.54"),
  STORED("preferences_packandgo", PackageType, PackAndGo, 65537, 1u, "65537"),
  STORED("preferences_packandgo", IncludePrintConfigs, PackAndGo, 7, true, "7"),
  STORED("preferences_tablet", SectFifthLeft, Tablet, QString("-1.5,2.25"), QString("-1.5,2.25"), "-1.5,2.25"),
  STORED("preferences_tablet", SectEighthRight, Tablet, QString("no comma"), QString("no comma"), "no comma"),
  STORED("preferences_dimensionpalette", DimensionPaletteEnabled, DimensionPalette, false, false, "false"),
  STORED("preferences_discardduplicates_settings", Tolerance, DiscardDuplicatesSettings, 0.25, 0.25, "0.25"),
  STORED("preferences_plotsettings_model", PlotViewHandle, ModelSpacePlotSettings, qulonglong(0x2A1),
         qulonglong(0x2A1), "673"),
};

class StoredPreference : public PreferencesTest, public ::testing::WithParamInterface<StoredCase> {};

// The value goes through three stores: one writes it to the profile and ends, a second reads it
// from the file, and a third receives the save.
TEST_P(StoredPreference, ReadsAndSavesAsStored)
{
  const StoredCase& c = GetParam();
  const CJxString group(QString::fromLatin1(c.group)), key(QString::fromLatin1(c.key));
  {
    auto store = Open(ProfileFile());
    // Write is a template, so the run-time type of the row has to be turned into a compile-time
    // one. Whatever is not text, double, bool or unsigned 64-bit is written as int.
    if (c.stored.userType() == QMetaType::QString)
      store->Write<QString>(group, key, c.stored.toString());
    else if (c.stored.userType() == QMetaType::Double)
      store->Write<double>(group, key, c.stored.toDouble());
    else if (c.stored.userType() == QMetaType::Bool)
      store->Write<bool>(group, key, c.stored.toBool());
    else if (c.stored.userType() == QMetaType::ULongLong)
      store->Write<unsigned long>(group, key, c.stored.toULongLong());
    else
      store->Write<int>(group, key, c.stored.toInt());
    ASSERT_TRUE(store->End());
  }
  auto store = Open(ProfileFile());
  CJxPreferencesImpl preferences;
  preferences.Load(store.get());
  EXPECT_EQ(c.get(preferences), c.read);
  // Saving into a different file makes sure that the text checked below was written by Save() and
  // is not left over from the first write.
  auto saved = Open(Root() + "/saved.xml");
  preferences.Save(saved.get());
  // A handle is written as an unsigned 64-bit value, read back as a signed one.
  const QString text = c.stored.userType() == QMetaType::ULongLong ? QString::number(saved->Read<long long>(group, key))
                                                                     : saved->Read<QString>(group, key);
  EXPECT_EQ(text, c.saved);
  // Rows that expect an empty text need this check as well: it shows that the key itself was
  // written.
  EXPECT_TRUE(saved->HasKey(group, key));
}

INSTANTIATE_TEST_SUITE_P(Values, StoredPreference, ::testing::ValuesIn(kStored),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                           // Skips the 12 characters of "preferences_", so the first row is named
                           // "opensave_SaveAsType". The group name of each row must begin with
                           // that prefix, and each pair of group and key may appear only once,
                           // since test names must be unique.
                           return std::string(info.param.group + 12) + "_" + info.param.key;
                         });

// Defaults apply key by key and not group by group. With ProxyImage and TempFileExtension in the
// store, both are taken over, while SaveAsType, which is missing, goes from the 12 set here to its
// default of 36.
TEST_F(PreferencesTest, AGroupWithoutOneKeyGivesThatKeyAloneItsDefault)
{
  auto store = Open(ProfileFile());
  const CJxString group(L"preferences_opensave");
  store->Write<int>(group, CJxString(L"ProxyImage"), 0);
  store->Write<QString>(group, CJxString(L"TempFileExtension"), QStringLiteral("tmp"));
  CJxPreferencesImpl preferences;
  preferences.OpenSave()->SetSaveAsType(12);
  preferences.Load(store.get());
  EXPECT_EQ(preferences.OpenSave()->GetProxyImage(), 0);
  EXPECT_EQ(preferences.OpenSave()->GetTempFileExtension(), CJxString(L"tmp"));
  EXPECT_EQ(preferences.OpenSave()->GetSaveAsType(), 36) << "a setter's value does not survive a load without the key";
  // A flag set through its setter is saved as 1 or 0 again.
  store->Write<int>(group, CJxString(L"TryRecovery"), 2);
  preferences.Load(store.get());
  preferences.OpenSave()->SetTryRecovery(true);
  preferences.Save(store.get());
  EXPECT_EQ(store->Read<int>(group, CJxString(L"TryRecovery")), 1);
}

// Load reads these keys but Save passes them over, so a change made in memory lasts only until the
// next load.
TEST_F(PreferencesTest, UnsavedSystemKeysKeepWhatTheFileHolds)
{
  auto store = Open(ProfileFile());
  const CJxString group(L"preferences_system");
  store->Write<int>(group, CJxString(L"3DMousePlugged"), 1);
  CJxPreferencesImpl preferences;
  preferences.Load(store.get());
  EXPECT_TRUE(preferences.System()->Get3DMousePlugged());
  // Both values now differ from what the store gives. After the save the store must still hold 1
  // for the mouse key and nothing for the monitor key. The second load then brings back true from
  // the store and false from the default.
  preferences.System()->Set3DMousePlugged(false);
  preferences.System()->SetUsePerformanceMonitor(true);
  preferences.Save(store.get());
  EXPECT_EQ(store->Read<int>(group, CJxString(L"3DMousePlugged")), 1);
  EXPECT_FALSE(store->HasKey(group, CJxString(L"UsePerformanceMonitor")));
  preferences.Load(store.get());
  EXPECT_TRUE(preferences.System()->Get3DMousePlugged());
  EXPECT_FALSE(preferences.System()->GetUsePerformanceMonitor());
}

// Both groups have the same keys, so a value that slipped from one into the other is what this
// test looks for. The numerator is written for the model group alone, and the paper group must
// still answer its default of 1.0.
TEST_F(PreferencesTest, ModelAndPaperPlotSettingsAreTwoGroups)
{
  auto store = Open(ProfileFile());
  store->Write<double>(CJxString(L"preferences_plotsettings_model"), CJxString(L"CustomPrintScaleNumerator"), 4.0);
  CJxPreferencesImpl preferences;
  // Set before the load on purpose: the value has no key in the file, so it is the one paper
  // setting here that must come through the load unchanged.
  preferences.PaperSpacePlotSettings()->SetShadePlot(OdDbPlotSettings::kHidden);
  preferences.Load(store.get());
  EXPECT_EQ(preferences.ModelSpacePlotSettings()->GetCustomPrintScaleNumerator(), 4.0);
  CJxPreferencesPlotSettings* paper = preferences.PaperSpacePlotSettings();
  EXPECT_EQ(paper->GetCustomPrintScaleNumerator(), 1.0);
  EXPECT_EQ(paper->GetCustomPrintScaleDenominator(), 1.0);
  EXPECT_TRUE(paper->GetUseStandardScale() && paper->GetPlotCentered() && paper->GetPrintLineweights() &&
              paper->GetPrintToFile() && paper->GetPlotPlotStyles());
  EXPECT_EQ(paper->GetPlotWindowAreaXMax(), 0.0);
  EXPECT_TRUE(paper->GetPlotCfgName().empty());
  EXPECT_EQ(paper->GetShadePlot(), OdDbPlotSettings::kHidden) << "the shade-plot type is no key: a load keeps it";
  paper->SetPrintOffsetX(3.5);
  preferences.Save(store.get());
  EXPECT_EQ(store->Read<double>(CJxString(L"preferences_plotsettings_paper"), CJxString(L"PrintOffsetX")), 3.5);
  // The model group got its own PrintOffsetX in the same save, and it must still be 0.0 after the
  // paper group's was set to 3.5.
  EXPECT_EQ(store->Read<double>(CJxString(L"preferences_plotsettings_model"), CJxString(L"PrintOffsetX")), 0.0);
  EXPECT_FALSE(store->HasKey(CJxString(L"preferences_plotsettings_paper"), CJxString(L"ShadePlot")));
  // Without an open drawing the model-space group answers.
  EXPECT_EQ(preferences.PlotSettings(), static_cast<CJxPreferencesPlotSettings*>(preferences.ModelSpacePlotSettings()));
}

TEST_F(PreferencesTest, WideAndNarrowAccessorsKeepTheStoredBits)
{
  auto store = Open(ProfileFile());
  CJxPreferencesImpl preferences;
  preferences.Load(store.get());
  // The checks from here to the tablet key cover defaults of groups that the table of defaults
  // above leaves out.
  EXPECT_EQ(preferences.DiscardDuplicatesSettings()->GetTolerance(), 0.000001);
  EXPECT_TRUE(preferences.DiscardDuplicatesSettings()->GetOptimizePolyline());
  EXPECT_FALSE(preferences.DiscardDuplicatesSettings()->GetIgnorePolylineWidth());
  EXPECT_FALSE(preferences.StandardCompliantDwg()->GetIsAutomaticallyFixedOn());
  EXPECT_TRUE(preferences.StandardCompliantDwg()->GetIsShowIgnoredIssuesOn());
  EXPECT_EQ(preferences.Output()->GetPlotStampLogFilePath(), CJxString(L"plot.log"));
  EXPECT_EQ(preferences.Output()->GetPlotStampLocation(), 2);
  EXPECT_EQ(preferences.Tablet()->GetSectFifthLeft(), CJxString(L"0,0"));
  // The value is kept as a 32-bit int, where 4294967295 has the same bits as -1. Reading it back
  // widens -1 to unsigned long, which sets every bit. Where unsigned long has 64 bits, the getter
  // thus returns a larger number than was set, and the store holds -1.
  preferences.DiscardDuplicatesSettings()->SetIgnoreObjectProperties(4294967295ul);
  EXPECT_EQ(preferences.DiscardDuplicatesSettings()->GetIgnoreObjectProperties(), ~0ul);
  // A value given through the setter is saved as it is. Compare the row that loads 70000: it reads
  // as 4464 too, but is saved as 70000.
  preferences.Hatch()->SetDefaultGradientColor(4464);
  preferences.Save(store.get());
  EXPECT_EQ(store->Read<int>(CJxString(L"preferences_DiscardDuplicates_settings"), CJxString(L"IgnoreObjectProperties")), -1);
  EXPECT_EQ(store->Read<int>(CJxString(L"preferences_hatch"), CJxString(L"DefaultGradientColor")), 4464);
  // A tablet key spelled with the cardinal word is another key.
  store->Write<QString>(CJxString(L"preferences_tablet"), CJxString(L"SectFiveLeft"), QStringLiteral("1,1"));
  preferences.Load(store.get());
  EXPECT_EQ(preferences.Tablet()->GetSectFifthLeft(), CJxString(L"0,0"));
}

// No main window is created here, so the setters and Apply() have nothing on screen to update.
// They must still run through and leave their values for the save.
TEST_F(PreferencesTest, DisplaySettersWithoutAWindowOnlyStore)
{
  auto store = Open(ProfileFile());
  store->Write<int>(CJxString(L"preferences_display"), CJxString(L"UseLargeToolbarsButtons"), 5);
  CJxPreferencesImpl preferences;
  preferences.Load(store.get());
  CJxPreferencesDisplayImpl* display = preferences.Display();
  // The stored 5 already reads as true, so this setter call is no change and the 5 must survive.
  // SetTryRecovery() behaves differently in the test above, where setting true turns a stored 2
  // into 1.
  display->SetUseLargeToolbarsButtons(true);
  display->SetDisplayLayoutTabs(false);
  display->SetDisplayScrollBars(true);
  // Differs from the default "Courier" in case alone. The new spelling must still be stored, so a
  // comparison that ignored case would lose it.
  display->SetTextFont(CJxString(L"courier"));
  preferences.Apply();
  preferences.Save(store.get());
  const CJxString group(L"preferences_display");
  EXPECT_EQ(store->Read<int>(group, CJxString(L"UseLargeToolbarsButtons")), 5) << "the same flag changes nothing";
  EXPECT_EQ(store->Read<int>(group, CJxString(L"DisplayLayoutTabs")), 0);
  EXPECT_EQ(store->Read<int>(group, CJxString(L"DisplayScrollBars")), 1);
  EXPECT_EQ(store->Read<QString>(group, CJxString(L"TextFont")), QStringLiteral("courier"));
}

} // namespace
