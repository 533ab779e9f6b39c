// An add-in whose connection answers false; it deletes the wrapper it owns.
#include <vqApplication_c.h>

namespace {
int g_calls = 0;
} // namespace

extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  ++g_calls;
  delete application;
  return false;
}

extern "C" __attribute__((visibility("default"))) int vqTestAddinCalls()
{
  return g_calls;
}
