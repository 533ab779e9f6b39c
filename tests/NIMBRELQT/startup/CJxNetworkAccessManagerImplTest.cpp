// The network access manager against loopback servers: POST bodies of the
// fields as given, which requests are sent a second time through the system's proxy
// and what becomes of the proxy then, the watchdog, progress for waited
// requests only, proxy credentials only for their own proxy, and the URL
// log of DEBUGMODE 2048.
#include "CJxNetworkAccessManagerImpl.h"
#include "JxLoopbackHttpServer.h"
#include <CJxNetworkReply.h>
#include <CJxProxyWatcher.h>
#include <CJxResources.h>
#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void spin(int milliseconds)
{
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// A receiver that notes what reaches it.
struct Receiver : CJxNetworkReply {
  void finishedRequest(QNetworkReply* reply) override
  {
    ++finished;
    if (reply->isOpen())
      body = reply->readAll();
    error = reply->error();
  }
  void downloadProgress(qint64, qint64 total) override
  {
    ++progress;
    lastTotal = total;
  }
  int finished = 0, progress = 0;
  qint64 lastTotal = 0;
  QByteArray body;
  int error = -1;
};

// Sets an environment variable for one test.
struct ScopedEnv {
  ScopedEnv(const char* name, const QByteArray& value) : m_name(name) { qputenv(name, value); }
  ~ScopedEnv() { qunsetenv(m_name); }
  const char* m_name;
};

class Manager : public ::testing::Test {
protected:
  void SetUp() override
  {
    manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    manager.setReplyTimeout(700);
  }
  void TearDown() override { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }
  static void start(JxTest::LoopbackHttpServer& server, const QStringList& mode)
  {
    ASSERT_TRUE(server.start(mode)) << server.error().toStdString();
  }
  CJxNetworkAccessManager::AccessData request(const QString& url, bool wait, CJxNetworkReply* target = nullptr)
  {
    CJxNetworkAccessManager::AccessData data;
    data.request = QNetworkRequest(QUrl(url));
    data.wait = wait;
    data.target = target;
    return data;
  }
  // Waits (10 s at most) until the receiver heard of its request.
  static bool waitFor(const Receiver& receiver)
  {
    for (int i = 0; i < 100 && receiver.finished == 0; ++i)
      spin(100);
    return receiver.finished > 0;
  }

  QTemporaryDir dir;
  CJxNetworkAccessManagerImpl manager{dir.filePath(QStringLiteral("ProxyServerConfig.xml"))};
};

// Each field goes as its name in UTF-8, '=' and its value's bytes, joined
// by '&', nothing encoded: a caller's encoded value is not encoded twice.
TEST_F(Manager, PostBodyIsFormEncoded)
{
  JxTest::LoopbackHttpServer server;
  start(server, {QStringLiteral("http")});
  struct {
    QList<CJxNetworkAccessManager::Parameter> fields;
    const char* body;
  } cases[] = {
    {{{CJxString(L"c"), "x y"}}, "c=x%20y"},
    {{{CJxString(L"a"), "1"}, {CJxString(L"b"), "2"}, {CJxString(L"c"), "x y"}}, "a=1&b=2&c=x%20y"},
    {{{CJxString(L"d&e"), "f=g"}, {CJxString(QStringLiteral("n\u00e4me")), "\xff"}}, "d%26e=f%3Dg&n%C3%A4me=%FF"},
    {{}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    CJxNetworkAccessManager::AccessData data = request(server.url(QStringLiteral("/form")), true);
    data.parameters = c.fields;
    QNetworkReply* reply = manager.post(data);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->readAll(), QByteArray("posted"));
    const QJsonObject seen = server.requests().last();
    EXPECT_EQ(seen.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(seen.value(QStringLiteral("body")).toString(), QLatin1String(c.body));
    EXPECT_EQ(seen.value(QStringLiteral("content_type")).toString(),
              QStringLiteral("application/x-www-form-urlencoded"));
  }
}

// A request a silent server never answers is aborted by its watchdog; a GET
// is sent once more (through the system's proxy, none here), waited for,
// with a receiver or with none, a POST never.
TEST_F(Manager, OnlyGetsAreSentAgain)
{
  enum Mode { kWaited, kReceiver, kNobody };
  for (Mode mode : {kWaited, kReceiver, kNobody}) {
    for (bool get : {true, false}) {
      SCOPED_TRACE(std::string(get ? "GET" : "POST") +
                   (mode == kWaited ? ", waited" : mode == kReceiver ? ", with a receiver" : ", for nobody"));
      JxTest::LoopbackHttpServer silent;
      start(silent, {QStringLiteral("silent")});
      Receiver receiver;
      CJxNetworkAccessManager::AccessData data =
        request(silent.url(QStringLiteral("/x")), mode == kWaited, mode == kReceiver ? &receiver : nullptr);
      QPointer<QNetworkReply> reply = get ? manager.get(data) : manager.post(data);
      ASSERT_NE(reply, nullptr);
      if (mode == kWaited) {
        EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
      } else if (mode == kReceiver) {
        EXPECT_TRUE(waitFor(receiver));
      } else {
        // The first reply ends with the watchdog; a second request follows
        // it at once when there is one.
        for (int i = 0; i < 100 && reply && reply->isRunning(); ++i)
          spin(100);
        ASSERT_TRUE(reply && !reply->isRunning()) << "the watchdog did not end the request within 10 s";
        for (int i = 0; i < 50 && silent.requests().size() < 2; ++i)
          spin(100);
      }
      EXPECT_EQ(receiver.finished, mode == kReceiver ? 1 : 0);
      EXPECT_EQ(silent.requests().size(), get ? 2 : 1);
    }
  }
}

TEST_F(Manager, NoTimeoutRequestIsNeverAborted)
{
  JxTest::LoopbackHttpServer silent;
  start(silent, {QStringLiteral("silent")});
  CJxNetworkAccessManager::AccessData data = request(silent.url(QStringLiteral("/x")), false);
  data.noTimeout = true;
  QNetworkReply* reply = manager.get(data);
  ASSERT_NE(reply, nullptr);
  spin(2500);
  EXPECT_TRUE(reply->isRunning());
  reply->abort();
}

// Progress reaches the receiver only while its request is waited for.
TEST_F(Manager, ProgressOnlyForWaitedRequests)
{
  JxTest::LoopbackHttpServer server;
  start(server, {QStringLiteral("http")});
  Receiver waited, queued;
  manager.get(request(server.url(QStringLiteral("/big/300000")), true, &waited));
  EXPECT_GT(waited.progress, 0);
  EXPECT_EQ(waited.lastTotal, 300000);
  EXPECT_EQ(waited.finished, 0) << "the waiting caller reads the reply itself";
  manager.get(request(server.url(QStringLiteral("/big/300001")), false, &queued));
  ASSERT_TRUE(waitFor(queued));
  EXPECT_EQ(queued.progress, 0);
  EXPECT_EQ(queued.body.size(), 300001);
}

// A request that fails directly goes through the system's proxy; when that
// works, the system's proxy stays, when it fails too, the proxy before it
// comes back.
TEST_F(Manager, RetryThroughTheSystemProxy)
{
  JxTest::LoopbackHttpServer silent, proxy, silentProxy;
  start(silent, {QStringLiteral("silent")});
  start(proxy, {QStringLiteral("proxy")});
  start(silentProxy, {QStringLiteral("silent")});
  const QString url = silent.url(QStringLiteral("/through"));
  for (bool waited : {true, false}) {
    SCOPED_TRACE(waited ? "waited" : "with a receiver");
    {
      manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
      ScopedEnv env("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()).toLatin1());
      Receiver receiver;
      QNetworkReply* reply = manager.get(request(url, waited, &receiver));
      ASSERT_NE(reply, nullptr);
      if (!waited) {
        ASSERT_TRUE(waitFor(receiver));
      }
      EXPECT_EQ(waited ? reply->readAll() : receiver.body, QByteArray("via proxy"));
      EXPECT_EQ(proxy.requests().last().value(QStringLiteral("path")).toString(), url);
      EXPECT_EQ(manager.proxy().type(), QNetworkProxy::HttpProxy);
      EXPECT_EQ(manager.proxy().port(), proxy.port());
    }
    {
      manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
      ScopedEnv env("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(silentProxy.port()).toLatin1());
      Receiver receiver;
      QNetworkReply* reply = manager.get(request(url, waited, &receiver));
      if (waited) {
        EXPECT_NE(reply->error(), QNetworkReply::NoError);
      } else {
        ASSERT_TRUE(waitFor(receiver));
      }
      EXPECT_EQ(manager.proxy().type(), QNetworkProxy::NoProxy);
      EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    }
  }
}

// Stored proxy credentials go to the proxy they belong to, never to another
// proxy that asks for credentials (here one still serving a request sent
// before the proxy with credentials was set).
TEST_F(Manager, ProxyCredentialsOnlyForTheirOwnProxy)
{
  JxTest::LoopbackHttpServer own, other;
  start(own, {QStringLiteral("proxy-auth"), QStringLiteral("bob"), QStringLiteral("pw")});
  start(other, {QStringLiteral("proxy-auth"), QStringLiteral("eve"), QStringLiteral("x"), QStringLiteral("0.5")});
  manager.setReplyTimeout(5000);
  const QNetworkProxy withCredentials(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(own.port()),
                                      QStringLiteral("bob"), QStringLiteral("pw"));

  manager.setProxy(withCredentials);
  QNetworkReply* reply = manager.get(request(QStringLiteral("http://example.invalid/page"), true));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->readAll(), QByteArray("through the proxy"));

  manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(other.port())));
  Receiver receiver;
  manager.get(request(QStringLiteral("http://example.invalid/other"), false, &receiver));
  manager.setProxy(withCredentials);
  ASSERT_TRUE(waitFor(receiver));
  EXPECT_EQ(receiver.error, QNetworkReply::ProxyAuthenticationRequiredError);
  ASSERT_FALSE(other.requests().isEmpty());
  const QByteArray bobs = "Basic " + QByteArray("bob:pw").toBase64();
  for (const QJsonObject& seen : other.requests())
    EXPECT_NE(seen.value(QStringLiteral("proxy_authorization")).toString().toLatin1(), bobs);
}

// A server that asks for credentials: without the no-prompt flag the user is
// asked (without a display: the dialog's title and description on standard
// error, no answer), with it nobody is asked; either way the request fails.
// The watcher asks the same for another Qt manager.
TEST_F(Manager, ServerCredentialsPrompt)
{
  JxTest::LoopbackHttpServer server;
  start(server, {QStringLiteral("http")});
  const QString url = server.url(QStringLiteral("/auth"));
  const std::string asked = "Authentication Required\nSpecify username and password for \"" + url.toStdString() + "\".\n";
  for (bool noPrompt : {false, true}) {
    SCOPED_TRACE(noPrompt ? "no prompt" : "prompt");
    CJxNetworkAccessManager::AccessData data = request(url, true);
    data.noPrompt = noPrompt;
    testing::internal::CaptureStderr();
    QNetworkReply* reply = manager.get(data);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->error(), QNetworkReply::AuthenticationRequiredError);
    EXPECT_EQ(said, noPrompt ? std::string() : asked);
  }

  QNetworkAccessManager own;
  QObject::connect(&own, &QNetworkAccessManager::authenticationRequired, CJxProxyWatcher::get(),
                   &CJxProxyWatcher::onAuthenticationRequired);
  testing::internal::CaptureStderr();
  QNetworkReply* reply = own.get(QNetworkRequest(QUrl(url + QStringLiteral("?a<b"))));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(reply->error(), QNetworkReply::AuthenticationRequiredError);
  const std::string shown = url.toStdString() + "?a%3Cb";
  EXPECT_EQ(said, "Authentication Required\nEnter username and password for \"" + shown + "\" at " + shown + "\n");
}

