#pragma once
// The file locations of one profile, kept in the group "files" of the
// profile's settings store: lists of folders, single folders and files, the
// seven language-dependent locations with their per-language defaults, and
// the three locations held in system variables (autosave, log file and
// temporary external references). Also the path builders of the user data
// folder, the stored form of folder lists and the copy of shipped folders.
#include <CJxSystemFiles.h>
#include <CJxString.h>
#include <QString>
#include <map>
#include <vector>

class CJxSettings;

class CJxSystemFilesImpl : public CJxSystemFiles {
public:
  // Kinds of path of GetPath; only the user data folder is defined.
  enum _PathType { kUserDataPath = 0 };

  // For each kind of folder: the user's folder inside the user data folder,
  // and the shipped folder relative to the application folder.
  struct Paths {
    CJxString support, ui, fonts, printStyles, multilineStyles, linetypes, resources, aliases,
        workspaces, templates, printSettings;
  };
  struct Defaults {
    CJxString textEditor, mainDictionary, customDictionary, altFontFile, fontFileMap;
  };
  static const CJxString s_GroupName;
  static const Paths s_UserPaths;
  static const Paths s_DefaultPaths;
  static const Defaults s_DefaultValues;

  CJxSystemFilesImpl();
  ~CJxSystemFilesImpl() override;

