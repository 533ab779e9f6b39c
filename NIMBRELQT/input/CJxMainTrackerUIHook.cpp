/*
 * Keeps one process-wide provider pointer and calls it afresh on every lookup, caching nothing.
 */
#include "CJxMainTrackerUIHook.h"

namespace {
CJxMainTrackerUIHook* (*g_provider)() = nullptr;
} // namespace

CJxMainTrackerUIHook* CJxMainTrackerUIHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxMainTrackerUIHook::SetProvider(CJxMainTrackerUIHook* (*provider)()) { g_provider = provider; }
