/*
 * Maps between numeric language ids, Qt languages and language names through one fixed table,
 * searched from the top. Id 0 asks for the system language on the way in and means "not listed" on
 * the way out. Callers share one manager.
 */
#include "CJxLanguageManager.h"

namespace {

const int kEnglish = 2;

const CJxLanguageManager::Info kLanguages[] = {
  {1, QLocale::German, L"german", L"German", true},
  {2, QLocale::English, L"english", L"English", true},
  {3, QLocale::French, L"french", L"French", true},
  {4, QLocale::Spanish, L"spanish", L"Spanish", true},
  {5, QLocale::Italian, L"italian", L"Italian", true},
  {6, QLocale::Czech, L"czech", L"Czech", true},
  {7, QLocale::Polish, L"polish", L"Polish", true},
  {8, QLocale::Russian, L"russian", L"Russian", true},
  {9, QLocale::Japanese, L"japanese", L"Japanese", true},
  {10, QLocale::Chinese, L"chinese", L"Chinese", true},
  {11, QLocale::Korean, L"korean", L"Korean", true},
  {12, QLocale::Portuguese, L"portuguese", L"Portuguese", true},
  {13, QLocale::Hungarian, L"hungarian", L"Hungarian", true},
  {14, QLocale::Dutch, L"dutch", L"Dutch", true},
  {15, QLocale::Turkish, L"turkish", L"Turkish", true},
  {16, QLocale::Slovak, L"slovak", L"Slovak", true},
  {17, QLocale::Swedish, L"swedish", L"Swedish", true},
  {18, QLocale::Danish, L"danish", L"Danish", true},
  {19, QLocale::Finnish, L"finnish", L"Finnish", true},
  {20, QLocale::NorwegianBokmal, L"norwegian", L"Norwegian", true},
};

// Answers an id that the table lacks; its id 0 and the false last field set it apart from the
// listed languages.
const CJxLanguageManager::Info kUnknown = {0, QLocale::English, L"english", L"", false};

} // namespace

int CJxLanguageManager::GetSystemLangId() const
{
  // A system language outside the table gives 0 here, which becomes English, so the result is a
  // listed id.
  const int id = GetLangIdOf(QLocale::system().language());
  return id ? id : kEnglish;
}

const CJxLanguageManager::Info& CJxLanguageManager::GetInfoByLangId(int id) const
{
  // Replacing 0 first keeps it from ending at kUnknown: on a Greek system 0 becomes 2 and yields
  // the English entry, while 99 yields kUnknown.
  if (id == 0)
    id = GetSystemLangId();
  for (const Info& info : kLanguages)
    if (info.id == id)
      return info;
  return kUnknown;
}

int CJxLanguageManager::GetLangIdOf(QLocale::Language language) const
{
  for (const Info& info : kLanguages)
    if (info.language == language)
      return info.id;
  return 0;
}

CJxLanguageManager* GetLanguageManager()
{
  static CJxLanguageManager s_manager;
  return &s_manager;
}
