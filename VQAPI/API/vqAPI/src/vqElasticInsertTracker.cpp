/*
 * Shows a block following the cursor before it is inserted. m_reference and the attributes built
 * from the block's definitions are the preview; setValue() moves the reference through update(),
 * which the angle and scale trackers replace, then places the attributes again, and draw() shows
 * them. disableUpdate(true) freezes this and puts a copy into the active layout, while
 * disableUpdate(false) takes the copy's placement back and erases it. getBlockReference() returns
 * whichever reference is current, so changes go through it.
 */
#include "vqElasticInsertTracker.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxInputPointManager.h>
#include <CJxUserIO.h>
#include <CJxTrackerDrawer.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdError.h>
#include <cmath>

namespace {

// The attribute taken from its definition and placed as the reference
// places the block. A text takes no scaling that differs along X and Y:
// then its points follow the block, its height the Y factor and its width
// factor the ratio of the two.
void placeAttribute(OdDbAttribute& attribute, OdDbAttributeDefinition const& definition,
                    OdDbBlockReference const& reference)
{
  // Starts over from the definition, so repeated calls for the same attribute do not pile one
  // transform on another.
  attribute.setAttributeFromBlock(&definition);
  const OdGeMatrix3d transform = reference.blockTransform();
  if (attribute.transformBy(transform) == eOk)
    return;
  const OdGeScale3d scale = reference.scaleFactors();
  // Absolute values keep the text size positive in a mirrored block. With factors (2, -4, 1), a
  // height of 2.5 becomes 10 and a width factor of 1 becomes 0.5.
  const double sx = std::fabs(scale.sx), sy = std::fabs(scale.sy);
  // Also keeps the width factor below from dividing by zero.
  if (sx < 1e-10 || sy < 1e-10)
    return;
  attribute.setNormal(reference.normal());
  attribute.setPosition(transform * definition.position());
  attribute.setAlignmentPoint(transform * definition.alignmentPoint());
  attribute.setRotation(definition.rotation() + reference.rotation());
  attribute.setHeight(definition.height() * sy);
  attribute.setWidthFactor(definition.widthFactor() * sx / sy);
}

OdDbAttributePtr attributeOf(OdDbAttributeDefinition const& definition, OdDbBlockReference const& reference)
{
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  // The defaults go in first, so that what placeAttribute takes from the definition replaces them.
  if (OdDbDatabase* db = definition.database())
    attribute->setDatabaseDefaults(db);
  placeAttribute(*attribute, definition, reference);
  return attribute;
}

// Used both ways: from the preview to the copy in the drawing, and back when the preview resumes.
// Attributes are not part of it.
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
  , m_plane(DocumentWorkingPlane(document))
  , m_document(document)
{
  if (OdDbDatabase* db = blockId.database())
    m_reference->setDatabaseDefaults(db);
  m_reference->setBlockTableRecord(blockId);
  m_reference->setNormal(m_plane.normal());
  m_reference->setPosition(position);
  try {
    m_reference->setScaleFactors(scale);
  } catch (const OdError&) {
    // A zero factor: the block keeps its own scale until one is given.
  }
  m_reference->setRotation(rotation);
  // The attributes shown as the insertion would make them.
  OdDbObjectPtr object;
  if (blockId.openObject(object, OdDb::kForRead) == eOk)
    if (OdDbBlockTableRecord* block = OdDbBlockTableRecord::cast(object.get()).get()) {
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(it->entity().get());
        // Constant attributes are drawn as part of the block itself and get no attribute of their
        // own on a reference.
        if (definition.isNull() || definition->isConstant())
          continue;
        // Needs the position, scale, normal and rotation already set on m_reference, since the
        // attribute is placed by its transform.
        OdDbAttributePtr attribute = attributeOf(*definition, *m_reference);
        m_reference->appendAttribute(attribute.get());
        // The definition's id is kept beside the attribute so that refreshAttributes() can open it
        // again and place the attribute anew.
        m_attributes.emplace_back(attribute, definition->objectId());
      }
    }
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
  if (m_updateDisabled)
    return;
  // The order matters: the attributes are placed from the transform that update() has just given
  // the reference.
  update(point);
  refreshAttributes();
}

void vqElasticInsertTracker::refreshAttributes()
{
  if (m_reference.isNull())
    return;
  for (auto& held : m_attributes) {
    OdDbObjectPtr object;
    // A definition that no longer opens leaves its attribute where it last was.
    if (held.second.openObject(object, OdDb::kForRead) != eOk)
      continue;
    if (OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(object.get()).get())
      placeAttribute(*held.first, *definition, *m_reference);
  }
}

std::vector<OdDbAttributePtr> vqElasticInsertTracker::attributes() const
{
  // The list shares the tracker's own attribute objects. The next setValue() places them again
  // from their definitions.
  std::vector<OdDbAttributePtr> list;
  for (auto const& held : m_attributes)
    list.push_back(held.first);
  return list;
}

