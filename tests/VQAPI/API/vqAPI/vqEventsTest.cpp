// What the application and document sinks hear in a started application:
// commands (with no document too), documents opened read-only and closed to
// the last, objects appended and taken back by undo and redo, erased and
// brought back, the drawing becoming modified once per save, and a sink
// that unregisters itself in the middle of a notice.
#include "VqApiStartedApplication.h"
#include "CJxDocumentManagerImpl.h"
#include <vqApplicationEvents.h>
#include <vqDocument.h>
#include <vqDocumentEvents.h>
#include <vqLine.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdEditor.h>
#include <CJxEditorReactor.h>
#include <CJxUI.h>
#include <QProcess>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

// The header's class only declares these statics, so one source file of the program has to define
// them. They start null and false, and SetUp asserts started before a test touches the
// application.
CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;
using Journal = std::vector<std::string>;

// Each step is dereferenced unchecked, so this works only while Env::app is set.
CJxDocumentManagerImpl& manager() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

std::string text(QString const& s) { return s.toStdString(); }

// Turns application notices into text lines starting with "app ", so that a test can compare the
// order of what was heard with a plain list. The sink has to stay alive for as long as it is
// registered.
class ApplicationJournal : public vqApplicationEvents {
public:
  int FileNewNotify(vqDocument*) override { return note("FileNew"); }
  int FileOpenPreNotify(QString const&, vqDocumentOpenOption_e option) override
  {
    // The option is written as its number, which lets a test tell the way a file is really opened
    // from the way it was asked for.
    return note("FileOpenPre " + std::to_string(int(option)));
  }
  int FileOpenPostNotify(vqDocument*) override { return note("FileOpenPost"); }
  int DestroyNotify() override { return note("Destroy"); }
  int ActiveDocumentChangedNotify() override { return note("ActiveDocumentChanged"); }
  int CommandPreNotify(QString const& name, vqDocument* d) override { return command("CommandPre", name, d); }
  int CommandPostNotify(QString const& name, vqDocument* d) override { return command("CommandPost", name, d); }
  int CommandCancelNotify(QString const& name, vqDocument* d) override { return command("CommandCancel", name, d); }
  // Option changes are answered but not written down, so they cannot upset the tests that compare
  // the whole journal.
  int ApplicationOptionBoolChangeNotify(vqApplicationOptionBool_e) override { return 1; }
  int ApplicationOptionInt16ChangeNotify(vqApplicationOptionInt16_e) override { return 1; }
  int ApplicationOptionInt32ChangeNotify(vqApplicationOptionInt32_e) override { return 1; }
  int ApplicationOptionDoubleChangeNotify(vqApplicationOptionDouble_e) override { return 1; }
  int ApplicationOptionStringChangeNotify(vqApplicationOptionString_e) override { return 1; }
  int OnIdleNotify() override { return note("Idle"); }

  int note(std::string const& what)
  {
    // The pointer is used unchecked: journal must be set before the sink is registered.
    journal->push_back("app " + what);
    return 1;
  }
  int command(const char* what, QString const& name, vqDocument* d)
  {
    // A LINE command in a document gives "app CommandPre LINE document"; with a null document the
    // last word is "none".
    return note(std::string(what) + " " + text(name) + (d ? " document" : " none"));
  }
  Journal* journal = nullptr;
};

// The document's counterpart, with lines starting "doc ". It writes to the same vector as the
// application sink, so the order of notices across the two can be checked.
class DocumentJournal : public vqDocumentEvents {
public:
  int DestroyNotify() override { return note("Destroy"); }
  int FileSavePreNotify(QString const&, vqDocumentSaveAsOption_e) override { return note("FileSavePre"); }
  int FileSavePostNotify() override { return note("FileSavePost"); }
  int ModifyNotify() override { return note("Modify"); }
  int ObjectModifyNotify(vqObject*) override { return 1; }
  int ObjectEraseNotify(vqObject* o, bool erased) override { return object("Erase", o, erased); }
  int ObjectAppendNotify(vqObject* o, bool appended) override { return object("Append", o, appended); }
  int CommandOptionInt8ChangeNotify(vqCommandOptionInt8_e) override { return 1; }
  int CommandOptionInt16ChangeNotify(vqCommandOptionInt16_e) override { return 1; }
  int CommandOptionInt32ChangeNotify(vqCommandOptionInt32_e) override { return 1; }
  int CommandOptionBoolChangeNotify(vqCommandOptionBool_e) override { return 1; }
  int CommandOptionStringChangeNotify(vqCommandOptionString_e) override { return 1; }
  int CommandOptionPoint2DChangeNotify(vqCommandOptionPoint2d_e) override { return 1; }
  int CommandOptionPoint3DChangeNotify(vqCommandOptionPoint3d_e) override { return 1; }
  int ActiveSheetChangeNotify(QString const& name) override { return note("ActiveSheet " + text(name)); }
  int CommandOptionDoubleChangeNotify(vqCommandOptionDouble_e) override { return 1; }
  int DestroyPreNotify() override { return note("DestroyPre"); }
  int FileSavePostNotify2(QString const&) override { return note("FileSavePost2"); }

