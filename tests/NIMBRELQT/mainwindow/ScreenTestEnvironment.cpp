// The started application that the main window's screen tests share, on
// the display the test was started on (offscreen, or a virtual X server
// through run_on_xvfb.sh) rather than the offscreen default.
#include "DocumentTestSupport.h"

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

class StartedOnTheScreen : public StartedApplication {
public:
  void SetUp() override { Start(true); }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedOnTheScreen);

} // namespace
