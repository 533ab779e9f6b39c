#pragma once
// The frame of a window selection or a rectangle: from the first of its
// points to the pointer, solid or dashed by its colour mode.
#include <CJxTracker.h>
#include <OdArray.h>

class CJxFrameTracker : public CJxTracker {
public:
  enum _FrameMode { kRectangle = 0, kPolygon = 1, kFence = 2 };
  // -1 the second (dashed) form, -2 the ordinary one.
  enum _ColorMode { kDashed = -1, kSolid = -2 };

  CJxFrameTracker(_FrameMode frameMode, _ColorMode colorMode, const OdArray<OdGePoint3d>& points);
  void Update(CJxInputPointManager* manager) override;
  void DrawTracker(std::vector<OdGePoint3d>& segments) const override;
  CJxString GetName() const override { return CJxString(L"CJxFrameTracker"); }
  _FrameMode GetFrameMode() const { return m_frameMode; }
  _ColorMode GetColorMode() const { return m_colorMode; }
  const OdGePoint3d& GetFirstPoint() const { return m_first; }

private:
  _FrameMode m_frameMode;
  _ColorMode m_colorMode;
  OdArray<OdGePoint3d> m_points;
  OdGePoint3d m_first;
  OdGePoint3d m_cursor;
};