  int note(std::string const& what)
  {
    journal->push_back("doc " + what);
    return 1;
  }
  // Lines only: the drawing's other objects come and go with them.
  int object(const char* what, vqObject* o, bool flag)
  {
    // The null test has to come first, as the type is asked of the object itself.
    if (!o || o->getVqType() != vqLineType)
      return 1;
    // Kept whatever the flag says, so after an undo and a redo it is the object told of last.
    lastLine = o;
    return note(std::string(what) + (flag ? " true" : " false"));
  }
  Journal* journal = nullptr;
  // Borrowed, not owned; null until a line has been appended or erased.
  vqObject* lastLine = nullptr;
};

class Events : public ::testing::Test {
protected:
  // Only joins both sinks to the one journal. Each test registers the sinks it needs, and when it
  // does so decides which notices it hears.
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    appJournal.journal = &journal;
    docJournal.journal = &journal;
  }
  void TearDown() override
  {
    // The interface library's own listener is left out for these tests;
    // every document is closed.
    if (app)
      app->UnRegisterEvents(nullptr);
    // The first document is closed again and again because the count shrinks with each close. This
    // happens while the fixture's sinks are still alive, so notices sent by the closing have
    // somewhere to go.
    while (manager().GetDocumentCount() > 0)
      manager().CloseDocument(manager().GetDocumentByIndex(0));
  }
  CJxDocument* newDocument()
  {
    CJxDocument* d = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
    EXPECT_NE(d, nullptr);
    return d;
  }
  // The document's API object, listened to by the document journal.
  vqDocument* listenTo(CJxDocument* document)
  {
    // The API object can only be reached as the active document, so the document passed in must be
    // the active one. A mismatch is reported but does not stop the test; the result is null if
    // there is no active document.
    vqDocument* active = nullptr;
    EXPECT_TRUE(manager().GetActiveDocument() == document);
    EXPECT_TRUE(app->GetActiveDocument(&active));
    if (active)
      active->RegisterEvents(&docJournal);
    return active;
  }
  void type(CJxDocument* document, const wchar_t* input)
  {
    // Input is given as it would be typed: in "_LINE\n1,1\n2,2\n\n" the line breaks end the
    // command name and the two points, and the empty line ends the command. The tests read the
    // journal straight after this call, so they count on the input having run by then.
    CJxSystemServices::CJxExpressionParserData data;
    Env::app->GetJxSystemServicesImpl()->SendStringToExecute(document, &data, OdResBuf::newRb(1000, OdString(input)));
  }
  Journal only(const char* prefix) const
  {
    Journal out;
    for (const std::string& line : journal)
      if (line.rfind(prefix, 0) == 0)
        out.push_back(line);
    return out;
  }

  vqApplication* app = nullptr;
  // Declared before the sinks that point to it, so it is destroyed after them.
  Journal journal;
  ApplicationJournal appJournal;
  DocumentJournal docJournal;
  QTemporaryDir dir;
};

TEST_F(Events, ACommandWithoutADocumentIsToldWithNoneAndItsCancelNotAtAll)
{
  // With no document left, the notices below carry a null one. Closing comes before registering,
  // so it leaves no lines in the journal.
  while (manager().GetDocumentCount() > 0)
    manager().CloseDocument(manager().GetDocumentByIndex(0));
  app->RegisterEvents(&appJournal);
  OdEditorImpl* editor = odedEditor();
  ASSERT_NE(editor, nullptr);
  // The notices are fired straight from the editor and no command runs. Four are fired and three
  // lines expected: the cancel between the two starts is the one missing.
  editor->fire_commandWillStart(OdString(L"NOTHING"));
  editor->fire_commandCancelled(OdString(L"NOTHING"));
  editor->fire_commandWillStart(OdString(L"NOTHING"));
  editor->fire_commandEnded(OdString(L"NOTHING"));
  EXPECT_EQ(journal, (Journal{"app CommandPre NOTHING none", "app CommandPre NOTHING none",
                              "app CommandPost NOTHING none"}));
}

