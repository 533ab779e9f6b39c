// Dialogs from dialog files, palettes, toolbars and the Tool Matrix, typed
// as LISP into the real program run headless: the sample dialog filled,
// run (its default button pressed) and read; a palette file loaded, shown,
// hidden and unloaded; toolbars hidden, floated and placed in the Tool
// Matrix.
#include "JxCheckedRun.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class HostDialogRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  void write(const QString& name, const QByteArray& bytes)
  {
    QFile f(program.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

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
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l;
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  struct Case {
    QString line, shown;
  };
  void expectAll(const JxTest::RunResult& r, const std::vector<Case>& cases)
  {
    for (const Case& c : cases)
      if (!c.shown.isNull())
        EXPECT_EQ(after(r.out, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString() << "\n"
                                                                            << r.out.toStdString();
  }
  static QString script(const std::vector<Case>& cases)
  {
    QString s;
    for (const Case& c : cases)
      s += c.line + QLatin1Char('\n');
    return s + QStringLiteral("_EXIT\n");
  }

  JxTest::ProgramRun program;
};

TEST_F(HostDialogRun, TheSampleDialogIsFilledRunAndReadAndBadFilesGiveNil)
{
  write(QStringLiteral("bad.dcl"), "d : dialog {\n  : edit_bux { key = \"n\"; }\n}\n");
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
  EXPECT_EQ(r.err.count(QStringLiteral("[Hello] OK")), 2) << r.err.toStdString();
  const int second = r.out.lastIndexOf(QStringLiteral("(start_dialog)"));
  const QString tail = r.out.mid(second);
  EXPECT_TRUE(tail.contains(QStringLiteral("; error: bad argument type: consp 1"))) << tail.toStdString();
  EXPECT_TRUE(tail.contains(QRegularExpression(QStringLiteral("\\n0\\s*\\n")))) << tail.toStdString();
  const QString bad = r.out.mid(r.out.indexOf(QStringLiteral("(load_dialog \"bad\")")));
  EXPECT_TRUE(bad.contains(QStringLiteral("bad.dcl:2: unknown tile \"edit_bux\"\n"))) << bad.toStdString();
  EXPECT_EQ(after(bad, QStringLiteral("bad.dcl:2: unknown tile \"edit_bux\"")).left(3), QStringLiteral("nil"));
}

TEST_F(HostDialogRun, PalettesLoadShowHideAndUnloadAndToolbarsMoveIntoTheToolMatrix)
{
  write(QStringLiteral("extra.mnp"), "PALETTE\nSETTINGS\nBEGIN\nCAPTION \"Tools\"\nWIDTH 200\nEND\nBUTTONS\nBEGIN\n"
                                     "TEXTBUTTON = Line, {Draws a line}, [L]^C^C_line\nEND\n");
  write(QStringLiteral("lonely.mnp"), "PALETTE\nSETTINGS\nBEGIN\nCAPTION \"Lonely\"\nEND\n");
  const QString mnp = program.filePath(QStringLiteral("extra.mnp"));
  const QString lonely = program.filePath(QStringLiteral("lonely.mnp"));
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
    // A group goes by its name, or with the only toolbar of a group that
    // holds nothing else; one still holding definitions stays.
    {QStringLiteral("(palunload \"extra\")"), QStringLiteral("T")},
    // Loaded again, the file is read through the group file its import
    // wrote, which keeps the group as it was left: without "Tools".
    {QStringLiteral("(palload (strcat \"%1\"))").arg(mnp), QStringLiteral("T")},
    {QStringLiteral("(length (palgetnameslist))"), QStringLiteral("3")},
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
  const QString shown = after(r.out, QStringLiteral("(progn (toolbarmatrixstateget))"));
  EXPECT_TRUE(shown == QLatin1String("0") || shown == QLatin1String("1") || shown == QLatin1String("2") ||
              shown == QLatin1String("3") || shown == QLatin1String("4"))
    << shown.toStdString();
  // The toolbar list command lists the groups' toolbars with their state.
  const QString listed = r.out.mid(r.out.indexOf(QStringLiteral("(palopendlg)")));
  EXPECT_TRUE(listed.contains(QStringLiteral("Tessarine / Standard: shown"))) << listed.toStdString();
  EXPECT_TRUE(listed.contains(QStringLiteral("Tessarine / Draw: shown"))) << listed.toStdString();
}

} // namespace
