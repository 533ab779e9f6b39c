/*
 * Keeps the file and folder locations of a profile, reads and writes them as the settings group
 * "files", and fills in those that are missing at start-up. VisitKeys ties each stored key to its
 * member, and Load and Save each run it with a visitor of their own. BuildPaths then works on what
 * Load left: it replaces absent locations with folders under the user data folder, which GetPath
 * names and BuildPath makes and may seed from the shipped files. Locations that depend on the
 * language hold an explicit value and a table by language id, and LanguageFallback chooses between
 * them at each request. PostBuildPaths comes last, as it uses the template folder and font map
 * that BuildPaths settles.
 */
#include "CJxSystemFilesImpl.h"
#include <CJxPlotSettingsBase.h>
#include "CJxMigration.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxProfileUIHook.h"
#include "CJxProfileVariablesHook.h"
#include "CJxSettingsImpl.h"
#include "CJxAppDataManager.h"
#include <CJxReplacingFile.h>
#include <CJxResources.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <OdError.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <memory>
#include <pwd.h>
#include <unistd.h>

const CJxString CJxSystemFilesImpl::s_GroupName(L"files");

namespace {

// The folder of the native settings is Qt's to say, and saying it costs a
// settings object and a look at its files. A pass that builds many paths
// asks once: while one runs on a thread, the answer is kept there.
thread_local int t_pathPasses = 0;
// The folder is valid only together with the two names it was asked for; a null folder means that
// nothing is kept yet.
thread_local QString t_passOrganization, t_passApplication, t_passFolder;

// Works out the folder from the file name Qt would use. On Linux, organisation Org and application
// App give a probe file ~/.config/Org.no-settings-read-here/App.conf, and the result is
// ~/.config/Org.
QString nativeSettingsFolder(const QString& organization, const QString& application)
{
  // Both names must match the kept ones, since a pass does not stop a caller from asking for
  // another organisation or application.
  if (t_pathPasses > 0 && !t_passFolder.isNull() && organization == t_passOrganization &&
      application == t_passApplication)
    return t_passFolder;
  // QSettings' own answer (its folder for the user's native settings, as
  // QSettings::setPath may have set it), asked of a settings object of an
  // organisation no one has: one reads its files as it is made, and a named
  // pipe at the user's own would hold the start for ever.
  static const QString kNoOnes = QStringLiteral(".no-settings-read-here");
  const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, organization + kNoOnes, application);
  QString folder = QFileInfo(probe.fileName()).path();
  // With an application name the probe's folder is the made-up organisation's, so one step up and
  // the real name are needed. Without one the settings file lies directly in the folder wanted,
  // and nothing is replaced.
  if (!application.isEmpty())
    folder = QFileInfo(folder).path() + QLatin1Char('/') + organization;
  // Outside a pass nothing is kept, so each call asks Qt again and sees a changed
  // QSettings::setPath.
  if (t_pathPasses > 0) {
    t_passOrganization = organization;
    t_passApplication = application;
    t_passFolder = folder;
  }
  return folder;
}

// The folder looks of one language table: its twenty languages look at the
// same few folders, and nothing makes one meanwhile but the path builder,
// which forgets what it looked at when it makes a folder.
thread_local QHash<QString, bool>* t_folderLooks = nullptr;

// Answers from the remembered looks while a language table is being filled, and from the disk
// otherwise. Negative answers are remembered too, so code that makes a folder meanwhile must call
// madeFolders.
bool isFolder(const QString& path)
{
  if (!t_folderLooks)
    return QFileInfo(path).isDir();
  auto known = t_folderLooks->constFind(path);
  if (known == t_folderLooks->constEnd())
    known = t_folderLooks->insert(path, QFileInfo(path).isDir());
  return known.value();
}

// Only the folder look is remembered; whether a plain file stands there is asked of the disk each
// time.
bool isThere(const QString& path)
{
  // A file where a folder is looked for answers as it did before: there.
  return isFolder(path) || QFileInfo::exists(path);
}

// Forgets all looks and not just one path, because making a folder with its parents can turn
// several remembered negatives wrong at once.
void madeFolders()
{
  if (t_folderLooks)
    t_folderLooks->clear();
}

} // namespace

// Passes may nest on a thread: the counter keeps the remembered folder alive until the outermost
// one ends.
CJxSystemFilesImpl::PathPass::PathPass() { ++t_pathPasses; }

CJxSystemFilesImpl::PathPass::~PathPass()
{
  // A null folder is enough to void the kept answer, as nativeSettingsFolder tests it before it
  // compares the names.
  if (--t_pathPasses == 0)
    t_passFolder = QString();
}

// Folder names below the user data folder. The values go to the fields of Paths by position, so
// their order must match the table of shipped folders below. The seventh is empty here and is the
// Resources folder there.
const CJxSystemFilesImpl::Paths CJxSystemFilesImpl::s_UserPaths = {
  CJxString(L"Support/"),     CJxString(L"UI/"),       CJxString(L"Fonts/"),
  CJxString(L"Print Styles/"), CJxString(L"RichLine Styles/"), CJxString(L"Linestyles/"),
  CJxString(),                CJxString(L"Alias/"),    CJxString(L"Workspace/"),
  CJxString(L"Template/"),    CJxString(L"Print Settings/")};

// Shipped counterparts, relative to the folder of the application and resolved by shippedFolder.
const CJxSystemFilesImpl::Paths CJxSystemFilesImpl::s_DefaultPaths = {
  CJxString(L"../Default Files/Support/"),         CJxString(L"../Default Files/UI/"),
  CJxString(L"../Fonts/"),                         CJxString(L"../Default Files/Print Styles/"),
  CJxString(L"../Default Files/RichLine Styles/"), CJxString(L"../Default Files/Linestyles/"),
  CJxString(L"../Resources/"),                     CJxString(L"../Default Files/Alias/"),
  CJxString(L"../Default Files/Workspace/"),       CJxString(L"../Default Files/Template/"),
  CJxString(L"../Default Files/Print Settings/")};

// Filled by position as well. BuildPaths uses these values for the text editor, the dictionaries,
// the alternative font and the font map.
const CJxSystemFilesImpl::Defaults CJxSystemFilesImpl::s_DefaultValues = {
  CJxString(L"Internal"), CJxString(L"enu"), CJxString(L"sample.cus"), CJxString(L"ovsimp.shx"),
  CJxString(L"fonts.fmp")};

