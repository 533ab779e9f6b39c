// The outside libraries that only some work needs (libzip for archives,
// libcrypto for stored secrets, libgsf for OLE frames' link paths) are not
// loaded by a start: the dynamic loader's own account of a headless run
// (LD_DEBUG=files) names every library it loads, and none of them (nor the
// small libraries of ours that link them) is among those of a run that
// starts and exits.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

// The libraries the dynamic loader reports loading in a run's errors.
QStringList loadedLibraries(const QString& err)
{
  QStringList files;
  for (const QString& line : err.split(QLatin1Char('\n'))) {
    const int at = line.indexOf(QLatin1String("file="));
    if (at < 0 || !line.contains(QLatin1String("[0];  ")))
      continue;
    const QString name = line.mid(at + 5).section(QLatin1Char(' '), 0, 0);
    files << name.section(QLatin1Char('/'), -1);
  }
  files.removeDuplicates();
  return files;
}

bool loads(const QStringList& files, const char* prefix)
{
  for (const QString& f : files)
    if (f.startsWith(QLatin1String(prefix)))
      return true;
  return false;
}

TEST(OnDemandLibraries, AStartThatExitsLoadsNoneOfThem)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString script = run.writeFile(QStringLiteral("exit.scr"), QByteArray("_EXIT\n"));
  JxTest::RunOptions options;
  options.env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  const JxTest::RunResult r =
    run.runProgram(run.application(), {QStringLiteral("-nologo"), QStringLiteral("-b"), script}, 60000, options);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList files = loadedLibraries(r.err);
  // The account is there: the kit's own library is in it.
  ASSERT_TRUE(loads(files, "libdrawingkit.so")) << r.describe();
  for (const char* library : {"libzip.so", "libcrypto.so", "libgsf-1.so", "libjxzipfunctions.so",
                              "libjxcryptfunctions.so", "libodolefunctions.so"})
    EXPECT_FALSE(loads(files, library)) << library << " was loaded by a start:\n"
                                        << files.join(QLatin1Char('\n')).toStdString();
}

} // namespace
