#pragma once
// Root may read and write anything, so checks of file permissions run as an
// ordinary user: in a child process that has become "nobody", over files
// that user owns. Without root rights the check runs in this process.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace JxTest {

// Gives the file or folder, and everything below a folder, to the user the
// checks run as (nothing to do without root rights).
inline void GiveToTestUser(const QString& path)
{
  if (::geteuid() != 0)
    return;
  struct passwd* pw = ::getpwnam("nobody");
  if (!pw || ::chown(path.toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid) != 0)
    return;
  if (QFileInfo(path).isDir())
    for (const QFileInfo& fi : QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
      GiveToTestUser(fi.filePath());
}

// Runs f as the test user and answers its result: f's exit code, -1 when
// there is no such user, -2 when the child did not end normally, 99 when it
// could not become the user.
inline int RunAsTestUser(const std::function<int()>& f)
{
  if (::geteuid() != 0)
    return f();
  struct passwd* pw = ::getpwnam("nobody");
  if (!pw)
    return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(pw->pw_gid) != 0 || ::setuid(pw->pw_uid) != 0)
      ::_exit(99);
    ::_exit(f());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

} // namespace JxTest
