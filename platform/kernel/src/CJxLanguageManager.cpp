#include "CJxLanguageManager.h"

static const CJxLanguageManager::Info kLanguages[] = {
  {1033, QLocale::English, L"english"},   {1031, QLocale::German, L"german"},
  {1036, QLocale::French, L"french"},     {1034, QLocale::Spanish, L"spanish"},
  {1040, QLocale::Italian, L"italian"},   {1046, QLocale::Portuguese, L"portuguese"},
  {1049, QLocale::Russian, L"russian"},   {1045, QLocale::Polish, L"polish"},
  {1029, QLocale::Czech, L"czech"},       {1038, QLocale::Hungarian, L"hungarian"},
  {1041, QLocale::Japanese, L"japanese"}, {1042, QLocale::Korean, L"korean"},
  {2052, QLocale::Chinese, L"chinese"},   {1043, QLocale::Dutch, L"dutch"},
  {1053, QLocale::Swedish, L"swedish"},   {1030, QLocale::Danish, L"danish"},
  {1035, QLocale::Finnish, L"finnish"},   {1055, QLocale::Turkish, L"turkish"},
};

int CJxLanguageManager::GetSystemLangId() const
{
  const int id = GetLangIdOf(QLocale::system().language());
  return id ? id : 1033;
}

const CJxLanguageManager::Info& CJxLanguageManager::GetInfoByLangId(int id) const
{
  for (const Info& info : kLanguages)
    if (info.id == id)
      return info;
  return kLanguages[0];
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
