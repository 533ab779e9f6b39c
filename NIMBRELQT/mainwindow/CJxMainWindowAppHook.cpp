/*
 * Holds the one function pointer through which the application is looked up on each call.
 */
#include "CJxMainWindowAppHook.h"

namespace {
CJxMainWindowAppHook* (*g_provider)() = nullptr;
} // namespace

CJxMainWindowAppHook* CJxMainWindowAppHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxMainWindowAppHook::SetProvider(CJxMainWindowAppHook* (*provider)()) { g_provider = provider; }
