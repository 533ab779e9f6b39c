#pragma once
// vqElasticInsertScaleTracker: scales the block by the cursor's offset from
// the base point (X and Y factors from the two offsets, Z 1; negative ones
// mirror it), keeping the base point on the block where it was. A cursor on
// the base point's X or Y line leaves the last scale.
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
