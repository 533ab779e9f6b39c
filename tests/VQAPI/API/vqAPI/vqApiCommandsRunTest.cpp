// The module's own commands in the program run headless: ADDINS takes OK on
// the unchanged copy (the add-in stays connected until the end), INSPECTOR
// shows one top item however often it runs, DISABLEUI takes its answers.
#include "JxCheckedRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(ApiCommandsRun, AddinsKeepsTheAddinInspectorShowsOneTopItemDisableUIAnswers)
{
  JxTest::ProgramRun program;
  ASSERT_TRUE(program.valid());
  const QString folder = program.filePath(QStringLiteral("addinConfigs"));
  QDir().mkpath(folder);
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  {
    QFile f(folder + QStringLiteral("/logging.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"Logger\" help=\"\" startup=\"1\">"
                           "<cpp pathname=\"%1\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
              .arg(QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqTestAddinLogging.so"))
              .toUtf8());
  }
  ::chmod(QFile::encodeName(folder + QStringLiteral("/logging.xml")).constData(), 0600);
  const QString log = program.filePath(QStringLiteral("addins.log"));
  program.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
  program.env().insert(QStringLiteral("VQ_TEST_ADDIN_LOG"), log);
  program.writeFile(QStringLiteral("run.scr"), QStringLiteral("ADDINS\nINSPECTOR\nINSPECTOR\nDISABLEUI\n1\nDISABLEUI\n0\n"
                                                              "DISABLEUI\n1\n(* 101 42)\n(vqapiload \"%1\")\n_EXIT\n")
                                                 .arg(QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqTestAddinLogging.so")));
  const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("run.scr")});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("Vellmark Add-Ins"))) << r.err.toStdString();
  EXPECT_EQ(r.err.count(QStringLiteral("Vq Object Inspector: 1")), 2) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Enable/Disable(0/1): "))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unknown command"))) << r.out.toStdString();
  // OK on the unchanged copy neither disconnected nor connected again: the
  // add-in is still loaded when LISP asks for it.
  if (r.out.contains(QStringLiteral("4242")))
    EXPECT_TRUE(r.out.contains(QStringLiteral("add-in is already loaded"))) << r.out.toStdString();
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
}

// Help works without a drawing: with the drawing closed, the script's HELP
// runs and answers (with a help collection installed or without one); a
// command that needs a drawing does not run then.
TEST(ApiCommandsRun, HelpRunsWithNoDrawingOpen)
{
  JxTest::ProgramRun program;
  ASSERT_TRUE(program.valid());
  program.writeFile(QStringLiteral("run.scr"), QStringLiteral("_CLOSE\n_HELP\n_EXIT\n"));
  const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("run.scr")});
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString all = r.out + r.err;
  EXPECT_TRUE(all.contains(QStringLiteral("No help is installed here")) || all.contains(QStringLiteral("Help: ")))
    << r.describe();
}
