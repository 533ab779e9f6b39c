/*
 * Serves the drawing kit as its host: holds system variables, loads and saves them in a settings
 * store, finds files, makes undo controllers and databases, and opens or recovers drawings. The
 * variable code comes from expanding the tables JX_SYSVARS_APP and JX_SYSVARS_KITHOST with one
 * macro per task, where the columns of a row choose the body a variable gets. Opening runs through
 * readFile, which picks a reader by extension, checks and adjusts the drawing, copies the file's
 * facts into it and, after errors that allow it, offers a recovery.
 */
#include "CJxHostAppServicesImpl.h"
#include "CJxHostProfileHook.h"
#include "CJxProgressor.h"
#include "CJxSettingsImpl.h"
#include "CJxSysVarTable.h"
#include "JxCurrentOpenSave.h"
#include "CJxVariableImpl.h"
#include "CJxVariablesConversion.h"
#include <CJxFile.h>
#include <CJxFileBuf.h>
#include <CJxFileData.h>
#include <CJxIO.h>
#include <CJxLayoutControl.h>
#include <CJxPreferences.h>
#include <CJxPreferencesOpenSave.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxResources.h>
#include <CJxSystemServices.h>
#include <CJxUndoController.h>
#include <CJxVectorizeDevice.h>
#include "CJxAuditInfoOnlyToFile.h"
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbLayout.h>
#include <OdRxClass.h>
#include <OdRxDictionary.h>
#include <OdDbObjectIterator.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbTableStyle.h>
#include <OdDbText.h>
#include <OdDbViewport.h>
#include <OdAbstractViewPE.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <OdKit.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QLocale>
#include <QProcess>
#include <QtGlobal>
#include <limits>
#include <type_traits>

namespace {

// The one group of the store that holds the variables, and the "firstrun" key beside them; another
// name here would make every stored value look missing.
const wchar_t kVariables[] = L"variables";

// The context is part of the key under which Qt looks up a translation, so a text moved from one
// of these two helpers to the other loses its translation.
QString trVariable(const char* text) { return QCoreApplication::translate("CJxVariableImpl", text); }
QString trDatabase(const char* text) { return QCoreApplication::translate("CJxDatabase", text); }

// The messages of this file are plain text (with file names and stored
// values in them); the command window reads rich text.
void writeLine(const QString& text)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(text.toHtmlEscaped()), nullptr);
}

int messageBox(const QString& text, const QString& caption, unsigned flags)
{
  CJxSystemServices* services = GetJxSystemServices();
  // Without services no box appears and the answer is 0. The recovery question in readFile goes on
  // only for the answer 6, so it then counts as refused.
  return services ? services->MessageBox(CJxString(text), CJxString(caption), flags) : 0;
}

// A stored value as the variable's type, through the variant conversion of
// the store's value (a real 1.6 reads 2 for a whole number, any text but
// "", "0" and "false" reads true); a value that does not convert reads 0,
// false, 0.0 or the empty text.
template <class T>
T readStored(CJxSettingsImpl* settings, const CJxString& group, const CJxString& key)
{
  if constexpr (std::is_same<T, OdString>::value)
    return settings->Read<OdString>(group, key);
  else
    return settings->Read<T>(group, key);
}

// The validity test of the table for a loaded value, where the table can
// decide it alone; folders must exist.
template <int N, class T>
bool loadedValid(const T& value)
{
  // The row is found at compile time and the branches that do not fit its check are discarded.
  // CJxString(value) is thus compiled only for variables with a folder check, and a numeric
  // variable needs no such conversion.
  constexpr const CJxSysVarDescriptor* row = CJxSysVarTable::byId(N);
  if constexpr (row->check.kind == CJxSysVarDescriptor::CheckKind::Range ||
                row->check.kind == CJxSysVarDescriptor::CheckKind::Values) {
    // A text under a Range or Values check is not put to isValid and passes here.
    if constexpr (std::is_arithmetic<T>::value)
      return CJxSysVarTable::isValid<N, T>(value);
    else
      return true;
  } else if constexpr (row->check.kind == CJxSysVarDescriptor::CheckKind::Folder) {
    // An empty folder counts as valid, so a path that was never chosen is not reported as refused.
    return CJxString(value).empty() || CJxVariableImpl::IsDirExists(CJxString(value));
  } else {
    return true;
  }
}

// The result is null also for a store of another class; LoadVariables and SaveVariables then
// return without touching anything.
CJxSettingsImpl* settingsImpl(CJxSettings* settings) { return dynamic_cast<CJxSettingsImpl*>(settings); }

// A kit host value in the store: integers and truth values typed, reals
// and texts as text that reads back exactly.
void saveKitValue(CJxSettingsImpl* s, const CJxString& g, const CJxString& k, bool v) { s->Write<bool>(g, k, v); }
void saveKitValue(CJxSettingsImpl* s, const CJxString& g, const CJxString& k, short v) { s->Write<short>(g, k, v); }
void saveKitValue(CJxSettingsImpl* s, const CJxString& g, const CJxString& k, unsigned int v)
{
  s->Write<unsigned int>(g, k, v);
}
void saveKitValue(CJxSettingsImpl* s, const CJxString& g, const CJxString& k, signed char v) { s->Write<int>(g, k, int(v)); }
void saveKitValue(CJxSettingsImpl* s, const CJxString& g, const CJxString& k, OdDb::LineWeight v)
{
  s->Write<int>(g, k, int(v));
}
void saveKitValue(CJxSettingsImpl* s, const CJxString& g, const CJxString& k, OdDb::ProxyImage v)
{
  s->Write<int>(g, k, int(v));
}
void saveKitValue(CJxSettingsImpl* s, const CJxString& g, const CJxString& k, double v)
{
  // Seventeen significant digits bring any finite double back exactly; 0.1 is written as
  // 0.10000000000000001, while a shorter form could come back as a neighbouring value.
  s->Write<QString>(g, k, QString::number(v, 'g', 17));
}
void saveKitValue(CJxSettingsImpl* s, const CJxString& g, const CJxString& k, const OdString& v)
{
  s->Write<OdString>(g, k, v);
}

} // namespace

CJxHostAppServicesImpl::CJxHostAppServicesImpl()
  : m_progressor(new CJxProgressor), m_profileHook(new CJxHostProfileHook(this))
{
  // The first call fills the kit host variables and the second the application's own, so both sets
  // hold their start values before the hook, which is given this object, is registered.
  startKitHostVariables();
  SetVariablesDefault();
  CJxProfileVariablesHook::Register(m_profileHook.get());
}

