#pragma once
// What a tracker draws its temporary graphics with while a prompt waits:
// the drawing view hands one to the trackers on every paint and draws what
// they give over the drawing, never into it.
#include "JxKernelExport.h"
#include <OdGeMatrix3d.h>
#include <OdGePoint3d.h>

class OdDbEntity;

class JXKERNEL_API CJxTrackerDrawer {
public:
  virtual ~CJxTrackerDrawer();
  // Draws the entity (in a drawing or in none) as the view draws it,
  // placed by the transform.
  virtual void drawEntity(const OdDbEntity& entity, const OdGeMatrix3d& transform) = 0;
  // Draws a segment between two world points.
  virtual void drawSegment(const OdGePoint3d& from, const OdGePoint3d& to) = 0;
};
