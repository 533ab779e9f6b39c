#pragma once
// The render base's gate: registers itself when made and withdraws when
// it goes, so the library never answers a gate that is gone.
#include "CJxRenderBaseGate.h"

class CJxRenderBaseGateImpl : public CJxRenderBaseGate {
public:
  CJxRenderBaseGateImpl();
  ~CJxRenderBaseGateImpl() override;
  CJxRenderBaseGateImpl(const CJxRenderBaseGateImpl&) = delete;
  CJxRenderBaseGateImpl& operator=(const CJxRenderBaseGateImpl&) = delete;
  bool DrawTrackers(CJxDisplayDevice* device, QImage& image, unsigned int flags) override;
  CJxSelectionSet* CreateSelectionSet(CJxDocument* document, bool first, bool second) override;
};
