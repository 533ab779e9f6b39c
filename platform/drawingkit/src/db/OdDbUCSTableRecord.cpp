/*
 * Stores a record's origin, two axes and elevation and files them as DXF groups or as a bare DWG
 * sequence. The setters assert write access before they change a field. Reading and writing both
 * let the base class go first and then handle the fields declared here. The DWG sequence carries
 * no codes, so its reader and writer must name the same fields in the same order.
 */
#include "OdDbUCSTableRecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbUCSTableRecord, OdDbSymbolTableRecord, KIT_RX_CREATOR(OdDbUCSTableRecord), L"UCS", nullptr)

void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& origin) { assertWriteEnabled(); m_origin = origin; }
void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& axis) { assertWriteEnabled(); m_xAxis = axis; }
void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& axis) { assertWriteEnabled(); m_yAxis = axis; }
void OdDbUCSTableRecord::setElevation(double elevation) { assertWriteEnabled(); m_elevation = elevation; }

OdResult OdDbUCSTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The lambda returns false for a code it doesn't take. One such code is 79, which dxfOutFields
  // writes as a constant 0 and no field here holds.
  dxfInSubclass(pFiler, L"AcDbUCSTableRecord", [&](int code) {
    switch (code) {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setFlagsRaw(pFiler->rdInt16()); break;
    case 10: m_origin = pFiler->rdPoint3d(); break;
    case 11: m_xAxis = pFiler->rdVector3d(); break;
    case 12: m_yAxis = pFiler->rdVector3d(); break;
    case 146: m_elevation = pFiler->rdDouble(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbUCSTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbUCSTableRecord");
  dxfOutNameAndFlags(pFiler);
  pFiler->wrPoint3d(10, m_origin);
  pFiler->wrVector3d(11, m_xAxis);
  pFiler->wrVector3d(12, m_yAxis);
  pFiler->wrInt16(79, 0);
  pFiler->wrDouble(146, m_elevation);
}

OdResult OdDbUCSTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dwgInFields(pFiler);
  rdAll(pFiler, m_origin, m_xAxis, m_yAxis, m_elevation);
  return res;
}

void OdDbUCSTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbSymbolTableRecord::dwgOutFields(pFiler);
  wrAll(pFiler, m_origin, m_xAxis, m_yAxis, m_elevation);
}
