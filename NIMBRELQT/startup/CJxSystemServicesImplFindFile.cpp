// The hub's support-file search: the file-name cache and the drawings' own
// memories of found files, the kit's default search, names prepared by
// kind (default extensions, copies of URLs), the folders of the profile in
// two passes (exact names, then ignoring case), the reference folder, and a
// missing file's message, once.
#include "CJxSystemServicesImpl.h"
#include "CJxApplication.h"
#include "CJxDatabaseHistoryImpl.h"
#include "CJxRefEditHistoryImpl.h"
#include "CJxRefEditUndoTargetImpl.h"
#include "CJxUCSHistory.h"
#include "CJxDatabaseImpl.h"
#include "CJxFindFileDatabaseCache.h"
#include "CJxHostAppServicesImpl.h"
#include "HTTPServices.h"
#include "CJxNetworkAccessManagerImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include "JxFileFilter.h"
#include <CJxAutoSaveHistory.h>
#include <CJxDatabaseHistory.h>
#include <CJxDimensionHistory.h>
#include <CJxDocument.h>
#include <CJxIncrementalTimer.h>
#include <CJxPLineVertexHistory.h>
#include <CJxUtils.h>
#include <OdDbHostAppServices.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The host interface's file search looks afresh, past this cache.
const bool g_cacheSwitchRegistered = [] {
  JxSetFileNameCacheSwitch([](bool enabled) {
    if (auto* services = dynamic_cast<CJxSystemServicesImpl*>(GetJxSystemServices()))
      services->SetFileNameCacheEnabled(enabled);
  });
  return true;
}();

CJxSystemServicesImpl::FileDownloader& downloader()
{
  static CJxSystemServicesImpl::FileDownloader registered;
  return registered;
}

enum SearchMode : wchar_t { kAnyFile = 0, kMenuFile = 1, kFontFile = 2 };

const wchar_t kSeparator = L'/';

bool endsWithSeparator(const CJxString& s) { return !s.empty() && (s[s.size() - 1] == L'/' || s[s.size() - 1] == L'\\'); }

std::string encoded(const CJxString& path) { return QFile::encodeName(path.toQString()).toStdString(); }

bool statPath(const CJxString& path, struct stat& st)
{
  return !path.empty() && ::stat(encoded(path).c_str(), &st) == 0;
}

bool isFolder(const CJxString& path)
{
  struct stat st;
  return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool isRegularFile(const CJxString& path)
{
  struct stat st;
  return statPath(path, st) && S_ISREG(st.st_mode);
}

CJxString absoluteNative(const CJxString& path)
{
  return CJxString(QDir::toNativeSeparators(QFileInfo(path.toQString()).absoluteFilePath()));
}

// A folder part that names a drive or a root on another system: "C:/",
// "C:\" or a leading backslash.
bool foreignAbsolute(const QString& folder)
{
  if (folder.startsWith(QLatin1Char('\\')))
    return true;
  return folder.size() >= 3 && folder[0].isLetter() && folder[1] == QLatin1Char(':') &&
         (folder[2] == QLatin1Char('/') || folder[2] == QLatin1Char('\\'));
}

// Whether cleaning changes nothing in a name of ASCII characters (no empty,
// "." or ".." part, no separator at the end): such a name is its own clean
// path on this system.
bool alreadyClean(const std::wstring& s)
{
  if (s.empty())
    return false;
  size_t partStart = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    const wchar_t c = i < s.size() ? s[i] : L'/';
    if (c >= 0x80)
      return false;
    if (c != L'/')
      continue;
    const size_t length = i - partStart;
    if (length == 0 && !(i == 0 && s.size() > 1))
      return false; // "//", a separator at the end, or "/" alone
    if (length == 1 && s[partStart] == L'.')
      return false;
    if (length == 2 && s[partStart] == L'.' && s[partStart + 1] == L'.')
      return false;
    partStart = i + 1;
  }
  return true;
}

