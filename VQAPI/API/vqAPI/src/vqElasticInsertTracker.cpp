#include "vqElasticInsertTracker.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxTrackerDrawer.h>
#include <OdDbBlockTableRecord.h>
#include <OdError.h>
#include <cmath>

namespace {

void copyPlacement(OdDbBlockReference const& from, OdDbBlockReference& to)
{
  to.setBlockTableRecord(from.blockTableRecord());
  to.setPosition(from.position());
  to.setScaleFactors(from.scaleFactors());
  to.setRotation(from.rotation());
  to.setNormal(from.normal());
}

} // namespace

vqElasticInsertTracker::vqElasticInsertTracker(CJxDocument* document, OdDbObjectId const& blockId,
                                               OdGePoint3d const& position, OdGeScale3d const& scale,
                                               double const& rotation)
  : m_reference(OdDbBlockReference::createObject())
  , m_basePoint(position)
  , m_scale(scale)
  , m_rotation(rotation)
  , m_document(document)
{
  m_reference->setBlockTableRecord(blockId);
  m_reference->setPosition(position);
  try {
    m_reference->setScaleFactors(scale);
  } catch (const OdError&) {
    // A zero factor: the block keeps its own scale until one is given.
  }
  m_reference->setRotation(rotation);
  // The block follows the cursor from the start, not only after "drag".
  EnablePreview(true);
}

vqElasticInsertTracker::~vqElasticInsertTracker()
{
  // Nothing the tracker showed stays in the drawing.
  if (m_updateDisabled)
    disableUpdate(false);
}

void vqElasticInsertTracker::setValue(OdGePoint3d const& point)
{
  if (!m_updateDisabled)
    update(point);
}

void vqElasticInsertTracker::draw(CJxTrackerDrawer& drawer) const
{
  // The reference draws each entity of its block with its own transform.
  if (!m_updateDisabled && !m_reference.isNull())
    drawer.drawEntity(*m_reference, OdGeMatrix3d());
}

void vqElasticInsertTracker::update(OdGePoint3d const& point)
{
  m_reference->setPosition(point + m_dragOffset);
}

void vqElasticInsertTracker::overrideInsertionPoint(OdGeVector3d const& vector)
{
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (reference.isNull())
    return;
  m_basePoint = reference->position() + vector;
  m_dragOffset = -vector;
}

void vqElasticInsertTracker::disableUpdate(bool disable)
{
  if (disable == m_updateDisabled)
    return;
  CJxDatabase* db = m_document ? m_document->GetJxDatabase() : nullptr;
  if (disable) {
    m_updateDisabled = true;
    if (!db)
      return;
    try {
      OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().safeOpenObject(OdDb::kForWrite).get());
      if (space.isNull())
        return;
      OdDbBlockReferencePtr shown = OdDbBlockReference::createObject();
      shown->setDatabaseDefaults(db);
      copyPlacement(*m_reference, *shown);
      m_shownId = space->appendOdDbEntity(shown.get());
    } catch (const OdError&) {
      m_shownId = OdDbObjectId();
    }
    return;
  }
  m_updateDisabled = false;
  if (m_shownId.isNull())
    return;
  try {
    OdDbObjectPtr object = m_shownId.openObject(OdDb::kForWrite);
    if (OdDbBlockReference* shown = OdDbBlockReference::cast(object.get()).get()) {
      copyPlacement(*shown, *m_reference);
      shown->erase();
    }
  } catch (const OdError&) {
  }
  m_shownId = OdDbObjectId();
}

OdDbBlockReferencePtr vqElasticInsertTracker::getBlockReference(OdDb::OpenMode mode) const
{
  if (m_shownId.isNull())
    return m_reference;
  OdDbObjectPtr object;
  if (m_shownId.openObject(object, mode) != eOk)
    return OdDbBlockReferencePtr();
  return OdDbBlockReference::cast(object.get());
}

double vqElasticInsertTracker::AngleToRotation(OdGePlane const& plane, double angle)
{
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.get(origin, u, v);
  const OdGeVector3d normal = plane.normal();
  const OdGeVector3d axis = u.normal();
  const OdGeVector3d turned = axis * std::cos(angle) + normal.crossProduct(axis) * std::sin(angle);
  // The axes the normal defines, by the arbitrary-axis rule.
  OdGePoint3d o;
  OdGeVector3d ocsX, ocsY;
  OdGePlane(origin, normal).get(o, ocsX, ocsY);
  double rotation = std::atan2(turned.dotProduct(ocsY.normal()), turned.dotProduct(ocsX.normal()));
  if (rotation < 0)
    rotation += 2 * M_PI;
  return rotation;
}

double vqElasticInsertTracker::RotationToAngle(OdGePlane const& plane, double rotation)
{
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.get(origin, u, v);
  const OdGeVector3d normal = plane.normal();
  OdGePoint3d o;
  OdGeVector3d ocsX, ocsY;
  OdGePlane(origin, normal).get(o, ocsX, ocsY);
  const OdGeVector3d turned = ocsX.normal() * std::cos(rotation) + ocsY.normal() * std::sin(rotation);
  const OdGeVector3d axis = u.normal();
  double angle = std::atan2(turned.dotProduct(normal.crossProduct(axis)), turned.dotProduct(axis));
  if (angle < 0)
    angle += 2 * M_PI;
  return angle;
}
