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

// The owner's setter alone decides on a value: the drawing's own setter
// tests a value the application gives it as it tests one given by name,
// a value the drawing holds is taken again, and a refusal by name raises
// the invalid-value error. OSNAPHATCH and SELECTBOX hold nothing of their
// own: OSNAPHATCH writes OSOPTIONS (any value but 0 turns it on) and only
// OSOPTIONS is announced; a refusal of SELECTBOX is PICKBOX's.
TEST(VariablesThroughAnAddInRun, TheOwnersSetterAloneDecidesOnTheValue)
{
  struct Case {
    const char* call;      // a LISP expression giving the add-in's answer
    const char* answer;    // its answer, from the start
    const char* readBack;  // a LISP expression read afterwards, or null
    const char* value;     // what it reads
    const char* heard;     // what the editor announced, or null
  };
  const Case cases[] = {
    {"(svdbset \"CIRCLERAD\" -1.0)", "false now 2.500000", nullptr, nullptr, ""},
    {"(svdbset \"CMDECHO\" 5)", "false now 1", nullptr, nullptr, ""},
    {"(svdbset \"CIRCLERAD\" 3.0)", "true now 3.000000", nullptr, nullptr, "ed:CIRCLERAD;"},
    {"(svdictset \"CIRCLERAD\" 5001 -1.0)", "raised 319 Invalid value for system variable CIRCLERAD now 3.000000",
     nullptr, nullptr, ""},
    {"(svdictset \"CIRCLERAD\" 5001 3.0)", "ok now 3.000000", nullptr, nullptr, ""},
    {"(svdictset \"OSNAPHATCH\" 5010 5)", "ok now 1", "(getvar \"OSOPTIONS\")", "2", "ed:OSOPTIONS;"},
    {"(svdictset \"OSNAPHATCH\" 5010 0)", "ok now 0", "(getvar \"OSOPTIONS\")", "3", "ed:OSOPTIONS;"},
    {"(svdictset \"OSNAPHATCH\" 5010 -1)", "ok now 1", "(getvar \"OSOPTIONS\")", "2", "ed:OSOPTIONS;"},
    {"(svdictset \"OSNAPHATCH\" 5010 2)", "ok now 1", "(getvar \"OSOPTIONS\")", "2", ""},
    {"(svdictset \"SELECTBOX\" 5010 99)", "raised 319 Invalid value for system variable PICKBOX now 10",
     "(getvar \"PICKBOX\")", "10", ""},
  };
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  QString script = loadAddIn() + QStringLiteral("(setvar \"CIRCLERAD\" 2.5)\n(setvar \"CMDECHO\" 1)\n(setvar \"OSOPTIONS\" 3)\n"
                                                "(setvar \"PICKBOX\" 10)\n(sveditorlisten)\n");
  int i = 0;
  for (const Case& c : cases) {
    script += QStringLiteral("(svheard)\n") + show(QStringLiteral("A%1").arg(i), QLatin1String(c.call)) +
              show(QStringLiteral("H%1").arg(i), QStringLiteral("(svheard)"));
    if (c.readBack)
      script += show(QStringLiteral("R%1").arg(i), QStringLiteral("(vl-princ-to-string %1)").arg(QLatin1String(c.readBack)));
    ++i;
  }
  const JxTest::RunResult r = run.runScript(drawingOf(run), script + QLatin1String(kSaveAndExit), 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(shown(r.out, QStringLiteral("A%1").arg(i)).toStdString(), c.answer) << c.call << "\n" << r.describe();
    if (c.heard) {
      EXPECT_EQ(shown(r.out, QStringLiteral("H%1").arg(i)).toStdString(), c.heard) << c.call << "\n" << r.describe();
    }
    if (c.readBack) {
      EXPECT_EQ(shown(r.out, QStringLiteral("R%1").arg(i)).toStdString(), c.value) << c.call << "\n" << r.describe();
    }
    ++i;
  }
}

// An application variable set through the dictionary with the drawing
// reads a result buffer of handle kind as that drawing's object, as a
// drawing's variable does: a number variable takes no object, so the
// conversion refuses it with its own error and the value stays.
TEST(VariablesThroughAnAddInRun, AHandleForAnApplicationVariableIsTheDrawingsObject)
{
  struct Case {
    const char* name;
    const char* start;
    const char* handle;
  };
  const Case cases[] = {
    {"APERTURE", "10", "20"},  // application-wide short
    {"ATTREQ", "1", "0"},      // kit host truth value
    {"EXPERT", "0", "20"},     // application-wide int
    {"CMDECHO", "1", "20"},    // the drawing's own, alike
  };
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  QString script = loadAddIn();
  int i = 0;
  for (const Case& c : cases) {
    script += QStringLiteral("(setvar \"%1\" %2)\n").arg(QLatin1String(c.name), QLatin1String(c.start)) +
              show(QStringLiteral("C%1").arg(i++), QStringLiteral("(svdictset \"%1\" 1005 %2)").arg(QLatin1String(c.name), QLatin1String(c.handle)));
  }
  const JxTest::RunResult r = run.runScript(drawingOf(run), script + QLatin1String(kSaveAndExit), 60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  i = 0;
  for (const Case& c : cases) {
    const QString result = shown(r.out, QStringLiteral("C%1").arg(i++));
    EXPECT_TRUE(result.startsWith(QLatin1String("raised 68 "))) << c.name << ": " << result.toStdString() << "\n" << r.describe();
    EXPECT_TRUE(result.endsWith(QStringLiteral(" now %1").arg(QLatin1String(c.start))))
      << c.name << ": " << result.toStdString() << "\n" << r.describe();
  }
}
