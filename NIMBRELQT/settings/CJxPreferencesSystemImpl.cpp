#include "CJxPreferencesSystemImpl.h"
#include "CJxSettingsImpl.h"

const CJxString CJxPreferencesSystemImpl::s_GroupName(L"preferences_system");

CJxPreferencesSystemImpl::CJxPreferencesSystemImpl() = default;
CJxPreferencesSystemImpl::~CJxPreferencesSystemImpl() = default;

// The group's keys in the order they are written: a number or a text, the
// value a missing key takes, and whether Save writes it.
struct CJxPreferencesSystemImpl::Entry {
  const wchar_t* key;
  int CJxPreferencesSystemImpl::*number;
  QString CJxPreferencesSystemImpl::*text;
  int fallback;
  bool saved;
};

const std::vector<CJxPreferencesSystemImpl::Entry>& CJxPreferencesSystemImpl::Entries()
{
  static const std::vector<Entry> entries = {
    {L"DisplayOLEScale", &CJxPreferencesSystemImpl::m_displayOLEScale, nullptr, 1, true},
    {L"StoreSQLIndex", &CJxPreferencesSystemImpl::m_storeSQLIndex, nullptr, 1, true},
    {L"TablesReadOnly", &CJxPreferencesSystemImpl::m_tablesReadOnly, nullptr, 0, true},
    {L"EnableStartupDialog", &CJxPreferencesSystemImpl::m_enableStartupDialog, nullptr, 0, true},
    {L"BeepOnError", &CJxPreferencesSystemImpl::m_beepOnError, nullptr, 0, true},
    {L"ShowWarningMessages", &CJxPreferencesSystemImpl::m_showWarningMessages, nullptr, 0, true},
    {L"HelpFileName", nullptr, &CJxPreferencesSystemImpl::m_helpFileName, 0, true},
    {L"UsePerformanceMonitor", &CJxPreferencesSystemImpl::m_usePerformanceMonitor, nullptr, 0, false},
    {L"CheckBackBufferIssues", &CJxPreferencesSystemImpl::m_checkBackBufferIssues, nullptr, 1, true},
    {L"CheckForKestrixUpdates", &CJxPreferencesSystemImpl::m_checkForKestrixUpdates, nullptr, 1, true},
    {L"AdditionalSupportPaths", nullptr, &CJxPreferencesSystemImpl::m_additionalSupportPaths, 0, true},
    {L"UseDefaultFileLocationSetting", &CJxPreferencesSystemImpl::m_useDefaultFileLocationSetting, nullptr, 0, false},
    {L"LoadMFCUI", &CJxPreferencesSystemImpl::m_loadMFCUI, nullptr, 1, true},
    {L"TopLevelMode", &CJxPreferencesSystemImpl::m_topLevelMode, nullptr, 0, true},
    {L"3DMousePlugged", &CJxPreferencesSystemImpl::m_mouse3DMousePlugged, nullptr, 0, false},
    {L"PrintDialogQuickPreview", &CJxPreferencesSystemImpl::m_printDialogQuickPreview, nullptr, 0, true},
    {L"ScaleListFileName", nullptr, &CJxPreferencesSystemImpl::m_scaleListFileName, 0, true},
    {L"ScaleListIsMetric", &CJxPreferencesSystemImpl::m_scaleListIsMetric, nullptr, 1, true},
    {L"ScaleListRstDlgUseSystem", &CJxPreferencesSystemImpl::m_scaleListRstDlgUseSystem, nullptr, 0, true},
    {L"OutputMaxLineCount", &CJxPreferencesSystemImpl::m_outputMaxLineCount, nullptr, 100, true},
    {L"MaxArray", &CJxPreferencesSystemImpl::m_maxArray, nullptr, 100000, true},
    {L"AppCastEnabled", &CJxPreferencesSystemImpl::m_appCastEnabled, nullptr, 0, true},
    {L"SavedSystemLanguage", &CJxPreferencesSystemImpl::m_savedSystemLanguage, nullptr, 0, true},
  };
  return entries;
}

void CJxPreferencesSystemImpl::Load(CJxSettingsImpl* settings)
{
  const bool hasGroup = settings && settings->HasGroup(s_GroupName);
  for (const Entry& e : Entries()) {
    const CJxString key(e.key);
    const bool stored = hasGroup && settings->HasKey(s_GroupName, key);
    if (e.number)
      this->*e.number = stored ? settings->Read<int>(s_GroupName, key) : e.fallback;
    else
      this->*e.text = stored ? settings->Read<QString>(s_GroupName, key) : QString();
  }
}

void CJxPreferencesSystemImpl::Save(CJxSettingsImpl* settings)
{
  if (!settings)
    return;
  for (const Entry& e : Entries()) {
    if (!e.saved)
      continue;
    if (e.number)
      settings->Write<int>(s_GroupName, CJxString(e.key), this->*e.number);
    else
      settings->Write<QString>(s_GroupName, CJxString(e.key), this->*e.text);
  }
}

void CJxPreferencesSystemImpl::SetOutputMaxLineCount(const int& value)
{
  // Open drawings take the new limit when the document manager applies it;
  // the document subsystem reads it for every drawing it creates.
  m_outputMaxLineCount = value;
}