int searchModeOf(int hint)
{
  switch (hint) {
  case 1: case 2: case 3: case 8: return kFontFile;
  default: return kAnyFile;
  }
}

const wchar_t* defaultExtensionOf(int hint)
{
  switch (hint) {
  case 1: case 2: return L".SHX";
  case 3: return L".TTF";
  case 6: return L".PAT";
  case 8: return L".FMP";
  default: return nullptr;
  }
}

// The folders of one search pass, in order: the drawing folders, the
// template and plot-style folders; the session's support folders (-s) and
// the profile's, the line-type and multi-line style folders and the
// application folder; the working folder; the font or menu folders. Each
// entry split at ";", and each folder but an empty one ending in a
// separator, ready for a name.
QStringList searchFolders(CJxProfileImpl* profile, wchar_t mode)
{
  std::vector<CJxString> entries;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (files) {
    for (const CJxString& folder : files->GetDrawingsPath())
      entries.push_back(folder);
    entries.push_back(files->GetTemplateDWGPath());
    entries.push_back(files->GetPlotStyleTablesPath());
  }
  if (CJxApplication* app = GetApp())
    for (const CJxString& folder : app->GetStartupSwitches()->GetSupportFolders())
      entries.push_back(folder);
  if (files) {
    for (const CJxString& folder : files->GetSupportPath())
      entries.push_back(folder);
    entries.push_back(files->GetLinetypesPath());
    entries.push_back(files->GetMultilineStylePath());
    entries.push_back(CJxUtils::applicationDirPath());
  }
  entries.push_back(CJxUtils::workingDirPath());
  if (files && mode == kFontFile)
    for (const CJxString& folder : files->GetFontsPath())
      entries.push_back(folder);
  if (files && mode == kMenuFile)
    for (const CJxString& folder : files->GetMenusPath())
      entries.push_back(folder);
  QStringList folders;
  for (const CJxString& entry : entries) {
    for (QString folder : entry.toQString().split(QLatin1Char(';'))) {
      if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
      folders << folder;
    }
  }
  return folders;
}

CJxFindFileDatabaseData* foundFilesOf(CJxDatabase* database)
{
  CJxDatabaseHistory* histories = database ? database->GetDatabaseHistory() : nullptr;
  auto* cache = histories ? dynamic_cast<CJxFindFileDatabaseCache*>(histories->Get(CJxString(L"FINDFILEDATA")))
                          : nullptr;
  return cache ? cache->Top() : nullptr;
}

int g_historyInstalls = 0;

CJxDatabaseHistory* makeHistories(CJxDatabase* database) { return new CJxDatabaseHistoryImpl(database); }

} // namespace

void CJxSystemServicesImpl::InstallDrawingHistories(bool install)
{
  g_historyInstalls += install ? 1 : -1;
  const bool on = g_historyInstalls > 0;
  CJxDatabaseImpl::SetHistoryMaker(on ? &makeHistories : nullptr);
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"FINDFILEDATA"), on ? &CJxFindFileDatabaseCache::Make : nullptr);
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"CCS"), on ? &CJxUCSHistory::Make : nullptr);
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDIT"), on ? &CJxRefEditHistoryImpl::Make : nullptr);
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDITUNDO"), on ? &CJxRefEditHistoryForUndo::Make : nullptr);
  // The command library's own histories.
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"VERTEXMARKER"), on ? &CJxPLineVertexHistory::Make : nullptr);
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"LASTDIM"), on ? &CJxDimensionHistory::Make : nullptr);
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"AUTOSAVE"), on ? &CJxAutoSaveHistory::Make : nullptr);
  // The undo replay of reference edits moves those histories' entries.
  static CJxRefEditUndoTargetImpl refEditTarget;
  CJxDatabaseImpl::SetRefEditUndoTarget(on ? &refEditTarget : nullptr);
}

void CJxSystemServicesImpl::SetFileDownloader(FileDownloader registered) { downloader() = std::move(registered); }

