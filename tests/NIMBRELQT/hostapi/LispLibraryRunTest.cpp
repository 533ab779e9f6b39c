// Where the program looks for the LISP engine and for the libraries LISP
// loads by name: a copy of the program laid out as a bundle, with the
// engine and an add-in in the Frameworks folder beside the program's
// folder, run headless with a -b script.
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LispLibraryRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    ASSERT_TRUE(bundle.isValid());
    ASSERT_TRUE(QDir().mkpath(bundle.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QDir().mkpath(bundle.filePath(QStringLiteral("Frameworks"))));
    // The program is a copy (its folder is where it lies); what it opens
    // from its folder may be links to the build's files.
    const QDir bin(QStringLiteral(TS_BIN_DIR));
    for (const QFileInfo& fi : bin.entryInfoList(QDir::Files)) {
      const QString name = fi.fileName();
      const bool inFrameworks = name == QLatin1String("zodEDEROR.so") || name == QLatin1String("JxHostTestApp.so");
      const QString target = bundle.filePath((inFrameworks ? QStringLiteral("Frameworks/") : QStringLiteral("bin/")) + name);
      if (name == QLatin1String("tessarine"))
        ASSERT_TRUE(QFile::copy(fi.canonicalFilePath(), target));
      else if (name.endsWith(QLatin1String(".so")) || name.endsWith(QLatin1String(".tx")) ||
               name.endsWith(QLatin1String(".rcc")))
        ASSERT_TRUE(QFile::link(fi.canonicalFilePath(), target)) << name.toStdString();
    }
    ASSERT_FALSE(QFile::exists(bundle.filePath(QStringLiteral("bin/zodEDEROR.so"))));
  }

  JxTest::ProgramRun run;
  QTemporaryDir bundle;
};

TEST_F(LispLibraryRun, TheEngineAndLibrariesLoadedByNameComeFromTheFrameworksFolder)
{
  run.writeFile(QStringLiteral("s.scr"), QStringLiteral("(princ (strcat \"[\" (itoa (+ 1 2)) \"]\"))\n"
                                                        "(xload \"JxHostTestApp.so\")\n"
                                                        "(princ (strcat \"[\" (itoa (hosttwice 21)) \"]\"))\n"));
  const JxTest::RunResult r = run.runProgram(bundle.filePath(QStringLiteral("bin/tessarine")),
                                             {QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("s.scr")},
                                             60000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("[3]"))) << "no LISP engine\n" << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("[42]"))) << "the add-in was not loaded by its name\n" << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("xload failed"))) << r.describe();
}

} // namespace
