#pragma once
// The kit's dynamic linker: modules loaded by name, in load order.
#include "OdRxModule.h"
#include <vector>

class ODKIT_API OdRxDynamicLinker {
public:
  // Loads the module unless it is loaded already, and starts it (initApp).
  OdRxModulePtr loadModule(const OdString& moduleName, bool silent = true);
  OdRxModulePtr loadApp(const OdString& appName, bool silent = true) { return loadModule(appName, silent); }
  // Stops and unloads the module; false when no module of that name is loaded.
  bool unloadModule(const OdString& moduleName);
  OdRxModulePtr getModule(const OdString& moduleName) const;
  // Loaded modules in load order.
  int numModules() const { return int(m_modules.size()); }
  OdRxModulePtr getModuleAt(int i) const;
  std::vector<OdString> loadedModuleNames() const;
  // Every name that loadModule was asked for, in order, with its outcome.
  struct LoadRecord { OdString name; bool loaded; };
  const std::vector<LoadRecord>& loadHistory() const { return m_history; }
  // Names of the modules unloaded, in order.
  const std::vector<OdString>& unloadHistory() const { return m_unloaded; }
  void clearHistory() { m_history.clear(); m_unloaded.clear(); }
  void unloadAll();
private:
  struct Entry { OdString name; OdRxModule* module; };
  int indexOf(const OdString& name) const;
  std::vector<Entry> m_modules;
  std::vector<LoadRecord> m_history;
  std::vector<OdString> m_unloaded;
};

ODKIT_API OdRxDynamicLinker* odrxDynamicLinker();
