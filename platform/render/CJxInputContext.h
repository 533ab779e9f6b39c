#pragma once
// One level of input: what a prompt keeps while it waits (its primary
// point, its object-snap points, the count of its waiting loops) and its
// switches of the pointer aids, so that a nested prompt can change them
// without touching the prompt it interrupted.
#include <OdGePoint3d.h>
#include <vector>

class CJxDocument;

class CJxInputContext {
public:
  enum Calculation { kOsnap, kOtrack, kOrtho, kGrips, kSnap, kOtrackPolar, kCalculationCount };

  explicit CJxInputContext(CJxDocument* document) : m_document(document) {}
  virtual ~CJxInputContext() = default;
  CJxDocument* GetDocument() const { return m_document; }

  // The point the pointer aids start from: the last point given or picked.
  const OdGePoint3d& GetPrimaryPoint() const { return m_primaryPoint; }
  void SetPrimaryPoint(const OdGePoint3d& point, bool explicitPick)
  {
    m_primaryPoint = point;
    m_primaryPicked = explicitPick;
  }
  bool IsPrimaryPointPicked() const { return m_primaryPicked; }

  std::vector<OdGePoint3d>& GetOsnapPointNodes() { return m_osnapNodes; }
  void ClearOsnapPointNodes() { m_osnapNodes.clear(); }

  // Loops of this context that wait for input now.
  int GetWaitingCount() const { return m_waiting; }
  void IncrementWaiting() { ++m_waiting; }
  void DecrementWaiting() { if (m_waiting > 0) --m_waiting; }

  // Whether a selection of this context may be ended by Escape.
  bool IsSelectionAbortAllowed() const { return m_abortAllowed; }
  void SetSelectionAbortAllowed(bool on) { m_abortAllowed = on; }

  bool IsCalculationEnabled(Calculation c) const { return m_enabled[c]; }
  // Stores the switch; for object snap, object tracking and ortho a change
  // also drops the state computed so far, so the next move computes it anew.
  void EnableCalculation(Calculation c, bool on);
  // How often the computed state of a calculation was dropped.
  unsigned GetCalculationResets(Calculation c) const { return m_resets[c]; }

  bool IsWorkingPlaneValid() const { return m_planeValid; }
  void SetWorkingPlaneValid(bool on) { m_planeValid = on; }

  // Lets go of what the context holds before it goes.
  virtual void FinalRelease() { m_osnapNodes.clear(); }

private:
  CJxDocument* m_document;
  OdGePoint3d m_primaryPoint;
  bool m_primaryPicked = false;
  std::vector<OdGePoint3d> m_osnapNodes;
  int m_waiting = 0;
  bool m_abortAllowed = true;
  bool m_enabled[kCalculationCount] = {true, true, true, true, true, true};
  unsigned m_resets[kCalculationCount] = {0, 0, 0, 0, 0, 0};
  bool m_planeValid = false;
};
