#pragma once
// vqTracker_o: a tracker of the automation interface (type id 97): while a
// prompt of the command message runs, it is told where the cursor is and
// tells its listener (UpdateNotify with the point). It keeps the temporary
// entities an add-in wants shown with it, in order and without repeats.
#include <vqTracker_d.h>
#include <OdGePoint3d.h>
#include <QList>

class vqMathPoint_o;

class vqTracker_o : public vqTracker_d
{
public:
  explicit vqTracker_o(vqObject* parent);
  ~vqTracker_o() override;

  int IsSame(vqTracker* other) override;
  int RegisterEvents(vqTrackerEvents* events) override;
  int UnRegisterEvents(vqTrackerEvents* events) override;
  int AddTemporaryEntity(vqObject* entity) override;
  int RemoveTemporaryEntity(vqObject* entity) override;

  // Stores the point as the tracker's current point and raises the update
  // event with it.
  void SetValue(OdGePoint3d const& point);
  QList<vqObject*> const& temporaryEntities() const { return m_entities; }

private:
  vqTrackerEvents* m_pEvents = nullptr;
  vqMathPoint_o* m_pPoint = nullptr;
  QList<vqObject*> m_entities;
};
