#include "CJxSettingsImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxXmlSettingsFormat.h"
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <CJxUnitsFormatter.h>
#include <CJxUtils.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtDebug>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <sys/stat.h>

QSettings::Format CJxSettingsImpl::s_XmlFormat = QSettings::InvalidFormat;

namespace {

// The kinds of value that a result-buffer code carries.
enum class CodeClass { String, Bool, Int8, Int16, Int32, Int64, Double, Binary, Other };

CodeClass classifyCode(int code)
{
  if (code == 5005) return CodeClass::String;
  if (code == 5010) return CodeClass::Int32;
  if (code == 5003) return CodeClass::Int16;
  if (code == 5001 || code == 5004) return CodeClass::Double;
  if (code >= 5000) return CodeClass::Other;
  // Code 2 is a name (block, entity type), not a text: like the layer,
  // handle and id classes it is not stored.
  if (code == 1 || code == 3 || code == 4 || code == 100 || code == 102 || (code >= 300 && code <= 309) ||
      (code >= 410 && code <= 419) || (code >= 430 && code <= 439) || (code >= 470 && code <= 479) ||
      code == 999 || code == 1000 || code == 1002 || (code >= 1006 && code <= 1009))
    return CodeClass::String;
  if (code >= 40 && code <= 59) return CodeClass::Double;
  if ((code >= 140 && code <= 149) || (code >= 460 && code <= 469) || (code >= 1040 && code <= 1059))
    return CodeClass::Double;
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 279) ||
      (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070))
    return CodeClass::Int16;
  if (code >= 280 && code <= 289) return CodeClass::Int8;
  if (code >= 290 && code <= 299) return CodeClass::Bool;
  if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) ||
      code == 1071)
    return CodeClass::Int32;
  if (code >= 160 && code <= 169) return CodeClass::Int64;
  if ((code >= 310 && code <= 319) || code == 1004) return CodeClass::Binary;
  return CodeClass::Other;
}

OdResBufPtr emptyOfKind(CJxSettings::ValueType type)
{
  switch (type) {
  case CJxSettings::kTypeInt32: return OdResBuf::newRb(5010, 0);
  case CJxSettings::kTypeInt64: { OdResBufPtr rb = OdResBuf::newRb(160); rb->setInt64(0); return rb; }
  case CJxSettings::kTypeDouble: return OdResBuf::newRb(5001, 0.0);
  case CJxSettings::kTypeString: return OdResBuf::newRb(5005, OdString());
  case CJxSettings::kTypeBinary: { OdResBufPtr rb = OdResBuf::newRb(310); rb->setBinaryChunk({}); return rb; }
  default: return OdResBuf::newRb(5000);
  }
}

// Names go to QSettings in lower case: Qt keeps the case of custom formats
// on this platform, and the store must match names without regard to it.
QString lower(const CJxString& name)
{
  QString text = name.toQString();
  for (const QChar c : text)
    if (c.unicode() >= 0x80 || (c.unicode() >= 'A' && c.unicode() <= 'Z'))
      return text.toLower();
  return text;
}

std::vector<CJxString> toVector(const QStringList& list)
{
  std::vector<CJxString> result;
  result.reserve(size_t(list.size()));
  for (const QString& s : list)
    result.emplace_back(s);
  return result;
}

