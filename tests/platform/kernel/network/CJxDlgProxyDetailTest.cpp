// The credentials dialog: the entry shown for each proxy kind and the kind
// stored for each entry, and without a display an answer at once (Rejected)
// with its title and description on standard error.
#include <CJxDlgProxyDetail.h>
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Widgets need a QApplication, so one is made before the first test and shared by all tests of the
// program.
class WidgetEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // Must come before the QApplication is constructed, because its constructor picks the platform
    // plugin. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they are static in order to outlive this
    // function.
    static int argc = 1;
    static char name[] = "test_kernel_network";
    static char* argv[] = {name, nullptr};
    m_app.reset(new QApplication(argc, argv));
  }
  // Destroys the application while main is still running, not during the destruction of static
  // objects.
  void TearDown() override { m_app.reset(); }

private:
  std::unique_ptr<QApplication> m_app;
};
::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// The two mappings are not exact inverses: DefaultProxy and NoProxy both show entry 0, and entry 0
// is stored as NoProxy.
TEST(ProxyDialog, EntriesOfTheProxyKinds)
{
  const struct {
    QNetworkProxy::ProxyType type;
    int shown;
  } shown[] = {{QNetworkProxy::DefaultProxy, 0}, {QNetworkProxy::Socks5Proxy, 1}, {QNetworkProxy::NoProxy, 0},
               {QNetworkProxy::HttpProxy, 2},    {QNetworkProxy::HttpCachingProxy, 3},
               {QNetworkProxy::FtpCachingProxy, 4}};
  for (const auto& c : shown)
    EXPECT_EQ(CJxDlgProxyDetail::indexOfProxyType(c.type), c.shown) << c.type;
  const QNetworkProxy::ProxyType stored[] = {QNetworkProxy::NoProxy, QNetworkProxy::Socks5Proxy,
                                             QNetworkProxy::HttpProxy, QNetworkProxy::HttpCachingProxy,
                                             QNetworkProxy::FtpCachingProxy};
  // The bound is the length of stored, so a new proxy kind needs both changed.
  for (int index = 0; index < 5; ++index)
    EXPECT_EQ(CJxDlgProxyDetail::proxyTypeOfIndex(index), stored[index]) << index;
  // 5 is the first index past the last entry and -1 is what Qt's combo boxes report for no
  // selection. Both fall back to NoProxy.
  EXPECT_EQ(CJxDlgProxyDetail::proxyTypeOfIndex(5), QNetworkProxy::NoProxy);
  EXPECT_EQ(CJxDlgProxyDetail::proxyTypeOfIndex(-1), QNetworkProxy::NoProxy);
}

TEST(ProxyDialog, FieldsAndHeadlessAnswer)
{
  // The fields must hold their values in both modes, the proxy kind too when only credentials are
  // asked for.
  for (bool credentialsOnly : {true, false}) {
    CJxDlgProxyDetail dialog(credentialsOnly, nullptr);
    dialog.setTitle(QStringLiteral("Proxy Authentication Required"));
    dialog.setDescription(QStringLiteral("Connect to proxy &quot;a&lt;b&quot; using:"));
    // The blanks around the name are there to be trimmed: host() has to return "proxy.local".
    dialog.setHost(QStringLiteral(" proxy.local "));
    dialog.setPort(3128);
    dialog.setUserName(QStringLiteral("bob"));
    dialog.setPassword(QStringLiteral("pw"));
    dialog.setProxyType(QNetworkProxy::HttpCachingProxy);
    EXPECT_EQ(dialog.host(), QStringLiteral("proxy.local"));
    EXPECT_EQ(dialog.port(), 3128);
    EXPECT_EQ(dialog.userName(), QStringLiteral("bob"));
    EXPECT_EQ(dialog.password(), QStringLiteral("pw"));
    EXPECT_EQ(dialog.proxyType(), QNetworkProxy::HttpCachingProxy);
    testing::internal::CaptureStderr();
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    const std::string said = testing::internal::GetCapturedStderr();
    // The whole text is compared, so the entities must arrive decoded, &lt; as <, and neither the
    // user name nor the password may appear.
    EXPECT_EQ(said, "Proxy Authentication Required\nConnect to proxy \"a<b\" using:\n");
  }
}

} // namespace
