// Profile patches: the keys of one version's profile file that a user
// changed, and laying them into another version's profile file. Both
// operations read and write files through the settings format alone.
#include "CJxMigrationSettings.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include <QFile>
#include <CJxReplacingFile.h>

namespace {

const QString kMatrixToolbars = QStringLiteral("preferences_matrixtoolbar/toolbars/");

const char* const kDrawingSupportKeys[] = {
  "files/drawings_paths", "files/template_dwg_path", "files/xref_path", "files/font_file_map",
  "files/wblock_path", "files/linetypes_path", "files/multiline_style_path", "files/color_book_path"};
const char* const kSystemFolderKeys[] = {
  "files/custom_dictionary", "files/fonts_paths", "files/help_file", "files/log_file_path", "files/support_paths",
  "files/alt_tablet_menu_file", "files/custom_icon_path", "files/default_internet_url", "files/drivers_path",
  "files/smartnew_template_file", "files/temp_path", "files/texture_map_path", "files/tool_palette_path"};
const char* const kPrintStyleKeys[] = {
  "files/page_setup_overrides_template_path", "files/plot_log_file_path", "files/plot_style_tables_path",
  "files/post_script_prolog_file", "files/print_file", "files/print_spool_executable", "files/print_spooler_path",
  "files/printer_config_path", "files/printer_desc_path", "files/printer_style_sheet_path"};
const char* const kUserInterfaceKeys[] = {"current workspace/workspace name"};
const char* const kAlwaysIncluded[] = {"cip/cipbuilds", "cip/cipconfirm", "cip/cipguid"};
const char* const kAlwaysExcluded[] = {"files/alias_path", "files/menus_paths", "files/enterprise_menu_file",
                                       "files/menu_file", "files/workspace_path", "files/vsta_templates",
                                       "files/plot_file"};

bool readMap(const QString& path, QSettings::SettingsMap& map) { return CJxSettingsImpl::ReadXmlFile(path, map); }

// A profile the migration wrote, the user's own: private to the user, in the
// place of whatever stood at its name (a link there, never what it names).
bool writeMap(const QString& path, const QSettings::SettingsMap& map)
{
  QByteArray bytes;
  if (!CJxSettingsImpl::MakeFile(path, map, bytes))
    return false;
  CJxReplacingFile file(path);
  file.SetPermissions(0600);
  return file.Open() && file.Device().write(bytes) == bytes.size() && file.Commit();
}

// A patch is a passing file of the migration: written whole in the place of
// what stood at its name, but not made to last through a crash as a profile
// must.
bool writePatch(const QString& path, const QSettings::SettingsMap& map)
{
  // Neither is written larger than a settings file is read.
  QByteArray bytes;
  if (!CJxSettingsImpl::MakeFile(path, map, bytes))
    return false;
  CJxReplacingFile file(path);
  file.SetPermissions(0600);
  file.SetSynced(false);
  return file.Open() && file.Device().write(bytes) == bytes.size() && file.Commit();
}

template <size_t N> void sort(const char* const (&keys)[N], bool include, std::set<CJxString>& included,
                              std::set<CJxString>& excluded)
{
  for (const char* key : keys)
    (include ? included : excluded).insert(CJxString(QString::fromLatin1(key)));
}

} // namespace

bool CJxProfileImpl::FindKey(const CJxString& key, const std::set<CJxString>& keys)
{
  if (keys.empty())
    return false;
  const QString text = key.toQString();
  if (text.startsWith(kMatrixToolbars)) {
    if (text.endsWith(QLatin1String("/visible")))
      return true;
    const int slash = text.indexOf(QLatin1Char('/'), kMatrixToolbars.size());
    return slash >= 0 && keys.count(CJxString(text.left(slash))) > 0;
  }
  return keys.count(key) > 0;
}

