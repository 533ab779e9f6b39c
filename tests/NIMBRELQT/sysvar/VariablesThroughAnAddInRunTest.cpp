// Variables as a headless script and an add-in loaded into it see them in
// the real program: a value set through the kit's dictionary is converted
// to the variable's type before its setter decides, SCREENSIZE is the
// display device's size, DWGPREFIX of a drawing whose folder is gone is the
// drawings folder, a reactor added through the drawing's kit pointer
// hears the drawing's variables, a folder variable takes the working folder
// and its own text again when that folder is gone, UOSNAP's read value
// can be set back, and a reactor that raises an error ends the change.
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A line "\n<label>=<value>" printed by the script.
QString show(const QString& label, const QString& expression)
{
  return QStringLiteral("(princ (strcat \"\\n%1=\" %2))\n").arg(label, expression);
}

QString shown(const QString& out, const QString& label)
{
  const QRegularExpression re(QStringLiteral("^%1=([^\"\\n]*)").arg(QRegularExpression::escape(label)),
                              QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = re.match(out);
  return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("(not printed)");
}

QString loadAddIn() { return QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_BIN_DIR "/JxSysVarTestApp.so")); }

// A drawing of the run's own, saved at the end of the script so that the
// run ends without a question.
QString drawingOf(const JxTest::ProgramRun& run)
{
  const QString path = run.filePath(QStringLiteral("plan.dxf"));
  QFile::remove(path);
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return path;
}
const char* const kSaveAndExit = "_QSAVE\n_EXIT\n";

} // namespace

