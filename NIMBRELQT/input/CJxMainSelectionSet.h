#pragma once
// A document's main selection set: what is picked while no command runs
// (the pick-first selection), which commands may then take over. It
// selects in the document's drawing like any selection set; the document's
// user-input object keeps it for the document's whole life and hears of
// what leaves it (a grip point on an entity that left goes) and of every
// selection that ended.
#include <CJxSelectionSetImpl.h>
#include <functional>

class CJxMainSelectionSet : public CJxSelectionSetImpl {
public:
  explicit CJxMainSelectionSet(OdDbDatabase* database) : CJxSelectionSetImpl(database) {}
  // Told after an entity left the set and after each selection operation.
  std::function<void(const OdDbObjectId& id)> onRemoved;
  std::function<void()> onSelectionEnded;
  // Emptied: told as the end of a selection.
  void Clear() override;
  // A member was changed: its reactors hear of it and its grips are made
  // anew. A layer was changed: the grips of the members are made anew (a
  // member on it may look different now).
  void Update(const OdDbObjectId& id);
  void LayerModified(const OdDbObjectId& layerId);

protected:
  void OnObjectRemoved(const OdDbObjectId& id) override;
  void OnSelectionEnded(bool changed) override;
};
