#pragma once
// The product's identity: names, domain, help address, crash-report texts,
// the edition module and whether the automation module is part of it.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <vector>

class JXKERNEL_API CJxResources {
public:
  virtual ~CJxResources();
  virtual CJxString GetApplicationName() const = 0;
  virtual CJxString GetOrganizationName() const = 0;
  virtual CJxString GetOrganizationDomain() const = 0;
  // The folder below the user's settings folder that holds the product's data.
  virtual CJxString GetProductFolderName() const = 0;
  virtual CJxString GetHelpWebAddress() const = 0;
  virtual CJxString GetCrashReportText(int index) const = 0;
  // File of the edition module in the application folder (".tx"), or empty.
  virtual CJxString GetEditionModuleFile() const = 0;
  virtual bool IsAutomationModuleEnabled() const = 0;
  // The file name of the predefined customisation file, which is also the
  // name of the profiles' menu file ("application.xml").
  virtual CJxString GetPredefinedUIGroupFileName() const = 0;
  // Whether CUIX archives may be imported as customisation files.
  virtual bool IsCUIXImportAllowed() const = 0;
  // The product's releases, each "name;major.minor.patch", in ascending
  // order of version.
  virtual std::vector<CJxString> GetReleaseList() const = 0;
  // The pass phrase under which stored proxy credentials may be encrypted;
  // empty when the resources name none (the product's file names the
  // product's own unless a deployment sets another).
  virtual CJxString GetCredentialKey() const { return CJxString(); }
  // The certificate (X.509 in DER form, as base64 text) whose key signs the
  // file of system-variable aliases, and the password that the file's
  // content is encrypted with; empty (the default: neither is built in)
  // when the deployment names none.
  virtual CJxString GetSysVarAliasCertificate() const { return CJxString(); }
  virtual CJxString GetSysVarAliasKey() const { return CJxString(); }
  // The extension of the product's own drawing format, with its dot; empty
  // (the default) when the product has no format of its own.
  virtual CJxString GetNativeDrawingExtension() const { return CJxString(); }
  // Whether TIFF images dropped on a drawing window are taken (as blocks).
  virtual bool IsTiffDropEnabled() const { return false; }
  // Whether start-up keeps from offering to take over the settings of an
  // earlier installed version (a deployment that sets them up itself).
  virtual bool IsMigrationOfferSuppressed() const { return false; }
  virtual void SetActiveXMode(bool activeX) = 0;
  virtual bool IsActiveXMode() const = 0;
  // Called once the kit has started its modules' dependencies.
  virtual void OnKitStarted() = 0;
};

// The resources read from "product.ini" in the application folder, with
// built-in defaults for every key. The releases are the keys of its section
// "Releases" (name=major.minor.patch), put in order of version.
class JXKERNEL_API CJxResourcesImpl : public CJxResources {
public:
  explicit CJxResourcesImpl(const CJxString& applicationFolder);
  CJxString GetApplicationName() const override { return m_appName; }
  CJxString GetOrganizationName() const override { return m_orgName; }
  CJxString GetOrganizationDomain() const override { return m_orgDomain; }
  CJxString GetProductFolderName() const override { return m_productFolder; }
  CJxString GetHelpWebAddress() const override { return m_helpAddress; }
  CJxString GetCrashReportText(int index) const override;
  CJxString GetEditionModuleFile() const override { return m_editionModule; }
  bool IsAutomationModuleEnabled() const override { return m_automation; }
  CJxString GetPredefinedUIGroupFileName() const override { return m_predefinedUIGroup; }
  bool IsCUIXImportAllowed() const override { return m_cuixImport; }
  std::vector<CJxString> GetReleaseList() const override { return m_releases; }
  CJxString GetCredentialKey() const override { return m_credentialKey; }
  CJxString GetSysVarAliasCertificate() const override { return m_sysVarAliasCertificate; }
  CJxString GetSysVarAliasKey() const override { return m_sysVarAliasKey; }
  CJxString GetNativeDrawingExtension() const override { return m_nativeExtension; }
  bool IsTiffDropEnabled() const override { return m_tiffDrop; }
  bool IsMigrationOfferSuppressed() const override { return m_noMigrationOffer; }
  void SetActiveXMode(bool activeX) override { m_activeX = activeX; }
  bool IsActiveXMode() const override { return m_activeX; }
  void OnKitStarted() override {}
private:
  CJxString m_appName, m_orgName, m_orgDomain, m_productFolder, m_helpAddress, m_editionModule;
  CJxString m_predefinedUIGroup;
  CJxString m_credentialKey;
  CJxString m_sysVarAliasCertificate, m_sysVarAliasKey;
  CJxString m_nativeExtension;
  CJxString m_crash[3];
  std::vector<CJxString> m_releases;
  bool m_automation = true;
  bool m_cuixImport = false;
  bool m_activeX = false;
  bool m_tiffDrop = false;
  bool m_noMigrationOffer = false;
};

JXKERNEL_API void SetJxResources(CJxResources* resources);
JXKERNEL_API CJxResources* GetJxResources();

class JXKERNEL_API CJxUtilsResources {
public:
  // Letters, digits, blanks, '-', '_' and '.' only; runs of blanks become one.
  static CJxString resourceStringSimplified(const CJxString& text);
  // A reverse-domain form for bundle identifiers: lower case, dots kept.
  static CJxString resourceStringUrl4PList(const CJxString& text);
};
