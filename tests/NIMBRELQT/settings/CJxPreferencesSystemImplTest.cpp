// The system option group of a profile: the values a missing key takes, and
// which keys a save writes and reads back.
#include "CJxPreferencesSystemImpl.h"
#include "CJxSettingsImpl.h"
#include "SettingsTestEnvironment.h"

// Runs the option group against a settings file under the test root, always through Load and Save.
// The first test loads over values already set, so missing keys must overwrite them. The second
// saves through one store, closes it and loads a fresh object through another, so what comes back
// has passed through the file.
class PreferencesSystemTest : public SettingsTest {
protected:
  std::unique_ptr<CJxSettingsImpl> Open()
  {
    return std::make_unique<CJxSettingsImpl>(QSettings::UserScope, CJxString(Root() + "/system.xml"), false);
  }
};

TEST_F(PreferencesSystemTest, MissingKeysTakeTheirDefaults)
{
  CJxPreferencesSystemImpl system;
  // Neither 7 nor old.chm is a default, so the checks for 100000 and an empty name fail if Load
  // skips missing keys.
  system.SetMaxArray(7);
  system.SetHelpFileName(CJxString(L"old.chm"));
  auto store = Open();
  system.Load(store.get());
  EXPECT_EQ(system.GetMaxArray(), 100000);
  EXPECT_EQ(system.GetOutputMaxLineCount(), 100);
  EXPECT_TRUE(system.GetDisplayOLEScale());
  EXPECT_FALSE(system.GetLoadMFCUI());
  EXPECT_TRUE(system.GetScaleListIsMetric());
  EXPECT_TRUE(system.GetAppCastEnabled());
  EXPECT_FALSE(system.GetBeepOnError());
  EXPECT_TRUE(system.GetHelpFileName().empty());
  system.Load(nullptr);
  EXPECT_EQ(system.GetMaxArray(), 100000) << "no store at all is an empty one";
}

TEST_F(PreferencesSystemTest, SavedValuesComeBackAndThreeKeysAreNeverWritten)
{
  CJxPreferencesSystemImpl system;
  system.SetMaxArray(250);
  system.SetBeepOnError(true);
  system.SetScaleListIsMetric(false);
  system.SetAdditionalSupportPaths(CJxString(L"/opt/a;/opt/b"));
  // These three get values other than those a fresh object loads, so finding false, 0 and false
  // later shows they were dropped.
  system.SetUsePerformanceMonitor(true);
  system.SetUseDefaultFileLocationSetting(3);
  system.Set3DMousePlugged(true);
  {
    // The store lives only in this block, and End must succeed before the file is opened again.
    auto store = Open();
    system.Save(store.get());
    ASSERT_TRUE(store->End());
  }
  auto store = Open();
  const CJxString group = CJxPreferencesSystemImpl::s_GroupName;
  EXPECT_TRUE(store->HasKey(group, CJxString(L"MaxArray")));
  EXPECT_TRUE(store->HasKey(group, CJxString(L"SavedSystemLanguage")));
  for (const wchar_t* unsaved : {L"UsePerformanceMonitor", L"UseDefaultFileLocationSetting", L"3DMousePlugged"})
    EXPECT_FALSE(store->HasKey(group, CJxString(unsaved))) << CJxString(unsaved).utf8();

  CJxPreferencesSystemImpl back;
  back.Load(store.get());
  EXPECT_EQ(back.GetMaxArray(), 250);
  EXPECT_TRUE(back.GetBeepOnError());
  EXPECT_FALSE(back.GetScaleListIsMetric());
  EXPECT_EQ(back.GetAdditionalSupportPaths(), CJxString(L"/opt/a;/opt/b"));
  EXPECT_FALSE(back.GetUsePerformanceMonitor());
  EXPECT_EQ(back.GetUseDefaultFileLocationSetting(), 0);
  EXPECT_FALSE(back.Get3DMousePlugged());
}
