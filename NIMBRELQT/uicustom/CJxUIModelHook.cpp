/*
 * Holds one provider function and asks it anew at each Get, null without one.
 */
#include "CJxUIModelHook.h"

namespace {
CJxUIModelHook* (*g_provider)() = nullptr;
} // namespace

CJxUIModelHook* CJxUIModelHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxUIModelHook::SetProvider(CJxUIModelHook* (*provider)()) { g_provider = provider; }
