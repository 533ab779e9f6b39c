#pragma once
// The cursors a prompt adds to its trackers: the pick box, a square of
// PICKBOX pixels on each side of the pointer, and the big cross, lines
// through the pointer across the whole view. Each follows the cursor of
// the input-point manager it is updated by and draws nothing before.
#include <CJxTracker.h>

class CJxPickboxCursor : public CJxTracker {
public:
  void Update(CJxInputPointManager* manager) override;
  void DrawTracker(std::vector<OdGePoint3d>& segments) const override;
  CJxString GetName() const override { return CJxString(L"CJxPickboxCursor"); }

private:
  OdGePoint3d m_at;
  double m_half = 0;
  bool m_shown = false;
};

class CJxBigCrossCursor : public CJxTracker {
public:
  void Update(CJxInputPointManager* manager) override;
  void DrawTracker(std::vector<OdGePoint3d>& segments) const override;
  CJxString GetName() const override { return CJxString(L"CJxBigCrossCursor"); }

private:
  OdGePoint3d m_at;
  double m_halfWidth = 0, m_halfHeight = 0;
  bool m_shown = false;
};
