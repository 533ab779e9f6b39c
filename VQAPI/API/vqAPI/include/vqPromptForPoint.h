#pragma once
// vqPromptForPoint: asks for a point, with a rubber line from its own base
// point when there is one and on a working plane when one is given.
#include "vqPromptForValue.h"
#include <CJxString.h>

class OdGePlane;

class vqPromptForPoint : public vqPromptForValue<OdGePoint3d>
{
public:
  explicit vqPromptForPoint(OdGePoint3d const& defaultValue = OdGePoint3d())
    : vqPromptForValue<OdGePoint3d>(defaultValue)
  {
  }
  ~vqPromptForPoint() override;

  int DoUserInput() override;
  CJxString MakeJxPrompt() const;

  OdGePoint3d const* m_pPointBase = nullptr;
  OdGePlane const* m_pPlane = nullptr;
};
