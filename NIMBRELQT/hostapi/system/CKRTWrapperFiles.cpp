// Files, file names, folder listings and the registry store of the host C
// interface, with Qt's files and settings.
//
// Paths from scripts are taken as paths, never as commands: a relative
// target is joined to its base folder as a path, delete, copy and rename act
// on regular files only, and registry keys cannot leave the group "krt".
#include "CKRTWrapper.h"
#include "JxResBufItems.h"
#include <CJxFile.h>
#include <CJxProfile.h>
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <CJxSettingsFile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <JxResBufCodes.h>
#include <OdDbBaseHostAppServices.h>
#include <OdDbHostAppServices.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// First segment of the stored keys; registryKey yields the part below it, and the callers join the
// two with "/".
const QString kRegistryGroup = QStringLiteral("krt");

QString text(const wchar_t* s) { return s ? QString::fromWCharArray(s) : QString(); }

// The interface's bounded copy: at most size - 1 characters and a NUL.
int copyText(const QString& value, wchar_t* out, int size)
{
  if (!out || size < 1)
    return kRtError;
  const std::wstring w = value.toStdWString();
  // A value too long is cut and still reported as kRtNormal: "abcdef" with size 4 gives "abc" and
  // the NUL, and size 1 gives an empty string.
  const size_t n = std::min(w.size(), size_t(size - 1));
  std::wmemcpy(out, w.c_str(), n);
  out[n] = 0;
  return kRtNormal;
}

OdDbBaseHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetHostAppServices() : nullptr;
}

// The full path of an existing file or folder: the name as it stands, else
// (a name without a folder part) what the support-file search finds; empty
// when there is none.
QString resolved(const QString& name)
{
  if (name.isEmpty())
    return QString();
  // A relative name is tried against the process's current folder first, so a file there hides one
  // of the same name in the support folders.
  if (QFileInfo::exists(name))
    return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath());
  // QFileInfo reports "." as the path of a bare name such as "a.lsp", which therefore goes on to
  // the search. "sub/a.lsp" has the path "sub" and ends here as not found.
  if (!QFileInfo(name).path().isEmpty() && QFileInfo(name).path() != QLatin1String("."))
    return QString();
  if (OdDbBaseHostAppServices* host = hostServices()) {
    const OdString found = host->findFile(OdString(name.toStdWString().c_str()));
    if (!found.isEmpty())
      return QDir::toNativeSeparators(QString::fromStdWString(std::wstring(found.c_str())));
  }
  return QString();
}

bool isRegularFile(const QString& path)
{
  const QFileInfo info(path);
  // isFile() follows links and is true for a link to a file, so the link itself has to be excluded
  // separately.
  return info.exists() && info.isFile() && !info.isSymLink();
}

// The settings store's group "krt" and a key below it: keys are paths of
// names; empty, "." and ".." segments are dropped so that no key reaches
// another group.
QString registryKey(const QString& key)
{
  // "a/../b//c" becomes "a/b/c": a ".." is dropped and does not remove the segment before it. A
  // key made of nothing but such segments comes out empty, which the callers test for.
  QStringList kept;
  for (const QString& part : key.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    if (part != QLatin1String(".") && part != QLatin1String(".."))
      kept << part;
  return kept.join(QLatin1Char('/'));
}

QString organisation()
{
  OdDbBaseHostAppServices* host = hostServices();
  return host ? QString::fromStdWString(std::wstring(host->companyName().c_str())) : QString();
}

QString application()
{
  OdDbBaseHostAppServices* host = hostServices();
  return host ? QString::fromStdWString(std::wstring(host->program().c_str())) : QString();
}

// The registry store: the INI file QSettings keeps for the organisation
// and the program in the user's configuration folder, read and written
// through CJxSettingsFile (only a regular file at its name is read; a write
// replaces whatever stands there, the user's alone).
QString registryFile()
{
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty())
    return QString();
  // With organisation "Org" and program "App" the store is "Org/App.conf" below the configuration
  // folder; without a program name it is "Org.conf". An empty result means there is no
  // configuration folder, and writeRegistry refuses to write then.
  const QString org = organisation().isEmpty() ? QStringLiteral("Unknown Organization") : organisation();
  const QString app = application();
  return app.isEmpty() ? base + QLatin1Char('/') + org + QStringLiteral(".conf")
                       : base + QLatin1Char('/') + org + QLatin1Char('/') + app + QStringLiteral(".conf");
}

