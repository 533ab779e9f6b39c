// A library without "connectToVellmark": nothing in it may be called.
namespace {
int g_calls = 0;
} // namespace

extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  ++g_calls;
  return true;
}

extern "C" __attribute__((visibility("default"))) int vqTestAddinCalls()
{
  return g_calls;
}
