#pragma once
// The tracker with which the host interface drags a selection set: at each
// move of the cursor it hands the caller's scan function the cursor point
// and the identity, takes back the transformation the function made, and
// draws the set's entities through it (when DRAGMODE is above 1).
#include <CJxTracker.h>
#include <OdGeMatrix3d.h>
#include <krt_resbuf.h>

class CJxSelectionSet;

class CJxKRTDragGenTracker : public CJxTracker {
public:
  CJxKRTDragGenTracker(const CJxSelectionSet* set, krt_dragscanfn scan) : m_set(set), m_scan(scan) {}

  void DisableCursor() { m_cursorOff = true; }
  bool IsCursorDisabled() const { return m_cursorOff; }
  // The last answer of the scan function, 5000 before its first call.
  int GetScanFunctionResult() const { return m_scanResult; }
  const OdGeMatrix3d& GetMatrix() const { return m_matrix; }

  CJxString GetName() const override { return CJxString(L"CJxKRTDragGenTracker"); }
  void Update(CJxInputPointManager* manager) override;
  void DrawTracker(std::vector<OdGePoint3d>&) const override {}
  void DrawGraphics(CJxTrackerDrawer& drawer) const override;

private:
  const CJxSelectionSet* m_set;
  krt_dragscanfn m_scan;
  bool m_cursorOff = false;
  int m_scanResult = 5000;
  OdGePoint3d m_point;
  OdGeMatrix3d m_matrix;
};