namespace {

// Where the plot-settings layer keeps page setups; tests set it to reach the
// print-settings location of storage type 4.
int g_plotSettingsStorageType = CJxPlotSettingsBase::defaultStorageType();
// Holds the lock file for the whole process. QTemporaryFile removes its file when it is destroyed,
// so the lock lasts as long as this pointer keeps it.
std::unique_ptr<QTemporaryFile> g_tempFolderLock;

const QString kSeparator = QDir::separator();

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString joined(const QString& left, const QString& right) { return left + kSeparator + right; }

// Gives a folder exactly one native separator at its end, whichever and however many it had:
// "/a/b//" becomes "/a/b/". Empty text stays empty, so that callers can still tell a location that
// is not set.
CJxString folderForm(const CJxString& value)
{
  QString text = value.toQString();
  int end = text.size();
  while (end > 0 && (text[end - 1] == QLatin1Char('/') || text[end - 1] == QLatin1Char('\\')))
    --end;
  text.truncate(end);
  if (!text.isEmpty())
    text += kSeparator;
  return CJxString(text);
}

std::vector<CJxString> listFolderForm(const std::vector<CJxString>& list)
{
  std::vector<CJxString> result;
  result.reserve(list.size());
  for (const CJxString& entry : list)
    result.push_back(folderForm(entry));
  return result;
}

// The test for empty text is needed because QDir takes an empty path for the current directory,
// which would make an unset location look present.
bool folderExists(const CJxString& path) { return !path.empty() && QDir(path.toQString()).exists(); }
bool fileExists(const CJxString& path) { return !path.empty() && QFileInfo::exists(path.toQString()); }

QString applicationFolder() { return CJxUtils::applicationDirPath().toQString(); }

// With the application in /opt/app/bin, "../Fonts/" becomes /opt/app/Fonts. QDir::cleanPath drops
// the separator at the end, so a caller that wants one must add it.
QString shippedFolder(const CJxString& relative) { return QDir::cleanPath(joined(applicationFolder(), relative.toQString())); }

// Takes the name from the resources if they have one, and the application name otherwise. It is
// part of the user data path and of the temporary folder names, so a different answer leads to
// different folders.
QString productFolderName()
{
  if (CJxResources* resources = GetJxResources()) {
    const CJxString name = resources->GetProductFolderName();
    if (!name.empty())
      return name.toQString();
  }
  return QCoreApplication::applicationName();
}

// The environment comes first and the password database second. The result stays empty if neither
// knows the user.
QString loginName()
{
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty()) {
    if (const passwd* entry = getpwuid(getuid()))
      name = QString::fromLocal8Bit(entry->pw_name);
  }
  return name;
}

// Makes a folder that only its owner may enter.
void makePrivateFolder(const QString& path)
{
  // mkpath also succeeds for a folder that is there already, whose permissions are then narrowed
  // as well. Parent folders made on the way keep the default permissions.
  if (!QDir().mkpath(path))
    return;
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void lockTempFolder(const CJxString& folder)
{
  // The old lock goes first, which removes its file from the former folder. If the new file cannot
  // be opened, no lock is held and the start-up goes on.
  g_tempFolderLock.reset();
  if (folder.empty())
    return;
  auto lock = std::make_unique<QTemporaryFile>(
    QDir::cleanPath(joined(native(folder.toQString()), QStringLiteral("XXXXXX.tmp"))));
  // Asking for the name gives the file a name in the folder: Qt may keep
  // an unnamed file until then, and the lock must be visible to others.
  if (lock->open() && !lock->fileName().isEmpty())
    g_tempFolderLock = std::move(lock);
}

// Gives an empty string both when there are no system services and when the search finds nothing;
// the callers then fall back to the bare file name.
CJxString findFile(const CJxString& name, int hint)
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->FindFile(name, false, nullptr, hint) : CJxString();
}

CJxProfileManagerImpl* manager() { return CJxProfileManagerImpl::GetInstance(); }

// True for an empty list and also when just one entry does not exist. BuildPaths then appends its
// defaults and keeps the entries it has, so a folder that is absent for a while is not lost from
// the list.
bool listMissing(const std::vector<CJxString>& list)
{
  if (list.empty())
    return true;
  for (const CJxString& entry : list)
    if (!QDir(entry.toQString()).exists())
      return true;
  return false;
}

// Appends a default entry unless it is empty or the list holds that folder
// already (compared as the stored lists compare, without regard to case,
// and whatever separator it ends with).
void appendOnce(std::vector<CJxString>& list, const CJxString& entry)
{
  if (entry.empty())
    return;
  const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(entry.toQString()));
  for (const CJxString& held : list)
    if (QDir::cleanPath(QDir::fromNativeSeparators(held.toQString())).compare(folder, Qt::CaseInsensitive) == 0)
      return;
  list.push_back(entry);
}

// Reads through the typed interface where the settings are the known implementation, and through a
// result buffer otherwise. A missing value or one of another type reads as empty text. The
// settings must not be null: the callers check that first.
QString readText(CJxSettings* settings, const CJxString& group, const CJxString& key)
{
  if (auto* impl = dynamic_cast<CJxSettingsImpl*>(settings))
    return impl->Read<QString>(group, key);
  OdResBufPtr value = settings->Read(group, key, CJxSettings::kTypeString);
  return (!value.isNull() && value->restype() == 5005) ? CJxString(value->getString()).toQString() : QString();
}

void writeText(CJxSettings* settings, const CJxString& group, const CJxString& key, const QString& text)
{
  if (auto* impl = dynamic_cast<CJxSettingsImpl*>(settings)) {
    impl->Write<QString>(group, key, text);
    return;
  }
  settings->Write(group, key, OdResBuf::newRb(5005, CJxString(text).toOdString()));
}

// Runs a setter of a location held in a system variable; a value that the
// variable refuses leaves it as it was.
template <class F> void trySet(F&& setter)
{
  // Only OdError is swallowed; any other exception still reaches the caller.
  try {
    setter();
  } catch (const OdError&) {
  }
}

// The progress dialog of the start-up, shown only in a widget application.
class Progress {
public:
  explicit Progress(int steps)
  {
    // Without a widget application the pointer stays null, which turns step and the destructor
    // into no-ops, so BuildPaths need not tell the two cases apart.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
      return;
    m_dialog = CJxAppDataManager::get();
    m_dialog->setSteps(steps);
    m_dialog->startManager();
  }
  // Closing the dialog here covers every way out of BuildPaths, an exception included.
  ~Progress()
  {
    if (m_dialog)
      m_dialog->finishManager();
  }
  void step()
  {
    if (m_dialog)
      m_dialog->updateProgressbar();
  }
private:
  CJxAppDataManager* m_dialog = nullptr;
};

} // namespace

CJxSystemFilesImpl::CJxSystemFilesImpl() = default;
CJxSystemFilesImpl::~CJxSystemFilesImpl() = default;

int CJxSystemFilesImpl::GetPlotSettingsStorageType() { return g_plotSettingsStorageType; }
void CJxSystemFilesImpl::SetPlotSettingsStorageType(int type) { g_plotSettingsStorageType = type; }

// Getters

std::vector<CJxString> CJxSystemFilesImpl::GetSupportPath() const { return listFolderForm(m_supportPath); }
// The folder getters, for lists here and single folders below, bring the text into folder form on
// a copy. The members keep the text as it was set or loaded, and that is what Save starts from.
std::vector<CJxString> CJxSystemFilesImpl::GetDrawingsPath() const { return listFolderForm(m_drawingsPath); }
std::vector<CJxString> CJxSystemFilesImpl::GetMenusPath() const { return listFolderForm(m_menusPath); }
std::vector<CJxString> CJxSystemFilesImpl::GetFontsPath() const { return listFolderForm(m_fontsPath); }
std::vector<CJxString> CJxSystemFilesImpl::GetWorkspacePath() const { return listFolderForm(m_workspacePath); }
std::vector<CJxString> CJxSystemFilesImpl::GetDriversPath() const { return listFolderForm(m_driversPath); }
std::vector<CJxString> CJxSystemFilesImpl::GetPrinterConfigPath() const { return listFolderForm(m_printerConfigPath); }
std::vector<CJxString> CJxSystemFilesImpl::GetPrinterDescPath() const { return listFolderForm(m_printerDescPath); }
std::vector<CJxString> CJxSystemFilesImpl::GetPrinterStyleSheetPath() const { return listFolderForm(m_printerStyleSheetPath); }
std::vector<CJxString> CJxSystemFilesImpl::GetColorBookPath() const { return listFolderForm(m_colorBookPath); }
std::vector<CJxString> CJxSystemFilesImpl::GetToolPalettePath() const { return listFolderForm(m_toolPalettePath); }
std::vector<CJxString> CJxSystemFilesImpl::GetTextureMapPath() const { return listFolderForm(m_textureMapPath); }