bool containsNoCase(const QStringList& list, const QString& name)
{
  for (const QString& s : list)
    if (s.compare(name, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

template <class T> T convertOrZero(const QVariant& value)
{
  if (value.userType() == qMetaTypeId<T>())
    return value.value<T>();
  QVariant copy(value);
  if (copy.isValid() && copy.convert(qMetaTypeId<T>()))
    return copy.value<T>();
  return T();
}

} // namespace

CJxSettingsImpl::CJxSettingsImpl(QSettings::Scope scope, const CJxString& profileFileName, bool backupCopy)
  : m_scope(scope), m_profileFileName(profileFileName), m_backupCopy(backupCopy)
{
  Begin();
}

CJxSettingsImpl::~CJxSettingsImpl() { End(); }

void CJxSettingsImpl::OnCreate()
{
  if (s_XmlFormat != QSettings::InvalidFormat)
    return;
  s_XmlFormat = QSettings::registerFormat(QStringLiteral("xml"), &CJxSettingsImpl::ReadXmlFile,
                                          &CJxSettingsImpl::WriteXmlFile, Qt::CaseInsensitive);
}

void CJxSettingsImpl::OnDestroy() {}

bool CJxSettingsImpl::WriteXmlFile(QIODevice& device, const QSettings::SettingsMap& map)
{
  return CJxXmlSettingsFormat::WriteXmlFile(device, map);
}

bool CJxSettingsImpl::ReadXmlFile(QIODevice& device, QSettings::SettingsMap& map)
{
  return CJxXmlSettingsFormat::ReadXmlFile(device, map);
}


namespace {

// What stands at a file's name, to tell whether it changed since it was
// read or written.
// Whether the file is one of the program's shipped default files (its
// "Default Files" folder beside the program's own): read only, and never
// written by the program, so a link there is the installation's (a
// packager links the shipped files), not one put in place of a file the
// program writes.
bool isShippedFile(const QString& path)
{
  const QString shipped = QDir::cleanPath(CJxUtils::applicationDirPath().toQString() +
                                          QStringLiteral("/../Default Files"));
  return !shipped.isEmpty() && QDir::cleanPath(path).startsWith(shipped + QLatin1Char('/'));
}

struct FileStamp {
  bool there = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  qint64 modified = 0;

  static FileStamp Of(const QString& path)
  {
    FileStamp stamp;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
      return stamp;
    stamp.there = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
  }
  bool operator==(const FileStamp& o) const
  {
    return there == o.there && device == o.device && inode == o.inode && size == o.size && modified == o.modified;
  }
};

// A key path as QSettings makes it: no slash at either end, none doubled.
QString normalised(const QString& path)
{
  const int n = path.size();
  bool clean = n == 0 || (path.at(0) != QLatin1Char('/') && path.at(n - 1) != QLatin1Char('/'));
  for (int i = 1; clean && i < n; ++i)
    clean = !(path.at(i) == QLatin1Char('/') && path.at(i - 1) == QLatin1Char('/'));
  if (clean)
    return path;
  return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

} // namespace

// The settings of one file, shared by the stores open on it (as the
// stores of one file shared QSettings' cache): what the file held when it
// was last read, with the changes made since, which a write puts on what
// the file holds by then.
struct CJxSettingsImpl::Shared {
  QString path;                   // empty: kept in memory only
  QSettings::SettingsMap values;  // every key, in lower case
  QSettings::SettingsMap added;   // set since the file was last read or written
  QSet<QString> removed;          // removed since then
  bool read = false;
  FileStamp stamp;                // of the name when last read or written

  bool Dirty() const { return !added.isEmpty() || !removed.isEmpty(); }
  // The first key at or after the group's own keys, and the group's prefix.
  QSettings::SettingsMap::const_iterator From(const QString& group, QString& prefix) const
  {
    prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    return values.lowerBound(prefix);
  }
  // The names of the group's keys (groups false) or child groups (true).
  QStringList Children(const QString& group, bool groups) const
  {
    QString prefix;
    QStringList names;
    for (auto it = From(group, prefix); it != values.cend() && it.key().startsWith(prefix); ++it) {
      const QStringRef rest = it.key().midRef(prefix.size());
      const int slash = rest.indexOf(QLatin1Char('/'));
      if (groups && slash > 0) {
        const QString name = rest.left(slash).toString();
        if (names.isEmpty() || names.last() != name)
          names.append(name);
      } else if (!groups && slash < 0) {
        names.append(rest.toString());
      }
    }
    // In name order, as QSettings lists them ("a.b/..." sorts before
    // "a/..." among the keys, "a" before "a.b" among the names).
    if (groups) {
      std::sort(names.begin(), names.end());
      names.erase(std::unique(names.begin(), names.end()), names.end());
    }
    return names;
  }
  bool AnyUnder(const QString& group) const
  {
    QString prefix;
    const auto it = From(group, prefix);
    return it != values.cend() && it.key().startsWith(prefix);
  }
  void Set(const QString& key, const QVariant& value)
  {
    values.insert(key, value);
    added.insert(key, value);
    removed.remove(key);
  }
  // The key and everything beneath it; an empty key: everything.
  void Remove(const QString& key)
  {
    QStringList gone;
    if (values.contains(key))
      gone.append(key);
    QString prefix;
    for (auto it = From(key, prefix); it != values.cend() && it.key().startsWith(prefix); ++it)
      gone.append(it.key());
    for (const QString& k : qAsConst(gone)) {
      values.remove(k);
      added.remove(k);
      removed.insert(k);
    }
  }
  // What the file holds now, with the changes made here put on it.
  void Merge(QSettings::SettingsMap fromFile)
  {
    for (const QString& k : qAsConst(removed))
      fromFile.remove(k);
    for (auto it = added.cbegin(); it != added.cend(); ++it)
      fromFile.insert(it.key(), it.value());
    values.swap(fromFile);
  }
};

namespace {

// The stores open on each file, by its absolute path.
std::map<QString, std::weak_ptr<CJxSettingsImpl::Shared>>& openFiles()
{
  static std::map<QString, std::weak_ptr<CJxSettingsImpl::Shared>> files;
  return files;
}

// The keys of a settings file as the store holds them: in lower case, no
// slash doubled or at either end.
bool inStoredForm(const QString& key)
{
  for (const QChar c : key)
    if ((c.unicode() >= 'A' && c.unicode() <= 'Z') || c.unicode() >= 0x80)
      return key == normalised(key.toLower());
  return key == normalised(key);
}

QSettings::SettingsMap storedKeys(const QSettings::SettingsMap& read)
{
  bool asRead = true;
  for (auto it = read.cbegin(); asRead && it != read.cend(); ++it)
    asRead = inStoredForm(it.key());
  if (asRead)
    return read;
  QSettings::SettingsMap keys;
  for (auto it = read.cbegin(); it != read.cend(); ++it)
    keys.insert(normalised(it.key().toLower()), it.value());
  return keys;
}

} // namespace

bool CJxSettingsImpl::ReadXmlFile(const QString& path, QSettings::SettingsMap& map)
{
  QByteArray bytes;
  if (!CJxRegularFile::Read(path, kMaxFileBytes, bytes))
    return false;
  QBuffer buffer(&bytes);
  QSettings::SettingsMap read;
  if (!buffer.open(QIODevice::ReadOnly) || !ReadXmlFile(buffer, read))
    return false;
  map = storedKeys(read);
  return true;
}

void CJxSettingsImpl::Begin()
{
  if (m_shared)
    return;
  if (s_XmlFormat == QSettings::InvalidFormat)
    OnCreate();
  const QString name = m_profileFileName.toQString();
  QString path;
  // Only a full path names an existing file (or whatever else stands at a
  // name, which the reading below refuses): a profile's folder name must
  // not pick up a file of that name in the folder the process runs in.
  const QFileInfo given(name);
  if (!name.isEmpty() && given.isAbsolute() && (given.exists() || given.isSymLink())) {
    path = name;
  } else {
    path = CJxProfileManagerImpl::GetFileName(m_scope, m_profileFileName, m_backupCopy);
    // A bare name that names no profile file is kept in memory only: it must
    // not become a file in whatever folder the process runs in.
    if (path.isEmpty() && QFileInfo(name).isAbsolute())
      path = name;
  }
  if (!path.isEmpty())
    path = QFileInfo(path).absoluteFilePath();
  m_filePath = path;
  if (path.isEmpty()) {
    m_shared = std::make_shared<Shared>();
    return;
  }
  std::weak_ptr<Shared>& open = openFiles()[path];
  m_shared = open.lock();
  if (!m_shared) {
    m_shared = std::make_shared<Shared>();
    m_shared->path = path;
    open = m_shared;
  }
  Refresh();
}

void CJxSettingsImpl::Refresh()
{
  Shared& shared = *m_shared;
  if (shared.path.isEmpty())
    return;
  const FileStamp now = FileStamp::Of(shared.path);
  if (shared.read && now == shared.stamp)
    return;
  shared.read = true;
  shared.stamp = now;
  QSettings::SettingsMap fromFile;
  const QString shown = QDir::toNativeSeparators(shared.path);
  // A shipped file is read where a link at its name points, though still
  // only from a regular file there.
  const bool shipped = isShippedFile(shared.path);
  const QString target = shipped && QFileInfo(shared.path).isSymLink() ? QFileInfo(shared.path).canonicalFilePath()
                                                                       : QString();
  const QString kind = CJxRegularFile::KindAt(target.isEmpty() ? shared.path : target);
  if (!now.there) {
    // No file yet: the store starts empty and makes it when it writes.
  } else if (!kind.isEmpty()) {
    // Only a regular file of its own is a settings file: a named pipe there
    // would hold the start for ever, and what a link names is not the
    // user's settings to read (a save puts a file in the link's place).
    // Said once for each file, however often its stores open.
    static QSet<QString> told;
    if (!told.contains(shared.path)) {
      told.insert(shared.path);
      qWarning("The settings file %s is %s, not a regular file: it is not read, and the settings start from "
               "their defaults.",
               qPrintable(shown), qPrintable(kind));
    }
  } else {
    QByteArray bytes;
    QString why;
    auto readFile = [&]() {
      return shipped ? CJxRegularFile::Read(shared.path, kMaxFileBytes, bytes, &why)
                     : CJxRegularFile::ReadOwn(shared.path, kMaxFileBytes, bytes, &why);
    };
    if (QFileInfo(shared.path).size() <= kMaxFileBytes && !readFile()) {
      if (CJxRegularFile::KindAt(target.isEmpty() ? shared.path : target).isEmpty()) {
        // A file that is there but cannot be read is left alone: the store
        // keeps its changes in memory so that nothing overwrites it.
        qWarning("The settings file %s could not be read (%s); changes to it are not saved.", qPrintable(shown),
                 qPrintable(why));
        Detach();
        return;
      }
      qWarning("The settings file %s is %s, not a regular file: it is not read, and the settings start from "
               "their defaults.",
               qPrintable(shown), qPrintable(why));
    } else {
      // An empty file is no settings file of ours either (nor one too large
      // for one): it is damaged like any other that does not parse.
      QBuffer buffer(&bytes);
      if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly) || !ReadXmlFile(buffer, fromFile)) {
        SetCorruptFileAside();
        return;
      }
    }
  }
  shared.Merge(storedKeys(fromFile));
}

void CJxSettingsImpl::Detach()
{
  auto alone = std::make_shared<Shared>(*m_shared);
  alone->path.clear();
  alone->read = true;
  m_shared = alone;
  m_filePath.clear();
}

QString CJxSettingsImpl::SetFileAside(const QString& path)
{
  QString aside = path + QStringLiteral(".corrupt");
  for (int i = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++i)
    aside = path + QStringLiteral(".corrupt") + QString::number(i);
  return QFile::rename(path, aside) ? aside : QString();
}

void CJxSettingsImpl::SetCorruptFileAside()
{
  Shared& shared = *m_shared;
  const QString aside = SetFileAside(shared.path);
  if (!aside.isEmpty()) {
    m_corruptCopyPath = aside;
    qWarning("The settings file %s could not be read; it was kept as %s and the settings start from their "
             "defaults.",
             qPrintable(QDir::toNativeSeparators(shared.path)), qPrintable(QDir::toNativeSeparators(aside)));
    shared.stamp = FileStamp::Of(shared.path);
    shared.Merge(QSettings::SettingsMap());
  } else {
    // The file stays where it is; the store keeps its changes in memory so
    // that nothing overwrites it.
    qWarning("The settings file %s could not be read nor set aside; changes to it are not saved.",
             qPrintable(QDir::toNativeSeparators(shared.path)));
    shared.Merge(QSettings::SettingsMap());
    Detach();
  }
}

bool CJxSettingsImpl::WriteOut()
{
  Shared& shared = *m_shared;
  if (shared.path.isEmpty() || !shared.Dirty())
    return true;
  // What another writer put in the file meanwhile stays, under the changes
  // made here.
  Refresh();
  if (shared.path.isEmpty() || !shared.Dirty())
    return true;
  // The file is made whole in memory first: one larger than a settings
  // file may be would not be read again (the next start would set it aside
  // and begin from the defaults), so it is not written at all, and the file
  // on disk keeps what it held.
  QByteArray bytes;
  if (!MakeFile(shared.path, shared.values, bytes))
    return false;
  const QString folder = QFileInfo(shared.path).absolutePath();
  if (!QFileInfo(folder).isDir())
    QDir().mkpath(folder);
  // The user's settings are the user's alone; the file replaces whatever
  // stands at its name (a link there, never what it names).
  CJxReplacingFile file(shared.path);
  file.SetPermissions(0600);
  const bool written = file.Open() && file.Device().write(bytes) == bytes.size() && file.Commit();
  if (!written) {
    qWarning("The settings file %s could not be written: %s", qPrintable(QDir::toNativeSeparators(shared.path)),
             qPrintable(file.ErrorString()));
    return false;
  }
  shared.added.clear();
  shared.removed.clear();
  shared.stamp = FileStamp::Of(shared.path);
  return true;
}

bool CJxSettingsImpl::MakeFile(const QString& path, const QSettings::SettingsMap& map, QByteArray& bytes)
{
  bytes.clear();
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteXmlFile(buffer, map);
  }
  if (bytes.size() <= kMaxFileBytes)
    return true;
  qWarning("The settings file %s was not written: its settings take %lld bytes, more than the %lld bytes a "
           "settings file may hold; the file keeps what it held.",
           qPrintable(QDir::toNativeSeparators(path)), qint64(bytes.size()), qint64(kMaxFileBytes));
  bytes.clear();
  return false;
}

