#pragma once
// A variable of the kit's own that the drawing takes over: entered into the
// dictionary in place of the kit's entry, whose getter and setter are kept
// as the former accessors. A value is read from the kit's former getter and
// written through its former setter where the kit had them, and held by the
// drawing otherwise.
#include "CJxVariable.h"

template <int N, class T, class Db = CJxDatabase>
class CJxQuasiVariable : public CJxVariable<N, T, Db> {
public:
  static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                  const CJxString& name)
  {
    const OdString key = name.toOdString();
    OdRxObjectPtr found = dictionary->getAt(key);
    OdSmartPtr<OdSysVarInfo> kitEntry =
        found.isNull() ? OdSmartPtr<OdSysVarInfo>()
                       : OdSmartPtr<OdSysVarInfo>(static_cast<OdSysVarInfo*>(found->x(OdSysVarInfo::desc())),
                                                  kOdRxObjAttach);
    if (!found.isNull() && kitEntry.isNull())
      throw OdError(eNotThatKindOfClass);
    // The holder takes the kit's entry (or none) first, so that whatever
    // fails afterwards leaves it holding what stood under the name.
    holder = kitEntry;
    kitEntry.release();
    found.release();
    if (!holder.isNull()) {
      s_oldGetFn = holder->getter();
      s_oldSetFn = holder->setter();
      dictionary->remove(key);
    }
    // The kit's drawings, which hold no variables of the application, keep
    // being served by the kit.
    CJxVariable<N, T, Db>::s_foreignGetFn = s_oldGetFn;
    CJxVariable<N, T, Db>::s_foreignSetFn = s_oldSetFn;
    CJxVariable<N, T, Db>::Add(readOnly, dictionary, holder, name);
  }

  static OdSysVarGetFn s_oldGetFn;
  static OdSysVarSetFn s_oldSetFn;
};

template <int N, class T, class Db>
OdSysVarGetFn CJxQuasiVariable<N, T, Db>::s_oldGetFn = nullptr;
template <int N, class T, class Db>
OdSysVarSetFn CJxQuasiVariable<N, T, Db>::s_oldSetFn = nullptr;
