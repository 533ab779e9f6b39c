#include "OdRxDynamicLinker.h"
#include "OdKit.h"
#include "OdError.h"

static OdRxSystemServices* linkerServices()
{
  static OdStaticRxObject<OdRxSystemServices> s_defaults;
  OdRxSystemServices* svc = odrxSystemServices();
  return svc ? svc : &s_defaults;
}

int OdRxDynamicLinker::indexOf(const OdString& name) const
{
  for (size_t i = 0; i < m_modules.size(); ++i)
    if (m_modules[i].name.iCompare(name) == 0)
      return int(i);
  return -1;
}

OdRxModulePtr OdRxDynamicLinker::loadModule(const OdString& moduleName, bool silent)
{
  const int existing = indexOf(moduleName);
  if (existing >= 0)
    return OdRxModulePtr(m_modules[size_t(existing)].module);

  OdRxModule* module = linkerServices()->loadModule(moduleName, silent);
  m_history.push_back({moduleName, module != nullptr});
  if (!module)
    return OdRxModulePtr();
  m_modules.push_back({moduleName, module});
  try {
    module->initApp();
  } catch (...) {
    m_modules.erase(m_modules.begin() + indexOf(moduleName));
    m_history.back().loaded = false;
    linkerServices()->unloadModule(module);
    if (silent)
      return OdRxModulePtr();
    throw;
  }
  return OdRxModulePtr(module);
}

bool OdRxDynamicLinker::unloadModule(const OdString& moduleName)
{
  const int i = indexOf(moduleName);
  if (i < 0)
    return false;
  OdRxModule* module = m_modules[size_t(i)].module;
  module->uninitApp();
  m_unloaded.push_back(m_modules[size_t(i)].name);
  m_modules.erase(m_modules.begin() + i);
  linkerServices()->unloadModule(module);
  return true;
}

OdRxModulePtr OdRxDynamicLinker::getModule(const OdString& moduleName) const
{
  const int i = indexOf(moduleName);
  return i < 0 ? OdRxModulePtr() : OdRxModulePtr(m_modules[size_t(i)].module);
}

OdRxModulePtr OdRxDynamicLinker::getModuleAt(int i) const
{
  if (i < 0 || size_t(i) >= m_modules.size())
    return OdRxModulePtr();
  return OdRxModulePtr(m_modules[size_t(i)].module);
}

std::vector<OdString> OdRxDynamicLinker::loadedModuleNames() const
{
  std::vector<OdString> names;
  for (const Entry& e : m_modules)
    names.push_back(e.name);
  return names;
}

void OdRxDynamicLinker::unloadAll()
{
  while (!m_modules.empty())
    unloadModule(m_modules.back().name);
}

OdRxDynamicLinker* odrxDynamicLinker()
{
  static OdRxDynamicLinker s_linker;
  return &s_linker;
}
