/*
 * Opens the LISP engine's library from the program's folder, binding its symbols at once, and
 * closes it on Unload.
 */
#include "CJxModules.h"
#include <CJxUtils.h>
#include <dlfcn.h>

bool CJxLISPModule::Load()
{
  if (m_handle)
    return true;
  const CJxString path = CJxUtils::applicationDirPath() + L"/zodEDEROR.so";
  m_handle = ::dlopen(path.utf8().c_str(), RTLD_NOW | RTLD_LOCAL);
  return m_handle != nullptr;
}

void CJxLISPModule::Unload()
{
  if (m_handle) {
    ::dlclose(m_handle);
    m_handle = nullptr;
  }
}
