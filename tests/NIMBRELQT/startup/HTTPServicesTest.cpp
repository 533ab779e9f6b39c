// Downloads from loopback servers (Python's http.server on 127.0.0.1): what
// lands in the local file and what the servers were asked, for redirects,
// failures, a server that never answers, a downgrade from https, a body that
// streams in slowly or is too large, and a download the application's quit
// cuts short.
#include "CJxNetworkAccessManagerImpl.h"
#include "HTTPServices.h"
#include "JxLoopbackHttpServer.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Runs the event loop for a while.
void spin(int milliseconds)
{
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

class Download : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(server.start({QStringLiteral("http")})) << server.error().toStdString();
    manager.setReplyTimeout(5000);
  }
  int get(const QString& url, const QString& file) { return download.GetFile(CJxString(url), CJxString(file)); }
  QStringList askedPaths() const
  {
    QStringList paths;
    for (const QJsonObject& request : server.requests())
      paths << request.value(QStringLiteral("path")).toString();
    return paths;
  }
  // The files of the download folder besides the target (temporaries).
  QStringList others(const QString& target) const
  {
    QStringList names = QDir(dir.path()).entryList(QDir::Files);
    names.removeAll(QFileInfo(target).fileName());
    return names;
  }

  QTemporaryDir dir;
  JxTest::LoopbackHttpServer server;
  CJxNetworkAccessManagerImpl manager{dir.filePath(QStringLiteral("ProxyServerConfig.xml"))};
  HTTPServices download{&manager};
};

struct DownloadCase {
  const char* path;
  int result;
  const char* body;      // what the file holds afterwards; null: left as it was
  QStringList asked;     // the paths the server was asked, in order
};

class DownloadCases : public Download, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadCases, FileAndRequests)
{
  const DownloadCase& c = GetParam();
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over an existing file" : "into a new file");
    const QString target = dir.filePath(existing ? QStringLiteral("old.bin") : QStringLiteral("new.bin"));
    if (existing)
      writeFile(target, "old content");
    const int before = server.requests().size();
    EXPECT_EQ(get(server.url(QLatin1String(c.path)), target), c.result);
    if (c.body)
      EXPECT_EQ(contents(target), QByteArray(c.body));
    else if (existing)
      EXPECT_EQ(contents(target), QByteArray("old content"));
    else
      EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(others(target), QStringList()) << "no temporary file is left";
    const QList<QJsonObject> requests = server.requests().mid(before);
    QStringList paths;
    for (const QJsonObject& request : requests) {
      paths << request.value(QStringLiteral("path")).toString();
      EXPECT_EQ(request.value(QStringLiteral("user_agent")).toString(), QStringLiteral("ZAZ Idazeve 1.0"));
    }
    EXPECT_EQ(paths, c.asked);
    QFile::remove(target);
  }
}

QStringList loopPaths()
{
  QStringList paths;
  for (int i = 0; i <= HTTPServices::kMaxRedirects; ++i)
    paths << QStringLiteral("/loop/%1").arg(i);
  return paths;
}

INSTANTIATE_TEST_SUITE_P(
  Http, DownloadCases,
  ::testing::Values(
    // A relative redirect is resolved against the URL that answered it.
    DownloadCase{"/redirect-relative", HTTPServices::kSuccess, "the second body", {"/redirect-relative", "/second"}},
    DownloadCase{"/missing", HTTPServices::kFailure, nullptr, {"/missing"}},
    DownloadCase{"/empty", HTTPServices::kSuccess, "", {"/empty"}},
    // A redirect chain that never ends fails after ten redirects.
    DownloadCase{"/loop/0", HTTPServices::kFailure, nullptr, loopPaths()}));