bool CJxSettingsImpl::End()
{
  if (!m_shared)
    return !m_lastWriteFailed;
  m_lastWriteFailed = !WriteOut();
  const QString path = m_shared->path;
  m_shared.reset();
  if (!path.isEmpty()) {
    auto& files = openFiles();
    const auto it = files.find(path);
    if (it != files.end() && it->second.expired())
      files.erase(it);
  }
  return !m_lastWriteFailed;
}

bool CJxSettingsImpl::Flush()
{
  // A write that fails leaves the store open with its changes, so that
  // they are not lost to a file read again that never got them.
  if (m_shared && !WriteOut()) {
    m_lastWriteFailed = true;
    return false;
  }
  const bool written = End();
  Begin();
  return written;
}

QString CJxSettingsImpl::KeyPath(const CJxString& group, const CJxString& key)
{
  // Settings are mostly read and written group by group, a few groups in
  // turn: each group's path is made once.
  if (group.str() != m_lastGroup.str()) {
    m_lastGroup = group;
    auto known = m_groupPaths.find(group.str());
    if (known == m_groupPaths.end()) {
      if (m_groupPaths.size() >= kKeptGroupPaths)
        m_groupPaths.clear();
      known = m_groupPaths.emplace(group.str(), lower(group)).first;
    }
    m_lastGroupPath = known->second;
  }
  // A key of ASCII (as good as every key) goes in lower case straight
  // behind the group's path: one string made, no conversion of its own.
  const std::wstring& name = key.str();
  const int groupLength = m_lastGroupPath.size();
  const int slash = groupLength > 0 && !name.empty() ? 1 : 0;
  QString path(groupLength + slash + int(name.size()), Qt::Uninitialized);
  QChar* out = path.data();
  std::copy(m_lastGroupPath.constBegin(), m_lastGroupPath.constEnd(), out);
  out += groupLength;
  if (slash)
    *out++ = QLatin1Char('/');
  for (const wchar_t c : name) {
    if (std::uint32_t(c) >= 0x80) {
      const QString k = lower(key);
      if (m_lastGroupPath.isEmpty() || k.isEmpty())
        return normalised(m_lastGroupPath + k);
      return normalised(m_lastGroupPath + QLatin1Char('/') + k);
    }
    *out++ = QChar(ushort(c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c));
  }
  return normalised(path);
}

