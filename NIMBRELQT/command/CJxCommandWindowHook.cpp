#include "CJxCommandWindowHook.h"

namespace {
CJxCommandWindowHook* (*g_provider)() = nullptr;
} // namespace

CJxCommandWindowHook* CJxCommandWindowHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxCommandWindowHook::SetProvider(CJxCommandWindowHook* (*provider)()) { g_provider = provider; }