// A failed read is logged as a warning and not reported to the caller, who gets the map as Read
// left it.
QSettings::SettingsMap readRegistry()
{
  QSettings::SettingsMap values;
  QString error;
  if (!CJxSettingsFile::Read(registryFile(), values, &error))
    qWarning("The registry store %s is not read: %s", qPrintable(QDir::toNativeSeparators(registryFile())),
             qPrintable(error));
  return values;
}

bool writeRegistry(const QSettings::SettingsMap& values)
{
  const QString file = registryFile();
  if (file.isEmpty())
    return false;
  // The organisation's folder may not exist before the first write, so it is made before the file
  // is.
  QDir().mkpath(QFileInfo(file).absolutePath());
  QString error;
  if (CJxSettingsFile::Write(file, values, &error))
    return true;
  qWarning("The registry store %s could not be written: %s", qPrintable(QDir::toNativeSeparators(file)),
           qPrintable(error));
  return false;
}

// Shared by all krt_filename_mktempW calls in the process and never reset, so successive names
// keep counting up even when the earlier ones were not used.
int g_tempCounter = 0;

} // namespace

// --- files

QString CKRTWrapper::TargetPath(const QString& target)
{
  // Picks the base for a relative target in this order: the folder in LASTOPENFOLDER, the first
  // support folder of the current profile, the current folder. An absolute target needs none of
  // them.
  if (!QDir::isRelativePath(target))
    return QDir::toNativeSeparators(target);
  QString base;
  krt_resbufW rb{};
  if (krt_getvarW(L"LASTOPENFOLDER", &rb) == kRtNormal && rb.restype == kRtString && rb.resval.rstring) {
    base = QString::fromWCharArray(rb.resval.rstring);
    // The variable's string belongs to this function once krt_getvarW returns it, so it is freed
    // as soon as the QString holds a copy.
    krt_strfreeW(rb.resval.rstring);
  }
  // An empty LASTOPENFOLDER counts as none. Any link missing between the services and the
  // profile's files gives an empty list, which leads to the current folder below.
  if (base.isEmpty()) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxProfileManager* manager = services ? services->GetJxProfileManager() : nullptr;
    CJxProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
    CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
    const std::vector<CJxString> support = files ? files->GetSupportPath() : std::vector<CJxString>();
    if (!support.empty())
      base = support.front().toQString();
  }
  // With base "/work" the target "out/a.txt" becomes "/work/out/a.txt".
  return QDir::toNativeSeparators(base.isEmpty() ? QDir::current().filePath(target) : QDir(base).filePath(target));
}

// The name goes through resolved(), so a bare name that is not in the current folder can delete a
// file found in a support folder.
int CKRTWrapper::krt_file_deleteW(const wchar_t* name)
{
  ResetVUDUZEZ();
  const QString path = resolved(text(name));
  if (path.isEmpty() || !isRegularFile(path))
    return kRtError;
  return QFile::remove(path) ? kRtNormal : kRtError;
}

// Null is turned away before the conversion. The temporary from Conv lives until the end of the
// full expression, so its pointer stays valid throughout the wide call; the other narrow forms
// rely on the same rule.
int CKRTWrapper::krt_file_deleteA(const char* name) { return name ? krt_file_deleteW(Conv(name).c_str()) : kRtError; }

