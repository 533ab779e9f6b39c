/*
 * Reaches the application through one replaceable provider function.
 */
#include "CJxCommandAppHook.h"

namespace {
CJxCommandAppHook* (*g_provider)() = nullptr;
} // namespace

// Asks the provider anew each time; no result is cached.
CJxCommandAppHook* CJxCommandAppHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxCommandAppHook::SetProvider(CJxCommandAppHook* (*provider)()) { g_provider = provider; }
