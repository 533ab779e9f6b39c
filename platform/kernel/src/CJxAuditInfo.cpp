/*
 * Turns audit errors and notes into single lines of text for the host's services. Both print
 * methods first store the message with setLastInfo and then go through outputString, where the
 * print destination is checked, so the last message is kept even when printing is silent.
 */
#include "CJxAuditInfo.h"
#include <OdDbHostAppServices.h>

void CJxAuditInfo::printError(const OdString& name, const OdString& value, const OdString& validation,
                              const OdString& defaultValue)
{
  MsgInfo last;
  last.strName = name;
  last.strValue = value;
  last.strValidation = validation;
  last.strDefaultValue = defaultValue;
  last.bIsError = true;
  setLastInfo(last);
  OdString line = name + L": " + value;
  // Empty parts are left out. Name "Color", value "300", validation "0 to 256" and default "256"
  // give "Color: 300 (expected 0 to 256), 256".
  if (!validation.isEmpty())
    line += OdString(L" (expected ") + validation + L")";
  if (!defaultValue.isEmpty())
    line += OdString(L", ") + defaultValue;
  outputString(CJxString(line));
}

void CJxAuditInfo::printInfo(const OdString& info)
{
  MsgInfo last;
  last.strName = info;
  setLastInfo(last);
  outputString(CJxString(info));
}

void CJxAuditInfo::outputString(const CJxString& text)
{
  if (hostAppServices() && getPrintDest() != kSilent)
    hostAppServices()->auditPrintReport(this, text.toOdString(), int(getPrintDest()));
}
