#pragma once
// The kit's host-services object of the application: it holds every
// application-wide system variable (the application's own and the kit's
// host variables, one object each, generated from the table of variables)
// with its accessors, loads and saves them with the current profile, makes
// and reads drawings for the kit and answers the kit's questions about files,
// progress and the product.
#include "CJxSysVariable.h"
#include <CJxHostAppServices.h>
#include <CJxString.h>
#include <CJxUtils.h>
#include <JxSysVarArg.h>
#include <JxSysVarList.h>
#include <map>
#include <memory>

class CJxSettings;
class CJxProgressor;
class CJxHostProfileHook;

class CJxHostAppServicesImpl : public CJxHostAppServices {
public:
  CJxHostAppServicesImpl();
  ~CJxHostAppServicesImpl() override;

  // --- the kit's host services
  OdString findFile(const OdString& fileName, OdRxObject* pDb = nullptr, FindFileHint hint = kDefault) override;
  OdDbHostAppProgressMeter* newProgressMeter() override;
  void releaseProgressMeter(OdDbHostAppProgressMeter* pProgressMeter) override;
  const OdString program() override;
  const OdString product() override;
  const OdString companyName() override;
  // A kit error as a warning: its text, except for an error of the AEC base
  // module, which warns once of its earlier version objects (reason 1) and
  // says nothing else.
  using OdDbHostAppServices::warning;
  void warning(const OdError& error) override;
  bool doFullCRCCheck() override { return false; }
  OdDbUndoControllerPtr newUndoController() override;
  OdRxClass* databaseClass() const override;
  OdDbDatabasePtr createDatabase(bool defaultContents = true,
                                 OdDb::MeasurementValue measurement = OdDb::kEnglish) const override;
  using OdDbHostAppServices::readFile;
  OdDbDatabasePtr readFile(OdStreamBuf* pStreamBuf, bool allowCPConversion = false, bool partialLoad = false,
                           const OdString& password = OdString()) override;
  OdDbDatabasePtr recoverFile(OdStreamBuf* pStreamBuf, OdDbAuditInfo* pAuditInfo = nullptr,
                              const OdString& password = OdString()) override;
  bool getPassword(const OdString& dwgName, bool isXref, OdString& password) override;
  void auditPrintReport(OdDbAuditInfo* pAuditInfo, const OdString& line, int printDest) const override;
  // Fonts: FONTALT; the font-map file named by FONTMAP, searched in the
  // support folders; the file to use for a font name; the font that stands
  // in for a missing one (announced once, asked of the user at most once per
  // font, never while the application runs hidden, headless or plots a
  // batch).
  OdString getAlternateFontName() const override;
  OdString getFontMapFileName() const override;
  OdString getPreferableFont(const OdString& fontName, OdFontType fontType) override;
  OdString getSubstituteFont(const OdString& fontName, OdFontType fontType) override;
  // The file of the installed TrueType font the descriptor names, from the
  // application's font table; false (the name untouched) when none does.
  bool ttfFileNameByDescriptor(const OdTtfDescriptor& descriptor, OdString& fileName) override;
  // A new bitmap device of the system services for every call; null when
  // what they make is no graphics device.
  OdGsDevicePtr gsBitmapDevice() override;

  // --- the framework's host services
  bool getMappedFont(const CJxString& fontName, CJxString& mappedName, bool trueType) override;
  bool isSysVarAllowed(const CJxString& name, InputMode mode) override;
  CJxString getRawName(const CJxString& name) override;
  CJxString getVqName(const CJxString& name) override;
  CJxString translateAlias(const CJxString& name) override;

  // Records the font that stands in for a font name (upper-cased; an empty
  // substitute means none is sought again) and writes "Substituting [..] for
  // [..]" on the application's thread; returns the substitute.
  OdString mapFontFile(const CJxString& fontName, const CJxString& substitute);
  // Whether the file is a font of the type (0 when it is), asked of the
  // kernel once per type and path.
  CJxUtils::ErrorType::Type ValidateFontTypeCached(OdFontType type, const CJxString& path);
  // Set by the start-up when the application runs hidden: no font dialog.
  void SetStartedHidden(bool hidden) { m_startedHidden = hidden; }

