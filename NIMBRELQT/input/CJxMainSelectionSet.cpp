/*
 * Extends the plain selection set with callbacks to its owner, called after the base class has
 * done its work, so a listener finds the set already changed. Either callback may be empty.
 */
#include "CJxMainSelectionSet.h"
#include <CJxSelectionSetReactor.h>

void CJxMainSelectionSet::OnObjectRemoved(const OdDbObjectId& id)
{
  CJxSelectionSetImpl::OnObjectRemoved(id);
  if (onRemoved)
    onRemoved(id);
}

void CJxMainSelectionSet::OnSelectionEnded(bool changed)
{
  CJxSelectionSetImpl::OnSelectionEnded(changed);
  if (onSelectionEnded)
    onSelectionEnded();
}

void CJxMainSelectionSet::Clear()
{
  CJxSelectionSetImpl::Clear();
  if (onSelectionEnded)
    onSelectionEnded();
}

void CJxMainSelectionSet::Update(const OdDbObjectId& id)
{
  if (!IsMember(id))
    return;
  for (CJxSelectionSetReactor* reactor : reactors())
    reactor->OnObjectModified(id);
  if (onSelectionEnded)
    onSelectionEnded();
}

void CJxMainSelectionSet::LayerModified(const OdDbObjectId&)
{
  // The layer is not compared with the members' layers; a non-empty set is reason enough.
  if (!IsEmpty() && onSelectionEnded)
    onSelectionEnded();
}