// Through the dictionary, as an add-in sets a variable: a number for a truth
// value becomes true, and the setter takes it; a number beyond the type's
// range is the conversion's error (not a refusal of the value), and the
// variable keeps its value.
TEST(VariablesThroughAnAddInRun, TheValueIsConvertedBeforeTheSetterDecides)
{
  struct Case {
    const char* name;
    int type;
    const char* value;
    bool accepted;
    const char* now;  // the value afterwards
  };
  const Case cases[] = {
    {"ATTREQ", 5003, "2", true, "1"},          // kit host truth value
    {"GRIDMODE", 5003, "2", true, "1"},        // taken over from the kit
    {"ATTREQ", 5003, "-1", true, "1"},
    {"APERTURE", 5010, "70000", false, "10"},  // application-wide short
    {"CMDECHO", 5010, "65536", false, "1"},    // the drawing's short
    {"AcisProxyMode", 5003, "256", false, "1"},  // signed char
  };
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  QString script = loadAddIn() + QStringLiteral("(setvar \"ATTREQ\" 0)\n(setvar \"GRIDMODE\" 0)\n");
  int i = 0;
  for (const Case& c : cases) {
    if (i == 2)
      script += QStringLiteral("(setvar \"ATTREQ\" 0)\n");
    script += show(QStringLiteral("C%1").arg(i++),
                   QStringLiteral("(svdictset \"%1\" %2 %3)").arg(QLatin1String(c.name)).arg(c.type).arg(QLatin1String(c.value)));
  }
  const JxTest::RunResult r = run.runScript(drawingOf(run), script + QLatin1String(kSaveAndExit), 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  i = 0;
  for (const Case& c : cases) {
    const QString result = shown(r.out, QStringLiteral("C%1").arg(i++));
    EXPECT_TRUE(result.endsWith(QStringLiteral(" now %1").arg(QLatin1String(c.now)))) << c.name << " " << c.value << ": "
                                                                                      << result.toStdString();
    if (c.accepted) {
      EXPECT_TRUE(result.startsWith(QLatin1String("ok"))) << c.name << " " << c.value << ": " << result.toStdString();
    } else {
      EXPECT_TRUE(result.startsWith(QLatin1String("raised"))) << c.name << " " << c.value << ": " << result.toStdString();
      EXPECT_FALSE(result.contains(QLatin1String("Invalid value for system variable")))
        << c.name << " " << c.value << ": the conversion's own error is expected: " << result.toStdString();
    }
  }
}

// SCREENSIZE reads the active document's display device, which the drawing
// is drawn on.
TEST(VariablesThroughAnAddInRun, ScreenSizeIsTheDisplayDevicesSize)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString script = loadAddIn() + show(QStringLiteral("DEVICE"), QStringLiteral("(svdevice)")) +
                         show(QStringLiteral("SIZE"), QStringLiteral("(strcat (itoa (fix (car (getvar \"SCREENSIZE\")))) \" \" "
                                                                     "(itoa (fix (cadr (getvar \"SCREENSIZE\")))))")) +
                         QLatin1String(kSaveAndExit);
  const JxTest::RunResult r = run.runScript(drawingOf(run), script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString device = shown(r.out, QStringLiteral("DEVICE"));
  ASSERT_TRUE(device.contains(QRegularExpression(QStringLiteral("^\\d+ \\d+$")))) << r.describe();
  EXPECT_EQ(shown(r.out, QStringLiteral("SIZE")).toStdString(), device.toStdString()) << r.describe();
}

// DWGPREFIX is the drawing's folder while it exists; once it is gone (here
// renamed away while the drawing is open) it is the drawings folder, as
// for an untitled drawing, never "./".
TEST(VariablesThroughAnAddInRun, TheFolderOfADrawingWhoseFolderIsGoneIsTheDrawingsFolder)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString folder = run.filePath(QStringLiteral("site")), moved = run.filePath(QStringLiteral("moved"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString plan = folder + QStringLiteral("/plan.dxf");
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), plan));
  QFile::setPermissions(plan, QFile::ReadOwner | QFile::WriteOwner);
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  const QString script = loadAddIn() + show(QStringLiteral("OPEN"), QStringLiteral("(getvar \"DWGPREFIX\")")) +
                         QStringLiteral("(svrename \"%1\" \"%2\")\n").arg(folder, moved) +
                         show(QStringLiteral("GONE"), QStringLiteral("(getvar \"DWGPREFIX\")")) + QStringLiteral("_NEW\n") +
                         show(QStringLiteral("UNTITLED"), QStringLiteral("(getvar \"DWGPREFIX\")")) + QStringLiteral("_EXIT\n");
  const JxTest::RunResult r = run.runScript(plan, script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  ASSERT_TRUE(QDir(moved).exists()) << "the folder was not renamed: " << r.describe();
  EXPECT_EQ(shown(r.out, QStringLiteral("OPEN")), canonical + QLatin1Char('/')) << r.describe();
  const QString untitled = shown(r.out, QStringLiteral("UNTITLED"));
  EXPECT_TRUE(untitled.startsWith(QLatin1Char('/')) && untitled.endsWith(QLatin1Char('/'))) << r.describe();
  EXPECT_EQ(shown(r.out, QStringLiteral("GONE")), untitled) << r.describe();
}

// A drawing reactor that an add-in adds through the drawing's kit pointer
// hears a change of one of the drawing's variables: the general notice and
// the variable's own.
TEST(VariablesThroughAnAddInRun, AReactorAddedThroughTheKitPointerHearsTheDrawingsVariables)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString script = loadAddIn() + QStringLiteral("(svlisten)\n(svheard)\n(setvar \"CIRCLERAD\" 2.5)\n") +
                         show(QStringLiteral("HEARD"), QStringLiteral("(svheard)")) + QLatin1String(kSaveAndExit);
  const JxTest::RunResult r = run.runScript(drawingOf(run), script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString heard = shown(r.out, QStringLiteral("HEARD"));
  EXPECT_TRUE(heard.contains(QLatin1String("will:CIRCLERAD;"))) << heard.toStdString() << "\n" << r.describe();
  EXPECT_TRUE(heard.contains(QLatin1String("changed:CIRCLERAD;CIRCLERAD;"))) << heard.toStdString() << "\n" << r.describe();
}

