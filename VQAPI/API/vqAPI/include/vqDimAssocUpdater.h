#pragma once
// vqDimAssocUpdater: keeps copied dimensions associative. Each copy is
// recorded with its source; updateDimAssocs then points the association of
// every copied dimension at the copies of the geometry it measures where
// that geometry was copied in the same batch (the copied geometry reacts
// to the copy's association instead of the source's), and leaves it on the
// source geometry otherwise. A copy whose association names nothing loses
// it. A copied leader holds the copy of its annotation where that was
// copied with it, else the source's annotation, which then reacts to both.
// Lives for one copy operation and keeps the copies open until then.
#include <OdDbObject.h>
#include <OdDbObjectId.h>
#include <map>

class OdDbLeader;

class vqDimAssocUpdater
{
public:
  // mirrored: the copies are mirror images, whose arcs run the other way,
  // so a reference to an arc's start becomes one to its end and back.
  explicit vqDimAssocUpdater(bool mirrored = false)
    : m_mirrored(mirrored)
  {
  }
  virtual ~vqDimAssocUpdater() { copies.clear(); }

  // A later copy of the same source replaces the earlier one.
  virtual void addCopy(OdSmartPtr<OdDbObject> source, OdSmartPtr<OdDbObject> copy);
  virtual void updateDimAssocs();

private:
  void updateLeader(OdDbLeader const* source, OdDbLeader* copy);
  std::map<OdDbObjectId, OdSmartPtr<OdDbObject>> copies;
  bool m_mirrored;
};
