/*
 * Hands the profiles one process-wide hook to the user interface: the registered one, or a
 * built-in one whose load, save and state calls do nothing. Get looks at the registration on each
 * call, so a change shows at the next call. GetLanguage is the one method with a result: it
 * settles a language id, if need be from the variables hook or the system locale, and maps it to a
 * folder name.
 */
#include "CJxProfileUIHook.h"
#include "CJxProfileVariablesHook.h"
#include <QDir>
#include <QLocale>

namespace {
CJxProfileUIHook* g_hook = nullptr;

struct LanguageFolder {
  int id;
  QLocale::Language language;
  const char* folder;
};

// Language ids 1 to 20 of the application; 2 is the fallback language.
const LanguageFolder kLanguages[] = {
  {1, QLocale::German, "german"},       {2, QLocale::English, "english"},
  {3, QLocale::French, "french"},       {4, QLocale::Spanish, "spanish"},
  {5, QLocale::Italian, "italian"},     {6, QLocale::Czech, "czech"},
  {7, QLocale::Polish, "polish"},       {8, QLocale::Russian, "russian"},
  {9, QLocale::Japanese, "japanese"},   {10, QLocale::Chinese, "chinese"},
  {11, QLocale::Korean, "korean"},      {12, QLocale::Portuguese, "portuguese"},
  {13, QLocale::Hungarian, "hungarian"}, {14, QLocale::Dutch, "dutch"},
  {15, QLocale::Turkish, "turkish"},    {16, QLocale::Slovak, "slovak"},
  {17, QLocale::Swedish, "swedish"},    {18, QLocale::Danish, "danish"},
  {19, QLocale::Finnish, "finnish"},    {20, QLocale::NorwegianBokmal, "norwegian"},
};

int systemLanguageId()
{
  const QLocale::Language language = QLocale::system().language();
  for (const LanguageFolder& entry : kLanguages)
    if (entry.language == language)
      return entry.id;
  return 2;
}
} // namespace

CJxProfileUIHook::~CJxProfileUIHook()
{
  // A hook destroyed while registered withdraws itself, so Get never returns a dangling pointer; a
  // different hook registered since then stays.
  if (g_hook == this)
    g_hook = nullptr;
}

CJxProfileUIHook* CJxProfileUIHook::Get()
{
  static CJxProfileUIHook builtIn;
  return g_hook ? g_hook : &builtIn;
}

void CJxProfileUIHook::Register(CJxProfileUIHook* hook) { g_hook = hook; }

void CJxProfileUIHook::Load(CJxSettingsImpl*) {}
void CJxProfileUIHook::Save(CJxSettingsImpl*) {}
void CJxProfileUIHook::LoadToolBarLayout(CJxSettingsImpl*, const CJxString&) {}
void CJxProfileUIHook::SaveToolBarLayout(CJxSettingsImpl*, const CJxString&) {}
void CJxProfileUIHook::SaveState() {}
void CJxProfileUIHook::RestoreState() {}
void CJxProfileUIHook::RestoreToolbarsFromLayout() {}
void CJxProfileUIHook::SetCleanScreenState(bool) {}
void CJxProfileUIHook::Update(bool) {}
void CJxProfileUIHook::SelectWorkspace(const CJxString&) {}

CJxString CJxProfileUIHook::GetLanguage(const int* languageId) const
{
  int id = languageId ? *languageId : CJxProfileVariablesHook::Get()->getLANGUAGE();
  // With the built-in variables hook, null gives 0 here; on a French system that becomes 3 and the
  // result is "french" plus the separator.
  if (id == 0)
    id = systemLanguageId();
  // Stays in force for an id outside the table, such as 21 or -1.
  const char* folder = "english";
  for (const LanguageFolder& entry : kLanguages)
    if (entry.id == id)
      folder = entry.folder;
  return CJxString(QString::fromLatin1(folder) + QDir::separator());
}
