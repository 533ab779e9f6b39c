#pragma once
// The system-variable registry: enters the application's variables into the
// kit's variable dictionary at kit start, and holds the operations that the
// variable families share: the setter cores (compare, verdict, will-change
// notifications, undo record, store, changed notifications), the getter of
// the taken-over variables, the notification of a drawing's reactors, the
// start values of a drawing, and the computed getters and setters.
#include "CJxQuasiVariable.h"
#include "CJxSysVariable.h"
#include <CJxDatabase.h>
#include <CJxDatabaseReactor.h>
#include <CJxDocument.h>
#include <CJxResBufVariant.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <JxSysVarList.h>
#include <OdDbDwgFiler.h>
#include <OdEditor.h>
#include <OdError.h>
#include <OdGePoint3d.h>
#include <cstddef>
#include <type_traits>
#include <vector>

class CJxVariableImpl {
public:
  CJxVariableImpl() = delete;

  typedef void (CJxDatabaseReactor::*ReactorFn)(const OdDbDatabase*);

  // Registers every variable with the kit's dictionary "ODDB_SYSVARDICT":
  // MENUNAME, the check of the kit's names, the application-wide, the
  // per-drawing, the taken-over and the kit host variables, then moves
  // RE_INIT to "RE-INIT" and gives CTAB its type mapping. Called once at kit
  // start, after the host services exist. Raises OdError(eNotInitializedYet)
  // when the kit has no variable dictionary and OdError(eNotThatKindOfClass)
  // when the object under its key is no dictionary. The per-drawing and taken-over
  // variables are those of the drawing class handed over (SetDrawingClass);
  // without one only the others are registered.
  static void Initialize();
  // The drawing class above the registry: the registration Initialize runs
  // (Register<Db> of the class that holds the drawing's variables), handed
  // over by the application before the kit starts; null for none.
  static void SetDrawingClass(void (*registration)());
  // The same with Db as the drawing class (void: no drawing variables).
  template <class Db>
  static void Register();

  // Looks the kit's own variable names up in its dictionary; adds, removes
  // and changes nothing. Without a dictionary it does nothing; an object under
  // the key that is no dictionary raises OdError(eNotThatKindOfClass).
  static void Check();
  // The kit's variable dictionary from the system registry: null when nothing
  // stands under "ODDB_SYSVARDICT"; OdError(eNotThatKindOfClass) for an
  // object there that is no dictionary.
  static OdSmartPtr<OdRxDictionary> KitDictionary();
  // Leaves the entry under the name in the holder (empty when there is none);
  // raises OdError(eNotThatKindOfClass) for an object that is no entry.
  static void CheckVaiable(OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                           const CJxString& name);
  // CTAB between a layout's id and its name in the layout dictionary.
  static void MapTypeFn_LayoutId(OdDbDatabase* pDb, OdResBuf* pValue, int direction);

