/*
 * Collects process-wide helpers: program paths, user and environment lookups, memory use, window
 * levels, language queries, command help and name checks. Paths, flags and the help opener are
 * plain globals without locking, changed through setters. The program's file and folder come from
 * the running process until a path is set, while the working folder stays empty until then.
 */
#include "CJxUtils.h"
#include "CJxCommand.h"
#include "CJxLanguageManager.h"
#include "CJxDocument.h"
#include "CJxSystemServices.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>
#include <QWindow>
#include <QVariant>
#include <QApplication>
#include <cstdlib>
#include <cwchar>
#include <climits>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

namespace {
CJxString g_appDir, g_appFile, g_workingDir;
bool g_ignoreAll = true, g_customAssert = false;

CJxString runningProgram()
{
  char buf[PATH_MAX];
  // readlink does not end its result with a zero, so one byte is kept free for it.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0)
    return CJxString();
  buf[n] = 0;
  return CJxString(buf);
}
}

CJxString CJxUtilsBase::getUserName()
{
  // The account of the effective user comes first; USER is only the fallback, as the environment
  // can be changed freely.
  if (const passwd* account = getpwuid(geteuid()))
    if (account->pw_name && *account->pw_name)
      return CJxString(QString::fromLocal8Bit(account->pw_name));
  return CJxString(QString::fromLocal8Bit(qgetenv("USER")));
}

CJxString CJxUtilsBase::getenv(const char* name, bool* found)
{
  // The std qualifier matters: a plain getenv would find this method itself. The found flag tells
  // an unset variable from an empty one.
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

// The leading :: calls the global function; without it this method would call itself endlessly.
CJxLanguageManager* CJxUtils::GetLanguageManager() { return ::GetLanguageManager(); }

long long GetAllocatedMemory(unsigned int processId)
{
  // statm: the sizes in pages, the resident ones second.
  QFile statm(QStringLiteral("/proc/%1/statm").arg(processId));
  if (!statm.open(QIODevice::ReadOnly))
    return 0;
  // A fixed amount is read because files under /proc report no useful size. A second field of 300
  // with 4096-byte pages gives 1228800 bytes; any failure gives 0.
  const QList<QByteArray> fields = statm.read(256).simplified().split(' ');
  if (fields.size() < 2)
    return 0;
  bool ok = false;
  const long long pages = fields.at(1).toLongLong(&ok);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return ok && pages > 0 && pageSize > 0 ? pages * pageSize : 0;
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

// Only a top-level window that already has a native handle is changed; for others the level is not
// even stored.
void CJxUtilsMacNative::SetWindowLevel(QWidget* window, unsigned level)
{
  const unsigned kNormalLevel = 4;
  if (!window || !window->isWindow() || !window->windowHandle())
    return;
  QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  // Above the normal level the window is tied to its owner's window, which asks the window system
  // to keep it in front. Otherwise the tie is removed.
  QWindow* above = level > kNormalLevel && owner ? owner->windowHandle() : nullptr;
  window->windowHandle()->setTransientParent(above);
  window->setProperty("jxWindowLevel", level);
}

unsigned CJxUtilsMacNative::GetWindowLevel(const QWidget* window)
{
  const QVariant level = window ? window->property("jxWindowLevel") : QVariant();
  return level.isValid() ? level.toUInt() : 4;
}

void CJxUtilsMacNative::ShowHideThisProcess(bool show)
{
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!show && w->isVisible()) {
      // The mark records which windows were hidden here, so that showing again does not open those
      // that were already hidden.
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
  // Only the language part counts, so "de_DE" and "de_AT" ask for the same identifier.
  return GetLanguageManager()->GetLangIdOf(QLocale(localeName.toQString()).language());
}

CJxAssistant* CJxAssistant::Instance()
{
  static CJxAssistant s_instance;
  return &s_instance;
}

namespace {
CJxCommand::HelpOpener g_helpOpener = nullptr;
}

void CJxCommand::SetHelpOpener(HelpOpener opener) { g_helpOpener = opener; }
CJxCommand::HelpOpener CJxCommand::GetHelpOpener() { return g_helpOpener; }

void CJxCommand::OpenHelp()
{
  if (g_helpOpener) {
    g_helpOpener();
    return;
  }
  // Without an opener the user gets a message, and without system services the call has no effect.
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(QCoreApplication::translate(
                          "CJxCommand", "The help cannot be shown: no help viewer is loaded.")),
                        nullptr);
}

CJxString CJxCommand::GetBuiltInGroupName() { return CJxString(L"JXBUILTIN"); }

CJxString CJxCommand::GetLISPGroupName(const CJxDocument* document)
{
  // Document number 3 gives "JXLISP_3"; no document gives "JXLISP_0".
  return CJxString::format(L"JXLISP_%u", document ? unsigned(document->GetJxNumber()) : 0u);
}

CJxString CJxUtils::quoteString(const CJxString& text, bool quote)
{
  if (!quote)
    return text;
  return CJxString(L"*") + text + CJxString(L"*");
}

CJxString CJxUtils::getBaseString(int number)
{
  // The text is stored untranslated and translated on each call, so it follows a translator
  // installed later. A number not in the table gives an empty string.
  static const struct {
    int number;
    const char* text;
  } texts[] = {{3, QT_TRANSLATE_NOOP("CJxUtils", "The command failed.")}};
  for (const auto& entry : texts)
    if (entry.number == number)
      return CJxString(QCoreApplication::translate("CJxUtils", entry.text));
  return CJxString();
}


bool CJxUtils::IsValidBlockName(const CJxString& name)
{
  const std::wstring& s = name.str();
  // The length must be 1 to 255; control characters and the listed punctuation are then refused.
  if (s.empty() || s.size() > 255)
    return false;
  for (wchar_t c : s)
    if (c < 32 || c == 127 || std::wcschr(L"<>/\\\":;?*|,=`", c))
      return false;
  return true;
}

bool CJxUtils::IsValidXRefName(const CJxString& name)
{
  const std::wstring& s = name.str();
  // The block name check runs first because it refuses an empty name, on which front and back must
  // not be called. Blanks inside the name are allowed.
  return IsValidBlockName(name) && s.front() != L' ' && s.back() != L' ';
}
