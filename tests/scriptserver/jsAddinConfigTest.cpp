// The ports and the shared text as the script server reads them from
// vqJServerAddin.xml in the add-in configuration folder.
#include "JxSharedText.h"
#include "ScriptServerTestKit.h"
#include "jsAddinConfig.h"
#include "myApplication.h"
#include "vqAuthServer.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The body is inserted as raw XML, so a test can pass broken markup or entities; the root name is
// used for both the opening and the closing tag.
QString Wrap(char const* body, char const* root = "addinmanager")
{
  return QStringLiteral("<?xml version=\"1.0\"?><%1>%2</%1>").arg(QLatin1String(root), QLatin1String(body));
}

TEST(jsAddinConfig, FolderIsTheAddinConfigurationFolder)
{
  EXPECT_EQ(QDir::cleanPath(jsAddinConfig::folder()), QDir::cleanPath(jsTest::ConfigFolder()));
  // The trailing separator lets a file name be appended directly; cleanPath strips it for the
  // comparison above.
  EXPECT_TRUE(jsAddinConfig::folder().endsWith(QDir::separator()));
}

TEST(jsAddinConfig, PortsAsTheFileGivesThem)
{
  // The rows fix these rules: no file, broken XML or a root name in other letter case gives 7775
  // and -1, but an element whose port is absent or not a number gives 0. Within one webservice the
  // first vqJServerAddin counts (1, not 2), and a later webservice without one changes nothing. A
  // later webservice that has one wins (3 over 1), and a further vellmark element can add the
  // other port (9). Elements outside vellmark/webservice are ignored (5 and 6).
  const struct
  {
    QString xml;
    int request;
    int auth;
  } cases[] = {
      {QString(), 7775, -1},
      {QStringLiteral("<addinmanager"), 7775, -1},
      {Wrap("<vellmark><webservice><vqJServerAddin port=\"1234\"/><vqJServerAuth port=\"4321\"/></webservice></vellmark>",
            "AddInManager"),
       7775, -1},
      {Wrap("<vellmark><webservice><vqJServerAddin port=\"1234\"/><vqJServerAuth port=\"4321\"/></webservice></vellmark>"),
       1234, 4321},
      {Wrap("<vellmark><webservice><vqJServerAddin/><vqJServerAuth port=\"x\"/></webservice></vellmark>"), 0, 0},
      {Wrap("<vellmark><webservice><vqJServerAddin port=\"1\"/><vqJServerAddin port=\"2\"/></webservice>"
            "<webservice><other/></webservice></vellmark>"),
       1, -1},
      {Wrap("<vellmark><webservice><vqJServerAddin port=\"1\"/></webservice><webservice><vqJServerAddin port=\"3\"/>"
            "</webservice></vellmark><vellmark><webservice><vqJServerAuth port=\"9\"/></webservice></vellmark>"),
       3, 9},
      {Wrap("<vqJServerAddin port=\"5\"/><vellmark><vqJServerAddin port=\"6\"/></vellmark>"), 7775, -1},
  };
  for (const auto& c : cases) {
    // The file changes within one process, so both ports must be read from it at the time of the
    // call, not kept from an earlier row.
    jsTest::WriteConfig(c.xml);
    EXPECT_EQ(myApplication::getServerPortNumber(), c.request) << c.xml.toStdString();
    EXPECT_EQ(vqAuthServer(nullptr).getServerPortNumber(), c.auth) << c.xml.toStdString();
  }
  // The handshake port's default -1 is listened on as port 65535.
  EXPECT_EQ(quint16(-1), 65535);
  // Removes the file, so that later tests start from the defaults.
  jsTest::WriteConfig(QString());
}

