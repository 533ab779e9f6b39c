// Runs one benchmark program as CI's smoke run does: in a private home
// (HOME, the XDG folders, a runtime folder and TMPDIR of its own, headless)
// through the shared run helper, bounded by a time-out below CTest's, with
// its output passed on. Its status is the program's: a failed case, a crash
// or the time-out fail the run.
//
//   bench_smoke PROGRAM [ARGUMENTS...]
#include "JxProgramRun.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  JxTest::ProgramRun run;
  if (!run.valid()) {
    std::fprintf(stderr, "bench_smoke: no private folder could be made\n");
    return 1;
  }
  QStringList arguments;
  for (int i = 2; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  // The program runs in the private folder: a path is taken from here.
  const QString named = QString::fromLocal8Bit(argv[1]);
  const QString program = named.contains(QLatin1Char('/')) ? QFileInfo(named).absoluteFilePath() : named;
  const int timeoutMs = 100 * 1000;   // CTest's own time-out is 120 s
  const JxTest::RunResult result = run.runProgram(program, arguments, timeoutMs);
  std::fputs(result.out.toLocal8Bit().constData(), stdout);
  std::fflush(stdout);
  std::fputs(result.err.toLocal8Bit().constData(), stderr);
  if (!result.err.isEmpty() && !result.err.endsWith(QLatin1Char('\n')))
    std::fputs("\n", stderr);
  if (result.ended(0))
    return 0;
  const QString what = result.timedOut ? QStringLiteral("timed out after %1 s and was killed").arg(timeoutMs / 1000)
                     : result.signal  ? QStringLiteral("ended by signal %1").arg(result.signal)
                     : result.exitCode < 0 ? QStringLiteral("could not be run")
                                           : QStringLiteral("exit status %1").arg(result.exitCode);
  std::fprintf(stderr, "bench_smoke: %s %s\n", qPrintable(program), qPrintable(what));
  return 1;
}
