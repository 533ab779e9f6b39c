#pragma once
// The render base's gate: registers itself when made, and stays registered
// (the program's one lives to the process's end).
#include "CJxRenderBaseGate.h"

class CJxRenderBaseGateImpl : public CJxRenderBaseGate {
public:
  CJxRenderBaseGateImpl();
  bool DrawTrackers(CJxDisplayDevice* device, QImage& image, unsigned int flags) override;
};