CJxString CJxSystemServicesImpl::GetCleanPath(const CJxString& name)
{
  if (alreadyClean(name.str())) {
    std::wstring upper = name.str();
    for (wchar_t& c : upper)
      if (c >= L'a' && c <= L'z')
        c = wchar_t(c - L'a' + L'A');
    return CJxString(std::move(upper));
  }
  return CJxString(QDir::toNativeSeparators(QDir::cleanPath(name.toQString())).toUpper());
}

const CJxResolvedFileData* CJxSystemServicesImpl::GetFileData(const CJxString& name) const
{
  if (!m_fileNameCacheEnabled)
    return nullptr;
  auto it = m_fileNameCache.find(GetCleanPath(name));
  return it == m_fileNameCache.end() ? nullptr : &it->second;
}

CJxString CJxSystemServicesImpl::FindFile(const CJxString& name, bool report, void* object, int hint)
{
  if (name.empty())
    return CJxString();
  static const CJxString kScope(L"CJxSystemServicesImpl::FindFile");
  CJxIncrementalTimerHelper timer(kScope, true, true, false);

  const CJxString cleanPath = GetCleanPath(name);
  OdRxObject* owner = static_cast<OdRxObject*>(object);
  const bool drawingBound = owner && (hint == 4 || hint == 5);
  CJxDatabase* drawing = drawingBound ? dynamic_cast<CJxDatabase*>(owner) : nullptr;
  CJxDatabase* xrefRoot = drawingBound ? m_editorReactor.GetXrefRootDatabase() : nullptr;

  if (m_fileNameCacheEnabled) {
    if (!drawingBound) {
      auto it = m_fileNameCache.find(cleanPath);
      if (it != m_fileNameCache.end() && it->second.IsValid())
        return it->second.GetPath();
    } else if (drawing) {
      CJxString remembered = LookInDatabaseCache(drawing, name);
      if (remembered.empty() && xrefRoot)
        remembered = LookInDatabaseCache(xrefRoot, name);
      if (!remembered.empty())
        return remembered;
    }
  }

  // The kit's own search, called past the host's override of it.
  if (m_hostAppServices) {
    const OdString kitFound = m_hostAppServices->OdDbHostAppServices::findFile(
      name.toOdString(), owner, OdDbBaseHostAppServices::FindFileHint(hint));
    if (!kitFound.isEmpty()) {
      const CJxString path = absoluteNative(CJxString(kitFound));
      if (drawingBound) {
        if (drawing)
          AddToDatabaseCache(drawing, name, path);
        if (xrefRoot)
          AddToDatabaseCache(xrefRoot, name, path);
      } else if (m_fileNameCacheEnabled) {
        m_fileNameCache[cleanPath] = CJxResolvedFileData(name, path, true, false);
      }
      return path;
    }
  }

  CJxString prepared;
  const CJxString found = SearchFolders(name, hint, prepared);
  if (!found.empty()) {
    const CJxString path = absoluteNative(found);
    if (!drawingBound && m_fileNameCacheEnabled)
      m_fileNameCache[cleanPath] = CJxResolvedFileData(name, path, true, false);
    return path;
  }
  FileNotFound(name, prepared, cleanPath, report);
  return CJxString();
}

