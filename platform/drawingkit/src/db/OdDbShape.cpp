/*
 * Stores a shape's name, placement and proportions and moves them through DXF and DWG filers. Each
 * setter asserts write access before it changes its field. The DXF reader notes in m_order the
 * codes it took, and the DXF writer is guided by that list; the DWG pair carries m_order along
 * with the values, and also the style id and shape number, for which the DXF pair has no code.
 */
#include "OdDbShape.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbGeometry.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbShape, OdDbEntity, KIT_RX_CREATOR(OdDbShape), L"SHAPE", nullptr)

void OdDbShape::setPosition(const OdGePoint3d& position) { assertWriteEnabled(); m_position = position; }
void OdDbShape::setSize(double size) { assertWriteEnabled(); m_size = size; }
void OdDbShape::setName(const OdString& name) { assertWriteEnabled(); m_name = name; }
void OdDbShape::setStyleId(const OdDbObjectId& id) { assertWriteEnabled(); m_styleId = id; }
void OdDbShape::setShapeNumber(OdInt16 number) { assertWriteEnabled(); m_shapeNumber = number; }
void OdDbShape::setRotation(double angle) { assertWriteEnabled(); m_rotation = angle; }
void OdDbShape::setWidthFactor(double factor) { assertWriteEnabled(); m_widthFactor = factor; }
void OdDbShape::setOblique(double angle) { assertWriteEnabled(); m_oblique = angle; }
void OdDbShape::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbShape::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }

OdResult OdDbShape::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Returning false marks a code as not handled here. It leaves before noteField, so m_order gets
  // only codes whose value was stored.
  dxfInSubclass(pFiler, L"AcDbShape", [&](int code) {
    switch (code) {
    case 39: m_thickness = pFiler->rdDouble(); break;
    case 10: m_position = pFiler->rdPoint3d(); break;
    case 40: m_size = pFiler->rdDouble(); break;
    case 2: m_name = pFiler->rdString(); break;
    case 50: m_rotation = pFiler->rdAngle(); break;
    case 41: m_widthFactor = pFiler->rdDouble(); break;
    case 51: m_oblique = pFiler->rdAngle(); break;
    case 210: m_normal = pFiler->rdVector3d(); break;
    default: return false;
    }
    noteField(m_order, code);
    return true;
  });
  return eOk;
}

void OdDbShape::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbShape");
  // Position, size and name are written whenever their code comes up, while the others are skipped
  // at their default unless read is set. A width factor of 1 with read false writes no 41; with
  // read true it writes 41 with the value 1.
  writeFields(m_order, {39, 10, 40, 2, 50, 41, 51, 210}, [&](int code, bool read) {
    switch (code) {
    case 39: if (read || m_thickness != 0) pFiler->wrDouble(39, m_thickness); break;
    case 10: pFiler->wrPoint3d(10, m_position); break;
    case 40: pFiler->wrDouble(40, m_size); break;
    case 2: pFiler->wrString(2, m_name); break;
    case 50: if (read || m_rotation != 0) pFiler->wrAngle(50, m_rotation); break;
    case 41: if (read || m_widthFactor != 1) pFiler->wrDouble(41, m_widthFactor); break;
    case 51: if (read || m_oblique != 0) pFiler->wrAngle(51, m_oblique); break;
    case 210: if (read || !(m_normal == OdGeVector3d(0, 0, 1))) pFiler->wrVector3d(210, m_normal); break;
    }
  });
}

OdResult OdDbShape::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // The fields must be listed in the same order as in wrAll of dwgOutFields; a new field goes into
  // both at the same place.
  rdAll(pFiler, m_position, m_normal, m_name, m_size, m_rotation, m_widthFactor, m_oblique, m_thickness, m_order, m_styleId,
        m_shapeNumber);
  return res;
}

void OdDbShape::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_position, m_normal, m_name, m_size, m_rotation, m_widthFactor, m_oblique, m_thickness, m_order, m_styleId,
        m_shapeNumber);
}

// The shapes' strokes are in their files; the box is that of its size.
OdResult OdDbShape::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  const OdGePoint3d p = OdDbGeometry::ocsToWcs(m_position, m_normal);
  // With position (1, 1, 0), normal (0, 0, 1), size 2 and width factor 0.5, the box runs from (1,
  // 1, 0) to (2, 3, 0).
  extents.addPoint(p).addPoint(p + OdGeVector3d(m_size * m_widthFactor, m_size, 0));
  return eOk;
}
