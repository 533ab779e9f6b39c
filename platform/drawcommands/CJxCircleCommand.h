#pragma once
// CIRCLE: by its centre and radius or diameter, by three points on it
// (3P), or by the two ends of a diameter (2P).
#include <OdEdCommand.h>

class CJxCircleCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"JXDRAW"); }
  const OdString globalName() const override { return OdString(L"CIRCLE"); }
  const OdString localName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
