/*
 * Appends undo records to a temporary file and loads them back from its end. m_records holds the
 * records of the current pass, either waiting for End to write them or loaded for PopRecord.
 * m_held counts those in the file and in m_records together, so loading leaves it unchanged and
 * PopRecord lowers it. A failed write forgets everything held, while a damaged file costs only the
 * records not yet loaded.
 */
#include "CJxUndoDiskDumper.h"
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <fcntl.h>
#include <unistd.h>

QString CJxUndoDiskDumper::TemporaryFolder()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  QString folder = files ? files->GetTempPath().toQString() : QString();
  // Also covers a profile path that is set but does not exist.
  if (folder.isEmpty() || !QDir(folder).exists())
    folder = QDir::tempPath();
  return QDir::cleanPath(folder);
}

namespace {
void tell(const char* text)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(QCoreApplication::translate("CJxDatabase", text)), nullptr);
}

std::uint32_t readLength(const char* bytes)
{
  std::uint32_t n = 0;
  // Each char goes through uint8_t first, or a byte of 0x80 and above could be sign-extended and
  // set the higher bits. The bytes 10 01 00 00 (hex) give 272.
  for (int i = 0; i < 4; ++i)
    n |= std::uint32_t(std::uint8_t(bytes[i])) << (8 * i);
  return n;
}
} // namespace

CJxUndoDiskDumper::~CJxUndoDiskDumper() { dropFile(); }

void CJxUndoDiskDumper::dropFile()
{
  if (m_file.isOpen())
    m_file.close();
  if (!m_fileName.isEmpty())
    QFile::remove(m_fileName);
  m_fileName.clear();
}

bool CJxUndoDiskDumper::CreateDumpFile()
{
  dropFile();
  QTemporaryFile file(TemporaryFolder() + QDir::separator() + QStringLiteral("XXXXXX.und"));
  // The file has to outlive this local object, which would otherwise delete it at the end of the
  // function; from here on dropFile removes it.
  file.setAutoRemove(false);
  if (!file.open())
    return false;
  m_fileName = file.fileName();
  // Closing the temporary object closes its own descriptor, so m_file gets a duplicate of it;
  // close-on-exec keeps that duplicate out of programs started later.
  const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
  file.close();
  if (fd < 0 || !m_file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    if (fd >= 0)
      ::close(fd);
    dropFile();
    return false;
  }
  return true;
}

void CJxUndoDiskDumper::Begin(_Mode mode)
{
  m_mode = mode;
  m_inPass = true;
  // An existing file is used again, so a later write pass appends to the earlier ones. A failed
  // creation is not reported here: End finds no open file and treats it as a failed write.
  if (m_fileName.isEmpty() && !CreateDumpFile())
    return;
  if (mode == kRead)
    load();
}

void CJxUndoDiskDumper::PushRecord(Record& record)
{
  // The caller's record is moved from, so its contents are no longer there after the call.
  m_records.push_back(std::move(record));
  ++m_held;
}

void CJxUndoDiskDumper::End()
{
  if (m_inPass && m_mode == kWrite && !m_records.empty()) {
    QFile& file = m_file;
    bool written = file.isOpen() && file.seek(file.size());
    for (const Record& r : m_records) {
      if (!written)
        break;
      char length[4];
      for (int i = 0; i < 4; ++i)
        length[i] = char((r.size() >> (8 * i)) & 0xFF);
      // The length goes behind the bytes because load walks the file from its end. A record of 104
      // bytes takes 108 in the file.
      written = file.write(reinterpret_cast<const char*>(r.data()), qint64(r.size())) == qint64(r.size()) &&
                file.write(length, 4) == 4;
    }
    written = written && file.flush();
    m_records.clear();
    if (!written) {
      // What the file would hold is lost: none of it is trusted.
      tell("The undo spill file could not be written; the undo history is shortened.");
      // A partly written record at the end would hide the ones before it from load, so the earlier
      // passes are given up as well.
      Clear();
    }
  }
  m_inPass = false;
}

// With records of 104 and 204 bytes the file has 316: the length at 312 gives 204, the data starts
// at 108, and p moves to 108 for the next record, whose length is at 104.
void CJxUndoDiskDumper::load()
{
  QFile& file = m_file;
  if (!file.isOpen())
    return;
  qint64 p = file.size();
  std::uint64_t total = 0;
  std::deque<Record> loaded;
  while (p > 0) {
    char length[4];
    if (p < 4 || !file.seek(p - 4) || file.read(length, 4) != 4) {
      m_records.insert(m_records.begin(), loaded.begin(), loaded.end());
      dropDamaged();
      return;
    }
    const std::uint32_t n = readLength(length);
    // A record holds its options word at least and lies inside the file.
    if (n < 4 || qint64(n) > p - 4) {
      m_records.insert(m_records.begin(), loaded.begin(), loaded.end());
      dropDamaged();
      return;
    }
    total += std::uint64_t(n) + 40;
    if (total > m_loadingLimit && !loaded.empty()) {
      // Cuts off what was loaded, so the next write pass appends directly behind the records that
      // stay in the file.
      file.resize(p);
      break;
    }
    Record r(n);
    if (!file.seek(p - 4 - n) || file.read(reinterpret_cast<char*>(r.data()), n) != qint64(n)) {
      m_records.insert(m_records.begin(), loaded.begin(), loaded.end());
      dropDamaged();
      return;
    }
    // Read newest first but put in front, so the oldest loaded record ends up at the front, where
    // PopRecord takes it.
    loaded.push_front(std::move(r));
    p -= qint64(n) + 4;
  }
  if (p == 0)
    file.resize(0);
  m_records.insert(m_records.begin(), loaded.begin(), loaded.end());
}

void CJxUndoDiskDumper::dropDamaged()
{
  // The records loaded so far are whole; the rest of the file is not read.
  tell("The undo spill file is damaged; the older undo steps are dropped.");
  dropFile();
  // Callers have already moved their loaded records into m_records, so its size is all that is
  // left to count.
  m_held = unsigned(m_records.size());
}

CJxUndoDiskDumper::Record CJxUndoDiskDumper::PopRecord()
{
  if (m_records.empty())
    return Record();
  Record r = std::move(m_records.front());
  m_records.pop_front();
  if (m_held > 0)
    --m_held;
  return r;
}

void CJxUndoDiskDumper::Clear()
{
  dropFile();
  m_records.clear();
  m_held = 0;
}
