// What the configuration lets a script do: files written only under the home
// folder or a configured writable folder, and commands, scripts and LISP
// turned off by allowCommands="0"; through the wrappers that obey it.
#include "jsWireTestKit.h"
#include "jsWrapperPolicy.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using jsWrapperPolicyTest = jsWireTest;

// Builds a configuration with one vqJServerAddin element: the attributes go inside its tag and the
// child elements between its tags. The attributes text must bring its own leading space, so "
// allowCommands=\"0\"" gives <vqJServerAddin port="0" allowCommands="0">.
QString config(QString const& inside, QString const& attributes = QString())
{
  // Both texts go in with one arg call, which fills %1 and %2 in a single pass; with two chained
  // calls, a %2 inside the first text would be taken for a place to fill.
  return QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAddin port=\"0\"%1>%2</vqJServerAddin>"
                        "</webservice></vellmark></addinmanager>")
      .arg(attributes, inside);
}

TEST_F(jsWrapperPolicyTest, FilesAreWrittenOnlyUnderHomeOrAWritableFolder)
{
  const QString home = QDir::homePath();
  // Both temporary folders must lie outside the home folder, or the refusals expected below for
  // this one would not hold.
  QTemporaryDir elsewhere;
  QTemporaryDir writable;
  ASSERT_TRUE(elsewhere.isValid() && writable.isValid());
  // The folder has to exist for "/styles/a.lin" to be allowed; "/missing" is left uncreated for
  // the opposite case.
  ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("styles")));
  // Paths through this link begin with the home folder's text but resolve to the other folder, so
  // comparing the text alone would let them pass.
  ASSERT_TRUE(QFile::link(elsewhere.path(), home + QStringLiteral("/outside")));
  // The relative entry stands beside a usable one, which must still count.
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

  // With no add-in element the writable folder from before is no longer allowed while home still
  // is, so the answer follows the file as it is now and not what was read earlier.
  jsTest::WriteConfig(QStringLiteral("<addinmanager/>"));
  EXPECT_FALSE(jsWrapperPolicy::pathAllowed(writable.path() + QStringLiteral("/a.lin")));
  EXPECT_TRUE(jsWrapperPolicy::pathAllowed(home + QStringLiteral("/a.lin")));
}

// A refusal must come before the application is touched, so besides the error text the log of
// calls is checked to be empty.
TEST_F(jsWrapperPolicyTest, TheWritingRowsRefuseAPathOutside)
{
  const int app = putApplication();
  const QString type = QStringLiteral("vqApplication");
  // The index in the error counts from 0: "Dash" is arguments[0] and the path is arguments[1].
  EXPECT_EQ(call(type, app, QStringLiteral("CreateLineStyle"), QStringLiteral("[\"Dash\",\"/etc/x.lin\",\"\",\"A,.5,-.25\"]")),
            error(QStringLiteral("vqApplication.CreateLineStyle: arguments[1], FileName, path not allowed")));
  // The second path starts in /tmp but climbs to /etc/p.bmp. The first one lies in /etc too, yet
  // the error names only the BitmapFile argument.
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
  // The checked path reaches the application exactly as the script gave it.
  EXPECT_EQ(calls()[0].args[1].text, inside);
}

