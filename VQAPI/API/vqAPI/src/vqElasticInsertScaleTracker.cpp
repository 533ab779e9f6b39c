#include "vqElasticInsertScaleTracker.h"
#include <OdError.h>
#include <cmath>

namespace {

// The kit's global tolerance.
bool beyondTolerance(double value) { return std::fabs(value) > 1e-10; }

} // namespace

void vqElasticInsertScaleTracker::update(OdGePoint3d const& point)
{
  // Factors from the cursor's offset: to the left of or below the base
  // point they are negative and mirror the block.
  const OdGeVector3d d = point - m_basePoint;
  m_scale = OdGeScale3d(d.x, d.y, 1.0);
  if (!beyondTolerance(d.x) || !beyondTolerance(d.y))
    return; // on the base point's X or Y line: the last scale stays
  OdDbBlockReferencePtr reference = getBlockReference(OdDb::kForWrite);
  if (reference.isNull())
    return;
  // The block's point at the base point stays there: the offset to the
  // insertion point scales with the block.
  const OdGeVector3d scaled(m_dragOffset.x * m_scale.sx, m_dragOffset.y * m_scale.sy, m_dragOffset.z * m_scale.sz);
  try {
    reference->setPosition(m_basePoint + scaled);
    reference->setScaleFactors(m_scale);
  } catch (const OdError&) {
  }
}
