#include "OdDbBlockReference.h"
#include "OdDbArc.h"
#include "CJxDbExtension.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbBlockPlacedBox.h"
#include "OdDbDatabase.h"
#include "OdDbTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbEntityCopy.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbGeometry.h"
#include "OdDbStub.h"
#include "OdDbObjectOpen.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"
#include <algorithm>
#include <cmath>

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
OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* pAttr) { return sequence().append(this, pAttr); }

const OdDbSequence& OdDbBlockReference::noAttributes()
{
  static const OdDbSequence none;
  return none;
}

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
  if (res == eOk && m_attributes)
    m_attributes->eraseAll(eraseIt);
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
  for (OdDbStub* s : sequence().items())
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

OdGeMatrix3d OdDbBlockReference::transformFrom(const OdGePoint3d& origin, int column, int row) const
{
  OdGeMatrix3d place = OdGeMatrix3d::planeToWorld(OdDbGeometry::unit(m_normal));
  const OdGePoint3d at = OdDbGeometry::ocsToWcs(m_position, m_normal);
  place.entry[0][3] = at.x;
  place.entry[1][3] = at.y;
  place.entry[2][3] = at.z;
  OdGeMatrix3d turn;
  turn.entry[0][0] = std::cos(m_rotation);
  turn.entry[0][1] = -std::sin(m_rotation);
  turn.entry[1][0] = std::sin(m_rotation);
  turn.entry[1][1] = std::cos(m_rotation);
  // The cells of an array lie along the turned axes, unscaled.
  OdGeMatrix3d cell;
  cell.entry[0][3] = column * m_columnSpacing;
  cell.entry[1][3] = row * m_rowSpacing;
  OdGeMatrix3d fromBlock;
  fromBlock.entry[0][0] = m_scale.sx;
  fromBlock.entry[1][1] = m_scale.sy;
  fromBlock.entry[2][2] = m_scale.sz;
  fromBlock.entry[0][3] = -origin.x * m_scale.sx;
  fromBlock.entry[1][3] = -origin.y * m_scale.sy;
  fromBlock.entry[2][3] = -origin.z * m_scale.sz;
  return place * turn * cell * fromBlock;
}

OdGeMatrix3d OdDbBlockReference::blockTransform() const
{
  assertReadEnabled();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject().get());
  return transformFrom(block.isNull() ? OdGePoint3d() : block->origin(), 0, 0);
}

namespace {

// Whether the map keeps boxes boxes: each axis goes onto an axis (a scale,
// a mirror, a move), so the corners of a box give the box of its image.
bool keepsAxes(const OdGeMatrix3d& m)
{
  for (int r = 0; r < 3; ++r) {
    int nonzero = 0;
    for (int c = 0; c < 3; ++c)
      nonzero += m.entry[r][c] != 0;
    if (nonzero != 1)
      return false;
  }
  return true;
}

void addCorners(OdGeExtents3d& extents, const OdGeExtents3d& box, const OdGeMatrix3d& m)
{
  for (int i = 0; i < 8; ++i) {
    const OdGePoint3d p((i & 1) ? box.maxPoint().x : box.minPoint().x, (i & 2) ? box.maxPoint().y : box.minPoint().y,
                        (i & 4) ? box.maxPoint().z : box.minPoint().z);
    extents.addPoint(m * p);
  }
}

} // namespace

namespace {
// A copy of a block's entity to be placed and measured: lines, circles and
// arcs by their geometry alone (what their measure reads), which is much
// cheaper than a whole copy; every other kind whole.
OdDbEntityPtr copyToMeasure(const OdDbEntity* ent)
{
  try {
    OdRxClass* kind = ent->isA();
    if (kind == OdDbLine::desc()) {
      const OdDbLine* from = static_cast<const OdDbLine*>(ent);
      OdDbLinePtr to = OdDbLine::createObject();
      to->setStartPoint(from->startPoint());
      to->setEndPoint(from->endPoint());
      to->setNormal(from->normal());
      to->setThickness(from->thickness());
      return to;
    }
    if (kind == OdDbCircle::desc()) {
      const OdDbCircle* from = static_cast<const OdDbCircle*>(ent);
      OdDbCirclePtr to = OdDbCircle::createObject();
      to->setCenter(from->center());
      to->setRadius(from->radius());
      to->setNormal(from->normal());
      to->setThickness(from->thickness());
      return to;
    }
    if (kind == OdDbArc::desc()) {
      const OdDbArc* from = static_cast<const OdDbArc*>(ent);
      OdDbArcPtr to = OdDbArc::createObject();
      to->setCenter(from->center());
      to->setRadius(from->radius());
      to->setStartAngle(from->startAngle());
      to->setEndAngle(from->endAngle());
      to->setNormal(from->normal());
      to->setThickness(from->thickness());
      return to;
    }
  } catch (const OdError&) {
    // A value the setters refuse: the whole copy keeps it.
  }
  return odDbCopyEntity(ent);
}
} // namespace

