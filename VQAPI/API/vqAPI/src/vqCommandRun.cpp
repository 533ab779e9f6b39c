#include "vqCommandRun.h"
#include "vqApplication_o.h"
#include "vqCommandEcho.h"
#include "vqDocument_o.h"
#include "vqResBufHelper.h"
#include "vqUnknownCommandWatch.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>

namespace {

// Puts the document's command echo and its no-undo flag back when the run
// ends, also when the command throws: an add-in's failed command must not
// leave the drawing silent or without undo.
class RunState
{
public:
  RunState(vqApplication_o* app, vqDocument_o* document, CJxDatabase* database)
    : m_pApp(app)
    , m_pDocument(document)
    , m_pDatabase(database)
    , m_echo(database)
  {
  }
  RunState(RunState const&) = delete;
  RunState& operator=(RunState const&) = delete;
  ~RunState()
  {
    // Without an API document the drawing, which the caller holds, gets its
    // echo back all the same.
    if (!m_pDocument) {
      m_echo.restore();
      return;
    }
    // The command may have closed the document or ended the application.
    if (m_pApp != vqApplication_o::GetVqApplication() || !m_pApp->isLiveDocument(m_pDocument))
      return;
    m_pDocument->EnableNoUndoForCommand(false);
    if (m_pDocument->GetJXDocument() && m_pDocument->GetJxDatabase() == m_pDatabase)
      m_echo.restore();
  }
  vqCommandEcho& echo() { return m_echo; }

private:
  vqApplication_o* m_pApp;
  vqDocument_o* m_pDocument;
  CJxDatabase* m_pDatabase;
  vqCommandEcho m_echo;
};

} // namespace

int vqCommandRun::runCommand(CJxDocument* document, OdResBufPtr chain, bool hidden, vqRunCommandError_e* error,
                             bool quiet)
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  CJxSystemServices* hub = GetJxSystemServices();
  if (!app || !hub)
    return 0;
  CJxDatabasePtr db;
  vqDocument_o* apiDocument = nullptr;
  if (document) {
    db = document->GetJxDatabase();
    if (db.isNull())
      return 0;
    apiDocument = app->getDocument(document);
  }

  CJxSystemServices::CJxExpressionParserData data;
  data.m_bSuppressSystemOutput = quiet;
  data.m_bSuppressCommandOutput = quiet;
  data.m_bSuppressCommandNames = hidden;
  data.m_bDisableHistory = hidden;
  data.m_bAllowHiddenCommands = true;

  // The chain goes with an end item (the caller's chain is extended in
  // place); the host's parser takes it as the end of the input, never as an
  // Enter.
  chain = vqResBufHelper::create(chain, OdResBuf::newRb(5000));
  OdResBufPtr result;
  bool unknown = false;
  {
    RunState state(app, apiDocument, db.get());
    state.echo().set(hidden ? 0 : 1);
    if (apiDocument)
      apiDocument->EnableNoUndoForCommand(true);
    vqUnknownCommandWatch watch;
    result = hub->SendStringToExecute(document, &data, chain);
    unknown = watch.sawUnknownCommand();
  }
  if (result.isNull())
    return 0;
  if (result->restype() == -5002) {
    if (error)
      *error = vqRunCommand_Canceled;
    return 1;
  }
  // Every other reply is no cancellation: the error says so, and only a
  // normal end of a command that exists is a success.
  if (error)
    *error = vqRunCommand_Succeeded;
  return !unknown && result->restype() == 5000 ? 1 : 0;
}

