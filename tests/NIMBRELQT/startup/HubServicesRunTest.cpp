// The service hub in headless runs, reached as outside libraries reach it:
// an add-in built against the kernel's interfaces alone (app/
// JxServicesTestApp.cpp) calls it from LISP. The kit's errors and cancels
// that leave a handler of the outermost event loop are said and the run
// goes on, those inside a nested loop reach its caller; the file dialogs and
// the bag filer are operations of the interface; the platform's user break
// is offered by name; the kit's assertions go to the application's handler;
// the general help opens where HELP opens it; and the
// drawn extents of an entity ask for it open for read.
#include "JxProgramRun.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class HubServicesRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.useSanitizedProgram();
  }
  // Runs the lines after loading the add-in, then ends the run; lines that
  // change the drawing run on one ezdxf made, which is saved before the end.
  JxTest::RunResult runLines(const QString& lines, bool changes = false)
  {
    QString drawing;
    if (changes) {
      drawing = run.filePath(QStringLiteral("changed.dxf"));
      JxTest::RunResult made;
      run.python(QStringLiteral("import sys, ezdxf\n"
                                "ezdxf.new('R2010').saveas(sys.argv[1])\n"),
                 {drawing}, &made);
      EXPECT_TRUE(made.ended()) << made.describe();
    }
    return run.runScript(drawing, QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_SERVICES_APP)) + lines +
                                    QStringLiteral("(princ \"\\nRUN-END\\n\")\n") +
                                    (changes ? QStringLiteral("_QSAVE\n") : QString()) + QStringLiteral("_EXIT\n"));
  }

  JxTest::ProgramRun run;
};

// The kit's error and cancel thrown from event handlers: inside a nested
// loop the loop's caller catches what was thrown, unchanged; from the
// handlers of events posted while the script runs (delivered before its
// next line, as the window's outermost loop delivers them after a command)
// the error's text and the cancel are said on the command line and the
// run goes on to its end, with status 0.
TEST_F(HubServicesRun, TheKitsErrorsFromAHandlerAreSaidAtTheOutermostLoopAndReachANestedLoopsCaller)
{
  const QString script =
    QStringLiteral("(xload \"%1\")\n"
                   "(princ (strcat \"\\nNESTED=\" (svcnested 2) \"\\n\"))\n"
                   "(princ (strcat \"\\nNESTED=\" (svcnested 3) \"\\n\"))\n"
                   "(svcthrow 2)\n(svcthrow 3)\n(princ \"\\nSCRIPT-END\\n\")\n")
      .arg(QStringLiteral(TS_SERVICES_APP));
  const JxTest::RunResult r = run.runScript(QString(), script);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("NESTED=ERROR SVC-ERROR-TEXT\n"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("NESTED=CANCEL\n"))) << r.describe();
  const int end = r.out.indexOf(QLatin1String("SCRIPT-END\n"));
  ASSERT_GE(end, 0) << r.describe();
  // Each on a line of its own (what the run says next follows it), the
  // error before the cancel, both before the script's last line.
  const int error = r.out.indexOf(QLatin1String("\nSVC-ERROR-TEXT"));
  const int cancel = r.out.indexOf(QLatin1String("\n*Cancel*"), error);
  EXPECT_GE(error, 0) << r.describe();
  EXPECT_GT(cancel, error) << r.describe();
  EXPECT_LT(cancel, end) << r.describe();
  EXPECT_FALSE(r.err.contains(QLatin1String("unexpected exception"))) << r.describe();
}

// The operations an outside library reaches through the interface: both
// file dialog forms refuse a null out argument without a dialog, and the
// filer the hub makes writes a line's groups, and read past a chain's last
// item gives the code of no item, -9999, at its end.
TEST_F(HubServicesRun, TheFileDialogsAndTheBagFilerAreOperationsOfTheInterface)
{
  const JxTest::RunResult r = runLines(QStringLiteral("(princ (strcat \"\\nDIALOGS \" (svcfiledialogs) \"\\n\"))\n"
                                                      "(princ (strcat \"\\nFILER \" (svcbagfiler) \"\\n\"))\n"),
                                       true);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("DIALOGS single=-5001 several=-5001\n"))) << r.describe();
  const QRegularExpressionMatch filer =
    QRegularExpression(QStringLiteral("FILER groups=(\\d+) start=1 read=0,8,-9999 eof=1\n")).match(r.out);
  ASSERT_TRUE(filer.hasMatch()) << r.describe();
  EXPECT_GE(filer.captured(1).toInt(), 4);
}