CJxHostAppServicesImpl::~CJxHostAppServicesImpl()
{
  // Only this object's own hook is withdrawn; one registered by another object since then stays.
  // Without this the registration would go on pointing at a hook that is destroyed with the
  // members.
  if (CJxProfileVariablesHook::Get() == m_profileHook.get())
    CJxProfileVariablesHook::Register(nullptr);
}

// --- variables

void CJxHostAppServicesImpl::startKitHostVariables()
{
  // The kit's copy is the start value, so that the first set compares with
  // what the kit holds.
#define JX_HOST_START_KIT(N, NAME, T, ...) m_##NAME.m_value = OdDbHostAppServices::get##NAME();
  // The getter is called with the kit's class name because the getter of this class returns
  // m_NAME, the very value that is being set here.
  JX_SYSVARS_KITHOST(JX_HOST_START_KIT)
#undef JX_HOST_START_KIT
}

void CJxHostAppServicesImpl::SetVariablesDefault()
{
// DEFAULT follows the cast directly and so has to bring its own parentheses: an entry (1) expands
// to static_cast<T>(1). The value goes straight into the object, without the setter and its test,
// so nothing is refused or thrown.
#define JX_HOST_SET_DEFAULT(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT) \
  m_##NAME.m_value = static_cast<T> DEFAULT;
  JX_SYSVARS_APP(JX_HOST_SET_DEFAULT)
#undef JX_HOST_SET_DEFAULT
}

// The CHECK column is pasted onto this prefix: "table" selects JX_HOST_VERDICT_table and so the
// test of the variable table, "any" accepts everything. The expressions use the name value, which
// therefore has to be the name of the setter's parameter.
#define JX_HOST_VERDICT_any(N, T) true
#define JX_HOST_VERDICT_table(N, T) CJxSysVarTable::isValid<N, T>(value)
#define JX_HOST_VERDICT_dir(N, T) CJxVariableImpl::IsDirExists(CJxString(value))

// With "held" the getter returns the member as it is; with "own" CJxVariableImpl::get<N, T> works
// out the answer and is handed the member for it.
#define JX_HOST_GET_held(N, NAME, T) return m_##NAME.m_value;
#define JX_HOST_GET_own(N, NAME, T) return CJxVariableImpl::get<N, T>(&m_##NAME);

