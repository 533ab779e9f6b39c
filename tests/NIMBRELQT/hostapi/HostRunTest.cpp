// LISP typed into the real program run headless with a -b script: printed
// values, errors that leave the next line running, read-only variables,
// commands defined from LISP, a C function of an add-in with the command
// notifications it hears, input in a moved UCS, and a loop that the quit
// request stops.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace {

struct Result {
  int exitCode = -1;
  QString out, err;
};

class HostRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  QProcessEnvironment environment() const
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("home/.cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString runtime = dir.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("NimbrelArgs"));
    return env;
  }

  void write(const QString& name, const QString& text)
  {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }

  QString python(const QString& code)
  {
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // Runs the script (on a drawing when one is named); killed after the
  // time-out. With quitWhenShown the quit request (SIGTERM) is sent once
  // the output shows that text.
  Result run(const QString& script, const QString& drawing = QString(), const QString& quitWhenShown = QString())
  {
    write(QStringLiteral("run.scr"), script);
    QStringList args{QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("run.scr")};
    if (!drawing.isEmpty())
      args << drawing;
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(TS_BIN_DIR "/tessarine"), args);
    Result r;
    if (!p.waitForStarted(10000))
      return r;
    QString out;
    if (!quitWhenShown.isEmpty()) {
      for (int i = 0; i < 400 && !out.contains(quitWhenShown); ++i) {
        p.waitForReadyRead(50);
        out += QString::fromLocal8Bit(p.readAllStandardOutput());
      }
      p.waitForReadyRead(200);
      ::kill(pid_t(p.processId()), SIGTERM);
    }
    p.waitForFinished(60000);
    if (p.state() == QProcess::Running) {
      p.kill();
      p.waitForFinished();
      r.exitCode = -2;
    } else {
      r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    r.out = out + QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
  }

  void makeDrawing()
  {
    python(QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\ndoc.modelspace().add_line((0, 0), (1, 1))\n"
                          "doc.saveas('plan.dxf')\n"));
  }

  // The output lines, blank ones left out.
  static QStringList lines(const QString& out)
  {
    QStringList all = out.split(QLatin1Char('\n'));
    QStringList kept;
    for (const QString& l : all)
      if (!l.trimmed().isEmpty())
        kept << l;
    return kept;
  }

  // The line that follows the first line equal to the given one.
  static QString after(const QStringList& output, const QString& line)
  {
    const int i = output.indexOf(line);
    return i >= 0 && i + 1 < output.size() ? output[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  QTemporaryDir dir;
};

} // namespace