  // CJxSystemFiles
  std::vector<CJxString> GetSupportPath() const override;
  void SetSupportPath(const std::vector<CJxString>& value) override { m_supportPath = value; }
  std::vector<CJxString> GetDrawingsPath() const override;
  void SetDrawingsPath(const std::vector<CJxString>& value) override { m_drawingsPath = value; }
  std::vector<CJxString> GetMenusPath() const override;
  void SetMenusPath(const std::vector<CJxString>& value) override { m_menusPath = value; }
  std::vector<CJxString> GetFontsPath() const override;
  void SetFontsPath(const std::vector<CJxString>& value) override { m_fontsPath = value; }
  CJxString GetTempPath() const override;
  void SetTempPath(const CJxString& value) override { m_tempPath = value; }
  CJxString GetHelpFile() const override;
  void SetHelpFile(const CJxString& value) override { m_helpFile.value = value; }
  CJxString GetPlotFile() const override { return m_plotFile; }
  void SetPlotFile(const CJxString& value) override { m_plotFile = value; }
  CJxString GetPlotStyleTablesPath() const override;
  void SetPlotStyleTablesPath(const CJxString& value) override;
  CJxString GetWBLOCKPath() const override;
  void SetWBLOCKPath(const CJxString& value) override { m_wblockPath = value; }
  CJxString GetMultilineStylePath() const override;
  void SetMultilineStylePath(const CJxString& value) override;
  CJxString GetLinetypesPath() const override;
  void SetLinetypesPath(const CJxString& value) override;
  CJxString GetAutosavePath() const override;
  void SetAutosavePath(const CJxString& value) override;
  CJxString GetAliasPath() const override;
  void SetAliasPath(const CJxString& value) override;
  CJxString GetProjectFilePath(const CJxString& project) const override { return CJxString(); }
  void SetProjectFilePath(const CJxString& project, const CJxString& path) override {}
  std::vector<CJxString> GetWorkspacePath() const override;
  void SetWorkspacePath(const std::vector<CJxString>& value) override { m_workspacePath = value; }
  std::vector<CJxString> GetDriversPath() const override;
  void SetDriversPath(const std::vector<CJxString>& value) override { m_driversPath = value; }
  CJxString GetMenuFile() const override;
  void SetMenuFile(const CJxString& value) override { m_menuFile.value = value; }
  CJxString GetEnterpriseMenuFile() const override { return m_enterpriseMenuFile; }
  void SetEnterpriseMenuFile(const CJxString& value) override { m_enterpriseMenuFile = value; }
  CJxString GetCustomIconPath() const override;
  void SetCustomIconPath(const CJxString& value) override { m_customIconPath = value; }
  CJxString GetDefaultInternetURL() const override { return m_defaultInternetURL; }
  void SetDefaultInternetURL(const CJxString& value) override { m_defaultInternetURL = value; }
  CJxString GetConfigFile() const override { return m_configFile; }
  CJxString GetTextEditor() const override { return m_textEditor; }
  void SetTextEditor(const CJxString& value) override { m_textEditor = value; }
  CJxString GetMainDictionary() const override { return m_mainDictionary; }
  void SetMainDictionary(const CJxString& value) override { m_mainDictionary = value; }
  CJxString GetCustomDictionary() const override { return m_customDictionary; }
  void SetCustomDictionary(const CJxString& value) override { m_customDictionary = value; }
  CJxString GetAltFontFile() const override { return m_altFontFile; }
  void SetAltFontFile(const CJxString& value) override { m_altFontFile = value; }
  CJxString GetFontFileMap() const override { return m_fontFileMap; }
  void SetFontFileMap(const CJxString& value) override { m_fontFileMap = value; }
  CJxString GetPrintFile() const override { return m_printFile; }
  void SetPrintFile(const CJxString& value) override { m_printFile = value; }
  CJxString GetPrintSpoolExecutable() const override { return m_printSpoolExecutable; }
  void SetPrintSpoolExecutable(const CJxString& value) override { m_printSpoolExecutable = value; }
  CJxString GetPostScriptPrologFile() const override { return m_postScriptPrologFile; }
  void SetPostScriptPrologFile(const CJxString& value) override { m_postScriptPrologFile = value; }
  CJxString GetPrintSpoolerPath() const override;
  void SetPrintSpoolerPath(const CJxString& value) override { m_printSpoolerPath = value; }
  std::vector<CJxString> GetPrinterConfigPath() const override;
  void SetPrinterConfigPath(const std::vector<CJxString>& value) override { m_printerConfigPath = value; }
  std::vector<CJxString> GetPrinterDescPath() const override;
  void SetPrinterDescPath(const std::vector<CJxString>& value) override { m_printerDescPath = value; }
  std::vector<CJxString> GetPrinterStyleSheetPath() const override;
  void SetPrinterStyleSheetPath(const std::vector<CJxString>& value) override { m_printerStyleSheetPath = value; }
  std::vector<CJxString> GetColorBookPath() const override;
  void SetColorBookPath(const std::vector<CJxString>& value) override { m_colorBookPath = value; }
  CJxString GetSmartNewTemplateFile() const override { return m_smartNewTemplateFile; }
  void SetSmartNewTemplateFile(const CJxString& value) override { m_smartNewTemplateFile = value; }
  CJxString GetPageSetupOverridesTemplateFile() const override { return m_pageSetupOverridesTemplateFile; }
  void SetPageSetupOverridesTemplateFile(const CJxString& value) override { m_pageSetupOverridesTemplateFile = value; }
  std::vector<CJxString> GetToolPalettePath() const override;
  void SetToolPalettePath(const std::vector<CJxString>& value) override { m_toolPalettePath = value; }
  CJxString GetLogFilePath() const override;
  void SetLogFilePath(const CJxString& value) override;
  CJxString GetPlotLogFilePath() const override;
  void SetPlotLogFilePath(const CJxString& value) override { m_plotLogFilePath = value; }
  CJxString GetTemplateDWGPath() const override;
  void SetTemplateDWGPath(const CJxString& value) override;
  CJxString GetTempXRefPath() const override;
  void SetTempXRefPath(const CJxString& value) override;
  std::vector<CJxString> GetTextureMapPath() const override;
  void SetTextureMapPath(const std::vector<CJxString>& value) override { m_textureMapPath = value; }
  CJxString GetAltTabletMenuFile() const override { return m_altTabletMenuFile; }
  void SetAltTabletMenuFile(const CJxString& value) override { m_altTabletMenuFile = value; }
  CJxString GetVSTATemplatesPath() const override { return m_vstaTemplatesPath; }
  void SetVSTATemplatesPath(const CJxString& value) override { m_vstaTemplatesPath = value; }
  CJxString GetVSTAHostId() const override { return m_vstaHostId; }
  void SetVSTAHostId(const CJxString& value) override { m_vstaHostId = value; }
  CJxString GetXRefPath() const override;
  void SetXRefPath(const CJxString& value) override { m_xrefPath = value; }
  CJxString GetPrintSettingsPath() const override;
  void SetPrintSettingsPath(const CJxString& value) override { m_printSettingsPath = value; }
  CJxString GetApplicationPath() const override;
  // The versioned user data folder; empty when it does not exist.
  CJxString GetUserDataPath() const override;

  // The group "files" of a profile's store.
  void Load(CJxSettings* settings);
  void Save(CJxSettings* settings);
  void SetAdditioinalSupportPaths(const CJxString& paths) { m_additionalSupportPaths = paths; }
  CJxString SetAdditioinalSupportPaths() const { return m_additionalSupportPaths; }
  CJxString ReadString(CJxSettings* settings, const CJxString& key) const;
  std::vector<CJxString> ReadArray(CJxSettings* settings, const CJxString& key) const;
  void WriteString(CJxSettings* settings, const CJxString& key, const CJxString& value);
  void WriteArray(CJxSettings* settings, const CJxString& key, const std::vector<CJxString>& list);