QVariant CJxSettingsImpl::ReadValue(const CJxString& group, const CJxString& key)
{
  if (!m_shared)
    return QVariant();
  return m_shared->values.value(KeyPath(group, key));
}

void CJxSettingsImpl::WriteValue(const CJxString& group, const CJxString& key, const QVariant& value)
{
  if (!m_shared)
    return;
  Put(KeyPath(group, key), value);
}

void CJxSettingsImpl::Put(const QString& path, const QVariant& value)
{
  // A value the store holds already is not set again, so that the file is
  // written only when something in it changed.
  const auto held = m_shared->values.constFind(path);
  if (held != m_shared->values.cend() && held->isValid() && *held == value)
    return;
  m_shared->Set(path, value);
}

bool CJxSettingsImpl::HasGroup(const CJxString& group)
{
  if (!m_shared)
    return false;
  const QString path = lower(group);
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0)
    return containsNoCase(m_shared->Children(QString(), true), path);
  return HasGroup(CJxString(path.left(slash)), CJxString(path.mid(slash + 1)));
}

bool CJxSettingsImpl::HasGroup(CJxString group, CJxString subGroup)
{
  if (!m_shared)
    return false;
  return containsNoCase(m_shared->Children(normalised(lower(group)), true), lower(subGroup));
}

