#pragma once
// Root may read and write anything, so checks of file permissions run as an
// ordinary user: in a child process that has become "nobody", over files
// that user owns. Without root rights the check runs in this process.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace JxTest {

// Whether every folder from the root down to path lets other users pass.
inline bool OthersCanReach(const QString& path)
{
  QString folder = QFileInfo(path).absoluteFilePath();
  for (;;) {
    struct stat st;
    if (::stat(folder.toLocal8Bit().constData(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
      return false;
    const QString parent = QFileInfo(folder).path();
    if (parent == folder)
      return true;
    folder = parent;
  }
}

// Where folders the test user works in are made: the temporary folder when
// the test user can reach that (a private TMPDIR of mode 0700 is out of its
// reach), else /tmp.
inline QString TestUserTempBase()
{
  const QString temp = QDir::tempPath();
  return ::geteuid() != 0 || OthersCanReach(temp) ? temp : QStringLiteral("/tmp");
}

// A temporary folder for fixtures the test user works on.
class TestUserTempDir : public QTemporaryDir {
public:
  TestUserTempDir() : QTemporaryDir(TestUserTempBase() + QStringLiteral("/tessarine-XXXXXX")) {}
};

// Gives the file or folder, and everything below a folder, to the user the
// checks run as (nothing to do without root rights). A link is given
// itself, never what it names.
inline void GiveToTestUser(const QString& path)
{
  if (::geteuid() != 0)
    return;
  struct passwd* pw = ::getpwnam("nobody");
  if (!pw || ::lchown(path.toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid) != 0)
    return;
  if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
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
