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

void CJxHVExtensionImpl::OnDWGDirectUninitialized()
{
  SetJxDbExtension(nullptr);
  delete s_pDbExtension;
  s_pDbExtension = nullptr;
  SetJxGeExtension(nullptr);
  delete s_pGeExtension;
  s_pGeExtension = nullptr;
  SetJxDbRootExtension(nullptr);
  delete s_pDbRootExtension;
  s_pDbRootExtension = nullptr;
  SetJxRootExtension(nullptr);
  delete s_pRootExtension;
  s_pRootExtension = nullptr;
}
