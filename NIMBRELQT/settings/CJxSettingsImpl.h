#pragma once
// The store of one settings file of the application's own XML format (the
// format QSettings knows as "xml", registered case-insensitive), with typed
// accessors and the result-buffer operations of CJxSettings. The store
// keeps the keys of its file as QSettings would, names without regard to
// case, and does the file's reading and writing itself: the stores open on
// one file share its keys, and a write puts their changes on what the file
// holds by then.
//
// Only a regular file at the name is read (a named pipe, a folder or a link
// there is not: the store starts from its defaults and says so); a shipped
// default file beside the program, which the program never writes, is
// read through a link at its name too, from the regular file it names. A file
// that does not parse (an empty one too) is never overwritten: it is moved
// aside under a ".corrupt" name and the store starts empty. A file is
// written whole, private to its user, in the place of whatever stood at its
// name (a link there is replaced, the file it names neither read nor
// written); a write that fails is reported (End, Flush, GetLastWriteFailed).
#include <CJxSettings.h>
#include <CJxString.h>
#include <OdDb.h>
#include <OdString.h>
#include <OdGePoint3d.h>
#include <QByteArray>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <unordered_map>

class QIODevice;

class CJxSettingsImpl : public CJxSettings {
public:
  CJxSettingsImpl(QSettings::Scope scope, const CJxString& profileFileName, bool backupCopy);
  ~CJxSettingsImpl() override;

  CJxSettingsImpl(const CJxSettingsImpl&) = delete;
  CJxSettingsImpl& operator=(const CJxSettingsImpl&) = delete;

  // Opens the store on its file; closes it, writing pending changes. End and
  // Flush answer false when the file could not be written (a Flush that
  // fails so leaves the store open, its changes kept). Settings that would
  // make a file larger than kMaxFileBytes are not written: the file keeps
  // what it held.
  void Begin();
  bool End();
  bool Flush();
  bool IsOpen() const { return m_shared != nullptr; }

  QSettings::Scope GetScope() const { return m_scope; }
  // The name given at construction, not the resolved path.
  CJxString GetProfileFileName() const { return m_profileFileName; }
  bool IsBackupCopy() const { return m_backupCopy; }
  // The file the store is open on (empty when the name resolved to no file).
  QString GetFilePath() const { return m_filePath; }
  // Where an unreadable file was moved when the store opened; empty if none.
  QString GetCorruptCopyPath() const { return m_corruptCopyPath; }
  bool GetLastWriteFailed() const { return m_lastWriteFailed; }

  // Moves a damaged file aside under the name followed by ".corrupt" (and a
  // number when that is taken); answers the new name, empty when the file
  // could not be moved.
  static QString SetFileAside(const QString& path);

  // Registers the settings format; must run before the first store is made.
  static void OnCreate();
  static void OnDestroy();
  static QSettings::Format GetXmlFormat() { return s_XmlFormat; }

  // CJxSettings
  bool HasGroup(const CJxString& group) override;
  bool HasKey(const CJxString& group, const CJxString& key) override;
  std::vector<CJxString> GetGroups(const CJxString& group) override;
  std::vector<CJxString> GetKeys(const CJxString& group) override;
  ValueType GetType(const CJxString& group, const CJxString& key) override;
  OdResBufPtr Read(const CJxString& group, const CJxString& key, ValueType type) override;
  void Write(const CJxString& group, const CJxString& key, OdResBufPtr value) override;
  void RemoveKey(const CJxString& group, const CJxString& key) override;
  void RemoveGroup(const CJxString& group) override;
  bool IsEmpty() override;
  bool HasGroup(CJxString group, CJxString subGroup) override;

  // The value as text; empty when the key is missing.
  CJxString Read(const CJxString& group, const CJxString& key);
  // The names of the keys of a group, as GetKeys without the conversion.
  QStringList GetKeyNames(const CJxString& group);
  // Whether the group holds groups of its own.
  bool HasSubGroups(const CJxString& group);

  // Typed accessors. Only the specialisations defined in the source exist:
  // Write for bool, int, unsigned int, short, unsigned long, double, QString,
  // QByteArray, OdString, CJxString, signed char, OdDb::LineWeight and
  // OdDb::ProxyImage (the last three as an int); Read for bool, int,
  // short, long long, double, QString, QByteArray, OdString, CJxString and
  // OdGePoint2d.
  template <class T> void Write(const CJxString& group, const CJxString& key, T value);
  template <class T> T Read(const CJxString& group, const CJxString& key);

