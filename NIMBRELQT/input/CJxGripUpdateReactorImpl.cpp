/*
 * Finds the document a finished command belongs to and settles its main selection: first the
 * possible emptying, then the return to add mode.
 */
#include "CJxGripUpdateReactorImpl.h"
#include "CJxCommandContextImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxMainSelectionSet.h"
#include <CJxCommandToken.h>
#include <CJxSystemServices.h>
#include <OdEdCommand.h>

namespace {
// Commands that keep the pick-first selection they were given.
const OdInt32 kKeepsPickFirst = 0x4000000;
}

void CJxGripUpdateReactorImpl::commandEnded(OdEdCommand* command, OdEdCommandContext* context)
{
  // A null context, or one that is no document, falls back to the active document.
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(context);
  if (!document)
    document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  CJxMainSelectionSet* main = document ? document->GetJxMainSelectionSet() : nullptr;
  if (!main)
    return;
  const CJxCommandContextImpl* commands = CJxCommandContextImpl::FromDocument(document);
  const CJxCommandToken* token = commands ? commands->GetActiveCommandToken() : nullptr;
  // A depth of 1 is a command run on its own; a deeper one counts only while LISP is active, so a
  // command nested in another leaves the selection alone.
  if (token && token->UsedPickFirst() && !(command && (command->flags() & kKeepsPickFirst)) &&
      (commands->GetCommandStackDepth() == 1 || (commands->GetCommandStackDepth() >= 2 && commands->IsLISPActive())) &&
      !token->IsLISPRegisteredCommand())
    main->Clear();
  main->SetRemoveMode(false);
}
