/*
 * Creates the kit's four extension objects, hands each to the kit through its setter, and later
 * takes them out and deletes them. The static pointers own the objects in between, so each
 * initialising needs its own uninitialising.
 */
#include "CJxHVExtensionImpl.h"
#include "CJxDbExtensionImpl.h"
#include "CJxDbRootExtensionImpl.h"
#include "CJxGeExtensionImpl.h"
#include "CJxRootExtensionImpl.h"

CJxDbExtensionImpl* CJxHVExtensionImpl::s_pDbExtension = nullptr;
CJxGeExtensionImpl* CJxHVExtensionImpl::s_pGeExtension = nullptr;
CJxDbRootExtensionImpl* CJxHVExtensionImpl::s_pDbRootExtension = nullptr;
CJxRootExtensionImpl* CJxHVExtensionImpl::s_pRootExtension = nullptr;

void CJxHVExtensionImpl::OnDWGDirectInitialized()
{
  s_pDbExtension = new CJxDbExtensionImpl;
  SetJxDbExtension(s_pDbExtension);
  s_pGeExtension = new CJxGeExtensionImpl;
  SetJxGeExtension(s_pGeExtension);
  s_pDbRootExtension = new CJxDbRootExtensionImpl;
  SetJxDbRootExtension(s_pDbRootExtension);
  s_pRootExtension = new CJxRootExtensionImpl;
  SetJxRootExtension(s_pRootExtension);
}

namespace {
// Takes the extension out of the kit, then deletes it.
template <class Impl, class Interface>
void uninstall(Impl*& member, void (*setter)(Interface*))
{
  // The kit lets go first, so it is not left holding a pointer to a deleted object.
  setter(nullptr);
  delete member;
  // With the pointer null, a repeated uninstall deletes nothing.
  member = nullptr;
}
} // namespace

void CJxHVExtensionImpl::OnDWGDirectUninitialized()
{
  uninstall(s_pDbExtension, &SetJxDbExtension);
  uninstall(s_pGeExtension, &SetJxGeExtension);
  uninstall(s_pDbRootExtension, &SetJxDbRootExtension);
  uninstall(s_pRootExtension, &SetJxRootExtension);
}
