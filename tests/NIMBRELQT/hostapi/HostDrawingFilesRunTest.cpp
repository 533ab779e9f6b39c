// Drawing files, colours, extended-data size, loaded applications, support
// paths, preferences and the host's command switches, typed as LISP into
// the real program run headless on a drawing written by another program;
// the drawings it writes are read back with ezdxf.
#include "JxCheckedRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs the program on a small drawing and judges it by what it prints and by the files it leaves.
// A test gives lines of input with the text expected after them; check() joins the lines into a
// script, run() starts the program on it, and after() looks the answers up in the output. State
// such as the current drawing lasts for one script, while files stay in the program's folder for
// the rest of the test.
class HostDrawingFilesRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  // The drawing is written anew on each call, so a second run in the same test starts from one
  // line and one circle again. The names on the command line are relative to the program's folder,
  // where run.scr is written.
  JxTest::RunResult run(const QString& script)
  {
    JxTest::CheckedPython(program, QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\n"
                                                  "doc.modelspace().add_line((0, 0), (1, 1))\n"
                                                  "doc.modelspace().add_circle((5, 5), 2)\ndoc.saveas('plan.dxf')\n"));
    QFile f(program.filePath(QStringLiteral("run.scr")));
    // An EXPECT, as the fatal assertions return without a value and cannot stand in a method that
    // returns a RunResult.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    return program.startApplication({QStringLiteral("-b"), QStringLiteral("run.scr"), QStringLiteral("plan.dxf")})
      .finish(60000);
  }

  // The line serves twice, as the input typed and as the key by which its answer is found. A null
  // text skips the comparison, while an empty one would be compared.
  struct Case {
    QString line, shown;
  };
  // Runs the lines and checks what each printed (a null text: not checked).
  JxTest::RunResult check(const std::vector<Case>& cases)
  {
    QString script;
    for (const Case& c : cases)
      script += c.line + QLatin1Char('\n');
    script += QStringLiteral("_EXIT\n");
    const JxTest::RunResult r = run(script);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const Case& c : cases)
      if (!c.shown.isNull())
        EXPECT_EQ(after(r.out, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString() << "\n"
                                                                            << r.out.toStdString();
    return r;
  }

  // The value printed after the line echoed, blank lines left out.
  static QString after(const QString& out, const QString& line)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l;
    // The whole line must match, and the first match counts. A line typed twice would get the
    // first answer both times, so a repeated call is spelled differently, as (qvzsave) and then
    // (progn (qvzsave)).
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  JxTest::ProgramRun program;
};

TEST_F(HostDrawingFilesRun, SavedUnderANewNameThenInPlaceWithABackupAndAMissingTemplateMakesNoDocument)
{
  const QString dir = program.path();
  QDir().mkpath(program.filePath(QStringLiteral("a.b")));
  QDir().mkpath(program.filePath(QStringLiteral("folder.dxf")));
  // The order matters. The refused saves come while the drawing is still plan.dxf; saving as
  // copy.dxf then renames it, so the plain save writes over copy.dxf and leaves the earlier file
  // as copy.bak. The count of 1 after the failed template shows that no second document was
  // opened.
  const std::vector<Case> cases = {
    {QStringLiteral("(qvzsaveas \"%1/folder.dxf\")").arg(dir), QStringLiteral("nil")},
    {QStringLiteral("(qvzsaveas \"%1/nowhere/x.dxf\")").arg(dir), QStringLiteral("nil")},
    {QStringLiteral("(qvzsaveas \"%1/copy.dxf\")").arg(dir), QStringLiteral("T")},
    {QStringLiteral("(qvzsave)"), QStringLiteral("T")},
    {QStringLiteral("(qvznames)"), QStringLiteral("(\"%1/copy.dxf\")").arg(dir)},
    // The message comes first, then the answer.
    {QStringLiteral("(qvznew \"%1/missing.dwt\")").arg(dir),
     QStringLiteral("Template \"%1/missing.dwt\" cannot be loaded.nil").arg(dir)},
    {QStringLiteral("(length (qvznames))"), QStringLiteral("1")},
    // A folder with a "." in its name plays no part in the backup's name.
    {QStringLiteral("(qvzsaveas \"%1/a.b/drawing.dxf\")").arg(dir), QStringLiteral("T")},
    {QStringLiteral("(progn (qvzsave))"), QStringLiteral("T")},
  };
  check(cases);
  EXPECT_TRUE(QFileInfo(program.filePath(QStringLiteral("copy.bak"))).isFile());
  EXPECT_TRUE(QFileInfo(program.filePath(QStringLiteral("a.b/drawing.bak"))).isFile());
  // Cutting the path at the dot of the folder a.b would give a.bak beside that folder, instead of
  // drawing.bak inside it.
  EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("a.bak"))));
  // Another program reads every copy whole.
  const QString counted = JxTest::CheckedPython(
    program, QStringLiteral("import ezdxf, sys\nfor n in sys.argv[1:]:\n"
                            "    d = ezdxf.readfile(n)\n"
                            "    print(n, sorted(e.dxftype() for e in d.modelspace()))\n"),
    {QStringLiteral("copy.dxf"), QStringLiteral("copy.bak"), QStringLiteral("a.b/drawing.dxf")});
  // The types are sorted before printing, so their order in a file does not matter. Three files
  // are read, the backup copy.bak among them.
  EXPECT_EQ(counted.count(QStringLiteral("['CIRCLE', 'LINE']")), 3) << counted.toStdString();
}

