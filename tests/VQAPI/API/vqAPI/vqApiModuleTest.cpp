// The module entry, the manager's registration and its answers before the
// automation interface starts.
#include "VqApiQtApplication.h"
#include "VqApiTestSupport.h"
#include "vqApiModule.h"
#include "vqVQAPIManager.h"
#include <CJxVQAPIManager.h>

namespace {

TEST(ApiModule, TheEntryMakesANamedModuleThatRegistersOneManager)
{
  OdRxModule* module = odrxCreateModuleObject_For_vqApiModule(OdString(L"vqApi"));
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->moduleName(), OdString(L"vqApi"));
  auto* api = static_cast<vqApiModule*>(module);
  EXPECT_EQ(api->getManager(), nullptr);
  module->initApp();
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager, api->getManager());
  module->initApp();
  EXPECT_EQ(GetJxVQAPIManager(), manager);

  // Before the start: the library binds; no application object answers.
  EXPECT_TRUE(manager->IsVqApiEnabled());
  EXPECT_TRUE(manager->fCJxStartupSwitches_GetValue_SetActivexMode());
  EXPECT_FALSE(manager->fCJxCommandOpenVq_processDllFile(CJxString(testAddin("logging"))));
  EXPECT_FALSE(manager->fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(nullptr, nullptr));
  EXPECT_FALSE(manager->UninitVqApi());

  module->uninitApp();
  EXPECT_EQ(api->getManager(), nullptr);
  EXPECT_EQ(GetJxVQAPIManager(), nullptr);
  module->deleteModule();
}

} // namespace
