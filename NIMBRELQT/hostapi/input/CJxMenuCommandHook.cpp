/*
 * Get calls the registered provider each time and caches nothing, so the answer is always current.
 */
#include "CJxMenuCommandHook.h"

namespace {
CJxMenuCommandHook* (*g_provider)() = nullptr;
} // namespace

CJxMenuCommandHook* CJxMenuCommandHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxMenuCommandHook::SetProvider(CJxMenuCommandHook* (*provider)()) { g_provider = provider; }