CJxString CJxSystemFilesImpl::GetTempPath() const { return folderForm(m_tempPath); }
CJxString CJxSystemFilesImpl::GetWBLOCKPath() const { return folderForm(m_wblockPath); }
CJxString CJxSystemFilesImpl::GetCustomIconPath() const { return folderForm(m_customIconPath); }
CJxString CJxSystemFilesImpl::GetPrintSpoolerPath() const { return folderForm(m_printSpoolerPath); }
CJxString CJxSystemFilesImpl::GetPlotLogFilePath() const { return folderForm(m_plotLogFilePath); }
CJxString CJxSystemFilesImpl::GetXRefPath() const { return folderForm(m_xrefPath); }
CJxString CJxSystemFilesImpl::GetPrintSettingsPath() const { return folderForm(m_printSettingsPath); }

// An explicit value wins, then the table entry of the current language, then entry 0, then empty
// text. With entries 0 and 3 and no value, language 3 gets its own path and language 5 gets entry
// 0.
CJxString CJxSystemFilesImpl::LanguageFallback(const LanguageLocation& location) const
{
  if (!location.value.empty())
    return location.value;
  // The language is asked at every call, so a change of LANGUAGE takes effect without rebuilding
  // the tables.
  const int language = CJxProfileVariablesHook::Get()->getLANGUAGE();
  auto found = location.table.find(language);
  if (found != location.table.end())
    return found->second;
  found = location.table.find(0);
  return found != location.table.end() ? found->second : CJxString();
}

CJxString CJxSystemFilesImpl::GetMenuFile() const { return LanguageFallback(m_menuFile); }
CJxString CJxSystemFilesImpl::GetAliasPath() const { return LanguageFallback(m_aliasPath); }
CJxString CJxSystemFilesImpl::GetHelpFile() const { return LanguageFallback(m_helpFile); }
CJxString CJxSystemFilesImpl::GetLinetypesPath() const { return LanguageFallback(m_linetypesPath); }
CJxString CJxSystemFilesImpl::GetMultilineStylePath() const { return LanguageFallback(m_multilineStylePath); }
CJxString CJxSystemFilesImpl::GetPlotStyleTablesPath() const { return LanguageFallback(m_plotStyleTablesPath); }
CJxString CJxSystemFilesImpl::GetTemplateDWGPath() const { return LanguageFallback(m_templateDWGPath); }

// Stores an explicit value, which from then on outranks the language table. The path is cleaned
// and ends with one slash: "/x/a/../b//" becomes "/x/b/".
void CJxSystemFilesImpl::SetCleanedFolder(LanguageLocation& location, const CJxString& value)
{
  location.value = CJxString(QDir::cleanPath(value.toQString()) + QLatin1Char('/'));
}

void CJxSystemFilesImpl::SetAliasPath(const CJxString& value) { SetCleanedFolder(m_aliasPath, value); }
void CJxSystemFilesImpl::SetLinetypesPath(const CJxString& value) { SetCleanedFolder(m_linetypesPath, value); }
void CJxSystemFilesImpl::SetMultilineStylePath(const CJxString& value) { SetCleanedFolder(m_multilineStylePath, value); }
void CJxSystemFilesImpl::SetPlotStyleTablesPath(const CJxString& value) { SetCleanedFolder(m_plotStyleTablesPath, value); }
void CJxSystemFilesImpl::SetTemplateDWGPath(const CJxString& value) { SetCleanedFolder(m_templateDWGPath, value); }

// The log, autosave and temporary reference folders live in system variables and have no member
// here. Their setters can throw OdError, which is why Load and BuildPaths call them through
// trySet.
CJxString CJxSystemFilesImpl::GetLogFilePath() const { return CJxProfileVariablesHook::Get()->getLOGFILEPATH(); }
void CJxSystemFilesImpl::SetLogFilePath(const CJxString& value) { CJxProfileVariablesHook::Get()->setLOGFILEPATH(value); }
CJxString CJxSystemFilesImpl::GetAutosavePath() const { return folderForm(CJxProfileVariablesHook::Get()->getSAVEFILEPATH()); }
void CJxSystemFilesImpl::SetAutosavePath(const CJxString& value) { CJxProfileVariablesHook::Get()->setSAVEFILEPATH(value); }
CJxString CJxSystemFilesImpl::GetTempXRefPath() const { return folderForm(CJxProfileVariablesHook::Get()->getXLOADPATH()); }
void CJxSystemFilesImpl::SetTempXRefPath(const CJxString& value) { CJxProfileVariablesHook::Get()->setXLOADPATH(value); }

CJxString CJxSystemFilesImpl::GetApplicationPath() const { return CJxUtils::applicationFilePath(); }
// Creates nothing, so the result is empty as long as the folder of the current version does not
// exist.
CJxString CJxSystemFilesImpl::GetUserDataPath() const { return GetPath(kUserDataPath, true, false, false); }

// Load and save of the group "files"

namespace {
enum class KeyKind { List, Single, Language, LogFile, PrintSettings };
}