// The kit's failed assertions reach the handler the application installs:
// said on the log with their file and line when the run shows assertions
// (-sa), and not said at all when it ignores them (the default).
TEST_F(HubServicesRun, TheKitsAssertionsGoToTheApplicationsHandler)
{
  const QString script = QStringLiteral("(xload \"%1\")\n(princ (strcat \"\\nASSERT \" (svcassert) \"\\n\"))\n_EXIT\n")
                           .arg(QStringLiteral(TS_SERVICES_APP));
  const QString file = run.writeFile(QStringLiteral("assert.scr"), script.toUtf8());
  const struct {
    const char* name;
    QStringList switches;
    bool said;
  } cases[] = {{"assertions shown", {QStringLiteral("-sa")}, true}, {"assertions ignored", {}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const JxTest::RunResult r = run.run(c.switches + QStringList{QStringLiteral("-b"), file});
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_TRUE(r.out.contains(QLatin1String("ASSERT hooked\n"))) << r.describe();
    EXPECT_EQ(r.err.contains(QLatin1String("Assertion failed: svc_cond, file svc_file.cpp, line 4242")), c.said)
      << r.describe();
    EXPECT_FALSE(r.err.contains(QLatin1String("(svc_file.cpp:4242)"))) << r.describe();
  }
}

// With an add-in loaded, the drawing's notifications of a change go to it
// between an operation and its return: the ERRNO the operation set stays
// (entmod refusing the data of an application not registered says 33).
TEST_F(HubServicesRun, AnOperationsErrnoOutlivesTheNotificationsOfItsChange)
{
  const JxTest::RunResult r = runLines(
    QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))\n"
                   "(princ (strcat \"\\nERRNO \" (vl-princ-to-string (list (entmod (append (entget (entlast))"
                   " '((-3 (\"NOTREG\" (1000 . \"x\")))))) (getvar \"ERRNO\"))) \"\\n\"))\n"),
    true);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("ERRNO (nil 33)\n"))) << r.describe();
}

// The user break's C functions are found by name: the break answers false,
// and the key handler is installed.
TEST_F(HubServicesRun, TheUserBreakIsOfferedByName)
{
  const JxTest::RunResult r =
    runLines(QStringLiteral("(princ (strcat \"\\nBREAK \" (svcsym \"UserBreak\") \"\\n\"))\n"
                            "(princ (strcat \"\\nINSTALL \" (svcsym \"installUserBreak\") \"\\n\"))\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("BREAK found answers 0\n"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("INSTALL found answers 1\n"))) << r.describe();
}

// The hub's general help (the topic is not passed on) says and opens what
// the HELP command says and opens.
TEST_F(HubServicesRun, TheGeneralHelpOpensWhereHelpOpensIt)
{
  const JxTest::RunResult r = runLines(QStringLiteral("(princ \"\\nHUB-HELP\\n\")\n(svchelp \"LINE\")\n"
                                                      "(princ \"\\nCOMMAND-HELP\\n\")\n_HELP\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const int hub = r.out.indexOf(QLatin1String("HUB-HELP\n"));
  const int command = r.out.indexOf(QLatin1String("COMMAND-HELP\n"));
  ASSERT_TRUE(hub >= 0 && command > hub) << r.describe();
  const QRegularExpression said(QStringLiteral("(Opening the help: [^\n]+|No help is installed here[^\n]+)\n"));
  const QRegularExpressionMatch byHub = said.match(r.out.mid(hub, command - hub));
  const QRegularExpressionMatch byCommand = said.match(r.out.mid(command));
  ASSERT_TRUE(byHub.hasMatch()) << "the hub's help said nothing\n" << r.describe();
  ASSERT_TRUE(byCommand.hasMatch()) << r.describe();
  EXPECT_EQ(byHub.captured(1), byCommand.captured(1)) << r.describe();
}

// The drawn extents of an entity (a point: a kind measured by drawing)
// need it open for read: closed, the kit's eNotOpenForRead (61) is raised;
// open, they are measured. A text in a block counts as read under the
// open of the placing measured.
TEST_F(HubServicesRun, TheDrawnExtentsOfAnEntityNeedItOpenForRead)
{
  const JxTest::RunResult r =
    runLines(QStringLiteral("(princ (strcat \"\\nEXTENTS \" (svcextents) \"\\n\"))\n"), true);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("EXTENTS closed=raised 61 open=0 placed=0\n"))) << r.describe();
}

} // namespace
