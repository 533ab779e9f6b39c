#pragma once
// The variables a drawing holds, generated from the table of variables: one
// variable object and one accessor pair per per-drawing variable (ids 4098
// to 4131) and per variable taken over from the kit (36 ids from 4474).
//
// The drawing class declares them in its body and defines them in one of
// its sources:
//   class CJxDatabaseImpl : public CJxDatabase {
//     JX_DATABASE_VARIABLES(CJxDatabaseImpl)
//     ...
//   };
//   // in a source:
//   #define JX_SYSVAR_OWNER_CLASS CJxDatabaseImpl
//   JX_DATABASE_VARIABLES_DEFINE()
// and calls CJxVariableImpl::SetVariablesDefault(this) in its constructor;
// its applyPartialUndo hands every record to CJxVariableImpl::ReplayUndo
// first and passes the ones that answer false on to the kit.
// The class provides GetDatabaseReactors() (its CJxDatabaseReactor list, in
// the order added), IsTitled() and GetFileData() for the computed values.
#include "CJxQuasiVariable.h"
#include "CJxVariable.h"
#include "CJxVariableImpl.h"
#include "CJxSysVarTable.h"
#include <CJxDatabaseReactor.h>
#include <CJxHostAppServices.h>
#include <JxSysVarArg.h>
#include <JxSysVarList.h>
#include <OdDbObjectId.h>

// --- declarations, inside the class body
#define JX_DB_DECLARE_VARIABLE(N, NAME, T, ...)                                          \
  OdStaticRxObject<CJxVariable<N, T, JxSysVarOwner>> m_##NAME;                           \
  virtual T get##NAME() const;                                                           \
  virtual bool set##NAME(JxSysVarArg<T>::type value);
#define JX_DB_DECLARE_QUASI(N, NAME, T, ...)                                             \
  OdStaticRxObject<CJxQuasiVariable<N, T, JxSysVarOwner>> m_##NAME;                      \
  virtual T get##NAME() const;                                                           \
  virtual bool set##NAME(JxSysVarArg<T>::type value);

#define JX_DATABASE_VARIABLES(Class)                 \
public:                                              \
  typedef Class JxSysVarOwner;                       \
  JX_SYSVARS_DRAWING(JX_DB_DECLARE_VARIABLE)         \
  JX_SYSVARS_QUASI(JX_DB_DECLARE_QUASI)              \
  static constexpr bool kHoldsSystemVariables = true;

// --- definitions; JX_SYSVAR_OWNER_CLASS names the drawing class
// The drawing's own setters test the value themselves, whoever gives it
// (setvar by name or the application): the table's test, and for a variable
// without one only that a real is a number, which no variable ever fails to
// hold.
#define JX_DB_VERDICT_any(N, T, value) CJxSysVarTable::isValid<N, T>(value)
#define JX_DB_VERDICT_table(N, T, value) CJxSysVarTable::isValid<N, T>(value)
#define JX_DB_VERDICT_opens(N, T, value) \
  (!(value).isNull() && !(value).openObject(OdDb::kForRead).isNull())

#define JX_DB_GET_held(N, NAME) return m_##NAME.m_value;
#define JX_DB_GET_own(N, NAME) return CJxVariableImpl::get(&m_##NAME, this);
#define JX_DB_GET_taken(N, NAME) return CJxVariableImpl::get_impl(&m_##NAME, this);

