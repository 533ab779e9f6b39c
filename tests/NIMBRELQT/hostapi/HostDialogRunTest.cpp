// Dialogs from dialog files, palettes, toolbars and the Tool Matrix, typed
// as LISP into the real program run headless: the sample dialog filled,
// run (its default button pressed) and read; a palette file loaded, shown,
// hidden and unloaded; toolbars hidden, floated and placed in the Tool
// Matrix.
#include "JxCheckedRun.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A test states its expressions and answers in a table of cases. The table is turned into a
// script, run on a small drawing, and compared with what was printed. Files the script loads must
// be written before run is called.
class HostDialogRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  // The file is flushed and closed when f goes out of scope at the return. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void write(const QString& name, const QByteArray& bytes)
  {
    QFile f(program.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Writes both the drawing and the script anew on each call, so nothing drawn in an earlier run
  // is carried over.
  JxTest::RunResult run(const QString& script)
  {
    JxTest::CheckedPython(program, QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\n"
                                                  "doc.modelspace().add_line((0, 0), (1, 1))\ndoc.saveas('plan.dxf')\n"));
    write(QStringLiteral("run.scr"), script.toUtf8());
    return program.startApplication({QStringLiteral("-b"), QStringLiteral("run.scr"), QStringLiteral("plan.dxf")})
      .finish(60000);
  }

  // The value printed after the line echoed, blank lines left out.
  static QString after(const QString& out, const QString& line)
  {
    // Kept lines are not trimmed, so leading or trailing blanks count in the comparison, both for
    // the echo and for the value returned.
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l;
    // Only the first matching line is found. A table that asks the same thing again after a change
    // has to spell it differently, or it would read the old answer.
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  // A null shown means the line is typed but its answer is not compared here, as when the answer
  // varies or follows other output. That differs from the text "nil", which is an answer to be
  // matched.
  struct Case {
    QString line, shown;
  };
  // Uses EXPECT, so one wrong answer does not hide the ones after it. It asks for isNull and not
  // isEmpty: an empty but non-null text would still be compared.
  void expectAll(const JxTest::RunResult& r, const std::vector<Case>& cases)
  {
    for (const Case& c : cases)
      if (!c.shown.isNull())
        EXPECT_EQ(after(r.out, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString() << "\n"
                                                                            << r.out.toStdString();
  }
  // One expression goes on each line, because after() looks for the echo of a whole line. The
  // lines run in table order and later cases build on the state earlier ones leave. The closing
  // _EXIT ends the program.
  static QString script(const std::vector<Case>& cases)
  {
    QString s;
    for (const Case& c : cases)
      s += c.line + QLatin1Char('\n');
    return s + QStringLiteral("_EXIT\n");
  }

  JxTest::ProgramRun program;
};

// The first dialog run goes through. Pressing the default button runs the accept action, which
// stores key, reason and the name tile and calls done_dialog with 7, and start_dialog returns that
// 7. Once the dialog is closed get_tile gives nil. The second run has an action that fails.
TEST_F(HostDialogRun, TheSampleDialogIsFilledRunAndReadAndBadFilesGiveNil)
{
  // The misspelt tile stands on the second line of the file, which is the 2 in the message
  // expected below.
  write(QStringLiteral("bad.dcl"), "d : dialog {\n  : edit_bux { key = \"n\"; }\n}\n");
  // new_dialog for "hello" and start_dialog are typed twice. The second start_dialog has no answer
  // in the table, because after() would find the 7 of the first; it is checked separately below.
  const std::vector<Case> cases = {
    {QStringLiteral("(setq id (load_dialog \"%1/samples/dialogs/hello\"))").arg(TS_SOURCE_DIR), QStringLiteral("1")},
    {QStringLiteral("(new_dialog \"hello\" id)"), QStringLiteral("T")},
    {QStringLiteral("(set_tile \"name\" \"world\")"), QStringLiteral("\"world\"")},
    {QStringLiteral("(action_tile \"accept\" \"(setq got (list $key $reason (get_tile \\\"name\\\"))) (done_dialog 7)\")"),
     QStringLiteral("T")},
    {QStringLiteral("(start_dialog)"), QStringLiteral("7")},
    {QStringLiteral("(progn got)"), QStringLiteral("(\"accept\" 1 \"world\")")},
    {QStringLiteral("(get_tile \"name\")"), QStringLiteral("nil")},
    {QStringLiteral("(new_dialog \"nosuch\" id)"), QStringLiteral("nil")},
    {QStringLiteral("(load_dialog \"missing.dcl\")"), QStringLiteral("nil")},
    // An action that fails prints its error and leaves the dialog open,
    // which a headless run ends as cancelled.
    {QStringLiteral("(new_dialog \"hello\" id)"), QStringLiteral("T")},
    {QStringLiteral("(action_tile \"accept\" \"(car 1)\")"), QStringLiteral("T")},
    {QStringLiteral("(start_dialog)"), QString()},
    {QStringLiteral("(progn 'after)"), QStringLiteral("AFTER")},
    {QStringLiteral("(load_dialog \"bad\")"), QString()},
    {QStringLiteral("(done_dialog)"), QStringLiteral("nil")},
  };
  const JxTest::RunResult r = run(script(cases));
  ASSERT_EQ(r.exitCode, 0) << r.describe();
  expectAll(r, cases);
  // One press for each of the two dialogs run: the button counts as pressed even when its action
  // fails.
  EXPECT_EQ(r.err.count(QStringLiteral("[Hello] OK")), 2) << r.err.toStdString();
  // The last occurrence is wanted, as the first belongs to the dialog that succeeded.
  const int second = r.out.lastIndexOf(QStringLiteral("(start_dialog)"));
  const QString tail = r.out.mid(second);
  EXPECT_TRUE(tail.contains(QStringLiteral("; error: bad argument type: consp 1"))) << tail.toStdString();
  // The error text comes between the echo and the value, so after() would return the error. The
  // pattern looks instead for a 0 alone on some later line.
  EXPECT_TRUE(tail.contains(QRegularExpression(QStringLiteral("\\n0\\s*\\n")))) << tail.toStdString();
  // Loading prints the message first and the value after it, so the output is cut from this call
  // on and nil is looked for behind the message.
  const QString bad = r.out.mid(r.out.indexOf(QStringLiteral("(load_dialog \"bad\")")));
  EXPECT_TRUE(bad.contains(QStringLiteral("bad.dcl:2: unknown tile \"edit_bux\"\n"))) << bad.toStdString();
  EXPECT_EQ(after(bad, QStringLiteral("bad.dcl:2: unknown tile \"edit_bux\"")).left(3), QStringLiteral("nil"));
}

// The order of the cases matters throughout: each hide, load or move is followed by a query that
// shows its effect.
TEST_F(HostDialogRun, PalettesLoadShowHideAndUnloadAndToolbarsMoveIntoTheToolMatrix)
{
  // The caption becomes the toolbar's name and the file's base name its group, which is why the
  // list later shows ("Tools" "extra").
  write(QStringLiteral("extra.mnp"), "PALETTE\nSETTINGS\nBEGIN\nCAPTION \"Tools\"\nWIDTH 200\nEND\nBUTTONS\nBEGIN\n"
                                     "TEXTBUTTON = Line, {Draws a line}, [L]^C^C_line\nEND\n");
  // This palette has settings but no buttons, and must still load and unload.
  write(QStringLiteral("lonely.mnp"), "PALETTE\nSETTINGS\nBEGIN\nCAPTION \"Lonely\"\nEND\n");
  const QString mnp = program.filePath(QStringLiteral("extra.mnp"));
  const QString lonely = program.filePath(QStringLiteral("lonely.mnp"));
  // Where an answer changes, the query is respelt for after(): 'cdr becomes (quote cdr), and other
  // calls are wrapped in progn or (+ 0 ...). Names are accepted in any case, as "standard" and
  // "TOOLS" show. The length of 4 is Macro, Standard and Draw plus the reloaded Tools. State 5 is
  // a toolbar placed in the Tool Matrix, and -1 a hidden one.
  const std::vector<Case> cases = {
    // The API module's "Macro" toolbar comes with the program.
    {QStringLiteral("(mapcar 'cadr (palgetnameslist))"), QStringLiteral("(\"Macro\" \"Standard\" \"Draw\")")},
    {QStringLiteral("(toolbar_exists \"Standard\")"), QStringLiteral("T")},
    {QStringLiteral("(toolbar_exists \"NoSuch\")"), QStringLiteral("nil")},
    {QStringLiteral("(toolbarstate \"Standard\" -1)"), QStringLiteral("T")},
    {QStringLiteral("(toolbarstateget \"Standard\")"), QStringLiteral("-1")},
    {QStringLiteral("(toolbarstate \"standard\" 0)"), QStringLiteral("T")},
    {QStringLiteral("(toolbarstateget \"STANDARD\")"), QStringLiteral("0")},
    {QStringLiteral("(toolbarstateget \"NoSuch\")"), QStringLiteral("nil")},
    {QStringLiteral("(palload \"%1\")").arg(mnp), QStringLiteral("T")},
    {QStringLiteral("(assoc \"Tools\" (mapcar 'cdr (palgetnameslist)))"), QStringLiteral("(\"Tools\" \"extra\")")},
    {QStringLiteral("(palshow \"TOOLS\")"), QStringLiteral("T")},
    {QStringLiteral("(palhide \"Tools\")"), QStringLiteral("T")},
    {QStringLiteral("(palshow \"NoSuch\")"), QStringLiteral("nil")},
    {QStringLiteral("(palunload \"Tools\")"), QStringLiteral("T")},
    {QStringLiteral("(assoc \"Tools\" (mapcar (quote cdr) (palgetnameslist)))"), QStringLiteral("nil")},
    {QStringLiteral("(palshow \"ttb_1\")"), QStringLiteral("T")},
    // The group went with its only toolbar: the definitions it still holds
    // do not keep it.
    {QStringLiteral("(palunload \"extra\")"), QStringLiteral("nil")},
    // Loaded again, the palette is back.
    {QStringLiteral("(palload (strcat \"%1\"))").arg(mnp), QStringLiteral("T")},
    {QStringLiteral("(length (palgetnameslist))"), QStringLiteral("4")},
    {QStringLiteral("(palload \"%1\")").arg(lonely), QStringLiteral("T")},
    {QStringLiteral("(palunload \"Lonely\")"), QStringLiteral("T")},
    {QStringLiteral("(palunload \"lonely\")"), QStringLiteral("nil")},
    {QStringLiteral("(palload (strcat \"%1\"))").arg(lonely), QStringLiteral("T")},
    // The base group is never unloaded; a name of nothing removes nothing.
    {QStringLiteral("(palunload \"Tessarine\")"), QStringLiteral("nil")},
    {QStringLiteral("(palunload \"NoSuch\")"), QStringLiteral("nil")},
    {QStringLiteral("(toolbar_exists \"Standard\")"), QStringLiteral("T")},
    {QStringLiteral("(toolbarmatrixtoolbaradd \"Draw\")"), QStringLiteral("T")},
    {QStringLiteral("(mapcar 'cadr (toolbarmatrixgetnameslist))"), QStringLiteral("(\"Draw\")")},
    {QStringLiteral("(toolbarstateget \"Draw\")"), QStringLiteral("5")},
    {QStringLiteral("(toolbarmatrixtoolbarremove \"Draw\")"), QStringLiteral("T")},
    {QStringLiteral("(toolbarmatrixgetnameslist)"), QStringLiteral("nil")},
    {QStringLiteral("(toolbarmatrixtoolbaradd \"NoSuch\")"), QStringLiteral("nil")},
    {QStringLiteral("(toolbarstateset \"Draw\" 5)"), QStringLiteral("T")},
    {QStringLiteral("(mapcar 'cadr (toolbarmatrixgetnameslist))"), QStringLiteral("(\"Draw\")")},
    // 3 shows the Tool Matrix where it is, 2 docks it right, -1 hides it.
    {QStringLiteral("(toolbarmatrixstateset 3)"), QStringLiteral("T")},
    {QStringLiteral("(progn (toolbarmatrixstateget))"), QString()},
    {QStringLiteral("(toolbarmatrixstateset 2)"), QStringLiteral("T")},
    {QStringLiteral("(+ 0 (toolbarmatrixstateget))"), QStringLiteral("2")},
    {QStringLiteral("(toolbarmatrixstateset -1)"), QStringLiteral("T")},
    {QStringLiteral("(toolbarmatrixstateget)"), QStringLiteral("-1")},
    {QStringLiteral("(palopendlg)"), QString()},
  };
  const JxTest::RunResult r = run(script(cases));
  ASSERT_EQ(r.exitCode, 0) << r.describe();
  expectAll(r, cases);
  // State 3 leaves the place to the Tool Matrix itself, so any value from 0 to 4 will do; -1 or
  // nil would mean it was not shown.
  const QString shown = after(r.out, QStringLiteral("(progn (toolbarmatrixstateget))"));
  EXPECT_TRUE(shown == QLatin1String("0") || shown == QLatin1String("1") || shown == QLatin1String("2") ||
              shown == QLatin1String("3") || shown == QLatin1String("4"))
    << shown.toStdString();
  // The toolbar list command lists the groups' toolbars with their state.
  const QString listed = r.out.mid(r.out.indexOf(QStringLiteral("(palopendlg)")));
  // The command prints several lines, so the rest of the output is searched. Draw is listed as
  // shown although the Tool Matrix it was put in was hidden just before.
  EXPECT_TRUE(listed.contains(QStringLiteral("Tessarine / Standard: shown"))) << listed.toStdString();
  EXPECT_TRUE(listed.contains(QStringLiteral("Tessarine / Draw: shown"))) << listed.toStdString();
}

// A user-interface file of one group and the named toolbars, each with a
// line button; the group's other collections are empty.
QByteArray groupFile(const char* group, const QStringList& toolbars)
{
  // The identifiers are built from the names: toolbar SoloTb gets U_SoloTb, its button U_SoloTb_1,
  // and group Solo gets {Solo-0000}. The workspace check searches for these texts, so both must
  // change together.
  QByteArray bars;
  // An empty list adds nothing and leaves the toolbars element empty, which makes a group that
  // holds nothing.
  for (const QString& t : toolbars)
    bars += "<toolbar UID=\"U_" + t.toUtf8() + "\" name=\"" + t.toUtf8() +
            "\" definition_ref=\"\" on_by_default=\"true\" movable=\"true\" orientation=\"4\" "
            "def_x_location=\"0\" def_y_location=\"0\" rows=\"1\" dock_row=\"0\" dock_column=\"0\">"
            "<toolbar UID=\"U_" + t.toUtf8() + "_1\" name=\"Line\" definition_ref=\"ID_LINE\" type=\"2\"/></toolbar>\n";
  // Names go into the markup unescaped, so they must not contain characters special to XML such as
  // & or quotes.
  return "<ui><partial_file_list/><group name=\"" + QByteArray(group) + "\" id=\"{" + QByteArray(group) +
         "-0000}\"><menus/><toolbars>" + bars +
         "</toolbars><context_menus/><double_click_actions/><shortcut_keys/><mouse_clicks/><mouse_shift_clicks/>"
         "<mouse_ctrl_clicks/><mouse_ctrl_shift_clicks/><tablet_menus/><tablet_clicks/><tablet_shift_clicks/>"
         "<tablet_ctrl_clicks/><tablet_ctrl_shift_clicks/><temp_override_keys/><imagemenus/>"
         "<middle_button_double_click_action id=\"\"/><definitions/></group></ui>\n";
}

// What palunload takes away stays away: the workspace files saved no longer
// list a toolbar unloaded with its group, or the toolbars of a group
// unloaded by name; a group left holding nothing goes at any unload, also
// when no toolbar was taken from it, and one found on the way does not keep
// the toolbar named from being taken from the group after it.
TEST_F(HostDialogRun, UnloadedPalettesLeaveTheSavedWorkspacesAndEmptyGroupsGo)
{
  // Three groups cover the cases: Solo loses its only toolbar, Duo is unloaded as a group with
  // two, and Aempty has none. The list expected below follows the group names, which puts Aempty
  // ahead of Solo.
  write(QStringLiteral("solo.xml"), groupFile("Solo", {QStringLiteral("SoloTb")}));
  write(QStringLiteral("duo.xml"), groupFile("Duo", {QStringLiteral("DuoOne"), QStringLiteral("DuoTwo")}));
  write(QStringLiteral("empty.xml"), groupFile("Aempty", {}));
  // Builds the full path, so the load does not depend on where the program looks for palettes.
  auto load = [&](const char* file) {
    return QStringLiteral("(palload \"%1\")").arg(program.filePath(QLatin1String(file)));
  };
  // Asked twice, once inside progn and once bare, so that after() can tell the list before the
  // unloading from the one after it.
  const QString names = QStringLiteral("(mapcar 'cadr (palgetnameslist))");
  // Unloading "NoSuch" gives T only because the empty group goes with it; "NoSuchEither" then
  // finds nothing left and gives nil. The empty group is loaded again so that it is in the way
  // when "u_solotb" is unloaded, a toolbar named by its UID in another case. The last two lines
  // show that neither Solo nor Aempty remains.
  const std::vector<Case> cases = {
    {load("empty.xml"), QStringLiteral("T")},
    {QStringLiteral("(palunload \"NoSuch\")"), QStringLiteral("T")},
    {QStringLiteral("(palunload \"NoSuchEither\")"), QStringLiteral("nil")},
    {load("solo.xml"), QStringLiteral("T")},
    {load("duo.xml"), QStringLiteral("T")},
    {load("empty.xml"), QStringLiteral("T")},
    {QStringLiteral("(progn %1)").arg(names),
     QStringLiteral("(\"DuoOne\" \"DuoTwo\" \"Macro\" \"SoloTb\" \"Standard\" \"Draw\")")},
    {QStringLiteral("(palunload \"u_solotb\")"), QStringLiteral("T")},
    {QStringLiteral("(palunload \"Duo\")"), QStringLiteral("T")},
    {names, QStringLiteral("(\"Macro\" \"Standard\" \"Draw\")")},
    {QStringLiteral("(palunload \"Solo\")"), QStringLiteral("nil")},
    {QStringLiteral("(palunload \"Aempty\")"), QStringLiteral("nil")},
  };
  const JxTest::RunResult r = run(script(cases));
  ASSERT_EQ(r.exitCode, 0) << r.describe();
  expectAll(r, cases);
  // The workspace files lie under the home folder of this run and are read once the program has
  // finished.
  const QDir folder(program.home() + QStringLiteral("/.config/Nimbrel/Tessarine/0.1.0/Workspace"));
  const QStringList files = folder.entryList({QStringLiteral("*.xml")}, QDir::Files);
  // With no files the loop below would check nothing and the test would pass, so an empty folder
  // is a failure.
  ASSERT_FALSE(files.isEmpty()) << folder.path().toStdString();
  for (const QString& name : files) {
    QFile f(folder.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString saved = QString::fromUtf8(f.readAll());
    // Shows that the file really has its toolbar section; otherwise an empty file would pass the
    // absence checks that follow.
    EXPECT_TRUE(saved.contains(QStringLiteral("root_toolbar_items"))) << saved.toStdString();
    // Searching for U_SoloTb also catches its button U_SoloTb_1, as the toolbar's identifier is
    // the start of the button's. The texts in braces are the group ids.
    for (const char* gone : {"U_SoloTb", "U_DuoOne", "U_DuoTwo", "{Solo-0000}", "{Duo-0000}"})
      EXPECT_FALSE(saved.contains(QLatin1String(gone))) << gone << " in " << name.toStdString() << "\n"
                                                        << saved.toStdString();
  }
}

} // namespace
