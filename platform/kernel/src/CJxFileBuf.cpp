/*
 * Backs the OdStreamBuf interface with a QFile. Open turns the access and creation flags into a Qt
 * open mode, takes one of two routes depending on whether the name exists, and leaves its outcome
 * in m_status. The other methods share the single position of m_file, so reads, writes and
 * truncate act where the last call left off. On a closed buffer seek, getBytes and putBytes throw
 * OdError, while tell, length and isEof return plain values. Open and the destructor both go
 * through Close, which may be repeated.
 */
#include "CJxFileBuf.h"
#include "CJxFile.h"
#include <OdError.h>
#include <QFileInfo>
#include <CJxRegularFile.h>
#include <fcntl.h>
#include <unistd.h>

KIT_RX_DEFINE(CJxFileBuf, OdStreamBuf, KIT_RX_CREATOR(OdRxObjectImpl<CJxFileBuf>))

CJxFileBuf::CJxFileBuf() = default;
CJxFileBuf::~CJxFileBuf() { Close(); }

// Leaves m_status at 0 when open, -2 when the disposition and the presence of the name disagree,
// and -1 for other failures. kCreateNew on a name that is there stops with -2 before anything is
// opened.
bool CJxFileBuf::Open(const CJxString& fileName, int accessMode, int creationDisposition, int shareMode)
{
  Close();
  m_name = fileName.toOdString();
  m_accessMode = accessMode;
  m_shareMode = shareMode;
  m_status = -1;
  const bool read = (unsigned(accessMode) & unsigned(Oda::kFileRead)) != 0;
  const bool write = (unsigned(accessMode) & unsigned(Oda::kFileWrite)) != 0;
  if (fileName.empty() || (!read && !write))
    return false;

  // A link that names nothing counts as there: the file it names is not made.
  const QFileInfo info(fileName.toQString());
  const bool exists = info.exists() || info.isSymLink();
  QIODevice::OpenMode mode;
  if (read)
    mode |= QIODevice::ReadOnly;
  if (write)
    mode |= QIODevice::WriteOnly;
  switch (creationDisposition) {
  case Oda::kCreateNew:
    if (exists) {
      m_status = -2;
      return false;
    }
    break;
  case Oda::kCreateAlways:
    if (write)
      mode |= QIODevice::Truncate;
    break;
  case Oda::kOpenExisting:
    if (!exists) {
      m_status = -2;
      return false;
    }
    break;
  case Oda::kOpenAlways:
    break;
  case Oda::kTruncateExisting:
    if (!exists) {
      m_status = -2;
      return false;
    }
    if (write)
      mode |= QIODevice::Truncate;
    break;
  default:
    return false;
  }
  // Writing without truncation keeps what the file holds.
  if (write && !(mode & QIODevice::Truncate) && exists)
    mode |= QIODevice::ReadOnly;
  if (write && !read && !exists)
    mode |= QIODevice::Truncate;
  // An existing name is opened only as a regular file: a named pipe or a
  // device would keep the open waiting.
  // A new file is made at the name itself, exclusively.
  bool opened = false;
  if (exists) {
    opened = CJxFile::OpenRegularFile(m_file, fileName, mode);
  } else {
    const int fd = CJxRegularFile::Open(fileName.toQString(), (read ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL, 0666);
    m_file.setFileName(fileName.toQString());
    // A file made exclusively is empty, so Truncate is masked out as needless.
    opened = fd >= 0 && m_file.open(fd, mode & ~QIODevice::Truncate, QFileDevice::AutoCloseHandle);
    // m_file takes over the descriptor only if its open succeeds; otherwise it would leak without
    // this close.
    if (fd >= 0 && !opened)
      ::close(fd);
  }
  if (!opened)
    return false;
  m_status = 0;
  return true;
}

void CJxFileBuf::Close()
{
  if (m_file.isOpen())
    m_file.close();
}

bool CJxFileBuf::isEof() { return !m_file.isOpen() || m_file.atEnd(); }
OdUInt64 CJxFileBuf::tell() { return m_file.isOpen() ? OdUInt64(m_file.pos()) : 0; }
OdUInt64 CJxFileBuf::length() { return m_file.isOpen() ? OdUInt64(m_file.size()) : 0; }

OdUInt64 CJxFileBuf::seek(OdInt64 offset, SeekType from)
{
  if (!m_file.isOpen())
    throw OdError(eNotOpenForRead);
  // With a size of 100, offset -10 from the end gives 90; offset -110 gives -10, which throws.
  qint64 target = offset;
  if (from == kSeekFromCurrent)
    target += m_file.pos();
  else if (from == kSeekFromEnd)
    target += m_file.size();
  if (target < 0 || !m_file.seek(target))
    throw OdError(eEndOfFile);
  return OdUInt64(m_file.pos());
}

void CJxFileBuf::getBytes(void* buffer, OdUInt32 n)
{
  if (!m_file.isOpen() || !(m_file.openMode() & QIODevice::ReadOnly))
    throw OdError(eNotOpenForRead);
  if (n == 0)
    return;
  // A short read is an error too: asking for 8 bytes with 5 left throws.
  if (m_file.read(static_cast<char*>(buffer), qint64(n)) != qint64(n))
    throw OdError(eEndOfFile);
}

void CJxFileBuf::putBytes(const void* buffer, OdUInt32 n)
{
  if (!m_file.isOpen() || !(m_file.openMode() & QIODevice::WriteOnly))
    throw OdError(eNotOpenForWrite);
  if (n == 0)
    return;
  if (m_file.write(static_cast<const char*>(buffer), qint64(n)) != qint64(n))
    throw OdError(eFileWriteError);
}

void CJxFileBuf::truncate()
{
  // Cuts at the current position, not at zero; without write access nothing happens.
  if (m_file.isOpen() && (m_file.openMode() & QIODevice::WriteOnly))
    m_file.resize(m_file.pos());
}
