/*
 * Declares an abstract interface through which callers read and change file locations without
 * knowing how they are stored. Most values come as a getter and setter pair, a few can only be
 * read, and one pair is looked up by project. Getters return by value, so a caller works on its
 * own copy and a change takes effect only through the matching setter. The setters return nothing,
 * so a caller that must know what was kept has to read the value again.
 */
#pragma once
// The file locations of a profile: the folders the application searches for
// support files, drivers, menus, fonts, plot styles and templates, and single
// files and programs. Lists of folders travel as vectors.
#include "CJxString.h"
#include <vector>

// Holds no data, and every accessor is pure virtual: a concrete class has to define them all
// before it can be created. A new accessor added here therefore stops each such class from being
// created until it defines that accessor too.
class CJxSystemFiles {
public:
  // Virtual, so that deleting an implementation through a pointer to this interface runs its own
  // destructor.
  virtual ~CJxSystemFiles() {}
  virtual std::vector<CJxString> GetSupportPath() const = 0;
  // Takes the whole list, as there is no call that adds one folder. To add one, get the list,
  // push_back the folder and pass the full vector back; passing a vector with just the new folder
  // hands over a list of one.
  virtual void SetSupportPath(const std::vector<CJxString>& value) = 0;
  virtual std::vector<CJxString> GetDrawingsPath() const = 0;
  virtual void SetDrawingsPath(const std::vector<CJxString>& value) = 0;
  virtual std::vector<CJxString> GetMenusPath() const = 0;
  virtual void SetMenusPath(const std::vector<CJxString>& value) = 0;
  virtual std::vector<CJxString> GetFontsPath() const = 0;
  virtual void SetFontsPath(const std::vector<CJxString>& value) = 0;
  virtual CJxString GetTempPath() const = 0;
  // The value is a CJxString, so a QString, an OdString or a wide literal converts by itself. A
  // narrow literal does not compile, because that constructor is explicit.
  virtual void SetTempPath(const CJxString& value) = 0;
  virtual CJxString GetHelpFile() const = 0;
  virtual void SetHelpFile(const CJxString& value) = 0;
  virtual CJxString GetPlotFile() const = 0;
  virtual void SetPlotFile(const CJxString& value) = 0;
  // The names do not tell a list from a single value: this one is a single string, while
  // GetMenusPath and GetDriversPath return vectors. Check the type before copying the pattern of a
  // neighbour.
  virtual CJxString GetPlotStyleTablesPath() const = 0;
  virtual void SetPlotStyleTablesPath(const CJxString& value) = 0;
  virtual CJxString GetWBLOCKPath() const = 0;
  virtual void SetWBLOCKPath(const CJxString& value) = 0;
  virtual CJxString GetMultilineStylePath() const = 0;
  virtual void SetMultilineStylePath(const CJxString& value) = 0;
  virtual CJxString GetLinetypesPath() const = 0;
  virtual void SetLinetypesPath(const CJxString& value) = 0;
  virtual CJxString GetAutosavePath() const = 0;
  virtual void SetAutosavePath(const CJxString& value) = 0;
  virtual CJxString GetAliasPath() const = 0;
  virtual void SetAliasPath(const CJxString& value) = 0;
  virtual CJxString GetProjectFilePath(const CJxString& project) const = 0;
  // Both parameters are strings of the same type, so swapping project and path compiles without a
  // warning. The project comes first, as in the getter.
  virtual void SetProjectFilePath(const CJxString& project, const CJxString& path) = 0;
  virtual std::vector<CJxString> GetWorkspacePath() const = 0;
  virtual void SetWorkspacePath(const std::vector<CJxString>& value) = 0;
  virtual std::vector<CJxString> GetDriversPath() const = 0;
  virtual void SetDriversPath(const std::vector<CJxString>& value) = 0;
  virtual CJxString GetMenuFile() const = 0;
  virtual void SetMenuFile(const CJxString& value) = 0;
  virtual CJxString GetEnterpriseMenuFile() const = 0;
  virtual void SetEnterpriseMenuFile(const CJxString& value) = 0;
  virtual CJxString GetCustomIconPath() const = 0;
  virtual void SetCustomIconPath(const CJxString& value) = 0;
  virtual CJxString GetDefaultInternetURL() const = 0;
  virtual void SetDefaultInternetURL(const CJxString& value) = 0;
  // Has no setter, so code that holds just this interface can read the value but not change it.
  virtual CJxString GetConfigFile() const = 0;
  virtual CJxString GetTextEditor() const = 0;
  virtual void SetTextEditor(const CJxString& value) = 0;
  virtual CJxString GetMainDictionary() const = 0;
  virtual void SetMainDictionary(const CJxString& value) = 0;
  virtual CJxString GetCustomDictionary() const = 0;
  virtual void SetCustomDictionary(const CJxString& value) = 0;
  virtual CJxString GetAltFontFile() const = 0;
  virtual void SetAltFontFile(const CJxString& value) = 0;
  virtual CJxString GetFontFileMap() const = 0;
  virtual void SetFontFileMap(const CJxString& value) = 0;
  virtual CJxString GetPrintFile() const = 0;
  virtual void SetPrintFile(const CJxString& value) = 0;
  virtual CJxString GetPrintSpoolExecutable() const = 0;
  virtual void SetPrintSpoolExecutable(const CJxString& value) = 0;
  virtual CJxString GetPostScriptPrologFile() const = 0;
  virtual void SetPostScriptPrologFile(const CJxString& value) = 0;
  virtual CJxString GetPrintSpoolerPath() const = 0;
  virtual void SetPrintSpoolerPath(const CJxString& value) = 0;
  virtual std::vector<CJxString> GetPrinterConfigPath() const = 0;
  virtual void SetPrinterConfigPath(const std::vector<CJxString>& value) = 0;
  virtual std::vector<CJxString> GetPrinterDescPath() const = 0;
  virtual void SetPrinterDescPath(const std::vector<CJxString>& value) = 0;
  virtual std::vector<CJxString> GetPrinterStyleSheetPath() const = 0;
  virtual void SetPrinterStyleSheetPath(const std::vector<CJxString>& value) = 0;
  virtual std::vector<CJxString> GetColorBookPath() const = 0;
  virtual void SetColorBookPath(const std::vector<CJxString>& value) = 0;
  virtual CJxString GetSmartNewTemplateFile() const = 0;
  virtual void SetSmartNewTemplateFile(const CJxString& value) = 0;
  virtual CJxString GetPageSetupOverridesTemplateFile() const = 0;
  virtual void SetPageSetupOverridesTemplateFile(const CJxString& value) = 0;
  virtual std::vector<CJxString> GetToolPalettePath() const = 0;
  virtual void SetToolPalettePath(const std::vector<CJxString>& value) = 0;
  virtual CJxString GetLogFilePath() const = 0;
  virtual void SetLogFilePath(const CJxString& value) = 0;
  virtual CJxString GetPlotLogFilePath() const = 0;
  virtual void SetPlotLogFilePath(const CJxString& value) = 0;
  virtual CJxString GetTemplateDWGPath() const = 0;
  virtual void SetTemplateDWGPath(const CJxString& value) = 0;
  // Kept apart from GetXRefPath further down. Both are plain strings, so the compiler cannot catch
  // one being used for the other.
  virtual CJxString GetTempXRefPath() const = 0;
  virtual void SetTempXRefPath(const CJxString& value) = 0;
  virtual std::vector<CJxString> GetTextureMapPath() const = 0;
  virtual void SetTextureMapPath(const std::vector<CJxString>& value) = 0;
  virtual CJxString GetAltTabletMenuFile() const = 0;
  virtual void SetAltTabletMenuFile(const CJxString& value) = 0;
  virtual CJxString GetVSTATemplatesPath() const = 0;
  virtual void SetVSTATemplatesPath(const CJxString& value) = 0;
  virtual CJxString GetVSTAHostId() const = 0;
  virtual void SetVSTAHostId(const CJxString& value) = 0;
  virtual CJxString GetXRefPath() const = 0;
  virtual void SetXRefPath(const CJxString& value) = 0;
  virtual CJxString GetPrintSettingsPath() const = 0;
  virtual void SetPrintSettingsPath(const CJxString& value) = 0;
  // This and the next getter have no setters either, which leaves both values to the
  // implementation.
  virtual CJxString GetApplicationPath() const = 0;
  virtual CJxString GetUserDataPath() const = 0;
};
