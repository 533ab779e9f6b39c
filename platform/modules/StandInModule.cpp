// A module of the family that this system loads by name but whose work
// (grips, properties, curves, dynamic blocks, commands) lives outside it.
// It loads, starts and stops like the real one and registers nothing.
#include <OdRxModule.h>

namespace {
class StandInModule : public OdRxModule {
public:
  void initApp() override {}
  void uninitApp() override {}
};
}

KIT_DEFINE_MODULE(StandInModule)
