#pragma once
// The pointer side of a document's input: the trackers drawn while a
// prompt waits, the cursor point, the base point of rubber bands, the
// object-snap mode, the working plane, the switches of the pointer aids of
// the innermost input context, and the listeners of the prompts. The
// document's user-input object extends it with its stack of input
// contexts.
#include "CJxGrips.h"
#include "CJxHitTestInfoImpl.h"
#include "CJxInputContext.h"
#include "CJxObjectSnap.h"
#include "CJxOsnapPoint.h"
#include <CJxInputPointManager.h>
#include <OdGeMatrix3d.h>
#include <OdGePlane.h>
#include <memory>
#include <unordered_set>
#include <vector>

class CJxDocument;
class CJxTracker;
class CJxTrackerDrawer;
class CJxView;
class CJxInputContextReactor;

class CJxInputPointManagerImpl : public CJxInputPointManager {
public:
  explicit CJxInputPointManagerImpl(CJxDocument* document);
  ~CJxInputPointManagerImpl() override;

  // The stack of input contexts belongs to the user-input object.
  virtual CJxInputContext* GetCurrentInputContext() = 0;
  virtual const CJxInputContext* GetCurrentInputContext() const = 0;
  virtual int GetInputContextCount() const = 0;
  virtual bool IsPending() const = 0;

  CJxDocument* GetJxDocument() const { return m_document; }
  CJxHitTestInfoImpl& GetHitTestInfo() { return m_hitTest; }

  // Trackers: updated when the pointer moves, drawn while a prompt waits.
  void AddTracker(CJxTracker* tracker, bool cached = false);
  void RemoveTracker(CJxTracker* tracker);
  const std::vector<CJxTracker*>& GetTrackers() const { return m_trackers; }
  void UpdateTrackers(QEvent* event) override;
  // The segments all trackers draw now.
  std::vector<OdGePoint3d> GetTrackerSegments() const;
  // Lets every tracker draw its temporary graphics with the drawer.
  void DrawTrackerGraphics(CJxTrackerDrawer& drawer) const;

  // Temporary vectors (world points, a colour number, highlighted or not)
  // drawn over the view of the document until its next redraw.
  struct GrVector {
    OdGePoint3d from, to;
    int color = 7;
    bool highlight = false;
  };
  void AddGrVecsVector(const CJxView* view, int color, const OdGePoint3d& from, const OdGePoint3d& to,
                       bool highlight);
  const std::vector<GrVector>& GetGrVecs() const { return m_grVecs; }
  void ClearGrVecs() { m_grVecs.clear(); }

  // Entities drawn otherwise until the next redraw of the whole display:
  // mode 1 shows one again, 2 leaves it out of the picture, 3 draws it
  // highlighted, 4 ends its highlighting; false for another mode.
  bool SetRedrawState(const OdDbObjectId& entity, int mode);
  void ClearRedrawStates();
  const std::unordered_set<OdDbStub*>& GetUndrawn() const { return m_undrawn; }
  const std::vector<OdDbObjectId>& GetRedrawHighlighted() const { return m_redrawLit; }

  // The drag mode's rubber band from the first point to the cursor: mode 0
  // none, 1 a line (through the second point when given), 2 a rectangle;
  // -1 ends the drag mode. 5100, or -5001 for another mode or a band
  // without its first point.
  int SetDragMode(int mode, const OdGePoint3d* first, const OdGePoint3d* second);
  int GetDragMode() const { return m_dragMode; }

  // The pointer moved to a drawing point (from the view, or from a test).
  void SetCursorPoint(const OdGePoint3d& point);
  // The object-snap or tracking point found for the cursor, else the
  // cursor as the grid snap and ortho place it.
  OdGePoint3d GetFinalCursorPoint() const override;
  bool HasCursorPoint() const override { return m_cursorGiven; }
  // Where the rubber band ends: the pointer, on the snap lattice while
  // SNAPMODE is on and on the horizontal or vertical through the base point
  // while ORTHOMODE is on, as long as a prompt asks a point (never for the
  // objects a selection picks; typed points are never changed).
  OdGePoint3d GetRubberLinePoint() const;
  // The pointer's own point, whatever the aids.
  OdGePoint3d GetPointerPoint() const { return m_cursor; }
  // The cursor on the snap lattice: true while the grid snap moves it (the
  // cross-hairs are drawn there).
  bool GetSnappedCursorPoint(OdGePoint3d& point) const;
  bool IsPickInView(const QPoint& windowPosition) const override;