TEST_F(Events, ACommandTypedInADocumentIsToldBeforeAndAfterWhatItAppends)
{
  CJxDocument* document = newDocument();
  listenTo(document);
  app->RegisterEvents(&appJournal);
  // Drops what creating the document and registering may have written.
  journal.clear();
  type(document, L"_LINE\n1,1\n2,2\n\n");
  // Typing brings other notices too, such as the drawing being modified; only the order of these
  // three matters here.
  Journal heard;
  for (const std::string& line : journal)
    if (line.find("LINE") != std::string::npos || line.find("Append") != std::string::npos)
      heard.push_back(line);
  EXPECT_EQ(heard, (Journal{"app CommandPre LINE document", "doc Append true", "app CommandPost LINE document"}));
  // A cancelled command in a document is told as cancelled.
  journal.clear();
  // The same call without a document, in the test above, leaves no line.
  odedEditor()->fire_commandCancelled(OdString(L"LINE"));
  EXPECT_EQ(journal, (Journal{"app CommandCancel LINE document"}));
}

TEST_F(Events, UndoAndRedoOfAnAppendAndEraseAndUneraseAreTold)
{
  CJxDocument* document = newDocument();
  listenTo(document);
  CJxDatabase* db = document->GetJxDatabase();
  type(document, L"_LINE\n1,1\n2,2\n\n");
  ASSERT_NE(docJournal.lastLine, nullptr);
  // Undo is told as an append with false and redo as one with true, so together with the command
  // itself three lines are expected.
  db->undo();
  db->redo();
  EXPECT_EQ(only("doc Append"), (Journal{"doc Append true", "doc Append false", "doc Append true"}))
    << ::testing::PrintToString(journal);

  // The redo's notice has set lastLine again, and the type check is what makes the static cast
  // below valid.
  ASSERT_EQ(docJournal.lastLine->getVqType(), vqLineType);
  auto* line = static_cast<vqLine*>(docJournal.lastLine);
  ASSERT_TRUE(line->put_Erased(true));
  ASSERT_TRUE(line->put_Erased(false));
  EXPECT_EQ(only("doc Erase"), (Journal{"doc Erase true", "doc Erase false"}));
}

TEST_F(Events, TheDrawingBecomesModifiedOnceUntilItIsSaved)
{
  CJxDocument* document = newDocument();
  vqDocument* apiDocument = listenTo(document);
  ASSERT_NE(apiDocument, nullptr);
  // Two separate commands, so a notice sent per command would show up as two lines.
  type(document, L"_LINE\n1,1\n2,2\n\n");
  type(document, L"_LINE\n3,3\n4,4\n\n");
  EXPECT_EQ(only("doc Modify"), Journal{"doc Modify"}) << "two changes, one notice";
  vqDocumentSaveError_e error = vqDocumentSave_GenericError;
  // The save is what lets the next change be told again; it goes to the fixture's temporary
  // directory.
  ASSERT_TRUE(apiDocument->SaveAs2(dir.filePath(QStringLiteral("once.dxf")), vqDocumentSaveAs_R2010_ASCII_DXF, false,
                                   &error));
  EXPECT_EQ(only("doc FileSave"), (Journal{"doc FileSavePre", "doc FileSavePost", "doc FileSavePost2"}));
  type(document, L"_LINE\n5,5\n6,6\n\n");
  type(document, L"_LINE\n7,7\n8,8\n\n");
  // The journal was not cleared, so this counts from the start: one notice for the first two lines
  // and one for the two drawn after the save.
  EXPECT_EQ(only("doc Modify"), (Journal{"doc Modify", "doc Modify"})) << "armed again by the save";
}

// A sink that leaves during a notice: the notice after it goes to nobody,
// the one in progress is not told twice.
class LeavingJournal : public DocumentJournal {
public:
  int ModifyNotify() override
  {
    // Written before leaving, so the journal shows that this notice did arrive.
    note("Modify");
    document->UnRegisterEvents(this);
    return 1;
  }
  // Must be set before the sink is registered, as ModifyNotify uses it unchecked.
  vqDocument* document = nullptr;
};

TEST_F(Events, ASinkLeavingDuringAChangeHearsNothingMoreOfIt)
{
  CJxDocument* document = newDocument();
  vqDocument* apiDocument = listenTo(document);
  ASSERT_NE(apiDocument, nullptr);
  LeavingJournal leaving;
  leaving.journal = &journal;
  leaving.document = apiDocument;
  // listenTo has already registered docJournal on this document. The single line expected below
  // means that it is no longer heard either: otherwise its own "Append" line would be there too.
  apiDocument->RegisterEvents(&leaving);
  journal.clear();
  type(document, L"_LINE\n1,1\n2,2\n\n");
  EXPECT_EQ(journal, Journal{"doc Modify"});
}