// The return code is the answer: kRtNormal for a folder, kRtError for a file, an empty name or one
// that does not exist.
int CKRTWrapper::krt_file_directory_pW(const wchar_t* name)
{
  ResetVUDUZEZ();
  const QString n = text(name);
  if (n.isEmpty())
    return kRtError;
  // A name that cannot be resolved is tested as it stands; it names nothing that exists, so
  // isDir() answers no.
  QString path = resolved(n);
  if (path.isEmpty())
    path = n;
  return QFileInfo(path).isDir() ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_file_directory_pA(const char* name)
{
  return name ? krt_file_directory_pW(Conv(name).c_str()) : kRtError;
}

// Only a null argument is an error. A folder is reported with size 0, just like a missing file, so
// the result cannot tell the two from an empty file.
int CKRTWrapper::krt_file_sizeW(const wchar_t* name, int* size)
{
  ResetVUDUZEZ();
  if (!name || !size)
    return kRtError;
  // A file that cannot be found has the size 0.
  const QString path = resolved(text(name));
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    *size = 0;
    return kRtNormal;
  }
  *size = int(QFileInfo(path).size());
  return kRtNormal;
}

int CKRTWrapper::krt_file_sizeA(const char* name, int* size) { return name ? krt_file_sizeW(Conv(name).c_str(), size) : kRtError; }

// Gives the time of last modification in local time. Unlike the size, it is also given for
// folders, since existence is all that is asked of the path.
int CKRTWrapper::krt_file_systimeW(const wchar_t* name, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                                   int* minute, int* second, int* millisecond)
{
  ResetVUDUZEZ();
  const QString path = resolved(text(name));
  if (path.isEmpty())
    return kRtError;
  const QDateTime t = QFileInfo(path).lastModified().toLocalTime();
  if (!t.isValid())
    return kRtError;
  // Each part goes where the caller gave a place for it.
  const struct {
    int* out;
    // Qt numbers the days from Monday 1 to Sunday 7; the remainder by 7 turns Sunday into 0 and
    // leaves the other days as they are.
    int value;
  } parts[] = {{year, t.date().year()},   {month, t.date().month()},    {dayOfWeek, t.date().dayOfWeek() % 7},
               {day, t.date().day()},     {hour, t.time().hour()},      {minute, t.time().minute()},
               {second, t.time().second()}, {millisecond, t.time().msec()}};
  for (const auto& part : parts)
    if (part.out)
      *part.out = part.value;
  return kRtNormal;
}

int CKRTWrapper::krt_file_systimeA(const char* name, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                                   int* minute, int* second, int* millisecond)
{
  return name ? krt_file_systimeW(Conv(name).c_str(), year, month, dayOfWeek, day, hour, minute, second, millisecond)
              : kRtError;
}

