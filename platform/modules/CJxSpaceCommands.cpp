#include "CJxSpaceCommands.h"
#include "CJxSetVarCommand.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdDbDatabase.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <QCoreApplication>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxSpaceCommand", text); }

void say(OdEdUserIO* io, const QString& text)
{
  if (io)
    io->putString(OdString(text.toStdWString()));
}
} // namespace

const OdString CJxSpaceCommand::globalName() const
{
  switch (m_kind) {
  case kSheetMode: return OdString(L"SHEETMODE");
  case kModelMode: return OdString(L"MODELMODE");
  default: return OdString(L"TILEMODE");
  }
}

void CJxSpaceCommand::execute(OdEdCommandContext* pCmdCtx)
{
  auto* context = dynamic_cast<CJxCommandContext*>(pCmdCtx);
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  OdDbDatabase* database = document ? document->GetJxDatabase() : nullptr;
  OdEdUserIO* io = pCmdCtx ? pCmdCtx->userIO() : nullptr;
  if (!database)
    throw OdError(eNoDatabase);
  if (m_kind == kTileMode) {
    CJxSetVarCommand::Run(dynamic_cast<CJxUserIO*>(io), database, CJxString(L"TILEMODE"));
    return;
  }
  if (database->getTILEMODE()) {
    say(io, tr("** Command not allowed in the Model layout **"));
    return;
  }
  if (m_kind == kSheetMode)
    say(io, tr("Already in paper space."));
  else
    say(io, tr("Viewports of a sheet cannot be entered here: the sheet stays in paper space."));
}
