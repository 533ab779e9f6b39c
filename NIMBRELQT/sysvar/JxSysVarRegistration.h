/*
 * Expands each table entry into a dictionary registration followed by the storing of its getter
 * and setter in static members. Those statics belong to the template instance for the entry's id
 * and type, so one pair serves all drawings. Register runs the groups in turn and afterwards
 * adjusts two entries by name.
 */
#pragma once
// The registration of every variable of the table with the kit's variable
// dictionary, in the order of the table's groups; Db is the drawing class
// that holds the per-drawing and taken-over variables (void: none yet).
#include "CJxSysVariable.h"
#include "CJxVariableImpl.h"
#include <CJxHostAppServices.h>
#include <OdSysVarDictionary.h>
#include <type_traits>

#define JX_REGISTER_HOST(N, NAME, T, RO, ...)                                        \
  CJxSysVariable<N, T>::Add(RO != 0, dictionary, holder, CJxString(L## #NAME));      \
  CJxSysVariable<N, T>::s_getFn = &CJxHostAppServices::get##NAME;                \
  CJxSysVariable<N, T>::s_setFn = &CJxHostAppServices::set##NAME;
// Differs from the host macro only in the final true given to Add.
#define JX_REGISTER_KITHOST(N, NAME, T, RO, ...)                                     \
  CJxSysVariable<N, T>::Add(RO != 0, dictionary, holder, CJxString(L## #NAME), true); \
  CJxSysVariable<N, T>::s_getFn = &CJxHostAppServices::get##NAME;                \
  CJxSysVariable<N, T>::s_setFn = &CJxHostAppServices::set##NAME;
#define JX_REGISTER_DRAWING(N, NAME, T, RO, ...)                                     \
  CJxVariable<N, T, Db>::Add(RO != 0, dictionary, holder, CJxString(L## #NAME));     \
  CJxVariable<N, T, Db>::s_getFn = &Db::get##NAME;                                   \
  CJxVariable<N, T, Db>::s_setFn = &Db::set##NAME;
#define JX_REGISTER_QUASI(N, NAME, T, RO, ...)                                       \
  CJxQuasiVariable<N, T, Db>::Add(RO != 0, dictionary, holder, CJxString(L## #NAME)); \
  CJxVariable<N, T, Db>::s_getFn = &Db::get##NAME;                                   \
  CJxVariable<N, T, Db>::s_setFn = &Db::set##NAME;

template <class Db>
void CJxVariableImpl::Register()
{
  OdSmartPtr<OdRxDictionary> dictionary = KitDictionary();
  // Thrown before the first Add, so a call without a dictionary registers nothing.
  if (dictionary.isNull())
    throw OdError(eNotInitializedYet);
  OdSmartPtr<OdSysVarInfo> holder;

  // MENUNAME stands outside the table: it is read-only, its getter is the kit database's own, and
  // it has no setter.
  CJxVariable<-1, OdString>::Add(true, dictionary, holder, CJxString(L"MENUNAME"));
  CJxVariable<-1, OdString>::s_getFn = &OdDbDatabase::getMENUNAME;
  CJxVariable<-1, OdString>::s_setFn = nullptr;
  Check();

  JX_SYSVARS_APP(JX_REGISTER_HOST)
  if constexpr (!std::is_void<Db>::value) {
    // With Db void this branch is discarded uninstantiated; otherwise &Db::get... would not
    // compile.
    JX_SYSVARS_DRAWING(JX_REGISTER_DRAWING)
    JX_SYSVARS_QUASI(JX_REGISTER_QUASI)
  }
  JX_SYSVARS_KITHOST(JX_REGISTER_KITHOST)

  // RE_INIT is known to the kit as RE-INIT only.
  OdRxObjectPtr reinit = dictionary->remove(L"RE_INIT");
  // reinit holds the removed entry until it is stored under the new key; without an entry nothing
  // is added.
  if (!reinit.isNull())
    dictionary->putAt(L"RE-INIT", reinit.get());
  OdRxObjectPtr ctab = dictionary->getAt(L"CTAB");
  if (!ctab.isNull())
    if (OdSysVarInfo* entry = static_cast<OdSysVarInfo*>(ctab->queryX(OdSysVarInfo::desc()))) {
      // queryX hands back a counted reference, which the release after this call balances.
      entry->setMapTypeFn(&CJxVariableImpl::MapTypeFn_LayoutId);
      entry->release();
    }
}

#undef JX_REGISTER_HOST
#undef JX_REGISTER_KITHOST
#undef JX_REGISTER_DRAWING
#undef JX_REGISTER_QUASI