  // Values equal for the change protocol: points within the kit's tolerance,
  // reals exactly (a NaN never equals), texts with case.
  template <class T>
  static bool isEqual(const T& a, const T& b) { return a == b; }
  static bool isEqual(const OdGePoint2d& a, const OdGePoint2d& b) { return a.isEqualTo(b); }
  static bool isEqual(const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b); }

  // Tells the drawing's own reactors, first added first: the generic
  // notification, then the variable's own member. A reactor removed during
  // the walk is not called any more; an error a reactor raises passes on,
  // and the reactors after it are not told.
  template <class Db>
  static void fireWillChange(Db* drawing, ReactorFn member, const OdString& name)
  {
    fireReactors(drawing, member, name, true);
  }
  template <class Db>
  static void fireChanged(Db* drawing, ReactorFn member, const OdString& name)
  {
    fireReactors(drawing, member, name, false);
  }

  // Writes the undo record of variable N (class, id, old value) into the
  // drawing's undo filer, after asserting the drawing writable.
  template <int N, class T>
  static void writeUndo(OdDbDatabase* drawing, const T& oldValue)
  {
    drawing->assertWriteEnabled(false, true);
    if (OdDbDwgFiler* filer = drawing->undoFiler()) {
      filer->wrAddress(OdDbDatabase::desc());
      filer->wrInt16(OdInt16(N));
      CJxResBufVariant(oldValue).Write(filer);
    }
  }

  // Setter core of an application-wide variable. The mirror is null, a T*
  // or a callable taking the new value (the kit's copy of a kit host
  // variable). True when the value is equal or stored, false when refused.
  template <int N, class T, class M = std::nullptr_t>
  static bool set_impl(CJxSysVariable<N, T>* variable, typename JxSysVarArg<T>::type value, const CJxString& name,
                       bool valid, M mirror = nullptr)
  {
    if (isEqual(variable->m_value, T(value)))
      return true;
    if (!valid)
      return false;
    const OdString text = name.toOdString();
    OdEditorImpl* editor = odedEditor();
    tellEditor(editor, nullptr, text, true);
    if (CJxDocument* document = ACTIVE_DOCUMENT())
      if (CJxDatabase* drawing = document->GetJxDatabase())
        writeUndo<N, T>(drawing, variable->m_value);
    applyMirror(mirror, T(value));
    variable->m_value = value;
    tellEditor(editor, nullptr, text, false);
    return true;
  }

  // Setter core of a variable of a drawing.
  template <int N, class T, class Db>
  static bool set_impl(CJxVariable<N, T, Db>* variable, typename JxSysVarArg<T>::type value, Db* drawing,
                       const CJxString& name, bool valid, ReactorFn willChange, ReactorFn changed)
  {
    if (isEqual(variable->m_value, T(value)))
      return true;
    if (!valid)
      return false;
    const OdString text = name.toOdString();
    fireWillChange(drawing, willChange, text);
    OdEditorImpl* editor = odedEditor();
    tellEditor(editor, drawing, text, true);
    writeUndo<N, T>(drawing, variable->m_value);
    variable->m_value = value;
    fireChanged(drawing, changed, text);
    tellEditor(editor, drawing, text, false);
    return true;
  }

  // Setter core of a taken-over variable: the kit's former setter when it
  // had one (it notifies and records itself), else as a variable of the
  // drawing. The owner's verdict holds on both paths: a refused value never
  // reaches the kit.
  template <int N, class T, class Db>
  static bool set_impl(CJxQuasiVariable<N, T, Db>* variable, typename JxSysVarArg<T>::type value, Db* drawing,
                       const CJxString& name, bool valid, ReactorFn willChange, ReactorFn changed)
  {
    if (CJxQuasiVariable<N, T, Db>::s_oldSetFn) {
      if (!valid)
        return false;
      OdResBufPtr buffer = CJxResBufVariant(T(value)).GetResBuf();
      CJxQuasiVariable<N, T, Db>::s_oldSetFn(drawing, buffer.get());
      return true;
    }
    return set_impl(static_cast<CJxVariable<N, T, Db>*>(variable), value, drawing, name, valid, willChange, changed);
  }

  // Getter core of a taken-over variable: the kit's former getter when it
  // had one, else the held value.
  template <int N, class T, class Db>
  static T get_impl(const CJxQuasiVariable<N, T, Db>* variable, const OdDbDatabase* drawing)
  {
    if (CJxQuasiVariable<N, T, Db>::s_oldGetFn)
      return T(CJxResBufVariant(CJxQuasiVariable<N, T, Db>::s_oldGetFn(drawing),
                                dynamic_cast<const CJxDatabase*>(drawing)));
    return variable->m_value;
  }

  // The start values of a new drawing, written straight into its variable
  // objects: no check, no notification, no undo record.
  template <class Db>
  static void SetVariablesDefault(Db* drawing);
  // Replays a partial-undo record of the drawing when it is a variable's
  // (class OdDbDatabase, id from 4096): reads the old value and hands it to
  // the owner's setter. False, with the filer back where it was, for a
  // record of the kit's own.
  template <class Db>
  static bool ReplayUndo(Db* drawing, OdDbDwgFiler* filer, OdRxClass* recordClass);

  // Computed getters and setters of application-wide variables (one
  // specialisation per variable, defined with the registry).
  template <int N, class T>
  static T get(const CJxSysVariable<N, T>* variable);
  template <int N, class T>
  static bool set(CJxSysVariable<N, T>* variable, typename JxSysVarArg<T>::type value, const CJxString& name,
                  bool valid, T* second);

  // Computed accessors of the drawing's variables.
  template <class Db>
  static OdString get(const CJxVariable<4107, OdString, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static bool set(CJxVariable<4107, OdString, Db>* variable, const OdString& value, Db* drawing,
                  const CJxString& name, bool valid, ReactorFn willChange, ReactorFn changed);
  template <class Db>
  static short get(const CJxVariable<4115, short, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static bool set(CJxVariable<4115, short, Db>* variable, short value, Db* drawing, const CJxString& name,
                  bool valid, ReactorFn willChange, ReactorFn changed);
  template <class Db>
  static short get(const CJxVariable<4117, short, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static OdString get(const CJxVariable<4118, OdString, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static bool set(CJxVariable<4119, short, Db>* variable, short value, Db* drawing, const CJxString& name,
                  bool valid, ReactorFn willChange, ReactorFn changed);
  template <class Db>
  static short get(const CJxVariable<4121, short, Db>* variable, const OdDbDatabase*) { return variable->m_value; }
  template <class Db>
  static bool set(CJxVariable<4121, short, Db>* variable, short value, Db*, const CJxString&, bool, ReactorFn,
                  ReactorFn)
  {
    variable->m_value = value;
    return true;
  }
  template <class Db>
  static OdString get(const CJxVariable<4124, OdString, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static short get(const CJxVariable<4125, short, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static OdString get(const CJxVariable<4127, OdString, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static short get(const CJxVariable<4131, short, Db>* variable, const OdDbDatabase*) { return variable->m_value; }
  template <class Db>
  static bool set(CJxVariable<4131, short, Db>* variable, short value, Db*, const CJxString&, bool, ReactorFn,
                  ReactorFn)
  {
    variable->m_value = value;
    return true;
  }
  template <class Db>
  static OdString get(const CJxQuasiVariable<4478, OdString, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static OdString get(const CJxQuasiVariable<4479, OdString, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static OdDbObjectId get(const CJxQuasiVariable<4475, OdDbObjectId, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static bool set(CJxQuasiVariable<4475, OdDbObjectId, Db>* variable, OdDbObjectId value, Db* drawing,
                  const CJxString& name, bool valid, ReactorFn willChange, ReactorFn changed);
  template <class Db>
  static bool get(const CJxQuasiVariable<4480, bool, Db>* variable, const OdDbDatabase* drawing);
  template <class Db>
  static bool get(const CJxQuasiVariable<4485, bool, Db>* variable, const OdDbDatabase* drawing)
  {
    return kitBool(variable, drawing);
  }
  template <class Db>
  static bool get(const CJxQuasiVariable<4495, bool, Db>* variable, const OdDbDatabase* drawing)
  {
    return kitBool(variable, drawing);
  }

  // Whether a folder exists at the path (LOGFILEPATH, SAVEFILEPATH).
  static bool IsDirExists(const CJxString& path);

  // Services the computed accessors share.
  static CJxString logFileName();
  static CJxString drawingsFolder();
  // The canonical folder of a file (QFileInfo::canonicalPath), the canonical
  // path of its folder when the file itself is gone, and empty when the
  // folder does not exist either (where canonicalPath would give ".").
  static QString canonicalFolder(const QString& path);
  static bool modalWindowOpen();
  static CJxDocument* documentOf(const OdDbDatabase* drawing);
  // CMDACTIVE of the drawing's document: 1 a command runs, 2 a transparent
  // one, 4 a script, 8 a modal window is open, 32 LISP runs a command; 0
  // without a document.
  static short commandActive(const OdDbDatabase* drawing);
  // HPTRANSPARENCY's text for a raw transparency (method in the top byte,
  // alpha in the low one): "ByLayer", "ByBlock" or the percentage.
  static OdString hatchTransparencyText(OdUInt32 raw);
  // Ends a repeating command of the drawing's document (DIASTAT 0).
  static void endRepeat(const OdDbDatabase* drawing);

  // Tells the editor's reactors, first added first; the drawing is null for
  // an application-wide variable. An error a reactor raises passes on: the
  // reactors after it are not told.
  static void tellEditor(OdEditorImpl* editor, OdDbDatabase* drawing, const OdString& name, bool before);

private:
  template <class Db>
  static void fireReactors(Db* drawing, ReactorFn member, const OdString& name, bool before)
  {
    const std::vector<CJxDatabaseReactor*> snapshot = drawing->GetDatabaseReactors();
    for (CJxDatabaseReactor* reactor : snapshot) {
      const std::vector<CJxDatabaseReactor*>& live = drawing->GetDatabaseReactors();
      bool present = false;
      for (CJxDatabaseReactor* r : live)
        present = present || r == reactor;
      if (!present)
        continue;
      if (before)
        reactor->headerSysVarWillChange(drawing, name);
      else
        reactor->headerSysVarChanged(drawing, name);
      if (member)
        (reactor->*member)(drawing);
    }
  }

  template <class T>
  static void applyMirror(std::nullptr_t, const T&) {}
  template <class T, class U>
  static void applyMirror(U* mirror, const T& value)
  {
    if (mirror)
      *mirror = value;
  }
  template <class T, class F>
  static void applyMirror(const F& mirror, const T& value)
  {
    mirror(value);
  }

  // GRIDMODE and SNAPMODE: the kit's value as a truth value; false when the
  // kit raises an error; the held value when the kit had no getter.
  template <class V>
  static bool kitBool(const V* variable, const OdDbDatabase* drawing)
  {
    if (!V::s_oldGetFn)
      return variable->m_value;
    try {
      return bool(CJxResBufVariant(V::s_oldGetFn(drawing), dynamic_cast<const CJxDatabase*>(drawing)));
    } catch (const OdError&) {
      return false;
    }
  }
};

// The computed application-wide accessors, one per variable of the table
// whose getter or setter is the registry's own.
#define JX_SYSVAR_DECLARE_GET_own(N, NAME, T) \
  template <> T CJxVariableImpl::get<N, T>(const CJxSysVariable<N, T>*);
#define JX_SYSVAR_DECLARE_GET_held(N, NAME, T)
#define JX_SYSVAR_DECLARE_SET_own(N, NAME, T)                                                          \
  template <> bool CJxVariableImpl::set<N, T>(CJxSysVariable<N, T>*, JxSysVarArg<T>::type, const CJxString&, \
                                              bool, T*);
#define JX_SYSVAR_DECLARE_SET_wrap JX_SYSVAR_DECLARE_SET_own
#define JX_SYSVAR_DECLARE_SET_core(N, NAME, T)
#define JX_SYSVAR_DECLARE_COMPUTED(N, NAME, T, RO, GETTER, SETTER, ...) \
  JX_SYSVAR_CAT(JX_SYSVAR_DECLARE_GET_, GETTER)(N, NAME, T)              \
  JX_SYSVAR_CAT(JX_SYSVAR_DECLARE_SET_, SETTER)(N, NAME, T)
JX_SYSVARS_APP(JX_SYSVAR_DECLARE_COMPUTED)
