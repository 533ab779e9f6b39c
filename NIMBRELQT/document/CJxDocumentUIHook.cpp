/*
 * Holds the one registered hook without owning it, and forgets it when that hook is destroyed.
 */
#include "CJxDocumentUIHook.h"

namespace {
CJxDocumentUIHook* g_hook = nullptr;
} // namespace

CJxDocumentUIHook::~CJxDocumentUIHook()
{
  // A hook already replaced must not clear its successor.
  if (g_hook == this)
    g_hook = nullptr;
}

CJxDocumentUIHook* CJxDocumentUIHook::Get() { return g_hook; }
void CJxDocumentUIHook::Register(CJxDocumentUIHook* hook) { g_hook = hook; }
