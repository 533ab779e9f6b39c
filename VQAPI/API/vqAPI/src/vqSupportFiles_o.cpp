// The file-location objects: each property one entry of the profile's file
// locations, the alternate font and shape files the host's variables.
#include "vqSupportFiles_o.h"
#include "vqHostVariables.h"
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxString.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <OdError.h>

namespace {

// Any step from the host services down to the profile may be missing. A null at one step ends as a
// null result, which live() later refuses.
CJxSystemFiles* currentFiles()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSystemFiles() : nullptr;
}

// The file locations held, while their profile is still there: a profile
// deleted after the object was made takes its file locations with it.
CJxSystemFiles* live(CJxSystemFiles* files)
{
  if (!files)
    return nullptr;
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  if (!profiles)
    return nullptr;
  // The held pointer is only compared by address here, never followed, because the profile that
  // owned it may already be deleted.
  auto holds = [files](CJxProfile* profile) { return profile && profile->GetSystemFiles() == files; };
  // The current and the fixed profile are tried first, so the names are listed only when neither
  // of them holds the files.
  if (holds(profiles->ProfileGetCurrent()) || holds(profiles->ProfileGetFixed()))
    return files;
  // The object may belong to a profile that is no longer current: made under one profile, it keeps
  // working on that profile's locations after another becomes current.
  std::vector<CJxString> names;
  profiles->ProfileListNames(names);
  for (CJxString const& name : names)
    if (holds(profiles->ProfileGet(name)))
      return files;
  return nullptr;
}

using TextGet = CJxString (CJxSystemFiles::*)() const;
using TextSet = void (CJxSystemFiles::*)(const CJxString&);
using ListGet = std::vector<CJxString> (CJxSystemFiles::*)() const;
using ListSet = void (CJxSystemFiles::*)(const std::vector<CJxString>&);

// The member pointer selects which location is read, so one function serves all the text
// properties. Only the local copy of files is replaced by the checked pointer, and out is left
// untouched on failure.
int getText(CJxSystemFiles* files, TextGet get, QString* out)
{
  files = live(files);
  if (!files || !out)
    return 0;
  *out = (files->*get)().toQString();
  return 1;
}