TEST(jsAddinConfig, SharedTextIsASettingWithTheBuiltInDefault)
{
  EXPECT_EQ(JxSharedText::Default().size(), 22);
  const QString folder = jsTest::ConfigFolder();
  jsTest::WriteConfig(QString());
  EXPECT_EQ(jsAddinConfig::readSharedText(folder), JxSharedText::Default());
  // An empty attribute counts as no setting, although the element itself is there.
  jsTest::WriteConfig(Wrap("<vellmark><webservice><vqJServerAuth port=\"1\" sharedText=\"\"/></webservice></vellmark>"));
  EXPECT_EQ(jsAddinConfig::readSharedText(folder), JxSharedText::Default());
  // The text is read without a port beside it, and the XML entity arrives as a plain ampersand.
  jsTest::WriteConfig(Wrap("<vellmark><webservice><vqJServerAuth sharedText=\"mine &amp; only\"/></webservice></vellmark>"));
  EXPECT_EQ(jsAddinConfig::readSharedText(folder), QStringLiteral("mine & only"));
  jsTest::WriteConfig(QString());
}

QStringList g_warnings;
// A message handler is a plain function and cannot capture, hence the global list. While it is
// installed, messages of other types are dropped.
void CollectWarnings(QtMsgType type, QMessageLogContext const&, QString const& message)
{
  if (type == QtWarningMsg)
    g_warnings << message;
}

// Files made to hurt a reader: nesting that would overflow a recursive
// reader's stack, entities that expand into gigabytes, a pipe that never
// ends. Each gives the defaults at once and is reported once.
TEST(jsAddinConfig, HostileFilesGiveTheDefaultsAndAreReportedOnce)
{
  // Valid settings go into the nested file ahead of the nesting, so a reader that stopped at the
  // first match would return 1234. Getting the defaults shows that the file is refused as a whole.
  const QString good = QStringLiteral("<vellmark><webservice><vqJServerAddin port=\"1234\"/>"
                                      "<vqJServerAuth port=\"4321\" sharedText=\"mine\"/></webservice></vellmark>");
  const QString deep = QStringLiteral("<addinmanager>") + good + QStringLiteral("<a>").repeated(100000) +
                       QStringLiteral("</a>").repeated(100000) + QStringLiteral("</addinmanager>");
  // Entity a is 10 characters long and each further one repeats the one before ten times: b gives
  // 100, c 1,000, and j, made at i = 9, 10,000,000,000.
  QString entities = QStringLiteral("<!DOCTYPE addinmanager [<!ENTITY a \"aaaaaaaaaa\">");
  for (int i = 1; i < 10; ++i)
    entities += QStringLiteral("<!ENTITY %1 \"%2\">")
                    .arg(QChar('a' + i))
                    .arg(QStringLiteral("&%1;").arg(QChar('a' + i - 1)).repeated(10));
  entities += QStringLiteral("]><addinmanager><vellmark><webservice><vqJServerAddin port=\"1234\"/>"
                             "<vqJServerAuth port=\"4321\" sharedText=\"&j;\"/></webservice></vellmark></addinmanager>");
  const QString folder = jsTest::ConfigFolder();
  const QString path = QDir(folder).filePath(QStringLiteral("vqJServerAddin.xml"));
  const struct
  {
    const char* name;
    QString xml;  // empty: a named pipe
  } cases[] = {
      {"100,000 nested elements", deep},
      {"entities in a document type declaration", entities},
      {"a named pipe", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the path first, since mkfifo fails when something already exists there. Nothing ever
    // writes to the pipe, so a reader that opened it in blocking mode would hang the test.
    jsTest::WriteConfig(QString());
    if (c.xml.isEmpty())
      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
      jsTest::WriteConfig(c.xml);
    g_warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(CollectWarnings);
    // Three rounds of three reads make nine reads for a single warning. The path is the same in
    // each row, yet each row expects its own warning, so reporting once per path would not do.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(myApplication::getServerPortNumber(), 7775);
      EXPECT_EQ(vqAuthServer(nullptr).getServerPortNumber(), -1);
      EXPECT_EQ(jsAddinConfig::readSharedText(folder), JxSharedText::Default());
    }
    // Restored before the ASSERT below, which leaves the test on failure and would otherwise leave
    // the collector installed.
    qInstallMessageHandler(before);
    ASSERT_EQ(g_warnings.size(), 1) << g_warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(g_warnings.first().contains(QDir::toNativeSeparators(path))) << g_warnings.first().toStdString();
    EXPECT_TRUE(g_warnings.first().contains(QLatin1String("the defaults are used"))) << g_warnings.first().toStdString();
  }
  // Mended, the file counts again.
  jsTest::WriteConfig(Wrap(good.toLatin1().constData()));
  EXPECT_EQ(myApplication::getServerPortNumber(), 1234);
  EXPECT_EQ(jsAddinConfig::readSharedText(folder), QStringLiteral("mine"));
  jsTest::WriteConfig(QString());
}

