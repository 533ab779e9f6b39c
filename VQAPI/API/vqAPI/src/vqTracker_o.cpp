#include "vqTracker_o.h"
#include "vqApplication_o.h"
#include "vqEntity.h"
#include "vqMathPoint_o.h"
#include <vqTrackerEvents.h>

namespace {

// An entity object over a kit entity in no drawing: one made while the
// application's temporary-entity mode was set.
bool isTemporaryEntity(vqObject* object)
{
  auto* entity = dynamic_cast<vqEntity*>(object);
  return entity && entity->GetObjectId().isNull();
}

} // namespace

vqTracker_o::vqTracker_o(vqObject* parent)
{
  setVqType(vqTrackerType);
  if (parent)
    setVqParent(parent);
  // The current point is the tracker's child and goes with it.
  m_pPoint = new vqMathPoint_o(this);
}

vqTracker_o::~vqTracker_o()
{
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->ForgetTracker(this);
}

int vqTracker_o::IsSame(vqTracker* other)
{
  return other == this;
}

int vqTracker_o::RegisterEvents(vqTrackerEvents* events)
{
  m_pEvents = events;
  return 1;
}

int vqTracker_o::UnRegisterEvents(vqTrackerEvents*)
{
  m_pEvents = nullptr;
  return 0;
}

int vqTracker_o::AddTemporaryEntity(vqObject* entity)
{
  // Only entities outside the drawing are shown with the tracker: one in
  // the drawing is drawn by the drawing already.
  if (!entity || !isTemporaryEntity(entity) || m_entities.contains(entity))
    return 0;
  m_entities.append(entity);
  return 1;
}

int vqTracker_o::RemoveTemporaryEntity(vqObject* entity)
{
  if (!dynamic_cast<vqEntity*>(entity))
    return 0;
  return m_entities.removeOne(entity);
}

void vqTracker_o::SetValue(OdGePoint3d const& point)
{
  m_pPoint->m_point = point;
  if (m_pEvents)
    m_pEvents->UpdateNotify(m_pPoint);
}
