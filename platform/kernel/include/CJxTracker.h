#pragma once
// Something a waiting prompt keeps in step with the pointer and draws: a
// rubber band, a frame, a cursor. The input-point manager updates every
// active tracker when the pointer moves and asks it what to draw.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdGePoint3d.h>
#include <vector>

class CJxInputPointManager;
class CJxTrackerDrawer;
class CJxHitTestInfoImpl;

class JXKERNEL_API CJxTracker {
public:
  virtual ~CJxTracker();
  // Takes the manager's current points (the cursor, the base point).
  virtual void Update(CJxInputPointManager* manager) {}
  // Appends the segments to draw now, as pairs of world points.
  virtual void DrawTracker(std::vector<OdGePoint3d>& segments) const {}
  // Draws graphics beyond segments (entities) over the drawing.
  virtual void DrawGraphics(CJxTrackerDrawer& drawer) const {}
  // The tracker's kind, which prompts look for among their trackers.
  virtual CJxString GetName() const = 0;
  // Updated before the others.
  virtual bool IsEager() const { return false; }
  // The tracker of a document while no prompt waits handles pointer, wheel
  // and key events here; false leaves the event to the platform.
  virtual bool DoAction(CJxHitTestInfoImpl& info) { return false; }
  // Draws what a drag of geometry over the view shows at the pointer.
  virtual void DrawDDTracker(CJxTrackerDrawer& drawer, const CJxHitTestInfoImpl& info) const {}
  // Whether what the user did while a long regeneration or redraw of the
  // manager's document runs abandons it; that work asks now and then.
  virtual bool CheckRegenAbort(const CJxInputPointManager* manager) const { return false; }
};
