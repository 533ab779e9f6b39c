#include "vqElasticInsertAngleTracker.h"
#include <OdGeMatrix3d.h>
#include <cmath>

void vqElasticInsertAngleTracker::update(OdGePoint3d const& point)
{
  const OdGeVector3d direction = point - m_basePoint;
  if (direction.length() < 1e-10)
    return;
  // Counter-clockwise from the X axis, in [0, 2π).
  double angle = std::atan2(direction.y, direction.x);
  if (angle < 0)
    angle += 2 * M_PI;
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (reference.isNull())
    return;
  // The block turns about the base point: its insertion point turns with it.
  OdGeVector3d toInsertion = m_dragOffset;
  toInsertion.rotateBy(angle - reference->rotation(), OdGeVector3d::kZAxis);
  reference->setRotation(angle);
  reference->setPosition(m_basePoint + toInsertion);
  m_dragOffset = toInsertion;
  m_rotation = angle;
}
