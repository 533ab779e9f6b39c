#pragma once
// What the replay of the reference-edit undo records needs of the edit's
// settings entries and of the document showing the edit. The application
// registers one (CJxDatabaseImpl::SetRefEditUndoTarget) where the settings
// entries live; without one the records that need it are skipped.
#include <CJxString.h>
#include <OdDbObjectId.h>
#include <OdGeVector3d.h>

class CJxDatabase;
class CJxDocument;
class CJxRefEditHistory;

class CJxRefEditUndoTarget {
public:
  virtual ~CJxRefEditUndoTarget() = default;
  // Pushes a copy of the top entry of from onto to, then pops from; both
  // stacks are known not to be empty where it matters (from).
  virtual void MoveTop(CJxRefEditHistory* from, CJxRefEditHistory* to) = 0;
  // The block the top entry of the stack edits: for an external reference
  // the block named refEditName in the reference's drawing (stored in the
  // entry). False when the reference's block or its drawing does not open.
  virtual bool EditedBlock(CJxRefEditHistory* stack, const CJxString& refEditName, OdDbObjectId& block) = 0;
  // The working set of the top entry.
  virtual void AddToWorkingSet(CJxRefEditHistory* stack, const OdDbObjectId& id) = 0;
  virtual void RemoveFromWorkingSet(CJxRefEditHistory* stack, const OdDbObjectId& id) = 0;
  // The base translation of the top entry.
  virtual OdGeVector3d BaseTranslation(CJxRefEditHistory* stack) = 0;
  virtual void SetBaseTranslation(CJxRefEditHistory* stack, const OdGeVector3d& translation) = 0;
  // The document shows the edit entered (the objects selected, the edit's
  // background, the block marked in the drawing's graphics) or left.
  virtual void ShowEdit(CJxDocument* document, CJxDatabase* drawing, bool entered, const OdDbObjectIdArray& ids,
                        const OdDbObjectId& block) = 0;
};