// The source may be found by the support-file search, while the target is placed by TargetPath, so
// the file can move to another folder. QFile::rename does not overwrite: an existing target makes
// the call fail.
int CKRTWrapper::krt_file_renameW(const wchar_t* source, const wchar_t* target)
{
  ResetVUDUZEZ();
  if (!source || !target || !*target)
    return kRtError;
  const QString from = resolved(text(source));
  if (from.isEmpty() || !isRegularFile(from))
    return kRtError;
  return QFile::rename(from, TargetPath(text(target))) ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_file_renameA(const char* source, const char* target)
{
  return source && target ? krt_file_renameW(Conv(source).c_str(), Conv(target).c_str()) : kRtError;
}

// An append of 0 makes a new file, any other value adds to the target. On success size receives
// the new file's whole size in the first case, but just the number of bytes added in the second.
int CKRTWrapper::krt_file_copyW(const wchar_t* source, const wchar_t* target, int append, int* size)
{
  ResetVUDUZEZ();
  if (!source || !target || !*target)
    return kRtError;
  const QString from = resolved(text(source));
  if (from.isEmpty() || !isRegularFile(from))
    return kRtError;
  const QString to = TargetPath(text(target));
  // Anything at the target but a regular file of its own (a link even one
  // that names nothing, a pipe, a folder) is left as it is.
  if ((QFileInfo(to).exists() || QFileInfo(to).isSymLink()) && !isRegularFile(to))
    return kRtError;
  if (append == 0) {
    // A new file, made beside its name and given it only where nothing
    // stands meanwhile; it keeps the source's bits.
    struct stat st;
    // Only the nine permission bits are carried over; set-user-ID, set-group-ID and sticky bits
    // are masked off. When stat fails, 0666 stands in.
    const unsigned mode = ::stat(QFile::encodeName(from).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0666;
    if (!CJxReplacingFile::CopyNew(from, to, nullptr, mode))
      return kRtError;
    if (size)
      *size = int(QFileInfo(to).size());
    return kRtNormal;
  }
  QFile in, out;
  const int appended = CJxRegularFile::OpenForAppend(to, 0666);
  // AutoCloseHandle makes the QFile own the descriptor from a successful open on, so the returns
  // further down need no close. If the open fails, the descriptor is still ours and is closed by
  // hand.
  if (appended < 0 || !out.open(appended, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
    if (appended >= 0)
      ::close(appended);
    return kRtError;
  }
  if (!CJxFile::OpenRegularFile(in, CJxString(from), QIODevice::ReadOnly))
    return kRtError;
  // The source is read to its end before anything is written. Appending a file to itself therefore
  // adds its old content once, "abc" becoming "abcabc", and does not chase its own growing end.
  const QByteArray bytes = in.readAll();
  if (out.write(bytes) != bytes.size())
    return kRtError;
  if (size)
    *size = int(bytes.size());
  return kRtNormal;
}

int CKRTWrapper::krt_file_copyA(const char* source, const char* target, int append, int* size)
{
  return source && target ? krt_file_copyW(Conv(source).c_str(), Conv(target).c_str(), append, size) : kRtError;
}

// --- file names

int CKRTWrapper::krt_filename_directoryW(const wchar_t* name, wchar_t* out, int size)
{
  ResetVUDUZEZ();
  if (!name)
    return kRtError;
  // Backslashes are turned into slashes first, because QFileInfo does not split at them on every
  // platform. The result keeps the slashes.
  QString n = text(name);
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QString folder = QFileInfo(n).path();
  // A bare drive such as "C:" would mean the drive's current folder, so "C:\a.dwg" gives "C:/". A
  // name without a folder part gives ".".
  if (folder.size() == 2 && folder[1] == QLatin1Char(':'))
    folder += QLatin1Char('/');
  return copyText(folder, out, size);
}

int CKRTWrapper::krt_filename_baseW(const wchar_t* name, wchar_t* out, int size)
{
  ResetVUDUZEZ();
  if (!name)
    return kRtError;
  // baseName() stops at the first dot and suffix() starts after the last: "plan.v2.dwg" has the
  // base "plan" and the extension "dwg", and "v2" is in neither.
  return copyText(QFileInfo(text(name)).baseName(), out, size);
}

int CKRTWrapper::krt_filename_extensionW(const wchar_t* name, wchar_t* out, int size)
{
  ResetVUDUZEZ();
  if (!name)
    return kRtError;
  return copyText(QFileInfo(text(name)).suffix(), out, size);
}

// Finds a name that is free at the moment of the call; no file is created here.
int CKRTWrapper::krt_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension,
                                      wchar_t* out, int size)
{
  ResetVUDUZEZ();
  const QString p = text(pattern);
  QString dir, base, tail;
  // Without a pattern the folder and extension arguments are not looked at; the first such name is
  // "$VL~~001" in the temporary folder.
  if (p.isEmpty()) {
    dir = QDir::tempPath();
    base = QStringLiteral("$VL~~");
  } else {
    const QFileInfo info(p);
    // A relative pattern gives up its own folder part: "sub/log.txt" with folder "/work" and the
    // counter at 7 yields "/work/log008.txt". An absolute pattern keeps its folder and ignores the
    // argument.
    dir = QDir::isRelativePath(p) ? (folder && *folder ? text(folder) : QDir::tempPath()) : info.path();
    base = info.baseName();
    // The pattern's own suffix wins. The extension argument is added exactly as given, so it has
    // to bring its own dot.
    tail = !info.suffix().isEmpty() ? QLatin1Char('.') + info.suffix() : text(extension);
  }
  QString name;
  do
    name = QDir(dir).filePath(base + QString::asprintf("%03d", ++g_tempCounter) + tail);
  while (QFileInfo::exists(name));
  return copyText(QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), out, size);
}

namespace {
// The narrow form of a file-name operation through a wide work buffer.
template <class Op> int narrowName(CKRTWrapper& api, int size, char* out, Op op)
{
  // Runs op on a work buffer of size wide characters, then converts the text. The buffer is
  // converted whatever op returns, so op must leave a terminated string in it on all its paths.
  // The size also limits the bytes written to out, including the NUL.
  if (!out || size < 1)
    return kRtError;
  wchar_t* work = api.krt_strmallocW(size);
  if (!work)
    return kRtError;
  const int rc = op(work);
  const std::string bytes = CJxString(work).ansi_str();
  const size_t n = std::min(bytes.size(), size_t(size - 1));
  std::memcpy(out, bytes.c_str(), n);
  out[n] = 0;
  api.krt_strfreeW(work);
  return rc;
}
} // namespace

int CKRTWrapper::krt_filename_directoryA(const char* name, char* out, int size)
{
  if (!name)
    return kRtError;
  return narrowName(*this, size, out, [&](wchar_t* w) { return krt_filename_directoryW(Conv(name).c_str(), w, size); });
}

int CKRTWrapper::krt_filename_baseA(const char* name, char* out, int size)
{
  if (!name)
    return kRtError;
  return narrowName(*this, size, out, [&](wchar_t* w) { return krt_filename_baseW(Conv(name).c_str(), w, size); });
}

int CKRTWrapper::krt_filename_extensionA(const char* name, char* out, int size)
{
  if (!name)
    return kRtError;
  return narrowName(*this, size, out, [&](wchar_t* w) { return krt_filename_extensionW(Conv(name).c_str(), w, size); });
}

int CKRTWrapper::krt_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* out, int size)
{
  // Copied into strings of their own, because the Conv temporaries die at the end of each line
  // while the lambda needs the text later. Null pointers are still passed on as null.
  const std::wstring p = pattern ? Conv(pattern).c_str() : L"";
  const std::wstring f = folder ? Conv(folder).c_str() : L"";
  const std::wstring e = extension ? Conv(extension).c_str() : L"";
  return narrowName(*this, size, out, [&](wchar_t* w) {
    return krt_filename_mktempW(pattern ? p.c_str() : nullptr, folder ? f.c_str() : nullptr,
                                extension ? e.c_str() : nullptr, w, size);
  });
}

