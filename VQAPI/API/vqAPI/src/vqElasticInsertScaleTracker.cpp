#include "vqElasticInsertScaleTracker.h"
#include <OdError.h>
#include <cmath>

namespace {

bool nonzero(double value) { return std::fabs(value) > 1e-10; }

} // namespace

void vqElasticInsertScaleTracker::update(OdGePoint3d const& point)
{
  const OdGeVector3d offset = point - m_basePoint;
  applyScale(OdGeScale3d(offset.x, offset.y, 1.0));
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
  // insertion point grows with the factors.
  const OdGeScale3d was = reference->scaleFactors();
  const OdGeVector3d toInsertion = m_dragOffset;
  const OdGeVector3d scaled(nonzero(was.sx) ? toInsertion.x * scale.sx / was.sx : toInsertion.x,
                            nonzero(was.sy) ? toInsertion.y * scale.sy / was.sy : toInsertion.y,
                            nonzero(was.sz) ? toInsertion.z * scale.sz / was.sz : toInsertion.z);
  try {
    reference->setScaleFactors(scale);
    reference->setPosition(m_basePoint + scaled);
    m_dragOffset = scaled;
  } catch (const OdError&) {
  }
}