// The one table of stored keys, walked by both Load and Save, so that a location added here is
// read and written alike. The visitor supplies list, single, logFile and printSettings. The key
// texts are the stored format: a renamed key no longer finds the value saved under the old name.
template <class V> void CJxSystemFilesImpl::VisitKeys(V& v)
{
  v.list(L"support_paths", m_supportPath);
  v.list(L"workspace_path", m_workspacePath);
  v.list(L"drivers_path", m_driversPath);
  v.list(L"drawings_paths", m_drawingsPath);
  v.single(L"wblock_path", m_wblockPath);
  v.list(L"menus_paths", m_menusPath);
  // For locations with a language table only the explicit value is stored. The table is never
  // saved; BuildPaths fills it anew.
  v.single(L"menu_file", m_menuFile.value);
  v.single(L"enterprise_menu_file", m_enterpriseMenuFile);
  v.single(L"custom_icon_path", m_customIconPath);
  v.single(L"help_file", m_helpFile.value);
  v.single(L"default_internet_url", m_defaultInternetURL);
  v.single(L"config_file", m_configFile);
  v.single(L"text_editor", m_textEditor);
  v.single(L"main_dictionary", m_mainDictionary);
  v.single(L"custom_dictionary", m_customDictionary);
  v.single(L"alt_font_file", m_altFontFile);
  v.single(L"font_file_map", m_fontFileMap);
  v.single(L"plot_file", m_plotFile);
  v.single(L"print_spool_executable", m_printSpoolExecutable);
  v.single(L"post_script_prolog_file", m_postScriptPrologFile);
  v.single(L"print_spooler_path", m_printSpoolerPath);
  v.list(L"printer_config_path", m_printerConfigPath);
  v.list(L"printer_desc_path", m_printerDescPath);
  v.single(L"plot_style_tables_path", m_plotStyleTablesPath.value);
  v.list(L"color_book_path", m_colorBookPath);
  v.single(L"template_dwg_path", m_templateDWGPath.value);
  v.single(L"vsta_templates", m_vstaTemplatesPath);
  v.single(L"smartnew_template_file", m_smartNewTemplateFile);
  v.single(L"page_setup_overrides_template_path", m_pageSetupOverridesTemplateFile);
  v.list(L"tool_palette_path", m_toolPalettePath);
  // Passed without a member, because the value sits in a system variable that the visitor reads or
  // sets itself.
  v.logFile(L"log_file_path");
  v.single(L"plot_log_file_path", m_plotLogFilePath);
  v.single(L"temp_path", m_tempPath);
  v.list(L"texture_map_path", m_textureMapPath);
  v.list(L"fonts_paths", m_fontsPath);
  v.single(L"multiline_style_path", m_multilineStylePath.value);
  v.single(L"linetypes_path", m_linetypesPath.value);
  v.single(L"alias_path", m_aliasPath.value);
  v.single(L"vsta_hostid", m_vstaHostId);
  v.single(L"print_file", m_printFile);
  v.list(L"printer_style_sheet_path", m_printerStyleSheetPath);
  v.single(L"alt_tablet_menu_file", m_altTabletMenuFile);
  v.single(L"xref_path", m_xrefPath);
  // Has its own visitor call because this key takes part only when the plot-settings storage type
  // is 4.
  v.printSettings(L"print_settings_path", m_printSettingsPath);
}

// Replaces the members with the stored values. A key or group that is missing gives empty text or
// an empty list, which BuildPaths later takes as the sign to fill in a default.
void CJxSystemFilesImpl::Load(CJxSettings* settings)
{
  const PathPass pass;
  // Null settings leave the members as they are, whereas settings without the group empty them.
  if (!settings)
    return;
  struct Loader {
    CJxSystemFilesImpl& self;
    CJxSettings* settings;
    bool hasGroup;
    void list(const wchar_t* key, std::vector<CJxString>& member)
    {
      // Clearing matters when the object already holds values: without it a profile that lacks the
      // group would keep the entries loaded before.
      if (hasGroup)
        CJxSystemFilesImpl::ReadStringArray(settings, s_GroupName, CJxString(key), member);
      else
        member.clear();
    }
    // The group's presence is looked up once (a list of all the profile's
    // groups each time): reading keys never removes it; while it is
    // missing each read asks again, as setting the log folder may write it.
    CJxString read(const wchar_t* key) const
    {
      return hasGroup ? CJxString(readText(settings, s_GroupName, CJxString(key)))
                      : self.ReadString(settings, CJxString(key));
    }
    void single(const wchar_t* key, CJxString& member) { member = read(key); }
    void logFile(const wchar_t* key)
    {
      // A folder that is not there is created before the variable is set. If that fails, the
      // variable keeps its former value. Empty text goes straight to the setter.
      const CJxString value = read(key);
      if (value.empty() || QDir(value.toQString()).exists() || QDir().mkpath(value.toQString()))
        trySet([&] { self.SetLogFilePath(value); });
    }
    void printSettings(const wchar_t* key, CJxString& member)
    {
      // With another storage type the key is not read and the member keeps what it holds.
      if (GetPlotSettingsStorageType() == 4)
        single(key, member);
    }
  } loader{*this, settings, settings->HasGroup(s_GroupName)};
  VisitKeys(loader);
}

// Writes every visited key, those with empty values too, so that a value cleared by the user does
// not come back from the older store at the next Load.
void CJxSystemFilesImpl::Save(CJxSettings* settings)
{
  if (!settings)
    return;
  struct Saver {
    CJxSystemFilesImpl& self;
    CJxSettings* settings;
    void list(const wchar_t* key, std::vector<CJxString>& member)
    {
      // The separators are converted in a copy; saving does not change the member.
      std::vector<CJxString> entries;
      entries.reserve(member.size());
      for (const CJxString& entry : member)
        entries.emplace_back(native(entry.toQString()));
      CJxSystemFilesImpl::WriteStringArray(settings, s_GroupName, CJxString(key), entries);
    }
    void single(const wchar_t* key, CJxString& member)
    {
      writeText(settings, s_GroupName, CJxString(key), native(member.toQString()));
    }
    void logFile(const wchar_t* key)
    {
      // Taken from the system variable, which may have changed since Load.
      writeText(settings, s_GroupName, CJxString(key), native(self.GetLogFilePath().toQString()));
    }
    void printSettings(const wchar_t* key, CJxString& member)
    {
      if (GetPlotSettingsStorageType() == 4)
        single(key, member);
    }
  } saver{*this, settings};
  VisitKeys(saver);
}

// A null object, a missing group and an empty value all give empty text, so the caller cannot tell
// them apart.
CJxString CJxSystemFilesImpl::ReadString(CJxSettings* settings, const CJxString& key) const
{
  if (!settings || !settings->HasGroup(s_GroupName))
    return CJxString();
  return CJxString(readText(settings, s_GroupName, key));
}

std::vector<CJxString> CJxSystemFilesImpl::ReadArray(CJxSettings* settings, const CJxString& key) const
{
  std::vector<CJxString> list;
  if (settings && settings->HasGroup(s_GroupName))
    ReadStringArray(settings, s_GroupName, key, list);
  return list;
}

// Writes the text as given. Unlike Save it does not convert separators, so the caller must bring
// the form it wants stored.
void CJxSystemFilesImpl::WriteString(CJxSettings* settings, const CJxString& key, const CJxString& value)
{
  if (settings)
    writeText(settings, s_GroupName, key, value.toQString());
}

void CJxSystemFilesImpl::WriteArray(CJxSettings* settings, const CJxString& key, const std::vector<CJxString>& list)
{
  if (settings)
    WriteStringArray(settings, s_GroupName, key, list);
}

// Stored lists and the folder copy

void CJxSystemFilesImpl::ReadStringArray(CJxSettings* settings, const CJxString& group, const CJxString& key,
                                         std::vector<CJxString>& list)
{
  // The stored form is one text with semicolons between the entries, and empty entries are
  // dropped. For example "/a;;/B;/A" is read as /a and /B.
  const QStringList parts = settings ? readText(settings, group, key).split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                     : QStringList();
  // Duplicates are found without regard to case. The first spelling and the order of first
  // appearance are kept, and the order matters because BuildPaths uses the front entry of the
  // drawings list.
  QStringList unique;
  for (const QString& part : parts) {
    bool seen = false;
    for (const QString& kept : unique)
      if (kept.compare(part, Qt::CaseInsensitive) == 0) {
        seen = true;
        break;
      }
    if (!seen)
      unique << part;
  }
  // Cleared on null settings as well, so the caller never sees old entries mixed with new ones.
  list.clear();
  list.reserve(size_t(unique.size()));
  for (const QString& entry : unique)
    list.emplace_back(entry);
}

