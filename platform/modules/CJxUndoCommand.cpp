#include "CJxUndoCommand.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbDatabase.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <QCoreApplication>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxUndoCommand", text); }
OdString od(const QString& text) { return OdString(text.toStdWString()); }
} // namespace

void CJxUndoCommand::execute(OdEdCommandContext* pCmdCtx)
{
  auto* context = dynamic_cast<CJxCommandContext*>(pCmdCtx);
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  OdDbDatabase* database = document ? document->GetJxDatabase() : nullptr;
  OdEdUserIO* io = pCmdCtx ? pCmdCtx->userIO() : nullptr;
  if (!database)
    throw OdError(eNoDatabase);
  if (m_redo ? !database->hasRedo() : !database->hasUndo()) {
    if (io)
      io->putString(od(m_redo ? tr("Nothing to redo.") : tr("Nothing to undo.")));
    return;
  }
  if (m_redo)
    database->redo();
  else
    database->undo();
}