bool CJxSettingsImpl::HasKey(const CJxString& group, const CJxString& key)
{
  if (!m_shared)
    return false;
  // The key's whole path, as a read asks for it.
  return m_shared->values.contains(KeyPath(group, key));
}

std::vector<CJxString> CJxSettingsImpl::GetGroups(const CJxString& group)
{
  if (!m_shared)
    return {};
  return toVector(m_shared->Children(normalised(lower(group)), true));
}

std::vector<CJxString> CJxSettingsImpl::GetKeys(const CJxString& group)
{
  if (!m_shared)
    return {};
  return toVector(m_shared->Children(normalised(lower(group)), false));
}

QStringList CJxSettingsImpl::GetKeyNames(const CJxString& group)
{
  if (!m_shared)
    return {};
  return m_shared->Children(normalised(lower(group)), false);
}

bool CJxSettingsImpl::HasSubGroups(const CJxString& group)
{
  if (!m_shared)
    return false;
  return !m_shared->Children(normalised(lower(group)), true).isEmpty();
}

CJxSettings::ValueType CJxSettingsImpl::GetType(const CJxString& group, const CJxString& key)
{
  const QVariant value = ReadValue(group, key);
  switch (value.userType()) {
  case QMetaType::Int: return kTypeInt32;
  case QMetaType::LongLong:
  case QMetaType::ULongLong: return kTypeInt64;
  case QMetaType::Double: return kTypeDouble;
  case QMetaType::QString: return kTypeString;
  case QMetaType::QByteArray: return kTypeBinary;
  default: return kTypeNone;
  }
}