bool CJxProfileImpl::CreatePatch(const QString& profileFile, const QString& otherFile, const QString& patchFile,
                                 const CJxMigrationSettings* choices)
{
  QSettings::SettingsMap mine, other;
  readMap(profileFile, mine);
  readMap(otherFile, other);
  const bool preferences = choices ? choices->GetPreferencesAndSystemVariables() : true;
  std::set<CJxString> included, excluded;
  if (choices) {
    sort(kDrawingSupportKeys, choices->GetDrawingSupportFolders(), included, excluded);
    if (CJxSystemFilesImpl::GetPlotSettingsStorageType() == 4) {
      const char* const printSettings[] = {"files/print_settings_path"};
      sort(printSettings, choices->GetDrawingSupportFolders(), included, excluded);
    }
    sort(kSystemFolderKeys, choices->GetSystemFolders(), included, excluded);
    sort(kPrintStyleKeys, choices->GetPrintStyles(), included, excluded);
    sort(kUserInterfaceKeys, choices->GetUserInterface(), included, excluded);
    sort(kAlwaysIncluded, true, included, excluded);
    sort(kAlwaysExcluded, false, included, excluded);
  }
  // Toolbars the user had hidden in the Tool Matrix stay out; when no
  // toolbar says whether it is shown, none is left out for that.
  std::set<QString> toolbars;
  for (auto it = mine.constBegin(); it != mine.constEnd(); ++it)
    if (it.key().startsWith(kMatrixToolbars)) {
      const int slash = it.key().indexOf(QLatin1Char('/'), kMatrixToolbars.size());
      if (slash > 0)
        toolbars.insert(it.key().left(slash));
    }
  std::set<CJxString> hidden;
  bool visibilitySeen = false;
  for (const QString& toolbar : toolbars) {
    const auto visible = mine.constFind(toolbar + QStringLiteral("/visible"));
    if (visible == mine.constEnd()) {
      hidden.insert(CJxString(toolbar));
      continue;
    }
    visibilitySeen = true;
    if (visible->toInt() == 0)
      hidden.insert(CJxString(toolbar));
  }
  if (visibilitySeen)
    excluded.insert(hidden.begin(), hidden.end());

  const bool userInterface = choices && choices->GetUserInterface();
  QSettings::SettingsMap patch;
  for (auto it = mine.constBegin(); it != mine.constEnd(); ++it) {
    const QString& key = it.key();
    const CJxString name(key);
    if (preferences && FindKey(name, excluded))
      continue;
    if (choices && !choices->GetUserInterface() && key.startsWith(QLatin1String("window/")))
      continue;
    if (!preferences && !((userInterface && key.startsWith(QLatin1String("window/"))) || FindKey(name, included)))
      continue;
    if (userInterface && key.startsWith(QLatin1String("window/layout")))
      continue;
    const QVariant value = key == QLatin1String("variables/displayoptions") ? QVariant(qlonglong(0)) : it.value();
    // A key of both files is entered as changed whatever the two values
    // are: a value the user set that the copy holds alike travels too.
    const auto before = other.constFind(key);
    const bool workspace = key.compare(QLatin1String("current workspace/workspace name"), Qt::CaseInsensitive) == 0;
    patch.insert((before != other.constEnd() && !workspace ? QStringLiteral("changed/") : QStringLiteral("added/")) +
                   key,
                 value);
  }
  return writePatch(patchFile, patch);
}

bool CJxProfileImpl::ApplyPatch(const QString& profileFile, const QString& patchFile)
{
  QSettings::SettingsMap map, patch;
  readMap(profileFile, map);
  readMap(patchFile, patch);
  for (auto it = patch.constBegin(); it != patch.constEnd(); ++it)
    if (it.key().startsWith(QLatin1String("removed")))
      map.remove(it.key().mid(8));
  for (auto it = patch.constBegin(); it != patch.constEnd(); ++it) {
    if (it.key().startsWith(QLatin1String("added")))
      map.insert(it.key().mid(6), it.value());
    else if (it.key().startsWith(QLatin1String("changed")))
      map.insert(it.key().mid(8), it.value());
  }
  map.insert(QStringLiteral("files/help_file"), QString());
  return writeMap(profileFile, map);
}
