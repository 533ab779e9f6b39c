#pragma once
// One loadable application of the application manager: a LISP file, an
// add-in library handed to the automation interface, a kit module or an
// extended-interface module.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <vector>

class CJxDocument;
class CJxSettings;

class JXKERNEL_API CJxAppInfo {
public:
  // Kinds of application (one bit each).
  enum _ApplicationType { kNone = 0, kExtendedApi = 1, kLisp = 2, kAddIn = 4, kKitModule = 8 };
  // Load reasons.
  enum _LoadReasons { kProxy = 1, kStartup = 2, kCommand = 4, kLoad = 8, kDisable = 16, kTransparent = 32 };
  // Load status; 3 belongs to the interface but is not produced.
  enum _Status { kNotLoaded = 1, kLoaded = 2, kLoadFailed = 4 };

  virtual ~CJxAppInfo();
  virtual int GetType() const = 0;
  virtual void SetType(int type) = 0;
  virtual int GetLoadReasons() const = 0;
  virtual void SetLoadReasons(int reasons) = 0;
  virtual CJxString GetFileName() const = 0;
  virtual void SetFileName(const CJxString& name) = 0;
  virtual CJxString GetAppName() const = 0;
  virtual void SetAppName(const CJxString& name) = 0;
  virtual CJxString GetAppDesc() const = 0;
  virtual void SetAppDesc(const CJxString& description) = 0;
  virtual void SetManaged(bool managed) = 0;
  virtual bool IsManaged() const = 0;
  // The entry's keys under the settings group; both answer true.
  virtual bool Load(CJxSettings* settings, const CJxString& group) = 0;
  virtual bool Save(CJxSettings* settings, const CJxString& group) = 0;
  virtual void SetGlobalCommandNames(const std::vector<CJxString>& names) = 0;
  virtual std::vector<CJxString> GetGlobalCommandNames() const = 0;
  virtual void SetLocalCommandNames(const std::vector<CJxString>& names) = 0;
  virtual std::vector<CJxString> GetLocalCommandNames() const = 0;
  virtual void SetGroupNames(const std::vector<CJxString>& names) = 0;
  virtual std::vector<CJxString> GetGroupNames() const = 0;
  virtual int GetStatus() const = 0;
  virtual void SetStatus(int status) = 0;
  // True when the application was loaded for the document.
  virtual bool Load(CJxDocument* document) = 0;
  virtual bool Unload(CJxDocument* document) = 0;
};
