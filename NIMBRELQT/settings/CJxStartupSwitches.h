#pragma once
// The program's command-line switches, parsed into named settings. File
// arguments are looked up through the file search the first time they are
// asked for.
#include <CJxString.h>
#include <QStringList>
#include <set>
#include <vector>

class CJxStartupSwitches {
public:
  // The switch that is waiting for its value while parsing.
  enum Mode {
    kNone, kScript, kScriptM, kTemplate, kHardwareConfiguration, kView, kSupportFolders,
    kDefaultPointingDevice, kNoLogo, kProfile, kNoSSM, kSheetSet, kWorkspace, kPlotFile,
    kIgnoreAllAsserts, kShowAsserts, kMinimized, kDrawingFile, kAutomation, kPerformanceMonitor,
    kHidden, kMigration, kSkipDriverWarnings, kVersion, kActiveX
  };

  // With a vector the arguments come from it (decoded from the local 8-bit
  // encoding, or taken from QCoreApplication::arguments()), else from the list.
  CJxStartupSwitches(int& argc, char** argv, const QStringList& list);

  Mode GetMode(const CJxString& argument) const;
  bool GetValue(Mode& mode, const CJxString& value);
  static bool CheckParameterByMode(const CJxString& argument, const CJxString& name);

  CJxString GetScript() const;
  // The script's name as the command line gave it, not looked up.
  const CJxString& GetScriptAsGiven() const { return m_script; }
  CJxString GetTemplate() const;
  CJxString GetHardwareConfiguration() const;
  CJxString GetView() const;
  std::vector<CJxString> GetSupportFolders() const;
  CJxString GetProfile() const { return m_profile; }
  CJxString GetSheetSet() const;
  CJxString GetWorkspace() const;
  CJxString GetDrawingFile() const;
  CJxString GetPlotFile() const;
  const std::vector<CJxString>& GetArgumentErrors() const { return m_argumentErrors; }

  bool IsDefaultPointingDevice() const { return m_defaultPointingDevice; }
  bool IsNoLogo() const { return m_noLogo; }
  bool IsMinimized() const { return m_minimized; }
  bool IsHidden() const { return m_hidden; }
  bool IsNoSSM() const { return m_noSSM; }
  bool IsIgnoreAllAsserts() const { return m_ignoreAllAsserts; }
  bool IsAutomation() const { return m_automation; }
  bool IsPerformanceMonitor() const { return m_performanceMonitor; }
  bool ShowVersionInformation() const { return m_showVersion; }
  bool IsIgnoreBlacklist() const { return m_ignoreBlacklist; }
  bool IsMigration() const { return m_migration; }

  void SetScript(const CJxString& v) { m_script = v; }
  void SetTemplate(const CJxString& v) { m_template = v; }
  void SetHardwareConfiguration(const CJxString& v) { m_hardwareConfiguration = v; }
  void SetView(const CJxString& v) { m_view = v; }
  void SetSupportFolders(const CJxString& v);
  void SetProfile(const CJxString& v) { m_profile = v; }
  void SetSheetSet(const CJxString& v) { m_sheetSet = v; }
  void SetWorkspace(const CJxString& v) { m_workspace = v; }
  void SetDrawingFile(const CJxString& v) { m_drawingFile = v.trimRight(); }
  void SetPlotFile(const CJxString& v) { m_plotFile = v; }
  void SetIsDefaultPointingDevice() { m_defaultPointingDevice = true; }
  void SetIsNoLogo() { m_noLogo = true; }
  void SetIsMinimized() { m_minimized = true; }
  void SetIsHidden() { m_hidden = true; }
  void SetIsNoSSM() { m_noSSM = true; }
  void SetIsAutomation() { m_automation = true; }
  void SetIsPerformanceMonitor() { m_performanceMonitor = true; }
  void SetIsMigration() { m_migration = true; }
  void SetShowVersionInformation() { m_showVersion = true; }
  void SetIsIgnoreAllAsserts(bool v) { m_ignoreAllAsserts = v; }
  void SetIsIgnoreBlacklist(bool v) { m_ignoreBlacklist = v; }

  bool HasValid(const void* member) const { return m_validated.count(member) != 0; }
  void SetHasValid(const void* member) const { m_validated.insert(member); }
  // A drawing or script named on the command line that was looked up and
  // could not be used (not found, or no regular file).
  bool IsDrawingFileMissing() const { return m_missing.count(&m_drawingFile) != 0; }
  bool IsScriptMissing() const { return m_missing.count(&m_script) != 0; }

private:
  // Looks a file member up once; shows the message when it is not found.
  CJxString FindOnce(CJxString& member, const char* notFoundText) const;
  void ApplyDrawingFile(const CJxString& value);

  mutable CJxString m_script;
  CJxString m_template;
  CJxString m_hardwareConfiguration;
  CJxString m_view;
  std::vector<CJxString> m_supportFolders;
  bool m_defaultPointingDevice = false;
  bool m_noLogo = false;
  bool m_minimized = false;
  bool m_hidden = false;
  CJxString m_profile;
  bool m_noSSM = false;
  CJxString m_sheetSet;
  CJxString m_workspace;
  mutable CJxString m_drawingFile;
  CJxString m_plotFile;
  std::vector<CJxString> m_argumentErrors;
  mutable std::set<const void*> m_validated;
  mutable std::set<const void*> m_missing;
  bool m_ignoreAllAsserts = true;
  bool m_automation = false;
  bool m_performanceMonitor = false;
  bool m_showVersion = false;
  bool m_ignoreBlacklist = false;
  bool m_migration = false;
};
