/*
 * Holds the process-wide extension pointer, null until one is set, and base hooks that refuse
 * vetoes and ignore reported exceptions.
 */
#include "CJxRootExtension.h"
#include <atomic>

namespace {
std::atomic<CJxRootExtension*> s_installed{nullptr};
}

CJxRootExtension::~CJxRootExtension() = default;

bool CJxRootExtension::IsVeto(const OdRxObjectPtrArray&) { return false; }
bool CJxRootExtension::AllowVeto(const OdRxObjectPtrArray&) { return false; }
void CJxRootExtension::ExceptionCallback(const OdError*, const OdString*, const OdString*) {}
void CJxRootExtension::ExceptionCallback(const OdString*, const OdString*, const OdString*) {}

// Does not take ownership; the caller keeps the object alive while it is installed.
void SetJxRootExtension(CJxRootExtension* extension) { s_installed.store(extension); }
CJxRootExtension* GetJxRootExtension() { return s_installed.load(); }
