#include "vqTracker_o.h"
#include "vqMathPoint_o.h"
#include <vqTrackerEvents.h>

vqTracker_o::vqTracker_o(vqObject* parent)
{
  setVqType(vqTrackerType);
  if (parent)
    setVqParent(parent);
  // The current point is the tracker's child and goes with it.
  m_pPoint = new vqMathPoint_o(this);
}

vqTracker_o::~vqTracker_o() = default;

int vqTracker_o::IsSame(vqTracker* other)
{
  return other == this;
}

int vqTracker_o::RegisterEvents(vqTrackerEvents* events)
{
  m_pEvents = events;
  return 1;
}

int vqTracker_o::UnRegisterEvents(vqTrackerEvents* events)
{
  if (events && events != m_pEvents)
    return 0;
  m_pEvents = nullptr;
  return 1;
}

int vqTracker_o::AddTemporaryEntity(vqObject* entity)
{
  if (!entity || m_entities.contains(entity))
    return 0;
  m_entities.append(entity);
  return 1;
}

int vqTracker_o::RemoveTemporaryEntity(vqObject* entity)
{
  return entity && m_entities.removeOne(entity);
}

void vqTracker_o::SetValue(OdGePoint3d const& point)
{
  m_pPoint->m_point = point;
  if (m_pEvents)
    m_pEvents->UpdateNotify(m_pPoint);
}
