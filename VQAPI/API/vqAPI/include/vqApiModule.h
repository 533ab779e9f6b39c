#pragma once
// vqApiModule: the API module as the kit loads it by name. Initialising it
// registers the manager through which the host drives the automation
// interface; uninitialising it deletes the manager.
#include <OdRxModule.h>

class vqVQAPIManager;

class vqApiModule : public OdRxModule
{
public:
  vqApiModule();
  ~vqApiModule() override;

  // Makes and registers the manager once; later calls do nothing.
  void initApp() override;
  void uninitApp() override;

  vqVQAPIManager* getManager() const { return m_pVQAPIManager; }

private:
  vqVQAPIManager* m_pVQAPIManager = nullptr;
};

// The module entry: a new module object that carries the given name, with no
// manager yet.
extern "C" __attribute__((visibility("default"))) OdRxModule* odrxCreateModuleObject_For_vqApiModule(
  OdString const& name);
