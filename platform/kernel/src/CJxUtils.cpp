#include "CJxUtils.h"
#include "CJxCommand.h"
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QWidget>
#include <QVariant>
#include <QApplication>
#include <cstdlib>
#include <climits>
#include <unistd.h>

namespace {
CJxString g_appDir, g_appFile, g_workingDir;
bool g_ignoreAll = true, g_customAssert = false;

CJxString runningProgram()
{
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0)
    return CJxString();
  buf[n] = 0;
  return CJxString(buf);
}
}

CJxString CJxUtilsBase::getenv(const char* name, bool* found)
{
  const char* v = std::getenv(name);
  if (found)
    *found = v != nullptr;
  return v ? CJxString::from_ansi_str(v) : CJxString();
}

CJxString CJxUtils::applicationDirPath()
{
  if (!g_appDir.empty())
    return g_appDir;
  return CJxString(QFileInfo(runningProgram().toQString()).absolutePath());
}

CJxString CJxUtils::applicationFilePath() { return g_appFile.empty() ? runningProgram() : g_appFile; }
CJxString CJxUtils::workingDirPath() { return g_workingDir; }

void SetApplicationDirPath(const CJxString& path) { g_appDir = path; }
void SetApplicationFilePath(const CJxString& path) { g_appFile = path; }
void SetWorkingDirPath(const CJxString& path) { g_workingDir = path; }
void SetIgnoreAll(bool ignore) { g_ignoreAll = ignore; }
bool IsIgnoreAll() { return g_ignoreAll; }
void UseCustomAssert(bool use) { g_customAssert = use; }
bool IsCustomAssert() { return g_customAssert; }

void CJxUtilsMacNative::ShowHideThisProcess(bool show)
{
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!show && w->isVisible()) {
      w->setProperty("jxHiddenByProcess", true);
      w->hide();
    } else if (show && w->property("jxHiddenByProcess").toBool()) {
      w->setProperty("jxHiddenByProcess", QVariant());
      w->show();
    }
  }
}

CJxString NJxLanguageUtilsMacNative::getLanguagePList()
{
  return CJxString(QLocale::system().name());
}

int NJxLanguageUtilsMacNative::convertToLanguageProfile(const CJxString& localeName)
{
  // Windows language ids of the languages the product ships, 0 for others
  // (the system language).
  const QString lang = localeName.toQString().section(QLatin1Char('_'), 0, 0).toLower();
  static const struct { const char* code; int id; } table[] = {
    {"en", 1033}, {"de", 1031}, {"fr", 1036}, {"es", 1034}, {"it", 1040}, {"pt", 1046},
    {"ru", 1049}, {"pl", 1045}, {"cs", 1029}, {"hu", 1038}, {"ja", 1041}, {"ko", 1042},
    {"zh", 2052}, {"nl", 1043}, {"sv", 1053}, {"da", 1030}, {"fi", 1035}, {"tr", 1055},
  };
  for (const auto& e : table)
    if (lang == QLatin1String(e.code))
      return e.id;
  return 0;
}

CJxAssistant* CJxAssistant::Instance()
{
  static CJxAssistant s_instance;
  return &s_instance;
}

void CJxCommand::OpenHelp()
{
  const QString index = CJxUtils::applicationDirPath().toQString() + QStringLiteral("/help/index.html");
  if (QFileInfo::exists(index))
    QDesktopServices::openUrl(QUrl::fromLocalFile(index));
}
