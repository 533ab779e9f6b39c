#pragma once
// The system option group of a profile ("preferences_system").
#include <CJxPreferencesSystem.h>
#include <QString>
#include <vector>

class CJxSettingsImpl;

class CJxPreferencesSystemImpl : public CJxPreferencesSystem {
public:
  static const CJxString s_GroupName;

  CJxPreferencesSystemImpl();
  ~CJxPreferencesSystemImpl() override;
  // Every key takes its stored value, or its default when the group or the
  // key is missing. Save writes every key except UsePerformanceMonitor,
  // UseDefaultFileLocationSetting and 3DMousePlugged.
  void Load(CJxSettingsImpl* settings);
  void Save(CJxSettingsImpl* settings);
  void Apply() {}

  bool GetDisplayOLEScale() const override { return m_displayOLEScale != 0; }
  void SetDisplayOLEScale(const bool& value) override { m_displayOLEScale = value ? 1 : 0; }
  bool GetStoreSQLIndex() const override { return m_storeSQLIndex != 0; }
  void SetStoreSQLIndex(const bool& value) override { m_storeSQLIndex = value ? 1 : 0; }
  bool GetTablesReadOnly() const override { return m_tablesReadOnly != 0; }
  void SetTablesReadOnly(const bool& value) override { m_tablesReadOnly = value ? 1 : 0; }
  bool GetEnableStartupDialog() const override { return m_enableStartupDialog != 0; }
  void SetEnableStartupDialog(const bool& value) override { m_enableStartupDialog = value ? 1 : 0; }
  bool GetBeepOnError() const override { return m_beepOnError != 0; }
  void SetBeepOnError(const bool& value) override { m_beepOnError = value ? 1 : 0; }
  bool GetShowWarningMessages() const override { return m_showWarningMessages != 0; }
  void SetShowWarningMessages(const bool& value) override { m_showWarningMessages = value ? 1 : 0; }
  CJxString GetHelpFileName() const override { return CJxString(m_helpFileName); }
  void SetHelpFileName(const CJxString& value) override { m_helpFileName = value.toQString(); }
  bool GetUsePerformanceMonitor() const override { return m_usePerformanceMonitor != 0; }
  void SetUsePerformanceMonitor(const bool& value) override { m_usePerformanceMonitor = value ? 1 : 0; }
  bool GetCheckBackBufferIssues() const override { return m_checkBackBufferIssues != 0; }
  void SetCheckBackBufferIssues(const bool& value) override { m_checkBackBufferIssues = value ? 1 : 0; }
  bool GetCheckForKestrixUpdates() const override { return m_checkForKestrixUpdates != 0; }
  void SetCheckForKestrixUpdates(const bool& value) override { m_checkForKestrixUpdates = value ? 1 : 0; }
  CJxString GetAdditionalSupportPaths() const override { return CJxString(m_additionalSupportPaths); }
  void SetAdditionalSupportPaths(const CJxString& value) override { m_additionalSupportPaths = value.toQString(); }
  int GetUseDefaultFileLocationSetting() const override { return m_useDefaultFileLocationSetting; }
  void SetUseDefaultFileLocationSetting(const int& value) override { m_useDefaultFileLocationSetting = value; }
  bool GetLoadMFCUI() const override { return m_loadMFCUI != 0; }
  void SetLoadMFCUI(const bool& value) override { m_loadMFCUI = value ? 1 : 0; }
  bool GetTopLevelMode() const override { return m_topLevelMode != 0; }
  void SetTopLevelMode(const bool& value) override { m_topLevelMode = value ? 1 : 0; }
  bool Get3DMousePlugged() const override { return m_mouse3DMousePlugged != 0; }
  void Set3DMousePlugged(const bool& value) override { m_mouse3DMousePlugged = value ? 1 : 0; }
  bool GetPrintDialogQuickPreview() const override { return m_printDialogQuickPreview != 0; }
  void SetPrintDialogQuickPreview(const bool& value) override { m_printDialogQuickPreview = value ? 1 : 0; }
  CJxString GetScaleListFileName() const override { return CJxString(m_scaleListFileName); }
  void SetScaleListFileName(const CJxString& value) override { m_scaleListFileName = value.toQString(); }
  bool GetScaleListIsMetric() const override { return m_scaleListIsMetric != 0; }
  void SetScaleListIsMetric(const bool& value) override { m_scaleListIsMetric = value ? 1 : 0; }
  bool GetScaleListRstDlgUseSystem() const override { return m_scaleListRstDlgUseSystem != 0; }
  void SetScaleListRstDlgUseSystem(const bool& value) override { m_scaleListRstDlgUseSystem = value ? 1 : 0; }
  int GetOutputMaxLineCount() const override { return m_outputMaxLineCount; }
  // Also limits the output text of every open drawing.
  void SetOutputMaxLineCount(const int& value) override;
  int GetMaxArray() const override { return m_maxArray; }
  void SetMaxArray(const int& value) override { m_maxArray = value; }
  bool GetAppCastEnabled() const override { return m_appCastEnabled != 0; }
  void SetAppCastEnabled(const bool& value) override { m_appCastEnabled = value ? 1 : 0; }
  QLocale::Language GetSavedSystemLanguage() const override { return QLocale::Language(m_savedSystemLanguage); }
  void SetSavedSystemLanguage(QLocale::Language value) override { m_savedSystemLanguage = int(value); }

private:
  struct Entry;
  static const std::vector<Entry>& Entries();

  int m_displayOLEScale = 1;
  int m_storeSQLIndex = 1;
  int m_tablesReadOnly = 0;
  int m_enableStartupDialog = 0;
  int m_beepOnError = 0;
  int m_showWarningMessages = 0;
  QString m_helpFileName;
  int m_usePerformanceMonitor = 0;
  int m_checkBackBufferIssues = 1;
  int m_checkForKestrixUpdates = 1;
  QString m_additionalSupportPaths;
  int m_useDefaultFileLocationSetting = 0;
  int m_loadMFCUI = 1;
  int m_topLevelMode = 0;
  int m_mouse3DMousePlugged = 0;
  int m_printDialogQuickPreview = 0;
  QString m_scaleListFileName;
  int m_scaleListIsMetric = 1;
  int m_scaleListRstDlgUseSystem = 0;
  int m_outputMaxLineCount = 100;
  int m_maxArray = 100000;
  int m_appCastEnabled = 0;
  int m_savedSystemLanguage = 0;
};
