#pragma once
// vqElasticInsertScaleUniformTracker: scales the block alike on every axis
// by the cursor's distance from the base point.
#include "vqElasticInsertScaleTracker.h"

class vqElasticInsertScaleUniformTracker : public vqElasticInsertScaleTracker
{
public:
  using vqElasticInsertScaleTracker::vqElasticInsertScaleTracker;

protected:
  void update(OdGePoint3d const& point) override;
};