// The verdict is worked out first and handed on with the value. A false answer becomes an
// exception that carries the variable's name, here as in the "own" body below, so a setter either
// returns normally or throws and callers have no result to test.
#define JX_HOST_SET_core(N, NAME, T, CHECK)                                                          \
  if (!CJxVariableImpl::set_impl<N, T>(&m_##NAME, value, CJxString(L## #NAME), JX_SYSVAR_CAT(JX_HOST_VERDICT_, CHECK)(N, T))) \
    throw OdError_InvalidSysvarValue(OdString(L## #NAME));
#define JX_HOST_SET_own(N, NAME, T, CHECK)                                                            \
  if (!CJxVariableImpl::set<N, T>(&m_##NAME, value, CJxString(L## #NAME), JX_SYSVAR_CAT(JX_HOST_VERDICT_, CHECK)(N, T), nullptr)) \
    throw OdError_InvalidSysvarValue(OdString(L## #NAME));
#define JX_HOST_SET_wrap JX_HOST_SET_own

// A row with "held", "core" and "table" becomes a getter that returns m_NAME and a setter that
// runs set_impl with the table's verdict. Columns after CHECK are swallowed by the variadic part,
// so the storing columns can change without touching these definitions.
#define JX_HOST_DEFINE_APP(N, NAME, T, RO, GETTER, SETTER, CHECK, ...)                            \
  T CJxHostAppServicesImpl::get##NAME() const { JX_SYSVAR_CAT(JX_HOST_GET_, GETTER)(N, NAME, T) } \
  void CJxHostAppServicesImpl::set##NAME(JxSysVarArg<T>::type value)                              \
  {                                                                                               \
    JX_SYSVAR_CAT(JX_HOST_SET_, SETTER)(N, NAME, T, CHECK)                                        \
  }
// Each row yields one getter and one setter here. A new row also needs the two declarations and a
// member m_NAME in the class, or the expansion does not compile.
JX_SYSVARS_APP(JX_HOST_DEFINE_APP)

// A kit host variable's setter also writes the kit's own copy.
#define JX_HOST_DEFINE_KITHOST(N, NAME, T, RO, GETTER, SETTER, CHECK, ...)                        \
  T CJxHostAppServicesImpl::get##NAME() const { return m_##NAME.m_value; }                        \
  void CJxHostAppServicesImpl::set##NAME(JxSysVarArg<T>::type value)                              \
  {                                                                                               \
    if (!CJxVariableImpl::set_impl<N, T>(&m_##NAME, value, CJxString(L## #NAME),                 \
                                         JX_SYSVAR_CAT(JX_HOST_VERDICT_, CHECK)(N, T),             \
                                         [this](const T& v) { OdDbHostAppServices::set##NAME(v); })) \
      throw OdError_InvalidSysvarValue(OdString(L## #NAME));                                      \
  }
JX_SYSVARS_KITHOST(JX_HOST_DEFINE_KITHOST)

// --- stored variables

void CJxHostAppServicesImpl::reportRefused(const CJxString& name, const QString& stored)
{
  // Both values go into a single arg call, so a stored text that itself contains "%1" is not taken
  // for a placeholder. The name fills %1 although %2 stands first in the sentence.
  const QString text = trVariable("Stored value \"%2\" of system variable %1 is not valid; the built-in value is used.")
                         .arg(name.toQString(), stored);
  // The text is passed through "%s", as a percent sign in the stored value would otherwise be read
  // as a format of its own.
  qWarning("%s", qPrintable(text));
  writeLine(text);
}

// Brings both sets of variables to the state of the store. The application's own are written
// directly into their objects, the kit host variables go through their setters so that the kit's
// copy follows. A missing key silently gives the default; a value that fails its test is reported
// and gives the default too. Values set before the call are therefore replaced in every case, also
// by an empty store.
void CJxHostAppServicesImpl::LoadVariables(CJxSettings* store)
{
  CJxSettingsImpl* settings = settingsImpl(store);
  if (!settings)
    return;
  const CJxString group(kVariables);

  // The application's own: stored values converted to the type and, when
  // they pass the variable's test, put straight into the objects.
#define JX_HOST_LOAD_saved(N, NAME, T, DEFAULT)                                             \
  {                                                                                         \
    const CJxString name(L## #NAME);                                                        \
    const CJxString key = getVqName(name);                                                  \
    const CJxString found = settings->HasKey(group, key) ? key : (settings->HasKey(group, name) ? name : CJxString()); \
    T value = static_cast<T> DEFAULT;                                                       \
    if (!found.empty()) {                                                                   \
      const T read = readStored<T>(settings, group, found);                                 \
      if (loadedValid<N, T>(read))                                                          \
        value = read;                                                                       \
      else                                                                                  \
        reportRefused(name, settings->Read<QString>(group, found));                         \
    }                                                                                       \
    m_##NAME.m_value = value;                                                               \
  }
// A "loaded" variable is read just like a "saved" one; the two differ only in SaveVariables, where
// "loaded" has an empty body. Its stored value thus comes in but is never written back from here.
#define JX_HOST_LOAD_loaded JX_HOST_LOAD_saved
// The store is not asked at all, so every load puts such a variable back to its default, even if
// the store has a key of that name.
#define JX_HOST_LOAD_transient(N, NAME, T, DEFAULT) m_##NAME.m_value = static_cast<T> DEFAULT;
#define JX_HOST_LOAD_APP(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT) \
  JX_SYSVAR_CAT(JX_HOST_LOAD_, STORE)(N, NAME, T, DEFAULT)
  JX_SYSVARS_APP(JX_HOST_LOAD_APP)

  // The kit host variables: stored text converted (a number wraps into the
  // type, text that is no number gives the conversion's fixed value) and
  // handed to the setter; a value the setter refuses keeps the fallback.
#define JX_HOST_LOAD_KITHOST(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT)  \
  {                                                                                         \
    const CJxString name(L## #NAME);                                                        \
    const CJxString key = getVqName(name);                                                  \
    const CJxString found = settings->HasKey(group, key) ? key : (settings->HasKey(group, name) ? name : CJxString()); \
    bool loaded = false;                                                                    \
    if (!found.empty()) {                                                                   \
      const CJxString text(settings->Read<QString>(group, found));                          \
      try {                                                                                 \
        set##NAME(CJxVariablesConversion::CONV(text));                                      \
        loaded = true;                                                                      \
      } catch (const OdError_InvalidSysvarValue&) {                                         \
      }                                                                                     \
      if (!loaded)                                                                          \
        reportRefused(name, text.toQString());                                              \
    }                                                                                       \
    if (!loaded)                                                                            \
      set##NAME(static_cast<T> DEFAULT);                                                    \
  }
  JX_SYSVARS_KITHOST(JX_HOST_LOAD_KITHOST)

  if (firstRun(settings)) {
    // This comes after the loads so that the chosen template is the last value JCTEMPLATE gets; a
    // load running later could replace it with a stored or built-in one.
    ChooseJCTEMPLATE(settings);
    resetThumbnailDiskCache();
  }
}

void CJxHostAppServicesImpl::SaveVariables(CJxSettings* store)
{
  CJxSettingsImpl* settings = settingsImpl(store);
  if (!settings)
    return;
  const CJxString group(kVariables);
// The held value is written, not the getter's answer, so a variable whose getter works something
// out is stored in the form that LoadVariables puts back into the object.
#define JX_HOST_SAVE_saved(N, NAME, T)                                    \
  {                                                                       \
    const CJxString name(L## #NAME);                                      \
    CJxString key = getVqName(name);                                      \
    if (key.equalNoCase(CJxString(L"NoOp")))                              \
      key = name;                                                         \
    settings->Write<T>(group, key, m_##NAME.m_value);                     \
  }
// The bodies for "loaded" and "transient" are empty: such rows expand to nothing, and a key the
// store already has for them stays as it is.
#define JX_HOST_SAVE_loaded(N, NAME, T)
#define JX_HOST_SAVE_transient(N, NAME, T)
#define JX_HOST_SAVE_APP(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, ...) \
  JX_SYSVAR_CAT(JX_HOST_SAVE_, STORE)(N, NAME, T)
  JX_SYSVARS_APP(JX_HOST_SAVE_APP)

  // Kit host values as their type where the store keeps one, reals and
  // texts as text that reads back exactly.
#define JX_HOST_SAVE_KITHOST(N, NAME, T, ...)                                 \
  {                                                                           \
    const CJxString name(L## #NAME);                                          \
    CJxString key = getVqName(name);                                          \
    if (key.equalNoCase(CJxString(L"NoOp")))                                  \
      key = name;                                                             \
    saveKitValue(settings, group, key, get##NAME());                          \
  }
  JX_SYSVARS_KITHOST(JX_HOST_SAVE_KITHOST)
}

// Answers true once for each time the key is put into the store: finding the key also removes it,
// so the next call answers false. Only its presence counts, not its value.
bool CJxHostAppServicesImpl::firstRun(CJxSettings* store)
{
  CJxSettingsImpl* settings = settingsImpl(store);
  const CJxString group(kVariables), key(L"firstrun");
  if (!settings || !settings->HasKey(group, key))
    return false;
  settings->RemoveKey(group, key);
  return true;
}

void CJxHostAppServicesImpl::ChooseJCTEMPLATE(CJxSettings* store)
{
  CJxSettingsImpl* settings = settingsImpl(store);
  QString metric = QStringLiteral("standardiso.dwt"), imperial = QStringLiteral("standard.dwt");
  const CJxString group(L"preferences_opensave");
  // A template key that is there names the template, also when its text
  // is empty (no template); only a missing key leaves the built-in name.
  auto stored = [&](const wchar_t* key, QString& name) {
    // Without a usable store the built-in names stay, so the template can be chosen with a null
    // store as well.
    if (settings && settings->HasKey(group, CJxString(key)))
      name = settings->Read<QString>(group, CJxString(key));
  };
  stored(L"metrictemplate", metric);
  stored(L"imperialtemplate", imperial);
  // Only the US imperial system selects the imperial template; every other answer, the UK imperial
  // system included, selects the metric one. With no template keys stored, a US system gets
  // standard.dwt and a German one standardiso.dwt.
  const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  setJCTEMPLATE(CJxString(us ? imperial : metric).toOdString());
}

void CJxHostAppServicesImpl::resetThumbnailDiskCache()
{
  // The system's thumbnail-cache manager is told to reset its cache; its
  // answer does not matter, and a command that does not end in time is
  // killed with the process object.
  QProcess command;
  command.start(QStringLiteral("qlmanage"), {QStringLiteral("-r"), QStringLiteral("cache")}, QIODevice::ReadWrite);
  // This blocks the caller for at most 30 seconds. Where the program cannot be started the wait
  // ends early and the load goes on as usual.
  command.waitForFinished(30000);
}

// --- kit services

OdString CJxHostAppServicesImpl::findFile(const OdString& fileName, OdRxObject* pDb, FindFileHint hint)
{
  // The kit's own search answers only while there are no system services. Once they exist their
  // answer is final, and an empty one is not followed by a second search in the kit.
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return OdDbHostAppServices::findFile(fileName, pDb, hint);
  return services->FindFile(CJxString(fileName), true, pDb, int(hint)).toOdString();
}

// Every request gets the same meter, which stays owned by this object. That is why
// releaseProgressMeter stops it and does not delete it, and why two operations running at once
// would share one display.
OdDbHostAppProgressMeter* CJxHostAppServicesImpl::newProgressMeter() { return m_progressor.get(); }

void CJxHostAppServicesImpl::releaseProgressMeter(OdDbHostAppProgressMeter* pProgressMeter)
{
  if (pProgressMeter)
    pProgressMeter->stop();
}

const OdString CJxHostAppServicesImpl::program()
{
  // The resources name the application when they are there; before that, Qt's application name
  // stands in, so the kit can ask at any time. The same holds for companyName.
  if (CJxResources* resources = GetJxResources())
    return resources->GetApplicationName().toOdString();
  return CJxString(QCoreApplication::applicationName()).toOdString();
}

const OdString CJxHostAppServicesImpl::product() { return program(); }

const OdString CJxHostAppServicesImpl::companyName()
{
  if (CJxResources* resources = GetJxResources())
    return resources->GetOrganizationName().toOdString();
  return CJxString(QCoreApplication::organizationName()).toOdString();
}

OdDbUndoControllerPtr CJxHostAppServicesImpl::newUndoController()
{
  // The controllers are classes of the document layer, made by their
  // registered names: permanent undo (bit 0x80000 of DEBUGMODE) keeps every
  // step and can store them in files, the normal one keeps steps within its
  // bounds. Before they are registered the kit keeps undo steps in memory.
  const bool permanent = (getDEBUGMODE() & 0x80000) != 0;
  if (OdRxDictionary* classes = odrxClassDictionary()) {
    OdRxObjectPtr found = classes->getAt(OdString(permanent ? L"CXeUndoControllerImpl" : L"CJxUndoControllerImpl"));
    // Each step may come to nothing: no entry under the name, an entry that is no class, or an
    // object that is no CJxUndoController. All of these fall through to the kit's controller at
    // the end.
    if (OdRxClass* cls = dynamic_cast<OdRxClass*>(found.get())) {
      OdRxObjectPtr made = cls->create();
      if (CJxUndoController* controller = dynamic_cast<CJxUndoController*>(made.get())) {
        controller->EnablePermanentUndo(permanent);
        return OdDbUndoControllerPtr(controller);
      }
    }
  }
  return OdDbHostAppServices::newUndoController();
}

// The application's drawing class, as the document layer registers it with
// the kit under its name; until then (and after) the kit's own.
OdRxClass* CJxHostAppServicesImpl::databaseClass() const
{
  OdRxObjectPtr registered = odrxClassDictionary()->getAt(OdString(L"CJxDatabaseImpl"));
  OdRxClass* own = dynamic_cast<OdRxClass*>(registered.get());
  return own ? own : OdDbHostAppServices::databaseClass();
}

OdDbDatabasePtr CJxHostAppServicesImpl::createDatabase(bool defaultContents, OdDb::MeasurementValue measurement) const
{
  OdDbDatabasePtr drawing = OdDbHostAppServices::createDatabase(defaultContents, measurement);
  // A drawing made without default contents is handed out as the kit made it. When readFile gets a
  // drawing that names no table style, it calls AdjustTableStyle itself after the read.
  if (defaultContents && !drawing.isNull())
    AdjustTableStyle(drawing);
  return drawing;
}

void CJxHostAppServicesImpl::AdjustTableStyle(OdDbDatabasePtr drawing) const
{
  // A drawing that already names a current table style is left alone, so calling this again for
  // the same drawing does no harm.
  if (drawing.isNull() || !drawing->getCTABLESTYLE().isNull())
    return;
  // Undo is restored as it was, also when the style cannot be made.
  const bool wasDisabled = drawing->isUndoRecordingDisabled();
  // With recording off, making the style leaves no step that the user could undo in a drawing just
  // created or opened.
  drawing->disableUndoRecording(true);
  try {
    OdDbTableStyle::standardStyleOf(drawing.get(), true);
  } catch (...) {
    drawing->disableUndoRecording(wasDisabled);
    throw;
  }
  drawing->disableUndoRecording(wasDisabled);
}

OdGsDevicePtr CJxHostAppServicesImpl::gsBitmapDevice()
{
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return OdGsDevicePtr();
  OdSmartPtr<CJxVectorizeDevice> device = services->GetJxGDIDevice();
  return OdGsDevice::cast(device.get());
}

bool CJxHostAppServicesImpl::getPassword(const OdString& dwgName, bool isXref, OdString& password)
{
  CJxSystemServices* services = GetJxSystemServices();
  // The services start from the caller's password. The caller's string is changed only when they
  // report that one was given, so a refused question leaves it as it was.
  CJxString text(password);
  const bool given = services && services->GetPassword(CJxString(dwgName), isXref, text);
  if (given)
    password = text.toOdString();
  return given;
}

void CJxHostAppServicesImpl::auditPrintReport(OdDbAuditInfo* pAuditInfo, const OdString& line, int) const
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->AuditPrintReport(pAuditInfo, CJxString(line));
}

bool CJxHostAppServicesImpl::isSysVarAllowed(const CJxString&, InputMode) { return false; }

void CJxHostAppServicesImpl::warning(const OdError& error)
{
  if (error.code() == eTxError)
    if (const TxErrorContext* context = dynamic_cast<const TxErrorContext*>(error.context()))
      if (context->moduleName().iCompare(L"AecBase") == 0) {
        // For this module only reason 1 is shown to the user. The return stands outside the test,
        // so its other reasons are dropped without a message, while errors without such a context
        // reach the plain description below.
        if (context->reason() == 1)
          warning(OdString(
            L"This drawing contains earlier version objects of one of the following products:\n\n"
            L"Autodesk Architectural Desktop:\nAutodesk Building System:\nAutodesk Land Development:\n"
            L"Autodesk Civil 3D:\nAutodesk Map 3D:\n\n"
            L"Saving this drawing will upgrade any AEC objects to the current version which is incompatible with "
            L"earlier versions. If you plan to edit this drawing, please keep it in mind."));
        return;
      }
  warning(error.description());
}
CJxString CJxHostAppServicesImpl::getRawName(const CJxString& name) { return translateAlias(name); }
// Names pass through unchanged, here and in translateAlias, so the keys that LoadVariables and
// SaveVariables use are the plain names of the variables.
CJxString CJxHostAppServicesImpl::getVqName(const CJxString& name) { return name; }

CJxString CJxHostAppServicesImpl::translateAlias(const CJxString& name) { return name; }

// --- reading drawings

namespace {

QString extensionOf(const QString& path)
{
  // Only the part after the last dot counts: "plan.v2.dwg" gives ".DWG". A name without a suffix
  // gives an empty text, which matches no format in readFile and ends in the box about the
  // unsupported type.
  const QString suffix = QFileInfo(path).suffix();
  return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix.toUpper();
}

// The product's own drawing format, while the product has one; reading
// also takes ".ZIZ" for it. The extension upper-cased with its dot.
bool isOwnFormat(const QString& extension, bool orZiz)
{
  CJxResources* resources = GetJxResources();
  const QString own = resources ? resources->GetNativeDrawingExtension().toQString().toUpper() : QString();
  // Without an extension of its own the product has no format at all, and then ".ZIZ" is refused
  // as well. The own extension is compared with its dot, so the resources have to deliver it with
  // one.
  if (own.isEmpty() || extension.isEmpty())
    return false;
  return extension == own || (orZiz && extension == QLatin1String(".ZIZ"));
}

// Whether the current profile lets a damaged drawing be recovered; without
// a profile or an Open and Save group nothing forbids it.
bool recoveryAllowed()
{
  CJxPreferencesOpenSave* openSave = JxCurrentOpenSave();
  return !openSave || openSave->GetTryRecovery();
}

// A file of a kind the application reads itself (DWF, SHP, its own
// format); null when it has no reader or the reader gives nothing.
OdDbDatabasePtr readOwn(int fileType, const QString& path, CJxFileData& file)
{
  // These readers take the path and open the file themselves; the stream that readFile and
  // recoverFile were given plays no part for them.
  CJxSystemServices* services = GetJxSystemServices();
  CJxIO* io = services ? services->GetJxIO() : nullptr;
  if (!io)
    return OdDbDatabasePtr();
  const CJxString name(path);
  if (fileType == CJxFileData::kDWF)
    return io->ReadDWFFile(name);
  if (fileType == CJxFileData::kSHP)
    return io->ReadSHPFile(name);
  // Any type other than DWF and SHP ends up here, so callers must have sorted out the kit's
  // formats before. The version is noted in the file data even when the reader gives no drawing.
  CJxFileData::QvzVersion version = CJxFileData::kQvzCurrent;
  OdDbDatabasePtr drawing = io->ReadQVZFile(name, version);
  file.SetNativeVersion(int(version));
  return drawing;
}

// What adjusting makes of the entities of a class: texts (and the kinds
// derived from them), inserts, or neither. A drawing's entities are of a
// few classes, taking turns: each class's answer is found once (a class
// test walks the classes it derives from).
enum class Kind { kNeither, kText, kInsert };
class AdjustedKinds {
public:
  Kind of(const OdRxClass* c)
  {
    if (!c)
      return Kind::kNeither;
    // A search through at most 16 pointers, which is cheaper than walking the base classes again
    // for every entity.
    for (size_t i = 0; i < m_count; ++i)
      if (m_classes[i] == c)
        return m_kinds[i];
    const Kind kind = c->isDerivedFrom(OdDbText::desc())             ? Kind::kText
                      : c->isDerivedFrom(OdDbBlockReference::desc()) ? Kind::kInsert
                                                                      : Kind::kNeither;
    // The places fill in order. Once all 16 are taken, m_next goes round: the 17th class replaces
    // place 0, the 18th place 1. A class that was pushed out is only tested anew when it turns up
    // again, so the answer never depends on the cache.
    const size_t at = m_count < kSize ? m_count++ : (m_next++ % kSize);
    m_classes[at] = c;
    m_kinds[at] = kind;
    return kind;
  }

private:
  static const size_t kSize = 16;
  const OdRxClass* m_classes[kSize] = {};
  Kind m_kinds[kSize] = {};
  // m_count is the number of filled places and stops at kSize; m_next moves only after that. The
  // search relies on every place below m_count being filled.
  size_t m_count = 0, m_next = 0;
};

// Goes through the entities of every block that is not anonymous and has the texts, and the
// attributes of the inserts, adjust their alignment. Work is saved in three steps: the class
// decides first, then the state of the entity, and only what is left is opened for write. readFile
// calls this for DXF files only.
void adjustTexts(OdDbDatabase* drawing)
{
  AdjustedKinds kinds;
  OdDbObjectPtr tableObject = drawing->getBlockTableId().openObject(OdDb::kForRead);
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(tableObject.get());
  if (!table)
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDbSymbolTableRecord> record = it->getRecord(OdDb::kForRead);
    OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(record.get());
    // Entities of anonymous blocks are not visited, so texts in them keep the alignment data that
    // was read.
    if (!block || block->isAnonymous())
      continue;
    // Most entities are neither: each is looked at as it is read and
    // opened for write only when it is one. The block's own list is walked
    // (a copy of a large one would add to the peak of the open); adjusting
    // adds no entity to it.
    const std::vector<OdDbStub*>& entities = block->entities();
    for (size_t i = 0; i < entities.size(); ++i) {
      // The entities lie far apart in memory: the ones ahead are asked for
      // early.
      if (i + 16 < entities.size())
        __builtin_prefetch(entities[i + 16]);
      OdDbObjectPtr object = OdDbObjectId(entities[i]).openObject(OdDb::kForRead);
      if (object.isNull())
        continue;
      // The lookup goes by the entity's actual class, so each class derived from a text has an
      // entry of its own beside that of the plain text.
      const Kind kind = kinds.of(object->isA());
      if (kind == Kind::kNeither)
        continue;
      const bool isText = kind == Kind::kText;
      // Only what adjusting changes is opened for write: a text of the
      // default alignment whose alignment point is not its position yet, an
      // insert with attributes.
      if (isText) {
        // The cast needs no test, because kText was given only to classes derived from OdDbText;
        // the same goes for inserts below.
        const OdDbText* text = static_cast<const OdDbText*>(object.get());
        if (!text->isDefaultAlignment() || text->alignmentPoint() == text->position())
          continue;
      } else if (static_cast<const OdDbBlockReference*>(object.get())->attributeIterator()->done()) {
        continue;
      }
      object->upgradeOpen();
      if (isText) {
        static_cast<OdDbText*>(object.get())->adjustAlignment(nullptr);
      } else {
        OdDbBlockReference* reference = static_cast<OdDbBlockReference*>(object.get());
        // Attributes belong to their insert and are not in the block's entity list, so the outer
        // walk does not meet them. Each is opened for write without the alignment test that plain
        // texts go through.
        for (OdDbObjectIteratorPtr a = reference->attributeIterator(); !a->done(); a->step()) {
          OdSmartPtr<OdDbEntity> attribute = a->entity(OdDb::kForWrite);
          if (OdDbText* t = dynamic_cast<OdDbText*>(attribute.get()))
            t->adjustAlignment(nullptr);
        }
      }
    }
  }
}

} // namespace

// False means that two layouts carry the same name; readFile then throws eInvalidDrawing and gives
// up the drawing it has just read. A drawing without a layout dictionary passes, and entries that
// are no layouts are left out of the comparison.
bool CJxHostAppServicesImpl::CheckLayoutNames(OdDbDatabasePtr drawing) const
{
  OdDbObjectPtr object = drawing->getLayoutDictionaryId(true).openObject(OdDb::kForRead);
  OdDbDictionary* layouts = dynamic_cast<OdDbDictionary*>(object.get());
  if (!layouts)
    return true;
  std::vector<CJxString> seen;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->getObject(OdDb::kForRead);
    OdDbLayout* layout = dynamic_cast<OdDbLayout*>(entry.get());
    if (!layout)
      continue;
    const CJxString name(layout->getLayoutName());
    // Each name is held against all earlier ones, which is quick for the usual handful of layouts;
    // even 100 of them need at most 4950 comparisons.
    for (const CJxString& other : seen)
      if (other.compare(name) == 0)
        return false;
    seen.push_back(name);
  }
  return true;
}

// Makes sure that the drawing opens with something to see. Which half runs depends on the active
// layout: on paper a missing viewport is added, in model space a lone active viewport is stretched
// over the whole window. Either half gives up quietly when an object it needs is not there.
void CJxHostAppServicesImpl::CheckViewports(OdDbDatabasePtr drawing) const
{
  if (drawing->getActiveLayoutBTRId() != drawing->getModelSpaceId()) {
    // A paper layout without a viewport of its own gets one, showing the
    // drawing's extents.
    CJxDatabase* own = dynamic_cast<CJxDatabase*>(drawing.get());
    OdDbObjectPtr layoutObject = drawing->currentLayoutId().openObject(OdDb::kForRead);
    OdDbLayout* layout = dynamic_cast<OdDbLayout*>(layoutObject.get());
    if (!own || !layout)
      return;
    const CJxString name(layout->getLayoutName());
    // The layout is let go before FixEmptyLayout works on it by name, so no read access is held
    // meanwhile. The pointer layout belongs to the released object and must not be used below this
    // line.
    layoutObject.release();
    const OdDbObjectId shown = CJxLayoutControl::FixEmptyLayout(name, own, false, nullptr);
    // A null id means that there is no new viewport to zoom, and the layout keeps the view it has.
    if (shown.isNull())
      return;
    OdDbObjectPtr viewport = shown.openObject(OdDb::kForWrite);
    if (dynamic_cast<OdDbViewport*>(viewport.get()))
      OdAbstractViewPE::zoomExtents(viewport.get(), nullptr, 1.02);
    return;
  }
  OdDbObjectPtr tableObject = drawing->getViewportTableId().openObject(OdDb::kForRead);
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(tableObject.get());
  if (!table)
    return;
  OdDbObjectId active;
  int count = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDbSymbolTableRecord> record = it->getRecord(OdDb::kForRead);
    // The table can hold several records named *ACTIVE, one for each tile of a split window, so
    // they have to be counted; active keeps the last one found.
    if (!record.isNull() && CJxString(record->getName()).equalNoCase(CJxString(L"*ACTIVE"))) {
      active = it->getRecordId();
      ++count;
    }
  }
  // With two or more tiles the corners describe the split, and stretching one of them would cover
  // the others. With none there is nothing to adjust.
  if (count != 1)
    return;
  OdDbObjectPtr object = active.openObject(OdDb::kForRead);
  OdDbViewportTableRecord* viewport = dynamic_cast<OdDbViewportTableRecord*>(object.get());
  if (!viewport)
    return;
  // A viewport that already fills the window is neither opened for write nor given another render
  // mode. One that covers (0,0) to (0.5,1) gets past this test and becomes (0,0) to (1,1).
  if (viewport->lowerLeftCorner().isEqualTo(OdGePoint2d(0, 0)) && viewport->upperRightCorner().isEqualTo(OdGePoint2d(1, 1)))
    return;
  viewport->upgradeOpen();
  viewport->setLowerLeftCorner(OdGePoint2d(0, 0));
  viewport->setUpperRightCorner(OdGePoint2d(1, 1));
  viewport->setRenderMode(OdDb::k2DOptimized);
}

void CJxHostAppServicesImpl::ReportRepairs(const OdDbDatabase* drawing, const CJxString& path)
{
  if (!drawing)
    return;
  QStringList parts;
  for (const OdDbDatabase::RepairedValues& repaired : drawing->valuesRepairedOnLastRead()) {
    // Singular and plural are whole texts of their own, so that each can be translated as a
    // sentence part. A count of 3 for kNotFinite gives "3 numbers that were not finite (now 0)".
    // Every text needs its %1 for the count.
    const bool one = repaired.count == 1;
    const char* text = nullptr;
    switch (repaired.kind) {
    case OdDbDatabase::kNotANumber:
      text = one ? "%1 value that was no number (now 0)" : "%1 values that were no number (now 0)";
      break;
    case OdDbDatabase::kNotFinite:
      text = one ? "%1 number that was not finite (now 0)" : "%1 numbers that were not finite (now 0)";
      break;
    case OdDbDatabase::kOutOfRange:
      text = one ? "%1 integer beyond what its group holds (now 0)" : "%1 integers beyond what their group holds (now 0)";
      break;
    case OdDbDatabase::kMissingCoordinate:
      text = one ? "%1 point without its y (now 0)" : "%1 points without their y (now 0)";
      break;
    case OdDbDatabase::kBadHandle:
      text = one ? "%1 handle that was no hexadecimal number (now none)"
                 : "%1 handles that were no hexadecimal number (now none)";
      break;
    case OdDbDatabase::kBadBinary:
      text = one ? "%1 binary item that was no hexadecimal text (cut at the fault)"
                 : "%1 binary items that were no hexadecimal text (cut at the fault)";
      break;
    case OdDbDatabase::kBadGroupCode:
      text = one ? "%1 line that held no group code (passed over)" : "%1 lines that held no group code (passed over)";
      break;
    case OdDbDatabase::kObjectLeftOut:
      text = one ? "%1 object that could not be read (left out)" : "%1 objects that could not be read (left out)";
      break;
    // A kind without a text leaves the pointer null and is left out of the line; if no other kind
    // was found, nothing is written at all.
    default:
      break;
    }
    if (text)
      parts << trDatabase(text).arg(repaired.count);
  }
  if (parts.isEmpty())
    return;
  writeLine(trDatabase("%1 was repaired as it was read (saving writes it so): %2.")
              .arg(QFileInfo(path.toQString()).fileName(), parts.join(QStringLiteral(", "))));
}

// Reads a drawing and returns it, or null when that failed. The last two parameters are not used:
// whether the kit reads partially is decided by bit 4 of DEBUGMODE, and the password passed on is
// empty. An OdError is handled here and may lead to a recovery; any other exception goes on to the
// caller.
OdDbDatabasePtr CJxHostAppServicesImpl::readFile(OdStreamBuf* pStreamBuf, bool allowCPConversion, bool,
                                                 const OdString&)
{
  // Holds the stream for the whole call, since a recovery needs it a second time after the first
  // read has failed.
  OdSmartPtr<OdStreamBuf> stream(pStreamBuf);
  const QString path = CJxString(pStreamBuf->fileName()).toQString();
  const QString extension = extensionOf(path);
  const bool partial = (getDEBUGMODE() & 4) != 0;
  std::unique_ptr<CJxFileData> file(CJxFileData::Create(CJxString()));
  file->SetFileName(CJxString(path));

  int fileType = CJxFileData::kNone;
  // Tells who reads: the kit from the stream, or, when false, one of the application's readers
  // from the path. Templates (.DWT) are filed as DWG, while .DWS and .DXF keep types of their own.
  bool byKit = true;
  if (extension == QLatin1String(".DWG") || extension == QLatin1String(".DWT"))
    fileType = CJxFileData::kDWG;
  else if (extension == QLatin1String(".DWS"))
    fileType = CJxFileData::kDWS;
  else if (extension == QLatin1String(".DXF"))
    fileType = CJxFileData::kDXF;
  else if (extension == QLatin1String(".DWF"))
    fileType = CJxFileData::kDWF, byKit = false;
  else if (extension == QLatin1String(".SHP"))
    fileType = CJxFileData::kSHP, byKit = false;
  else if (isOwnFormat(extension, true))
    fileType = CJxFileData::kQVZ, byKit = false;
  else {
    messageBox(trDatabase("Cannot open selected file type:\n\"%1\"").arg(path), trDatabase("Unsupported file type"), 48);
    return OdDbDatabasePtr();
  }
  file->SetFileType(fileType);

  OdDbDatabasePtr drawing;
  bool offerRecovery = false;
  bool stopped = false;
  try {
    if (byKit)
      drawing = OdDbHostAppServices::readFile(pStreamBuf, allowCPConversion, partial, OdString());
    else
      drawing = readOwn(fileType, path, *file);
    if (!drawing.isNull()) {
      if (fileType == CJxFileData::kDXF)
        adjustTexts(drawing.get());
      // Thrown within the try block so that the handler below releases the drawing and tells the
      // user, just as for an error of the kit.
      if (!CheckLayoutNames(drawing))
        throw OdError(eInvalidDrawing);
      if (drawing->getCTABLESTYLE().isNull())
        AdjustTableStyle(drawing);
      CheckViewports(drawing);
      file->SetDwgVersion(int(drawing->originalFileVersion()));
      // The answer serves twice: a file that cannot be written is marked read-only in the file
      // data, and it is not locked further down.
      const bool writable = CJxFile::access(CJxString(path), QIODevice::WriteOnly | QIODevice::Append);
      file->SetReadOnly(!writable);
      // The same bit that made the read partial keeps the input open, as a partially read drawing
      // still has to fetch objects from its file. Otherwise the file is let go here, before it is
      // locked.
      if ((getDEBUGMODE() & 4) == 0)
        drawing->closeInput();
      ReportRepairs(drawing.get(), CJxString(path));
      if (CJxDatabase* own = dynamic_cast<CJxDatabase*>(drawing.get())) {
        // The facts gathered in the local file data end with this call, so they are copied into
        // the drawing, where later code finds the name, type, versions and read-only mark.
        if (CJxFileData* ownFile = own->GetFileData())
          ownFile->CopyFrom(*file);
        CJxFileBuf* buffer = dynamic_cast<CJxFileBuf*>(pStreamBuf);
        // Both conditions must hold, a negative status and bit 0x40 of the share mode, for the
        // lock to be left out. With a stream that is no CJxFileBuf only the writability decides.
        const bool shared = buffer && buffer->GetStatus() < 0 && (buffer->GetShareMode() & 0x40);
        if (writable && !shared)
          own->LockFile(true);
      }
    }
  } catch (const OdError& error) {
    // The error may also come from the checks after a completed read, so a drawing can be there
    // already; it must be gone, because a non-null drawing counts as success below.
    drawing.release();
    // Only the default case offers a recovery. The errors listed by number or name are told to the
    // user and leave the drawing null.
    switch (int(error.code())) {
    case eInvalidDwgVersion:
      messageBox(trDatabase("This version of drawing file is not supported."), CJxString(program()).toQString(), 16);
      break;
    case 306:
    case 308:
      messageBox(trDatabase("Drawing file is password protected."), CJxString(program()).toQString(), 16);
      break;
    case 77:
      writeLine(trDatabase("Drawing file is not valid. %1").arg(CJxString(error.description()).toQString()));
      break;
    case eDxfReadAborted:
      // The program is asked to quit: the file is not read to its end, and
      // no question or recovery holds the quit.
      writeLine(trDatabase("%1 was not read to its end: the program is asked to quit.").arg(path));
      // Besides skipping the recovery, which is not offered in this case, this keeps back the last
      // error box of the method.
      stopped = true;
      break;
    default:
      writeLine(trDatabase("Unable to open file. Error %1").arg(CJxString(error.description()).toQString()));
      offerRecovery = true;
      break;
    }
  } catch (...) {
    writeLine(trDatabase("Unable to open file. Please attempt File -> Recover..."));
    // The stop after the handlers is not reached when the exception goes on, so the meter has to
    // be stopped here or it would stay on display.
    m_progressor->stop();
    throw;
  }
  m_progressor->stop();

  if (offerRecovery && !recoveryAllowed())
    offerRecovery = false;
  bool agreed = false;
  // The profile is asked first, so that a user who may not recover is not questioned. Only the
  // answer 6 goes on to the recovery.
  if (offerRecovery &&
      messageBox(trDatabase("Drawing file requires recovery.\nDo you want to proceed?"), trDatabase("Open Drawing"), 52) == 6) {
    agreed = true;
    // The failed read has left the stream somewhere inside the file, while the recovery has to
    // start at its beginning.
    pStreamBuf->rewind();
    CJxAuditInfoOnlyToFile audit;
    // With AUDITCTL at 0 the audit has no file, and its lines are dropped. Otherwise
    // "house.v2.dwg" reports into "house.v2.adt" in the same folder.
    if (getAUDITCTL() != 0)
      audit.ReportBeside(path);
    try {
      // Named with the kit's class so that the override of this class is not entered; the steps
      // that follow a recovery are done here instead.
      drawing = OdDbHostAppServices::recoverFile(pStreamBuf, &audit, OdString());
    } catch (const OdError&) {
      drawing.release();
    }
    if (drawing.isNull())
      messageBox(trDatabase("Unable to recover drawing file"), trDatabase("Recover Drawing"), 0);
    // The report went to its file alone; the command line gets one empty
    // line after the recovery.
    if (CJxSystemServices* services = GetJxSystemServices()) {
      services->AuditPrintReport(&audit, CJxString());
      services->Write(CJxString());
    }
    // Has to come after the last output to the audit, since the file is finished here and any
    // later line would be dropped.
    audit.EndReport();
    // The facts are recorded as after a normal read. The checks of layout names, table style and
    // viewports belong to the first read and are not repeated for a recovered drawing.
    if (!drawing.isNull()) {
      ReportRepairs(drawing.get(), CJxString(path));
      file->SetDwgVersion(int(drawing->originalFileVersion()));
      const bool writable = CJxFile::access(CJxString(path), QIODevice::WriteOnly | QIODevice::Append);
      file->SetReadOnly(!writable);
      if ((getDEBUGMODE() & 4) == 0)
        drawing->closeInput();
      if (CJxDatabase* own = dynamic_cast<CJxDatabase*>(drawing.get())) {
        if (CJxFileData* ownFile = own->GetFileData())
          ownFile->CopyFrom(*file);
        if (writable)
          own->LockFile(true);
      }
    }
  }
  // A user who agreed to a recovery that failed reads that the file is not valid; in the other
  // failures the text is that it could not be opened.
  if (drawing.isNull() && !stopped)
    messageBox(agreed ? trDatabase("Drawing file is not valid") : trDatabase("Unable to open file"),
               trDatabase("Open Drawing"), 16);
  // The recovery may have started the meter again after the first stop, so it is stopped once more
  // before the return.
  m_progressor->stop();
  return drawing;
}

// Recovers a drawing without asking or showing a box; the caller learns of a failure by a null
// result. Unlike readFile it goes by the lower-case suffix without its dot.
OdDbDatabasePtr CJxHostAppServicesImpl::recoverFile(OdStreamBuf* pStreamBuf, OdDbAuditInfo* pAuditInfo,
                                                    const OdString& password)
{
  OdSmartPtr<OdStreamBuf> stream(pStreamBuf);
  const QString path = CJxString(pStreamBuf->fileName()).toQString();
  const QString suffix = QFileInfo(path).suffix().toLower();
  std::unique_ptr<CJxFileData> file(CJxFileData::Create(CJxString()));
  file->SetFileName(CJxString(path));
  OdDbDatabasePtr drawing;
  try {
    // Only these four kinds get a real recovery with the caller's audit and password. The own
    // format and SHP files are read in the ordinary way, ".ZIZ" does not count as own format here,
    // and any other suffix, DWF included, gives null.
    if (suffix == QLatin1String("dwg") || suffix == QLatin1String("dwt") || suffix == QLatin1String("dws") ||
        suffix == QLatin1String("dxf")) {
      file->SetFileType(suffix == QLatin1String("dws") ? CJxFileData::kDWS
                        : suffix == QLatin1String("dxf") ? CJxFileData::kDXF : CJxFileData::kDWG);
      drawing = OdDbHostAppServices::recoverFile(pStreamBuf, pAuditInfo, password);
    } else if (isOwnFormat(QLatin1Char('.') + suffix.toUpper(), false)) {
      file->SetFileType(CJxFileData::kQVZ);
      drawing = readOwn(CJxFileData::kQVZ, path, *file);
    } else if (suffix == QLatin1String("shp")) {
      file->SetFileType(CJxFileData::kSHP);
      drawing = readOwn(CJxFileData::kSHP, path, *file);
    }
    if (!drawing.isNull()) {
      // The input is closed whatever DEBUGMODE holds, unlike in readFile.
      drawing->closeInput();
      file->SetDwgVersion(int(drawing->originalFileVersion()));
      if (CJxDatabase* own = dynamic_cast<CJxDatabase*>(drawing.get()))
        if (CJxFileData* ownFile = own->GetFileData())
          ownFile->CopyFrom(*file);
      // A drawing of file version 21 or lower takes its PSTYLEMODE from the host's PSTYLEPOLICY,
      // true for any value but 0. A later one keeps the mode it was read with.
      if (int(drawing->originalFileVersion()) <= 21)
        odDbSetPSTYLEMODE(drawing.get(), getPSTYLEPOLICY() != 0);
      CheckViewports(drawing);
    }
  } catch (const OdError&) {
    // This also covers the steps after the recovery: an OdError from CheckViewports gives up a
    // drawing that had been recovered. Exceptions of other types pass to the caller.
    drawing.release();
  }
  return drawing;
}
