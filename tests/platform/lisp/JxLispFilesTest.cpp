// The engine's file functions meet what is not a regular file: a named
// pipe, a device, a folder, a link to a device. Each is refused at once
// with its LISP error, a new file is made for writing, and read-line stops
// at its line bound. Each case runs in a child of its own (a fork with an
// engine of its own), bounded in time and memory, so a call that would
// block or read without end fails the case instead of hanging the tests.
#include "JxLispHostDouble.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <chrono>
#include <csignal>
#include <functional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::wstring kDidNotEnd = L"<did not end within the time>";

// What the function answers in a forked child with its own engine;
// kDidNotEnd when it had not answered after the time.
std::wstring runBounded(const std::function<std::wstring(JxLispEngine&)>& work, int seconds = 5)
{
  int fds[2];
  if (::pipe(fds) != 0)
    return L"<no pipe>";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
#ifndef TS_SANITIZED_BUILD
    // (The sanitizers' shadow memory fits no such limit; the time bounds
    // the child there.)
    const rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    std::string bytes;
    {
      JxLispEngine engine;
      const std::wstring answer = work(engine);
      bytes = QString::fromStdWString(answer).toStdString();
      engine.lisp->Uninitialize();
    }
    ssize_t ignored = ::write(fds[1], bytes.data(), bytes.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string got;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool done = false;
  while (!done) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      break;
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, int(left.count())) <= 0)
      continue;
    char buf[4096];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0)
      done = true;
    else
      got.append(buf, std::size_t(n));
  }
  ::close(fds[0]);
  if (!done)
    ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!done)
    return kDidNotEnd;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return L"<the child ended abnormally>";
  return QString::fromStdString(got).toStdWString();
}

std::wstring runLisp(const std::wstring& expression)
{
  return runBounded([&](JxLispEngine& e) { return e.Run(expression); });
}

class LispFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero-link")));
  }
  QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
  std::wstring wpath(const char* name) const { return path(name).toStdWString(); }
  QTemporaryDir dir;
};

TEST_F(LispFiles, WhatIsNoRegularFileIsRefusedAtOnceWithItsError)
{
  struct Case {
    const char* expression;   // %1: the test's folder
    const char* refusal;      // the end of the error line
  };
  const Case cases[] = {
    {"(open \"%1/pipe\" \"r\")", "%1/pipe\": it is a named pipe, not a file."},
    {"(open \"%1/pipe\" \"w\")", "%1/pipe\": it is a named pipe, not a file."},
    {"(open \"%1/pipe\" \"a\")", "%1/pipe\": it is a named pipe, not a file."},
    {"(open \"/dev/zero\" \"r\")", "/dev/zero\": it is a device, not a file."},
    {"(read-line (open \"/dev/zero\" \"r\"))", "/dev/zero\": it is a device, not a file."},
    {"(read-line (open \"%1/zero-link\" \"r\"))", "%1/zero-link\": it is a device, not a file."},
    {"(open \"/dev/null\" \"w\")", "/dev/null\": it is a device, not a file."},
    {"(open \"%1/folder\" \"r\")", "%1/folder\": it is a folder, not a file."},
    {"(open \"%1/folder\" \"a\")", "%1/folder\": it is a folder, not a file."},
    {"(load \"%1/pipe\")", "%1/pipe\": it is a named pipe, not a file."},
    {"(xload \"%1/pipe\")", "%1/pipe\": it is a named pipe, not a file."},
  };
  for (const Case& c : cases) {
    const QString expression = QString::fromLatin1(c.expression).arg(dir.path());
    SCOPED_TRACE(expression.toStdString());
    const std::wstring expected =
      L"; error: Unable to open \"" + QString::fromLatin1(c.refusal).arg(dir.path()).toStdWString();
    EXPECT_EQ(runLisp(expression.toStdWString()), expected);
  }
  // A fallback value is the answer of a refused load, as of a failed one.
  EXPECT_EQ(runLisp(L"(load \"" + wpath("pipe") + L"\" 'fallback)"), L"FALLBACK");
  EXPECT_EQ(runLisp(L"(xload \"" + wpath("pipe") + L"\" 'fallback)"), L"FALLBACK");
  // Through the engine's own entry, as the host interface's xload calls it.
  const std::wstring pipe = wpath("pipe");
  EXPECT_EQ(runBounded([&](JxLispEngine& e) { return std::to_wstring(e.lisp->LoadApplication(pipe.c_str())); }),
            L"-5001");
  EXPECT_EQ(runBounded([&](JxLispEngine& e) { return std::to_wstring(e.lisp->LoadLisp(pipe.c_str())); }), L"-5001");
}

TEST_F(LispFiles, WritingMakesANewFileAndAppendingKeepsWhatWasThere)
{
  JxLispEngine engine;
  const std::wstring made = wpath("made.txt");
  EXPECT_EQ(engine.Run(L"(type (setq f (open \"" + made + L"\" \"a\")))"), L"FILE");
  engine.Run(L"(write-line \"one\" f)");
  engine.Run(L"(close f)");
  engine.Run(L"(setq f (open \"" + made + L"\" \"a\"))");
  engine.Run(L"(write-line \"two\" f)");
  engine.Run(L"(close f)");
  QFile file(path("made.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("one\ntwo\n"));
  file.close();
  const std::wstring fresh = wpath("fresh.txt");
  engine.Run(L"(setq f (open \"" + fresh + L"\" \"w\"))");
  engine.Run(L"(write-line \"new\" f)");
  engine.Run(L"(close f)");
  // Writing empties a file that was there.
  engine.Run(L"(setq f (open \"" + made + L"\" \"w\"))");
  engine.Run(L"(close f)");
  EXPECT_EQ(QFileInfo(path("made.txt")).size(), 0);
  EXPECT_EQ(QFileInfo(path("fresh.txt")).size(), 4);
  // A file that is not there reads as nil; one in a missing folder too.
  EXPECT_EQ(engine.Run(L"(open \"" + wpath("none.txt") + L"\" \"r\")"), L"nil");
  EXPECT_EQ(engine.Run(L"(open \"" + wpath("none/x.txt") + L"\" \"w\")"), L"nil");
  EXPECT_FALSE(QFile::exists(path("none.txt")));
  engine.lisp->Uninitialize();
}

TEST_F(LispFiles, ReadLineStopsAtItsBound)
{
  const int bound = 1 << 20;
  QFile file(path("long.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(bound, 'x') + "\n" + QByteArray(bound + 1, 'y') + "\nafter\n");
  file.close();
  const std::wstring name = wpath("long.txt");
  EXPECT_EQ(runLisp(L"(progn (setq f (open \"" + name + L"\" \"r\")) (strlen (read-line f)))"), L"1048576");
  EXPECT_EQ(runLisp(L"(progn (setq f (open \"" + name + L"\" \"r\")) (read-line f) (read-line f))"),
            L"; error: read-line: a line longer than 1048576 bytes");
}

} // namespace
