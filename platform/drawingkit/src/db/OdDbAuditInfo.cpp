/*
 * Records the latest audit message and passes it to the host services for printing unless output
 * is silent. Errors reported through reportError are also counted.
 */
#include "OdDbAuditInfo.h"
#include "OdDbHostAppServices.h"

OdDbAuditInfo::OdDbAuditInfo() = default;
OdDbAuditInfo::~OdDbAuditInfo() = default;

void OdDbAuditInfo::printError(const OdString& name, const OdString& value, const OdString& validation,
                               const OdString& defaultValue)
{
  m_lastInfo.strName = name;
  m_lastInfo.strValue = value;
  m_lastInfo.strValidation = validation;
  m_lastInfo.strDefaultValue = defaultValue;
  m_lastInfo.bIsError = true;
  if (m_pServices && m_printDest != kSilent) {
    OdString line = name + L": " + value;
    if (!validation.isEmpty())
      line += OdString(L" (expected ") + validation + L")";
    if (!defaultValue.isEmpty())
      line += OdString(L", ") + defaultValue;
    m_pServices->auditPrintReport(this, line, int(m_printDest));
  }
}

void OdDbAuditInfo::printInfo(const OdString& info)
{
  // Clears the previous message first, so an earlier error's value and error mark do not linger.
  m_lastInfo = MsgInfo();
  m_lastInfo.strName = info;
  if (m_pServices && m_printDest != kSilent)
    m_pServices->auditPrintReport(this, info, int(m_printDest));
}

void OdDbAuditInfo::reportError(const OdString& name, const OdString& value, const OdString& validation,
                                const OdString& defaultValue)
{
  errorsFound(1);
  // Counts as fixed only when fixing is on and a default value is given; applying that default is
  // left to the caller.
  if (m_fixErrors && !defaultValue.isEmpty())
    errorsFixed(1);
  printError(name, value, validation, defaultValue);
}
