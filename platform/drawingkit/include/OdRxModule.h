#pragma once
// A module of the kit: a shared library that the dynamic linker loads by
// name and that registers its classes and commands in initApp.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdString.h"
#include <atomic>
#include <cstdlib>

class ODKIT_API OdRxModule : public OdRxObject {
  KIT_RX_DECLARE(OdRxModule)
public:
  virtual void initApp() = 0;
  virtual void uninitApp() = 0;
  virtual OdString moduleName() const = 0;
  virtual void* sysData() = 0;
  // Destroys the module object; the linker calls it after uninitApp.
  virtual void deleteModule() = 0;
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;

// The standard module object: a reference count that never deletes, the
// system data and the name the kit gave. Deletion is deleteModule's alone.
// Each module defines deleteModuleObject() (see KIT_DEFINE_MODULE).
extern "C" void deleteModuleObject();

template <class T, class TBase = T>
class OdRxMacModule : public TBase {
public:
  static OdRxModule* createModule(void* sysData, const OdString& name)
  {
    void* mem = odrxAlloc(sizeof(OdRxMacModule));
    if (!mem)
      throw std::bad_alloc();
    return ::new (mem) OdRxMacModule(sysData, name);
  }
  void addRef() override { m_nRefs.fetch_add(1); }
  void release() override { m_nRefs.fetch_sub(1); }
  long numRefs() const override { return m_nRefs.load(); }
  void* sysData() override { return m_sysData; }
  OdString moduleName() const override { return m_name; }
  void deleteModule() override
  {
    deleteModuleObject();
    this->~OdRxMacModule();
    odrxFree(this);
  }
private:
  OdRxMacModule(void* sysData, const OdString& name) : m_sysData(sysData), m_name(name) {}
  std::atomic<OdInt32> m_nRefs{0};
  void* m_sysData;
  OdString m_name;
};

#define KIT_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

// Defines the entry points of a module library around its module class.
#define KIT_DEFINE_MODULE(ModuleClass)                                                         \
  static OdRxModule* g_pSingletonModule = nullptr;                                             \
  KIT_MODULE_EXPORT void deleteModuleObject() { g_pSingletonModule = nullptr; }                \
  KIT_MODULE_EXPORT OdRxModule* odrxCreateModuleObject(void* sysData, const OdChar* name)      \
  {                                                                                            \
    if (!g_pSingletonModule)                                                                   \
      g_pSingletonModule = OdRxMacModule<ModuleClass, ModuleClass>::createModule(sysData, OdString(name)); \
    return g_pSingletonModule;                                                                 \
  }                                                                                            \
  KIT_MODULE_EXPORT void odrxGetAPIVersion(int* major, int* minor, int* majorBuild, int* minorBuild) \
  {                                                                                            \
    *major = 3; *minor = 9; *majorBuild = 1; *minorBuild = 0;                                  \
  }                                                                                            \
  /* the module class's operations are the library's exports too */                            \
  template class __attribute__((visibility("default"))) OdRxMacModule<ModuleClass, ModuleClass>;
