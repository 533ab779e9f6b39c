#include "vqElasticInsertScaleTracker.h"
#include <OdError.h>
#include <cmath>

namespace {

bool nonzero(double value) { return std::fabs(value) > 1e-10; }

} // namespace

void vqElasticInsertScaleTracker::update(OdGePoint3d const& point)
{
  // The offset in the working plane's axes.
  const OdGeVector3d offset = point - m_basePoint;
  OdGeVector3d u, v, n;
  planeAxes(u, v, n);
  applyScale(OdGeScale3d(offset.dotProduct(u), offset.dotProduct(v), 1.0));
}

void vqElasticInsertScaleTracker::applyScale(OdGeScale3d const& scale)
{
  m_scale = scale;
  if (!nonzero(scale.sx) || !nonzero(scale.sy) || !nonzero(scale.sz))
    return;
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (reference.isNull())
    return;
  // The block's point at the base point stays there: its offset from the
  // insertion point grows with the factors, along the plane's axes.
  const OdGeScale3d was = reference->scaleFactors();
  OdGeVector3d u, v, n;
  planeAxes(u, v, n);
  const double a = m_dragOffset.dotProduct(u), b = m_dragOffset.dotProduct(v), c = m_dragOffset.dotProduct(n);
  const OdGeVector3d scaled = u * (nonzero(was.sx) ? a * scale.sx / was.sx : a) +
                              v * (nonzero(was.sy) ? b * scale.sy / was.sy : b) +
                              n * (nonzero(was.sz) ? c * scale.sz / was.sz : c);
  try {
    reference->setScaleFactors(scale);
    reference->setPosition(m_basePoint + scaled);
    m_dragOffset = scaled;
  } catch (const OdError&) {
  }
}
