#include "OdDbBlockReference.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbGeometry.h"
#include "OdDbStub.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbBlockReference, OdDbEntity, KIT_RX_CREATOR(OdDbBlockReference), L"INSERT", nullptr)

void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId)
{
  OdDbStub* s = static_cast<OdDbStub*>(blockId);
  if (!s || !s->object || !s->object->isKindOf(OdDbBlockTableRecord::desc()))
    throw OdError(eWrongObjectType);
  assertWriteEnabled();
  m_blockId = blockId;
}

void OdDbBlockReference::setPosition(const OdGePoint3d& position) { assertWriteEnabled(); m_position = position; }

void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
  if (scale.sx == 0 || scale.sy == 0 || scale.sz == 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_scale = scale;
}

void OdDbBlockReference::setRotation(double angle) { assertWriteEnabled(); m_rotation = angle; }
void OdDbBlockReference::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }
OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* pAttr) { return m_attributes.append(this, pAttr); }

void OdDbBlockReference::setArray(OdUInt16 columns, OdUInt16 rows, double columnSpacing, double rowSpacing)
{
  if (columns == 0 || rows == 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_columns = columns;
  m_rows = rows;
  m_columnSpacing = columnSpacing;
  m_rowSpacing = rowSpacing;
}

OdResult OdDbBlockReference::erase(bool eraseIt)
{
  OdResult res = OdDbEntity::erase(eraseIt);
  if (res == eOk)
    m_attributes.eraseAll(eraseIt);
  return res;
}

OdResult OdDbBlockReference::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbBlockReference"))
    pFiler->atSubclassData(L"AcDbMInsertBlock");
  dxfInItems(pFiler, [&](int code) {
    switch (code) {
    case 66: break;   // the reader sees the attributes that follow
    case 2: pFiler->rdSymbolId(OdDb::kBlockTable, m_blockId); break;
    case 10: m_position = pFiler->rdPoint3d(); break;
    case 41: m_scale.sx = pFiler->rdDouble(); break;
    case 42: m_scale.sy = pFiler->rdDouble(); break;
    case 43: m_scale.sz = pFiler->rdDouble(); break;
    case 50: m_rotation = pFiler->rdAngle(); break;
    case 70: m_columns = OdUInt16(std::max<OdInt16>(1, pFiler->rdInt16())); break;
    case 71: m_rows = OdUInt16(std::max<OdInt16>(1, pFiler->rdInt16())); break;
    case 44: m_columnSpacing = pFiler->rdDouble(); break;
    case 45: m_rowSpacing = pFiler->rdDouble(); break;
    case 210: m_normal = pFiler->rdVector3d(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbBlockReference::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  const bool array = m_columns > 1 || m_rows > 1;
  pFiler->wrSubclassMarker(array ? L"AcDbMInsertBlock" : L"AcDbBlockReference");
  bool attributes = false;
  for (OdDbStub* s : m_attributes.items())
    if (s->object && !s->isErased()) {
      attributes = true;
      break;
    }
  if (attributes)
    pFiler->wrInt16(66, 1);
  pFiler->wrSymbolName(2, m_blockId);
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrDoubleOpt(41, m_scale.sx, 1.0);
  pFiler->wrDoubleOpt(42, m_scale.sy, 1.0);
  pFiler->wrDoubleOpt(43, m_scale.sz, 1.0);
  if (m_rotation != 0)
    pFiler->wrAngle(50, m_rotation);
  if (array) {
    pFiler->wrInt16(70, OdInt16(m_columns));
    pFiler->wrInt16(71, OdInt16(m_rows));
    pFiler->wrDoubleOpt(44, m_columnSpacing);
    pFiler->wrDoubleOpt(45, m_rowSpacing);
  }
  pFiler->wrVector3dOpt(210, m_normal);
}

OdResult OdDbBlockReference::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  rdAll(pFiler, m_blockId, m_position, m_scale, m_normal, m_rotation, m_columnSpacing, m_rowSpacing, m_columns, m_rows);
  return res;
}

void OdDbBlockReference::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_blockId, m_position, m_scale, m_normal, m_rotation, m_columnSpacing, m_rowSpacing, m_columns, m_rows);
}

// The block's entities placed by the reference's transform (for one
// insertion; arrays add their spacing).
OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  OdDbStub* s = static_cast<OdDbStub*>(m_blockId);
  const OdDbBlockTableRecord* block = s && s->hasObject() ? dynamic_cast<const OdDbBlockTableRecord*>(s->object) : nullptr;
  if (!block)
    return eInvalidExtents;
  static thread_local int depth = 0;
  if (depth > 16)
    return eInvalidExtents;
  ++depth;
  OdGeExtents3d local;
  for (OdDbStub* e : block->entities()) {
    const OdDbEntity* ent = e->hasObject() && !e->isErased() ? dynamic_cast<const OdDbEntity*>(e->object) : nullptr;
    OdGeExtents3d x;
    if (ent && ent->getGeomExtents(x) == eOk)
      local.addExt(x);
  }
  --depth;
  if (!local.isValidExtents())
    return eInvalidExtents;
  OdGeVector3d ox, oy;
  OdDbGeometry::ocsAxes(m_normal, ox, oy);
  const OdGeVector3d oz = OdDbGeometry::unit(m_normal);
  const double c = std::cos(m_rotation), sn = std::sin(m_rotation);
  const OdGePoint3d base = block->origin();
  const OdGePoint3d ins = OdDbGeometry::ocsToWcs(m_position, m_normal);
  for (int i = 0; i < 8; ++i) {
    const OdGePoint3d p((i & 1) ? local.maxPoint().x : local.minPoint().x, (i & 2) ? local.maxPoint().y : local.minPoint().y,
                        (i & 4) ? local.maxPoint().z : local.minPoint().z);
    const double x = (p.x - base.x) * m_scale.sx, y = (p.y - base.y) * m_scale.sy, z = (p.z - base.z) * m_scale.sz;
    for (int col = 0; col < m_columns; col += std::max(1, m_columns - 1))
      for (int row = 0; row < m_rows; row += std::max(1, m_rows - 1)) {
        const double xx = x + col * m_columnSpacing, yy = y + row * m_rowSpacing;
        const double rx = xx * c - yy * sn, ry = xx * sn + yy * c;
        extents.addPoint(ins + ox * rx + oy * ry + oz * z);
      }
  }
  return eOk;
}
