#pragma once
// The rubber band of a prompt with a base point: a line from the base point
// to the pointer. dashed: drawn in its second form (Initget bit 32);
// highlighted: the caller's second switch.
#include "CJxUserIOTracker.h"

class CJxUserIOLineTracker : public CJxUserIOTracker {
public:
  CJxUserIOLineTracker(CJxEdInputTracker* userTracker, const OdGePoint3d& basePoint, bool dashed, bool highlighted)
    : CJxUserIOTracker(userTracker), m_base(basePoint), m_end(basePoint), m_dashed(dashed), m_highlighted(highlighted) {}
  void Update(CJxInputPointManager* manager) override;
  void DrawTracker(std::vector<OdGePoint3d>& segments) const override;
  CJxString GetName() const override { return CJxString(L"CJxUserIOLineTracker"); }
  const OdGePoint3d& GetBasePoint() const { return m_base; }
  const OdGePoint3d& GetEndPoint() const { return m_end; }
  bool IsDashed() const { return m_dashed; }
  bool IsHighlighted() const { return m_highlighted; }

private:
  OdGePoint3d m_base, m_end;
  bool m_dashed, m_highlighted;
};
