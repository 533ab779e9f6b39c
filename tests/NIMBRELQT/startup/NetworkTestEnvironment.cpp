// The network tests run in a widget application without a display, with a
// private home (the disk cache lives there) and no proxy from the caller's
// environment: each test sets the system proxy it wants.
#include <JxTestHome.h>
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

class NetworkEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    m_home.reset(JxTest::UsePrivateHome());
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"})
      qunsetenv(name);
    static int argc = 1;
    static char name[] = "test_startup_network";
    static char* argv[] = {name, nullptr};
    m_app.reset(new QApplication(argc, argv));
  }
  void TearDown() override
  {
    m_app.reset();
    m_home.reset();
  }

private:
  std::unique_ptr<QTemporaryDir> m_home;
  std::unique_ptr<QApplication> m_app;
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new NetworkEnvironment);

} // namespace