  void SetBasePoint(const OdGePoint3d* point);
  bool GetBasePoint(OdGePoint3d& point) const;
  // Object tracking: a path from a tracking base point, or along the
  // extension of a curve or parallel to one, on which the cursor lies.
  struct OtrackCurve {
    OdGePoint3d origin;
    OdGeVector3d direction;
    // The snap point the path starts from (its mode says which kind of
    // tracking found it: 13 extension, 14 parallel, else a base point's).
    CJxOsnapPointImpl source;
  };
  bool GetOtrackPoint(OdGePoint3d& point) const
  {
    const OtrackCurve* first = nullptr;
    const OtrackCurve* second = nullptr;
    return GetOtrackPointAndCurves(point, first, second);
  }
  bool GetOtrackPointAndCurves(OdGePoint3d& point, int& curves) const
  {
    const OtrackCurve* first = nullptr;
    const OtrackCurve* second = nullptr;
    const bool found = GetOtrackPointAndCurves(point, first, second);
    curves = found ? (first ? 1 : 0) + (second ? 1 : 0) : 0;
    return found;
  }
  // The tracking point of the cursor with the one or two paths it lies on.
  bool GetOtrackPointAndCurves(OdGePoint3d& point, const OtrackCurve*& first, const OtrackCurve*& second) const;
  // A point object tracking starts paths from (horizontal and vertical
  // through it); temporary: dropped when the prompt's input ends.
  void AddOtrackBasePoint(const CJxOsnapPoint* point, bool temporary);
  const std::vector<CJxOsnapPointImpl>& GetOtrackBasePoints() const { return m_otrackBases; }
  void ClearOtrackBasePoints();

  // The object-snap point of the cursor (or of the primary point); with
  // recompute, found anew at the primary point when there is none. Null
  // when none.
  const CJxOsnapPoint* GetOsnapPoint(bool recompute);
  const CJxOsnapPoint* GetOsnapPoint() const { return m_osnap.get(); }
  bool GetOsnapPoint(OdGePoint3d& point) const
  {
    if (m_osnap)
      point = m_osnap->GetPoint();
    return m_osnap != nullptr;
  }
  // Sets (a copy of) the snap point, or clears it with null.
  void SetOsnapPoint(const CJxOsnapPoint* point);

  // An object-snap override waits for its pick: its own mode applies to
  // the cursor and the primary point, whatever the prompt.
  void EnableOsnapOverride(bool on);
  bool IsOsnapOverride() const { return m_override; }
  // Whether the waiting prompt asks a point, so that the running snap
  // modes apply to the cursor: some prompt waits here. The user-input
  // object leaves out its selections.
  virtual bool IsPointAsked() const { return IsPending(); }
  // While one lives the points asked are a selection's (the other corner
  // of the window a pick on empty space opens): no running snap applies.
  class SelectionPoints {
  public:
    explicit SelectionPoints(CJxInputPointManagerImpl* manager)
      : m_manager(manager), m_was(manager && manager->m_selectionPoints)
    {
      if (m_manager)
        m_manager->m_selectionPoints = true;
    }
    ~SelectionPoints()
    {
      if (m_manager)
        m_manager->m_selectionPoints = m_was;
    }
    SelectionPoints(const SelectionPoints&) = delete;
    SelectionPoints& operator=(const SelectionPoints&) = delete;

  private:
    CJxInputPointManagerImpl* m_manager;
    bool m_was;
  };

  // The running snap modes of the waiting prompt (OSMODE bits; 0x4000
  // suppresses them and keeps them).
  void SetCurrentOSMODE(OdInt16 mode) { m_osmode = mode; }
  OdInt16 GetCurrentOSMODE() const { return m_osmode; }
  // The target box of the snaps: half its side in drawing units (APERTURE
  // pixels of the active view).
  double OsnapAperture() const;
  // The graphics of model space the snaps look in: for the running modes
  // those the active view keeps, with the drawing's changes taken in; null
  // (made anew) for an override and before the view has made its own.
  class CJxScene* SnapScene() const;

  // The primary point of the innermost input context; the snap (and the
  // tracking) of the running modes is found anew at it.
  void SetPrimaryPoint(const OdGePoint3d& point, bool explicitPick);
  OdGePoint3d GetPrimaryPoint() const;

  // A prompt's own plane, kept until input is back at the idle level.
  void SetWorkingPlane(const OdGePlane& plane)
  {
    m_plane = plane;
    m_planeGiven = true;
  }
  OdGePlane GetWorkingPlane() const override { return m_planeGiven ? m_plane : CurrentUcsPlane(); }
  void ForgetWorkingPlane() { m_planeGiven = false; }
  OdGeMatrix3d WorldToWorkingPlaneMatrix() const;

  void AddReactor(CJxInputContextReactor* reactor);
  void RemoveReactor(CJxInputContextReactor* reactor);
  std::vector<CJxInputContextReactor*> GetReactors() const { return m_reactors; }

  // Switches of the innermost input context.
  void EnableOsnapCalculation(bool on) { enable(CJxInputContext::kOsnap, on); }
  bool IsOsnapCalculationEnabled() const { return enabled(CJxInputContext::kOsnap); }
  void EnableOtrackCalculation(bool on) { enable(CJxInputContext::kOtrack, on); }
  bool IsOtrackCalculationEnabled() const { return enabled(CJxInputContext::kOtrack); }
  void EnableOrthoCalculation(bool on) { enable(CJxInputContext::kOrtho, on); }
  bool IsOrthoCalculationEnabled() const { return enabled(CJxInputContext::kOrtho); }
  void EnableGripsCalculation(bool on) { enable(CJxInputContext::kGrips, on); }
  bool IsGripsCalculationEnabled() const { return enabled(CJxInputContext::kGrips); }
  void EnableSnapCalculation(bool on) { enable(CJxInputContext::kSnap, on); }
  bool IsSnapCalculationEnabled() const { return enabled(CJxInputContext::kSnap); }
  void EnableOtrackPolarCalculation(bool on) { enable(CJxInputContext::kOtrackPolar, on); }
  bool IsOtrackPolarCalculationEnabled() const { return enabled(CJxInputContext::kOtrackPolar); }

