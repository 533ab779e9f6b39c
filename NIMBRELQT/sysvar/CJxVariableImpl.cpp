#include "CJxVariableImpl.h"
#include "CJxSysVarTable.h"
#include <OdError.h>

namespace {

OdSmartPtr<OdRxDictionary> sysVarDictionary()
{
  return OdRxDictionary::cast(odrxSysRegistry()->getAt(L"ODDB_SYSVARDICT").get());
}

} // namespace

void CJxVariableImpl::Initialize()
{
  OdSmartPtr<OdRxDictionary> dictionary = sysVarDictionary();
  if (dictionary.isNull())
    throw OdError(eNotInitializedYet);

  // The variable families register MENUNAME, then the application-wide,
  // per-drawing, taken-over and kit host variables (JX_SYSVARS_REGISTERED),
  // storing each owner's accessors after its declaration; the kit's names are
  // checked right after MENUNAME.
  Check();

  // RE_INIT is known to the kit as RE-INIT only.
  OdRxObjectPtr reinit = dictionary->remove(L"RE_INIT");
  if (!reinit.isNull())
    dictionary->putAt(L"RE-INIT", reinit.get());
}

void CJxVariableImpl::Check()
{
  OdSmartPtr<OdRxDictionary> dictionary = sysVarDictionary();
  if (dictionary.isNull())
    return;
  OdSmartPtr<OdSysVarInfo> holder;
  for (int i = 0; i < CJxSysVarTable::kitNameCount(); ++i)
    CheckVaiable(dictionary, holder, CJxString(CJxSysVarTable::kitName(i)));
}

void CJxVariableImpl::CheckVaiable(OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                                   const CJxString& name)
{
  OdRxObjectPtr entry = dictionary->getAt(name.toOdString());
  if (entry.isNull()) {
    holder = nullptr;
    return;
  }
  holder = OdSmartPtr<OdSysVarInfo>(static_cast<OdSysVarInfo*>(entry->x(OdSysVarInfo::desc())), kOdRxObjAttach);
}
