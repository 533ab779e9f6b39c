#include "CJxSettingsImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxXmlSettingsFormat.h"
#include <CJxRegularFile.h>
#include <CJxUnitsFormatter.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtDebug>
#include <algorithm>
#include <cstdint>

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
  if ((code >= 1 && code <= 4) || code == 100 || code == 102 || (code >= 300 && code <= 309) ||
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

bool CJxSettingsImpl::ReadXmlFile(const QString& path, QSettings::SettingsMap& map)
{
  QByteArray bytes;
  if (!CJxRegularFile::Read(path, kMaxFileBytes, bytes))
    return false;
  QBuffer buffer(&bytes);
  return buffer.open(QIODevice::ReadOnly) && ReadXmlFile(buffer, map);
}

void CJxSettingsImpl::Begin()
{
  if (m_settings)
    return;
  if (s_XmlFormat == QSettings::InvalidFormat)
    OnCreate();
  const QString name = m_profileFileName.toQString();
  QString path;
  // Only a full path names an existing file: a profile's folder name must
  // not pick up a file of that name in the folder the process runs in.
  if (!name.isEmpty() && QFileInfo(name).isAbsolute() && QFileInfo(name).isFile()) {
    path = name;
  } else {
    path = CJxProfileManagerImpl::GetFileName(m_scope, m_profileFileName, m_backupCopy);
    // A bare name that names no profile file is kept in memory only: it must
    // not become a file in whatever folder the process runs in.
    if (path.isEmpty() && QFileInfo(name).isAbsolute())
      path = name;
  }
  m_filePath = path;
  m_settings = new QSettings(path, s_XmlFormat);
  // QSettings takes an empty file for an empty store without reading it;
  // no settings file of ours is empty, so it is damaged like any other.
  const QFileInfo info(path);
  const bool empty = !path.isEmpty() && info.isFile() && info.size() == 0;
  if ((m_settings->status() == QSettings::FormatError || empty) && !path.isEmpty())
    SetCorruptFileAside();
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
  delete m_settings;
  m_settings = nullptr;
  const QString aside = SetFileAside(m_filePath);
  if (!aside.isEmpty()) {
    m_corruptCopyPath = aside;
    qWarning("The settings file %s could not be read; it was kept as %s and the settings start from their "
             "defaults.",
             qPrintable(QDir::toNativeSeparators(m_filePath)), qPrintable(QDir::toNativeSeparators(aside)));
    m_settings = new QSettings(m_filePath, s_XmlFormat);
  } else {
    // The file stays where it is; the store keeps its changes in memory so
    // that nothing overwrites it.
    qWarning("The settings file %s could not be read nor set aside; changes to it are not saved.",
             qPrintable(QDir::toNativeSeparators(m_filePath)));
    m_settings = new QSettings(QString(), s_XmlFormat);
    m_filePath.clear();
  }
}

bool CJxSettingsImpl::End()
{
  if (!m_settings)
    return !m_lastWriteFailed;
  m_settings->sync();
  m_lastWriteFailed = !m_filePath.isEmpty() && m_settings->status() == QSettings::AccessError;
  if (m_lastWriteFailed)
    qWarning("The settings file %s could not be written.", qPrintable(QDir::toNativeSeparators(m_filePath)));
  delete m_settings;
  m_settings = nullptr;
  return !m_lastWriteFailed;
}

bool CJxSettingsImpl::Flush()
{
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
        return m_lastGroupPath + k;
      return m_lastGroupPath + QLatin1Char('/') + k;
    }
    *out++ = QChar(ushort(c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c));
  }
  return path;
}

QVariant CJxSettingsImpl::ReadValue(const CJxString& group, const CJxString& key)
{
  if (!m_settings)
    return QVariant();
  return m_settings->value(KeyPath(group, key), QVariant());
}

void CJxSettingsImpl::WriteValue(const CJxString& group, const CJxString& key, const QVariant& value)
{
  if (!m_settings)
    return;
  Put(KeyPath(group, key), value);
}

void CJxSettingsImpl::Put(const QString& path, const QVariant& value)
{
  // A value the store holds already is not set again, so that the file is
  // written only when something in it changed.
  const QVariant held = m_settings->value(path);
  if (held.isValid() && held == value)
    return;
  m_settings->setValue(path, value);
}

bool CJxSettingsImpl::HasGroup(const CJxString& group)
{
  if (!m_settings)
    return false;
  const QString path = lower(group);
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0)
    return containsNoCase(m_settings->childGroups(), path);
  return HasGroup(CJxString(path.left(slash)), CJxString(path.mid(slash + 1)));
}

bool CJxSettingsImpl::HasGroup(CJxString group, CJxString subGroup)
{
  if (!m_settings)
    return false;
  m_settings->beginGroup(lower(group));
  const QStringList groups = m_settings->childGroups();
  m_settings->endGroup();
  return containsNoCase(groups, lower(subGroup));
}

bool CJxSettingsImpl::HasKey(const CJxString& group, const CJxString& key)
{
  if (!m_settings)
    return false;
  // The key's whole path, as a read asks for it: no group entered and left.
  return m_settings->contains(KeyPath(group, key));
}

std::vector<CJxString> CJxSettingsImpl::GetGroups(const CJxString& group)
{
  if (!m_settings)
    return {};
  m_settings->beginGroup(lower(group));
  const QStringList groups = m_settings->childGroups();
  m_settings->endGroup();
  return toVector(groups);
}

std::vector<CJxString> CJxSettingsImpl::GetKeys(const CJxString& group)
{
  if (!m_settings)
    return {};
  m_settings->beginGroup(lower(group));
  const QStringList keys = m_settings->childKeys();
  m_settings->endGroup();
  return toVector(keys);
}

QStringList CJxSettingsImpl::GetKeyNames(const CJxString& group)
{
  if (!m_settings)
    return {};
  m_settings->beginGroup(lower(group));
  const QStringList keys = m_settings->childKeys();
  m_settings->endGroup();
  return keys;
}

bool CJxSettingsImpl::HasSubGroups(const CJxString& group)
{
  if (!m_settings)
    return false;
  m_settings->beginGroup(lower(group));
  const bool any = !m_settings->childGroups().isEmpty();
  m_settings->endGroup();
  return any;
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
  if (value.isNull() || !m_settings)
    return;
  m_settings->beginGroup(lower(group));
  const QString k = lower(key);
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
  m_settings->endGroup();
}

void CJxSettingsImpl::RemoveKey(const CJxString& group, const CJxString& key)
{
  if (!m_settings)
    return;
  // Removing what is not there (no key and no group by that path) would
  // still write the file.
  const QString path = KeyPath(group, key);
  bool there = m_settings->contains(path);
  if (!there) {
    m_settings->beginGroup(path);
    there = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
  }
  if (there)
    m_settings->remove(path);
}

void CJxSettingsImpl::RemoveGroup(const CJxString& group)
{
  if (!m_settings)
    return;
  m_settings->beginGroup(lower(group));
  if (!m_settings->allKeys().isEmpty())
    m_settings->remove(QString());
  m_settings->endGroup();
}

bool CJxSettingsImpl::IsEmpty()
{
  if (m_settings)
    return m_settings->allKeys().isEmpty();
  Begin();
  const bool empty = m_settings->allKeys().isEmpty();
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
  WriteValue(g, k, int(v));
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
