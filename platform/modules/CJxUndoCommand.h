#pragma once
// Undo and redo of the last step of the active drawing: "U" reverts the step
// of the last command, "REDO" puts back what the last "U" reverted. Each
// says so when there is nothing to undo or redo.
#include <OdEdCommand.h>

class CJxUndoCommand : public OdEdCommand {
public:
  explicit CJxUndoCommand(bool redo) : m_redo(redo) {}
  const OdString groupName() const override { return OdString(L"JXCOMMANDS"); }
  const OdString globalName() const override { return OdString(m_redo ? L"REDO" : L"U"); }
  // No undo step of its own: it walks the drawing's steps.
  OdInt32 flags() const override { return kModal | kNoUndoMarker; }
  void execute(OdEdCommandContext* pCmdCtx) override;

private:
  bool m_redo;
};
