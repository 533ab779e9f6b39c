#pragma once
// One system variable held by a drawing: id N (also the opcode of its undo
// record), value type T. The object only holds the value; the dictionary
// entry is a separate OdSysVarInfo whose getter and setter are this class's
// Get and Set, which reach the drawing's accessors through s_getFn and
// s_setFn. Db is the drawing class that holds the variables.
#include "CJxSysVarTable.h"
#include <CJxDatabase.h>
#include <CJxResBufVariant.h>
#include <CJxString.h>
#include <JxSysVarArg.h>
#include <OdDbDatabase.h>
#include <OdError.h>
#include <OdRxDictionary.h>
#include <OdSysVarInfo.h>

class CJxDatabase;

template <int N, class T, class Db = CJxDatabase>
class CJxVariable : public OdSysVarInfo {
public:
  typedef T value_type;
  typedef typename JxSysVarArg<T>::type Arg;
  typedef T (Db::*GetFn)() const;
  typedef bool (Db::*SetFn)(Arg);
  enum { kId = N };

  CJxVariable() : m_value() {}

  // Enters the variable into the dictionary under the name (reusing an entry
  // that is there) with this class's Get, and Set unless read-only; the
  // holder keeps the entry.
  static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                  const CJxString& name)
  {
    s_name = name.toOdString();
    AddEntry(readOnly, dictionary, holder, name, &CJxVariable::Get, &CJxVariable::Set);
  }
  // Whether the drawing is one of the application's, which hold the
  // variable; the kit's own drawings (references it loads, temporary
  // drawings) and none do not.
  static bool IsOwner(const OdDbDatabase* pDb) { return pDb && pDb->isKindOf(Db::descOrParent()); }
  // The value of the drawing given, through its accessor. A drawing that is
  // not the application's answers the kit's former getter of a variable
  // taken over from the kit, else nothing.
  static OdResBufPtr Get(const OdDbDatabase* pDb)
  {
    if (!IsOwner(pDb))
      return s_foreignGetFn && pDb ? s_foreignGetFn(pDb) : OdResBufPtr();
    const Db* db = static_cast<const Db*>(pDb);
    return CJxResBufVariant((db->*s_getFn)()).GetResBuf();
  }
  // Converts the value and hands it to the drawing's setter; a value the
  // drawing refuses leaves the variable as it was and raises
  // OdError_InvalidSysvarValue with the variable's name, as the
  // application-wide variables do, so that setvar reports it. A drawing
  // that is not the application's goes to the kit's former setter of a
  // variable taken over from the kit; without one the change is refused.
  static void Set(OdDbDatabase* pDb, const OdResBuf* pValue)
  {
    if (!IsOwner(pDb)) {
      if (!s_foreignSetFn || !pDb)
        throw OdError(eNotApplicable, s_name + L" is not kept by this drawing");
      s_foreignSetFn(pDb, pValue);
      return;
    }
    // The value becomes T first (a truth value takes any number, a number
    // beyond T's range raises the conversion's own error); the drawing's
    // setter alone then decides, so a value the drawing already holds is
    // taken whatever its test says. The drawing goes with the value: an
    // object given by its handle is that drawing's object.
    const T value = T(CJxResBufVariant(OdResBufPtr(pValue), dynamic_cast<const CJxDatabase*>(pDb)));
    if (!(static_cast<Db*>(pDb)->*s_setFn)(value))
      throw OdError_InvalidSysvarValue(s_name);
  }

  static void AddEntry(bool readOnly, OdSmartPtr<OdRxDictionary>& dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                       const CJxString& name, OdSysVarGetFn getFn, OdSysVarSetFn setFn)
  {
    const OdString key = name.toOdString();
    OdRxObjectPtr found = dictionary->getAt(key);
    // An object under the name that is no entry is refused before the holder
    // changes, so that it keeps what it held.
    OdSmartPtr<OdSysVarInfo> entry =
        found.isNull() ? OdSmartPtr<OdSysVarInfo>()
                       : OdSmartPtr<OdSysVarInfo>(static_cast<OdSysVarInfo*>(found->x(OdSysVarInfo::desc())),
                                                  kOdRxObjAttach);
    if (!found.isNull() && entry.isNull())
      throw OdError(eNotThatKindOfClass);
    holder = entry;
    entry.release();
    found.release();
    if (holder.isNull()) {
      holder = OdRxObjectImpl<OdSysVarInfo>::createObject();
      dictionary->putAt(key, holder.get());
    }
    holder->setMapTypeFn(nullptr);
    holder->setGetter(getFn);
    if (!readOnly)
      holder->setSetter(setFn);
  }

  T m_value;
  static GetFn s_getFn;
  static SetFn s_setFn;
  // The name the variable is registered under (named in a refusal).
  static OdString s_name;
  // What answers for a drawing that is not the application's (the kit's
  // former accessors of a variable taken over); null for none.
  static OdSysVarGetFn s_foreignGetFn;
  static OdSysVarSetFn s_foreignSetFn;
};

template <int N, class T, class Db>
OdSysVarGetFn CJxVariable<N, T, Db>::s_foreignGetFn = nullptr;
template <int N, class T, class Db>
OdSysVarSetFn CJxVariable<N, T, Db>::s_foreignSetFn = nullptr;
template <int N, class T, class Db>
typename CJxVariable<N, T, Db>::GetFn CJxVariable<N, T, Db>::s_getFn = nullptr;
template <int N, class T, class Db>
typename CJxVariable<N, T, Db>::SetFn CJxVariable<N, T, Db>::s_setFn = nullptr;
template <int N, class T, class Db>
OdString CJxVariable<N, T, Db>::s_name;

// MENUNAME: no object, only the statics; the value is the kit drawing's own.
template <class Db>
class CJxVariable<-1, OdString, Db> : public OdSysVarInfo {
public:
  typedef OdString (OdDbDatabase::*GetFn)() const;
  typedef void (OdDbDatabase::*SetFn)(const OdString&);

  static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                  const CJxString& name)
  {
    CJxVariable<4098, double, Db>::AddEntry(readOnly, dictionary, holder, name, &CJxVariable::Get,
                                            &CJxVariable::Set);
  }
  static OdResBufPtr Get(const OdDbDatabase* pDb)
  {
    return pDb ? CJxResBufVariant((pDb->*s_getFn)()).GetResBuf() : OdResBufPtr();
  }
  static void Set(OdDbDatabase* pDb, const OdResBuf* pValue)
  {
    if (!s_setFn || !pDb)
      throw OdError(eIsWriteProtected);
    (pDb->*s_setFn)(OdString(CJxResBufVariant(OdResBufPtr(pValue), dynamic_cast<const CJxDatabase*>(pDb))));
  }

  static GetFn s_getFn;
  static SetFn s_setFn;
};

template <class Db>
typename CJxVariable<-1, OdString, Db>::GetFn CJxVariable<-1, OdString, Db>::s_getFn = nullptr;
template <class Db>
typename CJxVariable<-1, OdString, Db>::SetFn CJxVariable<-1, OdString, Db>::s_setFn = nullptr;