// Every save of a drawing through a script obeys the rule: under a new name
// (SaveAs, SaveAs2, the name also with the extension the save may add),
// under the document's own name (Save) and at a close with saving
// (CloseDocument, by the name given and by the file of the drawing it names).
TEST_F(jsWrapperPolicyTest, EverySaveOfADrawingObeysThePathRule)
{
  // Home with its links resolved, the same form in which writableFolders lists it.
  const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
  // The link made below points to x.dwg in this folder, which is never created, so the rule also
  // has to refuse a link whose target does not exist yet.
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  // A link named as the save would complete the name, pointing out of home.
  ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("x.dwg")), home + QStringLiteral("/linked.dwg")));
  const int app = putApplication();
  const int doc = put<vqDocument_c>(vqDocumentType);
  const QString outside = elsewhere.filePath(QStringLiteral("plan.dxf"));
  const QString inside = home + QStringLiteral("/plan.dxf");
  struct Case
  {
    const char* what;
    // Chooses both the type name and the object id the call is sent to: the document, or else the
    // application.
    bool onDocument;
    const char* function;
    QString args;
    QString ownName;  // what the documents answer for their name; null: they can't say
    QString refused;  // the error's text; empty: the call is made
    // Null in the rows that are refused. In the others it tells whether events must be processed
    // before looking for the call: "CloseDocument" needs it, names starting with "Save" don't.
    const char* call;
  } cases[] = {
      {"SaveAs outside", true, "SaveAs", QStringLiteral("[\"%1\",\"vqDocumentSaveAs_R2010_ASCII_DXF\"]").arg(outside),
       QString(), QStringLiteral("vqDocument.SaveAs: arguments[0], Name, path not allowed"), nullptr},
      {"SaveAs2 outside", true, "SaveAs2", QStringLiteral("[\"%1\",\"vqDocumentSaveAs_R2010_DWG\",true]").arg(outside),
       QString(), QStringLiteral("vqDocument.SaveAs2: arguments[0], Name, path not allowed"), nullptr},
      {"SaveAs2 whose completed name is a link out", true, "SaveAs2",
       QStringLiteral("[\"%1/linked\",\"vqDocumentSaveAs_R2010_DWG\",true]").arg(home), QString(),
       QStringLiteral("vqDocument.SaveAs2: arguments[0], Name, path not allowed"), nullptr},
      {"SaveAs2 inside", true, "SaveAs2", QStringLiteral("[\"%1\",\"vqDocumentSaveAs_R2010_DWG\",false]").arg(inside),
       QString(), QString(), "SaveAs2"},
      {"Save of a drawing outside", true, "Save", QStringLiteral("[]"), outside,
       QStringLiteral("vqDocument.Save: path not allowed"), nullptr},
      {"Save of a drawing without a file of its own", true, "Save", QStringLiteral("[]"), QStringLiteral("Drawing1.dwg"),
       QStringLiteral("vqDocument.Save: path not allowed"), nullptr},
      {"Save of a drawing inside", true, "Save", QStringLiteral("[]"), inside, QString(), "Save"},
      {"a close saving a drawing outside", false, "CloseDocument", QStringLiteral("[\"%1\",true]").arg(outside), outside,
       QStringLiteral("vqApplication.CloseDocument: arguments[0], PathName, path not allowed"), nullptr},
      {"a close saving a drawing whose file, named in other case, lies outside", false, "CloseDocument",
       QStringLiteral("[\"%1\",true]").arg(inside), inside.toUpper(),
       QStringLiteral("vqApplication.CloseDocument: arguments[0], PathName, path not allowed"), nullptr},
      {"a close without saving outside", false, "CloseDocument", QStringLiteral("[\"%1\",false]").arg(outside), outside,
       QString(), "CloseDocument"},
      {"a close saving a drawing inside", false, "CloseDocument", QStringLiteral("[\"%1\",true]").arg(inside), inside,
       QString(), "CloseDocument"},
  };
  for (Case const& c : cases) {
    // The log is emptied for each row, so a call found afterwards was made by this row.
    calls().clear();
    vqTestLog::get().status = 1;
    const QString name = c.ownName;
    // Plays the document's answer: GetPathName returns its text through its first argument, so the
    // row's name is written to the address recorded for it. The lambda holds its own copy of the
    // name.
    vqTestLog::get().action = [name](vqTestCall const& made) {
      if (made.name == "GetPathName" && !name.isNull())
        *static_cast<QString*>(const_cast<void*>(made.args.at(0).address)) = name;
    };
    if (c.ownName.isNull())
      vqTestLog::get().action = nullptr;
    const QString type = c.onDocument ? QStringLiteral("vqDocument") : QStringLiteral("vqApplication");
    const QByteArray reply = call(type, c.onDocument ? doc : app, QLatin1String(c.function), c.args);
    // a close is made after its reply
    for (int turn = 0; turn < 20 && c.call && !QLatin1String(c.call).startsWith(QLatin1String("Save")); ++turn)
      QCoreApplication::processEvents();
    // Searched by name instead of by count, since the log can also hold the GetPathName calls made
    // to learn a drawing's file.
    bool called = false;
    for (vqTestCall const& made : calls())
      called = called || made.name == c.function;
    if (c.refused.isEmpty()) {
      EXPECT_FALSE(reply.contains("vqJServerError")) << c.what << ": " << reply.constData();
      EXPECT_TRUE(called) << c.what;
    } else {
      EXPECT_EQ(reply, error(c.refused)) << c.what;
      EXPECT_FALSE(called) << c.what;
    }
  }
  // The action would otherwise stay set for calls made after this loop.
  vqTestLog::get().action = nullptr;
  // Removes the link itself, not what it points to.
  QFile::remove(home + QStringLiteral("/linked.dwg"));
}

// Runs each row under each setting, 20 calls in all. Only the exact value "0" turns commands off;
// "1", "yes" and a missing attribute leave them on.
TEST_F(jsWrapperPolicyTest, CommandsCanBeTurnedOff)
{
  const int app = putApplication();
  const int doc = put<vqDocument_c>(vqDocumentType);
  const int userCommand = put<vqUserCommand_c>(vqUserCommandType);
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
      // what a user command runs, changed
      {"vqUserCommand", userCommand, "put_CommandString", "[\"_ERASE\"]"},
  };
  // The null entry stands for a configuration without the attribute.
  const char* const settings[] = {"1", "0", "yes", nullptr};
  for (const char* allow : settings) {
    jsTest::WriteConfig(config(QString(), allow ? QStringLiteral(" allowCommands=\"%1\"").arg(QLatin1String(allow)) : QString()));
    const bool off = allow && QLatin1String(allow) == QLatin1String("0");
    EXPECT_EQ(jsWrapperPolicy::commandsAllowed(), !off) << (allow ? allow : "(none)");
    for (Row const& r : rows) {
      // Needed for the counts below: none when turned off, exactly one otherwise.
      calls().clear();
      const QByteArray reply = call(QLatin1String(r.type), r.id, QLatin1String(r.function), QLatin1String(r.args));
      if (off) {
        // For the first row this is "vqApplication.RunCommand: disabled".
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
  // The nested file says allowCommands="0" and makes "/" writable. Had any of it been taken, this
  // would be false and the next list would hold "/" as well.
  EXPECT_TRUE(jsWrapperPolicy::commandsAllowed());
  EXPECT_EQ(jsWrapperPolicy::writableFolders(), QStringList{QFileInfo(QDir::homePath()).canonicalFilePath()});
  // Replaces the huge nested file, so it is not what gets read next.
  jsTest::WriteConfig(QString());
}

} // namespace
