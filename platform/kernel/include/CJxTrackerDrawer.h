#pragma once
// What a tracker draws its temporary graphics with while a prompt waits:
// the drawing view hands one to the trackers on every paint and draws what
// they give over the drawing, never into it.
#include "JxKernelExport.h"
#include <OdGeMatrix3d.h>
#include <OdGePoint3d.h>

class OdDbEntity;
class QColor;
class QRect;

class JXKERNEL_API CJxTrackerDrawer {
public:
  virtual ~CJxTrackerDrawer();
  // Draws the entity (in a drawing or in none) as the view draws it,
  // placed by the transform.
  virtual void drawEntity(const OdDbEntity& entity, const OdGeMatrix3d& transform) = 0;
  // Draws a segment between two world points.
  virtual void drawSegment(const OdGePoint3d& from, const OdGePoint3d& to) = 0;
  // Fills, in the colour, the ellipse of the rectangle given in pixels
  // from the world point's place on the screen (y growing downwards). A
  // drawer without a screen draws nothing.
  virtual void fillEllipseAt(const OdGePoint3d& at, const QRect& pixels, const QColor& color) {}
};
