/*
 * Carries out the reference-edit undo steps on the top entry of whichever stack the caller passes,
 * and updates the document's display to match. The entry operations tolerate a null or empty
 * stack: they change nothing, or return false or a default value. ShowEdit does not consult the
 * stacks; it works from its arguments and the current profile's preferences.
 */
#include "CJxRefEditUndoTargetImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxWorkingSelectionSet.h"
#include <CJxDatabase.h>
#include <CJxDisplayDevice.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRefEditHistory.h>
#include <CJxSystemServices.h>
#include <OdDbObject.h>

void CJxRefEditUndoTargetImpl::MoveTop(CJxRefEditHistory* from, CJxRefEditHistory* to)
{
  if (!from || !to)
    return;
  if (CJxRefEditSettings* top = from->Top()) {
    // Push comes first because top points into the source stack, and Pop destroys that entry.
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
  // Written only on success, so on false the caller's id keeps its earlier value.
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
  // Without an entry the caller gets a default vector, with no sign that the entry was absent.
  return top ? top->GetBaseTranslation() : OdGeVector3d();
}

void CJxRefEditUndoTargetImpl::SetBaseTranslation(CJxRefEditHistory* stack, const OdGeVector3d& translation)
{
  if (CJxRefEditSettings* top = stack ? stack->Top() : nullptr)
    top->SetBaseTranslation(translation);
}

void CJxRefEditUndoTargetImpl::ShowEdit(CJxDocument* document, CJxDatabase* drawing, bool entered,
                                        const OdDbObjectIdArray& ids, const OdDbObjectId&)
{
  if (CJxDocumentImpl* doc = dynamic_cast<CJxDocumentImpl*>(document))
    if (CJxWorkingSelectionSet* set = doc->GetJxWorkingSelectionSet()) {
      if (entered)
        set->SetIdArray(ids, false);
      else
        set->Clear();
    }
  // The selection above is already updated, so a missing device or profile skips just the
  // background colour.
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferencesDisplay* display = profile && profile->GetPreferences() ? profile->GetPreferences()->Display() : nullptr;
  if (!device || !display)
    return;
  // A null drawing counts as model space, which also avoids dereferencing it.
  const bool model = !drawing || drawing->getActiveLayoutBTRId() == drawing->getModelSpaceId();
  const unsigned color = entered ? display->GetRefeditBackgrndColor()
                         : model ? display->GetGraphicsWinModelBackgrndColor()
                                 : display->GetGraphicsWinLayoutBackgrndColor();
  // The mask forces the alpha byte to opaque: 0x00203040 becomes 0xFF203040.
  device->SetBackgroundColor(QRgb(0xFF000000u | color));
}
