#include "CJxPreferencesSystemImpl.h"
#include "CJxSettingsImpl.h"

const CJxString CJxPreferencesSystemImpl::s_GroupName(L"preferences_system");

CJxPreferencesSystemImpl::CJxPreferencesSystemImpl() = default;
CJxPreferencesSystemImpl::~CJxPreferencesSystemImpl() = default;

void CJxPreferencesSystemImpl::Load(CJxSettingsImpl* settings)
{
  const bool hasGroup = settings && settings->HasGroup(s_GroupName);
  auto has = [&](const wchar_t* key) { return hasGroup && settings->HasKey(s_GroupName, CJxString(key)); };
  m_displayOLEScale = has(L"DisplayOLEScale") ? settings->Read<int>(s_GroupName, CJxString(L"DisplayOLEScale")) : 1;
  m_storeSQLIndex = has(L"StoreSQLIndex") ? settings->Read<int>(s_GroupName, CJxString(L"StoreSQLIndex")) : 1;
  m_tablesReadOnly = has(L"TablesReadOnly") ? settings->Read<int>(s_GroupName, CJxString(L"TablesReadOnly")) : 0;
  m_enableStartupDialog = has(L"EnableStartupDialog") ? settings->Read<int>(s_GroupName, CJxString(L"EnableStartupDialog")) : 0;
  m_beepOnError = has(L"BeepOnError") ? settings->Read<int>(s_GroupName, CJxString(L"BeepOnError")) : 0;
  m_showWarningMessages = has(L"ShowWarningMessages") ? settings->Read<int>(s_GroupName, CJxString(L"ShowWarningMessages")) : 0;
  m_helpFileName = has(L"HelpFileName") ? settings->Read<QString>(s_GroupName, CJxString(L"HelpFileName")) : QString();
  m_usePerformanceMonitor = has(L"UsePerformanceMonitor") ? settings->Read<int>(s_GroupName, CJxString(L"UsePerformanceMonitor")) : 0;
  m_checkBackBufferIssues = has(L"CheckBackBufferIssues") ? settings->Read<int>(s_GroupName, CJxString(L"CheckBackBufferIssues")) : 1;
  m_checkForKestrixUpdates = has(L"CheckForKestrixUpdates") ? settings->Read<int>(s_GroupName, CJxString(L"CheckForKestrixUpdates")) : 1;
  m_additionalSupportPaths = has(L"AdditionalSupportPaths") ? settings->Read<QString>(s_GroupName, CJxString(L"AdditionalSupportPaths")) : QString();
  m_useDefaultFileLocationSetting = has(L"UseDefaultFileLocationSetting") ? settings->Read<int>(s_GroupName, CJxString(L"UseDefaultFileLocationSetting")) : 0;
  m_loadMFCUI = has(L"LoadMFCUI") ? settings->Read<int>(s_GroupName, CJxString(L"LoadMFCUI")) : 1;
  m_topLevelMode = has(L"TopLevelMode") ? settings->Read<int>(s_GroupName, CJxString(L"TopLevelMode")) : 0;
  m_mouse3DMousePlugged = has(L"3DMousePlugged") ? settings->Read<int>(s_GroupName, CJxString(L"3DMousePlugged")) : 0;
  m_printDialogQuickPreview = has(L"PrintDialogQuickPreview") ? settings->Read<int>(s_GroupName, CJxString(L"PrintDialogQuickPreview")) : 0;
  m_scaleListFileName = has(L"ScaleListFileName") ? settings->Read<QString>(s_GroupName, CJxString(L"ScaleListFileName")) : QString();
  m_scaleListIsMetric = has(L"ScaleListIsMetric") ? settings->Read<int>(s_GroupName, CJxString(L"ScaleListIsMetric")) : 1;
  m_scaleListRstDlgUseSystem = has(L"ScaleListRstDlgUseSystem") ? settings->Read<int>(s_GroupName, CJxString(L"ScaleListRstDlgUseSystem")) : 0;
  m_outputMaxLineCount = has(L"OutputMaxLineCount") ? settings->Read<int>(s_GroupName, CJxString(L"OutputMaxLineCount")) : 100;
  m_maxArray = has(L"MaxArray") ? settings->Read<int>(s_GroupName, CJxString(L"MaxArray")) : 100000;
  m_appCastEnabled = has(L"AppCastEnabled") ? settings->Read<int>(s_GroupName, CJxString(L"AppCastEnabled")) : 0;
  m_savedSystemLanguage = has(L"SavedSystemLanguage") ? settings->Read<int>(s_GroupName, CJxString(L"SavedSystemLanguage")) : 0;
}

void CJxPreferencesSystemImpl::Save(CJxSettingsImpl* settings)
{
  if (!settings)
    return;
  settings->Write<int>(s_GroupName, CJxString(L"DisplayOLEScale"), m_displayOLEScale);
  settings->Write<int>(s_GroupName, CJxString(L"StoreSQLIndex"), m_storeSQLIndex);
  settings->Write<int>(s_GroupName, CJxString(L"TablesReadOnly"), m_tablesReadOnly);
  settings->Write<int>(s_GroupName, CJxString(L"EnableStartupDialog"), m_enableStartupDialog);
  settings->Write<int>(s_GroupName, CJxString(L"BeepOnError"), m_beepOnError);
  settings->Write<int>(s_GroupName, CJxString(L"ShowWarningMessages"), m_showWarningMessages);
  settings->Write<QString>(s_GroupName, CJxString(L"HelpFileName"), m_helpFileName);
  settings->Write<int>(s_GroupName, CJxString(L"CheckBackBufferIssues"), m_checkBackBufferIssues);
  settings->Write<int>(s_GroupName, CJxString(L"CheckForKestrixUpdates"), m_checkForKestrixUpdates);
  settings->Write<QString>(s_GroupName, CJxString(L"AdditionalSupportPaths"), m_additionalSupportPaths);
  settings->Write<int>(s_GroupName, CJxString(L"LoadMFCUI"), m_loadMFCUI);
  settings->Write<int>(s_GroupName, CJxString(L"TopLevelMode"), m_topLevelMode);
  settings->Write<int>(s_GroupName, CJxString(L"PrintDialogQuickPreview"), m_printDialogQuickPreview);
  settings->Write<QString>(s_GroupName, CJxString(L"ScaleListFileName"), m_scaleListFileName);
  settings->Write<int>(s_GroupName, CJxString(L"ScaleListIsMetric"), m_scaleListIsMetric);
  settings->Write<int>(s_GroupName, CJxString(L"ScaleListRstDlgUseSystem"), m_scaleListRstDlgUseSystem);
  settings->Write<int>(s_GroupName, CJxString(L"OutputMaxLineCount"), m_outputMaxLineCount);
  settings->Write<int>(s_GroupName, CJxString(L"MaxArray"), m_maxArray);
  settings->Write<int>(s_GroupName, CJxString(L"AppCastEnabled"), m_appCastEnabled);
  settings->Write<int>(s_GroupName, CJxString(L"SavedSystemLanguage"), m_savedSystemLanguage);
}

void CJxPreferencesSystemImpl::SetOutputMaxLineCount(const int& value)
{
  // Open drawings take the new limit when the document manager applies it;
  // the document subsystem reads it for every drawing it creates.
  m_outputMaxLineCount = value;
}
