#include "CJxReplacingFile.h"
#include "CJxRegularFile.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int code) { return qt_error_string(code); }

QString tr(const char* text) { return QCoreApplication::translate("CJxReplacingFile", text); }

// A new file only: O_EXCL fails on any name that is taken, a dangling link
// included, and O_NOFOLLOW keeps a link from being opened at all.
int createExclusive(const QByteArray& path, mode_t mode)
{
  int fd;
  do
    fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// A new file at a name given in advance: what stands there goes first
// (unlink removes a link, not what it names). -1, errno set, on failure.
int recreateExclusive(const QByteArray& path, mode_t mode)
{
  if (::unlink(path.constData()) != 0 && errno != ENOENT)
    return -1;
  return createExclusive(path, mode);
}

QString randomSuffix()
{
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString suffix;
  for (int i = 0; i < 8; ++i)
    suffix += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))]);
  return suffix;
}

} // namespace

CJxReplacingFile::CJxReplacingFile(const QString& path) : m_path(path) {}

CJxReplacingFile::~CJxReplacingFile() { Cancel(); }

void CJxReplacingFile::SetTemporaryName(const QString& fileName) { m_temporaryName = fileName; }

void CJxReplacingFile::SetPermissions(unsigned mode) { m_mode = mode & 0777; }

bool CJxReplacingFile::Open()
{
  Cancel();
  m_error.clear();
  const QFileInfo target(m_path);
  if (m_path.isEmpty() || target.fileName().isEmpty()) {
    m_error = tr("the file has no name");
    return false;
  }
  const QString folder = target.absolutePath() + QLatin1Char('/');
  // The bits of a regular file of ours that is replaced; nothing is taken
  // from a link (lstat looks at the name itself) or from someone else's file.
  mode_t keep = 0;
  struct stat st;
  if (::lstat(QFile::encodeName(target.absoluteFilePath()).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_uid == ::geteuid()) {
    keep = st.st_mode & 0777;
    if ((m_mode & 077) == 0)
      keep &= m_mode;
  }
  if (!m_temporaryName.isEmpty()) {
    m_temporaryPath = folder + m_temporaryName;
    m_fd = recreateExclusive(QFile::encodeName(m_temporaryPath), m_mode);
  } else {
    for (int attempt = 0; attempt < 64 && m_fd < 0; ++attempt) {
      m_temporaryPath = folder + QLatin1Char('.') + target.fileName() + QLatin1Char('.') + randomSuffix();
      m_fd = createExclusive(QFile::encodeName(m_temporaryPath), m_mode);
      if (m_fd < 0 && errno != EEXIST)
        break;
    }
  }
  if (m_fd < 0) {
    m_error = systemError(errno);
    m_temporaryPath.clear();
    return false;
  }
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
  bool synced = written;
  if (written && m_synced && ::fsync(m_fd) != 0) {
    m_error = systemError(errno);
    synced = false;
  }
  // A temporary name given in advance may have been taken over meanwhile (a
  // second save of the same file removed it and made its own): only the
  // file written here is put in the target's place.
  struct stat mine, named;
  const QByteArray temporaryName = QFile::encodeName(m_temporaryPath);
  if (synced && (::fstat(m_fd, &mine) != 0 || ::lstat(temporaryName.constData(), &named) != 0 ||
                 mine.st_dev != named.st_dev || mine.st_ino != named.st_ino)) {
    m_error = tr("the temporary file %1 was replaced meanwhile").arg(m_temporaryPath);
    synced = false;
    m_temporaryPath.clear();   // not ours to remove
  }
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0 && synced) {
    m_error = systemError(errno);
    synced = false;
  }
  // rename() replaces the name itself: a link there is gone, the file it
  // named untouched.
  const QByteArray target = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
  if (synced && ::rename(temporaryName.constData(), target.constData()) == 0) {
    m_temporaryPath.clear();
    return true;
  }
  if (synced)
    m_error = systemError(errno);
  if (!m_temporaryPath.isEmpty())
    ::unlink(temporaryName.constData());
  m_temporaryPath.clear();
  return false;
}

void CJxReplacingFile::Cancel()
{
  if (m_file.isOpen())
    m_file.close();
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_temporaryPath.isEmpty()) {
    ::unlink(QFile::encodeName(m_temporaryPath).constData());
    m_temporaryPath.clear();
  }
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
  return WriteWith(
    target,
    [&from](QIODevice& out) {
      char block[65536];
      qint64 n = 0;
      while ((n = from.read(block, sizeof block)) > 0)
        if (out.write(block, n) != n)
          return false;
      return n == 0;
    },
    error, mode);
}
