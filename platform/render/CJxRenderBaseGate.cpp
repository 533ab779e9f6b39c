#include "CJxRenderBaseGate.h"

namespace {
// Zero before any constructor runs, so a gate made at static start finds it.
CJxRenderBaseGate* g_gate = nullptr;
}

void SetJxRenderBaseGate(CJxRenderBaseGate* gate) { g_gate = gate; }

CJxRenderBaseGate* GetJxRenderBaseGate() { return g_gate; }
