// The proxy settings file: its thirteen written lines (the user name
// scrambled, never a password, readable by its owner only), and what loading
// takes from files others wrote: plain, scrambled and encrypted user names
// (under the product's key, or the one a deployment configured), values that do not convert, a
// file that is not there.
#include "CJxNetworkAccessManagerImpl.h"
#include <CJxResources.h>
#include <QAbstractNetworkCache>
#include <QDir>
#include <QNetworkAccessManager>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QByteArray settingsFile(const QByteArray& type, const QByteArray& host, const QByteArray& port, const QByteArray& user,
                        const QByteArray& password)
{
  return "<proxy_config>\n  <type>" + type + "</type>\n  <host>" + host + "</host>\n  <port>" + port +
         "</port>\n  <user>" + user + "</user>\n  <password>" + password + "</password>\n</proxy_config>\n";
}

class ProxySettings : public ::testing::Test {
protected:
  void TearDown() override
  {
    SetJxResources(nullptr);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  }
  QString file() const { return dir.filePath(QStringLiteral("ProxyServerConfig.xml")); }
  // The resources of a product whose "product.ini" holds the given lines.
  void useProduct(const QByteArray& ini)
  {
    writeFile(dir.filePath(QStringLiteral("product.ini")), ini);
    resources.reset(new CJxResourcesImpl(CJxString(dir.path())));
    SetJxResources(resources.get());
  }
  QNetworkProxy loaded(const QByteArray& text)
  {
    writeFile(file(), text);
    CJxNetworkAccessManagerImpl manager(file());
    manager.loadSettings();
    return manager.proxy();
  }

  QTemporaryDir dir;
  std::unique_ptr<CJxResourcesImpl> resources;
};

TEST_F(ProxySettings, ScrambledForm)
{
  struct {
    QByteArray text, stored;
  } cases[] = {{"bob", "nZCdzA=="}, {"", "/w=="}, {"j\xc3\xbcrgen", "lTxDjZiakWo="}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QByteArray scrambled, back;
    ASSERT_TRUE(CJxNetworkAccessManagerImpl::encrypt(c.text, scrambled));
    EXPECT_EQ(scrambled.toBase64(), c.stored);
    EXPECT_TRUE(CJxNetworkAccessManagerImpl::decrypt(scrambled, back));
    EXPECT_EQ(back, c.text);
    // A changed byte no longer matches its sum.
    scrambled[0] = char(scrambled[0] ^ 1);
    EXPECT_FALSE(CJxNetworkAccessManagerImpl::decrypt(scrambled, back));
    EXPECT_TRUE(back.isEmpty());
  }
  QByteArray out;
  EXPECT_FALSE(CJxNetworkAccessManagerImpl::decrypt(QByteArray(), out));
}

TEST_F(ProxySettings, SavedFileKeepsTheUserScrambledAndNoPassword)
{
  {
    CJxNetworkAccessManagerImpl manager(file());
    manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.local"), 3128,
                                   QStringLiteral("bob"), QStringLiteral("pw")));
    manager.saveSettings();
  }
  EXPECT_EQ(contents(file()),
            QByteArray("<proxy_config>\n"
                       "  <!-- type = 0 - Proxy is determined based on the application proxy set using "
                       "setApplicationProxy() -->\n"
                       "  <!-- type = 1 - Socks5 proxying is used -->\n"
                       "  <!-- type = 2 - No proxying is used -->\n"
                       "  <!-- type = 3 - HTTP transparent proxying is used -->\n"
                       "  <!-- type = 4 - Proxying for HTTP requests only -->\n"
                       "  <!-- type = 5 - Proxying for FTP requests only -->\n"
                       "  <type>3</type>\n"
                       "  <host>proxy.local</host>\n"
                       "  <port>3128</port>\n"
                       "  <user>nZCdzA==</user>\n"
                       "  <password></password>\n"
                       "</proxy_config>\n"));
  struct stat info;
  ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  CJxNetworkAccessManagerImpl manager(file());
  manager.loadSettings();
  EXPECT_EQ(manager.proxy().type(), QNetworkProxy::HttpProxy);
  EXPECT_EQ(manager.proxy().hostName(), QStringLiteral("proxy.local"));
  EXPECT_EQ(manager.proxy().port(), 3128);
  EXPECT_EQ(manager.proxy().user(), QStringLiteral("bob"));
  EXPECT_EQ(manager.proxy().password(), QString());
  EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("proxy.local"));
}

TEST_F(ProxySettings, HostWithMarkupCharactersRoundTrips)
{
  CJxNetworkAccessManagerImpl manager(file());
  manager.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("a&b<c>"), 1080));
  manager.saveSettings();
  CJxNetworkAccessManagerImpl reader(file());
  reader.loadSettings();
  EXPECT_EQ(reader.proxy().hostName(), QStringLiteral("a&b<c>"));
  EXPECT_EQ(reader.proxy().type(), QNetworkProxy::Socks5Proxy);
}

