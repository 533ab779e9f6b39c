#include "OdStreamBuf.h"
#include "OdFileStreamBuf.h"
#include "OdError.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

KIT_RX_DEFINE(OdStreamBuf, OdRxObject, KIT_RX_NO_CREATOR)

OdStreamBufPtr OdFileStreamBuf::open(const OdString& name, Oda::FileAccessMode access,
                                     Oda::FileCreationDisposition disposition)
{
  const std::string path = name.toUtf8();
  const bool read = (unsigned(access) & unsigned(Oda::kFileRead)) != 0;
  const bool write = (unsigned(access) & unsigned(Oda::kFileWrite)) != 0;
  const char* mode = "rb";
  int flags = O_RDONLY;
  bool truncateIt = false;
  if (write) {
    // A link that names nothing counts as there: the file it names is not made.
    struct stat named;
    const bool exists = ::lstat(path.c_str(), &named) == 0;
    if (disposition == Oda::kCreateNew && exists)
      throw OdError(eFileExists);
    if ((disposition == Oda::kOpenExisting || disposition == Oda::kTruncateExisting) && !exists)
      throw OdError(eCantOpenFile);
    truncateIt = disposition == Oda::kCreateAlways || disposition == Oda::kCreateNew ||
                 disposition == Oda::kTruncateExisting || !exists;
    mode = truncateIt ? (read ? "w+b" : "wb") : "r+b";
    flags = read || !truncateIt ? O_RDWR : O_WRONLY;
    // Written only at the name itself: a link put there (by another
    // account, in a folder it may write) is not written through.
    flags |= O_NOFOLLOW;
    if (!exists)
      flags |= O_CREAT | O_EXCL;
  }
  // Only a regular file is opened, and never waited for: a named pipe or a
  // device at the name is refused at once, and is not truncated.
  int fd;
  do
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    throw OdError(eCantOpenFile);
  struct stat st;
  const int status = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0 ||
      (truncateIt && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    throw OdError(eCantOpenFile);
  }
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    ::close(fd);
    throw OdError(eCantOpenFile);
  }
  return OdStreamBufPtr(new OdFileStreamBuf(f, name), kOdRxObjAttach);
}

OdStreamBufPtr OdFileStreamBuf::openDescriptor(int fd, const OdString& name)
{
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw OdError(eCantOpenFile);
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0)
    throw OdError(eCantOpenFile);
  const int status = ::fcntl(own, F_GETFL);
  const bool read = status >= 0 && (status & O_ACCMODE) == O_RDWR;
  std::FILE* f = status < 0 ? nullptr : ::fdopen(own, read ? "r+b" : "wb");
  if (!f) {
    ::close(own);
    throw OdError(eCantOpenFile);
  }
  return OdStreamBufPtr(new OdFileStreamBuf(f, name), kOdRxObjAttach);
}

OdFileStreamBuf::~OdFileStreamBuf() { if (m_file) std::fclose(m_file); }

void OdFileStreamBuf::close()
{
  if (!m_file)
    return;
  std::FILE* f = m_file;
  m_file = nullptr;
  // A write that failed earlier leaves the stream's error flag set.
  const bool written = std::fflush(f) == 0 && !std::ferror(f);
  const bool synced = written && ::fsync(fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!written || !synced)
    throw OdError(eFileWriteError);
  if (!closed)
    throw OdError(eFileCloseError);
}

bool OdFileStreamBuf::isEof()
{
  if (!m_file)
    throw OdError(eFileAccessErr);   // used after close()
  const int c = std::fgetc(m_file);
  if (c == EOF)
    return true;
  std::ungetc(c, m_file);
  return false;
}

OdUInt64 OdFileStreamBuf::tell()
{
  if (!m_file)
    throw OdError(eFileAccessErr);   // used after close()
  return OdUInt64(std::ftell(m_file));
}

OdUInt64 OdFileStreamBuf::length()
{
  if (!m_file)
    throw OdError(eFileAccessErr);   // used after close()
  const long pos = std::ftell(m_file);
  std::fseek(m_file, 0, SEEK_END);
  const long len = std::ftell(m_file);
  std::fseek(m_file, pos, SEEK_SET);
  return OdUInt64(len);
}

OdUInt64 OdFileStreamBuf::seek(OdInt64 offset, SeekType from)
{
  if (!m_file)
    throw OdError(eFileAccessErr);   // used after close()
  const int whence = from == kSeekFromStart ? SEEK_SET : from == kSeekFromCurrent ? SEEK_CUR : SEEK_END;
  if (std::fseek(m_file, long(offset), whence) != 0)
    throw OdError(eFilerError);
  return tell();
}

void OdFileStreamBuf::getBytes(void* buffer, OdUInt32 n)
{
  if (!m_file)
    throw OdError(eFileAccessErr);   // used after close()
  if (std::fread(buffer, 1, n, m_file) != n)
    throw OdError(eEndOfFile);
}

namespace {
// Writes of at least this much are sent on towards the disk at once.
const OdUInt32 kEarlyWriteback = 512u << 10;
} // namespace

void OdFileStreamBuf::putBytes(const void* buffer, OdUInt32 n)
{
  if (!m_file)
    throw OdError(eFileAccessErr);   // used after close()
  if (std::fwrite(buffer, 1, n, m_file) != n)
    throw OdError(eFileWriteError);
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
  // A large write (a drawing being saved) starts on its way to the disk
  // now, while the writer goes on, rather than all at once in the sync that
  // ends the save. Only started, not waited for: close still syncs, and a
  // failed flush leaves the error close reports.
  if (n >= kEarlyWriteback && std::fflush(m_file) == 0) {
    const long end = std::ftell(m_file);
    if (end >= long(n))
      (void)::sync_file_range(fileno(m_file), end - long(n), n, SYNC_FILE_RANGE_WRITE);
  }
#endif
}

void OdFileStreamBuf::truncate()
{
  if (!m_file)
    throw OdError(eFileAccessErr);   // used after close()
  std::fflush(m_file);
  if (::ftruncate(fileno(m_file), long(tell())) != 0)
    throw OdError(eFileWriteError);
}
