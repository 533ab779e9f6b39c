// The ports and the shared text as the script server reads them from
// vqJServerAddin.xml in the add-in configuration folder.
#include "JxSharedText.h"
#include "ScriptServerTestKit.h"
#include "jsAddinConfig.h"
#include "myApplication.h"
#include "vqAuthServer.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

QString Wrap(char const* body, char const* root = "addinmanager")
{
  return QStringLiteral("<?xml version=\"1.0\"?><%1>%2</%1>").arg(QLatin1String(root), QLatin1String(body));
}

TEST(jsAddinConfig, FolderIsTheAddinConfigurationFolder)
{
  EXPECT_EQ(QDir::cleanPath(jsAddinConfig::folder()), QDir::cleanPath(jsTest::ConfigFolder()));
  EXPECT_TRUE(jsAddinConfig::folder().endsWith(QDir::separator()));
}

TEST(jsAddinConfig, PortsAsTheFileGivesThem)
{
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
    jsTest::WriteConfig(c.xml);
    EXPECT_EQ(myApplication::getServerPortNumber(), c.request) << c.xml.toStdString();
    EXPECT_EQ(vqAuthServer(nullptr).getServerPortNumber(), c.auth) << c.xml.toStdString();
  }
  // The handshake port's default -1 is listened on as port 65535.
  EXPECT_EQ(quint16(-1), 65535);
  jsTest::WriteConfig(QString());
}

TEST(jsAddinConfig, SharedTextIsASettingWithTheBuiltInDefault)
{
  EXPECT_EQ(JxSharedText::Default().size(), 22);
  const QString folder = jsTest::ConfigFolder();
  jsTest::WriteConfig(QString());
  EXPECT_EQ(jsAddinConfig::readSharedText(folder), JxSharedText::Default());
  jsTest::WriteConfig(Wrap("<vellmark><webservice><vqJServerAuth port=\"1\" sharedText=\"\"/></webservice></vellmark>"));
  EXPECT_EQ(jsAddinConfig::readSharedText(folder), JxSharedText::Default());
  jsTest::WriteConfig(Wrap("<vellmark><webservice><vqJServerAuth sharedText=\"mine &amp; only\"/></webservice></vellmark>"));
  EXPECT_EQ(jsAddinConfig::readSharedText(folder), QStringLiteral("mine & only"));
  jsTest::WriteConfig(QString());
}

} // namespace
