/*
 * Adds a default object's id to a dictionary and files it after the dictionary's own data. The id
 * is only stored and filed here; entries and keys are left to the base class.
 */
#include "OdDbDictionaryWithDefault.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbDictionaryWithDefault, OdDbDictionary, KIT_RX_CREATOR(OdDbDictionaryWithDefault), L"ACDBDICTIONARYWDFLT",
                  L"ObjectDBX Classes")

void OdDbDictionaryWithDefault::setDefaultId(const OdDbObjectId& id) { assertWriteEnabled(); m_defaultId = id; }

OdResult OdDbDictionaryWithDefault::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbDictionary::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The base class has read its own subclass part first, as dxfOutFields writes it first; an error
  // there ends the reading.
  dxfInSubclass(pFiler, L"AcDbDictionaryWithDefault", [&](int code) {
    switch (code) {
    case 340: m_defaultId = pFiler->rdObjectId(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbDictionaryWithDefault::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbDictionary::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDictionaryWithDefault");
  pFiler->wrObjectId(340, m_defaultId);
}

// The default's id follows the last entry, so it can be read only after the base class has
// consumed the list.
OdResult OdDbDictionaryWithDefault::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbDictionary::dwgInFields(pFiler);
  m_defaultId = pFiler->rdHardPointerId();
  return res;
}

void OdDbDictionaryWithDefault::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbDictionary::dwgOutFields(pFiler);
  pFiler->wrHardPointerId(m_defaultId);
}
