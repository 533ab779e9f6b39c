// The service's configuration: what vqJServerAddin.xml sets, the file
// lookup of GET requests with its containment in the web folders, the
// origin check and the traffic dump.
#include "JxQtApp.h"
#include "JxSharedText.h"
#include "vqAuthClient.h"
#include "vqNetworkMgr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class NetworkMgrTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    JxTest::EnsureApp();
    ASSERT_TRUE(m_dir.isValid());
    m_config = m_dir.path() + QStringLiteral("/cfg");
    QDir().mkpath(m_config);
    qputenv("TESSARINE_ADDIN_CONFIG_DIR", QFile::encodeName(m_config));
  }

  void writeConfig(const QString& xml)
  {
    QFile f(m_config + QStringLiteral("/vqJServerAddin.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml.toUtf8());
    // The user's own file, whatever the file-creation mask.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }

  void writeFile(const QString& path, const QByteArray& bytes)
  {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  QTemporaryDir m_dir;
  QString m_config;
};

TEST_F(NetworkMgrTest, WithoutConfigurationOnlyTheServiceOwnOriginsAreTrusted)
{
  vqNetworkMgr mgr(QStringLiteral("prog"));
  EXPECT_EQ(mgr.serverHost, QStringLiteral("localhost"));
  EXPECT_EQ(mgr.serverPort, 7775);
  EXPECT_EQ(mgr.httpHost, QStringLiteral("localhost"));
  EXPECT_EQ(mgr.httpPort, 7776);
  EXPECT_EQ(mgr.trustedSites, QStringList({QStringLiteral("http://localhost:7776"), QStringLiteral("http://127.0.0.1:7776")}));
  EXPECT_FALSE(mgr.isTrustedSite(QStringLiteral("file://")));
  EXPECT_EQ(vqAuthClient::getServerPortNumber(), -1);
}

TEST_F(NetworkMgrTest, ConfigurationEntriesLaterOnesWinMissingAttributesEmpty)
{
  writeConfig(QStringLiteral(
    "<addinmanager>"
    " <vellmark><webservice>"
    "  <vqJServerAuth port='1111'/><vqJServerAuth port='9'/>"
    "  <vqJServerAddin port='2222'/>"
    "  <vqHttpApiService host='127.0.0.1' port='3333'>"
    "   <rootDirectory path='/first'/><rootDirectory path='/second'/>"
    "   <linkedDirectory linkedFolder='lib' path='C:\\web\\lib'/>"
    "   <trustedSite site='https://a.example'/><trustedSite site='http:\\\\b.example'/>"
    "   <debugDump file='C:\\dump.bin'/>"
    "  </vqHttpApiService>"
    " </webservice></vellmark>"
    " <vellmark><webservice><vqJServerAuth port='4444'/><vqJServerAddin/></webservice></vellmark>"
    "</addinmanager>"));
  vqNetworkMgr mgr{QString()};
  EXPECT_EQ(mgr.serverPort, 0);  // the later element, without its attribute
  EXPECT_EQ(mgr.httpHost, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(mgr.httpPort, 3333);
  EXPECT_EQ(mgr.rootDirectory, QStringLiteral("/second"));
  EXPECT_EQ(mgr.linkedDirectories.value(QStringLiteral("lib")), QStringLiteral("C:/web/lib"));
  EXPECT_EQ(mgr.debugDumpFile, QStringLiteral("C:/dump.bin"));
  EXPECT_EQ(mgr.trustedSites,
            QStringList({QStringLiteral("https://a.example"), QStringLiteral("http://b.example"),
                         QStringLiteral("http://127.0.0.1:3333")}));
  // The first vqJServerAuth of each webservice, the last webservice winning.
  EXPECT_EQ(vqAuthClient::getServerPortNumber(), 4444);
}

TEST_F(NetworkMgrTest, ServiceElementWithoutHostOrPortEmptiesThem)
{
  writeConfig(QStringLiteral("<addinmanager><vellmark><webservice><vqHttpApiService/>"
                             "<vqJServerAuth/></webservice></vellmark></addinmanager>"));
  vqNetworkMgr mgr{QString()};
  EXPECT_EQ(mgr.httpHost, QString());
  EXPECT_EQ(mgr.httpPort, 0);
  EXPECT_EQ(vqAuthClient::getServerPortNumber(), 0);
}

TEST_F(NetworkMgrTest, UnreadableConfigurationKeepsTheDefaults)
{
  for (const QString& xml : {QStringLiteral("<addinmanager><vellmark>"),
                             QStringLiteral("<AddInManager><vellmark><webservice><vqJServerAddin port='1'/>"
                                            "</webservice></vellmark></AddInManager>")}) {
    writeConfig(xml);
    vqNetworkMgr mgr{QString()};
    EXPECT_EQ(mgr.serverPort, 7775) << qPrintable(xml);
    EXPECT_EQ(mgr.httpPort, 7776) << qPrintable(xml);
  }
}

// Files made to hurt a reader (nesting that would overflow a recursive
// reader's stack, entities that expand into gigabytes, a pipe that never
// ends) are refused by the bounded reader: the defaults, and the reason.
TEST_F(NetworkMgrTest, HostileConfigurationFilesGiveTheDefaults)
{
  const QString service = QStringLiteral("<vellmark><webservice><vqJServerAddin port='1'/>"
                                         "<vqJServerAuth port='2' sharedText='mine'/>"
                                         "<vqHttpApiService host='localhost' port='3'/></webservice></vellmark>");
  QString entities = QStringLiteral("<!DOCTYPE addinmanager [<!ENTITY a 'aaaaaaaaaa'>");
  for (int i = 1; i < 10; ++i)
    entities += QStringLiteral("<!ENTITY %1 '%2'>").arg(QChar('a' + i)).arg(QStringLiteral("&%1;").arg(QChar('a' + i - 1)).repeated(10));
  entities += QStringLiteral("]><addinmanager>") + service + QStringLiteral("<x>&j;</x></addinmanager>");
  const QString path = m_config + QStringLiteral("/vqJServerAddin.xml");
  const struct {
    const char* name;
    QString xml;  // empty: a named pipe
  } cases[] = {
    {"100,000 nested elements", QStringLiteral("<addinmanager>") + service + QStringLiteral("<a>").repeated(100000)
                                  + QStringLiteral("</a>").repeated(100000) + QStringLiteral("</addinmanager>")},
    {"entities in a document type declaration", entities},
    {"a named pipe", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path);
    if (c.xml.isEmpty())
      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
      writeConfig(c.xml);
    vqNetworkMgr mgr{QString()};
    EXPECT_EQ(mgr.serverPort, 7775);
    EXPECT_EQ(mgr.httpPort, 7776);
    EXPECT_EQ(vqAuthClient::getServerPortNumber(), -1);
    EXPECT_EQ(vqAuthClient::sharedText(), JxSharedText::Default());
    EXPECT_TRUE(vqNetworkMgr::configError().startsWith(path + QStringLiteral(" cannot be read")))
      << qPrintable(vqNetworkMgr::configError());
  }
  QFile::remove(path);
  writeConfig(QStringLiteral("<addinmanager>") + service + QStringLiteral("</addinmanager>"));
  vqNetworkMgr mgr{QString()};
  EXPECT_EQ(mgr.serverPort, 1);
  EXPECT_TRUE(vqNetworkMgr::configError().isEmpty());
}

// A configuration file that someone else could have written, or a link,
// is not read: its folders, sites, dump and ports (the handshake's and its
// shared text included) give way to the defaults, and the reason is said.
TEST_F(NetworkMgrTest, AConfigurationOthersCanChangeIsNotRead)
{
  const QString xml = QStringLiteral(
    "<addinmanager><vellmark><webservice><vqJServerAddin port='1'/><vqJServerAuth port='2' sharedText='theirs'/>"
    "<vqHttpApiService host='localhost' port='3'><rootDirectory path='/tmp'/><trustedSite site='http://evil.example'/>"
    "<debugDump file='/tmp/dump.bin'/></vqHttpApiService></webservice></vellmark></addinmanager>");
  const QString path = m_config + QStringLiteral("/vqJServerAddin.xml");
  const QString elsewhere = m_dir.path() + QStringLiteral("/elsewhere.xml");
  struct passwd* nobody = ::getpwnam("nobody");
  const struct {
    const char* name;
    std::function<bool()> make;  // false: not possible here
  } cases[] = {
    {"writable by all", [&]() { return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther); }},
    {"writable by its group", [&]() { return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteGroup); }},
    {"a link to a private file", [&]() { return QFile::rename(path, elsewhere) && QFile::link(elsewhere, path); }},
    {"another user's", [&]() { return ::geteuid() == 0 && nobody && ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path);
    QFile::remove(elsewhere);
    writeConfig(xml);
    if (!c.make()) {
      std::printf("[ SKIPPED  ] %s: needs root rights\n", c.name);
      continue;
    }
    vqNetworkMgr mgr{QString()};
    EXPECT_EQ(mgr.serverPort, 7775);
    EXPECT_EQ(mgr.httpPort, 7776);
    EXPECT_TRUE(mgr.rootDirectory.isEmpty());
    EXPECT_TRUE(mgr.debugDumpFile.isEmpty());
    EXPECT_FALSE(mgr.isTrustedSite(QStringLiteral("http://evil.example")));
    EXPECT_EQ(vqAuthClient::getServerPortNumber(), -1);
    EXPECT_EQ(vqAuthClient::sharedText(), JxSharedText::Default());
    EXPECT_EQ(vqNetworkMgr::configError(),
              path + QStringLiteral(" cannot be read, the defaults are used: it can be changed by other users"));
  }
  // The user's own private file is read.
  QFile::remove(path);
  writeConfig(xml);
  vqNetworkMgr mgr{QString()};
  EXPECT_EQ(mgr.serverPort, 1);
  EXPECT_TRUE(mgr.isTrustedSite(QStringLiteral("http://evil.example")));
  EXPECT_EQ(vqAuthClient::sharedText(), QStringLiteral("theirs"));
  EXPECT_TRUE(vqNetworkMgr::configError().isEmpty());
}

TEST_F(NetworkMgrTest, SharedTextIsASettingWithTheBuiltInDefault)
{
  writeConfig(QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAuth port='1'/>"
                             "</webservice></vellmark></addinmanager>"));
  EXPECT_EQ(vqAuthClient::sharedText().size(), 22);
  writeConfig(QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAuth port='1' sharedText='other text'/>"
                             "</webservice></vellmark></addinmanager>"));
  EXPECT_EQ(vqAuthClient::sharedText(), QStringLiteral("other text"));
}

TEST_F(NetworkMgrTest, OnlyExactOriginsAndTheBareFormOfAWwwEntryAreTrusted)
{
  writeConfig(QStringLiteral(
    "<addinmanager><vellmark><webservice><vqHttpApiService host='localhost' port='7776'>"
    "<trustedSite site='http://www.example.com'/><trustedSite site='https://app.example.org:8443/'/>"
    "<trustedSite site='file://'/><trustedSite site='null'/>"
    "</vqHttpApiService></webservice></vellmark></addinmanager>"));
  vqNetworkMgr mgr{QString()};
  const struct {
    const char* origin;
    bool trusted;
  } cases[] = {
    {"http://localhost:7776", true},
    {"http://LocalHost:7776", true},
    {"http://127.0.0.1:7776", true},
    {"http://www.example.com", true},
    {"http://www.example.com:80", true},
    {"https://app.example.org:8443", true},
    {"", false},
    {"null", false},
    {"nullish", false},
    {"file://", false},
    {"http://localhost:7777", false},
    {"http://localhost:77761", false},
    {"http://localhost:7776.evil.net", false},
    {"http://localhost", false},
    {"https://localhost:7776", false},
    {"http://localhost:7776/", false},
    {"http://user@localhost:7776", false},
    {"http:\\\\localhost:7776", true},
    {"HTTP://localhost:7776", false},
    {"http://www.localhost:7776", false},
    {"http://example.com", true},
    {"http://example.com:80", true},
    {"http://www.example.com.evil.net", false},
    {"https://www.example.com", false},
    {"https://app.example.org", false},
    {"http://[::1]:7776", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mgr.isTrustedSite(QString::fromUtf8(c.origin)), c.trusted) << c.origin;
}

TEST_F(NetworkMgrTest, OwnOriginsFollowThePortTheServiceListensOn)
{
  vqNetworkMgr mgr{QString()};
  mgr.setServicePort(9001);
  EXPECT_TRUE(mgr.isTrustedSite(QStringLiteral("http://localhost:9001")));
  EXPECT_TRUE(mgr.isTrustedSite(QStringLiteral("http://127.0.0.1:9001")));
  EXPECT_FALSE(mgr.isTrustedSite(QStringLiteral("http://localhost:7776")));
}

TEST_F(NetworkMgrTest, FilesAreFoundOnlyInsideTheWebFolders)
{
  const QString root = m_dir.path() + QStringLiteral("/web");
  const QString lib = m_dir.path() + QStringLiteral("/lib");
  const QString outside = m_dir.path() + QStringLiteral("/outside");
  writeFile(root + QStringLiteral("/index.html"), "<p>index</p>");
  writeFile(root + QStringLiteral("/sub/a.js"), "a();");
  writeFile(root + QStringLiteral("/empty.txt"), "");
  writeFile(root + QStringLiteral("/caf\u00e9.txt"), "caf\xc3\xa9");
  writeFile(lib + QStringLiteral("/x/y.js"), "y();");
  writeFile(m_dir.path() + QStringLiteral("/secret.txt"), "secret");
  writeFile(outside + QStringLiteral("/secret.txt"), "secret");
  ASSERT_TRUE(QFile::link(m_dir.path() + QStringLiteral("/secret.txt"), root + QStringLiteral("/link.txt")));
  ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/linkdir")));
  ASSERT_TRUE(QFile::link(root + QStringLiteral("/index.html"), root + QStringLiteral("/alias.html")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe.txt")).constData(), 0600), 0);
  writeConfig(QStringLiteral("<addinmanager><vellmark><webservice><vqHttpApiService port='7776'>"
                             "<rootDirectory path='%1'/><linkedDirectory linkedFolder='lib' path='%2'/>"
                             "</vqHttpApiService></webservice></vellmark></addinmanager>")
                .arg(root, QString(lib).replace(QLatin1Char('/'), QLatin1Char('\\'))));
  vqNetworkMgr mgr{QString()};
  const struct {
    const char* path;
    const char* bytes;
  } cases[] = {
    {"/index.html", "<p>index</p>"},
    {"/./index.html", "<p>index</p>"},
    {"/sub/a.js", "a();"},
    {"/alias.html", "<p>index</p>"},
    {"/lib/x/y.js", "y();"},
    {"\\lib\\x\\y.js", "y();"},
    {"/caf\xc3\xa9.txt", "caf\xc3\xa9"},
    {"/nowhere/index.html", "<p>index</p>"},  // the root with the file name
    {"/../secret.txt", ""},
    {"/sub/../../secret.txt", ""},
    {"/sub/..", ""},
    {"/link.txt", ""},
    {"/linkdir/secret.txt", ""},
    {"/lib/../../secret.txt", ""},
    {"/empty.txt", ""},
    {"/pipe.txt", ""},
    {"/sub", ""},
    {"/", ""},
    {"", ""},
  };
  for (const auto& c : cases) {
    QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(mgr.getFileContent(path), QByteArray(c.bytes)) << c.path;
    EXPECT_FALSE(path.contains(QLatin1Char('\\'))) << c.path;
  }
}

TEST_F(NetworkMgrTest, DumpRecordsAreLengthPrefixedAndPrivate)
{
  const QString dump = m_dir.path() + QStringLiteral("/dump.bin");
  writeConfig(QStringLiteral("<addinmanager><vellmark><webservice><vqHttpApiService port='7776'>"
                             "<debugDump file='%1'/></vqHttpApiService></webservice></vellmark></addinmanager>")
                .arg(dump));
  writeFile(dump, "left from an earlier run");
  vqNetworkMgr mgr{QString()};
  EXPECT_TRUE(QFile::exists(dump));  // a status query must not lose the running service's dump
  mgr.initDump();
  EXPECT_FALSE(QFile::exists(dump));
  const mode_t old = ::umask(0);
  mgr.debugDump(QStringLiteral("ToServer"), "{}");
  mgr.debugDump(QStringLiteral("ToBrowser"), "x");
  ::umask(old);
  QFile f(dump);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("\x00\x00\x00\x0f"
                                    "0: ToServer\n{}\n"
                                    "\x00\x00\x00\x0f"
                                    "1: ToBrowser\nx\n",
                                    38));
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(dump).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