// --- folder listings

int CKRTWrapper::krt_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, krt_resbufW** out)
{
  ResetVUDUZEZ();
  if (!out)
    return kRtError;
  QDir::Filters filters = QDir::Hidden | QDir::NoSymLinks | QDir::System;
  // Mode 0 lists files and folders, 1 files, -1 folders; any other mode succeeds without touching
  // *out. NoDotAndDotDot is not set, so listings with folders also contain "." and ".." where the
  // pattern matches them.
  if (mode == 0)
    filters |= QDir::Files | QDir::Dirs;
  else if (mode == 1)
    filters |= QDir::Files;
  else if (mode == -1)
    filters |= QDir::Dirs;
  else
    return kRtNormal;
  const QDir dir(folder && *folder ? text(folder) : QDir::currentPath());
  const QString p = pattern && *pattern ? text(pattern) : QStringLiteral("*");
  resbuf_iW* chain = nullptr;
  // Entries are bare names without the folder, in no particular order.
  for (const QString& entry : dir.entryList(QStringList(p), filters, QDir::Unsorted)) {
    const std::wstring w = entry.toStdWString();
    if (krti_resbuf_addW(&chain, kRtString, w.c_str(), 0) != 0) {
      // A half-built chain is released here, so on kRtNoMemory the caller has nothing to free.
      krti_resbuf_freeW(chain);
      return kRtNoMemory;
    }
  }
  // Nothing listed leaves the caller's pointer as it was.
  if (chain)
    *out = &chain->item;
  return kRtNormal;
}

