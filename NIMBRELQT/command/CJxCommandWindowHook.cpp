/*
 * Default behaviour of a command window without an input line: its texts read as empty and writes
 * to them are dropped. Get asks the registered provider on each call, so no window pointer is kept
 * here.
 */
#include "CJxCommandWindowHook.h"

namespace {
CJxCommandWindowHook* (*g_provider)() = nullptr;
} // namespace

CJxCommandWindowHook* CJxCommandWindowHook::Get() { return g_provider ? g_provider() : nullptr; }
void CJxCommandWindowHook::SetProvider(CJxCommandWindowHook* (*provider)()) { g_provider = provider; }

CJxString CJxCommandWindowHook::GetUserInputText(const CJxDocument*) { return CJxString(); }
void CJxCommandWindowHook::SetUserInputText(const CJxDocument*, const CJxString&) {}
CJxString CJxCommandWindowHook::GetLiteralInputText(const CJxDocument*) { return CJxString(); }
void CJxCommandWindowHook::SetLiteralInputText(const CJxDocument*, const CJxString&) {}
