#include "vqElasticInsertScaleUniformTracker.h"
#include <OdError.h>

void vqElasticInsertScaleUniformTracker::update(OdGePoint3d const& point)
{
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (reference.isNull())
    return;
  // The factor is the cursor's distance from the insertion point, which
  // stays where it is.
  const double s = reference->position().distanceTo(point);
  m_scale = OdGeScale3d(s, s, s);
  if (s <= 1e-10)
    return;
  try {
    reference->setScaleFactors(m_scale);
  } catch (const OdError&) {
  }
}
