#include "vqCommandRun.h"
#include "vqApplication_o.h"
#include "vqCommandEcho.h"
#include "vqDocument_o.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>

int vqCommandRun::runCommand(CJxDocument* document, OdResBufPtr chain, bool hidden, vqRunCommandError_e* error,
                             bool suppressNames)
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  CJxSystemServices* hub = GetJxSystemServices();
  if (!app || !hub || !document || !document->GetJxDatabase())
    return 0;
  CJxDatabasePtr db(document->GetJxDatabase());
  vqCommandEcho echo(db.get());
  if (hidden)
    echo.set(0);

  CJxSystemServices::CJxExpressionParserData data;
  data.m_bSuppressSystemOutput = hidden;
  data.m_bSuppressCommandOutput = hidden;
  data.m_bSuppressCommandNames = hidden || suppressNames;
  data.m_bDisableHistory = true;
  data.m_bAllowHiddenCommands = true;

  vqDocument_o* apiDocument = app->getDocument(document);
  if (apiDocument)
    apiDocument->EnableNoUndoForCommand(true);
  const OdResBufPtr result = hub->SendStringToExecute(document, &data, chain);
  if (app == vqApplication_o::GetVqApplication() && app->isLiveDocument(apiDocument)) {
    apiDocument->EnableNoUndoForCommand(false);
    if (apiDocument->GetJxDatabase() == db.get())
      echo.restore();
  }
  if (result.isNull())
    return 0;
  if (result->restype() == -5002) {
    if (error)
      *error = vqRunCommand_Canceled;
    return 1;
  }
  if (error)
    *error = vqRunCommand_Succeeded;
  return result->restype() == 5000;
}
