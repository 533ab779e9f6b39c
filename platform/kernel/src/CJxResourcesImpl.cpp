#include "CJxResources.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVector>
#include <algorithm>

namespace {
// The numbers of a version text, part by part, for ordering.
QVector<int> versionParts(const QString& version)
{
  QVector<int> parts;
  for (const QString& part : version.split(QLatin1Char('.')))
    parts << part.toInt();
  return parts;
}
} // namespace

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
  m_predefinedUIGroup = read("PredefinedUIGroup", "application.xml");
  // CUIX archives are read in memory; a deployment may turn them off.
  m_cuixImport = ini.value(QStringLiteral("CUIXImport"), true).toBool();
  // The pass phrase of encrypted proxy credentials; a deployment that ships
  // its own sets another.
  m_credentialKey = read("CredentialKey", "{3C1B6E2D-7A0F-4B83-A9C6-2E4D8F0A1B37}");
  // Set by a deployment that ships a signed and encrypted file of
  // system-variable aliases.
  m_sysVarAliasCertificate = read("SysVarAliasCertificate", "");
  m_sysVarAliasKey = read("SysVarAliasKey", "");
  // The product has no drawing format of its own unless a deployment names
  // one; TIFF drops are off unless it turns them on.
  m_nativeExtension = read("NativeDrawingExtension", "");
  m_tiffDrop = ini.value(QStringLiteral("DropTiffImages"), false).toBool();
  // A deployment that brings its users' settings along itself turns the
  // offer to migrate them off.
  m_noMigrationOffer = ini.value(QStringLiteral("SuppressMigrationOffer"), false).toBool();

  // The releases of the product so far; the installed one is the last.
  std::vector<std::pair<QVector<int>, QString>> releases;
  ini.beginGroup(QStringLiteral("Releases"));
  const QStringList names = ini.childKeys();
  for (const QString& name : names)
    releases.emplace_back(versionParts(ini.value(name).toString()), name + QLatin1Char(';') + ini.value(name).toString());
  ini.endGroup();
  if (releases.empty())
    releases.emplace_back(versionParts(QStringLiteral("0.1.0")), QStringLiteral("Preview;0.1.0"));
  std::stable_sort(releases.begin(), releases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& release : releases)
    m_releases.emplace_back(release.second);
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
