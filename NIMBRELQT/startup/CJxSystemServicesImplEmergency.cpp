// The hub's small services: the recovery copies a crash leaves, the
// version numbers and the version of the default files, the open dialog's
// default extension, the lock of the temporary folder and the file-name
// services of the file search.
#include "CJxSystemServicesImpl.h"
#include <CJxCrashManager.h>
#include "CJxDatabaseImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxSystemFilesImpl.h"
#include "JxStartupChecks.h"
#include <CJxDocument.h>
#include <CJxFileData.h>
#include <CJxResources.h>
#include <CJxUtils.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxSystemServicesImpl", text); }

// Standard error, written with write(2): the crash path has no stream to trust.
void tell(const QString& line)
{
  const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
  JxCrashWriteAll(STDERR_FILENO, bytes.constData(), size_t(bytes.size()));
}

bool taken(const QString& path)
{
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ||
         ::lstat(QFile::encodeName(path + QStringLiteral(".part")).constData(), &st) == 0;
}

QString withSeparator(const QString& folder)
{
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
    return folder;
  return folder + QDir::separator();
}

// A file of that name, as given or (not exact) in any letter case in its folder.
bool fileExists(const QString& name, bool exact)
{
  const QFileInfo info(name);
  if (info.exists())
    return true;
  if (exact || info.fileName().isEmpty())
    return false;
  const QDir folder = info.dir();
  if (!folder.exists())
    return false;
  for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

} // namespace

QString CJxSystemServicesImpl::RecoveryName(const QString& folder, const QString& baseName, const QString& suffix,
                                            const QString& date)
{
  const QString tail = date + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
  QString name = folder + baseName + QStringLiteral("_recover_") + tail;
  for (int n = 0; taken(name); ++n)
    name = folder + baseName + QStringLiteral("_recover_%1_").arg(n) + tail;
  return name;
}

void CJxSystemServicesImpl::SaveEmergency()
{
  static std::atomic<bool> s_done{false};
  if (s_done.exchange(true))
    return;
  // Where a copy may go, in order: beside the drawing's file, the first
  // drawings folder, the profile's temporary folder (private to the user).
  QString drawingsFolder, tempFolder;
  if (CJxProfileImpl* profile = m_profileManager.ProfileGetCurrent())
    if (CJxSystemFiles* files = profile->GetSystemFiles()) {
      const std::vector<CJxString> drawings = files->GetDrawingsPath();
      if (!drawings.empty())
        drawingsFolder = withSeparator(drawings.front().toQString());
      tempFolder = withSeparator(files->GetTempPath().toQString());
    }
  const QString date = QDate::currentDate().toString(Qt::ISODate);

  for (OdUInt16 i = 0; i < m_documentManager.GetDocumentCount(); ++i) {
    CJxDocument* document = m_documentManager.GetDocumentByIndex(i);
    CJxDatabaseImpl* db = document ? dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase()) : nullptr;
    if (!db || !db->IsModified())
      continue;
    const CJxFileData* data = db->GetFileData();
    const QFileInfo drawing(data->GetFileName().toQString());
    const bool untitled = data->IsUntitled() || !db->IsTitled();
    // The kit writes DXF: a copy of another kind of file is named .dxf. The
    // name's own full stops stay in the base name (a.b.dxf: a.b_recover_...dxf).
    const bool dxf = !untitled && data->GetFileType() == CJxFileData::kDXF && !drawing.suffix().isEmpty();
    const QString suffix = dxf ? drawing.suffix() : QStringLiteral("dxf");
    QStringList folders;
    if (!untitled && drawing.absoluteDir().exists())
      folders << QDir::toNativeSeparators(drawing.absolutePath() + QLatin1Char('/'));
    for (const QString& f : {drawingsFolder, tempFolder})
      if (!f.isEmpty() && !folders.contains(f))
        folders << f;
    QString saved;
    for (const QString& folder : folders) {
      // A name taken meanwhile is passed over for the next one.
      for (int attempt = 0; attempt < 3 && saved.isEmpty(); ++attempt) {
        const QString name = RecoveryName(folder, drawing.completeBaseName(), suffix, date);
        try {
          if (db->WriteRecoveryCopy(name))
            saved = name;
        } catch (...) {
        }
        if (saved.isEmpty() && !taken(name))
          break;
      }
      if (!saved.isEmpty())
        break;
    }
    const QString file = drawing.fileName();
    if (!saved.isEmpty())
      tell(tr("The changes to %1 are kept in the recovery copy %2.").arg(file, saved));
    else
      tell(tr("No recovery copy of %1 could be written; its changes are lost.").arg(file));
  }
}

bool CJxSystemServicesImpl::GetVersion(int& major, int& minor, int& build, int& revision)
{
  return GetVersionImpl(&major, &minor, &build, &revision);
}

