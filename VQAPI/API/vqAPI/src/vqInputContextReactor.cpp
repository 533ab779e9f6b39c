/*
 * Passes the start and end of a selection prompt, and the ids picked by an entity prompt, to the
 * selection manager of the active document. Each callback looks the manager up afresh through
 * GetSelectionManager, which also stores the active document in m_pDocument for promptSet to read.
 */
#include "vqInputContextReactor.h"
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include "vqSelectionManager_o.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>

namespace {
// The selection set the active document's prompt fills now.
CJxSelectionSet* promptSet(CJxDocument* document)
{
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  return io ? io->GetJxCurrentSelectionSet() : nullptr;
}
} // namespace

vqSelectionManager_o* vqInputContextReactor::GetSelectionManager()
{
  if (!m_pApplication)
    return nullptr;
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocumentManager* documents = hub ? hub->GetJxDocumentManager() : nullptr;
  // Overwritten on each call that gets this far, with null when no document is active.
  m_pDocument = documents ? documents->GetActiveDocument() : nullptr;
  vqDocument_o* document = m_pDocument ? m_pApplication->getDocument(m_pDocument) : nullptr;
  if (!document)
    return nullptr;
  vqSelectionManager* manager = nullptr;
  document->GetSelectionManager(&manager);
  return static_cast<vqSelectionManager_o*>(manager);
}

void vqInputContextReactor::BeginSSGet(CJxUserIO*)
{
  // The lookup has to run before promptSet, because it sets the m_pDocument used there.
  if (vqSelectionManager_o* manager = GetSelectionManager())
    manager->AttachTemporarySelectionSet(promptSet(m_pDocument));
}

void vqInputContextReactor::EndSSGet(int, CJxUserIO*)
{
  if (vqSelectionManager_o* manager = GetSelectionManager())
    manager->DetachTemporarySelectionSet(promptSet(m_pDocument));
}

void vqInputContextReactor::EndEntsel(int, CJxUserIO*, const OdArray<OdDbObjectId>& picked)
{
  if (vqSelectionManager_o* manager = GetSelectionManager())
    manager->UpdateSelection(picked);
}
