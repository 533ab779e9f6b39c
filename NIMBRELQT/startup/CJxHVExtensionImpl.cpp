#include "CJxHVExtensionImpl.h"
#include "CJxDbExtensionImpl.h"

CJxDbExtensionImpl* CJxHVExtensionImpl::s_pDbExtension = nullptr;
CJxGeExtensionImpl* CJxHVExtensionImpl::s_pGeExtension = nullptr;
CJxDbRootExtensionImpl* CJxHVExtensionImpl::s_pDbRootExtension = nullptr;
CJxRootExtensionImpl* CJxHVExtensionImpl::s_pRootExtension = nullptr;

void CJxHVExtensionImpl::OnDWGDirectInitialized()
{
  s_pDbExtension = new CJxDbExtensionImpl;
  SetJxDbExtension(s_pDbExtension);
}

void CJxHVExtensionImpl::OnDWGDirectUninitialized()
{
  SetJxDbExtension(nullptr);
  delete s_pDbExtension;
  s_pDbExtension = nullptr;
}
