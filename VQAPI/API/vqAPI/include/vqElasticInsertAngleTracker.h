#pragma once
// vqElasticInsertAngleTracker: turns the block about the base point to the
// angle from the X axis to the cursor.
#include "vqElasticInsertTracker.h"

class vqElasticInsertAngleTracker : public vqElasticInsertTracker
{
public:
  using vqElasticInsertTracker::vqElasticInsertTracker;

protected:
  void update(OdGePoint3d const& point) override;
};