OdResBufPtr CJxSettingsImpl::Read(const CJxString& group, const CJxString& key, ValueType type)
{
  const QVariant value = ReadValue(group, key);
  switch (value.userType()) {
  case QMetaType::Int:
    return OdResBuf::newRb(5010, value.toInt());
  case QMetaType::LongLong:
  case QMetaType::ULongLong: {
    OdResBufPtr rb = OdResBuf::newRb(160);
    rb->setInt64(value.toLongLong());
    return rb;
  }
  case QMetaType::Double:
    return OdResBuf::newRb(5001, value.toDouble());
  case QMetaType::QString:
    return OdResBuf::newRb(5005, CJxString(value.toString()).toOdString());
  case QMetaType::QByteArray: {
    const QByteArray bytes = value.toByteArray();
    OdResBufPtr rb = OdResBuf::newRb(310);
    rb->setBinaryChunk(std::vector<OdUInt8>(bytes.begin(), bytes.end()));
    return rb;
  }
  default:
    return emptyOfKind(type);
  }
}

void CJxSettingsImpl::Write(const CJxString& group, const CJxString& key, OdResBufPtr value)
{
  if (value.isNull() || !m_shared)
    return;
  const QString k = KeyPath(group, key);
  switch (classifyCode(value->restype())) {
  case CodeClass::String:
    Put(k, CJxString(value->getString()).toQString());
    break;
  case CodeClass::Bool:
    Put(k, value->getBool() ? 1 : 0);
    break;
  case CodeClass::Int8:
    Put(k, int(OdInt8(value->getInt32())));
    break;
  case CodeClass::Int16:
    Put(k, int(value->getInt16()));
    break;
  case CodeClass::Int32:
    Put(k, int(value->getInt32()));
    break;
  case CodeClass::Double:
    Put(k, value->getDouble());
    break;
  case CodeClass::Binary: {
    const std::vector<OdUInt8>& chunk = value->getBinaryChunk();
    Put(k, QByteArray(reinterpret_cast<const char*>(chunk.data()), int(chunk.size())));
    break;
  }
  case CodeClass::Int64:
    Put(k, qlonglong(value->getInt64()));
    break;
  case CodeClass::Other:
    break;
  }
}

