/*
 * Scales the previewed block evenly by the cursor's distance from the base point.
 */
#include "vqElasticInsertScaleUniformTracker.h"

void vqElasticInsertScaleUniformTracker::update(OdGePoint3d const& point)
{
  const double factor = point.distanceTo(m_basePoint);
  applyScale(OdGeScale3d(factor, factor, factor));
}
