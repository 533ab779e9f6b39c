#pragma once
// One application-wide system variable (the application's own, or a kit
// host variable), held by the host application services. Get and Set, the
// dictionary entry's functions, reach the host services' accessors through
// s_getFn and s_setFn; the host services are looked up at every call.
#include "CJxVariable.h"
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>

template <int N, class T>
class CJxSysVariable : public CJxVariable<N, T> {
public:
  typedef typename JxSysVarArg<T>::type Arg;
  typedef T (CJxHostAppServices::*GetFn)() const;
  typedef void (CJxHostAppServices::*SetFn)(Arg);

  static void Add(bool readOnly, OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                  const CJxString& name, bool /*kitHost*/ = false)
  {
    CJxVariable<N, T>::s_name = name.toOdString();
    CJxVariable<N, T>::AddEntry(readOnly, dictionary, holder, name, &CJxSysVariable::Get, &CJxSysVariable::Set);
  }
  static OdResBufPtr Get(const OdDbDatabase*)
  {
    return CJxResBufVariant((host()->*s_getFn)()).GetResBuf();
  }
  // The value becomes T through the conversion (whose own error a value
  // beyond T's range raises), with the drawing the kit passes, so that an
  // object given by its handle is that drawing's object; a value the setter
  // refuses raises OdError_InvalidSysvarValue from the setter.
  static void Set(OdDbDatabase* pDb, const OdResBuf* pValue)
  {
    const T value = T(CJxResBufVariant(OdResBufPtr(pValue), dynamic_cast<const CJxDatabase*>(pDb)));
    (host()->*s_setFn)(value);
  }

  static GetFn s_getFn;
  static SetFn s_setFn;

private:
  template <class H = CJxHostAppServices>
  static H* host()
  {
    CJxSystemServices* services = GetJxSystemServices();
    OdDbHostAppServices* h = services ? services->GetHostAppServices() : nullptr;
    if (!h)
      throw OdError(eNotInitializedYet);
    return static_cast<H*>(h);
  }
};

template <int N, class T>
typename CJxSysVariable<N, T>::GetFn CJxSysVariable<N, T>::s_getFn = nullptr;
template <int N, class T>
typename CJxSysVariable<N, T>::SetFn CJxSysVariable<N, T>::s_setFn = nullptr;
