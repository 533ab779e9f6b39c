/*
 * Holds one value as text with a schema number beside it, and files both to DXF and DWG after the
 * base object's own data. The setters need write access; the readers set the members directly.
 */
#include "OdDbDictionaryVar.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbDictionaryVar, OdDbObject, KIT_RX_CREATOR(OdDbDictionaryVar), L"DICTIONARYVAR", L"ObjectDBX Classes")

void OdDbDictionaryVar::setValue(const OdString& value) { assertWriteEnabled(); m_value = value; }
void OdDbDictionaryVar::setSchema(OdInt16 schema) { assertWriteEnabled(); m_schema = schema; }

OdResult OdDbDictionaryVar::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Returning false tells the caller that the group was not taken here.
  dxfInSubclass(pFiler, L"DictionaryVariables", [&](int code) {
    switch (code) {
    case 280: m_schema = pFiler->rdInt16(); break;
    case 1: m_value = pFiler->rdString(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbDictionaryVar::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"DictionaryVariables");
  pFiler->wrInt16(280, m_schema);
  pFiler->wrString(1, m_value);
}

// DWG data has no group codes, so schema and value must be read in the order dwgOutFields writes
// them.
OdResult OdDbDictionaryVar::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  m_schema = pFiler->rdInt16();
  m_value = pFiler->rdString();
  return res;
}

void OdDbDictionaryVar::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrInt16(m_schema);
  pFiler->wrString(m_value);
}
