// An add-in that writes each connection and disconnection as one line to
// the file that VQ_TEST_ADDIN_LOG names: "<name> connect <first> <type>"
// and "<name> disconnect". It connects when handed true and a wrapper of the
// application (type id 1). Built twice: "logging" allows its unloading,
// "sticky" (VQ_TEST_STICKY) refuses it. Opening the library at all (before
// any entry is called) writes "<name> opened" to the file that
// VQ_TEST_ADDIN_OPEN_LOG names.
#include <vqApplication_c.h>
#include <cstdio>
#include <cstdlib>

namespace {

#ifdef VQ_TEST_STICKY
const char* const kName = "sticky";
const bool kAllowUnload = false;
#else
const char* const kName = "logging";
const bool kAllowUnload = true;
#endif

vqApplication_c* g_application = nullptr;

void logLine(const char* what, int first, int type, const char* variable = "VQ_TEST_ADDIN_LOG")
{
  const char* path = std::getenv(variable);
  if (!path || !*path)
    return;
  if (std::FILE* f = std::fopen(path, "a")) {
    if (first >= 0)
      std::fprintf(f, "%s %s %d %d\n", kName, what, first, type);
    else
      std::fprintf(f, "%s %s\n", kName, what);
    std::fclose(f);
  }
}

__attribute__((constructor)) void opened()
{
  logLine("opened", -1, 0, "VQ_TEST_ADDIN_OPEN_LOG");
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool first, vqApplication_c* application)
{
  const int type = application ? int(application->getVqType()) : -1;
  logLine("connect", first ? 1 : 0, type);
  delete g_application;
  g_application = application;
  return first && type == vqApplicationType;
}

extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  logLine("disconnect", -1, 0);
  if (kAllowUnload) {
    delete g_application;
    g_application = nullptr;
  }
  return kAllowUnload;
}