TEST_F(HostDrawingFilesRun, ColoursSizesApplicationsAndDesktopColoursAnswerFromLisp)
{
  // getrgb puts red in the high byte, so index 1 gives 255 * 65536 = 16711680 and blue, index 5,
  // gives 255. getcolorref puts red in the low byte: with the background set to index 5, colour 0
  // reads 16711680, and index 1 reads 255. Index 7 is asked for twice, the second time as (+ 6 1),
  // because after() would find the first answer again. Answers 7 and 8 are picked by position
  // below, so a case put in before them shifts those numbers.
  const std::vector<Case> cases = {
    {QStringLiteral("(getrgb 1)"), QStringLiteral("16711680")},
    {QStringLiteral("(getrgb 5)"), QStringLiteral("255")},
    {QStringLiteral("(getrgb 3)"), QStringLiteral("65280")},
    {QStringLiteral("(xdsize '((\"APP\" (1000 . \"abc\") (1070 . 1))))"), QStringLiteral("21")},
    {QStringLiteral("(xdsize '((\"APP\")))"), QStringLiteral("0")},
    {QStringLiteral("(xdsize '((\"APP\" (1070 . 1)) (\"app\" (1071 . 2)) (\"B\" (1040 . 1.0)) (\"C\")))"),
     QStringLiteral("27")},
    {QStringLiteral("(loaded_apps 256)"), QStringLiteral("nil")},
    {QStringLiteral("(loaded_apps 263)"), QString()},
    {QStringLiteral("(loaded_apps 2)"), QString()},
    // Headless, the colour dialog answers cancel.
    {QStringLiteral("(getcolorindex)"), QStringLiteral("nil")},
    {QStringLiteral("(getdesktopcolor 1)"), QStringLiteral("7")},
    {QStringLiteral("(getdesktopcolor 6)"), QStringLiteral("nil")},
    {QStringLiteral("(getdesktopcolor -1)"), QStringLiteral("nil")},
    {QStringLiteral("(setdesktopcolor 0 5)"), QStringLiteral("T")},
    {QStringLiteral("(getdesktopcolor 0)"), QStringLiteral("5")},
    {QStringLiteral("(getcolorref 0)"), QStringLiteral("16711680")},
    {QStringLiteral("(setdesktopcolor 2 3)"), QStringLiteral("T")},
    {QStringLiteral("(getdesktopcolor 2)"), QStringLiteral("3")},
    {QStringLiteral("(setdesktopcolor 0 257)"), QStringLiteral("nil")},
    {QStringLiteral("(getcolorref 1)"), QStringLiteral("255")},
    // Index 7 is painted to stand out from the background: black on white,
    // white on a dark grey.
    {QStringLiteral("(setdesktopcolor 0 7)"), QStringLiteral("T")},
    {QStringLiteral("(getcolorref 7)"), QStringLiteral("0")},
    {QStringLiteral("(setdesktopcolor 0 250)"), QStringLiteral("T")},
    {QStringLiteral("(getcolorref (+ 6 1))"), QStringLiteral("16777215")},
  };
  const JxTest::RunResult r = check(cases);
  // Bare names of every kind, the kit's modules among them.
  const QString all = after(r.out, cases[7].line), modules = after(r.out, cases[8].line);
  ASSERT_TRUE(modules.startsWith(QStringLiteral("(\""))) << modules.toStdString();
  EXPECT_FALSE(all.contains(QLatin1Char('/'))) << all.toStdString();
  // Takes the text between the first two quotes: from ("a.so" "b.so") that is a.so. The assertion
  // above has made certain of the opening bracket and quote.
  const QString firstModule = modules.mid(1).section(QLatin1Char('"'), 1, 1);
  // 263 is 256 + 4 + 2 + 1, and 2 is what the other call asks for alone, so its modules must turn
  // up here too, cut to their file names. The quotes keep a longer name with the same ending from
  // matching.
  EXPECT_TRUE(all.contains(QStringLiteral("\"%1\"").arg(QFileInfo(firstModule).fileName())))
    << all.toStdString() << " lacks " << firstModule.toStdString();
}

