// The way to the thread-pool module.
#include "OdRxDynamicLinker.h"
#include "OdRxThreadPoolService.h"

OdRxThreadPoolService::~OdRxThreadPoolService() = default;

OdRxThreadPoolServicePtr odrxThreadPoolService(bool silent)
{
  // The cast gives null for a null module as well as for one of another type, so callers test the
  // result.
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(L"ThreadPool", silent);
  return OdRxThreadPoolServicePtr(dynamic_cast<OdRxThreadPoolService*>(module.get()));
}