// The name prepared by its kind, then the folders in two passes and, for an
// external reference, the profile's reference folder.
CJxString CJxSystemServicesImpl::SearchFolders(const CJxString& name, int hint, CJxString& prepared)
{
  prepared = name;
  if (hint == 0 || hint == 4) {
    CJxString local;
    if (GetFileByHTTPRef(name, local) == 0)
      prepared = local;
    else if (hint == 4)
      prepared = CJxString(QFileInfo(name.toQString()).fileName());
  } else if (const wchar_t* extension = defaultExtensionOf(hint)) {
    if (QFileInfo(name.toQString()).suffix().isEmpty())
      prepared += extension;
  }
  const wchar_t mode = wchar_t(searchModeOf(hint));

  // One search: each folder's listing is checked against the disk once.
  struct Scope {
    CJxSystemServicesImpl& hub;
    explicit Scope(CJxSystemServicesImpl& h) : hub(h)
    {
      hub.m_folderListings.BeginSearch();
      hub.m_searchFolder = QFile::encodeName(QDir::currentPath());
    }
    ~Scope()
    {
      hub.m_folderListings.EndSearch();
      hub.m_searchFolder.clear();
    }
  } scope(*this);

  CJxString output;
  if (!prepared.empty()) {
    const QStringList folders = searchFolders(m_profileManager.ProfileGetCurrent(), mode);
    const QString asked = prepared.toQString();
    if (SearchPass(asked, output, mode, true, folders, true) == kFolderSearchFound ||
        SearchPass(asked, output, mode, false, folders, true) == kFolderSearchFound)
      return output;
  }

  if (hint == 5) {
    if (CJxProfileImpl* profile = m_profileManager.ProfileGetCurrent()) {
      CJxString candidate = profile->GetSystemFiles()->GetXRefPath();
      if (!endsWithSeparator(candidate))
        candidate += kSeparator;
      candidate += prepared;
      CJxString exact = candidate;
      if (FileExists(exact, true) && isRegularFile(exact))
        return exact;
      if (FileExists(candidate, false))
        return candidate;
    }
  }
  return CJxString();
}

// A search that failed: its entry in the cache, and the message when it is
// due. While the cache is on a name is reported once; a search that was not
// to report leaves the message to a later one that is. A file whose absence
// is normal is not reported; the test is made on the name as asked, so "txt"
// (looked for as "txt.SHX") is reported.
void CJxSystemServicesImpl::FileNotFound(const CJxString& name, const CJxString& prepared,
                                         const CJxString& cleanPath, bool report)
{
  bool due = report;
  auto it = m_fileNameCacheEnabled ? m_fileNameCache.find(cleanPath) : m_fileNameCache.end();
  if (it == m_fileNameCache.end()) {
    it = m_fileNameCache.emplace(cleanPath, CJxResolvedFileData(cleanPath, CJxString(), false, report)).first;
  } else {
    due = report && !it->second.IsReported();
  }
  if (m_fileNameCacheEnabled && report)
    it->second.SetReported(true);
  if (!due || !ShowErrorMessage(name))
    return;
  const QString text = QCoreApplication::translate("CJxSystemServicesImpl", "\nFile not found - %1\n");
  Write(CJxString(text.arg(name.htmlEncoded().toQString())), nullptr);
}

OdInt16 CJxSystemServicesImpl::FCU_file_find(const CJxString& name, CJxString& output, wchar_t mode)
{
  if (name.empty() || mode > kFontFile)
    return kFolderSearchNotFound;
  if (FCU_file_find(name, output, mode, true) == kFolderSearchFound)
    return kFolderSearchFound;
  return FCU_file_find(name, output, mode, false);
}

OdInt16 CJxSystemServicesImpl::FCU_file_find(const CJxString& name, CJxString& output, wchar_t mode, bool exact)
{
  if (name.empty() || mode > kFontFile)
    return kFolderSearchNotFound;
  return SearchPass(name.toQString(), output, mode, exact,
                    searchFolders(m_profileManager.ProfileGetCurrent(), mode), false);
}

