#pragma once
// The report of an audit or a recovery: what was found and what was fixed.
// printError and printInfo hand each line to the host services'
// auditPrintReport unless a subclass takes them itself (to a file, say).
#include "OdString.h"

class OdDbHostAppServices;

class ODKIT_API OdDbAuditInfo {
public:
  enum PrintDest { kSilent = 0, kCmdLine = 1, kFile = 2, kBoth = 3 };
  struct MsgInfo {
    OdString strName, strValue, strValidation, strDefaultValue;
    bool bIsError = false;
  };

  OdDbAuditInfo();
  virtual ~OdDbAuditInfo();

  bool fixErrors() const { return m_fixErrors; }
  void setFixErrors(bool fix) { m_fixErrors = fix; }
  // The entities the audit went through, found and fixed errors.
  int numEntities() const { return m_numEntities; }
  void incNumEntities() { ++m_numEntities; }
  int numErrors() const { return m_numErrors; }
  int numFixes() const { return m_numFixes; }
  void errorsFound(int count) { m_numErrors += count; }
  void errorsFixed(int count) { m_numFixes += count; }
  PrintDest getPrintDest() const { return m_printDest; }
  void setPrintDest(PrintDest dest) { m_printDest = dest; }
  void setHostAppServices(OdDbHostAppServices* pServices) { m_pServices = pServices; }
  OdDbHostAppServices* hostAppServices() const { return m_pServices; }

  // One finding: the object or item, its value, what it should be, and the
  // value it was given when fixed.
  virtual void printError(const OdString& name, const OdString& value, const OdString& validation = OdString(),
                          const OdString& defaultValue = OdString());
  virtual void printInfo(const OdString& info);
  virtual const MsgInfo& getLastInfo() { return m_lastInfo; }
  virtual void setLastInfo(MsgInfo& info) { m_lastInfo = info; }

  // Records a finding and counts it (and its fix when fixing).
  void reportError(const OdString& name, const OdString& value, const OdString& validation, const OdString& defaultValue);

private:
  MsgInfo m_lastInfo;
  OdDbHostAppServices* m_pServices = nullptr;
  int m_numEntities = 0;
  int m_numErrors = 0;
  int m_numFixes = 0;
  PrintDest m_printDest = kBoth;
  bool m_fixErrors = false;
};
