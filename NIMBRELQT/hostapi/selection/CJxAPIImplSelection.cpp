// The pick-first set through the host interface, and the extended selection
// hook; each change tells the loaded applications.
#include "CJxAPIImpl.h"
#include "CJxMainSelectionSet.h"
#include "CKRTSelectReactor.h"
#include "CKRTSelectionSets.h"
#include "CJxDocumentImpl.h"

int CJxAPIImpl::krt_setpreselect(const krt_name ss)
{
  ResetVUDUZEZ();
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(GetJxDocument());
  if (!GetJxDatabase() || !document)
    return kRtError;
  CJxMainSelectionSet* pickFirst = document->GetJxMainSelectionSet();
  if (!pickFirst)
    return kRtError;
  // Only a set this interface handed out is read: a name of anything else
  // (a freed set, a made-up address) empties the pick-first set.
  CJxSelectionSet* set = ss && GetKRTSelectionSets() ? GetKRTSelectionSets()->GetSS(ss) : nullptr;
  if (set)
    pickFirst->SetIdArray(set->GetIdArray());
  else
    pickFirst->Clear();
  krti_notify_short(12, 1);
  return kRtNormal;
}

int CJxAPIImpl::krt_setselecthookex(krt_hookexfn hook, krt_hookexfn* previous)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  CKRTSelectReactor* reactor = GetSelectReactor();
  if (previous)
    *previous = reactor->GetExHookProc();
  reactor->SetExHookProc(hook);
  reactor->SetExSelectionSet(nullptr);
  return kRtNormal;
}

int CJxAPIImpl::krt_delselecthookex()
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  CKRTSelectReactor* reactor = GetSelectReactor();
  reactor->SetExHookProc(nullptr);
  reactor->SetExSelectionSet(nullptr);
  krti_notify_short(19, 0);
  return kRtNormal;
}
