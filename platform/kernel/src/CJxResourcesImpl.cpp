#include "CJxResources.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>

CJxResourcesImpl::CJxResourcesImpl(const CJxString& applicationFolder)
{
  // Defaults of the product; "product.ini" beside the program may override
  // any of them (used by installers and tests).
  QSettings ini(QDir(applicationFolder.toQString()).filePath(QStringLiteral("product.ini")), QSettings::IniFormat);
  auto read = [&ini](const char* key, const char* fallback) {
    return CJxString(ini.value(QString::fromLatin1(key), QString::fromUtf8(fallback)).toString());
  };
  m_appName = read("ApplicationName", "Tessarine");
  m_orgName = read("OrganizationName", "Nimbrel");
  m_orgDomain = read("OrganizationDomain", "nimbrel.org");
  m_productFolder = read("ProductFolder", "Tessarine");
  m_helpAddress = read("HelpWebAddress", "");
  m_editionModule = read("EditionModule", "");
  m_crash[0] = read("CrashProduct", "Tessarine");
  m_crash[1] = read("CrashVendor", "Nimbrel");
  m_crash[2] = read("CrashAddress", "");
  m_automation = ini.value(QStringLiteral("AutomationModule"), true).toBool();
}

CJxString CJxResourcesImpl::GetCrashReportText(int index) const
{
  return index >= 0 && index < 3 ? m_crash[index] : CJxString();
}

CJxString CJxUtilsResources::resourceStringSimplified(const CJxString& text)
{
  QString in = text.toQString().simplified(), out;
  for (QChar c : in)
    if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.'))
      out += c;
  return CJxString(out);
}

CJxString CJxUtilsResources::resourceStringUrl4PList(const CJxString& text)
{
  QString out;
  for (QChar c : text.toQString().trimmed().toLower())
    if (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-'))
      out += c;
  return CJxString(out);
}
