#pragma once
// The intersection and apparent-intersection overrides in two stages: the
// one curve under the first pick is taken, and at the second pick the
// extensions of it and of the curve under the cursor are intersected (in
// space, or for the apparent intersection as the view shows them); the
// crossing nearest the cursor on the screen becomes the snap point.
#include <CJxOsnapPoint.h>
#include <CJxTracker.h>
#include <OdDbFullSubentPath.h>
#include <OdGeMatrix3d.h>

class CJxInputPointManagerImpl;
class CJxView;
class OdDbObject;
class CJxSelectionSet;

class CJxUserIOExtendedIntersectionTracker : public CJxTracker {
public:
  // wrapped: the prompt's own tracker, updated and drawn first (may be null);
  // mode 6 or 12, any other mode makes the tracker do nothing.
  CJxUserIOExtendedIntersectionTracker(CJxTracker* wrapped, CJxOsnapPoint::OsnapMode mode);
  ~CJxUserIOExtendedIntersectionTracker() override;

  void Update(CJxInputPointManager* manager) override;
  void DrawTracker(std::vector<OdGePoint3d>& segments) const override;
  void DrawGraphics(CJxTrackerDrawer& drawer) const override;
  CJxString GetName() const override { return CJxString(L"CJxUserIOExtendedIntersectionTracker"); }

  const OdDbFullSubentPath& GetFirstObject() const { return m_first; }
  void SetSecondStage(bool on) { m_secondStage = on; }
  bool IsIntersectionFound() const { return m_found; }
  OdGePoint3d GetIntersectionPoint() const { return m_point; }
  // Curves only take part.
  static bool _IsSelectionAvailable(const OdDbObject* object);
  // The one curve among the entities under the primary point (through the
  // block instances that hold them); empty for none or more than one.
  static OdDbFullSubentPath GetEntityFromSSet(CJxInputPointManagerImpl* manager, const OdGePoint3d& point);
  void UpdateInternal(CJxInputPointManagerImpl* manager, CJxView* view);

private:
  CJxOsnapPoint::OsnapMode m_mode;
  CJxTracker* m_wrapped;
  OdDbFullSubentPath m_first, m_second;
  OdGePoint3d m_firstPoint, m_secondPoint;
  bool m_secondStage = false;
  bool m_found = false;
  OdGePoint3d m_point;
  // For the marker on the first curve: where the cursor is, how large a
  // pixel and how the view shows the drawing.
  OdGePoint3d m_primary;
  double m_pixel = 0;
  OdGeMatrix3d m_eye;
  bool m_ready = false;
};