OdInt16 CJxSystemServicesImpl::SearchPass(const QString& asked, CJxString& output, wchar_t mode, bool exact,
                                          const QStringList& folders, bool filesOnly)
{
  // A search for fonts and menus takes regular files only; any other search
  // a folder of the name too (never a pipe or a device).
  auto usable = [mode](const CJxString& path) { return isRegularFile(path) || (mode == kAnyFile && isFolder(path)); };
  QString given = asked;
  if (PathExists(given, exact) && (!filesOnly || usable(CJxString(given)))) {
    output = absoluteNative(CJxString(given));
    return kFolderSearchFound;
  }

  // A name with a drive or root of another system is not looked for in
  // the folders when no file of that name could be made where it says.
  const QString folderPart = QFileInfo(asked).path();
  if (!folderPart.isEmpty() && folderPart != QLatin1String(".") && foreignAbsolute(folderPart) &&
      FCUI_Valid_File_Name(CJxString(asked), exact) != 0)
    return kFolderSearchNotFound;

  // Beside the active drawing.
  if (CJxDocument* document = m_documentManager.GetActiveDocument()) {
    if (auto* drawing = dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase())) {
      QString candidate = CJxString(drawing->getDWGPREFIX()).toQString();
      if (!candidate.isEmpty()) {
        if (!candidate.endsWith(QLatin1Char('/')) && !candidate.endsWith(QLatin1Char('\\')))
          candidate += QLatin1Char('/');
        candidate += asked;
        if (PathExists(candidate, exact) && (!filesOnly || usable(CJxString(candidate)))) {
          output = absoluteNative(CJxString(candidate));
          return kFolderSearchFound;
        }
      }
    }
  }

  for (const QString& folder : folders) {
    QString candidate = folder + asked;
    if (!PathExists(candidate, exact))
      continue;
    output = absoluteNative(CJxString(candidate));
    if (filesOnly ? usable(output) : (mode == kAnyFile || !isFolder(output)))
      return kFolderSearchFound;
  }
  return kFolderSearchNotFound;
}

bool CJxSystemServicesImpl::FileExists(CJxString& path, bool exact)
{
  QString given = path.toQString();
  if (!PathExists(given, exact))
    return false;
  path = CJxString(given);
  return true;
}

bool CJxSystemServicesImpl::PathExists(QString& path, bool exact)
{
  if (path.isEmpty())
    return false;
  const QByteArray bytes = QFile::encodeName(path);
  // The absolute folder of the path and its last part (the working folder
  // and the whole path when it has no separator).
  const QByteArray working = m_searchFolder.isEmpty() ? QFile::encodeName(QDir::currentPath()) : m_searchFolder;
  const int slash = bytes.lastIndexOf('/');
  std::string folder;
  if (slash < 0)
    folder = working.toStdString();
  else if (slash == 0)
    folder = "/";
  else if (bytes.startsWith('/'))
    folder = bytes.left(slash).toStdString();
  else
    folder = working.toStdString() + '/' + bytes.left(slash).toStdString();
  const std::string name = bytes.mid(slash + 1).toStdString();

  if (exact) {
    if (!name.empty() && !m_folderListings.MayExist(folder, name))
      return false;
    struct stat st;
    return ::stat(bytes.constData(), &st) == 0;
  }
  const std::string real = m_folderListings.Find(folder, name);
  if (real.empty())
    return false;
  path = QFile::decodeName(QByteArray::fromStdString(folder == "/" ? folder + real : folder + '/' + real));
  return true;
}

CJxString CJxSystemServicesImpl::LookInDatabaseCache(CJxDatabase* database, const CJxString& name) const
{
  CJxFindFileDatabaseData* data = foundFilesOf(database);
  if (!data)
    return CJxString();
  const CJxString key = GetCleanFileName(name);
  auto it = data->GetData().find(key);
  CJxString result = it == data->GetData().end() ? CJxString() : it->second;
  // A name given with a path that exists now wins over the one remembered.
  if (!result.empty()) {
    const QFileInfo given(name.toQString());
    if (given.isFile() && !CJxString(given.absoluteFilePath()).equalNoCase(result)) {
      result = absoluteNative(name);
      data->GetData()[key] = result;
    }
  }
  if (!result.empty() && !QFileInfo::exists(result.toQString()))
    result.clear();
  return result;
}

void CJxSystemServicesImpl::AddToDatabaseCache(CJxDatabase* database, const CJxString& name,
                                               const CJxString& path) const
{
  if (CJxFindFileDatabaseData* data = foundFilesOf(database))
    data->GetData()[GetCleanFileName(name)] = path;
}

// --- copies of files named by URL