TEST_F(HostDrawingFilesRun, SupportPathsAndPreferencesChangeThroughTheHostInterface)
{
  const QString dir = program.path();
  QDir().mkpath(program.filePath(QStringLiteral("sup")));
  QFile marker(program.filePath(QStringLiteral("sup/w3marker.lsp")));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.write("(princ)\n");
  marker.close();
  // The spellings /./sup, /sup/ and /sup/. mean one folder, so adding it again answers nil because
  // it is there, and removing it again because it is gone. The setq around the first and last
  // findfile makes the three lookups different texts, as after() needs.
  const std::vector<Case> cases = {
    {QStringLiteral("(setq before (findfile \"w3marker.lsp\"))"), QStringLiteral("nil")},
    {QStringLiteral("(add_support_path \"%1/./sup\")").arg(dir), QStringLiteral("T")},
    {QStringLiteral("(findfile \"w3marker.lsp\")"), QStringLiteral("\"%1/sup/w3marker.lsp\"").arg(dir)},
    {QStringLiteral("(add_support_path \"%1/sup/\")").arg(dir), QStringLiteral("nil")},
    {QStringLiteral("(add_support_path \"\")"), QStringLiteral("nil")},
    {QStringLiteral("(remove_support_path \"%1/sup\")").arg(dir), QStringLiteral("T")},
    {QStringLiteral("(remove_support_path \"%1/sup/.\")").arg(dir), QStringLiteral("nil")},
    {QStringLiteral("(setq after (findfile \"w3marker.lsp\"))"), QStringLiteral("nil")},
    {QStringLiteral("(getpreference \"preferences_display\" \"TextFontSize\")"), QStringLiteral("10")},
    {QStringLiteral("(setpreference \"preferences_display\" \"TextFontSize\" 12)"), QStringLiteral("T")},
    {QStringLiteral("(getpreference \"PREFERENCES_DISPLAY\" \"TextFontSize\")"), QStringLiteral("12")},
    {QStringLiteral("(setpreference \"preferences_display\" \"TextFontSize\" \"x\")"), QStringLiteral("nil")},
    {QStringLiteral("(setpreference \"preferences_display\" \"NoSuchKey\" 1)"), QStringLiteral("nil")},
    {QStringLiteral("(getpreference \"no_such_group\" \"TextFontSize\")"), QStringLiteral("nil")},
    {QStringLiteral("(car (getprinterlist))"), QString()},
    {QStringLiteral("(member \"A4\" (getprinterpapersizes \"PDF\"))"), QString()},
    {QStringLiteral("(getprinterpapersizes \"W3 no such device\")"), QStringLiteral("nil")},
  };
  const JxTest::RunResult r = check(cases);
  // A machine without printers lists the PDF device at least.
  EXPECT_TRUE(r.out.contains(QStringLiteral("\"PDF\""))) << r.out.toStdString();
  // member gives the list from A4 onwards, so sizes listed before it do not matter and those after
  // it are left open. 15 is the position of that case above.
  EXPECT_TRUE(after(r.out, cases[15].line).startsWith(QStringLiteral("(\"A4\""))) << after(r.out, cases[15].line).toStdString();
}

TEST_F(HostDrawingFilesRun, ACommandSwitchedOffIsUnknownUntilSwitchedOnAndNamesTranslateBothWays)
{
  // Typed while switched off, LINE is no command: the script stops there.
  const JxTest::RunResult off = run(QStringLiteral("(delcmd \"LINE\")\nLINE 0,0 3,4 \n_EXIT\n"));
  EXPECT_EQ(after(off.out, QStringLiteral("(delcmd \"LINE\")")).toStdString(), "T") << off.out.toStdString();
  EXPECT_TRUE(off.out.contains(QStringLiteral("Unrecognized command LINE"))) << off.out.toStdString();
  // This script goes through run() directly, since check() expects the exit code 0.
  EXPECT_NE(off.exitCode, 0);

  // Switched on again, LINE draws.
  const std::vector<Case> cases = {
    {QStringLiteral("(delcmd \"LINE\")"), QStringLiteral("T")},
    {QStringLiteral("(actcmd \"LINE\")"), QStringLiteral("T")},
    {QStringLiteral("LINE 0,0 3,4 "), QString()},
    {QStringLiteral("(cdr (assoc 0 (entget (entlast))))"), QStringLiteral("\"LINE\"")},
    {QStringLiteral("(getcname \"LINE\")"), QStringLiteral("\"_LINE\"")},
    {QStringLiteral("(getcname \"_line\")"), QStringLiteral("\"LINE\"")},
    {QStringLiteral("(getcname \"QSAVE\")"), QStringLiteral("\"_QSAVE\"")},
    {QStringLiteral("(getcname \"_qsave\")"), QStringLiteral("\"QSAVE\"")},
    {QStringLiteral("(getcname \"REGEN\")"), QStringLiteral("\"_REGEN\"")},
    {QStringLiteral("(getcname \"_REGEN\")"), QStringLiteral("\"REGEN\"")},
    {QStringLiteral("(getcname \"W3NOCOMMAND\")"), QStringLiteral("nil")},
    {QStringLiteral("(delcmd \"W3NOCOMMAND\")"), QStringLiteral("nil")},
  };
  // The last entity is the circle until LINE has drawn, so the type read through entlast proves
  // the new line. The blank after 3,4 enters the second point, and the line end after it finishes
  // the command.
  check(cases);
}

} // namespace
