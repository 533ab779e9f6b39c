/*
 * Stores a point entity and carries it through DXF and DWG. Every setter asserts write access
 * before it changes a field. In both formats the base entity's data comes first, then the point's
 * own.
 */
#include "OdDbPoint.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbPoint, OdDbEntity, KIT_RX_CREATOR(OdDbPoint), L"POINT", nullptr)

void OdDbPoint::setPosition(const OdGePoint3d& position) { assertWriteEnabled(); m_position = position; }
void OdDbPoint::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbPoint::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }
void OdDbPoint::setEcsRotation(double angle) { assertWriteEnabled(); m_rotation = angle; }

OdResult OdDbPoint::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbPoint", [&](int code) {
    switch (code) {
    case 10: m_position = pFiler->rdPoint3d(); break;
    case 50: m_rotation = pFiler->rdAngle(); break;
    // Codes not handled here go to the shared thickness and normal reader, whose result tells
    // dxfInSubclass whether the group was taken.
    default: return dxfInThicknessNormal(pFiler, code, m_thickness, m_normal);
    }
    return true;
  });
  return eOk;
}

void OdDbPoint::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPoint");
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrDoubleOpt(39, m_thickness);
  pFiler->wrVector3dOpt(210, m_normal);
  // A zero rotation is left out, so a reader keeps the value it already has when group 50 is
  // missing.
  if (m_rotation != 0)
    pFiler->wrAngle(50, m_rotation);
}

OdResult OdDbPoint::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // The fields carry no tags, so their order must match wrAll in dwgOutFields exactly.
  rdAll(pFiler, m_position, m_normal, m_thickness, m_rotation);
  return res;
}

void OdDbPoint::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_position, m_normal, m_thickness, m_rotation);
}

OdResult OdDbPoint::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // Both corners are the position, giving a valid box of zero size.
  extents = OdGeExtents3d(m_position, m_position);
  return eOk;
}
