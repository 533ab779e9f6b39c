// An add-in that accepts its connection when it is handed true and a wrapper
// of the application (type id 1), after one call through the wrapper.
#include <vqApplication_c.h>

namespace {
vqApplication_c* g_application = nullptr;
bool g_first = false;
int g_type = -1;
int g_visibleStatus = -1;
int g_calls = 0;
} // namespace

extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool first, vqApplication_c* application)
{
  ++g_calls;
  g_first = first;
  g_type = application ? application->getVqType() : -1;
  bool visible = false;
  g_visibleStatus = application ? application->get_Visible(&visible) : -1;
  delete g_application;
  g_application = application;
  return first && g_type == vqApplicationType;
}

// What the last connection saw: the flag, the wrapper's type id and the
// status of its get_Visible; the number of connections.
extern "C" __attribute__((visibility("default"))) void vqTestAddinSeen(bool* first, int* type, int* visibleStatus,
                                                                       int* calls)
{
  *first = g_first;
  *type = g_type;
  *visibleStatus = g_visibleStatus;
  *calls = g_calls;
}

// The wrapper the add-in owns, and its release.
extern "C" __attribute__((visibility("default"))) vqApplication_c* vqTestAddinApplication()
{
  return g_application;
}

extern "C" __attribute__((visibility("default"))) void vqTestAddinRelease()
{
  delete g_application;
  g_application = nullptr;
}
