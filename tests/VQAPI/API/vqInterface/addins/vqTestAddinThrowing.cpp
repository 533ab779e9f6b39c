// An add-in whose connection throws after taking the wrapper.
#include <vqApplication_c.h>

#include <stdexcept>

namespace {
int g_calls = 0;
} // namespace

extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  ++g_calls;
  delete application;
  throw std::runtime_error("the add-in cannot start");
}

extern "C" __attribute__((visibility("default"))) int vqTestAddinCalls()
{
  return g_calls;
}