// Stored user names: plain text, the scrambled form, and base64 of text
// encrypted (with the openssl tool) under the key a deployment configured.
TEST_F(ProxySettings, StoredFormsOfTheUser)
{
  auto encryptedUnder = [](const QString& key, const QByteArray& text) {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"),
                                              QStringLiteral("-pbkdf2"), QStringLiteral("-pass"),
                                              QStringLiteral("pass:") + key, QStringLiteral("-base64"),
                                              QStringLiteral("-A")});
    openssl.write(text);
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished(10000) && openssl.exitCode() == 0);
    return openssl.readAllStandardOutput().trimmed();
  };
  const QByteArray encrypted = encryptedUnder(QStringLiteral("deployment key"), "alice");
  // The product's own key, which a product file without a key of its own means.
  const QByteArray productEncrypted = encryptedUnder(QStringLiteral("{3C1B6E2D-7A0F-4B83-A9C6-2E4D8F0A1B37}"), "carol");
  ASSERT_FALSE(encrypted.isEmpty());
  ASSERT_FALSE(productEncrypted.isEmpty());

  struct {
    const char* product;
    QByteArray user;
    QString expected;
  } cases[] = {
    {"", "bob", QStringLiteral("bob")},
    {"", "nZCdzA==", QStringLiteral("bob")},
    {"CredentialKey=deployment key\n", encrypted, QStringLiteral("alice")},
    // Without a key of the deployment's the product's own is used.
    {"", productEncrypted, QStringLiteral("carol")},
    {"", encrypted, QString::fromLatin1(encrypted)},
    {"CredentialKey=deployment key\n", productEncrypted, QString::fromLatin1(productEncrypted)},
    {"CredentialKey=another key\n", encrypted, QString::fromLatin1(encrypted)},
    {"CredentialKey=deployment key\n", "nZCdzA==", QStringLiteral("bob")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.product) + " / " + c.user.toStdString());
    useProduct(c.product);
    const QNetworkProxy proxy = loaded(settingsFile("3", "proxy.local", "3128", c.user, ""));
    EXPECT_EQ(proxy.user(), c.expected);
  }
  // A password the deployment stored is taken for the run.
  useProduct("");
  EXPECT_EQ(loaded(settingsFile("3", "proxy.local", "3128", "bob", "pw")).password(), QStringLiteral("pw"));
}

TEST_F(ProxySettings, ValuesThatDoNotConvertAreSkipped)
{
  struct {
    QByteArray type, port;
    QNetworkProxy::ProxyType expectedType;
    int expectedPort;
  } cases[] = {
    {"4", "8080", QNetworkProxy::HttpCachingProxy, 8080},
    {"x", "8080", QNetworkProxy::NoProxy, 8080},
    {"9", "70000", QNetworkProxy::NoProxy, 0},
    {"1", "-1", QNetworkProxy::Socks5Proxy, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type.toStdString() + " " + c.port.toStdString());
    const QNetworkProxy proxy = loaded(settingsFile(c.type, "h", c.port, "", ""));
    EXPECT_EQ(proxy.type(), c.expectedType);
    EXPECT_EQ(int(proxy.port()), c.expectedPort);
    EXPECT_EQ(proxy.hostName(), QStringLiteral("h"));
  }
}

// A file that is missing or holds no document leaves the proxy as it was.
TEST_F(ProxySettings, MissingOrBrokenFileLeavesTheProxy)
{
  for (const QByteArray& text : {QByteArray(), QByteArray("<proxy_config><type>3</type>")}) {
    QFile::remove(file());
    if (!text.isEmpty())
      writeFile(file(), text);
    CJxNetworkAccessManagerImpl manager(file());
    const QNetworkProxy before(QNetworkProxy::HttpProxy, QStringLiteral("kept"), 1);
    manager.setProxy(before);
    manager.loadSettings();
    EXPECT_EQ(manager.proxy().hostName(), QStringLiteral("kept"));
  }
}

} // namespace

// The Qt manager is made on first use: the proxy loaded before and the disk
// cache are its own then. Saving what the file says already leaves the file
// alone, unless it is open to others.
TEST_F(ProxySettings, TheQtManagerMadeLaterTakesTheLoadedProxyAndAnUnchangedSaveWritesNothing)
{
  writeFile(file(), settingsFile("3", "proxy.local", "3128", "bob", ""));
  auto inode = [this]() {
    struct stat st = {};
    return ::stat(QFile::encodeName(file()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  CJxNetworkAccessManagerImpl manager(file());
  manager.loadSettings();
  QNetworkAccessManager* qt = manager.qtManager();
  ASSERT_NE(qt, nullptr);
  EXPECT_EQ(qt->proxy().hostName(), QStringLiteral("proxy.local"));
  EXPECT_EQ(qt->proxy().port(), 3128);
  EXPECT_EQ(qt->proxy().user(), QStringLiteral("bob"));
  EXPECT_NE(qt->cache(), nullptr);
  EXPECT_EQ(manager.qtManager(), qt);

  manager.saveSettings();
  const ino_t saved = inode();
  ASSERT_NE(saved, ino_t(0));
  manager.saveSettings();
  EXPECT_EQ(inode(), saved);

  ASSERT_EQ(::chmod(QFile::encodeName(file()).constData(), 0644), 0);
  manager.saveSettings();
  struct stat info;
  ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("other.local"), 8080));
  EXPECT_EQ(qt->proxy().hostName(), QStringLiteral("other.local"));
  manager.saveSettings();
  EXPECT_TRUE(contents(file()).contains("<host>other.local</host>"));
}
