#include "CJxMainSelectionSet.h"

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
