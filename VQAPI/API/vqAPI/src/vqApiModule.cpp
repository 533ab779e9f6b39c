#include "vqApiModule.h"
#include "vqVQAPIManager.h"
#include <atomic>

// Defined by the module library's own entry (the kit forgets its module
// object there); absent from the libraries linked by name.
extern "C" void deleteModuleObject() __attribute__((weak));

namespace {

// The kit's static-module form: a reference count, the system data and the
// name the kit gave; deleteModule destroys the object.
class vqApiStaticModule : public vqApiModule
{
public:
  explicit vqApiStaticModule(OdString const& name)
    : m_name(name)
  {
  }
  void addRef() override { m_nRefs.fetch_add(1); }
  void release() override { m_nRefs.fetch_sub(1); }
  long numRefs() const override { return m_nRefs.load(); }
  void* sysData() override { return nullptr; }
  OdString moduleName() const override { return m_name; }
  void deleteModule() override
  {
    if (deleteModuleObject)
      deleteModuleObject();
    delete this;
  }

private:
  std::atomic<long> m_nRefs{0};
  OdString m_name;
};

} // namespace

vqApiModule::vqApiModule() = default;

vqApiModule::~vqApiModule()
{
  uninitApp();
}

void vqApiModule::initApp()
{
  if (m_pVQAPIManager)
    return;
  m_pVQAPIManager = new vqVQAPIManager;
  SetJxVQAPIManager(m_pVQAPIManager);
}

void vqApiModule::uninitApp()
{
  if (!m_pVQAPIManager)
    return;
  // The host calls the manager no more once the module is gone.
  if (GetJxVQAPIManager() == m_pVQAPIManager)
    SetJxVQAPIManager(nullptr);
  delete m_pVQAPIManager;
  m_pVQAPIManager = nullptr;
}

OdRxModule* odrxCreateModuleObject_For_vqApiModule(OdString const& name)
{
  return new vqApiStaticModule(name);
}
