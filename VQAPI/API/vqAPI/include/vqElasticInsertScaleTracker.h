#pragma once
// vqElasticInsertScaleTracker: scales the block by the cursor's offset from
// the base point (X and Y factors from the two offsets, Z 1), keeping the
// base point on the block where it was.
#include "vqElasticInsertTracker.h"

class vqElasticInsertScaleTracker : public vqElasticInsertTracker
{
public:
  using vqElasticInsertTracker::vqElasticInsertTracker;

protected:
  void update(OdGePoint3d const& point) override;
  // The block takes the scale when it has no zero factor.
  void applyScale(OdGeScale3d const& scale);
};
