#pragma once
// A loadable application as the application manager keeps it: its file,
// its kind from the file's suffix, why it is loaded and how loading went.
#include <CJxAppInfo.h>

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
  int GetStatus() const override { return m_status; }
  void SetStatus(int status) override { m_status = status; }
  // LISP files are loaded by the document's host interface, add-in
  // libraries by the automation interface; kit and extended-interface
  // modules are listed but not loaded here.
  bool Load(CJxDocument* document) override;
  bool Unload(CJxDocument* document) override;

  // The kind of a file by its suffix, compared without regard to case.
  static int TypeOfPath(const CJxString& path);

private:
  int m_type = kNone;
  int m_reasons = kLoad;
  CJxString m_appName;
  CJxString m_fileName;
  int m_status = kNotLoaded;
};
