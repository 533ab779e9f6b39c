/*
 * Keeps undo steps as a stack of byte records, each a four-byte options word followed by the
 * step's data, and carries that stack to and from a folder. pushData and popData work at the
 * newest end, while StoreData writes from the oldest end and LoadData appends in the same order. A
 * store loaded into an empty controller therefore gives the same stack back. AcceptedFolder
 * settles where StoreData may write before it touches a file.
 */
#include "CXeUndoControllerImpl.h"
#include "CJxUndoDiskDumper.h"
#include <CJxFile.h>
#include <CJxReplacingFile.h>
#include <OdError.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

KIT_RX_DEFINE(CXeUndoControllerImpl, CJxUndoController, KIT_RX_CREATOR(CXeUndoControllerImpl))

namespace {
QString stepFile(const QString& folder, std::size_t number)
{
  return folder + QLatin1Char('/') + QString::number(qulonglong(number)) + QStringLiteral(".und");
}
} // namespace

QString CXeUndoControllerImpl::TemporaryFolder() { return CJxUndoDiskDumper::TemporaryFolder(); }

QString CXeUndoControllerImpl::AcceptedFolder(const QString& folder)
{
  // The canonical path is empty for a folder that does not exist, so every target is refused until
  // the temporary folder itself is there.
  const QString root = QFileInfo(TemporaryFolder()).canonicalFilePath();
  if (root.isEmpty() || folder.isEmpty() || QDir::isRelativePath(folder))
    return QString();
  // The nearest folder that exists, as it really lies (links followed),
  // then the parts still to make.
  QString existing = QDir::cleanPath(folder);
  QStringList rest;
  // For /tmp/a/b where just /tmp exists, two rounds leave existing at /tmp and rest as a, b;
  // prepending keeps the parts in path order.
  while (!QFileInfo::exists(existing)) {
    const QFileInfo info(existing);
    if (info.isSymLink())
      return QString();   // a dangling link: no telling where it leads
    rest.prepend(info.fileName());
    const QString parent = info.path();
    if (parent == existing)
      return QString();
    existing = parent;
  }
  const QFileInfo found(existing);
  if (!found.isDir())
    return QString();
  QString resolved = found.canonicalFilePath();
  for (const QString& part : rest)
    resolved += QLatin1Char('/') + part;
  // The slash keeps a root /tmp/app from accepting /tmp/apples, and also refuses the root itself
  // as a target.
  if (!resolved.startsWith(root + QLatin1Char('/')))
    return QString();
  return resolved;
}

void CXeUndoControllerImpl::pushData(OdStreamBuf* pStreamBuf, OdUInt32 size, OdUInt32 options)
{
  std::vector<std::uint8_t> record(std::size_t(size) + 4);
  // Low byte first on any machine: options 0x0102 becomes 02 01 00 00, which popData puts together
  // the same way.
  for (int i = 0; i < 4; ++i)
    record[std::size_t(i)] = std::uint8_t(options >> (8 * i));
  if (size)
    pStreamBuf->getBytes(record.data() + 4, size);
  m_records.push_back(std::move(record));
}

OdUInt32 CXeUndoControllerImpl::popData(OdStreamBuf* pStreamBuf)
{
  if (m_records.empty())
    throw OdError(eEndOfFile);
  const std::vector<std::uint8_t> record = std::move(m_records.back());
  m_records.pop_back();
  OdUInt32 options = 0;
  for (int i = 0; i < 4; ++i)
    options |= OdUInt32(record[std::size_t(i)]) << (8 * i);
  if (record.size() > 4)
    pStreamBuf->putBytes(record.data() + 4, OdUInt32(record.size() - 4));
  return options;
}

bool CXeUndoControllerImpl::StoreData(const CJxString& folder, CJxDatabase*)
{
  const QString target = AcceptedFolder(folder.toQString());
  if (target.isEmpty())
    return false;
  QDir dir(target);
  if (dir.exists()) {
    // Only the step files of an earlier store go; anything else stays.
    static const QRegularExpression numbered(QStringLiteral("^[0-9]+\\.und$"));
    // Without the System filter, dangling links would not be listed and would stay behind.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo& entry : entries)
      if (numbered.match(entry.fileName()).hasMatch() && (entry.isFile() || entry.isSymLink()))
        if (!QFile::remove(entry.absoluteFilePath()))
          return false;
  } else if (!QDir().mkpath(target)) {
    return false;
  }
  // Each step in the place of whatever stands at its name (a link or a
  // named pipe there, never what it names or whoever reads it), the
  // drawing's own and so the user's alone.
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    const std::vector<std::uint8_t>& r = m_records[i];
    // Numbers start at 1 without gaps because LoadData stops at the first missing one. This is
    // also why old files go first: three steps stored over five would otherwise load as five.
    CJxReplacingFile file(stepFile(target, i + 1));
    file.SetPermissions(0600);
    file.SetSynced(false);
    if (!file.Open() ||
        file.Device().write(reinterpret_cast<const char*>(r.data()), qint64(r.size())) != qint64(r.size()) ||
        !file.Commit())
      return false;
  }
  return true;
}

bool CXeUndoControllerImpl::LoadData(const CJxString& folder, CJxDatabase*)
{
  const QString source = QDir::cleanPath(folder.toQString());
  if (!QFileInfo(source).isDir())
    return false;
  // Steps gather here first, so a file that is too short leaves m_records as it was.
  std::vector<std::vector<std::uint8_t>> loaded;
  for (std::size_t number = 1;; ++number) {
    const QString name = stepFile(source, number);
    QFile file;
    if (!CJxFile::OpenRegularFile(file, CJxString(name), QIODevice::ReadOnly))
      break;
    const QByteArray bytes = file.readAll();
    // A step holds its options word at least.
    if (bytes.size() < 4)
      return false;
    loaded.emplace_back(bytes.begin(), bytes.end());
  }
  if (loaded.empty())
    return false;
  for (auto& r : loaded)
    m_records.push_back(std::move(r));
  return true;
}
