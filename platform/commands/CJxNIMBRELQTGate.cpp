/*
 * Holds the registered gate as a plain pointer that it never deletes.
 */
#include "CJxNIMBRELQTGate.h"

namespace {
CJxNIMBRELQTGate* g_gate = nullptr;
}

CJxNIMBRELQTGate::~CJxNIMBRELQTGate() = default;

void SetJxNIMBRELQTGate(CJxNIMBRELQTGate* gate) { g_gate = gate; }
CJxNIMBRELQTGate* GetJxNIMBRELQTGate() { return g_gate; }
