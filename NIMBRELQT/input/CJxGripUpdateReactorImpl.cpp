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

void CJxGripUpdateReactorImpl::commandEnded(const OdString&)
{
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  CJxMainSelectionSet* main = document ? document->GetJxMainSelectionSet() : nullptr;
  if (!main)
    return;
  const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  const CJxCommandToken* token = context ? context->GetActiveCommandToken() : nullptr;
  const OdEdCommand* command = token ? token->GetCommand() : nullptr;
  if (token && token->UsedPickFirst() && !(command && (command->flags() & kKeepsPickFirst)) &&
      (context->GetCommandStackDepth() == 1 || (context->GetCommandStackDepth() >= 2 && context->IsLISPActive())) &&
      !token->IsLISPRegisteredCommand())
    main->Clear();
  main->SetRemoveMode(false);
}
