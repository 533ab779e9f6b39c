#pragma once
// The badge of a recording document: a small filled red circle beside the
// input point, drawn over the drawing view while the recorder records.
#include <CJxTracker.h>
#include <QRect>

class CJxInputPointManager;

class CJxActionRecorderTracker : public CJxTracker {
public:
  CJxActionRecorderTracker() = default;
  // The manager whose cursor point the badge follows; null draws nothing.
  void SetInputPointManager(const CJxInputPointManager* manager) { m_manager = manager; }
  void Update(CJxInputPointManager*) override {}
  void DrawGraphics(CJxTrackerDrawer& drawer) const override;
  CJxString GetName() const override { return CJxString(L"CJxActionRecorderTracker"); }
  // The circle in pixels from the input point: diameter 10, its centre 15
  // to the right and 15 above.
  static QRect BadgeRect();

private:
  const CJxInputPointManager* m_manager = nullptr;
};
