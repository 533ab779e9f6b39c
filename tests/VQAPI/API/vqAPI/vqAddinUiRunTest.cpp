// What add-ins add to the user interface, called through the APITEST probe
// in the program run headless: their commands (typed afterwards in the same
// run), user commands, menus and their entries, and context-menu entries.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

// QStrings in failure messages as text.
inline void PrintTo(QString const& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The add-in's UUID as an add-in may write it, and as the objects carry it.
const QString kUuid = QStringLiteral("{94529619-a2b0-463e-96fe-b828e05a5156}");
const QString kFixed = QStringLiteral("94529619-A2B0-463E-96FE-B828E05A5156");

std::string text(QStringList const& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

class AddinUiRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.listAddin(QStringLiteral("probe.xml"), QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqApiTestProbe.so"), true);
  }

  // The probe's lines for the calls ("%U" is the add-in's UUID), without
  // their "APITEST " mark; the script goes on with after.
  QStringList probe(QString calls, QString const& after = QString(), JxTest::RunResult* result = nullptr)
  {
    calls.replace(QStringLiteral("%U"), kUuid);
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
    const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("APITEST\n") + after + QStringLiteral("_EXIT\n"));
    if (result)
      *result = r;
    EXPECT_TRUE(r.ended()) << r.describe();
    QStringList lines;
    for (QString const& line : r.out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }

  JxTest::ProgramRun run;
};

TEST_F(AddinUiRun, CommandsTakeOnlyFreeNamesRunAndLeaveAgain)
{
  JxTest::RunResult r;
  const QStringList lines = probe(QStringLiteral("$1 = app.CreateCommand \"%U\" \"W3CMD\"\n"
                                                 "app.CreateCommand \"%U\" \"W3CMD\"\n"
                                                 "app.CreateCommand \"%U\" \"LINE\"\n"
                                                 "app.CreateCommand \"{11111111-2222-3333-4444-555555555555}\" \"w3cmd\"\n"
                                                 "$1.GetGlobalName\n"
                                                 "$1.GetName\n"
                                                 "$1.GetApiID\n"
                                                 "$1.put_LastError 2\n"
                                                 "$1.get_LastError\n"
                                                 "$2 = app.CreateCommand2 \"%U\" \"_W3GLOBAL\" \"LINE\"\n"
                                                 "$2.GetGlobalName\n"
                                                 "$3 = app.CreateCommand \"%U\" \"W3GONE\"\n"
                                                 "app.RemoveCommand $3\n"
                                                 "app.RemoveCommand $3\n"
                                                 "app.CreateCommand \"%U\" \"W3GONE\"\n"),
                                  QStringLiteral("W3CMD\n_W3GLOBAL\n"), &r);
  const QStringList expected{
    QStringLiteral("CreateCommand 1 0 @15"),
    QStringLiteral("CreateCommand 0 1 null"),
    QStringLiteral("CreateCommand 0 1 null"),
    // Another add-in, in other letters: the stack finds the name.
    QStringLiteral("CreateCommand 0 1 null"),
    QStringLiteral("GetGlobalName 1 \"\""),
    QStringLiteral("GetName 1 \"W3CMD\""),
    QStringLiteral("GetApiID 1 \"") + kFixed + QLatin1Char('"'),
    QStringLiteral("put_LastError 1"),
    QStringLiteral("get_LastError 1 2"),
    // A new global name whose local name another command has.
    QStringLiteral("CreateCommand2 1 0 @15"),
    QStringLiteral("GetGlobalName 1 \"_W3GLOBAL\""),
    QStringLiteral("CreateCommand 1 0 @15"),
    QStringLiteral("RemoveCommand 1"),
    QStringLiteral("RemoveCommand 1"),
    // The name is free again.
    QStringLiteral("CreateCommand 1 0 @15"),
  };
  EXPECT_EQ(lines, expected) << text(lines);
  // Typed afterwards, the commands without a hook end normally.
  EXPECT_FALSE(r.out.contains(QLatin1String("Unknown command"), Qt::CaseInsensitive)) << r.out.toStdString();
  EXPECT_FALSE(r.err.contains(QLatin1String("Unknown command"), Qt::CaseInsensitive)) << r.err.toStdString();
}

TEST_F(AddinUiRun, UserCommandsAreMadeOncePerState)
{
  const QStringList lines = probe(QStringLiteral("$1 = app.CreateUserCommand \"%U\" \"W3UC\" \"_LINE \" \"Draws\" \"s\" \"l\" 2\n"
                                                 "$2 = app.CreateUserCommand \"%U\" \"W3UC\" \"_CIRCLE\" \"\" \"\" \"\" 2\n"
                                                 "$1.GetID\n"
                                                 "$1.IsSame $2\n"
                                                 "$2.get_CommandString\n"
                                                 "$2.GetApiID\n"
                                                 "$3 = app.CreateUserCommand \"%U\" \"W3UC\" \"_ARC\" \"\" \"\" \"\" 1\n"
                                                 "$3.get_CommandString\n"
                                                 "$1.put_Name \"Renamed\"\n"
                                                 "$1.get_Name\n"
                                                 "$1.GetID\n"
                                                 "app.CreateUserCommand \"%U\" \"W3X\" \"\" \"\" \"\" \"\" 7\n"
                                                 "app.CreateUserCommand \"%U\" \"W3X\" \"\" \"\" \"\" \"\" 2\n"
                                                 "app.CreateUserCommand \"{11111111-2222-3333-4444-555555555555}\" \"W3UC\" \"\" \"\" \"\" \"\" 2\n"
                                                 "app.CreateUserCommand \"not a uuid\" \"W3UC\" \"\" \"\" \"\" \"\" 2\n"
                                                 "app.CreateUserCommand \"not a uuid\" \"W3UC\" \"\" \"\" \"\" \"\" 2\n"));
  const QStringList expected{
    QStringLiteral("CreateUserCommand 1 0 @16"),
    // The second call answers the first definition, unchanged.
    QStringLiteral("CreateUserCommand 1 1 @16"),
    QStringLiteral("GetID 1 \"ID_W3UC\""),
    QStringLiteral("IsSame 1"),
    QStringLiteral("get_CommandString 1 \"_LINE\""),
    QStringLiteral("GetApiID 1 \"") + kFixed + QLatin1Char('"'),
    // The frame state has a definition of its own.
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("get_CommandString 1 \"_ARC\""),
    QStringLiteral("put_Name 1"),
    QStringLiteral("get_Name 1 \"Renamed\""),
    QStringLiteral("GetID 1 \"ID_W3UC\""),
    // Any other state is the add-in's group.
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("CreateUserCommand 1 1 @16"),
    // Each add-in has a group of its own, also one named by other text.
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("CreateUserCommand 1 1 @16"),
  };
  EXPECT_EQ(lines, expected) << text(lines);
}

// Two add-ins may name a user command alike: the removal of one add-in's
// interface takes its own and leaves the other's in its group.
TEST_F(AddinUiRun, AnotherAddinsUserCommandOfTheSameNameStays)
{
  const QStringList lines = probe(QStringLiteral(
    "$1 = app.CreateUserCommand \"%U\" \"W3UC\" \"_LINE \" \"\" \"\" \"\" 2\n"
    "$2 = app.CreateUserCommand \"{11111111-2222-3333-4444-555555555555}\" \"W3UC\" \"_CIRCLE\" \"\" \"\" \"\" 2\n"
    "app.RemoveUserInterface \"{11111111-2222-3333-4444-555555555555}\"\n"
    "$3 = app.CreateUserCommand \"%U\" \"W3UC\" \"_ARC\" \"\" \"\" \"\" 2\n"
    "$3.get_CommandString\n"));
  const QStringList expected{
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("RemoveUserInterface 1"),
    // The first add-in's is there still, unchanged.
    QStringLiteral("CreateUserCommand 1 1 @16"),
    QStringLiteral("get_CommandString 1 \"_LINE\""),
  };
  EXPECT_EQ(lines, expected) << text(lines);
}

// A user command that a context-menu entry of the add-in runs goes with
// the add-in's interface: the entry lets go of it first.
TEST_F(AddinUiRun, TheRemovalTakesAUserCommandAContextMenuEntryRuns)
{
  const QStringList lines = probe(QStringLiteral(
    "$1 = app.CreateUserCommand \"%U\" \"W3UC\" \"_LINE\" \"\" \"\" \"\" 2\n"
    "$2 = app.AddObjectContextMenu \"%U\" 2 \"W3 polyline\" \"ID_W3UC\" 27\n"
    "app.RemoveUserInterface \"%U\"\n"
    "$3 = app.CreateUserCommand \"%U\" \"W3UC\" \"_ARC\" \"\" \"\" \"\" 2\n"
    "$3.get_CommandString\n"));
  const QStringList expected{
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("AddObjectContextMenu 1 @112"),
    QStringLiteral("RemoveUserInterface 1"),
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("get_CommandString 1 \"_ARC\""),
  };
  EXPECT_EQ(lines, expected) << text(lines);
}

TEST_F(AddinUiRun, MenusAndTheirEntries)
{
  const QStringList lines = probe(QStringLiteral(
    "app.CreateUserCommand \"%U\" \"W3UC\" \"_LINE\" \"\" \"\" \"\" 2\n"
    "app.GetMenuItems 2\n"
    "$1 = app.AddMenu \"%U\" 2 1 \"W3Menu\"\n"
    "app.AddMenu \"%U\" 2 0 \"W3Zero\"\n"
    "app.AddMenu \"%U\" 3 1 \"W3Three\"\n"
    "app.GetMenuItems 2\n"
    "$1.GetApiID\n"
    "$1.GetID\n"
    "$1.GetType\n"
    "$2 = $1.InsertMenuItem \"%U\" 2 1 \"Line item\" \"ID_W3UC\"\n"
    "$1.InsertMenuItem \"%U\" 2 1 \"Line item\" \"ID_W3UC\"\n"
    "$1.InsertMenuItem \"%U\" 2 1 \"Nothing\" \"ID_NOSUCH\"\n"
    "$2.put_Enabled 0\n"
    "$2.put_Enabled 0\n"
    "$2.get_Name\n"
    "$2.get_Enabled\n"
    "$2.GetID\n"
    "$2.GetType\n"
    "$1.InsertMenuItem \"%U\" 3 1 \"sep\" \"\"\n"
    "$1.InsertMenuItem \"%U\" 3 1 \"sep\" \"\"\n"
    "$1.InsertMenuItem \"%U\" 1 9 \"Nine\" \"\"\n"
    "$1.InsertMenuItem \"%U\" 1 3 \"Third\" \"\"\n"
    "$1.InsertMenuItem \"%U\" 1 1 \"line item\" \"\"\n"
    "$3 = $1.GetMenuItems\n"
    "$3[0].get_Name\n$3[1].get_Name\n$3[2].get_Name\n$3[3].get_Name\n$3[4].get_Name\n$3[5].get_Name\n"
    "$3[2].put_Enabled 1\n"
    "$3[2].put_Enabled 0\n"
    "$3[2].get_Name\n"
    "$2.put_Enabled 1\n"
    "$2.get_Name\n"
    "$2.Remove\n"
    "$2.get_Name\n"
    "$1.GetMenuItems\n"
    "$1.Remove\n"
    "$1.get_Name\n"
    "app.GetMenuItems 2\n"));
  ASSERT_GE(lines.size(), 2) << text(lines);
  // Each list call prints the objects; the count tells what is left.
  const int before = lines[1].count(QLatin1Char('@'));
  const QString listed = lines.value(5);
  EXPECT_EQ(listed.count(QLatin1Char('@')), before + 1) << text(lines);
  QStringList rest = lines.mid(2);
  rest.removeAt(3); // the second list
  const QStringList expected{
    QStringLiteral("AddMenu 1 @17"),
    QStringLiteral("AddMenu 0 null"),
    QStringLiteral("AddMenu 0 null"),
    QStringLiteral("GetApiID 1 \"") + kFixed + QLatin1Char('"'),
    QStringLiteral("GetID 1 \"ID_W3Menu\""),
    QStringLiteral("GetType 1 1"),
    QStringLiteral("InsertMenuItem 1 @17"),
    QStringLiteral("InsertMenuItem 0 null"),
    QStringLiteral("InsertMenuItem 0 null"),
    QStringLiteral("put_Enabled 1"),
    QStringLiteral("put_Enabled 1"),
    QStringLiteral("get_Name 1 \"~Line item\""),
    QStringLiteral("get_Enabled 1 0"),
    QStringLiteral("GetID 1 \"ID_W3UC\""),
    QStringLiteral("GetType 1 2"),
    // Separators may repeat their name.
    QStringLiteral("InsertMenuItem 1 @17"),
    QStringLiteral("InsertMenuItem 1 @17"),
    // Past the end goes in front, as 1 does; 3 makes the third entry
    // (before "line item" goes in front); names differ by case.
    QStringLiteral("InsertMenuItem 1 @17"),
    QStringLiteral("InsertMenuItem 1 @17"),
    QStringLiteral("InsertMenuItem 1 @17"),
    QStringLiteral("GetMenuItems 1 [@17 @17 @17 @17 @17 @17]"),
    QStringLiteral("get_Name 1 \"line item\""),
    QStringLiteral("get_Name 1 \"Nine\""),
    QStringLiteral("get_Name 1 \"\""),
    QStringLiteral("get_Name 1 \"Third\""),
    QStringLiteral("get_Name 1 \"\""),
    QStringLiteral("get_Name 1 \"~Line item\""),
    // A separator is neither enabled nor disabled: the answer is false.
    QStringLiteral("put_Enabled 0"),
    QStringLiteral("put_Enabled 0"),
    QStringLiteral("get_Name 1 \"\""),
    QStringLiteral("put_Enabled 1"),
    QStringLiteral("get_Name 1 \"Line item\""),
    QStringLiteral("Remove 1"),
    QStringLiteral("get_Name 2 \"\""),
    QStringLiteral("GetMenuItems 1 [@17 @17 @17 @17 @17]"),
    QStringLiteral("Remove 1"),
    QStringLiteral("get_Name 2 \"\""),
  };
  EXPECT_EQ(rest.mid(0, expected.size()), expected) << text(lines);
  // Nothing of the add-in's menu is left to list.
  EXPECT_EQ(lines.last().count(QLatin1Char('@')), before) << text(lines);
}

TEST_F(AddinUiRun, ContextMenuEntries)
{
  const QStringList lines = probe(QStringLiteral(
    "app.CreateUserCommand \"%U\" \"W3UC\" \"_LINE\" \"\" \"\" \"\" 2\n"
    "$1 = app.AddDefaultContextMenu \"%U\" 1 \"W3 default\" \"\"\n"
    "app.AddDefaultContextMenu \"%U\" 2 \"W3 user\" \"\"\n"
    "$2 = app.AddObjectContextMenu \"%U\" 2 \"W3 polyline\" \"ID_W3UC\" 27\n"
    "app.AddObjectContextMenu \"%U\" 1 \"W3 nothing\" \"\" 0\n"
    "app.AddCommandContextMenu \"%U\" 1 \"W3 no command\" \"\" \"\"\n"
    "$3 = app.AddCommandContextMenu \"{11111111-2222-3333-4444-555555555555}\" 1 \"W3 line\" \"\" \"line\"\n"
    "$4 = $1.InsertMenuItem \"%U\" 2 1 \"Sub\" \"ID_W3UC\"\n"
    "$1.InsertMenuItem \"%U\" 2 1 \"Sub\" \"ID_W3UC\"\n"
    "$1.InsertMenuItem \"%U\" 2 1 \"Other\" \"ID_NOSUCH\"\n"
    "app.GetContextMenuItems\n"
    "$1.GetMenuItems\n"
    "$2.GetContextType\n$2.GetObjectType\n$2.GetID\n$2.GetApiID\n"
    "$3.GetContextType\n$3.GetCommand\n"
    "$4.put_Enabled 0\n$4.get_Name\n$4.get_Enabled\n"
    "$5 = $1.InsertMenuItem \"%U\" 3 2 \"sep\" \"\"\n"
    "$5.GetType\n$5.put_Enabled 0\n$5.put_Enabled 1\n$5.get_Name\n$5.get_Enabled\n"
    "$1.Remove\n"
    "$4.get_Name\n"
    "app.GetContextMenuItems\n"
    "$3.Remove\n"
    "$3.GetCommand\n"
    "app.GetContextMenuItems\n"));
  const QStringList expected{
    QStringLiteral("CreateUserCommand 1 0 @16"),
    QStringLiteral("AddDefaultContextMenu 1 @112"),
    QStringLiteral("AddDefaultContextMenu 0 null"),
    QStringLiteral("AddObjectContextMenu 1 @112"),
    QStringLiteral("AddObjectContextMenu 0 null"),
    QStringLiteral("AddCommandContextMenu 0 null"),
    QStringLiteral("AddCommandContextMenu 1 @112"),
    QStringLiteral("InsertMenuItem 1 @112"),
    QStringLiteral("InsertMenuItem 0 null"),
    QStringLiteral("InsertMenuItem 0 null"),
    // The entry below another one is not listed at the top.
    QStringLiteral("GetContextMenuItems 1 [@112 @112 @112]"),
    QStringLiteral("GetMenuItems 1 [@112]"),
    QStringLiteral("GetContextType 1 1"),
    QStringLiteral("GetObjectType 1 27"),
    QStringLiteral("GetID 1 \"ID_W3UC\""),
    QStringLiteral("GetApiID 1 \"") + kFixed + QLatin1Char('"'),
    QStringLiteral("GetContextType 1 2"),
    QStringLiteral("GetCommand 1 \"line\""),
    QStringLiteral("put_Enabled 1"),
    QStringLiteral("get_Name 1 \"~Sub\""),
    QStringLiteral("get_Enabled 1 0"),
    // A separator below the entry is neither enabled nor disabled: both
    // answers are false and its name stays without "~".
    QStringLiteral("InsertMenuItem 1 @112"),
    QStringLiteral("GetType 1 3"),
    QStringLiteral("put_Enabled 0"),
    QStringLiteral("put_Enabled 0"),
    QStringLiteral("get_Name 1 \"\""),
    QStringLiteral("get_Enabled 1 1"),
    QStringLiteral("Remove 1"),
    // The sub-entry went with its entry.
    QStringLiteral("get_Name 2 \"\""),
    QStringLiteral("GetContextMenuItems 1 [@112 @112]"),
    QStringLiteral("Remove 1"),
    QStringLiteral("GetCommand 2 \"\""),
    QStringLiteral("GetContextMenuItems 1 [@112]"),
  };
  EXPECT_EQ(lines, expected) << text(lines);
}

} // namespace
