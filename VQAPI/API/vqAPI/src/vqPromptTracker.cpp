/*
 * Connects an API tracker to the host's tracker interface: the cursor position goes into the
 * tracker, and its temporary entities come out as line segments for drawing.
 */
#include "vqPromptTracker.h"
#include "vqTracker_o.h"
#include "vqDbObject.h"
#include <CJxInputPointManager.h>
#include <OdDbCurve.h>
#include <OdDbLine.h>
#include <OdError.h>

vqPromptTracker::vqPromptTracker(vqTracker_o* tracker)
  : m_pTracker(tracker)
{
}

vqPromptTracker::~vqPromptTracker() = default;

void vqPromptTracker::Update(CJxInputPointManager* manager)
{
  if (m_pTracker && manager)
    m_pTracker->SetValue(manager->GetFinalCursorPoint());
}

void vqPromptTracker::DrawTracker(std::vector<OdGePoint3d>& segments) const
{
  if (!m_pTracker)
    return;
  const int kPieces = 64;
  // Items that are not database objects, or not curves, are skipped.
  for (vqObject* item : m_pTracker->temporaryEntities()) {
    vqDbObject* object = dynamic_cast<vqDbObject*>(item);
    if (!object)
      continue;
    try {
      OdDbObjectPtr kit = object->GetObjectPtr(false, false);
      OdDbCurve* curve = OdDbCurve::cast(kit.get()).get();
      double start = 0, end = 0;
      if (!curve || curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk)
        continue;
      // A line needs only its two ends; other curves are cut into 64 equal steps of their
      // parameter.
      const int pieces = OdDbLine::cast(curve).isNull() ? kPieces : 1;
      OdGePoint3d from;
      if (curve->getPointAtParam(start, from) != eOk)
        continue;
      for (int i = 1; i <= pieces; ++i) {
        OdGePoint3d to;
        // For a parameter range from 0 to 6.28, step 16 of 64 is evaluated at 1.57. If a point
        // fails, the segments found so far are kept.
        if (curve->getPointAtParam(start + (end - start) * i / pieces, to) != eOk)
          break;
        // Points are stored in pairs, so inner points appear twice: 64 pieces give 128 points.
        segments.push_back(from);
        segments.push_back(to);
        from = to;
      }
    } catch (const OdError&) {
    }
  }
}

CJxString vqPromptTracker::GetName() const
{
  return CJxString(L"vqPromptTracker");
}
