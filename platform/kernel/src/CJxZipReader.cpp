#include "CJxZipReader.h"
#include "CJxRegularFile.h"
#include "JxZipFunctions.h"
#include <OdLibraryOnDemand.h>
#include <QStringList>

namespace {

// The functions of libzip, loaded with their library on the first archive;
// nullptr when it cannot be loaded (the loader said why), and then no
// archive is readable.
const JxZipFunctions* zipFunctions()
{
  static const JxZipFunctions* const functions = odLibraryOnDemandTable<JxZipFunctions>(JX_ZIP_FUNCTIONS_LIBRARY, "jxZipFunctions");
  return functions;
}

// Unix file kinds in the upper half of an entry's external attributes.
constexpr quint32 kUnixKindMask = 0170000;
constexpr quint32 kUnixSymLink = 0120000;
constexpr quint32 kUnixDirectory = 0040000;

} // namespace

CJxZipReader::CJxZipReader(const QString& path, qint64 limit) : m_limit(limit)
{
  // Only a regular file is read: a pipe or a device named as the archive
  // is refused at once, not waited on or read without end.
  if (!CJxRegularFile::Read(path, m_limit, m_data))
    return;
  const JxZipFunctions* zip = zipFunctions();
  if (m_data.isEmpty() || !zip) {
    m_data.clear();
    return;
  }
  zip_error_t error;
  zip->errorInit(&error);
  zip_source_t* source = zip->sourceBufferCreate(m_data.constData(), zip_uint64_t(m_data.size()), 0, &error);
  if (source) {
    m_archive = zip->openFromSource(source, ZIP_RDONLY, &error);
    if (!m_archive)
      zip->sourceFree(source);
  }
  zip->errorFini(&error);
  if (!m_archive)
    return;
  const zip_int64_t n = zip->getNumEntries(m_archive, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip->statInit(&st);
    if (zip->statIndex(m_archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      continue;
    EntryInfo info;
    info.filePath = QString::fromUtf8(st.name);
    info.isDir = info.filePath.endsWith(QLatin1Char('/'));
    info.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip->fileGetExternalAttributes(m_archive, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      const quint32 kind = (attributes >> 16) & kUnixKindMask;
      info.isSymLink = kind == kUnixSymLink;
      info.isDir = info.isDir || kind == kUnixDirectory;
    }
    m_entries.push_back(info);
  }
}

CJxZipReader::~CJxZipReader() { close(); }

CJxZipReader::EntryInfo CJxZipReader::entryInfoAt(int index) const
{
  return index >= 0 && index < m_entries.size() ? m_entries.at(index) : EntryInfo();
}

QByteArray CJxZipReader::fileData(const QString& filePath)
{
  if (!m_archive)
    return QByteArray();
  const JxZipFunctions* zip = zipFunctions();
  const QByteArray name = filePath.toUtf8();
  const zip_int64_t index = zip->nameLocate(m_archive, name.constData(), ZIP_FL_ENC_GUESS);
  if (index < 0)
    return QByteArray();
  zip_stat_t st;
  zip->statInit(&st);
  if (zip->statIndex(m_archive, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
      qint64(st.size) > m_limit - m_read)
    return QByteArray();
  zip_file_t* entry = zip->fopenIndex(m_archive, zip_uint64_t(index), 0);
  if (!entry)
    return QByteArray();
  // The claimed size bounds what is read: a forged size cannot make more.
  QByteArray data(int(st.size), Qt::Uninitialized);
  const zip_int64_t got = st.size ? zip->fileRead(entry, data.data(), st.size) : 0;
  zip->fileClose(entry);
  if (got != zip_int64_t(st.size))
    return QByteArray();
  m_read += got;
  return data;
}

void CJxZipReader::close()
{
  if (m_archive)
    zipFunctions()->discard(m_archive);
  m_archive = nullptr;
  m_entries.clear();
  m_data.clear();
}

bool CJxZipReader::IsSafeEntryName(const QString& name)
{
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
    return false;
  if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
    return false;
  const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
  return !parts.contains(QStringLiteral(".."));
}
