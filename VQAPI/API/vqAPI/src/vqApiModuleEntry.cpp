// The entry points by which the kit's dynamic linker creates the module from
// its library file (vqApi.tx); built into that library only.
#include "vqApiModule.h"

namespace {
OdRxModule* g_pModule = nullptr;
}

extern "C" __attribute__((visibility("default"))) void deleteModuleObject()
{
  g_pModule = nullptr;
}

extern "C" __attribute__((visibility("default"))) OdRxModule* odrxCreateModuleObject(void*, const OdChar* name)
{
  if (!g_pModule)
    g_pModule = odrxCreateModuleObject_For_vqApiModule(OdString(name));
  return g_pModule;
}

extern "C" __attribute__((visibility("default"))) void odrxGetAPIVersion(int* major, int* minor, int* majorBuild,
                                                                        int* minorBuild)
{
  *major = 3;
  *minor = 9;
  *majorBuild = 1;
  *minorBuild = 0;
}
