#include "vqAuditInfo.h"
#include "vqUtility.h"
#include <QCoreApplication>

namespace {
// The kit's words for its own classes and check do not reach a report:
// "AcDb" goes, "AUDIT" reads "CHECK".
QString reportText(const OdString& text)
{
  QString t = vqUtility::ConvertOdStringToQString(text);
  t.remove(QStringLiteral("AcDb"));
  t.replace(QStringLiteral("AUDIT"), QStringLiteral("CHECK"));
  return t;
}
} // namespace

vqAuditInfo::vqAuditInfo()
{
  setFixErrors(true);
  setPrintDest(kSilent);
}

vqAuditInfo::~vqAuditInfo() = default;

void vqAuditInfo::printError(const OdString& name, const OdString& value, const OdString& validation,
                             const OdString& defaultValue)
{
  // All four at once, so that a "%" in one of the texts is not filled in.
  m_texts << QCoreApplication::translate("vqAuditInfo", "Error:%1: %2 should be %4 (Test:%3)")
               .arg(reportText(name), reportText(value), reportText(validation), reportText(defaultValue));
}

void vqAuditInfo::printInfo(const OdString& info)
{
  // Information passes as the kit wrote it; only errors name classes.
  m_texts << QCoreApplication::translate("vqAuditInfo", "Info:") + vqUtility::ConvertOdStringToQString(info);
}
