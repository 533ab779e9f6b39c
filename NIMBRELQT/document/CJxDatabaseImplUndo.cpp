// The replay of the application's own undo records of a drawing: command
// labels, variables' old values and the state of a reference edited in
// place. Every replayed record that the opposite step must see again writes
// its inverse into the drawing's undo filer of that step; a variable's
// setter records its change as any change.
#include "CJxDatabaseImpl.h"
#include "CJxRefEditUndoTarget.h"
#include <CJxDatabaseHistory.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxHostAppServices.h>
#include <CJxRefEditHistory.h>
#include <CJxSystemServices.h>
#include <OdDbDwgFiler.h>
#include <QCoreApplication>
#include <QtGlobal>

namespace {
CJxRefEditUndoTarget* g_refEditTarget = nullptr;

// More ids than any edit holds: a count beyond it is damaged data.
const OdInt32 kMaxRefEditIds = 1 << 20;

CJxRefEditHistory* refEditStack(CJxDatabaseHistory* histories, const wchar_t* name)
{
  return histories ? dynamic_cast<CJxRefEditHistory*>(histories->Get(CJxString(name))) : nullptr;
}

void skipped(const char* record, const char* reason)
{
  qWarning("Reference-edit undo record %s skipped: %s", record, reason);
}
} // namespace

void CJxDatabaseImpl::SetRefEditUndoTarget(CJxRefEditUndoTarget* target) { g_refEditTarget = target; }

void CJxDatabaseImpl::applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* recordClass)
{
  // The command that last began a step no longer stands behind the drawing.
  ClearPreviousCommandName();
  const OdUInt64 start = filer->tell();
  const OdInt16 opcode = filer->rdInt16();
  // The kit's own records (header variables below 4096, an object swapped
  // for another of its id above the host's) are the kit's to replay.
  if (opcode < kUndoLabel || opcode > kUndoRefEditTranslation || recordClass != OdDbDatabase::desc()) {
    filer->seek(OdInt64(start), OdDb::kSeekFromStart);
    CJxDatabase::applyPartialUndo(filer, recordClass);
    return;
  }
  switch (opcode) {
  case kUndoLabel:
    replayLabel(filer);
    return;
  case kUndoRefEditState:
    replayRefEditState(filer);
    return;
  case kUndoRefEditWorkingSet:
    replayRefEditWorkingSet(filer);
    return;
  case kUndoRefEditTranslation:
    replayRefEditTranslation(filer);
    return;
  default:
    break;
  }
  if (opcode >= kUndoFirstVariable && opcode <= kUndoLastVariable) {
    // The variables' replay reads the opcode itself; ids without a variable
    // read nothing more.
    filer->seek(OdInt64(start), OdDb::kSeekFromStart);
    CJxVariableImpl::ReplayUndo(this, filer, recordClass);
  }
}

OdDbDwgFiler* CJxDatabaseImpl::beginInverse(OdInt16 opcode)
{
  assertWriteEnabled(false, true);
  OdDbDwgFiler* inverse = undoFiler();
  if (inverse) {
    inverse->wrAddress(OdDbDatabase::desc());
    inverse->wrInt16(opcode);
  }
  return inverse;
}

void CJxDatabaseImpl::replayLabel(OdDbDwgFiler* filer)
{
  const OdString name = filer->rdString();
  const bool undoing = filer->rdBool();
  // A group undone or redone as one names no command of it; the group's end
  // says so instead.
  if (!isUndoingBlock()) {
    const QString text = QCoreApplication::translate("CJxDatabaseImpl", undoing ? "\nUndo %1" : "\nRedo %1")
                           .arg(QString::fromStdWString(name.c_str()), 0, QLatin1Char(' '));
    if (CJxSystemServices* services = GetJxSystemServices())
      services->Write(CJxString(text), nullptr);
  }
  // The opposite step names the command the other way round.
  if (OdDbDwgFiler* inverse = beginInverse(kUndoLabel)) {
    inverse->wrString(name);
    inverse->wrBool(!undoing);
  }
}