// The counterpart of ReadStringArray. There is no escaping, so an entry must not contain a
// semicolon: it would be read back as two.
void CJxSystemFilesImpl::WriteStringArray(CJxSettings* settings, const CJxString& group, const CJxString& key,
                                          const std::vector<CJxString>& list)
{
  if (!settings)
    return;
  QStringList entries;
  for (const CJxString& entry : list)
    entries << entry.toQString();
  writeText(settings, group, key, entries.join(QLatin1Char(';')));
}

void CJxSystemFilesImpl::CopyFiles(const QString& source, const QString& destination)
{
  // Copies a folder tree into a folder that must already exist. If either side is missing nothing
  // happens and nothing is reported, so the caller makes the destination first.
  QDir from(source);
  QDir to(destination);
  if (!from.exists() || !to.exists())
    return;
  // Leaving out "." and ".." is essential, as the recursion below would otherwise enter the same
  // folder again and again.
  const QFileInfoList folders = from.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QFileInfo& folder : folders) {
    const QString name = folder.completeBaseName();
    if (name.isEmpty())
      continue;
    // The result is ignored on purpose of the merge: mkdir fails for a folder that exists, and the
    // recursion then adds to it the files it lacks.
    to.mkdir(name);
    CopyFiles(folder.canonicalFilePath(), native(joined(to.canonicalPath(), name)));
  }
  const QFileInfoList files = from.entryInfoList(QDir::Files, QDir::NoSort);
  // Regular files only, each made once at its name (what stands there
  // stays), the user's alone.
  for (const QFileInfo& file : files)
    CJxReplacingFile::CopyNew(file.absoluteFilePath(), native(joined(destination, file.fileName())), nullptr, 0600);
}

// The user data folder and the path builders

CJxString CJxSystemFilesImpl::GetPath(int kind, bool withVersion, bool create, bool previousVersion)
{
  // The full result is settings folder, product and version, as in ~/.config/Org/Product/1.0. An
  // unknown kind gives empty text.
  if (kind != kUserDataPath)
    return CJxString();
  // An empty organisation would make nativeSettingsFolder end at the root of all settings, so the
  // application name takes its place.
  QString organization = QCoreApplication::organizationName();
  if (organization.isEmpty())
    organization = QCoreApplication::applicationName();
  const QString settingsFolder = nativeSettingsFolder(organization, QCoreApplication::applicationName());
  const QString product = productFolderName();
  const QString root = native(joined(settingsFolder, product));
  // The folders made for the user's data are the user's alone: what was
  // typed and set (the profiles, the command history, the aliases, the
  // toolbar positions) is read by no other account.
  const QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  if (create && !isFolder(root)) {
    // Permissions are set just on a folder made here; one that exists keeps those it has.
    if (QDir().mkpath(root))
      QFile::setPermissions(root, kPrivate);
    // Done even if mkpath failed, since it may have made some of the parent folders before it
    // stopped.
    madeFolders();
  }
  if (!withVersion)
    return CJxString(root);

  QString version;
  if (CJxProfileManagerImpl* profiles = manager()) {
    version = profiles->GetUserVersion().toQString();
    // A request for the previous version falls back to the current one when no previous version is
    // known.
    if (previousVersion && !profiles->GetPreviousUserVersion().empty())
      version = profiles->GetPreviousUserVersion().toQString();
  }
  // Without a version there is no folder to name. The path builders pass the empty result on, and
  // BuildPaths then leaves the location unfilled.
  if (version.isEmpty())
    return CJxString();
  const QString folder = native(joined(root, version));
  if (isThere(folder))
    return CJxString(folder);
  if (!create)
    return CJxString();
  // mkdir makes one level only and relies on the root made above. Its result decides the answer,
  // so a folder that could not be made is never handed out.
  const bool made = QDir(root).mkdir(version);
  if (made)
    QFile::setPermissions(folder, kPrivate);
  madeFolders();
  return made ? CJxString(folder) : CJxString();
}

// Gives a folder below the user data folder, made if needed and seeded on request. The result is
// empty only if there is no user data folder. An empty name gives the user data folder itself with
// a separator at its end, which BuildPaths uses as the last resort.
CJxString CJxSystemFilesImpl::BuildPath(const CJxString& name, const CJxString& shipped, bool seed,
                                        bool previousVersion) const
{
  const QString base = GetPath(kUserDataPath, true, true, previousVersion).toQString();
  if (base.isEmpty())
    return CJxString();
  const QString result = native(joined(base, name.toQString()));
  if (!name.empty() && !QFileInfo(result).isDir())
    QDir().mkpath(result);
  // Only files directly in the folder count as content. A folder that holds just subfolders is
  // therefore copied into again, but CopyFiles leaves existing files alone, so the user's changes
  // survive.
  if (seed && QDir(result).entryList(QDir::Files).isEmpty())
    CopyFiles(shippedFolder(shipped), result);
  return CJxString(result);
}

// Looks for the language's subfolder, then that of language 2, then settles for the folder itself.
// It does not make the named folder, and gives empty text if that is missing, so BuildPath must
// have run for it before.
CJxString CJxSystemFilesImpl::BuildLanguagePath(const CJxString& name, int languageId, bool previousVersion)
{
  const QString base = GetPath(kUserDataPath, true, true, previousVersion).toQString();
  if (base.isEmpty())
    return CJxString();
  const QString folder = native(joined(base, name.toQString()));
  if (!isFolder(folder))
    return CJxString();
  for (int candidate : {languageId, 2}) {
    const QString language = CJxProfileUIHook::Get()->GetLanguage(&candidate).toQString();
    // Cleaning removes a doubled separator if the language text brings its own, and the one added
    // at the end lets callers append a file name directly.
    const QString path = native(QDir::cleanPath(joined(folder, language)) + kSeparator);
    if (isFolder(path))
      return CJxString(path);
  }
  return CJxString(folder);
}

// Finds the help collection in the folder of a language, or in the given folder itself for the id
// -1. A missing folder and one without a *.qhc file both give empty text.
CJxString CJxSystemFilesImpl::BuildHelpFilePath(const CJxString& folder, int languageId)
{
  QString path = folder.toQString();
  if (languageId != -1) {
    const QString language = CJxProfileUIHook::Get()->GetLanguage(&languageId).toQString();
    // The language folder text is joined as a path step even when neither
    // side brings the separator.
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')) &&
        !language.startsWith(QLatin1Char('/')) && !language.startsWith(QLatin1Char('\\')))
      path += kSeparator;
    path += language;
  }
  // An empty path is refused along with missing folders, because QDir would otherwise search the
  // current directory.
  const QDir dir(native(path));
  if (path.isEmpty() || !dir.exists())
    return CJxString();
  // Unsorted, so with several collections the file system decides which is first; the folder is
  // expected to hold one.
  const QStringList names = dir.entryList(QStringList() << QStringLiteral("*.qhc"), QDir::Files | QDir::NoSymLinks,
                                          QDir::NoSort);
  if (names.isEmpty())
    return CJxString();
  return CJxString(native(joined(dir.absolutePath(), names.first())));
}