  // The file format: the whole key map of a store to and from a device.
  static bool WriteXmlFile(QIODevice& device, const QSettings::SettingsMap& map);
  static bool ReadXmlFile(QIODevice& device, QSettings::SettingsMap& map);
  // The key map of the file at path, its keys as a store holds them (in
  // lower case), read only from a regular file of at most kMaxFileBytes (a
  // named pipe or a device there is refused at once).
  static bool ReadXmlFile(const QString& path, QSettings::SettingsMap& map);
  static const qint64 kMaxFileBytes = qint64(16) << 20;
  // The file of the map, made in memory; false, with a message naming the
  // path it was meant for, when it would be larger than kMaxFileBytes (a
  // file that no store would read again).
  static bool MakeFile(const QString& path, const QSettings::SettingsMap& map, QByteArray& bytes);

private:
  // The lower-case path of a key within its group.
  QString KeyPath(const CJxString& group, const CJxString& key);
  QVariant ReadValue(const CJxString& group, const CJxString& key);
  void WriteValue(const CJxString& group, const CJxString& key, const QVariant& value);
  void Put(const QString& path, const QVariant& value);
  void SetCorruptFileAside();
  // Reads the file again when it changed since it was last read or
  // written, with this store's changes put on it.
  void Refresh();
  // Writes the file when there are changes; false when that failed.
  bool WriteOut();
  // The store goes on in memory alone: its file is not written.
  void Detach();

public:
  struct Shared;

private:
  std::shared_ptr<Shared> m_shared;
  QSettings::Scope m_scope;
  CJxString m_profileFileName;
  bool m_backupCopy;
  QString m_filePath;
  QString m_corruptCopyPath;
  bool m_lastWriteFailed = false;
  CJxString m_lastGroup;
  QString m_lastGroupPath;
  // The lower-case paths of the groups used lately, by name.
  static constexpr size_t kKeptGroupPaths = 256;
  std::unordered_map<std::wstring, QString> m_groupPaths;

  static QSettings::Format s_XmlFormat;
};

template <> void CJxSettingsImpl::Write<bool>(const CJxString&, const CJxString&, bool);
template <> void CJxSettingsImpl::Write<int>(const CJxString&, const CJxString&, int);
template <> void CJxSettingsImpl::Write<unsigned int>(const CJxString&, const CJxString&, unsigned int);
template <> void CJxSettingsImpl::Write<short>(const CJxString&, const CJxString&, short);
template <> void CJxSettingsImpl::Write<unsigned long>(const CJxString&, const CJxString&, unsigned long);
template <> void CJxSettingsImpl::Write<double>(const CJxString&, const CJxString&, double);
template <> void CJxSettingsImpl::Write<QString>(const CJxString&, const CJxString&, QString);
template <> void CJxSettingsImpl::Write<QByteArray>(const CJxString&, const CJxString&, QByteArray);
template <> void CJxSettingsImpl::Write<OdString>(const CJxString&, const CJxString&, OdString);
template <> void CJxSettingsImpl::Write<CJxString>(const CJxString&, const CJxString&, CJxString);
template <> void CJxSettingsImpl::Write<signed char>(const CJxString&, const CJxString&, signed char);
template <> void CJxSettingsImpl::Write<OdDb::LineWeight>(const CJxString&, const CJxString&, OdDb::LineWeight);
template <> void CJxSettingsImpl::Write<OdDb::ProxyImage>(const CJxString&, const CJxString&, OdDb::ProxyImage);

template <> bool CJxSettingsImpl::Read<bool>(const CJxString&, const CJxString&);
template <> int CJxSettingsImpl::Read<int>(const CJxString&, const CJxString&);
template <> short CJxSettingsImpl::Read<short>(const CJxString&, const CJxString&);
template <> long long CJxSettingsImpl::Read<long long>(const CJxString&, const CJxString&);
template <> double CJxSettingsImpl::Read<double>(const CJxString&, const CJxString&);
template <> QString CJxSettingsImpl::Read<QString>(const CJxString&, const CJxString&);
template <> QByteArray CJxSettingsImpl::Read<QByteArray>(const CJxString&, const CJxString&);
template <> OdString CJxSettingsImpl::Read<OdString>(const CJxString&, const CJxString&);
template <> CJxString CJxSettingsImpl::Read<CJxString>(const CJxString&, const CJxString&);
template <> OdGePoint2d CJxSettingsImpl::Read<OdGePoint2d>(const CJxString&, const CJxString&);

// The settings store of the current profile; there must be one.
CJxSettingsImpl* GetSettingsImpl();
