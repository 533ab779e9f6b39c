/*
 * One command class serves undo and redo under three names, with the kind given at construction
 * deciding both the name and the work. Running it finds the drawing's database, then redoes once,
 * undoes once or goes on to the prompt for a count or a group word. Single and counted undos share
 * one stepping routine, whose result of 0 leads to the message that nothing was left.
 */
#include "CJxUndoCommand.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdDbDatabase.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <QCoreApplication>
#include <vector>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxUndoCommand", text); }
OdString od(const QString& text) { return OdString(text.toStdWString()); }

// Each message starts on a new line, and without a console it is dropped, so callers need no check
// of their own.
void say(OdEdUserIO* io, const QString& text)
{
  if (io)
    io->putString(od(QLatin1Char('\n') + text));
}
} // namespace

const OdString CJxUndoCommand::globalName() const
{
  // The name is also the key for removing the command, so each kind must keep a distinct one.
  switch (m_kind) {
  case kRedo: return OdString(L"REDO");
  case kUndo: return OdString(L"UNDO");
  default: return OdString(L"U");
  }
}

int CJxUndoCommand::UndoSteps(OdDbDatabase* database, int count)
{
  int done = 0;
  // The database can still report undo while holding only marks, so both this test and the catch
  // end the loop. With 3 steps in the history and a count of 5, the result is 3 and no error;
  // other errors pass to the caller.
  while (done < count && database->hasUndo()) {
    try {
      database->undo();
    } catch (const OdError& e) {
      // Only marks were left: the start of the history.
      if (e.code() != eUndoOperationNotAvailable)
        throw;
      break;
    }
    ++done;
  }
  return done;
}

void CJxUndoCommand::execute(OdEdCommandContext* pCmdCtx)
{
  // A context of another type leaves the document null, which ends in eNoDatabase below.
  auto* context = dynamic_cast<CJxCommandContext*>(pCmdCtx);
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  OdDbDatabase* database = document ? document->GetJxDatabase() : nullptr;
  OdEdUserIO* io = pCmdCtx ? pCmdCtx->userIO() : nullptr;
  if (!database)
    throw OdError(eNoDatabase);
  switch (m_kind) {
  case kRedo:
    if (!database->hasRedo())
      say(io, tr("Nothing to redo."));
    else
      database->redo();
    return;
  case kU:
    if (UndoSteps(database, 1) == 0)
      say(io, tr("Nothing to undo."));
    return;
  case kUndo:
    undoOptions(database, document->GetJxUserIO(), io);
    return;
  }
}

void CJxUndoCommand::undoOptions(OdDbDatabase* database, CJxUserIO* io, OdEdUserIO* plain)
{
  if (!io)
    throw OdError(eNotApplicable);
  // Both lists keep the same order, so each local word pairs with its global one.
  const std::vector<CJxString> global = {CJxString(L"_BEgin"), CJxString(L"_End"), CJxString(L"_Mark"),
                                         CJxString(L"_Back")};
  const std::vector<CJxString> local = {CJxString(tr("BEgin")), CJxString(tr("End")), CJxString(tr("Mark")),
                                        CJxString(tr("Back"))};
  io->Initget(0, global, local);
  const int shown = 1;
  int count = shown;
  CJxUserIO::CJxRange<int> range{1, 0x7fffffff};
  const CJxString prompt(tr("Enter the number of operations to undo or [BEgin/End/Mark/Back]"));
  const int code = io->GetInt(io->GetPromptInt(prompt, &shown), &shown, &count, &range, nullptr, CJxString(), nullptr);
  // Of the codes, -5002 becomes a cancel, 5100 means count holds a number and -5005 means a word
  // or a bare Enter; others end quietly.
  if (code == -5002)
    throw OdEdCancel();
  if (code == 5100) {
    if (UndoSteps(database, count) == 0)
      say(plain, tr("Nothing to undo."));
    return;
  }
  if (code != -5005)
    return;
  QString word = io->GetUserInput().toQString();
  if (word.startsWith(QLatin1Char('_')))
    word.remove(0, 1);
  if (word.isEmpty()) {
    // Enter alone: one step, as the prompt's default says.
    if (UndoSteps(database, 1) == 0)
      say(plain, tr("Nothing to undo."));
  } else if (word.compare(QLatin1String("BEgin"), Qt::CaseInsensitive) == 0) {
    // A group still open ends here; the new one begins.
    while (database->isUndoBlockStarted())
      database->blockUndoRecording(false);
    database->blockUndoRecording(true);
  } else if (word.compare(QLatin1String("End"), Qt::CaseInsensitive) == 0) {
    // Without an open group, End does nothing and says nothing.
    if (database->isUndoBlockStarted())
      database->blockUndoRecording(false);
  } else if (word.compare(QLatin1String("Mark"), Qt::CaseInsensitive) == 0) {
    database->markUndo();
  } else if (word.compare(QLatin1String("Back"), Qt::CaseInsensitive) == 0) {
    if (!database->hasUndo()) {
      say(plain, tr("Nothing to undo."));
      return;
    }
    if (!database->undoBack())
      say(plain, tr("Everything has been undone."));
  }
}