void vqElasticInsertTracker::draw(CJxTrackerDrawer& drawer) const
{
  // The reference draws each entity of its block with its own transform.
  if (m_updateDisabled || m_reference.isNull())
    return;
  // The entities already carry their placement, so they are drawn with the identity matrix.
  drawer.drawEntity(*m_reference, OdGeMatrix3d());
  for (auto const& held : m_attributes)
    if (!held.first->isInvisible())
      drawer.drawEntity(*held.first, OdGeMatrix3d());
}

void vqElasticInsertTracker::update(OdGePoint3d const& point)
{
  // With a drag offset of (-2, 0, 0) and the cursor at (10, 5, 0), the insertion point goes to (8,
  // 5, 0) and the block's base point lies under the cursor.
  m_reference->setPosition(point + m_dragOffset);
}

OdGePlane vqElasticInsertTracker::DocumentWorkingPlane(CJxDocument* document)
{
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  if (CJxInputPointManager* points = dynamic_cast<CJxInputPointManager*>(io))
    return points->GetWorkingPlane();
  return OdGePlane();
}

void vqElasticInsertTracker::setWorkingPlane(OdGePlane const& plane)
{
  m_plane = plane;
  // Reaches the copy in the drawing when one is shown. Only the normal changes; the rotation value
  // stays and now counts about the new normal.
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (!reference.isNull())
    reference->setNormal(plane.normal());
}

void vqElasticInsertTracker::planeAxes(OdGeVector3d& u, OdGeVector3d& v, OdGeVector3d& n) const
{
  OdGePoint3d origin;
  m_plane.getCoordSystem(origin, u, v);
  // The scale tracker uses dot products with these axes as factors, so an axis of length 2 would
  // double them.
  u.normalize();
  v.normalize();
  n = m_plane.normal();
}

void vqElasticInsertTracker::overrideInsertionPoint(OdGeVector3d const& vector)
{
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (reference.isNull())
    return;
  // Base point plus drag offset must still give the insertion point. For an insertion point (1, 1,
  // 0) and a vector (3, 0, 0), the base is (4, 1, 0) and the offset (-3, 0, 0); the block itself
  // does not move.
  m_basePoint = reference->position() + vector;
  m_dragOffset = -vector;
}

void vqElasticInsertTracker::disableUpdate(bool disable)
{
  // A second disabling call would otherwise append another copy and lose the id of the first.
  if (disable == m_updateDisabled)
    return;
  CJxDatabase* db = m_document ? m_document->GetJxDatabase() : nullptr;
  if (disable) {
    // Set before the database is looked at, so the preview freezes even when no copy can be made.
    // m_shownId then stays null and getBlockReference() keeps giving m_reference.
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
      // The copy in the drawing carries the attributes too.
      for (auto const& held : m_attributes) {
        OdDbObjectPtr object;
        if (held.second.openObject(object, OdDb::kForRead) != eOk)
          continue;
        if (OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(object.get()).get()) {
          // Built anew for the copy, because the held attributes belong to m_reference.
          OdDbAttributePtr attribute = attributeOf(*definition, *shown);
          shown->appendAttribute(attribute.get());
        }
      }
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
      // Whatever was changed on the copy while it stood in the drawing returns to the preview
      // before the copy is erased.
      copyPlacement(*shown, *m_reference);
      shown->erase();
    }
  } catch (const OdError&) {
  }
  // Cleared even when the copy could not be opened, so that getBlockReference() goes back to
  // m_reference.
  m_shownId = OdDbObjectId();
}

// The mode matters only for the copy in the drawing. The result is null when that copy cannot be
// opened, so callers must test it.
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
  // The angle counts from the plane's own U axis, the rotation from the X axis its normal defines.
  // With the normal along Z and U along the world Y axis, angle 0 gives the direction (0, 1, 0)
  // and so a rotation of π/2.
  const OdGeVector3d turned = axis * std::cos(angle) + normal.crossProduct(axis) * std::sin(angle);
  // The axes the normal defines, by the arbitrary-axis rule.
  OdGePoint3d o;
  OdGeVector3d ocsX, ocsY;
  OdGePlane(origin, normal).get(o, ocsX, ocsY);
  double rotation = std::atan2(turned.dotProduct(ocsY.normal()), turned.dotProduct(ocsX.normal()));
  // atan2 answers between -π and π; -π/2 becomes 3π/2.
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
  // The inverse of AngleToRotation: the direction is built from the normal's axes and measured
  // against U. With U along the world Y axis, a rotation of π gives an angle of π/2.
  const OdGeVector3d turned = ocsX.normal() * std::cos(rotation) + ocsY.normal() * std::sin(rotation);
  const OdGeVector3d axis = u.normal();
  double angle = std::atan2(turned.dotProduct(normal.crossProduct(axis)), turned.dotProduct(axis));
  if (angle < 0)
    angle += 2 * M_PI;
  return angle;
}