void CJxSettingsImpl::RemoveKey(const CJxString& group, const CJxString& key)
{
  if (!m_shared)
    return;
  // Removing what is not there (no key and no group by that path) writes nothing.
  const QString path = KeyPath(group, key);
  if (m_shared->values.contains(path) || m_shared->AnyUnder(path))
    m_shared->Remove(path);
}

void CJxSettingsImpl::RemoveGroup(const CJxString& group)
{
  if (!m_shared)
    return;
  const QString path = normalised(lower(group));
  if (m_shared->AnyUnder(path))
    m_shared->Remove(path);
}

bool CJxSettingsImpl::IsEmpty()
{
  if (m_shared)
    return m_shared->values.isEmpty();
  Begin();
  const bool empty = m_shared->values.isEmpty();
  End();
  return empty;
}

CJxString CJxSettingsImpl::Read(const CJxString& group, const CJxString& key)
{
  return CJxString(Read<QString>(group, key));
}

template <> void CJxSettingsImpl::Write<bool>(const CJxString& g, const CJxString& k, bool v) { WriteValue(g, k, v); }
template <> void CJxSettingsImpl::Write<int>(const CJxString& g, const CJxString& k, int v) { WriteValue(g, k, v); }
template <> void CJxSettingsImpl::Write<unsigned int>(const CJxString& g, const CJxString& k, unsigned int v)
{
  WriteValue(g, k, QVariant::fromValue<uint>(v));
}
template <> void CJxSettingsImpl::Write<short>(const CJxString& g, const CJxString& k, short v)
{
  WriteValue(g, k, QVariant::fromValue<short>(v));
}
template <> void CJxSettingsImpl::Write<unsigned long>(const CJxString& g, const CJxString& k, unsigned long v)
{
  WriteValue(g, k, QVariant::fromValue<ulong>(v));
}
template <> void CJxSettingsImpl::Write<double>(const CJxString& g, const CJxString& k, double v) { WriteValue(g, k, v); }
template <> void CJxSettingsImpl::Write<QString>(const CJxString& g, const CJxString& k, QString v) { WriteValue(g, k, v); }
template <> void CJxSettingsImpl::Write<QByteArray>(const CJxString& g, const CJxString& k, QByteArray v)
{
  WriteValue(g, k, v);
}
template <> void CJxSettingsImpl::Write<OdString>(const CJxString& g, const CJxString& k, OdString v)
{
  WriteValue(g, k, CJxString(v).toQString());
}
template <> void CJxSettingsImpl::Write<CJxString>(const CJxString& g, const CJxString& k, CJxString v)
{
  WriteValue(g, k, v.toQString());
}
template <> void CJxSettingsImpl::Write<signed char>(const CJxString& g, const CJxString& k, signed char v)
{
  Write<int>(g, k, int(v));
}
template <> void CJxSettingsImpl::Write<OdDb::LineWeight>(const CJxString& g, const CJxString& k, OdDb::LineWeight v)
{
  Write<int>(g, k, int(v));
}
template <> void CJxSettingsImpl::Write<OdDb::ProxyImage>(const CJxString& g, const CJxString& k, OdDb::ProxyImage v)
{
  Write<int>(g, k, int(v));
}