namespace {
// The blocks being measured on this thread, the deepest last: a block that
// holds a placing of itself (through others or not) adds nothing more
// there. A box made while one of them was met, or below the deepest level
// measured, depends on where the measuring began and is not kept.
struct Measuring {
  std::vector<const OdDbBlockTableRecord*> blocks;
  bool cut = false;
};
Measuring& measuring()
{
  static thread_local Measuring m;
  return m;
}
const size_t kDeepest = 16;

// Enters the block for measuring; false (and the box cut) for one being
// measured already or one too deep.
class Entered {
public:
  explicit Entered(const OdDbBlockTableRecord* block)
  {
    Measuring& m = measuring();
    if (m.blocks.size() > kDeepest || std::find(m.blocks.begin(), m.blocks.end(), block) != m.blocks.end()) {
      m.cut = true;
      return;
    }
    m.blocks.push_back(block);
    m_entered = true;
  }
  ~Entered()
  {
    if (m_entered)
      measuring().blocks.pop_back();
  }
  explicit operator bool() const { return m_entered; }

private:
  bool m_entered = false;
};

// The block's entities that a placing shows: attribute definitions only
// when constant, unless the host draws them all (a preview of the block).
template <class Visit>
void forShownEntities(const OdDbBlockTableRecord* block, bool attDefsDrawn, Visit visit)
{
  for (OdDbStub* e : block->entities()) {
    const OdDbEntity* ent = e->hasObject() && !e->isErased() && e->object->isKindOf(OdDbEntity::desc())
                                ? static_cast<const OdDbEntity*>(e->object)
                                : nullptr;
    if (!ent)
      continue;
    if (!attDefsDrawn && ent->isKindOf(OdDbAttributeDefinition::desc()) &&
        !static_cast<const OdDbAttributeDefinition*>(ent)->isConstant())
      continue;
    // Read under the block's open, as drawing the placing reads it.
    const OdDbKitRead read(ent);
    visit(ent);
  }
}

// A placing of a block inside the block being measured, which the
// measuring places by a transform that turns boxes: measured by its
// block's box (no copies of its entities, and none of the blocks it places
// in turn). Tables measure themselves.
bool isPlainReference(const OdDbEntity* ent)
{
  return ent->isKindOf(OdDbBlockReference::desc()) && !ent->isKindOf(OdDbTable::desc());
}
} // namespace

OdResult OdDbBlockReference::blockBox(const OdDbBlockTableRecord* block, OdGeExtents3d& box)
{
  box = OdGeExtents3d();
  const CJxDbExtension* host = GetJxDbExtension();
  const bool attDefsDrawn = host && host->IsDrawAttDefsEnabled();
  const OdDbDatabase* db = block->database();
  const OdUInt64 changes = db ? db->changeCount() : 0;
  OdDbBlockTableRecord::PlacedBox& placed = block->placedBox();
  if (db) {
    std::lock_guard<std::mutex> hold(placed.lock);
    const OdDbBlockTableRecord::PlacedBox::Kept& kept = placed.kept[attDefsDrawn];
    if (kept.known && kept.changes == changes && kept.host == host) {
      box = kept.box;
      return kept.result;
    }
  }
  Measuring& m = measuring();
  const bool cutBefore = m.cut;
  m.cut = false;
  {
    const Entered entered(block);
    if (entered)
      forShownEntities(block, attDefsDrawn, [&](const OdDbEntity* ent) {
        OdGeExtents3d x;
        if (ent->getGeomExtents(x) == eOk)
          box.addExt(x);
      });
  }
  const bool cut = m.cut;
  m.cut = cutBefore || cut;
  const OdResult result = box.isValidExtents() ? eOk : eInvalidExtents;
  if (db && !cut) {
    std::lock_guard<std::mutex> hold(placed.lock);
    OdDbBlockTableRecord::PlacedBox::Kept& kept = placed.kept[attDefsDrawn];
    kept.known = true;
    kept.changes = changes;
    kept.host = host;
    kept.result = result;
    kept.box = box;
  }
  return result;
}