// The reachability test asks the product's domain; when neither it nor the
// system's proxy answers, the proxy before it is kept. Without a display
// the proxy dialog is cancelled and changes nothing.
TEST_F(Manager, ReachabilityAndProxyDialog)
{
  JxTest::LoopbackHttpServer server, silent;
  start(server, {QStringLiteral("http")});
  start(silent, {QStringLiteral("silent")});
  const QNetworkProxy before(QNetworkProxy::NoProxy);
  for (const auto& c : {std::make_pair(&server, true), std::make_pair(&silent, false)}) {
    QTemporaryDir product;
    QFile ini(product.filePath(QStringLiteral("product.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("OrganizationDomain=127.0.0.1:%1\n").arg(c.first->port()).toLatin1());
    ini.close();
    CJxResourcesImpl resources{CJxString(product.path())};
    SetJxResources(&resources);
    manager.setProxy(before);
    EXPECT_EQ(manager.findProxyServer(), c.second);
    SetJxResources(nullptr);
    if (c.second) {
      EXPECT_EQ(server.requests().last().value(QStringLiteral("path")).toString(), QStringLiteral("/"));
      EXPECT_EQ(server.requests().last().value(QStringLiteral("user_agent")).toString(), QStringLiteral("ZAZ Idazeve 1.0"));
    }
    EXPECT_EQ(manager.proxy().type(), QNetworkProxy::NoProxy);
  }
  EXPECT_EQ(silent.requests().size(), 2) << "once directly, once through the system's proxy";

  manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("kept"), 8080));
  EXPECT_EQ(manager.showDialog(), -5002);
  EXPECT_EQ(manager.proxy().hostName(), QStringLiteral("kept"));
}

// With DEBUGMODE exactly 2048 every request adds a line to net_access.txt
// (in the working folder when there is no profile), without the URL's
// password; the log is its owner's alone.
class LoggingManager : public CJxNetworkAccessManagerImpl {
public:
  LoggingManager(const QString& file, int mode) : CJxNetworkAccessManagerImpl(file), m_mode(mode) {}
protected:
  int debugMode() const override { return m_mode; }
private:
  int m_mode;
};

TEST_F(Manager, UrlLogOnlyWithDebugMode2048)
{
  JxTest::LoopbackHttpServer server;
  start(server, {QStringLiteral("http")});
  const QString previous = QDir::currentPath();
  for (int mode : {2048, 2049, 0, 2048 | 1}) {
    SCOPED_TRACE(mode);
    QTemporaryDir work;
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    {
      LoggingManager logging(dir.filePath(QStringLiteral("p.xml")), mode);
      logging.get(request(QStringLiteral("http://user:secret@127.0.0.1:%1/one").arg(server.port()), true));
      logging.get(request(server.url(QStringLiteral("/two")), true));
    }
    QFile log(work.filePath(QStringLiteral("net_access.txt")));
    if (mode != 2048) {
      EXPECT_FALSE(log.exists());
      continue;
    }
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(": Requested access to http://user@127.0.0.1:" + QByteArray::number(server.port()) + "/one"))
      << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(": Requested access to " + server.url(QStringLiteral("/two")).toLatin1()));
    EXPECT_FALSE(lines[0].contains("secret"));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(log.fileName()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  QDir::setCurrent(previous);
}

TEST_F(Manager, AccessRightsForTheOwnerOnly)
{
  const QString file = dir.filePath(QStringLiteral("f"));
  QFile(file).open(QIODevice::WriteOnly);
  ::chmod(QFile::encodeName(file).constData(), 0);
  const QString link = dir.filePath(QStringLiteral("link"));
  QFile::link(file, link);
  struct {
    bool r, w, x;
    mode_t mode;
  } cases[] = {{false, false, false, 0}, {true, false, false, 0400}, {true, true, false, 0600}, {true, true, true, 0700}};
  for (const auto& c : cases) {
    ::chmod(QFile::encodeName(file).constData(), 0);
    manager.setAccessibleForAll(link, c.r, c.w, c.x);
    struct stat info;
    ::stat(QFile::encodeName(file).constData(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0u) << "a link is not followed";
    manager.setAccessibleForAll(file, c.r, c.w, c.x);
    ::stat(QFile::encodeName(file).constData(), &info);
    EXPECT_EQ(info.st_mode & 0777, c.mode);
  }
}

} // namespace
