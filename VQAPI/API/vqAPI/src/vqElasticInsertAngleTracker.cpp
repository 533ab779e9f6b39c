#include "vqElasticInsertAngleTracker.h"
#include <OdGeMatrix3d.h>
#include <cmath>

void vqElasticInsertAngleTracker::update(OdGePoint3d const& point)
{
  const OdGeVector3d direction = point - m_basePoint;
  if (direction.length() < 1e-10)
    return;
  // Counter-clockwise from the X axis of the coordinate system the working
  // plane's normal defines (the block's own), in [0, 2π).
  OdGeVector3d u, v, n;
  planeAxes(u, v, n);
  OdGePoint3d origin;
  OdGeVector3d ocsX, ocsY;
  OdGePlane(OdGePoint3d::kOrigin, n).get(origin, ocsX, ocsY);
  double angle = std::atan2(direction.dotProduct(ocsY.normal()), direction.dotProduct(ocsX.normal()));
  if (angle < 0)
    angle += 2 * M_PI;
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (reference.isNull())
    return;
  // The block turns about the base point: its insertion point turns with it.
  OdGeVector3d toInsertion = m_dragOffset;
  toInsertion.rotateBy(angle - reference->rotation(), n);
  reference->setRotation(angle);
  reference->setPosition(m_basePoint + toInsertion);
  m_dragOffset = toInsertion;
  m_rotation = angle;
}