int CKRTWrapper::krt_directory_filesA(const char* folder, const char* pattern, int mode, krt_resbufA** out)
{
  if (!out)
    return kRtError;
  const std::wstring f = folder ? Conv(folder).c_str() : L"";
  const std::wstring p = pattern ? Conv(pattern).c_str() : L"";
  krt_resbufW* wide = nullptr;
  const int rc = krt_directory_filesW(folder ? f.c_str() : nullptr, pattern ? p.c_str() : nullptr, mode, &wide);
  // The wide chain is an intermediate and is released after conversion. An empty listing leaves
  // *out as it was, as in the wide form.
  if (wide) {
    *out = ConvertToA(wide, 0);
    krt_relrbW(wide);
  }
  return rc;
}

// --- the registry store

int CKRTWrapper::krt_registry_writeW(const wchar_t* key, const wchar_t* value, const wchar_t* data)
{
  // Key "App/Recent" with value "File1" is stored as "krt/App/Recent/File1". A slash inside the
  // value name is kept and makes a further level. Empty data is stored as an empty text; null data
  // is refused.
  ResetVUDUZEZ();
  const QString k = registryKey(text(key));
  const QString name = registryKey(text(value));
  if (k.isEmpty() || name.isEmpty() || !data)
    return kRtError;
  // The file is replaced as a whole, so the present entries are read first and written back
  // together with the new one; insert replaces an entry of the same key.
  QSettings::SettingsMap store = readRegistry();
  store.insert(kRegistryGroup + QLatin1Char('/') + k + QLatin1Char('/') + name, text(data));
  return writeRegistry(store) ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_registry_writeA(const char* key, const char* value, const char* data)
{
  if (!key || !value || !data)
    return kRtError;
  return krt_registry_writeW(Conv(key).c_str(), Conv(value).c_str(), Conv(data).c_str());
}

// Returns a chain that starts with the kind as a short, followed by the data. An entry that does
// not exist, or one of another type, gives null, as does running out of memory.
krt_resbufW* CKRTWrapper::krt_registry_readW(const wchar_t* key, const wchar_t* value)
{
  ResetVUDUZEZ();
  const QString k = registryKey(text(key));
  if (k.isEmpty())
    return nullptr;
  const QString name = registryKey(text(value));
  // Without a value name the key's own entry is read, "krt/k" and not "krt/k/name".
  const QVariant v =
    readRegistry().value(kRegistryGroup + QLatin1Char('/') + (name.isEmpty() ? k : k + QLatin1Char('/') + name));
  resbuf_iW* chain = nullptr;
  auto add = [&](int code, const void* item) { return krti_resbuf_addW(&chain, code, item, 0) == 0; };
  bool ok = true;
  // The kind as the store's type number: 2 an integer, 32 a long integer
  // (as other programs store one), 10 a text, 11 a list of texts.
  const int type = v.isValid() ? v.userType() : QMetaType::UnknownType;
  const short kind = short(type);
  switch (type) {
  case QMetaType::Int:
  case QMetaType::Long: {
    const std::int32_t n = std::int32_t(v.toLongLong());
    ok = add(kRtShort, &kind) && add(kRtLong, &n);
    break;
  }
  case QMetaType::QString: {
    const std::wstring w = v.toString().toStdWString();
    ok = add(kRtShort, &kind) && add(kRtString, w.c_str());
    break;
  }
  case QMetaType::QStringList: {
    ok = add(kRtShort, &kind);
    for (const QString& s : v.toStringList()) {
      // An empty text ends the list: "a", "", "b" comes back as the kind followed by "a" alone.
      if (s.isEmpty() || !ok)
        break;
      const std::wstring w = s.toStdWString();
      ok = add(kRtString, w.c_str());
    }
    break;
  }
  default: return nullptr;
  }
  if (!ok) {
    krti_resbuf_freeW(chain);
    return nullptr;
  }
  return chain ? &chain->item : nullptr;
}

krt_resbufA* CKRTWrapper::krt_registry_readA(const char* key, const char* value)
{
  if (!key)
    return nullptr;
  const std::wstring v = value ? Conv(value).c_str() : L"";
  krt_resbufW* wide = krt_registry_readW(Conv(key).c_str(), value ? v.c_str() : nullptr);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

// An empty key lists the entries directly in the group, while a null one gives null. No entries at
// all also gives null, so the result does not separate that from a failure.
krt_resbufW* CKRTWrapper::krt_registry_descendentsW(const wchar_t* key, short)
{
  ResetVUDUZEZ();
  const QString k = registryKey(text(key));
  if (!key)
    return nullptr;
  // The keys directly in the group, as QSettings lists them.
  const QString prefix = (k.isEmpty() ? kRegistryGroup : kRegistryGroup + QLatin1Char('/') + k) + QLatin1Char('/');
  const QSettings::SettingsMap store = readRegistry();
  QStringList names;
  // The map is sorted by key, so entries sharing the prefix stand together and the walk ends at
  // the first one without it. For the key "k", "krt/k/a" is listed as "a", while "krt/k/sub/x" is
  // passed over because of its further slash.
  for (auto it = store.lowerBound(prefix); it != store.cend() && it.key().startsWith(prefix); ++it)
    if (!it.key().midRef(prefix.size()).contains(QLatin1Char('/')))
      names << it.key().mid(prefix.size());
  resbuf_iW* chain = nullptr;
  for (const QString& n : names) {
    const std::wstring w = n.toStdWString();
    if (krti_resbuf_addW(&chain, kRtString, w.c_str(), 0) != 0) {
      krti_resbuf_freeW(chain);
      return nullptr;
    }
  }
  return chain ? &chain->item : nullptr;
}

krt_resbufA* CKRTWrapper::krt_registry_descendentsA(const char* key, short kind)
{
  if (!key)
    return nullptr;
  krt_resbufW* wide = krt_registry_descendentsW(Conv(key).c_str(), kind);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

int CKRTWrapper::krt_registry_deleteW(const wchar_t* key, const wchar_t*)
{
  ResetVUDUZEZ();
  const QString k = registryKey(text(key));
  if (k.isEmpty())
    return kRtError;
  // The key and everything below it.
  const QString path = kRegistryGroup + QLatin1Char('/') + k;
  // The closing slash keeps neighbours apart: deleting "a" takes "krt/a" and "krt/a/x" but leaves
  // "krt/ab".
  const QString below = path + QLatin1Char('/');
  QSettings::SettingsMap store = readRegistry();
  bool removed = store.remove(path) > 0;
  for (auto it = store.lowerBound(below); it != store.end() && it.key().startsWith(below);) {
    // erase() invalidates the iterator and returns the next one, which is why the loop header has
    // no increment.
    it = store.erase(it);
    removed = true;
  }
  // When nothing was there to remove, the store is not rewritten and the call still counts as a
  // success.
  return !removed || writeRegistry(store) ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_registry_deleteA(const char* key, const char* value)
{
  if (!key)
    return kRtError;
  return krt_registry_deleteW(Conv(key).c_str(), nullptr);
}