// Relative paths count from the folder of the application and not from the working directory: with
// the application in /opt/app/bin, "../Extra" becomes /opt/app/Extra. An absolute path only has
// its separators converted.
void CJxSystemFilesImpl::ResolveRelativePath(const CJxString& path, CJxString& out) const
{
  const QString text = path.toQString();
  if (QDir::isRelativePath(text))
    out = CJxString(native(QDir::cleanPath(joined(applicationFolder(), text))));
  else
    out = CJxString(native(text));
}

// True for an empty list, whereas listMissing treats an empty list as missing.
bool CJxSystemFilesImpl::CheckPathsExist(const std::vector<CJxString>& paths)
{
  for (const CJxString& path : paths)
    if (!QDir(path.toQString()).exists())
      return false;
  return true;
}

// Uses the user's own cache location, on Linux normally ~/.cache, rather than the temporary folder
// shared by all accounts, and the home folder if Qt knows none.
QString CJxSystemFilesImpl::GetUserTempRoot()
{
  QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (root.isEmpty())
    root = QDir::homePath();
  return native(QDir::cleanPath(root));
}

CJxString CJxSystemFilesImpl::GetMenuFileName()
{
  // The profiles' menu file is the predefined customisation file, so that
  // the shipped file of that name seeds the user's copy.
  QString name;
  if (CJxResources* resources = GetJxResources())
    name = resources->GetPredefinedUIGroupFileName().toQString();
  if (name.isEmpty())
    name = QStringLiteral("application.xml");
  return CJxString(name);
}

// Defaults

void CJxSystemFilesImpl::FillLanguageTable(LanguageLocation& location, const CJxString& base,
                                           const CJxString& userFolder, bool previousVersion)
{
  // An empty base means that the user's folder could not be made; the table then stays as it was.
  if (base.empty())
    return;
  // Entry 0 answers for each language without an entry of its own, which is why the loop below
  // stores only paths that differ from it.
  location.table[0] = base;
  QHash<QString, bool> looks;
  // The former pointer is put back at the end, so a call within another one leaves the outer looks
  // in use.
  QHash<QString, bool>* const outer = t_folderLooks;
  t_folderLooks = &looks;
  // The table of looks is a local variable, and the thread's pointer must not outlive it, not even
  // when an exception leaves the loop. Being declared later, this object is destroyed before the
  // table.
  struct Restore {
    QHash<QString, bool>* outer;
    ~Restore() { t_folderLooks = outer; }
  } restore{outer};
  for (int id = 1; id <= 20; ++id) {
    const CJxString path = BuildLanguagePath(userFolder, id, previousVersion);
    if (path != base)
      location.table[id] = path;
  }
}

// The menu file of every language, rebuilt on every run: the default one
// the profile's empty setting stands for.
void CJxSystemFilesImpl::BuildMenuFileTable()
{
  const int systemLanguage = 0, fallbackLanguage = 2;
  const QString c0 = CJxProfileUIHook::Get()->GetLanguage(&systemLanguage).toQString();
  const QString c2 = CJxProfileUIHook::Get()->GetLanguage(&fallbackLanguage).toQString();
  // Seeding has to come first: the language folders tested below arrive with the shipped files,
  // and BuildLanguagePath gives nothing while the UI folder is missing.
  const CJxString ui = BuildPath(s_UserPaths.ui, s_DefaultPaths.ui, true, false);
  if (!ui.empty()) {
    // The default is the menu in the folder of language 0. If that folder is missing, language 2
    // is taken without a further test.
    QString menu = joined(ui.toQString(), c0);
    if (!QFileInfo(menu).isDir())
      menu = joined(ui.toQString(), c2);
    menu = QDir::cleanPath(native(joined(menu, GetMenuFileName().toQString())));
    m_menuFile.table[0] = CJxString(menu);
    for (int id = 1; id <= 20; ++id) {
      const CJxString folder = BuildLanguagePath(s_UserPaths.ui, id, false);
      if (folder.empty())
        continue;
      // No separator is added here because both results of BuildLanguagePath, the language folder
      // and the plain UI folder, already end with one.
      const CJxString path(native(folder.toQString() + GetMenuFileName().toQString()));
      if (path != CJxString(menu))
        m_menuFile.table[id] = path;
    }
  }
}

