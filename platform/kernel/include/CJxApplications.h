#pragma once
// The add-in applications manager as the framework and the host C interface
// see it: the list of loadable applications, which of them were loaded for
// which document, and the texts of a dialog that chooses one. The
// application implements it; the system services hand out the one instance.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <vector>

class CJxAppInfo;
class CJxDocument;

class JXKERNEL_API CJxApplications {
public:
  virtual ~CJxApplications() = default;
  // The entries loaded at start-up (load reason "STARTUP"), in list order.
  virtual void GetStartupSuite(std::vector<CJxAppInfo*>& out) const = 0;
  // The entries loaded, or tried, for the document, in the order of loading.
  virtual void GetApplicationsByDocument(CJxDocument* document, std::vector<CJxAppInfo*>& out) const = 0;
  // The extended-interface modules, in list order.
  virtual void GetExtendedApiModules(std::vector<CJxAppInfo*>& out) const = 0;
  // Loads the application of that name for the document, entering it in
  // the manager's list first when it is not there; never null.
  virtual CJxAppInfo* LoadApplication(CJxDocument* document, const CJxString& name) = 0;
  // Unloads it for the document: true when it was found and unloaded.
  virtual bool UnloadApplication(CJxDocument* document, const CJxString& name) = 0;
  // The entry of that file name, else the kit module of that application
  // name (with or without ".TX"); null when none.
  virtual CJxAppInfo* FindApplication(const CJxString& name) const = 0;
  virtual int GetAppCount() const = 0;
  // Null for an index outside the list.
  virtual CJxAppInfo* GetAppInfo(int index) const = 0;
  // A file dialog's texts: descriptions and patterns, each followed by "&".
  virtual CJxString FormatsFilterString() const = 0;
  virtual CJxString DefaultFormat() const = 0;
  virtual CJxString FileDescription(const CJxString& path) const = 0;
};
