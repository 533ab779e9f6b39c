/*
 * Keeps a single provider function for everyone; Get calls it afresh, or returns null without one.
 */
#include "CJxToolbarHostHook.h"

namespace {
CJxToolbarHostHook* (*g_provider)() = nullptr;
} // namespace

CJxToolbarHostHook* CJxToolbarHostHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxToolbarHostHook::SetProvider(CJxToolbarHostHook* (*provider)()) { g_provider = provider; }
