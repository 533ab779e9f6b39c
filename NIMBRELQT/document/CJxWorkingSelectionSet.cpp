/*
 * Adds single objects to the set, opening and closing a selection of its own around the add when
 * none is under way.
 */
#include "CJxWorkingSelectionSet.h"

CJxWorkingSelectionSet::CJxWorkingSelectionSet(CJxDocumentImpl* document, OdDbDatabase* database)
  : CJxSelectionSetImpl(database), m_document(document)
{
}

bool CJxWorkingSelectionSet::Append(const OdDbObjectId& id, bool)
{
  const bool ownStep = !IsSelecting();
  if (ownStep)
    BeginSelection(CJxSelectionData(CJxSelectionData::kIds, OdArray<OdGePoint3d>()));
  Add(id);
  if (ownStep)
    EndSelection();
  return true;
}
