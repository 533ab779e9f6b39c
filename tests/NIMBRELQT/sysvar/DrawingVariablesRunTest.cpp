// The variables of each drawing as a headless script sees them: the hatch
// transparency kept in the drawing's variable dictionary (ezdxf reads the
// saved file), undo's state, an application variable undone without marking
// the drawing changed, and a refused current layout.
#include "JxProgramRun.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A line "\n<label>=<value>" printed by the script.
QString show(const char* label, const char* expression)
{
  return QStringLiteral("(princ (strcat \"\\n%1=\" %2))\n").arg(QLatin1String(label), QLatin1String(expression));
}

QString shown(const QString& out, const char* label)
{
  const QRegularExpression re(QStringLiteral("^%1=([^\"\\n]*)").arg(QLatin1String(label)), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = re.match(out);
  return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("(not printed)");
}

class DrawingVariablesRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    drawing = run.filePath(QStringLiteral("plan.dxf"));
    JxTest::RunResult made;
    run.python(QStringLiteral("import ezdxf, sys\n"
                              "doc = ezdxf.new('R2013')\n"
                              "doc.modelspace().add_line((0, 0), (1, 1))\n"
                              "doc.saveas(sys.argv[1])\n"),
               {drawing}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
  }

  // The HPTRANSPARENCY entries under the saved drawing's variable
  // dictionary: "<type> <value>", or "none".
  QString savedEntry()
  {
    JxTest::RunResult read;
    const QString text = run.python(
      QStringLiteral("import ezdxf, sys\n"
                     "doc = ezdxf.readfile(sys.argv[1])\n"
                     "vars = doc.rootdict.get('AcDbVariableDictionary')\n"
                     "e = vars.get('HPTRANSPARENCY') if vars is not None else None\n"
                     "print('none' if e is None else e.dxftype() + ' ' + e.dxf.value)\n"),
      {drawing}, &read);
    EXPECT_TRUE(read.ended()) << read.describe();
    return text.trimmed();
  }

  JxTest::ProgramRun run;
  QString drawing;
};

} // namespace

