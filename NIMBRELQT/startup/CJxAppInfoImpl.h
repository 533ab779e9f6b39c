#pragma once
// A loadable application as the application manager keeps it: its file,
// its kind from the file's suffix, why it is loaded and how loading went.
// The manager owns the records.
#include <CJxAppInfo.h>
#include <QString>
#include <vector>

class CJxAppInfoImpl : public CJxAppInfo {
public:
  explicit CJxAppInfoImpl(const CJxString& path);

  int GetType() const override { return m_type; }
  void SetType(int type) override { m_type = type; }
  int GetLoadReasons() const override { return m_reasons; }
  void SetLoadReasons(int reasons) override { m_reasons = reasons; }
  CJxString GetFileName() const override { return m_fileName; }
  void SetFileName(const CJxString& name) override { m_fileName = name; }
  CJxString GetAppName() const override { return m_appName; }
  void SetAppName(const CJxString& name) override { m_appName = name; }
  CJxString GetAppDesc() const override { return m_description; }
  void SetAppDesc(const CJxString& description) override { m_description = description; }
  void SetManaged(bool managed) override { m_managed = managed; }
  bool IsManaged() const override { return m_managed; }
  // "Type", "Reasons", "File" and "Description" under the group; the
  // application name stays the one made from the path.
  bool Load(CJxSettings* settings, const CJxString& group) override;
  // "Name", "Type", "Reasons", "File" and, when there is one, "Description".
  bool Save(CJxSettings* settings, const CJxString& group) override;
  void SetGlobalCommandNames(const std::vector<CJxString>& names) override { m_globalNames = names; }
  std::vector<CJxString> GetGlobalCommandNames() const override { return m_globalNames; }
  void SetLocalCommandNames(const std::vector<CJxString>& names) override { m_localNames = names; }
  std::vector<CJxString> GetLocalCommandNames() const override { return m_localNames; }
  void SetGroupNames(const std::vector<CJxString>& names) override { m_groupNames = names; }
  std::vector<CJxString> GetGroupNames() const override { return m_groupNames; }
  int GetStatus() const override { return m_status; }
  void SetStatus(int status) override { m_status = status; }
  // LISP files are loaded by the document's host interface, add-in
  // libraries by the automation interface; kit and extended-interface
  // modules are listed but not loaded here.
  bool Load(CJxDocument* document) override;
  // A loaded LISP file is forgotten (true); a loaded library of another
  // kind stays loaded (false); an entry not loaded answers true.
  bool Unload(CJxDocument* document) override;

  static CJxString GetAppNameKey() { return CJxString(L"Name"); }
  static CJxString GetTypeKey() { return CJxString(L"Type"); }
  static CJxString GetReasonsKey() { return CJxString(L"Reasons"); }
  static CJxString GetFileNameKey() { return CJxString(L"File"); }
  static CJxString GetAppDescKey() { return CJxString(L"Description"); }
  static CJxString GetGroupNameKey() { return CJxString(L"Group"); }
  static CJxString GetGlobalNameKey() { return CJxString(L"GlobalName"); }
  static CJxString GetLocalNameKey() { return CJxString(L"LocalName"); }

  // The texts of the settings: "LISP", "DLL", "TX", else empty; back, the
  // exact texts, anything else 0.
  static CJxString ConvertApplicationType(int type);
  static int ConvertApplicationType(const CJxString& text);
  // "PROXY" ... "TRANSPARENT" for the single reasons, else empty; back, any
  // text not one of them (the empty one too) is "DISABLE".
  static CJxString ConvertLoadReasons(int reasons);
  static int ConvertLoadReasons(const CJxString& text);

  // A string of the settings store, empty when the key is absent.
  static QString ReadText(CJxSettings* settings, const CJxString& group, const CJxString& key);

  // The kind of a file by its suffix, compared without regard to case.
  static int TypeOfPath(const CJxString& path);

private:
  int m_type = kNone;
  int m_reasons = kLoad;
  CJxString m_appName;
  CJxString m_fileName;
  CJxString m_description;
  std::vector<CJxString> m_groupNames;
  std::vector<CJxString> m_globalNames;
  std::vector<CJxString> m_localNames;
  int m_status = kNotLoaded;
  bool m_managed = false;
};
