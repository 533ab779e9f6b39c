/*
 * Finds the version folders in the user data area whose settings can be carried into the running
 * version. The running number comes from the shipped version file; GetCurrentUserVersions hands it
 * to the manager, walks the folders in number order, keeps those that hold a copy of their fixed
 * profile and stops at the first one not below the running number. Comparisons go through
 * splitVersion and versionAbsoluteValue, and GetVersionName supplies the text to show. The
 * migration choices sit in one static object, so they outlive any single CJxMigration.
 */
#include "CJxMigration.h"
#include "CJxProfileManagerImpl.h"
#include "CJxSettingsImpl.h"
#include "CJxSystemFilesImpl.h"
#include <CJxResources.h>
#include <CJxUtils.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

CJxMigrationSettings CJxMigration::s_jxMigSettings;

QString CJxMigration::GetVersionFilePath()
{
  // cleanPath resolves the ".." and drops the trailing slash, so the separator is added again:
  // /opt/app/bin gives /opt/app/Default Files/version.xml.
  return QDir::cleanPath(CJxUtils::applicationDirPath().toQString() + QDir::separator() +
                         QStringLiteral("../Default Files/")) +
         QDir::separator() + QStringLiteral("version.xml");
}

CJxString CJxMigration::ReadShippedVersion()
{
  CJxSettingsImpl settings(QSettings::SystemScope, CJxString(GetVersionFilePath()), false);
  return CJxString(settings.Read<QString>(CJxString(L"Product"), CJxString(L"version")));
}

// With other than three parts the outputs stay untouched. A part that is no number is still
// written, as 0, so the outputs count only when the answer is true.
bool CJxMigration::splitVersion(const QString& version, int& major, int& minor, int& patch)
{
  const QStringList parts = version.split(QLatin1Char('.'));
  if (parts.size() != 3)
    return false;
  bool ok1 = false, ok2 = false, ok3 = false;
  major = parts[0].toInt(&ok1);
  minor = parts[1].toInt(&ok2);
  patch = parts[2].toInt(&ok3);
  return ok1 && ok2 && ok3;
}

int CJxMigration::versionAbsoluteValue(int major, int minor, int patch)
{
  // 9.5.2 gives 9050002. The values order versions correctly only while minor stays below 100 and
  // patch below 10000.
  return int(unsigned(major) * 1000000u + unsigned(minor) * 10000u + unsigned(patch));
}

bool CJxMigration::IsPortingSupported(const CJxString& version) const
{
  const QString folder = CJxProfileManagerImpl::GetUserDataPath(version, CJxString(L"Profiles"));
  return QFileInfo::exists(QDir::toNativeSeparators(folder + QDir::separator() + QStringLiteral("profile_fixed_copy.xml")));
}

namespace {

// The numbers of a folder name part by part (a part's leading digits; 0
// without any), for ordering version folders by number.
std::vector<long long> numberParts(const QString& name)
{
  std::vector<long long> parts;
  for (const QString& part : name.split(QLatin1Char('.'))) {
    int digits = 0;
    while (digits < part.size() && part[digits].isDigit())
      ++digits;
    // Eighteen digits always fit a long long, so a very long digit run is cut instead of failing
    // to convert and counting as 0.
    parts.push_back(digits ? part.left(std::min(digits, 18)).toLongLong() : 0);
  }
  return parts;
}

// Version folders in the order of their numbers: 9.5.0 before 10.0.0.
void sortByVersion(QStringList& names)
{
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const std::vector<long long> x = numberParts(a), y = numberParts(b);
    if (x != y)
      return x < y;
    return a < b;
  });
}

} // namespace

QString CJxMigration::GetVersionName(int major, int minor, int patch)
{
  QString applicationName = QCoreApplication::applicationName();
  std::vector<CJxString> releases;
  if (CJxResources* resources = GetJxResources()) {
    applicationName = resources->GetApplicationName().toQString();
    releases = resources->GetReleaseList();
  }
  const int value = versionAbsoluteValue(major, minor, patch);
  for (const CJxString& entry : releases) {
    const QStringList parts = entry.toQString().split(QLatin1Char(';'));
    int a = 0, b = 0, c = 0;
    // An entry has the form "name;major.minor.patch", and others are passed over. The first match
    // in list order wins, so the list has to ascend.
    if (parts.size() == 2 && splitVersion(parts[1], a, b, c) && versionAbsoluteValue(a, b, c) >= value)
      return applicationName + QStringLiteral(" %1").arg(parts[0]);
  }
  return applicationName + QStringLiteral(" %1.%2").arg(major + 2004).arg(minor > 1 ? 5 : 0);
}

bool CJxMigration::GetCurrentUserVersions(std::vector<CJxMigrationVersion>& versions, CJxString& running)
{
  running = ReadShippedVersion();
  if (m_manager)
    m_manager->SetUserVersion(running);
  int major = 0, minor = 0, patch = 0;
  if (!splitVersion(running.toQString(), major, minor, patch))
    return false;
  const QDir root(CJxSystemFilesImpl::GetPath(CJxSystemFilesImpl::kUserDataPath, false, false, false).toQString());
  if (!root.exists())
    return false;
  const int current = versionAbsoluteValue(major, minor, patch);
  bool result = false;
  QStringList names = root.entryList(QStringList() << QStringLiteral("[0123456789]*.[0123456789]*.[0123456789]*"),
                                     QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  sortByVersion(names);
  for (const QString& name : names) {
    if (name.isEmpty() || !IsPortingSupported(CJxString(name)))
      continue;
    int a = 0, b = 0, c = 0;
    if (!splitVersion(name, a, b, c)) {
      versions.emplace_back(CJxString(), CJxString(name));
      result = true;
      continue;
    }
    const int value = versionAbsoluteValue(a, b, c);
    if (value >= current) {
      // The running version already has settings of its own, so the answer turns false, yet the
      // earlier versions found stay in the list for a caller that asks for migration anyway.
      if (value == current)
        result = false;
      break;
    }
    versions.emplace_back(CJxString(GetVersionName(a, b, c)), CJxString(name));
    result = true;
  }
  return result;
}
