/*
 * Switches between model and paper by setting system variables of the active drawing. One class
 * serves three commands, and the kind given to its constructor decides both the name and the path
 * through execute. TILEMODE is handed to the variable command; the other two work on a sheet only
 * and set CVPORT.
 */
#include "CJxSpaceCommands.h"
#include "CJxSetVarCommand.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbViewport.h>
#include <OdResBuf.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <QCoreApplication>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxSpaceCommand", text); }

void say(OdEdUserIO* io, const QString& text)
{
  // A command context may come without user input; the message is then dropped and the switch
  // still takes place.
  if (io)
    io->putString(OdString((QLatin1Char('\n') + text).toStdWString()));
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
  // Handled before the test for the Model layout, because this command must also work from there:
  // it is the way back to a sheet.
  if (m_kind == kTileMode) {
    CJxSetVarCommand::Run(dynamic_cast<CJxUserIO*>(io), database, CJxString(L"TILEMODE"));
    return;
  }
  // TILEMODE is 1 in the Model layout, where there is no paper to switch to or from.
  if (database->getTILEMODE()) {
    say(io, tr("** Command not allowed in the Model layout **"));
    return;
  }
  // A null id means that no viewport of the sheet is active, so the user is in paper space.
  const bool inViewport = !database->sheetViewportId().isNull();
  if (m_kind == kSheetMode) {
    if (!inViewport)
      say(io, tr("Already in paper space."));
    else
      database->setSysVar(L"CVPORT", OdResBuf::newRb(5003, 1).get());
    return;
  }
  if (inViewport)
    return;
  // The first of the sheet's viewports that are on: the lowest number.
  int first = 0;
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(database->getPaperSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = sheet.isNull() ? OdDbObjectIteratorPtr() : sheet->newIterator();
       !it.isNull() && !it->done(); it->step()) {
    OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
    // Number 1 is the paper itself, so the search starts above it. With viewports 5, 2 (off) and
    // 3, first becomes 5 and then 3. Since accepted numbers are above 1, 0 can stand for none
    // found.
    if (!vp.isNull() && vp->number() > 1 && vp->isOn() && (first == 0 || vp->number() < first))
      first = vp->number();
  }
  if (first == 0)
    say(io, tr("The sheet has no viewport that is on: it stays in paper space."));
  else
    database->setSysVar(L"CVPORT", OdResBuf::newRb(5003, first).get());
}