// LISP's setvar: a folder variable takes the empty text (the working
// folder), and its own text again after that folder was removed; a folder
// that is missing is still refused. UOSNAP's 2 (its three snaps disagree)
// is set back without an error, as is any value it does not keep.
TEST(VariablesThroughAnAddInRun, FolderVariablesAndUosnapTakeWhatTheirSettersKeep)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString gone = run.filePath(QStringLiteral("gone"));
  const QString missing = run.filePath(QStringLiteral("missing"));
  ASSERT_TRUE(QDir().mkpath(gone));
  QString script = loadAddIn();
  for (const char* name : {"LOGFILEPATH", "SAVEFILEPATH"}) {
    const QString n = QLatin1String(name);
    script += QStringLiteral("(setvar \"%1\" \"\")\n").arg(n) + show(n + QStringLiteral("-EMPTY"), QStringLiteral("(getvar \"%1\")").arg(n)) +
              QStringLiteral("(setvar \"%1\" \"%2\")\n").arg(n, gone) +
              show(n + QStringLiteral("-SET"), QStringLiteral("(getvar \"%1\")").arg(n));
  }
  script += QStringLiteral("(svrmdir \"%1\")\n").arg(gone);
  for (const char* name : {"LOGFILEPATH", "SAVEFILEPATH"}) {
    const QString n = QLatin1String(name);
    script += QStringLiteral("(setvar \"%1\" \"%2\")\n").arg(n, gone) + QStringLiteral("(setvar \"%1\" \"%2\")\n").arg(n, missing) +
              show(n + QStringLiteral("-AFTER"), QStringLiteral("(getvar \"%1\")").arg(n));
  }
  script += QStringLiteral("(setvar \"UOSNAP\" 1)\n(setvar \"DGNOSNAP\" 0)\n(setq o (getvar \"UOSNAP\"))\n"
                           "(setvar \"UOSNAP\" 1)\n(setvar \"UOSNAP\" o)\n(setvar \"UOSNAP\" 5)\n") +
            show(QStringLiteral("UOSNAP"), QStringLiteral("(vl-princ-to-string (list o (getvar \"PDFOSNAP\") (getvar \"DWFOSNAP\") "
                                                          "(getvar \"DGNOSNAP\") (getvar \"UOSNAP\")))")) +
            QLatin1String(kSaveAndExit);
  const JxTest::RunResult r = run.runScript(drawingOf(run), script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  ASSERT_FALSE(QDir(gone).exists()) << "the folder was not removed: " << r.describe();
  for (const char* name : {"LOGFILEPATH", "SAVEFILEPATH"}) {
    const QString n = QLatin1String(name);
    EXPECT_EQ(shown(r.out, n + QStringLiteral("-EMPTY")).toStdString(), "") << name << "\n" << r.describe();
    EXPECT_FALSE(r.out.contains(QStringLiteral("rejected: \"%1\" \"\"").arg(n))) << name << "\n" << r.describe();
    EXPECT_EQ(shown(r.out, n + QStringLiteral("-SET")), gone) << name << "\n" << r.describe();
    EXPECT_FALSE(r.out.contains(QStringLiteral("rejected: \"%1\" \"%2\"").arg(n, gone)))
      << name << ": its own text again is taken\n" << r.describe();
    EXPECT_TRUE(r.out.contains(QStringLiteral("rejected: \"%1\" \"%2\"").arg(n, missing))) << name << "\n" << r.describe();
    EXPECT_EQ(shown(r.out, n + QStringLiteral("-AFTER")), gone) << name << "\n" << r.describe();
  }
  EXPECT_FALSE(r.out.contains(QLatin1String("rejected: \"UOSNAP\""))) << r.describe();
  EXPECT_EQ(shown(r.out, QStringLiteral("UOSNAP")).toStdString(), "(2 1 1 1 1)") << r.describe();
}

