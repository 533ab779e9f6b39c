#include "vqElasticInsertAngleTracker.h"
#include <OdGeMatrix3d.h>
#include <cmath>

void vqElasticInsertAngleTracker::update(OdGePoint3d const& point)
{
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (reference.isNull())
    return;
  const OdGeVector3d d = point - m_basePoint;
  if (d.length() <= 1e-10)
    return;
  // Counter-clockwise from the X axis, in [0, 2π).
  double angle = std::atan2(d.y, d.x);
  if (angle < 0)
    angle += 2 * M_PI;
  // The block turns about the base point: the offset to its insertion
  // point, at the block's scale, turns with it.
  const OdGeScale3d factors = reference->scaleFactors();
  OdGeVector3d toInsertion(m_dragOffset.x * factors.sx, m_dragOffset.y * factors.sy, m_dragOffset.z * factors.sz);
  toInsertion.rotateBy(angle, OdGeVector3d::kZAxis);
  reference->setPosition(m_basePoint + toInsertion);
  reference->setRotation(angle);
  m_rotation = angle;
}
