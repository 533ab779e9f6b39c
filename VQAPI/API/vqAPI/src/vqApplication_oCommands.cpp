// Commands and scripts through the application object.
#include "vqApplication_o.h"
#include "vqColorPicker_o.h"
#include "vqCommandEcho.h"
#include "vqCommandScript.h"
#include "vqDocument_o.h"
#include "vqPrompt.h"
#include "vqUnknownCommandWatch.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <QRegularExpression>
#include <QStringList>

int vqApplication_o::RunCommand(QString const& text, bool hide, vqRunCommandError_e* error)
{
  if (!error)
    return 0;
  *error = vqRunCommand_InvalidCommand;

  // A text naming NEW and a template is a new drawing from that template
  // and goes to no command line: the command word and the template's name.
  if (text.contains(QLatin1String("NEW")) && text.contains(QLatin1String(".dwt"))) {
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() == 2 && parts.at(0).trimmed().contains(QLatin1String("NEW"))) {
      const QString templateName = parts.at(1).trimmed();
      vqDocument* made = nullptr;
      if (templateName.contains(QLatin1String(".dwt")) && vqNewDocument(templateName, &made))
        *error = vqRunCommand_Succeeded;
    }
    return 1;
  }

  CJxSystemServices* hub = GetJxSystemServices();
  if (!hub)
    return 0;
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabasePtr db;
  vqDocument_o* apiDocument = nullptr;
  std::unique_ptr<vqCommandEcho> echo;
  if (document) {
    db = document->GetJxDatabase();
    if (db.isNull())
      return 0;
    echo.reset(new vqCommandEcho(db.get()));
    echo->set(hide ? 0 : 1);
    apiDocument = getDocument(document);
  }

  // A bare command name is entered by a blank after it.
  QString command = text;
  if (text.split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts).size() == 1) {
    int end = command.size();
    while (end > 0 && command.at(end - 1).isSpace())
      --end;
    command = command.left(end) + QLatin1Char(' ');
  }

  CJxSystemServices::CJxExpressionParserData data;
  data.m_bSuppressSystemOutput = hide;
  data.m_bSuppressCommandOutput = hide;
  data.m_bSuppressCommandNames = hide;
  data.m_bDisableHistory = true;

  if (apiDocument)
    apiDocument->EnableNoUndoForCommand(true);
  const std::wstring wide = command.toStdWString();
  OdResBufPtr result;
  bool unknown = false;
  {
    vqUnknownCommandWatch watch;
    result = hub->SendStringToExecute(&data, 1000, wide.c_str(), 5000);
    unknown = watch.sawUnknownCommand();
  }

  // The command closed the document it ran in.
  if (document && (_instance != this || !isLiveDocument(apiDocument) || !apiDocument->GetJXDocument())) {
    *error = vqRunCommand_Canceled;
    return 1;
  }
  if (apiDocument) {
    apiDocument->EnableNoUndoForCommand(false);
    if (echo && apiDocument->GetJxDatabase() == db.get())
      echo->restore();
  }
  if (result.isNull())
    return 0;
  if (result->restype() == -5002) {
    *error = vqRunCommand_Canceled;
    return 1;
  }
  // Any other end is no cancellation; a name that is no command, and a run
  // that ended with an error, failed.
  *error = vqRunCommand_Succeeded;
  return !unknown && result->restype() == 5000 ? 1 : 0;
}

int vqApplication_o::RunScript(QString const& path)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return 0;
  return vqCommandScript::RunScript(document, CJxString(path));
}

int vqApplication_o::GetRunningCommand(QString* name)
{
  if (!name)
    return 0;
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(ACTIVE_DOCUMENT());
  if (!context)
    return 0;
  *name = context->GetActiveCommandName().toQString();
  return 1;
}

bool vqApplication_o::AbortRunningCommandStatic()
{
  vqColorPicker_o::RejectOpenDialogs();
  // A prompt waiting in a dialog of its own is answered by the dialog's
  // cancel; a break or a cancel queued besides would be left over for the
  // next input.
  if (vqPrompt::RejectOwnDialogs() > 0)
    return true;
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxSystemServices* hub = GetJxSystemServices();
  if (!document || !hub)
    return false;
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(document);
  if (context && context->IsQuiescent()) {
    // No command runs, but an add-in may have asked for input outside any
    // (a selection left to the user): the cancel answers it.
    CJxUserIO* io = document->GetJxUserIO();
    if (io && io->IsPending())
      hub->QueueExpr(-5002, 5000);
    return true;
  }
  hub->SetUserBreak(true);
  if (context && context->IsCommandActive())
    hub->QueueExpr(-5002, 5000);
  return true;
}

int vqApplication_o::AbortRunningCommand()
{
  return AbortRunningCommandStatic();
}

int vqApplication_o::ExitApplication()
{
  QList<vqDocument*> documents;
  GetDocuments(&documents);
  for (vqDocument* d : documents) {
    AbortRunningCommandStatic();
    vqDocument_o* document = static_cast<vqDocument_o*>(d);
    bool dirty = false;
    if (document->IsDirty(&dirty) && dirty) {
      vqDocumentSaveError_e error = vqDocumentSave_GenericError;
      document->Save(&error, true);
      if (error != vqDocumentSave_Succeeded)
        return 0;
    }
  }
  CJxSystemServices* hub = GetJxSystemServices();
  if (!hub)
    return 0;
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bSuppressCommandNames = true;
  OdResBufPtr chain = OdResBuf::newRb(-5002);
  chain->setNext(OdResBuf::newRb(1000, OdString(L"_EXIT ")).get());
  // Called while a command runs (an add-in's command), the user break raised
  // above ends that command together with all input sent into it, the exit
  // among it: the exit then waits in the queue until the command is over.
  CJxDocument* active = ACTIVE_DOCUMENT();
  CJxCommandContext* context = active ? dynamic_cast<CJxCommandContext*>(active) : nullptr;
  if (context && !context->IsQuiescent()) {
    hub->QueueExpr(chain);
    return 1;
  }
  hub->SendStringToExecute(&data, chain);
  return 1;
}
