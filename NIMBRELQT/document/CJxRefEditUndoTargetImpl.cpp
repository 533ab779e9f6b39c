#include "CJxRefEditUndoTargetImpl.h"
#include <CJxRefEditHistory.h>
#include <OdDbObject.h>

void CJxRefEditUndoTargetImpl::MoveTop(CJxRefEditHistory* from, CJxRefEditHistory* to)
{
  if (!from || !to)
    return;
  if (CJxRefEditSettings* top = from->Top()) {
    to->Push(*top);
    from->Pop();
  }
}

// The block of the entry on top; false when there is none or it does not
// open (a reference whose block is gone).
bool CJxRefEditUndoTargetImpl::EditedBlock(CJxRefEditHistory* stack, const CJxString&, OdDbObjectId& block)
{
  CJxRefEditSettings* top = stack ? stack->Top() : nullptr;
  if (!top || top->GetBlock().isNull())
    return false;
  if (top->GetBlock().openObject().isNull())
    return false;
  block = top->GetBlock();
  return true;
}

void CJxRefEditUndoTargetImpl::AddToWorkingSet(CJxRefEditHistory* stack, const OdDbObjectId& id)
{
  if (CJxRefEditSettings* top = stack ? stack->Top() : nullptr)
    top->AddObject(id);
}

void CJxRefEditUndoTargetImpl::RemoveFromWorkingSet(CJxRefEditHistory* stack, const OdDbObjectId& id)
{
  if (CJxRefEditSettings* top = stack ? stack->Top() : nullptr)
    top->RemoveObject(id);
}

OdGeVector3d CJxRefEditUndoTargetImpl::BaseTranslation(CJxRefEditHistory* stack)
{
  CJxRefEditSettings* top = stack ? stack->Top() : nullptr;
  return top ? top->GetBaseTranslation() : OdGeVector3d();
}

void CJxRefEditUndoTargetImpl::SetBaseTranslation(CJxRefEditHistory* stack, const OdGeVector3d& translation)
{
  if (CJxRefEditSettings* top = stack ? stack->Top() : nullptr)
    top->SetBaseTranslation(translation);
}