  bool IsUpdateTrackersActive() const { return m_updateActive; }
  bool IsDrawTrackersActive() const { return m_drawActive; }
  int GetRibbonContextualState() const { return 0; }

  // Lets go of the trackers when the document's drawing goes.
  virtual void FinalRelease();

  // --- the tracker of the time no prompt waits (the document's; not owned)
  void SetMainTracker(CJxTracker* tracker) { m_mainTracker = tracker; }
  CJxTracker* GetMainTracker() const { return m_mainTracker; }
  // Hands an event of the drawing view to the main tracker while no
  // prompt waits (the right button also while one waits): the hit-test information takes the event's kind, the
  // pointer, the buttons and modifiers (and the wheel's delta); the drag
  // data it may hold is cleared afterwards. False when no main tracker
  // took the event.
  bool DispatchToMainTracker(QEvent* event, CJxHitTestInfoImpl::Event kind, int wheelDelta = 0,
                             double magnification = 1);
  bool IsWaitingForInput() const { return IsPending(); }

  // --- the grips of the main selection
  // The main selection changed: its entities show grips (those of the
  // kinds that have them) and are highlighted.
  void UpdateOnMainSelectionChanged(const OdArray<OdDbObjectId>& ids);
  const OdArray<OdDbObjectId>& GetHighlighted() const { return m_gripEntities; }
  // The grips as the entities are now.
  std::vector<CJxGrip> GetGrips() const;
  // The grip within GRIPSIZE pixels of the pixel of the active view.
  bool FindGripAt(const QPoint& pixel, CJxGrip& grip) const;
  // The grip under the pointer (hot), null when there is none.
  const CJxGrip* GetGripPoint() const { return m_hasHotGrip ? &m_hotGrip : nullptr; }
  void SetGripPoint(const CJxGrip* grip);

protected:
  // The XY plane of the current space's coordinate system (the world's
  // here; the document's user input reads its drawing's).
  virtual OdGePlane CurrentUcsPlane() const { return OdGePlane(); }

private:
  // The trackers changed: the view draws them anew.
  void refreshView() const;
  // Finds the snap and the tracking point of the running modes at a point.
  void computeSnaps(const OdGePoint3d& point);
  // Whether the view shows the point (through a sheet's viewport only
  // inside it).
  bool seen(const OdGePoint3d& point) const;
  // The tracking point on the paths through the base points, if any.
  void trackBasePoints(const OdGePoint3d& point);
  OdGeMatrix3d worldToEye() const;
  // The pointer's point with the grid snap, and ortho when asked, as they
  // apply now; tells whether the snap did.
  OdGePoint3d constrained(const OdGePoint3d& point, bool withOrtho, bool* snapped = nullptr) const;
  void enable(CJxInputContext::Calculation c, bool on);
  bool enabled(CJxInputContext::Calculation c) const;

  CJxDocument* m_document;
  CJxHitTestInfoImpl m_hitTest;
  std::vector<CJxTracker*> m_trackers;
  std::vector<CJxInputContextReactor*> m_reactors;
  OdGePoint3d m_cursor;
  bool m_cursorGiven = false;
  OdGePoint3d m_basePoint;
  bool m_hasBasePoint = false;
  OdInt16 m_osmode = 0;
  bool m_override = false;
  bool m_selectionPoints = false;
  std::unique_ptr<CJxOsnapPointImpl> m_osnap;
  std::vector<CJxOsnapPointImpl> m_otrackBases;
  // Curves the cursor rested on while extension or parallel snaps ran.
  std::vector<std::pair<CJxObjectSnap::Curve, OdDbFullSubentPath>> m_acquired;
  bool m_hasOtrack = false;
  OdGePoint3d m_otrackPoint;
  OtrackCurve m_otrackFirst;
  OtrackCurve m_otrackSecond;
  bool m_otrackHasSecond = false;
  OdGePlane m_plane;
  bool m_planeGiven = false;
  bool m_updateActive = false;
  bool m_drawActive = true;
  CJxTracker* m_mainTracker = nullptr;
  OdArray<OdDbObjectId> m_gripEntities;
  CJxGrip m_hotGrip;
  bool m_hasHotGrip = false;
  std::vector<GrVector> m_grVecs;
  std::unordered_set<OdDbStub*> m_undrawn;
  std::vector<OdDbObjectId> m_redrawLit;
  int m_dragMode = -1;
  std::unique_ptr<CJxTracker> m_dragBand;
};