  // The per-language defaults of the language-dependent locations.
  const std::map<int, CJxString>& GetMenuFileTable() const { return m_menuFile.table; }
  const std::map<int, CJxString>& GetAliasPathTable() const { return m_aliasPath.table; }
  const std::map<int, CJxString>& GetLinetypesPathTable() const { return m_linetypesPath.table; }
  const std::map<int, CJxString>& GetMultilineStylePathTable() const { return m_multilineStylePath.table; }
  const std::map<int, CJxString>& GetPlotStyleTablesPathTable() const { return m_plotStyleTablesPath.table; }
  const std::map<int, CJxString>& GetTemplateDWGPathTable() const { return m_templateDWGPath.table; }
  const std::map<int, CJxString>& GetHelpFileTable() const { return m_helpFile.table; }

  void OnDWGDirectInitialized() {}
  void OnDWGDirectUninitialized() {}

  // Gives every empty or vanished location its default, makes and seeds the
  // user folders, fills the language tables and locks the temporary folder.
  void BuildPaths();
  // Fills the default menu file of every language (a part of BuildPaths).
  void BuildMenuFileTable();
  // Completes the smart-new template and the font map file once the kit runs.
  void PostBuildPaths();

  // The user data folder: the folder of the user's native settings file
  // joined with the product folder name, and with version the folder of the
  // running (or previous) user version. Empty for another kind, and for a
  // versioned request without a known version or whose folder is missing
  // and may not (or cannot) be made.
  static CJxString GetPath(int kind, bool withVersion, bool create, bool previousVersion);
  // While one lives on a thread, the paths made there ask Qt for the folder
  // of the native settings once (it changes only with the application's
  // names, which the pass compares, or with a settings path set meanwhile).
  class PathPass {
  public:
    PathPass();
    ~PathPass();
    PathPass(const PathPass&) = delete;
    PathPass& operator=(const PathPass&) = delete;
  };
  // The sub-folder name of the versioned user data folder, made when absent
  // and, with seed, filled from the shipped folder when it holds no files.
  // Empty, making nothing, while there is no versioned user data folder.
  CJxString BuildPath(const CJxString& name, const CJxString& shipped, bool seed, bool previousVersion) const;
  static CJxString BuildLanguagePath(const CJxString& name, int languageId, bool previousVersion);
  static CJxString BuildHelpFilePath(const CJxString& folder, int languageId);
  void ResolveRelativePath(const CJxString& path, CJxString& out) const;
  bool CheckPathsExist(const std::vector<CJxString>& paths);

  // A folder list as one text, entries joined with ";".
  static void ReadStringArray(CJxSettings* settings, const CJxString& group, const CJxString& key,
                              std::vector<CJxString>& list);
  static void WriteStringArray(CJxSettings* settings, const CJxString& group, const CJxString& key,
                               const std::vector<CJxString>& list);
  // Copies a folder tree into an existing folder; nothing there is replaced.
  static void CopyFiles(const QString& source, const QString& destination);

  // The storage type of the plot-settings library; 4 enables the
  // print-settings location.
  static int GetPlotSettingsStorageType();
  static void SetPlotSettingsStorageType(int type);

  // The per-user folder below which the temporary and autosave folders are
  // made (never the shared temporary folder).
  static QString GetUserTempRoot();
  // The name of the menu file in the language folders of the "UI" folder.
  static CJxString GetMenuFileName();

private:
  struct LanguageLocation {
    CJxString value;
    std::map<int, CJxString> table;
  };
  CJxString LanguageFallback(const LanguageLocation& location) const;
  void FillLanguageTable(LanguageLocation& location, const CJxString& base, const CJxString& userFolder,
                         bool previousVersion);
  static void SetCleanedFolder(LanguageLocation& location, const CJxString& value);
  // Calls the visitor for every key of "files" in the stored order.
  template <class V> void VisitKeys(V& visitor);

  std::vector<CJxString> m_supportPath, m_workspacePath, m_driversPath, m_drawingsPath, m_textureMapPath,
      m_colorBookPath, m_toolPalettePath, m_menusPath, m_fontsPath, m_printerConfigPath, m_printerDescPath,
      m_printerStyleSheetPath;
  CJxString m_xrefPath, m_wblockPath, m_customIconPath, m_enterpriseMenuFile, m_altTabletMenuFile,
      m_altFontFile, m_fontFileMap, m_mainDictionary, m_customDictionary, m_textEditor, m_printFile,
      m_plotFile, m_printSpoolExecutable, m_printSpoolerPath, m_postScriptPrologFile, m_plotLogFilePath,
      m_printSettingsPath, m_smartNewTemplateFile, m_pageSetupOverridesTemplateFile, m_vstaTemplatesPath,
      m_vstaHostId, m_tempPath, m_defaultInternetURL, m_configFile;
  LanguageLocation m_menuFile, m_aliasPath, m_linetypesPath, m_multilineStylePath, m_plotStyleTablesPath,
      m_templateDWGPath, m_helpFile;
  CJxString m_additionalSupportPaths;
};
