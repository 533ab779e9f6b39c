// The vqHttpApiService program with a configuration file it must refuse:
// it then runs on the defaults, the script server's default port among
// them, so these cases hold that port's lock against the script server's
// own tests on the default ports.
#include "JxFakeScriptServer.h"
#include "JxHttpClient.h"
#include "JxQtApp.h"
#include "JxServiceRun.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using JxTest::FakeScriptServer;
using JxTest::ForegroundService;
using JxTest::ServiceEnv;

namespace {

class ServiceGuardTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    JxTest::EnsureApp();
    m_root = m_env.dir() + QStringLiteral("/web");
    QDir().mkpath(m_root);
    write(m_root + QStringLiteral("/index.html"), "<!doctype html><title>t</title>\n");
  }

  static void write(const QString& path, const QByteArray& bytes)
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QByteArray origin() const { return "http://localhost:" + QByteArray::number(m_port); }

  ServiceEnv m_env;
  FakeScriptServer m_peer;
  QString m_root;
  quint16 m_port = 0;
};

// A configuration file that others can write, or that is a link, is not
// read: the service says so once, and runs on the defaults (the sample
// pages, its own origins only, no script server from that file).
TEST_F(ServiceGuardTest, AConfigurationOthersCanChangeIsRefusedAndTheDefaultsAreUsed)
{
  const QString path = QDir::cleanPath(m_env.configDir()) + QStringLiteral("/vqJServerAddin.xml");
  const QString elsewhere = m_env.dir() + QStringLiteral("/elsewhere.xml");
  write(m_root + QStringLiteral("/marker.html"), "configured root\n");
  const struct {
    const char* name;
    bool link;
  } cases[] = {{"writable by all", false}, {"a link", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path);
    QFile::remove(elsewhere);
    ASSERT_TRUE(JxTest::WriteServiceConfig(m_env.configDir(), m_peer.authPort(), m_peer.requestPort(),
                                           JxTest::FreePort(), m_root,
                                           QStringLiteral("    <trustedSite site=\"http://trusted.example:9000\"/>\n")));
    if (c.link)
      ASSERT_TRUE(QFile::rename(path, elsewhere) && QFile::link(elsewhere, path));
    else
      ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther));
    m_port = JxTest::FreePort();
    ForegroundService service(m_env, {QString::number(m_port)});
    ASSERT_TRUE(JxTest::WaitListening(m_port, 10000));
    JxTest::HttpClient client;
    ASSERT_TRUE(client.connectTo(m_port));
    EXPECT_EQ(client.exchange(JxTest::GetRequest(m_port, "/marker.html")).statusLine,
              QByteArray("HTTP/1.1 404 Not Found"));
    EXPECT_EQ(client.exchange(JxTest::GetRequest(m_port, "/draw.html")).statusLine, QByteArray("HTTP/1.1 200 OK"));
    EXPECT_TRUE(client.exchange(JxTest::PostRequest(m_port, "{}", "http://trusted.example:9000", "Connection: keep-alive\r\n"))
                  .body.contains("Accessed from untrusted Site"));
    EXPECT_TRUE(client.exchange(JxTest::PostRequest(m_port, "{}", origin())).body.contains("jsServer connection Failed"));
    EXPECT_EQ(m_peer.handshakes(), 0);
    const QByteArray err = service.program().stop(5000).err.toUtf8();
    const QByteArray message =
      QFile::encodeName(path) + " cannot be read, the defaults are used: it can be changed by other users";
    EXPECT_EQ(err.count(message), 1) << err.constData();
  }
}

} // namespace