void CJxDatabaseImpl::replayRefEditState(OdDbDwgFiler* filer)
{
  const bool direction = filer->rdBool();
  const bool keepStacks = filer->rdBool();
  const OdString refEditName = filer->rdString();
  const OdString blockEditName = filer->rdString();
  const OdInt32 count = filer->rdInt32();
  if (count < 0 || count > kMaxRefEditIds) {
    skipped("(state)", "the count of objects is out of range");
    return;
  }
  OdDbObjectIdArray ids;
  ids.resize(unsigned(count));
  for (OdInt32 i = 0; i < count; ++i)
    ids[unsigned(i)] = filer->rdSoftPointerId();

  // What the record needs, all of it before anything changes.
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* manager = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = manager ? manager->GetJxDocument(this) : nullptr;
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  if (!document || !host) {
    skipped("(state)", "the drawing has no document");
    return;
  }
  // The names are those of the active document's drawing.
  if (manager->GetActiveDocument() != document) {
    skipped("(state)", "the drawing's document is not the active one");
    return;
  }
  CJxRefEditHistory* edits = refEditStack(m_histories, L"REFEDIT");
  CJxRefEditHistory* undone = refEditStack(m_histories, L"REFEDITUNDO");
  if (!edits || !undone) {
    skipped("(state)", "the drawing has no reference-edit histories");
    return;
  }
  const bool entering = direction != keepStacks;
  if (!keepStacks) {
    CJxRefEditHistory* from = entering ? undone : edits;
    if (from->IsEmpty()) {
      skipped("(state)", "the history to move the edit from is empty");
      return;
    }
    if (!g_refEditTarget) {
      skipped("(state)", "the edit's settings cannot be reached");
      return;
    }
  }
  // The edited block: that of the entry the edit is (or was) at.
  OdDbObjectId block;
  if (g_refEditTarget) {
    CJxRefEditHistory* entryStack = (direction && !keepStacks) ? undone : edits;
    if (!entryStack->IsEmpty() && !g_refEditTarget->EditedBlock(entryStack, CJxString(refEditName), block)) {
      skipped("(state)", "the external reference's block does not open");
      return;
    }
  }

  // The names first; the stacks move once they are set.
  if (entering) {
    host->setREFEDITNAME(refEditName);
    host->setBEDITNAME(blockEditName);
    if (!keepStacks)
      g_refEditTarget->MoveTop(undone, edits);
  } else {
    host->setREFEDITNAME(OdString());
    host->setBEDITNAME(OdString());
    if (!keepStacks)
      g_refEditTarget->MoveTop(edits, undone);
  }
  if (g_refEditTarget)
    g_refEditTarget->ShowEdit(document, this, entering, ids, block);

  if (OdDbDwgFiler* inverse = beginInverse(kUndoRefEditState)) {
    inverse->wrBool(!direction);
    inverse->wrBool(keepStacks);
    inverse->wrString(refEditName);
    inverse->wrString(blockEditName);
    inverse->wrInt32(count);
    for (const OdDbObjectId& id : ids)
      inverse->wrSoftPointerId(id);
  }
}

void CJxDatabaseImpl::replayRefEditWorkingSet(OdDbDwgFiler* filer)
{
  const bool remove = filer->rdBool();
  const OdInt32 count = filer->rdInt32();
  if (count < 0 || count > kMaxRefEditIds) {
    skipped("(working set)", "the count of objects is out of range");
    return;
  }
  OdDbObjectIdArray ids;
  ids.resize(unsigned(count));
  for (OdInt32 i = 0; i < count; ++i)
    ids[unsigned(i)] = filer->rdSoftPointerId();
  CJxRefEditHistory* edits = refEditStack(m_histories, L"REFEDIT");
  if (count > 0) {
    if (!edits || edits->IsEmpty()) {
      skipped("(working set)", "no reference edit is in progress");
      return;
    }
    if (!g_refEditTarget) {
      skipped("(working set)", "the edit's settings cannot be reached");
      return;
    }
    for (const OdDbObjectId& id : ids) {
      if (remove)
        g_refEditTarget->RemoveFromWorkingSet(edits, id);
      else
        g_refEditTarget->AddToWorkingSet(edits, id);
    }
  }
  if (OdDbDwgFiler* inverse = beginInverse(kUndoRefEditWorkingSet)) {
    inverse->wrBool(!remove);
    inverse->wrInt32(count);
    for (const OdDbObjectId& id : ids)
      inverse->wrSoftPointerId(id);
  }
}

void CJxDatabaseImpl::replayRefEditTranslation(OdDbDwgFiler* filer)
{
  const OdGeVector3d translation = filer->rdVector3d();
  CJxRefEditHistory* edits = refEditStack(m_histories, L"REFEDIT");
  if (!edits || edits->IsEmpty()) {
    skipped("(translation)", "no reference edit is in progress");
    return;
  }
  if (!g_refEditTarget) {
    skipped("(translation)", "the edit's settings cannot be reached");
    return;
  }
  const OdGeVector3d replaced = g_refEditTarget->BaseTranslation(edits);
  g_refEditTarget->SetBaseTranslation(edits, translation);
  if (OdDbDwgFiler* inverse = beginInverse(kUndoRefEditTranslation))
    inverse->wrVector3d(replaced);
}