OdUInt32 CJxSystemServicesImpl::GetFileByHTTPRef(const CJxString& url, CJxString& output)
{
  output = url;
  if (!url.toQString().contains(QLatin1String("://")))
    return kFileServicesFailed;
  CJxProfileImpl* profile = m_profileManager.ProfileGetCurrent();
  if (!profile || !profile->GetPreferences()->System() ||
      !profile->GetPreferences()->System()->GetDownloadReferencedFiles())
    return kFileServicesFailed;
  // "http://" anywhere but at the start is no address of a file; every
  // scheme goes on to the download, which takes what it can fetch.
  const int http = url.toQString().toUpper().indexOf(QLatin1String("HTTP://"));
  if (http > 0)
    return kFileServicesFailed;

  auto cached = m_httpReferenceCache.find(url);
  if (cached != m_httpReferenceCache.end()) {
    struct stat st;
    if (::lstat(encoded(cached->second).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      output = cached->second;
      return 0;
    }
    // The copy has gone: fetched again.
    QDir().rmdir(QFileInfo(cached->second.toQString()).absolutePath());
    m_httpReferenceCache.erase(cached);
  }
  if (!downloader() && !m_networkAccessManager)
    return kFileServicesFailed;

  // Each copy in a folder of its own, under the URL's last part.
  const QString root = DownloadFolder();
  if (root.isEmpty())
    return kFileServicesFailed;
  // The copy is named by the text after the URL's last slash; a URL that
  // names no file there (a folder's address) gives no copy.
  const QString text = url.toQString();
  QString fileName = QUrl::fromPercentEncoding(text.mid(text.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
  fileName.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(0), QLatin1Char('_'));
  if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
    return kFileServicesFailed;
  while (QFile::encodeName(fileName).size() > 200)
    fileName.chop(1);
  QString folder;
  for (int tries = 0; tries < 1000 && folder.isEmpty(); ++tries) {
    const QString candidate = root + QLatin1Char('/') + QString::number(++m_downloads);
    if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0)
      folder = candidate;
    else if (errno != EEXIST)
      break;
  }
  if (folder.isEmpty())
    return kFileServicesFailed;
  const QString target = folder + QLatin1Char('/') + fileName;

  bool fetched = false;
  if (downloader()) {
    fetched = downloader()(url, CJxString(target), kMaximumDownloadBytes);
  } else {
    HTTPServices http(m_networkAccessManager);
    http.SetMaximumSize(kMaximumDownloadBytes);
    fetched = http.GetFile(url, CJxString(target)) == HTTPServices::kSuccess;
  }
  struct stat st;
  const QByteArray targetBytes = QFile::encodeName(target);
  const bool usable = fetched && ::lstat(targetBytes.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                      st.st_uid == ::geteuid() && st.st_size <= kMaximumDownloadBytes;
  if (!usable) {
    ::unlink(targetBytes.constData());
    QDir(folder).removeRecursively();
    return kFileServicesFailed;
  }
  output = CJxString(target);
  m_httpReferenceCache[url] = output;
  return 0;
}

QString CJxSystemServicesImpl::DownloadFolder()
{
  if (!m_downloadFolder.isEmpty()) {
    struct stat st;
    const QByteArray bytes = QFile::encodeName(m_downloadFolder);
    if (::lstat(bytes.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0)
      return m_downloadFolder;
    m_downloadFolder.clear();
  }
  QByteArray pattern = QFile::encodeName(QDir(GetTempLocation().toQString()).filePath(QStringLiteral("tessarine-downloads-XXXXXX")));
  if (!::mkdtemp(pattern.data()))
    return QString();
  m_downloadFolder = QFile::decodeName(pattern);
  return m_downloadFolder;
}

void CJxSystemServicesImpl::RemoveDownloads()
{
  m_httpReferenceCache.clear();
  if (!m_downloadFolder.isEmpty())
    QDir(m_downloadFolder).removeRecursively();
  m_downloadFolder.clear();
}
