/*
 * Runs a veto round through flag bits in the reactors: AllowVeto opens it, and IsVeto collects the
 * answer and closes it. Other objects are skipped.
 */
#include "CJxEditorReactor.h"

bool CJxEditor::IsVeto(const OdRxObjectPtrArray& reactors)
{
  bool vetoed = false;
  for (const OdRxObjectPtr& object : reactors)
    if (CJxEditorReactor* reactor = dynamic_cast<CJxEditorReactor*>(object.get())) {
      vetoed = vetoed || (reactor->VetoFlags() & CJxEditorReactor::kVetoAsked) != 0;
      // Cleared even after a veto is found, so no flag reaches the next round.
      reactor->SetVetoFlags(0);
    }
  return vetoed;
}

void CJxEditor::AllowVeto(const OdRxObjectPtrArray& reactors)
{
  for (const OdRxObjectPtr& object : reactors)
    if (CJxEditorReactor* reactor = dynamic_cast<CJxEditorReactor*>(object.get()))
      reactor->SetVetoFlags(OdUInt8(reactor->VetoFlags() | CJxEditorReactor::kVetoAllowed));
}