void OdDbBlockReference::addPlacedBox(OdGeExtents3d& extents, const OdGeMatrix3d& outer) const
{
  OdDbStub* s = static_cast<OdDbStub*>(m_blockId);
  const OdDbBlockTableRecord* block = s && s->hasObject() && s->object->isKindOf(OdDbBlockTableRecord::desc())
                                          ? static_cast<const OdDbBlockTableRecord*>(s->object)
                                          : nullptr;
  OdGeExtents3d box;
  if (!block || blockBox(block, box) != eOk)
    return;
  const int columns = std::max<int>(1, m_columns), rows = std::max<int>(1, m_rows);
  for (int col = 0; col < columns; col += std::max(1, columns - 1))
    for (int row = 0; row < rows; row += std::max(1, rows - 1))
      addCorners(extents, box, outer * transformFrom(block->origin(), col, row));
}

// The block's box placed: moved and scaled along the axes, its corners
// placed; else each entity placed on its own (a turned circle is no turned
// box), falling back to its placed box when it cannot be placed, and the
// placings of blocks in it by their blocks' boxes. An array adds its first
// and last cells along each axis.
OdResult OdDbBlockReference::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  OdDbStub* s = static_cast<OdDbStub*>(m_blockId);
  // By the kit's classes (a failed dynamic_cast compares type names).
  const OdDbBlockTableRecord* block = s && s->hasObject() && s->object->isKindOf(OdDbBlockTableRecord::desc())
                                          ? static_cast<const OdDbBlockTableRecord*>(s->object)
                                          : nullptr;
  if (!block)
    return eInvalidExtents;
  const OdGeMatrix3d toWorld = transformFrom(block->origin(), 0, 0);
  OdGeExtents3d local, placed;
  if (keepsAxes(toWorld)) {
    blockBox(block, local);
  } else {
    const Entered entered(block);
    if (!entered)
      return eInvalidExtents;
    const CJxDbExtension* host = GetJxDbExtension();
    const bool attDefsDrawn = host && host->IsDrawAttDefsEnabled();
    forShownEntities(block, attDefsDrawn, [&](const OdDbEntity* ent) {
      if (isPlainReference(ent)) {
        static_cast<const OdDbBlockReference*>(ent)->addPlacedBox(placed, toWorld);
        return;
      }
      OdGeExtents3d x;
      OdDbEntityPtr copy = copyToMeasure(ent);
      if (!copy.isNull() && copy->transformBy(toWorld) == eOk && copy->getGeomExtents(x) == eOk) {
        placed.addExt(x);
        return;
      }
      if (ent->getGeomExtents(x) == eOk)
        local.addExt(x);
    });
  }
  if (local.isValidExtents())
    addCorners(placed, local, toWorld);
  if (!placed.isValidExtents())
    return eInvalidExtents;
  const int columns = std::max<int>(1, m_columns), rows = std::max<int>(1, m_rows);
  if (columns == 1 && rows == 1) {
    // One placing (no array): the box placed as it is.
    extents.addPoint(placed.minPoint());
    extents.addPoint(placed.maxPoint());
    return eOk;
  }
  const OdGePoint3d first = toWorld * OdGePoint3d();
  for (int col = 0; col < columns; col += std::max(1, columns - 1))
    for (int row = 0; row < rows; row += std::max(1, rows - 1)) {
      const OdGeVector3d by = transformFrom(block->origin(), col, row) * OdGePoint3d() - first;
      extents.addPoint(placed.minPoint() + by);
      extents.addPoint(placed.maxPoint() + by);
    }
  return eOk;
}
