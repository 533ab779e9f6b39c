#pragma once
// A caller's own tracker handed to a prompt: it is told the value the
// pointer would give and, when the prompt succeeds, the value given.
#include "JxKernelExport.h"
#include <OdGePoint3d.h>

class JXKERNEL_API CJxEdInputTracker {
public:
  virtual ~CJxEdInputTracker();
  virtual void setValue(const OdGePoint3d& point) {}
  virtual void setValueFinal(const OdGePoint3d& point) { setValue(point); }
  // The preview of the tracker follows the pointer ("drag" at a prompt).
  virtual void EnablePreview(bool on) { m_preview = on; }
  bool IsPreviewEnabled() const { return m_preview; }

private:
  bool m_preview = false;
};
