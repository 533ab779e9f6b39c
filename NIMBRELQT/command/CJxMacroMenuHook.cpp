/*
 * Hands out whatever the registered provider answers at the moment of each call.
 */
#include "CJxMacroMenuHook.h"

namespace {
CJxMacroMenuHook* (*g_provider)() = nullptr;
} // namespace

CJxMacroMenuHook* CJxMacroMenuHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxMacroMenuHook::SetProvider(CJxMacroMenuHook* (*provider)()) { g_provider = provider; }
