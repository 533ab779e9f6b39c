// A crash of the running program, as a user meets it: the program is sent
// SIGSEGV while its script waits in a LISP loop of a command of its own. It
// leaves its report files and a recovery copy of the changed drawing, and
// the signal still ends it. Everything it wrote is read back: the texts
// line by line, "crash.xml" and the recovery copy by outside readers.
#include "JxProgramRun.h"
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The script: a line drawn, the folders printed, then a command of its own
// (a name that XML must escape) that says it waits and loops for ever.
const char* const kScript =
  "_LINE\n0,0\n10,10\n\n"
  "(princ (strcat \"LOG=\" (getvar \"LOGFILEPATH\") \"\\n\"))\n"
  "(princ (strcat \"TMP=\" (getvar \"TEMPPREFIX\") \"\\n\"))\n"
  "(defun c:a<b&c () (princ \"WAITING\\n\") (while T (setq x 1)))\n"
  "a<b&c\n";

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CrashReport : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // The crashes leave no core files behind.
    struct rlimit none = {0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
  }
  void SetUp() override { ASSERT_TRUE(run.valid()); }

  QString makeDrawing(const QString& name)
  {
    const QString path = run.filePath(name);
    JxTest::RunResult r;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "doc.modelspace().add_circle((5, 5), 2)\n"
                              "doc.saveas(sys.argv[1])\n"),
               {path}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return path;
  }
  QString harnessFolder() const { return run.filePath(QStringLiteral("tmp/NimbrelATF")); }

  // Runs the script on the drawing (a new one when empty), sends SIGSEGV
  // once it waits and answers how the run ended.
  JxTest::RunResult crash(const QString& drawing, const char* script = kScript)
  {
    const QString file = run.writeFile(QStringLiteral("crash.scr"), QString::fromLatin1(script));
    QStringList args;
    if (!drawing.isEmpty())
      args << drawing;
    JxTest::RunningProgram program = run.startApplication(args << QStringLiteral("-b") << file);
    EXPECT_TRUE(program.started());
    if (!program.waitForOutput(QStringLiteral("WAITING"), 60000)) {
      JxTest::RunResult r = program.finish(1000);
      ADD_FAILURE() << "the script did not reach its loop\n" << r.describe();
      return r;
    }
    // What a crash reports is brought up to date twice a second while a
    // LISP loop runs.
    QThread::msleep(1200);
    ::kill(pid_t(program.pid()), SIGSEGV);
    // The finish's time-out tells a crash that does not end the program.
    JxTest::RunResult r = program.finish(60000);
    return r;
  }
  // A folder the script printed ("LOG=..." or "TMP=...").
  static QString printed(const JxTest::RunResult& r, const QString& key)
  {
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(r.out);
    return m.hasMatch() ? m.captured(1) : QString();
  }
  // The entity types of a drawing as ezdxf reads it, audited; with the
  // line's end points.
  QString contentOf(const QString& path)
  {
    JxTest::RunResult r;
    const QString out = run.python(
      QStringLiteral("import sys, ezdxf\n"
                     "doc = ezdxf.readfile(sys.argv[1])\n"
                     "assert not doc.audit().has_errors\n"
                     "items = []\n"
                     "for e in doc.modelspace():\n"
                     "    if e.dxftype() == 'LINE':\n"
                     "        items.append('LINE %g,%g %g,%g' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n"
                     "    else:\n"
                     "        items.append(e.dxftype())\n"
                     "print(' '.join(sorted(items)))\n"),
      {path}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return out.trimmed();
  }
  // Every file below the working folder whose name matches.
  QStringList filesNamed(const QString& pattern) const
  {
    QStringList found;
    QDirIterator it(run.path(), QStringList{pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      found << it.next();
    found.sort();
    return found;
  }

  JxTest::ProgramRun run;
};

TEST_F(CrashReport, LeavesItsFilesAndARecoveryCopyAndTheSignalEndsTheProgram)
{
  const QString drawing = makeDrawing(QStringLiteral("a.b.dxf"));
  const QByteArray before = readAll(drawing);
  ASSERT_TRUE(QDir().mkpath(harnessFolder()));

  const JxTest::RunResult r = crash(drawing);
  ASSERT_EQ(r.signal, SIGSEGV) << r.describe();
  const QString log = printed(r, QStringLiteral("LOG"));
  const QString temp = printed(r, QStringLiteral("TMP"));
  ASSERT_FALSE(log.isEmpty()) << r.describe();
  ASSERT_FALSE(temp.isEmpty()) << r.describe();

  // The active drawing's command line, as the user saw it.
  const QString history = QString::fromUtf8(readAll(QDir(log).filePath(QStringLiteral("history.txt"))));
  EXPECT_TRUE(history.contains(QStringLiteral("Specify next point or [Undo]: 10,10"))) << history.toStdString();
  EXPECT_TRUE(history.contains(QStringLiteral("WAITING"))) << history.toStdString();

  const QStringList variables =
    QString::fromLocal8Bit(readAll(QDir(log).filePath(QStringLiteral("variables.txt")))).split(QLatin1Char('\n'));
  ASSERT_EQ(variables.size(), 6) << variables.join(QLatin1Char('|')).toStdString();  // five lines, each ended
  EXPECT_TRUE(variables[0].startsWith(QStringLiteral("System locale: ")));
  EXPECT_TRUE(variables[1].startsWith(QStringLiteral("LANGUAGE = ")));
  EXPECT_EQ(variables[2], QStringLiteral("DEBUGMODE = 0"));
  EXPECT_TRUE(variables[3].startsWith(QStringLiteral("DISPLAYOPTIONS = ")));
  EXPECT_TRUE(variables[4].startsWith(QStringLiteral("DEVOPTIONS = ")));
  EXPECT_EQ(variables[5], QString());

  // The drawing's description, named by the part of its name before the first dot.
  const QStringList description =
    QString::fromUtf8(readAll(QDir(temp).filePath(QStringLiteral("a.txt")))).split(QLatin1Char('\n'));
  ASSERT_GE(description.size(), 9) << description.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(description[0], QStringLiteral("File Name : a"));
  EXPECT_EQ(description[1], QStringLiteral("File Path : ") + QFileInfo(drawing).absoluteFilePath());
  EXPECT_EQ(description[2], QStringLiteral("File Extension : dxf"));
  EXPECT_EQ(description[3], QStringLiteral("File Version: AutoCAD 2010"));
  EXPECT_EQ(description[5], QStringLiteral("File Size : %1 MB").arg(double(before.size()) / 1048576.0));
  EXPECT_EQ(description[6], QStringLiteral("Was Active : True"));
  EXPECT_EQ(description[7], QStringLiteral("History : "));
  EXPECT_TRUE(description.join(QLatin1Char('\n')).contains(QStringLiteral("LINE 0,0")));

  // The recovery copy beside the drawing, named by the whole base name and
  // the last suffix, holds the new line; the drawing's own file is as it was.
  const QString date = QDate::currentDate().toString(Qt::ISODate);
  const QString copy = run.filePath(QStringLiteral("a.b_recover_%1.dxf").arg(date));
  ASSERT_TRUE(QFileInfo::exists(copy)) << r.describe()
                                       << QDir(run.path()).entryList().join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(contentOf(copy), QStringLiteral("CIRCLE LINE 0,0 10,10"));
  EXPECT_EQ(readAll(drawing), before);
  EXPECT_TRUE(r.err.contains(QStringLiteral("The changes to a.b.dxf are kept in the recovery copy ") + copy))
    << r.describe();
  EXPECT_TRUE(filesNamed(QStringLiteral("*.part")).isEmpty());

  // "crash.xml" reads as XML; the command's name arrives whole.
  const QString xml = harnessFolder() + QStringLiteral("/crash.xml");
  JxTest::RunResult parsed;
  const QString fields = run.python(QStringLiteral("import sys, xml.etree.ElementTree as ET\n"
                                                   "root = ET.parse(sys.argv[1]).getroot()\n"
                                                   "print(root.tag, root.get('written_by'))\n"
                                                   "print(root.findtext('time'))\n"
                                                   "print(root.findtext('active_command'))\n"),
                                    {xml}, &parsed);
  ASSERT_TRUE(parsed.ended()) << parsed.describe() << readAll(xml).toStdString();
  const QStringList lines = fields.split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("crash_report CJxApplication::CrashCallback()"));
  const QRegularExpression time(QStringLiteral("^%1 \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$").arg(date));
  EXPECT_TRUE(time.match(lines[1]).hasMatch()) << lines[1].toStdString();
  EXPECT_EQ(lines[2], QStringLiteral("(C:A<B&C)"));

  // A second crash the same day takes the next free name and leaves the
  // first copy alone.
  const QByteArray firstCopy = readAll(copy);
  const JxTest::RunResult again = crash(drawing);
  ASSERT_EQ(again.signal, SIGSEGV) << again.describe();
  const QString second = run.filePath(QStringLiteral("a.b_recover_0_%1.dxf").arg(date));
  ASSERT_TRUE(QFileInfo::exists(second)) << again.describe();
  EXPECT_EQ(contentOf(second), QStringLiteral("CIRCLE LINE 0,0 10,10"));
  EXPECT_EQ(readAll(copy), firstCopy);
  EXPECT_EQ(readAll(drawing), before);
}

// Without the harness's folder no "crash.xml" is written and the folder is
// not made; a drawing that did not change gets no copy.
TEST_F(CrashReport, WithoutTheHarnessFolderThereIsNoXmlAndAnUnchangedDrawingNoCopy)
{
  const QString drawing = makeDrawing(QStringLiteral("plan.dxf"));
  const char* script = "(princ (strcat \"TMP=\" (getvar \"TEMPPREFIX\") \"\\n\"))\n"
                       "(princ \"WAITING\\n\")\n(while T (setq x 1))\n";
  const JxTest::RunResult r = crash(drawing, script);
  ASSERT_EQ(r.signal, SIGSEGV) << r.describe();
  EXPECT_FALSE(QFileInfo::exists(harnessFolder()));
  EXPECT_TRUE(filesNamed(QStringLiteral("crash.xml")).isEmpty());
  EXPECT_TRUE(filesNamed(QStringLiteral("*_recover_*")).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(QDir(printed(r, QStringLiteral("TMP"))).filePath(QStringLiteral("plan.txt"))));
}

// A drawing never saved has no folder of its own: its copy goes, as DXF,
// into the profile's drawings folder, not the working folder.
TEST_F(CrashReport, ANeverSavedDrawingIsCopiedAsDxfIntoTheDrawingsFolder)
{
  const char* script = "_LINE\n0,0\n10,10\n\n(princ \"WAITING\\n\")\n(while T (setq x 1))\n";
  const JxTest::RunResult r = crash(QString(), script);
  ASSERT_EQ(r.signal, SIGSEGV) << r.describe();
  const QStringList copies = filesNamed(QStringLiteral("*_recover_*"));
  ASSERT_EQ(copies.size(), 1) << r.describe();
  const QFileInfo copy(copies.front());
  EXPECT_NE(copy.absolutePath(), QFileInfo(run.path()).absoluteFilePath());
  EXPECT_EQ(copy.suffix(), QStringLiteral("dxf"));
  EXPECT_TRUE(copy.fileName().contains(QDate::currentDate().toString(Qt::ISODate)));
  EXPECT_EQ(contentOf(copy.absoluteFilePath()), QStringLiteral("LINE 0,0 10,10"));
}

} // namespace