TEST_F(Events, OpeningAFileThatCannotBeWrittenIsToldAsReadOnly)
{
  const QString path = dir.filePath(QStringLiteral("locked.dxf"));
  {
    // The drawing is written by ezdxf in a separate process, and the exit code is checked so that
    // a missing module fails here and not at the open.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import ezdxf\nezdxf.new('R2010').saveas('%1')\n").arg(path)});
    p.waitForFinished(60000);
    ASSERT_EQ(p.exitCode(), 0);
  }
  app->RegisterEvents(&appJournal);
  vqDocument* document = nullptr;
  // First the plain case: asked for read-only, the notice carries 1, the value the second open is
  // compared with.
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_ReadOnly, &document));
  EXPECT_EQ(only("app FileOpenPre"), Journal{"app FileOpenPre 1"}) << "asked read-only";
  // Closed so that the next call opens the file anew, under its changed permissions.
  ASSERT_TRUE(app->CloseDocument(path, false));

  // Root writes any file its mode forbids: the file is made immutable.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  // Tried only for root, as the user test comes first. False therefore means either an ordinary
  // user, for whom the mode bits are enough, or a chattr that failed.
  const bool immutable =
    ::geteuid() == 0 && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
  if (::geteuid() == 0 && !immutable)
    GTEST_SKIP() << "root may write the file, and it cannot be made immutable here";
  journal.clear();
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Default, &document));
  // An immutable file cannot be deleted even by root, so the flag is taken off again for the
  // temporary directory to be removed.
  if (immutable)
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
  EXPECT_EQ(only("app FileOpenPre"), Journal{"app FileOpenPre 1"}) << "asked to write, told read-only";
}

TEST_F(Events, ClosingTheLastDocumentEndsWithTheActiveDocumentChanging)
{
  // Leaves the new document as the only one, so closing it is closing the last.
  while (manager().GetDocumentCount() > 0)
    manager().CloseDocument(manager().GetDocumentByIndex(0));
  CJxDocument* document = newDocument();
  listenTo(document);
  app->RegisterEvents(&appJournal);
  journal.clear();
  manager().CloseDocument(document);
  Journal heard;
  for (const std::string& line : journal)
    if (line.find("Destroy") != std::string::npos || line.find("ActiveDocumentChanged") != std::string::npos)
      heard.push_back(line);
  // front() and back() below need at least one entry.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "doc DestroyPre");
  EXPECT_EQ(heard.back(), "app ActiveDocumentChanged");
  // Since the first and last entries are other notices, finding this one puts it between them.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "doc Destroy"), heard.end());
  EXPECT_EQ(manager().GetDocumentCount(), 0);
}

TEST_F(Events, TwoIdleRequestsAreTwoNoticesEachOnce)
{
  app->RegisterEvents(&appJournal);
  ASSERT_TRUE(app->RegisterOnIdleNotify());
  ASSERT_TRUE(app->RegisterOnIdleNotify());
  EXPECT_TRUE(journal.empty()) << "not before the event loop runs";
  // One pass more than there are requests, so a request told twice would have a chance to show as
  // a third line.
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(journal, (Journal{"app Idle", "app Idle"}));
}

TEST_F(Events, SwitchingTheSheetTellsTheDocumentItsName)
{
  CJxDocument* document = newDocument();
  listenTo(document);
  // Each switch is one Lisp expression and one line in the journal, carrying the name of the sheet
  // switched to.
  type(document, L"(setvar \"CTAB\" \"Layout1\")\n");
  type(document, L"(setvar \"CTAB\" \"Model\")\n");
  EXPECT_EQ(only("doc ActiveSheet"), (Journal{"doc ActiveSheet Layout1", "doc ActiveSheet Model"}))
    << ::testing::PrintToString(journal);
}

// The main window going takes the module's UI reactor from the UI manager
// and deletes it; told twice, nothing is removed again, and the UI
// manager's next notices reach no deleted reactor (the application object's
// end, which removes what is still held, follows at the test's end).
TEST_F(Events, TheMainWindowGoingRemovesTheUIReactorOnce)
{
  CJxUI* ui = Env::app->GetJxSystemServicesImpl()->GetJxUI();
  if (!ui)
    GTEST_SKIP() << "no UI manager in this application";
  int told = 0;
  // The second pass tells the reactors the same thing again, which is the case under test: the UI
  // reactor is already gone by then.
  for (int i = 0; i < 2; ++i)
    for (const OdRxEventReactorPtr& r : odedEditor()->reactors())
      if (CJxEditorReactor* editorReactor = dynamic_cast<CJxEditorReactor*>(r.get())) {
        editorReactor->mainFrameDestroyed(nullptr);
        ++told;
      }
  // One reactor told in both passes gives 2; a count of 0 would mean that nothing had been tried.
  EXPECT_GE(told, 2);
  // Creating and destroying an item makes the UI manager send notices, which would reach a deleted
  // reactor if it still held one.
  CJxUIItemDefinition* definition = ui->CreateRuntimeItemDefinition(CJxString(L"{EVENTS-TEST}"), nullptr);
  ASSERT_NE(definition, nullptr);
  ui->DestroyRuntimeItemDefinition(definition);
}

} // namespace
