#pragma once
// Runs a program as the test user ("nobody"), for checks that another user
// can neither see nor reach what this one runs. Needs root rights; callers
// skip without them.
#include "JxRunAsUser.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <QVector>

#include <fcntl.h>
#include <unistd.h>

namespace JxTest {

struct UserRun {
  int exitCode = -1;  // -2 when the program did not end normally (or in time)
  QByteArray out;
  QByteArray err;
};

inline UserRun RunProgramAsTestUser(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                                    int timeoutSeconds = 30)
{
  UserRun result;
  TestUserTempDir dir;
  GiveToTestUser(dir.path());
  const QByteArray outPath = QFile::encodeName(dir.path() + QStringLiteral("/out"));
  const QByteArray errPath = QFile::encodeName(dir.path() + QStringLiteral("/err"));
  QVector<QByteArray> argBytes{QFile::encodeName(program)};
  for (const QString& a : args)
    argBytes.append(a.toLocal8Bit());
  QVector<char*> argv;
  for (QByteArray& b : argBytes)
    argv.append(b.data());
  argv.append(nullptr);
  QVector<QByteArray> envBytes;
  for (const QString& e : env.toStringList())
    envBytes.append(e.toLocal8Bit());
  QVector<char*> envp;
  for (QByteArray& b : envBytes)
    envp.append(b.data());
  envp.append(nullptr);
  result.exitCode = RunAsTestUser([&]() {
    const int out = ::open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0)
      return 98;
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::alarm(unsigned(timeoutSeconds));
    ::execve(argv[0], argv.data(), envp.data());
    return 97;
  });
  QFile o(QFile::decodeName(outPath)), e(QFile::decodeName(errPath));
  if (o.open(QIODevice::ReadOnly))
    result.out = o.readAll();
  if (e.open(QIODevice::ReadOnly))
    result.err = e.readAll();
  return result;
}

} // namespace JxTest
