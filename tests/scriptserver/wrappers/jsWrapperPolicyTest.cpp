// What the configuration lets a script do: files written only under the home
// folder or a configured writable folder, and commands, scripts and LISP
// turned off by allowCommands="0"; through the wrappers that obey it.
#include "jsWireTestKit.h"
#include "jsWrapperPolicy.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using jsWrapperPolicyTest = jsWireTest;

QString config(QString const& inside, QString const& attributes = QString())
{
  return QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAddin port=\"0\"%1>%2</vqJServerAddin>"
                        "</webservice></vellmark></addinmanager>")
      .arg(attributes, inside);
}

TEST_F(jsWrapperPolicyTest, FilesAreWrittenOnlyUnderHomeOrAWritableFolder)
{
  const QString home = QDir::homePath();
  QTemporaryDir elsewhere;
  QTemporaryDir writable;
  ASSERT_TRUE(elsewhere.isValid() && writable.isValid());
  ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("styles")));
  ASSERT_TRUE(QFile::link(elsewhere.path(), home + QStringLiteral("/outside")));
  jsTest::WriteConfig(config(QStringLiteral("<writableFolder path=\"%1\"/><writableFolder path=\"relative\"/>")
                                 .arg(writable.path())));
  struct Case
  {
    QString path;
    bool allowed;
  } cases[] = {
      {home + QStringLiteral("/styles/a.lin"), true},
      {home + QStringLiteral("/new.lin"), true},
      {writable.path() + QStringLiteral("/a.lin"), true},
      {QStringLiteral("/etc/a.lin"), false},
      {elsewhere.path() + QStringLiteral("/a.lin"), false},
      {home + QStringLiteral("/outside/a.lin"), false},           // a link out of home
      {home + QStringLiteral("/styles/../../a.lin"), false},      // climbs out
      {home + QStringLiteral("/missing/a.lin"), false},           // no such folder
      {home, false},                                              // the folder itself
      {home + QStringLiteral("/styles/.."), false},
      {QString(), false},
      {writable.path() + QStringLiteral("x/a.lin"), false},       // a sibling sharing the prefix
  };
  for (Case const& c : cases)
    EXPECT_EQ(jsWrapperPolicy::pathAllowed(c.path), c.allowed) << c.path.toStdString();

  jsTest::WriteConfig(QStringLiteral("<addinmanager/>"));
  EXPECT_FALSE(jsWrapperPolicy::pathAllowed(writable.path() + QStringLiteral("/a.lin")));
  EXPECT_TRUE(jsWrapperPolicy::pathAllowed(home + QStringLiteral("/a.lin")));
}

TEST_F(jsWrapperPolicyTest, TheWritingRowsRefuseAPathOutside)
{
  const int app = putApplication();
  const QString type = QStringLiteral("vqApplication");
  EXPECT_EQ(call(type, app, QStringLiteral("CreateLineStyle"), QStringLiteral("[\"Dash\",\"/etc/x.lin\",\"\",\"A,.5,-.25\"]")),
            error(QStringLiteral("vqApplication.CreateLineStyle: arguments[1], FileName, path not allowed")));
  EXPECT_EQ(call(type, app, QStringLiteral("GetPreviewBitmapFile"), QStringLiteral("[\"/etc/a.dxf\",\"/tmp/../etc/p.bmp\"]")),
            error(QStringLiteral("vqApplication.GetPreviewBitmapFile: arguments[1], BitmapFile, path not allowed")));
  EXPECT_TRUE(calls().empty());
  // an argument error comes first
  EXPECT_EQ(call(type, app, QStringLiteral("CreateLineStyle"), QStringLiteral("[\"Dash\",\"/etc/x.lin\",\"\"]")),
            error(QStringLiteral("vqApplication.CreateLineStyle: arguments[3], Pattern, should be type String")));

  const QString inside = QDir::homePath() + QStringLiteral("/x.lin");
  vqTestLog::get().status = 1;
  call(type, app, QStringLiteral("CreateLineStyle"), QStringLiteral("[\"Dash\",\"%1\",\"d\",\"A,.5,-.25\"]").arg(inside));
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].name, "CreateLineStyle");
  EXPECT_EQ(calls()[0].args[1].text, inside);
}

TEST_F(jsWrapperPolicyTest, CommandsCanBeTurnedOff)
{
  const int app = putApplication();
  const int doc = put<vqDocument_c>(vqDocumentType);
  struct Row
  {
    const char* type;
    int id;
    const char* function;
    const char* args;
  } rows[] = {
      {"vqApplication", app, "RunCommand", "[\"_QSAVE\",true]"},
      {"vqApplication", app, "RunScript", "[\"/tmp/a.scr\"]"},
      {"vqApplication", app, "CreateUserCommand", "[\"u\",\"n\",\"_LINE\",\"d\",\"\",\"\",\"vqUIState_Document\"]"},
      {"vqDocument", doc, "InvokeLisp", "[\"(+ 1 2)\"]"},
  };
  const char* const settings[] = {"1", "0", "yes", nullptr};
  for (const char* allow : settings) {
    jsTest::WriteConfig(config(QString(), allow ? QStringLiteral(" allowCommands=\"%1\"").arg(QLatin1String(allow)) : QString()));
    const bool off = allow && QLatin1String(allow) == QLatin1String("0");
    EXPECT_EQ(jsWrapperPolicy::commandsAllowed(), !off) << (allow ? allow : "(none)");
    for (Row const& r : rows) {
      calls().clear();
      const QByteArray reply = call(QLatin1String(r.type), r.id, QLatin1String(r.function), QLatin1String(r.args));
      if (off) {
        EXPECT_EQ(reply, error(QStringLiteral("%1.%2: disabled").arg(QLatin1String(r.type), QLatin1String(r.function))));
        EXPECT_TRUE(calls().empty()) << r.function;
      } else {
        EXPECT_FALSE(reply.contains("vqJServerError")) << r.function << " " << reply.constData();
        EXPECT_EQ(calls().size(), 1u) << r.function;
      }
    }
  }
  // the last element decides, as for the ports
  jsTest::WriteConfig(QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAddin allowCommands=\"1\"/>"
                                     "<vqJServerAddin allowCommands=\"0\"/></webservice></vellmark></addinmanager>"));
  EXPECT_FALSE(jsWrapperPolicy::commandsAllowed());
  // A file nested 100,000 deep is read by the bounded reader, which refuses
  // it: what no file allows (commands, no writable folder but home).
  jsTest::WriteConfig(config(QStringLiteral("<writableFolder path=\"/\"/>") + QStringLiteral("<a>").repeated(100000) +
                                 QStringLiteral("</a>").repeated(100000),
                             QStringLiteral(" allowCommands=\"0\"")));
  EXPECT_TRUE(jsWrapperPolicy::commandsAllowed());
  EXPECT_EQ(jsWrapperPolicy::writableFolders(), QStringList{QFileInfo(QDir::homePath()).canonicalFilePath()});
  jsTest::WriteConfig(QString());
}

} // namespace
