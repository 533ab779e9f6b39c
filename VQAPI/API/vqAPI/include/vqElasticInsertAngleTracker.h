#pragma once
// vqElasticInsertAngleTracker: turns the block about the base point to the
// angle from the X axis to the cursor, counter-clockwise in [0, 2π).
#include "vqElasticInsertTracker.h"

class vqElasticInsertAngleTracker : public vqElasticInsertTracker
{
public:
  using vqElasticInsertTracker::vqElasticInsertTracker;

protected:
  void update(OdGePoint3d const& point) override;
};
