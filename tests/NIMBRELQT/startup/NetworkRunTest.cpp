// The proxy settings across a run of the program: a start and _EXIT write
// "ProxyServerConfig.xml" in the versioned user data folder with its
// thirteen lines; a file a user wrote by hand (plain user name, a password)
// comes back with the user name scrambled and no password.
#include "JxProgramRun.h"
#include <QDirIterator>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QString findSettings(const QString& home)
{
  QDirIterator it(home, {QStringLiteral("ProxyServerConfig.xml")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

QByteArray contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray expectedFile(int type, const QByteArray& host, int port, const QByteArray& user)
{
  return "<proxy_config>\n"
         "  <!-- type = 0 - Proxy is determined based on the application proxy set using setApplicationProxy() -->\n"
         "  <!-- type = 1 - Socks5 proxying is used -->\n"
         "  <!-- type = 2 - No proxying is used -->\n"
         "  <!-- type = 3 - HTTP transparent proxying is used -->\n"
         "  <!-- type = 4 - Proxying for HTTP requests only -->\n"
         "  <!-- type = 5 - Proxying for FTP requests only -->\n"
         "  <type>" + QByteArray::number(type) + "</type>\n"
         "  <host>" + host + "</host>\n"
         "  <port>" + QByteArray::number(port) + "</port>\n"
         "  <user>" + user + "</user>\n"
         "  <password></password>\n"
         "</proxy_config>\n";
}

TEST(NetworkRun, ProxySettingsSurviveARunWithTheUserScrambledAndNoPassword)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  run.useSanitizedProgram();
  JxTest::RunResult result = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(result.ended()) << result.describe();
  const QString settings = findSettings(run.home());
  ASSERT_FALSE(settings.isEmpty()) << result.describe();
  // The scrambled empty user name: its sum 0, inverted.
  EXPECT_EQ(contents(settings), expectedFile(0, "", 0, "/w=="));

  {
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<proxy_config>\n  <type>3</type>\n  <host>proxy.local</host>\n  <port>3128</port>\n"
               "  <user>bob</user>\n  <password>pw</password>\n</proxy_config>\n");
  }
  result = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(result.ended()) << result.describe();
  const QString user = run.python(QStringLiteral("import base64\n"
                                                 "b = b'bob'\n"
                                                 "s = bytes((~x) & 255 for x in b + bytes([sum(b) & 255]))\n"
                                                 "print(base64.b64encode(s).decode())\n")).trimmed();
  ASSERT_EQ(user, QStringLiteral("nZCdzA=="));
  const QByteArray written = contents(settings);
  EXPECT_EQ(written, expectedFile(3, "proxy.local", 3128, user.toLatin1()));
  EXPECT_EQ(written.count('\n'), 13);
  EXPECT_FALSE(written.contains("pw"));
  struct stat info;
  ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
