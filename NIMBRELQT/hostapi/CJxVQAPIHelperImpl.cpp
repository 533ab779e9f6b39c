/*
 * Serves the automation interface from a document, passing a paper-space pick to the active
 * document's user input and reading the calling function's name from a LISP engine.
 */
#include "CJxVQAPIHelperImpl.h"
#include "CJxDocumentImpl.h"
#include <CJxLISP.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>

int CJxVQAPIHelperImpl::DoPaperSpaceSelection(std::unique_ptr<CJxSelectionSet>& set, const CJxString& prompt,
                                              const krt_resbufW* filter, OdArray<OdGePoint3d>& points,
                                              std::vector<CJxTracker*>* trackers, int removeFlags)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  // An empty set pointer fails here, before the user is asked for anything.
  if (!io || !set)
    return -5001;
  return io->DoPaperSpaceSelection(prompt, set.get(), filter, points, removeFlags, trackers);
}

bool CJxVQAPIHelperImpl::GetLISPFuncName(CJxDocument* document, QString& name)
{
  name.clear();
  auto* impl = dynamic_cast<CJxDocumentImpl*>(document);
  CJxLISP* engine = impl ? impl->GetJxLISP() : nullptr;
  if (!engine)
    return false;
  // The name is answered in capitals, and an empty one counts as failure.
  name = QString::fromWCharArray(engine->CallingFunctionName()).toUpper();
  return !name.isEmpty();
}