bool CJxSystemServicesImpl::GetVersionImpl(int* major, int* minor, int* build, int* revision)
{
  const QStringList parts = QString::fromLatin1(kProductVersion).split(QLatin1Char('.'));
  int numbers[4] = {0, 0, 0, 0};
  if (parts.size() == 4) {
    for (int i = 0; i < 4; ++i) {
      QString part = parts[i];
      // The year of the release counts by its last two digits.
      if (i == 0 && part.size() > 2)
        part = part.right(2);
      numbers[i] = part.toInt();
    }
  }
  int* out[4] = {major, minor, build, revision};
  for (int i = 0; i < 4; ++i)
    if (out[i])
      *out[i] = numbers[i];
  return true;
}

CJxString CJxSystemServicesImpl::GetVersionImpl()
{
  int n[4];
  GetVersionImpl(&n[0], &n[1], &n[2], &n[3]);
  QStringList parts = QStringLiteral("%1.%2.%3.%4").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]).split(QLatin1Char('.'));
  if (parts.size() == 4 && parts[0].size() > 2)
    parts[0] = parts[0].right(2);
  return CJxString(parts.join(QLatin1Char('.')));
}

CJxString CJxSystemServicesImpl::GetVersion() { return GetVersionImpl(); }

CJxString CJxSystemServicesImpl::GetAppDataVersion()
{
  const QString file = QDir::cleanPath(CJxUtils::applicationDirPath().toQString() + QDir::separator() +
                                       QStringLiteral("../Default Files/")) +
                       QDir::separator() + QStringLiteral("version.xml");
  if (!QFileInfo(file).isFile())
    return CJxString();
  CJxSettingsImpl settings(QSettings::SystemScope, CJxString(file), false);
  return CJxString(settings.Read<QString>(CJxString(L"Product"), CJxString(L"version")));
}

CJxString CJxSystemServicesImpl::GetOpenDefaultExtension()
{
  switch (m_hostAppServices ? m_hostAppServices->getOPENFILTERINDEX() : 0) {
  case 1: return CJxString(L".dxf");
  case 2: return CJxString(L".dwf");
  case 3: return CJxString(L".dws");
  case 4: return CJxString(L".dwt");
  case 5: {
    // The extension of the product's own drawing format, when it has one.
    const CJxString native = GetJxResources() ? GetJxResources()->GetNativeDrawingExtension() : CJxString();
    return native.empty() ? CJxString(L".dwg") : native;
  }
  default: return CJxString(L".dwg");
  }
}

void CJxSystemServicesImpl::LockTempFolder(const CJxString& folder)
{
  delete m_tempFolderLock;
  m_tempFolderLock = nullptr;
  const QString pattern = QDir::cleanPath(QDir::toNativeSeparators(folder.toQString()) + QDir::separator() +
                                          QStringLiteral("XXXXXX.tmp"));
  auto* lock = new QTemporaryFile(pattern);
  lock->setAutoRemove(true);
  // Asking for the name makes the file visible in the folder.
  if (lock->open() && !lock->fileName().isEmpty()) {
    m_tempFolderLock = lock;
    return;
  }
  delete lock;
}

CJxString CJxSystemServicesImpl::GetTempLocation() { return CJxString(QDir::tempPath()); }

CJxString CJxSystemServicesImpl::GetCleanFileName(const CJxString& name)
{
  return CJxString(QFileInfo(QDir::cleanPath(name.toQString())).fileName().toUpper());
}

OdInt16 CJxSystemServicesImpl::FCUI_Valid_File_Name(const CJxString& name, bool exact)
{
  const QString path = name.toQString();
  if (path.isEmpty() || path.contains(QChar(0)))
    return 5;
  if (fileExists(path, exact))
    return 0;
  // Made only when no file is there, and so removed only when this made
  // it: a file someone made meanwhile stays.
  const QByteArray encoded = QFile::encodeName(path);
  const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return errno == EEXIST ? 0 : 5;
  ::close(fd);
  ::unlink(encoded.constData());
  return 0;
}

bool CJxSystemServicesImpl::IsValidFileName(const CJxString& name)
{
  return FCUI_Valid_File_Name(name, true) == 0 || FCUI_Valid_File_Name(name, false) == 0;
}

bool CJxSystemServicesImpl::ShowErrorMessage(const CJxString& path) const
{
  static const char* const kQuiet[] = {"ACAD.RX", "STARTUP.RX", "ACAD.PAT", "ACADISO.PAT", "TXT.SHX"};
  const QString name = QFileInfo(path.toQString()).fileName().toUpper();
  for (const char* quiet : kQuiet)
    if (name == QLatin1String(quiet))
      return false;
  return true;
}
