#pragma once
// The commands that switch the space of the active drawing: "TILEMODE"
// (the variable's own command: asks for 0, a sheet, or 1, the model, as
// the variable command does), "SHEETMODE" (from a sheet's viewport back
// to the sheet's paper) and "MODELMODE" (from a sheet's paper into the
// model through its viewport of the lowest number that is on). Both set CVPORT: 1 for the
// paper, the viewport's number for the model.
#include <OdEdCommand.h>

class CJxSpaceCommand : public OdEdCommand {
public:
  enum Kind { kTileMode, kSheetMode, kModelMode };
  explicit CJxSpaceCommand(Kind kind) : m_kind(kind) {}
  const OdString groupName() const override { return OdString(L"JXCOMMANDS"); }
  const OdString globalName() const override;
  OdInt32 flags() const override { return kModal; }
  void execute(OdEdCommandContext* pCmdCtx) override;

private:
  Kind m_kind;
};
