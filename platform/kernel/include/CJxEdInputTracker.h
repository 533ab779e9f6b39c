#pragma once
// A caller's own tracker handed to a prompt: it is told the value the
// pointer would give and, when the prompt succeeds, the value given; while
// its preview is on, the drawing view asks it for temporary graphics.
#include "JxKernelExport.h"
#include <OdGePoint3d.h>

class CJxTrackerDrawer;

class JXKERNEL_API CJxEdInputTracker {
public:
  virtual ~CJxEdInputTracker();
  virtual void setValue(const OdGePoint3d& point) {}
  virtual void setValueFinal(const OdGePoint3d& point) { setValue(point); }
  // The preview of the tracker follows the pointer ("drag" at a prompt).
  virtual void EnablePreview(bool on) { m_preview = on; }
  bool IsPreviewEnabled() const { return m_preview; }
  // Draws the preview over the drawing (nothing by default).
  virtual void draw(CJxTrackerDrawer& drawer) const {}

private:
  bool m_preview = false;
};