// A location kept in a system variable may refuse the value (a log folder
// that does not exist): 0, the location unchanged, nothing thrown at the
// caller.
int setText(CJxSystemFiles* files, TextSet set, QString const& value)
{
  files = live(files);
  if (!files)
    return 0;
  try {
    (files->*set)(CJxString(value));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

// Appends to what out holds; the caller owns the new texts.
int getList(CJxSystemFiles* files, ListGet get, QList<QString*>* out)
{
  files = live(files);
  if (!files || !out)
    return 0;
  for (CJxString const& entry : (files->*get)())
    out->append(new QString(entry.toQString()));
  // A location with no entries also returns 1 and adds nothing to out, so 0 is kept for files that
  // are gone or a null out.
  return 1;
}

// The texts are copied, so the caller keeps ownership of the pointers in values. Null pointers are
// skipped: three pointers with one null among them store two entries. An empty list is passed on
// as an empty location.
int setList(CJxSystemFiles* files, ListSet set, QList<QString*> const& values)
{
  files = live(files);
  if (!files)
    return 0;
  std::vector<CJxString> entries;
  for (QString* value : values)
    if (value)
      entries.emplace_back(*value);
  try {
    (files->*set)(entries);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

// The variable belongs to the host, not to the file locations; files only decides whether the
// object may still answer.
int getVariable(CJxSystemFiles* files, const wchar_t* name, QString* out)
{
  files = live(files);
  QString value;
  // The value is read into a local first, so out changes only when the host returned the variable.
  if (!files || !out || !vqHostVariables::GetString(name, &value))
    return 0;
  *out = value;
  return 1;
}

// The host may refuse the value: 0, the variable unchanged.
int setVariable(CJxSystemFiles* files, const wchar_t* name, QString const& value)
{
  // The && stops at dead file locations, so the host variable is not touched for an object whose
  // profile is gone.
  return live(files) && vqHostVariables::SetString(name, value) ? 1 : 0;
}

// Common part of the three constructors. The pointer is taken by reference so that the object's
// own m_pFiles is filled, with the locations of the profile current at that moment; a later change
// of profile does not rebind it.
template <class Object>
void build(Object* object, vqObject* parent, vqObjectType_e type, CJxSystemFiles*& files)
{
  if (parent)
    object->setVqParent(parent);
  object->setVqType(type);
  files = currentFiles();
}

// Two separate objects count as the same when they have the same type and the same parent. The
// file locations they hold are not compared.
template <class Object, class Interface>
int sameParent(Object* object, Interface* other)
{
  // The cast goes from the interface to the object base; a null other gives null and so the answer
  // 0.
  vqObject* o = dynamic_cast<vqObject*>(other);
  return o && o->getVqType() == object->getVqType() && o->getVqParent() == object->getVqParent();
}

} // namespace

// Defines the get_ and put_ methods of one property. With HelpFile, GetHelpFile and SetHelpFile it
// yields get_HelpFile and put_HelpFile, which hand those two members to getText() and setText().
#define TEXT_PROPERTY(Class, Property, Getter, Setter)                                                               \
  int Class::get_##Property(QString* out) { return getText(m_pFiles, &CJxSystemFiles::Getter, out); }                \
  int Class::put_##Property(QString const& value) { return setText(m_pFiles, &CJxSystemFiles::Setter, value); }
// The getter appends to the caller's list and does not clear it, so calling it twice on one list
// gives the entries twice.
#define LIST_PROPERTY(Class, Property, Getter, Setter)                                                               \
  int Class::get_##Property(QList<QString*>* out) { return getList(m_pFiles, &CJxSystemFiles::Getter, out); }        \
  int Class::put_##Property(QList<QString*> const& values) { return setList(m_pFiles, &CJxSystemFiles::Setter, values); }
// Name is the host variable's name as a wide string; no member of CJxSystemFiles is involved.
#define VARIABLE_PROPERTY(Class, Property, Name)                                                                     \
  int Class::get_##Property(QString* out) { return getVariable(m_pFiles, Name, out); }                               \
  int Class::put_##Property(QString const& value) { return setVariable(m_pFiles, Name, value); }

vqSystemFiles_o::vqSystemFiles_o(vqObject* parent)
{
  build(this, parent, vqSystemFilesType, m_pFiles);
}

int vqSystemFiles_o::IsSame(vqSystemFiles* other) { return sameParent(this, other); }
TEXT_PROPERTY(vqSystemFiles_o, CustomDictionaryFile, GetCustomDictionary, SetCustomDictionary)
TEXT_PROPERTY(vqSystemFiles_o, MainDictionaryFile, GetMainDictionary, SetMainDictionary)
TEXT_PROPERTY(vqSystemFiles_o, HelpFile, GetHelpFile, SetHelpFile)
TEXT_PROPERTY(vqSystemFiles_o, LogFilePath, GetLogFilePath, SetLogFilePath)
TEXT_PROPERTY(vqSystemFiles_o, TempPath, GetTempPath, SetTempPath)
LIST_PROPERTY(vqSystemFiles_o, FontsPaths, GetFontsPath, SetFontsPath)
LIST_PROPERTY(vqSystemFiles_o, SupportPaths, GetSupportPath, SetSupportPath)

int vqSystemFiles_o::GetUserDataPath(QString* out)
{
  if (!out)
    return 0;
  // Cleared before the check of the profile, so a failed call leaves an empty text, whereas
  // getText() leaves the caller's text as it was.
  out->clear();
  CJxSystemFiles* files = live(m_pFiles);
  if (!files)
    return 0;
  *out = files->GetUserDataPath().toQString();
  return 1;
}

vqDrawingSupportFiles_o::vqDrawingSupportFiles_o(vqObject* parent)
{
  build(this, parent, vqDrawingSupportFilesType, m_pFiles);
}

int vqDrawingSupportFiles_o::IsSame(vqDrawingSupportFiles* other) { return sameParent(this, other); }
VARIABLE_PROPERTY(vqDrawingSupportFiles_o, AlternateShxFontFile, L"FONTALT")
VARIABLE_PROPERTY(vqDrawingSupportFiles_o, AlternateBigFontFile, L"BIGFONTALT")
VARIABLE_PROPERTY(vqDrawingSupportFiles_o, AlternateShapeFile, L"SHAPEALT")
LIST_PROPERTY(vqDrawingSupportFiles_o, DrawingFilesPath, GetDrawingsPath, SetDrawingsPath)
TEXT_PROPERTY(vqDrawingSupportFiles_o, DrawingTemplateFilesPath, GetTemplateDWGPath, SetTemplateDWGPath)
TEXT_PROPERTY(vqDrawingSupportFiles_o, ExternalReferencesFilesPath, GetXRefPath, SetXRefPath)
TEXT_PROPERTY(vqDrawingSupportFiles_o, FontMappingFile, GetFontFileMap, SetFontFileMap)
TEXT_PROPERTY(vqDrawingSupportFiles_o, LibraryFilesPath, GetWBLOCKPath, SetWBLOCKPath)
TEXT_PROPERTY(vqDrawingSupportFiles_o, LineStyleFilePath, GetLinetypesPath, SetLinetypesPath)
TEXT_PROPERTY(vqDrawingSupportFiles_o, PrintSettingsPath, GetPrintSettingsPath, SetPrintSettingsPath)
TEXT_PROPERTY(vqDrawingSupportFiles_o, RichLineStyleFilePath, GetMultilineStylePath, SetMultilineStylePath)

vqInterfaceFiles_o::vqInterfaceFiles_o(vqObject* parent)
{
  build(this, parent, vqInterfaceFilesType, m_pFiles);
}

int vqInterfaceFiles_o::IsSame(vqInterfaceFiles* other) { return sameParent(this, other); }
TEXT_PROPERTY(vqInterfaceFiles_o, AliasFilePath, GetAliasPath, SetAliasPath)
TEXT_PROPERTY(vqInterfaceFiles_o, CustomIconPath, GetCustomIconPath, SetCustomIconPath)
TEXT_PROPERTY(vqInterfaceFiles_o, CustomizationFilePath, GetMenuFile, SetMenuFile)
LIST_PROPERTY(vqInterfaceFiles_o, MenuFilesPath, GetMenusPath, SetMenusPath)