// A file that someone else could change would let them choose the ports,
// the shared text and what scripts may do: it is not read, it is reported
// once, and the defaults hold (for the wrappers' rules too, which read the
// same file).
TEST(jsAddinConfig, AFileOthersCanChangeIsNotRead)
{
  const QString good = Wrap("<vellmark><webservice><vqJServerAddin port=\"1234\"/>"
                            "<vqJServerAuth port=\"4321\" sharedText=\"mine\"/></webservice></vellmark>");
  const QString folder = jsTest::ConfigFolder();
  const QString path = QDir(folder).filePath(QStringLiteral("vqJServerAddin.xml"));
  const QString target = QDir(folder).filePath(QStringLiteral("elsewhere.xml"));
  struct passwd* nobody = ::getpwnam("nobody");
  // The content stays valid in each row and only the access differs: 0666 lets everyone write,
  // 0620 the group but not others, the link leads to a file that is itself 0600, and the last row
  // keeps 0600 but changes the owner.
  const struct
  {
    const char* name;
    mode_t mode;       // 0: a link to a file of mode 0600
    bool otherOwner;   // given to "nobody" (as root only)
  } cases[] = {
      {"writable by everyone", 0666, false},
      {"writable by its group", 0620, false},
      {"a link", 0, false},
      {"another user's", 0600, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Giving a file away takes root rights. Root can still open the file then, so the refusal must
    // come from a check of the owner, not from a failed open.
    if (c.otherOwner && (::geteuid() != 0 || !nobody)) {
      std::cout << "[ NOTE ] " << c.name << ": needs root rights and the user nobody; row not run\n";
      continue;
    }
    jsTest::WriteConfig(good);
    // Shows that the file is accepted before the change, so the defaults below come from the
    // change alone. A reader that kept these values without noticing a new mode, owner or link
    // would still return 1234.
    ASSERT_EQ(myApplication::getServerPortNumber(), 1234);
    if (c.mode == 0) {
      // QFile::rename does not overwrite, so the target must be gone before this row; the moved
      // file keeps its mode.
      ASSERT_TRUE(QFile::rename(path, target));
      ASSERT_TRUE(QFile::link(target, path));
    } else {
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
    }
    if (c.otherOwner)
      ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    g_warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(CollectWarnings);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(myApplication::getServerPortNumber(), 7775);
      EXPECT_EQ(vqAuthServer(nullptr).getServerPortNumber(), -1);
      EXPECT_EQ(jsAddinConfig::readSharedText(folder), JxSharedText::Default());
    }
    qInstallMessageHandler(before);
    ASSERT_EQ(g_warnings.size(), 1) << g_warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g_warnings.first(), QStringLiteral("Script server: %1 cannot be read, the defaults are used: it can be "
                                                 "changed by other users or is a link")
                                      .arg(QDir::toNativeSeparators(path)));
    // For the link row this removes the link itself and leaves its target, which the next line
    // takes away.
    QFile::remove(path);
    QFile::remove(target);
  }
  // After all the refusals a file in order is read again at once, so a refusal does not stick to
  // the path.
  jsTest::WriteConfig(good);
  EXPECT_EQ(myApplication::getServerPortNumber(), 1234);
  jsTest::WriteConfig(QString());
}

} // namespace
