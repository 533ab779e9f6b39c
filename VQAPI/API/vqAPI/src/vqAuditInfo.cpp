#include "vqAuditInfo.h"
#include "vqUtility.h"

vqAuditInfo::vqAuditInfo()
{
  setFixErrors(true);
  setPrintDest(kSilent);
}

vqAuditInfo::~vqAuditInfo() = default;

void vqAuditInfo::printError(const OdString& name, const OdString& value, const OdString& validation,
                             const OdString& defaultValue)
{
  QStringList parts;
  for (const OdString* s : {&name, &value, &validation, &defaultValue})
    if (!s->isEmpty())
      parts << vqUtility::ConvertOdStringToQString(*s);
  m_texts << parts.join(QLatin1Char(' '));
}

void vqAuditInfo::printInfo(const OdString& info)
{
  m_texts << QStringLiteral("Info:") + vqUtility::ConvertOdStringToQString(info);
}