TEST_F(Download, RefusesWhatIsNoWebAddress)
{
  const QString target = dir.filePath(QStringLiteral("f"));
  for (const char* url : {"", "no address", "file:///etc/hostname", "ftp://127.0.0.1/x", "http://"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(get(QLatin1String(url), target), HTTPServices::kFailure);
    EXPECT_FALSE(QFile::exists(target));
  }
  EXPECT_TRUE(server.requests().isEmpty());
}

// The body streams into a temporary file beside the target (unnamed where
// the system has such files); the target keeps its old content until the
// whole body is there.
TEST_F(Download, BodyStreamsIntoATemporaryFileRenamedAtTheEnd)
{
  const QString target = dir.filePath(QStringLiteral("slow.bin"));
  writeFile(target, "old content");
  QByteArray midway;
  QStringList temporaries;
  QTimer::singleShot(900, [&] {
    midway = contents(target);
    temporaries = others(target);
  });
  EXPECT_EQ(get(server.url(QStringLiteral("/slow")), target), HTTPServices::kSuccess);
  EXPECT_EQ(midway, QByteArray("old content"));
  for (const QString& name : temporaries)
    EXPECT_TRUE(name.startsWith(QStringLiteral("slow.bin"))) << name.toStdString();
  EXPECT_EQ(contents(target), QByteArray(65536, 'a') + QByteArray(65536, 'b'));
  EXPECT_EQ(others(target), QStringList());
}

TEST_F(Download, BodyOverTheBoundFails)
{
  download.SetMaximumSize(1000);
  const QString target = dir.filePath(QStringLiteral("big.bin"));
  EXPECT_EQ(get(server.url(QStringLiteral("/big/1001")), target), HTTPServices::kFailure);
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_EQ(others(target), QStringList());
  EXPECT_EQ(get(server.url(QStringLiteral("/big/1000")), target), HTTPServices::kSuccess);
  EXPECT_EQ(contents(target).size(), 1000);
}

// A server that accepts and never answers: the watchdog ends the request,
// the retry through the system's proxy (none here: directly again) ends the
// same way, and the download fails without a file.
TEST_F(Download, SilentServerFailsAfterTheWatchdogAndItsRetry)
{
  JxTest::LoopbackHttpServer silent;
  ASSERT_TRUE(silent.start({QStringLiteral("silent")})) << silent.error().toStdString();
  manager.setReplyTimeout(700);
  const QString target = dir.filePath(QStringLiteral("silent.bin"));
  EXPECT_EQ(get(silent.url(QStringLiteral("/x")), target), HTTPServices::kFailure);
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_EQ(silent.requests().size(), 2);
}

// The application quits while a download runs: the download fails, and
// the request left running reports to nobody once the downloader is gone.
TEST_F(Download, QuitDuringTheDownloadFailsAndLeavesNoReceiverBehind)
{
  const QString target = dir.filePath(QStringLiteral("cut.bin"));
  {
    HTTPServices cut(&manager);
    QTimer::singleShot(300, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(cut.GetFile(CJxString(server.url(QStringLiteral("/slow"))), CJxString(target)),
              HTTPServices::kFailure);
  }
  // The quit is over: the next event loops run again.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  qApp->exec();
  spin(2500);
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_EQ(others(target), QStringList());
}

// A redirect from https to plain http is not followed.
TEST_F(Download, NoRedirectFromHttpsToHttp)
{
  if (!QSslSocket::supportsSsl())
    GTEST_SKIP() << "Qt has no TLS here";
  const QString cert = dir.filePath(QStringLiteral("cert.pem")), key = dir.filePath(QStringLiteral("key.pem"));
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                 QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
  ASSERT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0) << openssl.readAllStandardError().toStdString();
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setCaCertificates(tls.caCertificates() + QSslCertificate::fromPath(cert));
  QSslConfiguration::setDefaultConfiguration(tls);

  JxTest::LoopbackHttpServer secure;
  ASSERT_TRUE(secure.start({QStringLiteral("https"), cert, key})) << secure.error().toStdString();
  const QString target = dir.filePath(QStringLiteral("tls.bin"));
  // The same server's answer over TLS arrives: the set-up is sound.
  EXPECT_EQ(get(secure.url(QStringLiteral("/second"), QStringLiteral("https")), target), HTTPServices::kSuccess);
  EXPECT_EQ(contents(target), QByteArray("the second body"));
  QFile::remove(target);

  EXPECT_EQ(get(secure.url(QStringLiteral("/to-plain/%1").arg(server.port()), QStringLiteral("https")), target),
            HTTPServices::kFailure);
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_TRUE(server.requests().isEmpty()) << "the plain server was asked";
}

} // namespace