#define JX_DB_SET_core(N, NAME, CHECK)                                                                  \
  return CJxVariableImpl::set_impl(&m_##NAME, value, this, CJxString(L## #NAME),                       \
                                   JX_SYSVAR_CAT(JX_DB_VERDICT_, CHECK)(N, decltype(m_##NAME.m_value), value), \
                                   &CJxDatabaseReactor::headerSysVar_##NAME##_WillChange,             \
                                   &CJxDatabaseReactor::headerSysVar_##NAME##_Changed);
#define JX_DB_SET_taken JX_DB_SET_core
#define JX_DB_SET_own(N, NAME, CHECK)                                                            \
  return CJxVariableImpl::set(&m_##NAME, value, this, CJxString(L## #NAME),                      \
                              JX_SYSVAR_CAT(JX_DB_VERDICT_, CHECK)(N, decltype(m_##NAME.m_value), value), \
                              &CJxDatabaseReactor::headerSysVar_##NAME##_WillChange,             \
                              &CJxDatabaseReactor::headerSysVar_##NAME##_Changed);
#define JX_DB_SET_wrap JX_DB_SET_own

#define JX_DB_DEFINE_ACCESSORS(N, NAME, T, RO, GETTER, SETTER, CHECK, ...)                            \
  T JX_SYSVAR_OWNER_CLASS::get##NAME() const { JX_SYSVAR_CAT(JX_DB_GET_, GETTER)(N, NAME) }          \
  bool JX_SYSVAR_OWNER_CLASS::set##NAME(JxSysVarArg<T>::type value)                                  \
  {                                                                                                  \
    JX_SYSVAR_CAT(JX_DB_SET_, SETTER)(N, NAME, CHECK)                                                \
  }

#define JX_DATABASE_VARIABLES_DEFINE()                  \
  JX_SYSVARS_DRAWING(JX_DB_DEFINE_ACCESSORS)            \
  JX_SYSVARS_QUASI(JX_DB_DEFINE_ACCESSORS)

// --- undo replay of the variables' records
#define JX_DB_REPLAY_HOST(N, NAME, T, ...) \
  case N:                                  \
    old.Read(filer);                       \
    if (host)                              \
      host->set##NAME(static_cast<T>(old)); \
    return true;
#define JX_DB_REPLAY_DRAWING(N, NAME, T, ...) \
  case N:                                     \
    old.Read(filer);                          \
    drawing->set##NAME(static_cast<T>(old));  \
    return true;
#define JX_DB_REPLAY_QUASI_0 JX_DB_REPLAY_DRAWING
#define JX_DB_REPLAY_QUASI_1(N, NAME, T, ...)
#define JX_DB_REPLAY_QUASI(N, NAME, T, RO, ...) JX_SYSVAR_CAT(JX_DB_REPLAY_QUASI_, RO)(N, NAME, T)
// The drawing's header setter records the change it makes, for the
// opposite step.
#define JX_DB_REPLAY_HEADER(N, NAME, T, ...) \
  case N:                                    \
    old.Read(filer);                         \
    drawing->set##NAME(static_cast<T>(old)); \
    return true;

template <class Db>
bool CJxVariableImpl::ReplayUndo(Db* drawing, OdDbDwgFiler* filer, OdRxClass* recordClass)
{
  const OdUInt64 start = filer->tell();
  const OdInt16 id = filer->rdInt16();
  if (id < 4096 || recordClass != OdDbDatabase::desc()) {
    filer->seek(OdInt64(start), OdDb::kSeekFromStart);
    return false;
  }
  CJxSystemServices* services = GetJxSystemServices();
  CJxHostAppServices* host =
    services ? static_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  CJxResBufVariant old(int(0));
  switch (id) {
    JX_SYSVARS_APP(JX_DB_REPLAY_HOST)
    JX_SYSVARS_KITHOST(JX_DB_REPLAY_HOST)
    JX_SYSVARS_DRAWING(JX_DB_REPLAY_DRAWING)
    JX_SYSVARS_QUASI(JX_DB_REPLAY_QUASI)
    JX_SYSVARS_UNDO(JX_DB_REPLAY_HEADER)
  default:
    return true;  // a record of no variable of this application: dropped
  }
}

// --- start values of a new drawing
#define JX_DB_SET_DEFAULT(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT) \
  drawing->m_##NAME.m_value = static_cast<T> DEFAULT;

template <class Db>
void CJxVariableImpl::SetVariablesDefault(Db* drawing)
{
  JX_SYSVARS_DRAWING(JX_DB_SET_DEFAULT)
}

// --- computed accessors of the drawing's variables
#include <CJxCommandContext.h>
#include <CJxCommandsHistory.h>
#include <CJxFileData.h>
#include <CJxUtils.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryVar.h>
#include <QDir>
#include <QFileInfo>

namespace NJxDatabaseVariables {
const OdChar kVariableDictionary[] = L"AcDbVariableDictionary";
const OdChar kHpTransparency[] = L"HPTRANSPARENCY";
}

template <class Db>
OdString CJxVariableImpl::get(const CJxVariable<4107, OdString, Db>*, const OdDbDatabase* drawing)
{
  CJxString kept;
  if (CJxUtils::GetAcDbVariableDictionaryValue(drawing, CJxString(NJxDatabaseVariables::kHpTransparency), kept))
    return kept.toOdString();
  return hatchTransparencyText(drawing->getCETRANSPARENCY().serializeOut());
}

template <class Db>
bool CJxVariableImpl::set(CJxVariable<4107, OdString, Db>*, const OdString& value, Db* drawing, const CJxString&,
                          bool, ReactorFn, ReactorFn)
{
  if (value.isEmpty())
    return true;
  OdDbObjectPtr named = drawing->getNamedObjectsDictionaryId().openObject(OdDb::kForRead);
  OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(named.get());
  if (!dictionary)
    return true;
  const bool remove = value == L".";
  OdDbObjectPtr variables = dictionary->getAt(NJxDatabaseVariables::kVariableDictionary, OdDb::kForWrite);
  OdDbDictionary* vars = dynamic_cast<OdDbDictionary*>(variables.get());
  if (!vars) {
    // A drawing without a variable dictionary gets one, so that the value
    // is kept rather than lost.
    if (remove)
      return true;
    OdSmartPtr<OdDbDictionary> made = OdDbDictionary::createObject();
    dictionary->upgradeOpen();
    dictionary->setAt(NJxDatabaseVariables::kVariableDictionary, made.get());
    variables = made;
    vars = made.get();
  }
  if (vars->has(NJxDatabaseVariables::kHpTransparency)) {
    if (remove) {
      const OdDbObjectId id = vars->remove(NJxDatabaseVariables::kHpTransparency);
      OdDbObjectPtr removed = id.openObject(OdDb::kForWrite);
      if (!removed.isNull())
        removed->erase();
    } else {
      OdDbObjectPtr entry = vars->getAt(NJxDatabaseVariables::kHpTransparency, OdDb::kForWrite);
      if (OdDbDictionaryVar* var = dynamic_cast<OdDbDictionaryVar*>(entry.get()))
        var->setValue(value);
    }
  } else if (!remove) {
    OdSmartPtr<OdDbDictionaryVar> var = OdDbDictionaryVar::createObject();
    var->setValue(value);
    vars->setAt(NJxDatabaseVariables::kHpTransparency, var.get());
  }
  return true;
}

template <class Db>
short CJxVariableImpl::get(const CJxVariable<4115, short, Db>* variable, const OdDbDatabase* drawing)
{
  short value = variable->m_value;
  value = drawing->isUndoBlockStarted() ? short(value | 8) : short(value & ~8);
  value = drawing->isUndoRecordingDisabled() ? short(value & ~1) : short(value | 1);
  return value;
}

template <class Db>
bool CJxVariableImpl::set(CJxVariable<4115, short, Db>* variable, short value, Db* drawing, const CJxString& name,
                          bool valid, ReactorFn willChange, ReactorFn changed)
{
  // Undo recording follows bit 1 before the value is stored, so that the
  // change that turns recording off leaves no record of its own.
  drawing->disableUndoRecording(!(value & 1));
  return set_impl(variable, value, drawing, name, valid, willChange, changed);
}

template <class Db>
short CJxVariableImpl::get(const CJxVariable<4117, short, Db>*, const OdDbDatabase* drawing)
{
  return commandActive(drawing);
}

template <class Db>
OdString CJxVariableImpl::get(const CJxVariable<4118, OdString, Db>*, const OdDbDatabase* drawing)
{
  const CJxCommandContext* context = dynamic_cast<const CJxCommandContext*>(documentOf(drawing));
  return context ? context->get_CMDNAMES().toOdString() : OdString();
}

template <class Db>
bool CJxVariableImpl::set(CJxVariable<4119, short, Db>* variable, short value, Db* drawing, const CJxString& name,
                          bool valid, ReactorFn willChange, ReactorFn changed)
{
  const bool accepted = set_impl(variable, value, drawing, name, valid, willChange, changed);
  // Dialogs off also ends a repeating command of the drawing's document.
  if (accepted && value == 0)
    endRepeat(drawing);
  return accepted;
}

template <class Db>
OdString CJxVariableImpl::get(const CJxVariable<4124, OdString, Db>*, const OdDbDatabase*)
{
  return logFileName().toOdString();
}

template <class Db>
short CJxVariableImpl::get(const CJxVariable<4125, short, Db>*, const OdDbDatabase* drawing)
{
  if (!documentOf(drawing))
    return 0;
  const CJxFileData* file = static_cast<const Db*>(drawing)->GetFileData();
  if (!file)
    return 0;
  return short(file->GetFileType() == CJxFileData::kQVZ ? file->GetNativeVersion() : file->GetDwgVersion());
}

template <class Db>
OdString CJxVariableImpl::get(const CJxVariable<4127, OdString, Db>*, const OdDbDatabase* drawing)
{
  // The newest command name of the drawing's document's history.
  CJxCommandsHistory* history = dynamic_cast<CJxCommandsHistory*>(documentOf(drawing));
  return history ? history->GetLastCommandName(true).toOdString() : OdString();
}

template <class Db>
OdString CJxVariableImpl::get(const CJxQuasiVariable<4478, OdString, Db>*, const OdDbDatabase* drawing)
{
  const CJxFileData* file = drawing ? static_cast<const Db*>(drawing)->GetFileData() : nullptr;
  if (!file)
    return OdString();
  return CJxString(QFileInfo(file->GetFileName().toQString()).fileName()).toOdString();
}

template <class Db>
OdString CJxVariableImpl::get(const CJxQuasiVariable<4479, OdString, Db>*, const OdDbDatabase* drawing)
{
  QString folder;
  const Db* db = static_cast<const Db*>(drawing);
  if (db && db->getDWGTITLED() && db->GetFileData())
    folder = canonicalFolder(db->GetFileData()->GetFileName().toQString());
  if (folder.isEmpty())
    folder = drawingsFolder().toQString();
  folder = QDir::toNativeSeparators(folder);
  if (!folder.isEmpty() && !folder.endsWith(QDir::separator()))
    folder += QDir::separator();
  return CJxString(folder).toOdString();
}

template <class Db>
OdDbObjectId CJxVariableImpl::get(const CJxQuasiVariable<4475, OdDbObjectId, Db>* variable, const OdDbDatabase* drawing)
{
  if (CJxQuasiVariable<4475, OdDbObjectId, Db>::s_oldGetFn)
    return get_impl(variable, drawing);
  return drawing->currentLayoutId();
}

template <class Db>
bool CJxVariableImpl::set(CJxQuasiVariable<4475, OdDbObjectId, Db>* variable, OdDbObjectId value, Db* drawing,
                          const CJxString& name, bool valid, ReactorFn willChange, ReactorFn changed)
{
  if (CJxQuasiVariable<4475, OdDbObjectId, Db>::s_oldSetFn)
    return set_impl(variable, value, drawing, name, valid, willChange, changed);
  // Without the kit's accessors CTAB is the drawing's current layout.
  const OdDbObjectId current = drawing->currentLayoutId();
  if (current == value)
    return true;
  if (!valid)
    return false;
  const OdString text = name.toOdString();
  fireWillChange(drawing, willChange, text);
  OdEditorImpl* editor = odedEditor();
  tellEditor(editor, drawing, text, true);
  writeUndo<4475, OdDbObjectId>(drawing, current);
  drawing->setCurrentLayout(value);
  variable->m_value = value;
  fireChanged(drawing, changed, text);
  tellEditor(editor, drawing, text, false);
  return true;
}

template <class Db>
bool CJxVariableImpl::get(const CJxQuasiVariable<4480, bool, Db>*, const OdDbDatabase* drawing)
{
  return drawing && static_cast<const Db*>(drawing)->IsTitled();
}
