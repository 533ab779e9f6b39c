#pragma once
// LINE: a chain of line segments, each from the last point to the next one
// given; Undo takes the last segment back, Close joins the chain to its
// first point, Enter ends it.
#include <OdEdCommand.h>

class CJxLineCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"JXDRAW"); }
  const OdString globalName() const override { return OdString(L"LINE"); }
  const OdString localName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
