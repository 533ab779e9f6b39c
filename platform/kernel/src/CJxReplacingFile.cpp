#include "CJxReplacingFile.h"
#include "CJxRegularFile.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

QString systemError(int code) { return qt_error_string(code); }

QString tr(const char* text) { return QCoreApplication::translate("CJxReplacingFile", text); }

// A new file only: O_EXCL fails on any name that is taken, a dangling link
// included, and O_NOFOLLOW keeps a link from being opened at all.
int createExclusiveAt(int folder, const char* name, mode_t mode)
{
  int fd;
  do
    fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// A new file with no name in the folder yet (O_TMPFILE): no one sees it
// until it is given one. -1, errno set, where the file system makes none.
int createUnnamedAt(int folder, mode_t mode)
{
  int fd;
  do
    fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// A new file at a name given in advance: what stands there goes first
// (unlink removes a link, not what it names). -1, errno set, on failure.
int recreateExclusive(const QByteArray& path, mode_t mode)
{
  if (::unlink(path.constData()) != 0 && errno != ENOENT)
    return -1;
  return createExclusiveAt(AT_FDCWD, path.constData(), mode);
}

// ".<name>.<eight random letters>": a hidden name beside the file's that no
// one can foresee.
QByteArray freshName(const QByteArray& name)
{
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray fresh = '.' + name + '.';
  for (int i = 0; i < 8; ++i)
    fresh += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
  return fresh;
}

QByteArray descriptorPath(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// Gives the file open at fd the name in the folder (a second name of the
// same file, as for a file made without one). False, errno set, otherwise.
bool linkAt(int fd, int folder, const QByteArray& name)
{
  if (::linkat(AT_FDCWD, descriptorPath(fd).constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
    return true;
  // Without /proc, a process with the right to do so links the descriptor
  // itself.
  return errno == ENOENT && ::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0;
}

// A fresh name beside base's for the file open at fd; empty, errno set,
// when it cannot be linked.
QByteArray linkFresh(int fd, int folder, const QByteArray& base)
{
  for (int attempt = 0; attempt < 64; ++attempt) {
    const QByteArray fresh = freshName(base);
    if (linkAt(fd, folder, fresh))
      return fresh;
    if (errno != EEXIST)
      break;
  }
  return QByteArray();
}

// Whether the entry of the folder is the very file open at fd (a link there
// is not: the name itself is looked at).
bool holds(int folder, const QByteArray& name, int fd)
{
  struct stat mine, named;
  return ::fstat(fd, &mine) == 0 && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

// Whether someone else can change the folder's entries: its group or
// others may write in it, or it is another account's.
bool othersMayWrite(int folder)
{
  struct stat st;
  return ::fstat(folder, &st) != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) || st.st_uid != ::geteuid();
}

// A folder of the writer's own inside a folder others may write in: made
// anew (mode 0700) under a name no one can foresee and held by its
// descriptor, checked to be the one made (another account may have put one
// of its own at the name). No one else can put anything in it or take
// anything out, so that a file renamed from it into the folder is the very
// file put there. -1, errno set, when none can be made.
int openStaging(int folder, const QByteArray& base, QByteArray& name)
{
  for (int attempt = 0; attempt < 64; ++attempt) {
    name = freshName(base);
    if (::mkdirat(folder, name.constData(), 0700) != 0) {
      if (errno == EEXIST)
        continue;
      return -1;
    }
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0)
      return fd;
    if (fd >= 0)
      ::close(fd);
  }
  name.clear();
  errno = EEXIST;
  return -1;
}

// Removes the staging folder, when its name still holds it (and it is
// empty), and closes it.
void closeStaging(int folder, int& staging, QByteArray& name)
{
  if (staging < 0)
    return;
  if (!name.isEmpty() && holds(folder, name, staging))
    ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
  ::close(staging);
  staging = -1;
  name.clear();
}

// Closes a descriptor on a thread of its own: the last name of a large file
// gone, the close frees its blocks, which takes a while.
void closeAside(int fd)
{
  if (fd < 0)
    return;
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
  }
}

// Gives the file at `from` of one folder the name `to` in another where
// nothing stands there: an exclusive rename where the file system has one,
// else a second name and the first one removed. errno is EEXIST when
// something stands there.
bool publishNew(int fromFolder, const char* from, int toFolder, const char* to)
{
  if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  if (::linkat(fromFolder, from, toFolder, to, 0) != 0)
    return false;
  ::unlinkat(fromFolder, from, 0);
  return true;
}

// Keeps the regular file at `name` of the folder as `backup` there: a
// second name of the very file found (held by a path descriptor, so that
// nothing at the name is opened for reading or followed), made where no
// one else can touch it and renamed over the backup's; a copy where the
// file system has no such names. The old backup is held by a path
// descriptor while its name is replaced, so that freeing its blocks is
// left to a helper thread.
bool keepIn(int folder, const QString& folderPath, const QByteArray& name, const QByteArray& backup, QString* error)
{
  auto fail = [error](const QString& why) {
    if (error)
      *error = why;
    return false;
  };
  const int kept = ::openat(folder, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (kept < 0)
    return fail(systemError(errno));
  struct stat st;
  if (::fstat(kept, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(kept);
    return fail(tr("%1 is not a regular file").arg(QFile::decodeName(name)));
  }
  int staging = -1;
  QByteArray stagingName;
  if (othersMayWrite(folder)) {
    staging = openStaging(folder, backup, stagingName);
    if (staging < 0) {
      const int why = errno;
      ::close(kept);
      return fail(systemError(why));
    }
  }
  const int where = staging >= 0 ? staging : folder;
  QByteArray second = "kept";
  const bool linked = staging >= 0 ? linkAt(kept, staging, second) : !(second = linkFresh(kept, folder, backup)).isEmpty();
  if (linked) {
    const int old = ::openat(folder, backup.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    const bool renamed = ::renameat(where, second.constData(), folder, backup.constData()) == 0;
    const int why = errno;
    if (!renamed)
      ::unlinkat(where, second.constData(), 0);
    if (renamed)
      closeAside(old);
    else if (old >= 0)
      ::close(old);
    closeStaging(folder, staging, stagingName);
    ::close(kept);
    return renamed || fail(systemError(why));
  }
  closeStaging(folder, staging, stagingName);
  // A copy of the file found, read through its descriptor.
  const int in = ::open(descriptorPath(kept).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  ::close(kept);
  if (in < 0)
    return fail(systemError(errno));
  QFile from;
  if (!from.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(in);
    return fail(from.errorString());
  }
  QString why;
  const bool copied = CJxReplacingFile::WriteWith(
    folderPath + QLatin1Char('/') + QFile::decodeName(backup),
    [&from](QIODevice& out) {
      char block[65536];
      qint64 n = 0;
      while ((n = from.read(block, sizeof block)) > 0)
        if (out.write(block, n) != n)
          return false;
      return n == 0;
    },
    &why, st.st_mode & 0777);
  return copied || fail(why);
}

} // namespace

CJxReplacingFile::CJxReplacingFile(const QString& path) : m_path(path) {}

CJxReplacingFile::~CJxReplacingFile() { Cancel(); }

void CJxReplacingFile::SetTemporaryName(const QString& fileName) { m_temporaryName = fileName; }

void CJxReplacingFile::SetPermissions(unsigned mode) { m_mode = mode & 0777; }

bool CJxReplacingFile::OpenFolder()
{
  CloseFolder();
  const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
  do
    m_folder = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (m_folder < 0 && errno == EINTR);
  if (m_folder < 0) {
    m_error = systemError(errno);
    return false;
  }
  return true;
}

void CJxReplacingFile::CloseFolder()
{
  if (m_folder >= 0) {
    closeStaging(m_folder, m_staging, m_stagingName);
    ::close(m_folder);
  }
  m_folder = -1;
}

bool CJxReplacingFile::Open()
{
  Cancel();
  m_error.clear();
  const QFileInfo target(m_path);
  if (m_path.isEmpty() || target.fileName().isEmpty()) {
    m_error = tr("the file has no name");
    return false;
  }
  if (!OpenFolder())
    return false;
  m_name = QFile::encodeName(target.fileName());
  // The bits of a regular file that is replaced; nothing is taken from a
  // link (the name itself is looked at), and another account's file lends
  // no right of others to write.
  mode_t keep = 0;
  struct stat st;
  if (::fstatat(m_folder, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
    keep = st.st_mode & 0777;
    if (st.st_uid != ::geteuid())
      keep &= ~mode_t(S_IWOTH);
    if ((m_mode & 077) == 0)
      keep &= m_mode;
  }
  if (!m_temporaryName.isEmpty()) {
    m_temporary = QFile::encodeName(m_temporaryName);
    if (::unlinkat(m_folder, m_temporary.constData(), 0) == 0 || errno == ENOENT)
      m_fd = createExclusiveAt(m_folder, m_temporary.constData(), m_mode);
  } else if (othersMayWrite(m_folder)) {
    // Where others may write, the file is made in a folder of its own that
    // no one else can enter: nothing can be put in its place.
    m_staging = openStaging(m_folder, m_name, m_stagingName);
    if (m_staging >= 0) {
      m_fd = createUnnamedAt(m_staging, m_mode);
      if (m_fd < 0) {
        m_temporary = "file";
        m_fd = createExclusiveAt(m_staging, m_temporary.constData(), m_mode);
      }
    }
  } else {
    m_fd = createUnnamedAt(m_folder, m_mode);
    for (int attempt = 0; attempt < 64 && m_fd < 0; ++attempt) {
      m_temporary = freshName(m_name);
      m_fd = createExclusiveAt(m_folder, m_temporary.constData(), m_mode);
      if (m_fd < 0 && errno != EEXIST)
        break;
    }
  }
  if (m_fd < 0) {
    m_error = systemError(errno);
    m_temporary.clear();
    CloseFolder();
    return false;
  }
  // The bits go to the file through its descriptor, never by name.
  if (keep != 0 && ::fchmod(m_fd, keep) != 0) {
    m_error = systemError(errno);
    Cancel();
    return false;
  }
  if (!m_file.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
    m_error = m_file.errorString();
    Cancel();
    return false;
  }
  return true;
}

QString CJxReplacingFile::DescriptorPath() const
{
  return m_fd < 0 ? QString() : QString::fromLatin1(descriptorPath(m_fd));
}

QString CJxReplacingFile::TemporaryPath() const
{
  if (m_temporary.isEmpty())
    return QString();
  QString folder = QFileInfo(m_path).absolutePath();
  if (m_staging >= 0)
    folder += QLatin1Char('/') + QFile::decodeName(m_stagingName);
  return folder + QLatin1Char('/') + QFile::decodeName(m_temporary);
}

bool CJxReplacingFile::KeepTargetAs(const QString& backupName)
{
  if (m_folder < 0 || m_fd < 0) {
    m_error = tr("the file was not opened");
    return false;
  }
  return keepIn(m_folder, QFileInfo(m_path).absolutePath(), m_name, QFile::encodeName(backupName), &m_error);
}

bool CJxReplacingFile::Commit()
{
  if (m_fd < 0) {
    if (m_error.isEmpty())
      m_error = tr("the file was not opened");
    return false;
  }
  const bool written = m_file.flush() && m_file.error() == QFileDevice::NoError;
  if (!written)
    m_error = m_file.errorString();
  m_file.close();
  bool ready = written;
  if (written && m_synced && ::fsync(m_fd) != 0) {
    m_error = systemError(errno);
    ready = false;
  }
  const int where = m_staging >= 0 ? m_staging : m_folder;
  // A file made without a name gets one now, just before it takes the
  // target's: in its own folder, or beside the target.
  if (ready && m_temporary.isEmpty()) {
    if (m_staging >= 0 && linkAt(m_fd, m_staging, "file"))
      m_temporary = "file";
    else if (m_staging < 0)
      m_temporary = linkFresh(m_fd, m_folder, m_name);
    if (m_temporary.isEmpty()) {
      m_error = systemError(errno);
      ready = false;
    }
  }
  // A name given in advance may have been taken over meanwhile (a second
  // save of the same file removed it and made its own): only the file
  // written here is put in the target's place.
  if (ready && !holds(where, m_temporary, m_fd)) {
    m_error = tr("the temporary file %1 was replaced meanwhile").arg(TemporaryPath());
    m_temporary.clear();   // not ours to remove
    ready = false;
  }
  ::close(m_fd);
  m_fd = -1;
  // renameat() replaces the name itself: a link there is gone, the file it
  // named untouched.
  bool named = false;
  if (ready) {
    named = m_replacing ? ::renameat(where, m_temporary.constData(), m_folder, m_name.constData()) == 0
                        : publishNew(where, m_temporary.constData(), m_folder, m_name.constData());
    if (named)
      m_temporary.clear();
    else
      m_error = !m_replacing && errno == EEXIST ? tr("%1 is there already").arg(m_path) : systemError(errno);
  }
  if (named && m_folderSynced)
    (void)::fsync(m_folder);
  if (!m_temporary.isEmpty())
    ::unlinkat(where, m_temporary.constData(), 0);
  m_temporary.clear();
  CloseFolder();
  return named;
}

void CJxReplacingFile::Cancel()
{
  if (m_file.isOpen())
    m_file.close();
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_temporary.isEmpty() && m_folder >= 0)
    ::unlinkat(m_staging >= 0 ? m_staging : m_folder, m_temporary.constData(), 0);
  m_temporary.clear();
  CloseFolder();
}

bool CJxReplacingFile::Finish(bool written)
{
  if (written)
    return Commit();
  m_error = m_file.error() != QFileDevice::NoError ? m_file.errorString() : tr("its contents could not be written");
  Cancel();
  return false;
}

bool CJxReplacingFile::Write(const QString& path, const QByteArray& bytes, QString* error, unsigned mode)
{
  return WriteWith(
    path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error, mode);
}

bool CJxReplacingFile::KeepAsBackup(const QString& path, const QString& backupName, QString* error)
{
  const QFileInfo info(path);
  if (path.isEmpty() || info.fileName().isEmpty()) {
    if (error)
      *error = tr("the file has no name");
    return false;
  }
  const QString folderPath = info.absolutePath();
  int folder;
  do
    folder = ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (folder < 0 && errno == EINTR);
  if (folder < 0) {
    if (error)
      *error = systemError(errno);
    return false;
  }
  const bool kept = keepIn(folder, folderPath, QFile::encodeName(info.fileName()), QFile::encodeName(backupName), error);
  ::close(folder);
  return kept;
}

bool CJxReplacingFile::CreateNew(const QString& path, QString* error, unsigned mode)
{
  const int fd = path.isEmpty() ? -1 : recreateExclusive(QFile::encodeName(path), mode & 0777);
  if (fd < 0) {
    if (error)
      *error = path.isEmpty() ? tr("the file has no name") : systemError(errno);
    return false;
  }
  ::close(fd);
  return true;
}

bool CJxReplacingFile::CopyNew(const QString& source, const QString& target, QString* error, unsigned mode,
                               bool followLinks)
{
  auto fail = [error](const QString& why) {
    if (error)
      *error = why;
    return false;
  };
  struct stat st;
  if (target.isEmpty())
    return fail(tr("the file has no name"));
  if (::lstat(QFile::encodeName(target).constData(), &st) == 0)
    return fail(tr("%1 is there already").arg(target));
  const int in = CJxRegularFile::Open(source, O_RDONLY | (followLinks ? 0 : O_NOFOLLOW));
  if (in < 0)
    return fail(errno == EINVAL ? tr("%1 is not a regular file").arg(source) : systemError(errno));
  QFile from;
  if (!from.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(in);
    return fail(from.errorString());
  }
  // Whatever took the name meanwhile keeps it.
  CJxReplacingFile file(target);
  file.SetPermissions(mode);
  file.SetReplacing(false);
  auto copy = [&from](QIODevice& out) {
    char block[65536];
    qint64 n = 0;
    while ((n = from.read(block, sizeof block)) > 0)
      if (out.write(block, n) != n)
        return false;
    return n == 0;
  };
  const bool done = file.Open() && file.Finish(copy(file.Device()));
  return done || fail(file.ErrorString());
}
