#include "CJxVQAPIHelperImpl.h"
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>

int CJxVQAPIHelperImpl::DoPaperSpaceSelection(std::unique_ptr<CJxSelectionSet>& set, const CJxString& prompt,
                                              const krt_resbufW* filter, OdArray<OdGePoint3d>& points,
                                              std::vector<CJxTracker*>* trackers, int removeFlags)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  if (!io || !set)
    return -5001;
  return io->DoPaperSpaceSelection(prompt, set.get(), filter, points, removeFlags, trackers);
}