// Fills in what Load left empty or what no longer exists on disk. The order of the steps counts:
// the drawing folders of step 7 serve steps 11, 12 and 27, step 8 decides whether step 9 moves the
// temporary folder, and step 23 must follow the steps with better defaults, because it gives the
// user data folder to whatever is still empty.
void CJxSystemFilesImpl::BuildPaths()
{
  // Nearly every step asks for the user data folder; within the pass Qt is asked for the settings
  // folder once.
  const PathPass pass;
  const bool printSettings = GetPlotSettingsStorageType() == 4;
  Progress progress(printSettings ? 29 : 28);
  // The migration choices decide, for some kinds of folders, whether the path builders work in the
  // folder of the previous version instead of the current one.
  const CJxMigrationSettings choices = CJxMigration::GetMigrationSettings();
  const bool systemFolders = choices.GetSystemFolders();
  const bool drawingSupportFolders = choices.GetDrawingSupportFolders();
  const bool printStyles = choices.GetPrintStyles();
  CJxProfileVariablesHook* variables = CJxProfileVariablesHook::Get();
  CJxProfileManagerImpl* profiles = manager();

  // 1. Support folders.
  if (listMissing(GetSupportPath())) {
    // Starts from the present list, so the user's entries stay in front and the defaults follow.
    // appendOnce keeps the list from growing at each start while an entry remains missing.
    std::vector<CJxString> list = m_supportPath;
    appendOnce(list, BuildPath(s_UserPaths.support, s_DefaultPaths.support, false, systemFolders));
    appendOnce(list, CJxString(native(shippedFolder(s_DefaultPaths.support))));
    // Extra folders come as one text with semicolons. With the application in /opt/app/bin,
    // "Extra;/srv/std" adds /opt/app/bin/Extra and /srv/std.
    for (const QString& part : m_additionalSupportPaths.toQString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      CJxString resolved;
      ResolveRelativePath(CJxString(native(QDir::cleanPath(part + kSeparator))), resolved);
      appendOnce(list, resolved);
    }
    SetSupportPath(list);
  }
  progress.step();
  // 2. Menu folders.
  if (listMissing(GetMenusPath())) {
    std::vector<CJxString> list = m_menusPath;
    // Not seeded here: BuildMenuFileTable in step 21 fills the same folder.
    appendOnce(list, BuildPath(s_UserPaths.ui, s_DefaultPaths.ui, false, false));
    SetMenusPath(list);
  }
  progress.step();
  // 3. Font folders.
  if (listMissing(GetFontsPath())) {
    std::vector<CJxString> list = m_fontsPath;
    // The separator is put back because shippedFolder drops it.
    appendOnce(list, CJxString(native(shippedFolder(s_DefaultPaths.fonts) + kSeparator)));
    // The user's own font folder has no shipped source and starts empty.
    appendOnce(list, BuildPath(s_UserPaths.fonts, CJxString(), false, systemFolders));
    SetFontsPath(list);
  }
  progress.step();
  // 4.-6. Print styles, multiline styles and linetypes with their languages.
  struct Styled {
    LanguageLocation& location;
    const CJxString& user;
    const CJxString& shipped;
    bool previous;
  };
  // The three locations differ only in folder names and migration choice. The entries refer to the
  // members themselves, so filling the table through one changes this object.
  for (const Styled& s : {Styled{m_plotStyleTablesPath, s_UserPaths.printStyles, s_DefaultPaths.printStyles, printStyles},
                          Styled{m_multilineStylePath, s_UserPaths.multilineStyles, s_DefaultPaths.multilineStyles,
                                 drawingSupportFolders},
                          Styled{m_linetypesPath, s_UserPaths.linetypes, s_DefaultPaths.linetypes,
                                 drawingSupportFolders}}) {
    // Asks as the getters do, so a location counts as present if its folder for the current
    // language exists, whether it comes from the value or the table.
    if (!folderExists(LanguageFallback(s.location))) {
      const CJxString base = BuildPath(s.user, s.shipped, true, s.previous);
      FillLanguageTable(s.location, base, s.user, s.previous);
    }
    progress.step();
  }
  // 7. Drawing folders.
  if (listMissing(GetDrawingsPath())) {
    QString documents = variables->getMYDOCUMENTSPREFIX().toQString();
    // Without a documents folder the drawings go to the home folder, never to
    // the root of the file system.
    if (documents.isEmpty())
      documents = QDir::homePath();
    if (!documents.isEmpty()) {
      const QString path = native(QStringLiteral("%1/My Drawings/").arg(documents));
      // The path is absolute, so mkpath ignores the folder of the QDir it is called on, and it
      // makes a missing documents folder too.
      if (!QFileInfo(path).isDir())
        QDir(documents).mkpath(path);
      std::vector<CJxString> list = m_drawingsPath;
      appendOnce(list, CJxString(path));
      SetDrawingsPath(list);
    }
  }
  progress.step();
  // 8. Has the temporary folder of the system changed since the last run?
  const QString tempRoot = GetUserTempRoot();
  bool tempChanged = false;
  // Without the fixed profile there is nothing to compare with, and the temporary folder counts as
  // unchanged.
  if (profiles && profiles->ProfileGetFixed()) {
    CJxSettingsImpl* fixed = profiles->ProfileGetFixed()->GetSettingsImpl();
    if (fixed) {
      // The old value must be read before the new one is written over it. On the first run it is
      // empty, which differs from the root and counts as a change.
      const QString previous = fixed->Read<QString>(CJxString(L"system"), CJxString(L"previous_temppath"));
      fixed->Write<QString>(CJxString(L"system"), CJxString(L"previous_temppath"), tempRoot);
      tempChanged = previous.compare(tempRoot, Qt::CaseInsensitive) != 0;
    }
  }
  progress.step();
  // 9. Temporary folder, private to the user, and its lock.
  const QString folderPrefix = productFolderName() + QLatin1Char('_') + loginName();
  // A changed root replaces even a folder that still exists. With product Prod and login ann the
  // new folder is Prod_ann_temp below the root.
  if (!folderExists(GetTempPath()) || tempChanged)
    SetTempPath(CJxString(native(joined(tempRoot, folderPrefix + QStringLiteral("_temp")))));
  if (!folderExists(GetTempPath()))
    makePrivateFolder(m_tempPath.toQString());
  // Taken at each run, also when the folder is the same, and only after the folder exists, since
  // the lock is a file in it.
  lockTempFolder(GetTempPath());
  progress.step();
  // 10. Help file.
  {
    // A stored help file that is gone must be cleared, as an explicit value would hide the table
    // filled below.
    if (!m_helpFile.value.empty() && !fileExists(m_helpFile.value))
      SetHelpFile(CJxString());
    const QString resources = shippedFolder(s_DefaultPaths.resources);
    CJxProfileImpl* current = profiles ? profiles->ProfileGetCurrent() : nullptr;
    const CJxString helpName = current ? current->GetPreferences()->System()->GetHelpFileName() : CJxString();
    // A help file named by the preferences becomes the explicit value, which outranks any table,
    // so none is built in that case.
    if (!helpName.empty()) {
      SetHelpFile(CJxString(native(joined(resources, helpName.toQString()))));
    } else {
      // The default is looked for in the folder of language 0, then of language 2, then in the
      // resources folder itself.
      CJxString base = BuildHelpFilePath(CJxString(resources), 0);
      if (base.empty())
        base = BuildHelpFilePath(CJxString(resources), 2);
      if (base.empty())
        base = BuildHelpFilePath(CJxString(resources), -1);
      m_helpFile.table[0] = base;
      for (int id = 1; id <= 20; ++id) {
        const CJxString path = BuildHelpFilePath(CJxString(resources), id);
        // If there is no default, the first language with a help file is stored under its own id
        // and becomes the path that later ones are compared with. Entry 0 stays empty.
        if (base.empty() && !path.empty()) {
          base = path;
          m_helpFile.table[id] = path;
        }
        if (!path.empty() && path != base)
          m_helpFile.table[id] = path;
      }
    }
  }
  progress.step();
  // Read only now, after step 7 has filled the list. The entries end with a separator, so the "."
  // of the plot file can be appended directly.
  const std::vector<CJxString> drawings = GetDrawingsPath();
  // 11. Plot file.
  if (!fileExists(GetPlotFile()) && !drawings.empty())
    SetPlotFile(drawings.front() + CJxString(L"."));
  progress.step();
  // 12. WBLOCK folder.
  if (!folderExists(GetWBLOCKPath()) && !drawings.empty())
    SetWBLOCKPath(drawings.front());
  progress.step();
  // 13. Autosave folder, private to the user.
  {
    const CJxString autosave = GetAutosavePath();
    if (folderExists(autosave)) {
      trySet([&] { SetAutosavePath(variables->getSAVEFILEPATH()); });
    } else {
      // Named like the temporary folder but with its own ending, so Prod and ann give
      // Prod_ann_autosave.
      const QString path = native(joined(tempRoot, folderPrefix + QStringLiteral("_autosave")));
      if (!QFileInfo(path).isDir())
        makePrivateFolder(path);
      trySet([&] { SetAutosavePath(CJxString(path)); });
    }
  }
  progress.step();
  // 14. Alias folder with its languages.
  if (!folderExists(GetAliasPath())) {
    const CJxString base = BuildPath(s_UserPaths.aliases, s_DefaultPaths.aliases, true, false);
    FillLanguageTable(m_aliasPath, base, s_UserPaths.aliases, false);
  }
  progress.step();
  // 15. Workspace folders.
  if (listMissing(GetWorkspacePath())) {
    std::vector<CJxString> list = m_workspacePath;
    appendOnce(list, BuildPath(s_UserPaths.workspaces, s_DefaultPaths.workspaces, true, false));
    SetWorkspacePath(list);
  }
  progress.step();
  // 16.-20. Editor, dictionaries and fonts.
  if (GetTextEditor().empty())
    SetTextEditor(s_DefaultValues.textEditor);
  progress.step();
  if (GetMainDictionary().empty())
    SetMainDictionary(s_DefaultValues.mainDictionary);
  progress.step();
  if (GetCustomDictionary().empty()) {
    // If the search finds nothing, the bare file name is stored.
    const CJxString found = findFile(s_DefaultValues.customDictionary, 0);
    SetCustomDictionary(found.empty() ? s_DefaultValues.customDictionary : found);
  }
  progress.step();
  if (GetAltFontFile().empty())
    SetAltFontFile(s_DefaultValues.altFontFile);
  progress.step();
  // A map file that has gone is cleared first, so that the next test searches for it anew. When
  // the search fails the bare default name stays, and PostBuildPaths recognises it by that.
  if (!fileExists(GetFontFileMap()))
    SetFontFileMap(CJxString());
  if (GetFontFileMap().empty()) {
    const CJxString found = findFile(s_DefaultValues.fontFileMap, 8);
    SetFontFileMap(found.empty() ? s_DefaultValues.fontFileMap : found);
  }
  progress.step();
  // 21. Menu file, rebuilt on every run.
  BuildMenuFileTable();
  progress.step();
  // 22. Enterprise menu file.
  if (GetEnterpriseMenuFile().empty())
    SetEnterpriseMenuFile(CJxString(L"."));
  progress.step();
  // 23. Whatever is still empty takes the user data folder.
  const CJxString userData = BuildPath(CJxString(), CJxString(), false, false);
  // Sets a value only if the present one is empty and a user data folder exists, so an earlier
  // choice is never overwritten.
  auto fillSingle = [&](CJxString value, auto setter) {
    if (value.empty() && !userData.empty())
      setter(userData);
  };
  auto fillList = [&](const std::vector<CJxString>& value, auto setter) {
    if (value.empty() && !userData.empty())
      setter(std::vector<CJxString>{userData});
  };
  fillList(GetDriversPath(), [&](const std::vector<CJxString>& v) { SetDriversPath(v); });
  // Step 21 has to run before this. An explicit value set here would outrank the table of menu
  // files for every language.
  fillSingle(GetMenuFile(), [&](const CJxString& v) { SetMenuFile(v); });
  fillSingle(GetCustomIconPath(), [&](const CJxString& v) { SetCustomIconPath(v); });
  fillSingle(GetDefaultInternetURL(), [&](const CJxString& v) { SetDefaultInternetURL(v); });
  fillSingle(GetTextEditor(), [&](const CJxString& v) { SetTextEditor(v); });
  fillSingle(GetMainDictionary(), [&](const CJxString& v) { SetMainDictionary(v); });
  fillSingle(GetCustomDictionary(), [&](const CJxString& v) { SetCustomDictionary(v); });
  fillSingle(GetAltFontFile(), [&](const CJxString& v) { SetAltFontFile(v); });
  fillSingle(GetFontFileMap(), [&](const CJxString& v) { SetFontFileMap(v); });
  fillSingle(GetPrintFile(), [&](const CJxString& v) { SetPrintFile(v); });
  fillSingle(GetPrintSpoolExecutable(), [&](const CJxString& v) { SetPrintSpoolExecutable(v); });
  fillSingle(GetPostScriptPrologFile(), [&](const CJxString& v) { SetPostScriptPrologFile(v); });
  fillSingle(GetPrintSpoolerPath(), [&](const CJxString& v) { SetPrintSpoolerPath(v); });
  fillList(GetPrinterConfigPath(), [&](const std::vector<CJxString>& v) { SetPrinterConfigPath(v); });
  fillList(GetPrinterDescPath(), [&](const std::vector<CJxString>& v) { SetPrinterDescPath(v); });
  fillList(GetPrinterStyleSheetPath(), [&](const std::vector<CJxString>& v) { SetPrinterStyleSheetPath(v); });
  fillList(GetColorBookPath(), [&](const std::vector<CJxString>& v) { SetColorBookPath(v); });
  fillSingle(GetPageSetupOverridesTemplateFile(), [&](const CJxString& v) { SetPageSetupOverridesTemplateFile(v); });
  fillList(GetToolPalettePath(), [&](const std::vector<CJxString>& v) { SetToolPalettePath(v); });
  fillSingle(GetLogFilePath(), [&](const CJxString& v) { trySet([&] { SetLogFilePath(v); }); });
  fillSingle(GetPlotLogFilePath(), [&](const CJxString& v) { SetPlotLogFilePath(v); });
  progress.step();
  // 24. Template folder with its languages.
  if (!folderExists(GetTemplateDWGPath())) {
    const CJxString base = BuildPath(s_UserPaths.templates, s_DefaultPaths.templates, true, drawingSupportFolders);
    if (!base.empty()) {
      // Leading separators are removed because the base already ends with one.
      QString language = CJxProfileUIHook::Get()->GetLanguage(nullptr).toQString();
      while (language.startsWith(QLatin1Char('/')) || language.startsWith(QLatin1Char('\\')))
        language.remove(0, 1);
      const CJxString local(base.toQString() + language);
      // Unlike in FillLanguageTable, entry 0 is the folder of the current language if that exists,
      // and the plain template folder otherwise.
      m_templateDWGPath.table[0] = (!local.empty() && folderExists(local)) ? local : base;
      for (int id = 1; id <= 20; ++id) {
        const CJxString path = BuildLanguagePath(s_UserPaths.templates, id, drawingSupportFolders);
        if (path != base)
          m_templateDWGPath.table[id] = path;
      }
    }
  }
  progress.step();
  // 25. Temporary external references, texture maps, tablet menu.
  fillSingle(GetTempXRefPath(), [&](const CJxString& v) { trySet([&] { SetTempXRefPath(v); }); });
  fillList(GetTextureMapPath(), [&](const std::vector<CJxString>& v) { SetTextureMapPath(v); });
  fillSingle(GetAltTabletMenuFile(), [&](const CJxString& v) { SetAltTabletMenuFile(v); });
  progress.step();
  // 26. Folder of the automation templates beside the application folder.
  if (!folderExists(GetVSTATemplatesPath()))
    SetVSTATemplatesPath(CJxString(QDir::cleanPath(
      joined(joined(applicationFolder(), QStringLiteral("..")), QStringLiteral("VSTATemplates")))));
  progress.step();
  // 27. External references.
  if (!folderExists(GetXRefPath()) && !drawings.empty())
    SetXRefPath(drawings.front());
  progress.step();
  // 28. Print settings.
  if (printSettings) {
    if (!folderExists(GetPrintSettingsPath()))
      SetPrintSettingsPath(
        BuildPath(s_UserPaths.printSettings, s_DefaultPaths.printSettings, true, drawingSupportFolders));
    progress.step();
  }
}

// Runs after BuildPaths, once the template folder is known. A template file that is already set
// stays, and a new one is taken only if it is an existing regular file.
void CJxSystemFilesImpl::PostBuildPaths()
{
  if (GetSmartNewTemplateFile().empty()) {
    const CJxString name = CJxProfileVariablesHook::Get()->getZADOVADEZU();
    const QString path = GetTemplateDWGPath().toQString() + name.toQString();
    if (!name.empty() && QFileInfo(path).isFile())
      SetSmartNewTemplateFile(CJxString(native(path)));
  }
  // Equality with the bare default name means that the search in BuildPaths found no font map. The
  // shipped fonts folder is tried then, and without a file there the bare name remains.
  if (GetFontFileMap() == s_DefaultValues.fontFileMap) {
    const QString path =
      native(joined(shippedFolder(s_DefaultPaths.fonts), s_DefaultValues.fontFileMap.toQString()));
    if (QFileInfo::exists(path))
      SetFontFileMap(CJxString(path));
  }
}
