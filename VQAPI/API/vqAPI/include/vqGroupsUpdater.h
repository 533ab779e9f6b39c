#pragma once
// vqGroupsUpdater: keeps the groups of copied entities together. Each copy
// of a group member is recorded under the source's group and leaves that
// group; Update then makes one new anonymous group per source group holding
// its members' copies, so the copies group among themselves and the source
// groups stay as they were. A source's groups are those its reactors name
// and those of the drawing's group dictionary that list it (a drawing
// written by another program may leave the members without the reactor).
// Lives for one copy operation.
#include <OdDbEntity.h>
#include <OdDbObjectId.h>
#include <map>
#include <vector>

class vqGroupsUpdater
{
public:
  // Records the copy (already in the drawing) under every group of the
  // source and takes the copy out of those groups.
  void Add(OdDbEntity const* source, OdDbEntity* copy);
  // Makes the anonymous groups; nothing when nothing was recorded.
  void Update();

private:
  // The groups of the drawing's dictionary that list the entity.
  std::vector<OdDbObjectId> listing(OdDbObjectId const& entity);

  std::vector<OdDbObjectId> m_order;                            // groups, first seen first
  std::map<OdDbObjectId, std::vector<OdDbObjectId>> m_copies; // group -> copies
  bool m_bListed = false;                                      // m_listed read
  std::vector<std::pair<OdDbObjectId, std::vector<OdDbObjectId>>> m_listed; // group -> members
};
