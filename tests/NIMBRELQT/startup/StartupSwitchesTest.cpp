/*
 * Builds the startup switches from argument lists and compares what every getter answers. Most
 * cases are rows of a table: a row starts from the defaults of a run without arguments and changes
 * just the fields its arguments should affect, so a switch with an unexpected side effect fails
 * too. The separate tests cover the text of an argument error, the working folder and a drawing
 * that does not exist. The working folder is global state which each construction may change, so
 * the test of it sets a known value first.
 */
#include "CJxStartupSwitches.h"
#include <CJxUtils.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

CJxStartupSwitches parse(const QStringList& args)
{
  // The first entry takes the place of the program's name; the case without arguments shows that
  // it is not read as a drawing.
  QStringList list = QStringList{QStringLiteral("tessarine")} + args;
  int count = list.size();
  return CJxStartupSwitches(count, nullptr, list);
}

struct Expect {
  const char* name;
  QStringList args;
  QString drawing, profile, script, workspace, templ;
  int errors = 0;
  // Asserts are ignored unless -sa is given, so this is the one flag that starts as true.
  bool noLogo = false, version = false, ignoreAsserts = true, hidden = false, minimized = false;
  int supportFolders = 0;
};

class StartupSwitchTable : public ::testing::TestWithParam<Expect> {};

TEST_P(StartupSwitchTable, Parses)
{
  const Expect& e = GetParam();
  CJxStartupSwitches s = parse(e.args);
  EXPECT_EQ(s.GetDrawingFile().toQString(), e.drawing);
  EXPECT_EQ(s.GetProfile().toQString(), e.profile);
  EXPECT_EQ(s.GetScript().toQString(), e.script);
  EXPECT_EQ(s.GetWorkspace().toQString(), e.workspace);
  EXPECT_EQ(s.GetTemplate().toQString(), e.templ);
  EXPECT_EQ(int(s.GetArgumentErrors().size()), e.errors);
  EXPECT_EQ(s.IsNoLogo(), e.noLogo);
  EXPECT_EQ(s.ShowVersionInformation(), e.version);
  EXPECT_EQ(s.IsIgnoreAllAsserts(), e.ignoreAsserts);
  EXPECT_EQ(s.IsHidden(), e.hidden);
  EXPECT_EQ(s.IsMinimized(), e.minimized);
  EXPECT_EQ(int(s.GetSupportFolders().size()), e.supportFolders);
}

// Applies f to a default row, so a case spells out only its differences from a start without
// arguments.
Expect make(const char* name, QStringList args, std::function<void(Expect&)> f)
{
  Expect e;
  e.name = name;
  e.args = std::move(args);
  f(e);
  return e;
}

// A bare word replaces an earlier one, which is why "-profile name" ends with the drawing "name":
// the unknown switch is itself taken as a drawing first. A known switch where a value is due
// counts as one error and has no effect of its own, while the waiting switch goes on waiting: in
// "-p -nologo prof" the profile is "prof" and the logo stays. A switch still waiting at the end is
// dropped without an error.
INSTANTIATE_TEST_SUITE_P(Cases, StartupSwitchTable, ::testing::Values(
  make("NoArguments", {}, [](Expect&) {}),
  make("ProfileUpperCase", {"-P", "name"}, [](Expect& e) { e.profile = "name"; }),
  make("ProfileLowerCase", {"-p", "name"}, [](Expect& e) { e.profile = "name"; }),
  make("LongNameIsADrawing", {"-profile", "name"}, [](Expect& e) { e.drawing = "name"; }),
  make("PendingSwitchDropped", {"a.dwg", "-p"}, [](Expect& e) { e.drawing = "a.dwg"; }),
  make("SwitchAsValueFails", {"-p", "-nologo", "prof"}, [](Expect& e) { e.profile = "prof"; e.errors = 1; }),
  make("VersionTakesDrawing", {"--version", "a.dwg"}, [](Expect& e) { e.version = true; e.drawing = "a.dwg"; }),
  make("VersionThenSwitch", {"--version", "-nologo"}, [](Expect& e) { e.version = true; e.errors = 1; }),
  make("SecondBareReplacesFirst", {"one.dwg", "two.dwg"}, [](Expect& e) { e.drawing = "two.dwg"; }),
  make("SupportFoldersSplit", {"-s", "a;b;c"}, [](Expect& e) { e.supportFolders = 3; }),
  make("ShowAsserts", {"-sa"}, [](Expect& e) { e.ignoreAsserts = false; }),
  make("IgnoreAssertsConfirmsDefault", {"-ia"}, [](Expect&) {}),
  make("ScriptB", {"-b", "run.scr"}, [](Expect& e) { e.script = "run.scr"; }),
  make("ScriptM", {"-M", "run.scr"}, [](Expect& e) { e.script = "run.scr"; }),
  make("ActiveXWithoutAutomationIsADrawing", {"-activex"}, [](Expect& e) { e.drawing = "-activex"; }),
  make("TrailingBlanksTrimmed", {"plan.dxf  "}, [](Expect& e) { e.drawing = "plan.dxf"; }),
  make("FlagsAndValues", {"-nologo", "-h", "-i", "-w", "Drafting", "-t", "a.dwt", "-d", "x.dxf"},
       [](Expect& e) { e.noLogo = e.hidden = e.minimized = true; e.workspace = "Drafting"; e.templ = "a.dwt"; e.drawing = "x.dxf"; }),
  make("EmptyValueIsTaken", {"-p", ""}, [](Expect&) {})),
  [](const ::testing::TestParamInfo<Expect>& info) { return std::string(info.param.name); });

TEST(StartupSwitches, ArgumentErrorNamesTheValue)
{
  CJxStartupSwitches s = parse({"-w", "-h", "ws"});
  ASSERT_EQ(s.GetArgumentErrors().size(), 1u);
  // The message names the rejected value -h, not the switch -w that was waiting for it.
  EXPECT_EQ(s.GetArgumentErrors()[0].toQString(), QStringLiteral("Invalid arguments for parameter -h"));
  EXPECT_EQ(s.GetWorkspace().toQString(), QStringLiteral("ws"));
  EXPECT_FALSE(s.IsHidden());
}

TEST(StartupSwitches, WorkingFolderOnlyForAnExistingUntrimmedName)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("plan.dxf"));
  // The file must exist, for the working folder is taken from an existing file only.
  QFile(file).open(QIODevice::WriteOnly);

  SetWorkingDirPath(CJxString());
  parse({file});
  EXPECT_EQ(CJxUtils::workingDirPath().toQString(), QDir(dir.path()).absolutePath());

  // A value that is neither empty nor the folder, so that the empty path below can only come from
  // the construction.
  SetWorkingDirPath(CJxString(L"unchanged"));
  // With the blanks the name matches no file on disk, though the drawing is still answered
  // trimmed.
  CJxStartupSwitches trimmed = parse({file + QStringLiteral("  ")});
  EXPECT_EQ(trimmed.GetDrawingFile().toQString(), file);
  // The construction clears the working folder first; the blanks keep it clear.
  EXPECT_TRUE(CJxUtils::workingDirPath().empty());
}

TEST(StartupSwitches, FilesAreAnsweredRawBeforeTheHubExists)
{
  CJxStartupSwitches s = parse({"missing.dwg"});
  EXPECT_EQ(s.GetDrawingFile().toQString(), QStringLiteral("missing.dwg"));
  EXPECT_FALSE(s.HasValid(nullptr));
}

} // namespace