TEST_F(DrawingVariablesRun, HatchTransparencyIsKeptInTheDrawingsVariableDictionary)
{
  JxTest::RunResult r = run.runScript(drawing, QStringLiteral("(setvar \"HPTRANSPARENCY\" \"50\")\n") +
                                                 show("set", "(getvar \"HPTRANSPARENCY\")") +
                                                 QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(shown(r.out, "set").toStdString(), "50") << r.describe();
  EXPECT_EQ(savedEntry().toStdString(), "DICTIONARYVAR 50");

  // Empty text changes nothing; "." removes the entry, and the drawing's
  // current transparency answers again.
  r = run.runScript(drawing, show("opened", "(getvar \"HPTRANSPARENCY\")") +
                               QStringLiteral("(setvar \"HPTRANSPARENCY\" \"\")\n") +
                               show("empty", "(getvar \"HPTRANSPARENCY\")") +
                               QStringLiteral("(setvar \"HPTRANSPARENCY\" \".\")\n") +
                               show("removed", "(getvar \"HPTRANSPARENCY\")") + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(shown(r.out, "opened").toStdString(), "50") << r.describe();
  EXPECT_EQ(shown(r.out, "empty").toStdString(), "50");
  EXPECT_EQ(shown(r.out, "removed").toStdString(), "ByLayer");
  EXPECT_EQ(savedEntry().toStdString(), "none");
}

TEST_F(DrawingVariablesRun, UndoStateAndUndoneApplicationVariablesAndARefusedLayout)
{
  const JxTest::RunResult r = run.runScript(
    drawing, show("before", "(itoa (getvar \"UNDOCTL\"))") + QStringLiteral("_UNDO\n_BEgin\n") +
               show("group", "(itoa (getvar \"UNDOCTL\"))") + QStringLiteral("_UNDO\n_End\n") +
               show("after", "(itoa (getvar \"UNDOCTL\"))") + QStringLiteral("(setvar \"EXPERT\" 1)\n") +
               show("expert", "(itoa (getvar \"EXPERT\"))") + QStringLiteral("_U\n") +
               show("undone", "(strcat (itoa (getvar \"EXPERT\")) \" \" (itoa (getvar \"DBMOD\")))") +
               QStringLiteral("(setvar \"CTAB\" \"NoSuch\")\n") + show("ctab", "(getvar \"CTAB\")") +
               QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(shown(r.out, "before").toStdString(), "21") << r.describe();
  EXPECT_EQ(shown(r.out, "group").toStdString(), "29");
  EXPECT_EQ(shown(r.out, "after").toStdString(), "21");
  EXPECT_EQ(shown(r.out, "expert").toStdString(), "1");
  EXPECT_EQ(shown(r.out, "undone").toStdString(), "0 0") << "undone, and the drawing not marked changed";
  EXPECT_FALSE(r.out.contains(QStringLiteral("Save"), Qt::CaseInsensitive)) << "no save question: " << r.describe();
  EXPECT_EQ(shown(r.out, "ctab").toStdString(), "Model");
  EXPECT_TRUE(r.out.contains(QStringLiteral("error: variable setting rejected: \"CTAB\" \"NoSuch\"")))
    << r.describe();
}

// CMDACTIVE as a script reads it: the script's bit alone between commands,
// with the command's bit while LINE asks for its next point.
TEST_F(DrawingVariablesRun, CommandActiveTellsTheScriptAndTheCommandThatRun)
{
  const JxTest::RunResult r =
    run.runScript(drawing, show("top", "(itoa (getvar \"CMDACTIVE\"))") + QStringLiteral("_LINE\n0,0\n") +
                             show("line", "(itoa (getvar \"CMDACTIVE\"))") + QStringLiteral("1,1\n\n") +
                             show("after", "(itoa (getvar \"CMDACTIVE\"))") + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(shown(r.out, "top").toStdString(), "4") << r.describe();
  EXPECT_EQ(shown(r.out, "line").toStdString(), "5") << "a command (1) inside the script (4)";
  EXPECT_EQ(shown(r.out, "after").toStdString(), "4");
}

// CMDNAMES as a script reads it: empty between commands, the command's name
// while LINE asks for its next point.
TEST_F(DrawingVariablesRun, CommandNamesTellTheCommandThatRuns)
{
  const JxTest::RunResult r =
    run.runScript(drawing, show("top", "(getvar \"CMDNAMES\")") + QStringLiteral("_LINE\n0,0\n") +
                             show("line", "(getvar \"CMDNAMES\")") + QStringLiteral("1,1\n\n") +
                             show("after", "(getvar \"CMDNAMES\")") + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(shown(r.out, "top").toStdString(), "") << r.describe();
  EXPECT_EQ(shown(r.out, "line").toStdString(), "LINE") << r.describe();
  EXPECT_EQ(shown(r.out, "after").toStdString(), "");
}

// The session's variables of a drawing: the five user strings take any
// text, BINDTYPE 0 or 1; none of them marks the drawing changed, and none is
// in the saved file.
TEST_F(DrawingVariablesRun, UserStringsAndBindTypeAreTheSessionsOwn)
{
  JxTest::RunResult r = run.runScript(
    drawing, QStringLiteral("(setvar \"USERS1\" \"two words\")\n(setvar \"USERS5\" \"e\")\n(setvar \"USERS5\" \"\")\n") +
               show("users", "(strcat (getvar \"USERS1\") \"|\" (getvar \"USERS5\") \"|\" (getvar \"USERS3\"))") +
               QStringLiteral("(setvar \"BINDTYPE\" 1)\n(setvar \"BINDTYPE\" 2)\n(setvar \"USERS2\" 7)\n") +
               show("bind", "(strcat (itoa (getvar \"BINDTYPE\")) \" \" (itoa (getvar \"DBMOD\")))") +
               QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(shown(r.out, "users").toStdString(), "two words||") << r.describe();
  EXPECT_EQ(shown(r.out, "bind").toStdString(), "1 0") << "set, refused beyond 1, the drawing unchanged";
  EXPECT_TRUE(r.out.contains(QStringLiteral("variable setting rejected: \"BINDTYPE\" 2"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("variable setting rejected: \"USERS2\" 7"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Save changes"))) << "no save question: " << r.describe();

  // Saved, the file holds none of them; opened again they start empty.
  r = run.runScript(drawing, QStringLiteral("(setvar \"USERS1\" \"kept?\")\n_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  QFile saved(drawing);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_FALSE(saved.readAll().contains("kept?"));
  r = run.runScript(drawing, show("again", "(getvar \"USERS1\")") + QStringLiteral("_EXIT\n"));
  EXPECT_EQ(shown(r.out, "again").toStdString(), "") << r.describe();
}

// DIMFIT is held in a drawing file as DIMATFIT and DIMTMOVE: each value set
// is saved as them (ezdxf reads them) and reads back the same when the
// drawing is opened again.
TEST_F(DrawingVariablesRun, DimfitIsSavedAsTheTwoNewerVariablesAndReadBack)
{
  struct Case {
    int dimfit;
    int atfit;
    int tmove;
  };
  const Case cases[] = {{5, 3, 2}, {4, 3, 1}, {2, 2, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    JxTest::RunResult r =
      run.runScript(drawing, QStringLiteral("(setvar \"DIMFIT\" %1)\n").arg(c.dimfit) +
                               show("set", "(itoa (getvar \"DIMFIT\"))") + QStringLiteral("_QSAVE\n_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_EQ(shown(r.out, "set").toStdString(), std::to_string(c.dimfit)) << r.describe();
    JxTest::RunResult read;
    const QString saved = run.python(QStringLiteral("import ezdxf, sys\n"
                                                    "doc = ezdxf.readfile(sys.argv[1])\n"
                                                    "print(doc.header.get('$DIMATFIT'), doc.header.get('$DIMTMOVE'))\n"),
                                     {drawing}, &read);
    ASSERT_TRUE(read.ended()) << read.describe();
    EXPECT_EQ(saved.trimmed().toStdString(), std::to_string(c.atfit) + " " + std::to_string(c.tmove)) << c.dimfit;
    r = run.runScript(drawing, show("again", "(itoa (getvar \"DIMFIT\"))") + QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_EQ(shown(r.out, "again").toStdString(), std::to_string(c.dimfit)) << r.describe();
  }
}
