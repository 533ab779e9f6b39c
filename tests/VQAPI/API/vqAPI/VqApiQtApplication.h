#pragma once
// The unit tests' Qt application, without a display unless the runner names
// a platform (without one message boxes take their default answer), in a
// private home; one for the whole program.
#include "JxTestHome.h"
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class VqApiQtEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // A platform named by the runner stays (the cases on an X server).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    home.reset(JxTest::UsePrivateHome());
    if (!platform.isEmpty())
      qputenv("QT_QPA_PLATFORM", platform);
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_vqapi";
    static char* argv[] = {arg0, nullptr};
    app.reset(new QApplication(argc, argv));
  }
  void TearDown() override
  {
    app.reset();
    home.reset();
  }
  std::unique_ptr<QTemporaryDir> home;
  std::unique_ptr<QApplication> app;
};

inline ::testing::Environment* const g_vqApiQt = ::testing::AddGlobalTestEnvironment(new VqApiQtEnvironment);

