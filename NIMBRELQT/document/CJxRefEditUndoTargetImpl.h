#pragma once
// The application's reach into the reference-edit settings for the undo
// replay: the entries of the drawing's "REFEDIT" and "REFEDITUNDO"
// histories. The document shows an edit entered by its working selection
// set holding the edit's objects and the edit's background colour; left,
// by the set emptied and the background of the layout shown.
#include "CJxRefEditUndoTarget.h"

class CJxRefEditUndoTargetImpl : public CJxRefEditUndoTarget
{
public:
  void MoveTop(CJxRefEditHistory* from, CJxRefEditHistory* to) override;
  bool EditedBlock(CJxRefEditHistory* stack, const CJxString& refEditName, OdDbObjectId& block) override;
  void AddToWorkingSet(CJxRefEditHistory* stack, const OdDbObjectId& id) override;
  void RemoveFromWorkingSet(CJxRefEditHistory* stack, const OdDbObjectId& id) override;
  OdGeVector3d BaseTranslation(CJxRefEditHistory* stack) override;
  void SetBaseTranslation(CJxRefEditHistory* stack, const OdGeVector3d& translation) override;
  void ShowEdit(CJxDocument* document, CJxDatabase* drawing, bool entered, const OdDbObjectIdArray& ids,
                const OdDbObjectId& block) override;
};