TEST_F(HostRun, TypedLispPrintsItsValueAndAnErrorLeavesTheNextLineRunning)
{
  struct Case {
    QString line, shown;
  };
  const Case cases[] = {
    {QStringLiteral("(+ 1 2)"), QStringLiteral("3")},
    {QStringLiteral("(/ 7 2.0)"), QStringLiteral("3.5")},
    {QStringLiteral("(strcat \"a\" \"b\")"), QStringLiteral("\"ab\"")},
    {QStringLiteral("(setq a (list 1 \"x\" 2.5))"), QStringLiteral("(1 \"x\" 2.5)")},
    {QStringLiteral("!a"), QStringLiteral("(1 \"x\" 2.5)")},
    {QStringLiteral("(quote abc)"), QStringLiteral("ABC")},
    {QStringLiteral("(cdr '(1))"), QStringLiteral("nil")},
    {QStringLiteral("(foo)"), QStringLiteral("; error: no function FOO")},
    {QStringLiteral("(car 5)"), QStringLiteral("; error: bad argument type: consp 5")},
    {QStringLiteral("(+ 1 \"a\")"), QStringLiteral("; error: bad argument type: numberp: \"a\"")},
    {QStringLiteral("(/ 1 0)"), QStringLiteral("; error: divide by zero")},
    {QStringLiteral("(car (list 1 2)"), QStringLiteral("; error: malformed list on input")},
    {QStringLiteral("(defun deep (n) (deep (1+ n)))"), QStringLiteral("DEEP")},
    {QStringLiteral("(deep 0)"), QStringLiteral("; error: LISP stack overflow: nesting too deep")},
    {QStringLiteral("(princ \"<b>x</b> & y\")"), QStringLiteral("<b>x</b> & y\"<b>x</b> & y\"")},
  };
  QString script;
  int n = 0;
  for (const Case& c : cases)
    script += c.line + QStringLiteral("\n(setq n%1 %1)\n").arg(++n);
  script += QStringLiteral("_EXIT\n");
  const Result r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  n = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(after(output, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString() << "\n"
                                                                          << r.out.toStdString();
    // The line after it ran.
    ++n;
    EXPECT_EQ(after(output, QStringLiteral("(setq n%1 %1)").arg(n)).toStdString(), std::to_string(n))
      << c.line.toStdString();
  }
}

TEST_F(HostRun, ReadOnlyVariablesSayWhyAndLispGoesOn)
{
  makeDrawing();
  const Result r = run(QStringLiteral("(setvar \"DWGNAME\" \"x\")\n(setvar \"ltscale\" 2)\n(getvar \"LTSCALE\")\n"
                                      "_QSAVE\n_EXIT\n"),
                       QStringLiteral("plan.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  EXPECT_EQ(after(output, QStringLiteral("(setvar \"DWGNAME\" \"x\")")).toStdString(), "DWGNAME is read only.");
  EXPECT_EQ(after(output, QStringLiteral("DWGNAME is read only.")).toStdString(), "nil");
  EXPECT_EQ(after(output, QStringLiteral("(getvar \"LTSCALE\")")).toStdString(), "2.0");
}

TEST_F(HostRun, CommandsDefinedFromLispRunByNameAndTheirErrorsEndOnlyThem)
{
  const Result r = run(QStringLiteral("(defun c:hello () (princ \"hello from lisp\") (princ))\nHELLO\n"
                                      "(defun c:bad () (car 5))\nBAD\n(princ \"after bad\")\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  EXPECT_EQ(after(output, QStringLiteral("HELLO")).toStdString(), "hello from lisp");
  EXPECT_EQ(after(output, QStringLiteral("BAD")).toStdString(), "; error: bad argument type: consp 5");
  EXPECT_TRUE(output.contains(QStringLiteral("after bad\"after bad\""))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("(C:HELLO)")));
}

TEST_F(HostRun, AnAddInsCFunctionRunsAndItHearsEachCommandOnce)
{
  const QString app = QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so");
  makeDrawing();
  const Result r = run(QStringLiteral("(xload \"%1\")\n(hosttwice 21)\n(hosttwice \"ab\")\n(hostprint)\n"
                                      "_LINE\n0,0\n5,5\n\n(command \"_LINE\" \"1,1\" \"2,2\" \"\")\n_QSAVE\n_EXIT\n")
                         .arg(app),
                       QStringLiteral("plan.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  EXPECT_EQ(after(output, QStringLiteral("(hosttwice 21)")).toStdString(), "42");
  EXPECT_EQ(after(output, QStringLiteral("(hosttwice \"ab\")")).toStdString(), "\"abab\"");
  // Formatted text shows its markup characters as they are, in both forms.
  EXPECT_EQ(after(output, QStringLiteral("(hostprint)")).toStdString(), "narrow <i>a</i> 1");
  EXPECT_EQ(after(output, QStringLiteral("narrow <i>a</i> 1")).toStdString(), "wide <i>b</i> & c 2");
  // A note before and after each command: the two lines, the save; the
  // _EXIT unloads the add-in before it ends.
  EXPECT_EQ(r.out.count(QStringLiteral("[10:LINE]")), 2) << r.out.toStdString();
  EXPECT_EQ(r.out.count(QStringLiteral("[10:_QSAVE]")), 1) << r.out.toStdString();
  EXPECT_EQ(r.out.count(QStringLiteral("[11:5000]")), 3) << r.out.toStdString();
  EXPECT_EQ(r.out.count(QStringLiteral("[10:")), 4) << r.out.toStdString();
}

TEST_F(HostRun, PointsAnswerInTheDrawingsUcs)
{
  python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.header['$UCSORG'] = (10, 20, 0)\n"
    "doc.saveas('ucs.dxf')\n"));
  const Result r = run(QStringLiteral("(setq p (getpoint \"Pick: \"))\n*10,20\n(setq q (getpoint))\n1,2\n"
                                      "(command \"_LINE\" q '(3 2) \"\")\n_QSAVE\n_EXIT\n"),
                       QStringLiteral("ucs.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(0.0 0.0 0.0)"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(1.0 2.0 0.0)"))) << r.out.toStdString();
  const QString line = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('ucs.dxf')\n"
    "for e in doc.modelspace().query('LINE'):\n"
    "    print('%.1f,%.1f-%.1f,%.1f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n"));
  EXPECT_EQ(line.trimmed(), QStringLiteral("11.0,22.0-13.0,22.0"));
}

TEST_F(HostRun, TheQuitRequestStopsALoopAndTheProgramEnds)
{
  const Result r = run(QStringLiteral("(princ \"looping\")\n(while t (setq i 1))\n"), QString(),
                       QStringLiteral("looping"));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}