  // --- the accessors of the kit host variables and of the application's own
#define JX_HOST_DECLARE_ACCESSORS(N, NAME, T, ...) \
  T get##NAME() const override;                   \
  void set##NAME(JxSysVarArg<T>::type value) override;
  JX_SYSVARS_KITHOST(JX_HOST_DECLARE_ACCESSORS)
  JX_SYSVARS_APP(JX_HOST_DECLARE_ACCESSORS)
#undef JX_HOST_DECLARE_ACCESSORS

  // Gives every application variable its built-in value, straight into its
  // object: no check, no notification, no undo record.
  void SetVariablesDefault();
  // Reads every application-wide variable from the profile's settings
  // (group "variables") and runs the first-run step. A stored value that its
  // variable refuses, or that cannot be read as the variable's type, is
  // reported on the command line and the variable keeps its built-in value;
  // loading goes on with the next variable.
  void LoadVariables(CJxSettings* settings);
  // Writes the saved variables into the profile's settings.
  void SaveVariables(CJxSettings* settings);
  // Whether the settings carry the first-run marker; removes it.
  bool firstRun(CJxSettings* settings);
  // JCTEMPLATE from the locale's measurement system and the template keys.
  void ChooseJCTEMPLATE(CJxSettings* settings);
  void resetThumbnailDiskCache();

  // Checks of a freshly read drawing.
  bool CheckLayoutNames(OdDbDatabasePtr drawing) const;
  void CheckViewports(OdDbDatabasePtr drawing) const;
  // Gives a drawing without a current table style the standard one (made
  // when missing), unrecorded by undo.
  void AdjustTableStyle(OdDbDatabasePtr drawing) const;
  // Tells the user in one line of the command window what reading the
  // drawing's file (path) repaired: the values no reader takes, which the
  // drawing holds and saves in the form read in their place, and the
  // objects a recovery left out; nothing when the file was sound.
  static void ReportRepairs(const OdDbDatabase* drawing, const CJxString& path);

  // The variable objects, kit host variables first, then the application's.
#define JX_HOST_DECLARE_MEMBER(N, NAME, T, ...) OdStaticRxObject<CJxSysVariable<N, T>> m_##NAME;
  JX_SYSVARS_KITHOST(JX_HOST_DECLARE_MEMBER)
  JX_SYSVARS_APP(JX_HOST_DECLARE_MEMBER)
#undef JX_HOST_DECLARE_MEMBER

private:
  void reportRefused(const CJxString& name, const QString& stored);
  void startKitHostVariables();

  std::unique_ptr<CJxProgressor> m_progressor;
  std::unique_ptr<CJxHostProfileHook> m_profileHook;
  // Font name, upper-cased, to the font that stands in for it.
  std::map<CJxString, CJxString> m_fontMap;
  struct FontTypeKey {
    OdFontType type;
    CJxString path;
    bool operator<(const FontTypeKey& o) const
    {
      return type != o.type ? type < o.type : path.compare(o.path) < 0;
    }
  };
  std::map<FontTypeKey, CJxUtils::ErrorType::Type> m_fontTypes;
  bool m_startedHidden = false;

public:
  // Second names of system variables, read from "VqCommandVarsDict.xml"
  // beside the program (plain XML: each "CommandVar" element's "name" and
  // "mappedName"), or given one pair at a time. Nothing of the application
  // reads them: the name operations answer every name as it is.
  bool loadSysVarAliases();
  void addSysVarAlias(const CJxString& name, const CJxString& alias);
  // Alias to name, name to alias (given pairs), and the file's entries
  // (alias to name and name to itself); the first entry of a key stays.
  const std::map<CJxString, CJxString>& AliasToName() const { return m_aliasToName; }
  const std::map<CJxString, CJxString>& NameToAlias() const { return m_nameToAlias; }
  const std::map<CJxString, CJxString>& FileAliases() const { return m_fileAliases; }

private:
  std::map<CJxString, CJxString> m_aliasToName;
  std::map<CJxString, CJxString> m_nameToAlias;
  std::map<CJxString, CJxString> m_fileAliases;
};
