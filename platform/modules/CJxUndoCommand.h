#pragma once
// Undo and redo of the active drawing's steps: "U" reverts the step of the
// last command, "REDO" puts back what the last undo reverted, and "UNDO"
// reverts a number of steps or works with groups and marks: BEgin opens a
// group (the commands until End make one step), End closes it, Mark puts a
// mark after the newest step and Back undoes the steps back to the newest
// mark. Each says so when there is nothing to undo or redo.
#include <OdEdCommand.h>

class OdDbDatabase;
class OdEdUserIO;
class CJxUserIO;

class CJxUndoCommand : public OdEdCommand {
public:
  enum Kind { kU, kRedo, kUndo };
  explicit CJxUndoCommand(Kind kind) : m_kind(kind) {}
  const OdString groupName() const override { return OdString(L"JXCOMMANDS"); }
  const OdString globalName() const override;
  // No undo step of its own: it walks the drawing's steps.
  OdInt32 flags() const override { return kModal | kNoUndoMarker; }
  void execute(OdEdCommandContext* pCmdCtx) override;

  // Undoes up to count steps; the number undone.
  static int UndoSteps(OdDbDatabase* database, int count);

private:
  void undoOptions(OdDbDatabase* database, CJxUserIO* io, OdEdUserIO* plain);
  Kind m_kind;
};
