#pragma once
// Carries groups over to copies: each copy recorded with its source joins
// the groups the source belongs to. A copy in another drawing joins the
// group of the same name there, made like the source's (description,
// selectable, unnamed) when that drawing has none; a copy in the source's
// own drawing joins the source's group itself.
#include <OdDbObjectId.h>
#include <utility>
#include <vector>

class OdDbEntity;

class CJxGroupsUpdater {
public:
  // Records the copy of the source; both must be in a drawing.
  void Add(const OdDbEntity* source, const OdDbEntity* copy);
  // Puts every recorded copy into its groups; how many joined one.
  int Update();

private:
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> m_copies;
};