// A reactor that raises an error ends the change where it stands: raised
// at the coming change, the old value stays and the reactors after it, and
// every later notification, hear nothing; raised at the change, the new
// value is stored and the reactors after it hear no change. LISP's setvar
// answers the error and the script goes on; the run ends normally.
TEST(VariablesThroughAnAddInRun, AReactorThatRaisesEndsTheChangeAndSetvarAnswersAnError)
{
  struct Case {
    const char* name;
    const char* who;   // the raising reactor: "drawing" or "editor"
    const char* when;  // "will" or "changed"
    const char* value;
    const char* after;  // the value afterwards
    const char* heard;  // what the reactors after the raising one heard
  };
  const Case cases[] = {
    // A drawing's variable: the drawing's reactors first, then the editor's.
    {"CIRCLERAD", "drawing", "will", "8.0", "2.0", ""},
    {"CIRCLERAD", "drawing", "changed", "8.0", "8.0", "drawing.will;editor.will;"},
    {"CIRCLERAD", "editor", "will", "9.0", "8.0", "drawing.will;"},
    {"CIRCLERAD", "editor", "changed", "9.0", "9.0", "drawing.will;editor.will;drawing.changed;"},
    // Application-wide variables: the editor's reactors alone.
    {"EXPERT", "editor", "will", "1", "0", ""},
    {"APERTURE", "editor", "will", "14", "10", ""},
    {"APERTURE", "editor", "changed", "15", "15", "editor.will;"},
  };
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  QString script = loadAddIn() + QStringLiteral("(setvar \"CIRCLERAD\" 2.0)\n(setvar \"EXPERT\" 0)\n(setvar \"APERTURE\" 10)\n");
  int i = 0;
  for (const Case& c : cases) {
    const QString n = QLatin1String(c.name);
    script += QStringLiteral("(svfailing \"%1\" \"%2\" \"%3\")\n").arg(n, QLatin1String(c.who), QLatin1String(c.when));
    // The error leaves the whole expression: what follows the setvar in it
    // does not run.
    script += QStringLiteral("(progn (setvar \"%2\" %3) (princ (strcat \"\\nP%1=\" \"passed\")))\n")
                .arg(i)
                .arg(n, QLatin1String(c.value));
    script += show(QStringLiteral("H%1").arg(i), QStringLiteral("(svheard)"));
    script += QStringLiteral("(svfailing)\n");
    script += show(QStringLiteral("V%1").arg(i), QStringLiteral("(vl-princ-to-string (getvar \"%1\"))").arg(n));
    ++i;
  }
  script += show(QStringLiteral("END"), QStringLiteral("\"reached\"")) + QLatin1String(kSaveAndExit);
  const JxTest::RunResult r = run.runScript(drawingOf(run), script, 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  i = 0;
  for (const Case& c : cases) {
    const std::string label = std::string(c.name) + " raised by the " + c.who + "'s reactor at " + c.when;
    EXPECT_EQ(shown(r.out, QStringLiteral("P%1").arg(i)).toStdString(), "(not printed)") << label << "\n" << r.describe();
    EXPECT_EQ(shown(r.out, QStringLiteral("H%1").arg(i)).toStdString(), c.heard) << label << "\n" << r.describe();
    bool printed = false;
    EXPECT_EQ(shown(r.out, QStringLiteral("V%1").arg(i)).toDouble(&printed), QString::fromLatin1(c.after).toDouble())
      << label << "\n" << r.describe();
    EXPECT_TRUE(printed) << label << "\n" << r.describe();
    ++i;
  }
  EXPECT_EQ(r.out.count(QLatin1String("; error: variable setting rejected")), int(sizeof(cases) / sizeof(cases[0])))
    << r.describe();
  EXPECT_EQ(shown(r.out, QStringLiteral("END")), QStringLiteral("reached")) << r.describe();
  EXPECT_FALSE(r.err.contains(QLatin1String("the others were told"))) << r.describe();
}
