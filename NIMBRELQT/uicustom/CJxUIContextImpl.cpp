/*
 * Turns a command definition into a macro call: it checks that the definition can run, derives the
 * output options from MENUECHO, and sends the command text to the active document.
 */
#include "CJxUIContextImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxSendCommand.h"
#include <CJxHostAppServices.h>
#include <CJxSystemServices.h>

void CJxUIContextImpl::OnCommand(const CJxUIItemDefinition* definition)
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* impl = dynamic_cast<const CJxUIItemDefinitionImpl*>(definition);
  if (!impl || !services || impl->IsObsolete())
    return;
  CJxDocument* document = ACTIVE_DOCUMENT();
  // A definition that needs no drawing goes on with a null document.
  if (!document && impl->IsDocumentRequired())
    return;
  const CJxString command = impl->GetCommand();
  auto* host = dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices());
  // MENUECHO 3 has bit 2 set and is quiet, 1 is not; without host services output stays on.
  const bool quiet = host && (host->getMENUECHO() & 2);
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bSuppressSystemOutput = quiet;
  data.m_bSuppressCommandOutput = quiet;
  data.m_bIgnoreWhiteSpace = false;
  data.m_bAllowHiddenCommands = impl->GetId() == L"ID_DESELECTALL";
  JxSendMacro(document, &data, command);
}