template <> bool CJxSettingsImpl::Read<bool>(const CJxString& g, const CJxString& k) { return convertOrZero<bool>(ReadValue(g, k)); }
template <> int CJxSettingsImpl::Read<int>(const CJxString& g, const CJxString& k) { return convertOrZero<int>(ReadValue(g, k)); }
template <> short CJxSettingsImpl::Read<short>(const CJxString& g, const CJxString& k) { return convertOrZero<short>(ReadValue(g, k)); }
template <> long long CJxSettingsImpl::Read<long long>(const CJxString& g, const CJxString& k)
{
  return convertOrZero<qlonglong>(ReadValue(g, k));
}
template <> double CJxSettingsImpl::Read<double>(const CJxString& g, const CJxString& k)
{
  return convertOrZero<double>(ReadValue(g, k));
}
template <> QString CJxSettingsImpl::Read<QString>(const CJxString& g, const CJxString& k)
{
  return convertOrZero<QString>(ReadValue(g, k));
}
template <> QByteArray CJxSettingsImpl::Read<QByteArray>(const CJxString& g, const CJxString& k)
{
  return convertOrZero<QByteArray>(ReadValue(g, k));
}
template <> OdString CJxSettingsImpl::Read<OdString>(const CJxString& g, const CJxString& k)
{
  return CJxString(Read<QString>(g, k)).toOdString();
}
template <> CJxString CJxSettingsImpl::Read<CJxString>(const CJxString& g, const CJxString& k)
{
  return CJxString(Read<QString>(g, k));
}

// A point stored as text, read as a point typed without a drawing (decimal
// units, world coordinates, relative input from the origin); text that is
// no point gives the origin.
template <> OdGePoint2d CJxSettingsImpl::Read<OdGePoint2d>(const CJxString& g, const CJxString& k)
{
  const CJxUnitsFormatter formatter;
  OdGePoint3d point(0, 0, 0);
  formatter.StringToPoint(CJxString(Read<QString>(g, k)), 0, &point, point);
  return OdGePoint2d(point.x, point.y);
}

CJxSettingsImpl* GetSettingsImpl()
{
  CJxProfileManagerImpl* manager = CJxProfileManagerImpl::GetInstance();
  CJxProfileImpl* profile = manager ? manager->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSettingsImpl() : nullptr;
}
