// The started application that every test of the main window shares.
#include "DocumentTestSupport.h"

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);
}
