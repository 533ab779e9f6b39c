// The application object in a started application: its start with the
// add-ins, documents opened, made and closed through it, commands run
// through it, and its end.
#include "VqApiStartedApplication.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include <vqApplicationEvents.h>
#include <vqDocument.h>
#include <vqDocumentEvents.h>
#include <vqLispParameter.h>
#include <vqMathUtility.h>
#include <vqInterfaceClient.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <CJxCommand.h>
#include <OdEdCommand.h>
#include <OdSysVarDictionary.h>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <memory>

// Drives one started application through its API objects and checks each answer against the host's
// own state. The global test environment keeps the application in static members that the tests
// share, so a document one test leaves open is still there for the next; tests therefore take
// counts before an action and compare them afterwards. The fixture hands each test the application
// object and a fresh directory, while the helpers reach the host's document manager and databases
// without going through the API. Order matters at both ends: the first test reads the add-in log
// as the start left it, and the last takes the API down for good.
CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;

// Goes through the host's services rather than the API, so that a test can confirm what an API
// call claims. It needs the application to be there already, which the fixture's check of the
// start ensures.
CJxDocumentManagerImpl& manager() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Walks the model space of the database and counts. The iterator is made with its defaults, which
// pass over erased entities, so a line taken back by undo drops out of the count.
int entitiesIn(CJxDatabase* db)
{
  // safeOpenObject throws when the model space can't be opened, so a bad database ends the test
  // instead of passing for an empty drawing.
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

int cmdecho(CJxDatabase* db) { return odSysVarDictionary()->getValue(OdString(L"CMDECHO"), db)->getInt16(); }

void setCmdecho(CJxDatabase* db, int value)
{
  // The value travels in a result buffer and is narrowed to 16 bits, the width cmdecho reads back
  // with getInt16.
  OdResBufPtr rb = OdResBuf::newRb(5003);
  rb->setInt16(OdInt16(value));
  odSysVarDictionary()->setValue(OdString(L"CMDECHO"), db, rb.get());
}

// Writes a drawing with one line through an outside writer (ezdxf).
void writeDrawing(QString const& path)
{
  QProcess p;
  // The path is pasted between single quotes into the Python source, so it must hold no single
  // quote and no backslash. The script needs ezdxf installed for this very interpreter.
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"), QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\n"
                                                "doc.modelspace().add_line((0, 0), (10, 0))\ndoc.saveas('%1')\n")
                                   .arg(path)});
  p.waitForFinished(60000);
  // A fatal assertion leaves only the function it stands in: the calling test runs on, without the
  // drawing. The text from Python's error output tells why, for example a missing module.
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Counts the application's events.
class ApplicationSink : public vqApplicationEvents {
public:
  // Counting before returning makes the answer nonzero from the first event on, in line with the
  // plain 1 of the callbacks that count nothing.
  int FileNewNotify(vqDocument*) override { return ++fileNew; }
  int FileOpenPreNotify(QString const&, vqDocumentOpenOption_e) override { return 1; }
  int FileOpenPostNotify(vqDocument*) override { return ++fileOpen; }
  int DestroyNotify() override { return ++destroyed; }
  int ActiveDocumentChangedNotify() override { return ++activated; }
  int CommandPreNotify(QString const&, vqDocument*) override { return 1; }
  int CommandPostNotify(QString const&, vqDocument*) override { return 1; }
  int CommandCancelNotify(QString const&, vqDocument*) override { return 1; }
  int ApplicationOptionBoolChangeNotify(vqApplicationOptionBool_e) override { return 1; }
  int ApplicationOptionInt16ChangeNotify(vqApplicationOptionInt16_e) override { return 1; }
  int ApplicationOptionInt32ChangeNotify(vqApplicationOptionInt32_e) override { return 1; }
  int ApplicationOptionDoubleChangeNotify(vqApplicationOptionDouble_e) override { return 1; }
  int ApplicationOptionStringChangeNotify(vqApplicationOptionString_e) override { return 1; }
  int OnIdleNotify() override { return ++idle; }
  // Each test makes its own sink, so the counts start at zero and cover only what happens after
  // RegisterEvents.
  int fileNew = 0, fileOpen = 0, destroyed = 0, activated = 0, idle = 0;
};

// Tells the two stages of a document's end apart with separate counters; the other document events
// are merely answered with 1.
class DocumentSink : public vqDocumentEvents {
public:
  int DestroyNotify() override { return ++destroyed; }
  int FileSavePreNotify(QString const&, vqDocumentSaveAsOption_e) override { return 1; }
  int FileSavePostNotify() override { return 1; }
  int ModifyNotify() override { return 1; }
  int ObjectModifyNotify(vqObject*) override { return 1; }
  int ObjectEraseNotify(vqObject*, bool) override { return 1; }
  int ObjectAppendNotify(vqObject*, bool) override { return 1; }
  int CommandOptionInt8ChangeNotify(vqCommandOptionInt8_e) override { return 1; }
  int CommandOptionInt16ChangeNotify(vqCommandOptionInt16_e) override { return 1; }
  int CommandOptionInt32ChangeNotify(vqCommandOptionInt32_e) override { return 1; }
  int CommandOptionBoolChangeNotify(vqCommandOptionBool_e) override { return 1; }
  int CommandOptionStringChangeNotify(vqCommandOptionString_e) override { return 1; }
  int CommandOptionPoint2DChangeNotify(vqCommandOptionPoint2d_e) override { return 1; }
  int CommandOptionPoint3DChangeNotify(vqCommandOptionPoint3d_e) override { return 1; }
  int ActiveSheetChangeNotify(QString const&) override { return 1; }
  int CommandOptionDoubleChangeNotify(vqCommandOptionDouble_e) override { return 1; }
  int DestroyPreNotify() override { return ++destroyPre; }
  int FileSavePostNotify2(QString const&) override { return 1; }
  int destroyed = 0, destroyPre = 0;
};

// GoogleTest builds this object anew for each test, so the directory is fresh every time, while
// the application behind the pointer is the shared one.
class ApplicationObject : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the
    // application pointer without checking it again.
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(app->getVqType(), vqApplicationType);
  }
  // Makes the document through the host's manager, so that tests of other API calls don't depend
  // on the API's own NewDocument. The new document becomes the active one, which is how tests get
  // at its API object. The check is an EXPECT because a fatal assertion can't be used in a
  // function that returns a value.
  CJxDocument* newDocument()
  {
    CJxDocument* d = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
    EXPECT_NE(d, nullptr);
    return d;
  }
  vqApplication* app = nullptr;
  // Removed with its contents when the fixture goes, so drawings written here don't outlast their
  // test.
  QTemporaryDir dir;
};

TEST_F(ApplicationObject, TheStartConnectedTheStartupAddinOnce)
{
  // What the start had to report waits for a command line; the program's
  // run shows it (test_vqapi_runs).
  EXPECT_EQ(Env::LogLines(), QStringList{QStringLiteral("logging connect 1 1")});
  // Making a document must not connect the add-in a second time: the log has to read the same
  // after it as before.
  newDocument();
  EXPECT_EQ(Env::LogLines(), QStringList{QStringLiteral("logging connect 1 1")});
}

// The application's math utility, reached through the client wrappers: one
// for the application, a child of it, whose objects measure as the math
// says; a null out-pointer is refused.
TEST_F(ApplicationObject, OneMathUtilityWhoseObjectsMeasure)
{
  EXPECT_EQ(app->GetMathUtility(nullptr), 0);
  vqMathUtility* direct = nullptr;
  ASSERT_EQ(app->GetMathUtility(&direct), 1);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->getVqType(), vqMathUtilityType);
  EXPECT_EQ(direct->getVqParent(), app);

  // The client wrappers belong to the caller, hence the unique_ptr around each one as soon as the
  // call has succeeded; a later fatal assertion then leaks nothing.
  std::unique_ptr<vqApplication_c> client(vqInterface::getVqApplicationC(getVqInterface()->getVqApplicationI()));
  ASSERT_NE(client, nullptr);
  vqMathUtility_c* first = nullptr;
  vqMathUtility_c* second = nullptr;
  ASSERT_EQ(client->GetMathUtility(&first), 1);
  std::unique_ptr<vqMathUtility_c> ownedFirst(first);
  ASSERT_EQ(client->GetMathUtility(&second), 1);
  std::unique_ptr<vqMathUtility_c> ownedSecond(second);
  // Each call hands out a wrapper of its own, so comparing the pointers would tell nothing; IsSame
  // compares the objects behind them.
  EXPECT_EQ(first->IsSame(second), 1);
  EXPECT_EQ(first->getVqType(), vqMathUtilityType);

  // A bounded line from (0, 0, 0) to (10, 0, 0) comes closest to (15, 5, 0)
  // at its end.
  vqMathPoint_c* point = nullptr;
  vqMathLine_c* line = nullptr;
  ASSERT_EQ(first->CreatePoint(15, 5, 0, &point), 1);
  std::unique_ptr<vqMathPoint_c> ownedPoint(point);
  // The point came from the first wrapper and the line comes from the second. That they can be
  // measured together shows again that one utility stands behind both.
  ASSERT_EQ(second->CreateLine(0, 0, 0, 10, 0, 0, vqMathLineType_Bounded, &line), 1);
  std::unique_ptr<vqMathLine_c> ownedLine(line);
  vqMathPoint_c* onLine = nullptr;
  vqMathPoint_c* itself = nullptr;
  double distance = 0;
  ASSERT_EQ(first->Distance(line, point, &onLine, &itself, &distance), 1);
  std::unique_ptr<vqMathPoint_c> ownedOnLine(onLine), ownedItself(itself);
  // From (10, 0, 0) to (15, 5, 0) it is 5 along x and 5 along y, so the distance is the root of 25
  // + 25, about 7.07. Were the line taken as unbounded, the nearest point would be (15, 0, 0) and
  // the distance 5.
  EXPECT_NEAR(distance, std::sqrt(50.0), 1e-12);
  double x = -1, y = -1, z = -1;
  ASSERT_EQ(onLine->GetPosition(&x, &y, &z), 1);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_EQ(itself->IsSame(point), 1) << "a point measured is handed back itself";
  // A pair it does not measure: the utility and a point.
  vqMathPoint_c* none1 = nullptr;
  vqMathPoint_c* none2 = nullptr;
  EXPECT_EQ(first->Distance(first, point, &none1, &none2, &distance), 0);
  // The variable still held about 7.07 from the call before, so zero here shows that a refused
  // measurement clears the distance.
  EXPECT_EQ(distance, 0);
}

TEST_F(ApplicationObject, OpeningHiddenTwiceGivesTwoDocumentsWithoutWindows)
{
  const QString path = dir.filePath(QStringLiteral("plan.dxf"));
  writeDrawing(path);
  // Earlier tests may have left documents open, so the later check is against this count and not
  // against zero.
  const OdUInt16 open = manager().GetDocumentCount();
  vqDocument* first = nullptr;
  vqDocument* second = nullptr;
  ASSERT_TRUE(app->OpenDocument2(path, vqDocumentOpen_Hidden, vqEncoding_Default, &first));
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_Hidden, &second));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Both calls read the same file, yet the documents differ as objects and not merely as pointers:
  // a hidden open doesn't hand back one opened before.
  EXPECT_FALSE(first->IsSame(second));
  EXPECT_EQ(manager().GetDocumentCount(), open);
  // Starts as true so that the false below has to come from the call.
  bool active = true;
  EXPECT_TRUE(first->IsActive(&active));
  EXPECT_FALSE(active);
  QString name;
  EXPECT_TRUE(second->GetPathName(&name));
  EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("plan.dxf"));
  // Neither is among the open documents.
  QList<vqDocument*> documents;
  ASSERT_TRUE(app->GetDocuments(&documents));
  EXPECT_FALSE(documents.contains(first));
  EXPECT_FALSE(documents.contains(second));

  // Starts as a live pointer, to show that a failed open sets the result to null instead of
  // leaving the old document in it.
  vqDocument* none = first;
  EXPECT_FALSE(app->OpenDocument2(dir.filePath(QStringLiteral("missing.dxf")), vqDocumentOpen_Hidden,
                                  vqEncoding_Default, &none));
  EXPECT_EQ(none, nullptr);
  EXPECT_FALSE(app->OpenDocument2(path, vqDocumentOpen_Hidden, vqEncoding_Default, nullptr));
}

TEST_F(ApplicationObject, OpeningInAWindowGivesTheDocumentsApiObject)
{
  const QString path = dir.filePath(QStringLiteral("shown.dxf"));
  writeDrawing(path);
  vqDocument* document = nullptr;
  ASSERT_TRUE(app->OpenDocument(path, vqDocumentOpen_ReadOnly, &document));
  vqDocument* active = nullptr;
  ASSERT_TRUE(app->GetActiveDocument(&active));
  // Comparing pointers is enough here: the open call and GetActiveDocument hand out the same API
  // object for one document.
  EXPECT_EQ(active, document);
  bool readOnly = false;
  EXPECT_TRUE(document->IsReadOnly(&readOnly));
  EXPECT_TRUE(readOnly);
  // The list keeps what it held and appends the documents in order.
  vqDocument* keep = reinterpret_cast<vqDocument*>(0x1);
  QList<vqDocument*> documents{keep};
  ASSERT_TRUE(app->GetDocuments(&documents));
  EXPECT_EQ(documents.first(), keep);
  EXPECT_EQ(documents.last(), document);
  // One for the marker, plus one for each document the host has open, including those left by
  // earlier tests.
  EXPECT_EQ(documents.size(), 1 + manager().GetDocumentCount());
  EXPECT_TRUE(app->CloseDocument(path, false));
  // The first close took the document away, so the same path no longer names an open one and the
  // answer is false.
  EXPECT_FALSE(app->CloseDocument(path, false));
}

TEST_F(ApplicationObject, NewDocumentsFromATemplateByNameAndByPath)
{
  const QString templates = dir.filePath(QStringLiteral("Template"));
  QDir().mkpath(templates);
  // ezdxf writes DXF whatever the file is called, so this template is DXF content under a .dwt
  // name.
  writeDrawing(templates + QStringLiteral("/plan.dwt"));
  CJxProfileImpl* profile = Env::app->GetJxSystemServicesImpl()->GetJxProfileManagerImpl()->ProfileGetCurrent();
  ASSERT_NE(profile, nullptr);
  // The bare name used below is found through this folder. The setting belongs to the current
  // profile and not to a document, so it stays in force after this test.
  profile->GetSystemFiles()->SetTemplateDWGPath(CJxString(templates + QLatin1Char('/')));

  vqDocument* byName = nullptr;
  ASSERT_TRUE(app->NewDocument(QStringLiteral("plan.dwt"), &byName));
  // The single entity is the line written into the template, which shows that the new document was
  // really made from it.
  EXPECT_EQ(entitiesIn(manager().GetActiveDocument()->GetJxDatabase()), 1);
  vqDocument* byPath = nullptr;
  ASSERT_TRUE(app->NewDocument(templates + QStringLiteral("/plan.dwt"), &byPath));
  EXPECT_NE(byPath, byName);
  EXPECT_EQ(entitiesIn(manager().GetActiveDocument()->GetJxDatabase()), 1);

  const OdUInt16 open = manager().GetDocumentCount();
  vqDocument* none = nullptr;
  // A folder alone, a name not in the template folder and an empty name each fail, and the count
  // below shows that no document is left behind by the attempts.
  EXPECT_FALSE(app->NewDocument(templates + QLatin1Char('/'), &none));
  EXPECT_FALSE(app->NewDocument(QStringLiteral("missing.dwt"), &none));
  EXPECT_FALSE(app->NewDocument(QString(), &none));
  EXPECT_EQ(manager().GetDocumentCount(), open);

  // NEW and a template name on the command line make one too; any other
  // text naming NEW and a template makes none and reaches no command line
  // (no line is drawn).
  const struct
  {
    const char* text;
    vqRunCommandError_e error;
    // How many documents the text should add, 1 or 0; it is added to the count taken before the
    // run.
    int made;
  } rows[] = {
    {"_NEW plan.dwt", vqRunCommand_Succeeded, 1},
    {"QNEW plan.dwt", vqRunCommand_Succeeded, 1},
    {"NEW plan.dwt extra", vqRunCommand_InvalidCommand, 0},
    {"_LINE 0,0 NEW.dwt", vqRunCommand_InvalidCommand, 0},
    {"NEW missing.dwt", vqRunCommand_InvalidCommand, 0},
  };
  int made = 0;
  for (const auto& row : rows) {
    // No row expects Canceled, so a run that left the error unset would be noticed.
    vqRunCommandError_e error = vqRunCommand_Canceled;
    const OdUInt16 before = manager().GetDocumentCount();
    const int lines = entitiesIn(manager().GetActiveDocument()->GetJxDatabase());
    // The answer is true even for the refused texts; only the error tells them from those that
    // made a document.
    EXPECT_TRUE(app->RunCommand(QString::fromLatin1(row.text), true, &error)) << row.text;
    EXPECT_EQ(error, row.error) << row.text;
    EXPECT_EQ(manager().GetDocumentCount(), before + row.made) << row.text;
    // The line count is compared only when no document was made. Otherwise the active document is
    // a new one, and its count has nothing to do with the one taken before.
    if (!row.made)
      EXPECT_EQ(entitiesIn(manager().GetActiveDocument()->GetJxDatabase()), lines) << row.text;
    made += row.made;
  }
  // Two of the five rows make a document, so the total must come to the count before the table
  // plus 2.
  EXPECT_EQ(manager().GetDocumentCount(), open + made);
}

TEST_F(ApplicationObject, RecoveringADrawingIntoANewDocument)
{
  const QString path = dir.filePath(QStringLiteral("damaged.dxf"));
  writeDrawing(path);
  newDocument();
  const OdUInt16 open = manager().GetDocumentCount();
  // No real count is negative, so starting at -1 shows that the call filled each of them in.
  long processed = -1, errors = -1, fixed = -1;
  QList<QString*> report;
  vqDocument* recovered = nullptr;
  ASSERT_TRUE(app->Recover(path, &processed, &errors, &fixed, &report, &recovered));
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(manager().GetDocumentCount(), open + 1);
  vqDocument* active = nullptr;
  ASSERT_TRUE(app->GetActiveDocument(&active));
  EXPECT_EQ(active, recovered);
  EXPECT_EQ(entitiesIn(manager().GetActiveDocument()->GetJxDatabase()), 1);
  // Counts files, not entities: one drawing was recovered.
  EXPECT_EQ(processed, 1);
  // What the kit's recovery found and fixed comes back, each finding as a text.
  EXPECT_GE(errors, fixed);
  EXPECT_GE(long(report.size()), errors);
  for (QString* line : report)
    EXPECT_FALSE(line->isEmpty());
  QString name;
  ASSERT_TRUE(recovered->GetPathName(&name));
  EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("damaged.dxf"));
  // The texts in the list belong to the caller, who has to delete them.
  qDeleteAll(report);

  // A file that isn't there: the new document goes again, nothing comes back.
  vqDocument* none = active;
  EXPECT_FALSE(app->Recover(dir.filePath(QStringLiteral("missing.dxf")), &processed, nullptr, nullptr, nullptr, &none));
  EXPECT_EQ(none, nullptr);
  // The extra document is the one recovered above. The failed attempt adds none, the result goes
  // from a live pointer to null, and the processed count falls from 1 to 0.
  EXPECT_EQ(manager().GetDocumentCount(), open + 1);
  EXPECT_EQ(processed, 0);
  EXPECT_FALSE(app->Recover(path, nullptr, nullptr, nullptr, nullptr, nullptr));
}

// The recovery's read runs at raised priority; the thread is at normal
// priority afterwards, whatever it was before, also when the file is no
// drawing.
TEST_F(ApplicationObject, RecoveryLeavesTheThreadAtNormalPriority)
{
  const QString path = dir.filePath(QStringLiteral("plain.dxf"));
  writeDrawing(path);
  const QString broken = dir.filePath(QStringLiteral("broken.dxf"));
  {
    // The inner block closes the file, so its text is on disk before the recovery reads it.
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no drawing at all\n");
  }
  newDocument();
  for (QString const& file : {path, broken}) {
    // Starting below normal tells apart the two possible outcomes: had the recovery put back what
    // it found, the thread would be at low priority afterwards.
    QThread::currentThread()->setPriority(QThread::LowPriority);
    long processed = -1;
    vqDocument* recovered = nullptr;
    // The answer is left unchecked because the loop also runs on the file that is no drawing; only
    // the priority afterwards matters here.
    app->Recover(file, &processed, nullptr, nullptr, nullptr, &recovered);
    EXPECT_EQ(QThread::currentThread()->priority(), QThread::NormalPriority) << file.toStdString();
  }
}

TEST_F(ApplicationObject, ScriptsAndTheModulesOwnCommands)
{
  CJxDocument* document = newDocument();
  const QString script = dir.filePath(QStringLiteral("lines.scr"));
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The two points make one line, and the empty line at the end stands for the Enter that finishes
  // the command. Closing the file next puts the text on disk before the script is run.
  f.write("_LINE\n0,0\n1,1\n\n");
  f.close();
  EXPECT_TRUE(app->RunScript(script));
  EXPECT_FALSE(app->RunScript(dir.filePath(QStringLiteral("missing.scr"))));
  // The script runner has no file of its own: typed, it fails.
  OdEdCommandStack* stack = odedRegCmds();
  ASSERT_FALSE(stack->lookupCmd(OdString(L"_VQSCRIPTRUNNER")).isNull());
  CJxSystemServices::CJxExpressionParserData data;
  // A typed line reports its failure through the returned buffer. The space after the name acts as
  // Enter; without it the name would not be complete.
  const OdResBufPtr typed = Env::app->GetJxSystemServicesImpl()->SendStringToExecute(
    document, &data, OdResBuf::newRb(1000, OdString(L"_VQSCRIPTRUNNER ")));
  ASSERT_FALSE(typed.isNull());
  EXPECT_EQ(typed->restype(), -5001);
  // The hidden LISP command is there for the application's LISP calls.
  EXPECT_FALSE(stack->lookupCmd(OdString(L"LispFakeCmd"), 3).isNull());
  // Typed commands of the user carry no mark: the host records their undo.
  EXPECT_FALSE(GetJxVQAPIManager()->fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(nullptr, document));
}

TEST_F(ApplicationObject, LispEvaluatedInADocumentInsideTheHiddenCommand)
{
  newDocument();
  vqDocument* document = nullptr;
  ASSERT_TRUE(app->GetActiveDocument(&document));
  vqLispParameter* result = nullptr;
  ASSERT_TRUE(document->InvokeLisp(QStringLiteral("(+ 40 2)"), &result));
  ASSERT_NE(result, nullptr);
  vqLispParameterType_e type = vqLispParameterType_None;
  EXPECT_TRUE(result->get_Type(&type));
  EXPECT_EQ(type, vqLispParameterType_Integer);
  long value = 0;
  EXPECT_TRUE(result->GetInteger(&value));
  EXPECT_EQ(value, 42);
  // The result of a LISP call belongs to the caller.
  delete result;
  vqLispParameter* text = nullptr;
  ASSERT_TRUE(document->InvokeLisp(QStringLiteral("(strcat \"a\" \"b\")"), &text));
  QString s;
  EXPECT_TRUE(text->GetString(&s));
  EXPECT_EQ(s, QStringLiteral("ab"));
  delete text;
  vqLispParameter* failed = nullptr;
  // car wants a list, so the LISP error comes back as a false answer with no result object to
  // delete.
  EXPECT_FALSE(document->InvokeLisp(QStringLiteral("(car 5)"), &failed));
  EXPECT_EQ(failed, nullptr);
  // The document has the module's LISP functions: the listed add-ins.
  vqLispParameter* listed = nullptr;
  // The function returns a list, and car picks its first entry, the path of the logging add-in.
  ASSERT_TRUE(document->InvokeLisp(QStringLiteral("(car (vqapiaddins))"), &listed));
  QString first;
  EXPECT_TRUE(listed->GetString(&first));
  EXPECT_EQ(first, testAddin("logging"));
  delete listed;
  vqLispParameter* refused = nullptr;
  EXPECT_FALSE(document->InvokeLisp(QStringLiteral("(vqapiload 5)"), &refused));
}

TEST_F(ApplicationObject, ACommandRunsWithoutAnUndoRecordOfItsOwnAndTheEchoComesBack)
{
  CJxDocument* document = newDocument();
  CJxDatabase* db = document->GetJxDatabase();
  // Set to 1 so that a run which switched the echo off and didn't put it back would show as 0 at
  // the check below.
  setCmdecho(db, 1);
  const int before = entitiesIn(db);
  // The line then asks for its next point; the user ends it with Enter.
  QTimer::singleShot(0, [document]() {
    CJxSystemServices::CJxExpressionParserData data;
    Env::app->GetJxSystemServicesImpl()->SendStringToExecute(document, &data, OdResBuf::newRb(1000, OdString(L"\n")));
  });
  vqRunCommandError_e error = vqRunCommand_InvalidCommand;
  // The last space enters the second point. The line is then drawn, and the command goes on to ask
  // for another.
  ASSERT_TRUE(app->RunCommand(QStringLiteral("_LINE 0,0 5,5 "), true, &error));
  EXPECT_EQ(error, vqRunCommand_Succeeded);
  EXPECT_EQ(entitiesIn(db), before + 1);
  EXPECT_EQ(cmdecho(db), 1);
  // Undo takes back no line: the command opened no undo record.
  while (db->hasUndo())
    db->undo();
  EXPECT_EQ(entitiesIn(db), before + 1);
  // A command typed by the user opens one, as ever.
  CJxSystemServices::CJxExpressionParserData data;
  // The empty line at the end finishes the command, so no timer is needed. The count goes from one
  // more than at the start to two more, and a single undo brings it back to one more: just the
  // typed line is undone.
  Env::app->GetJxSystemServicesImpl()->SendStringToExecute(document, &data, OdResBuf::newRb(1000, OdString(L"_LINE\n1,1\n2,2\n\n")));
  EXPECT_EQ(entitiesIn(db), before + 2);
  ASSERT_TRUE(db->hasUndo());
  db->undo();
  EXPECT_EQ(entitiesIn(db), before + 1);
  EXPECT_FALSE(app->RunCommand(QStringLiteral("_LINE"), true, nullptr));
}

// Commands of the test: one that fails, and one that runs the command line
// it is given inside itself (nested input of the command that started).
class FailingCommand : public CJxCommand {
public:
  FailingCommand()
  {
    SetGlobalName(CJxString(L"VQTESTFAILS"));
    SetLocalName(CJxString(L"VQTESTFAILS"));
  }
  int Execute(CJxCommandContext*) override { return kError; }
};

class NestingCommand : public CJxCommand {
public:
  NestingCommand()
  {
    SetGlobalName(CJxString(L"VQTESTNESTS"));
    SetLocalName(CJxString(L"VQTESTNESTS"));
  }
  int Execute(CJxCommandContext*) override
  {
    CJxSystemServices::CJxExpressionParserData data;
    Env::app->GetJxSystemServicesImpl()->SendStringToExecute(&data, OdResBuf::newRb(1000, OdString(L"_NOSUCHINSIDE ")));
    // Ends normally whatever became of the unknown name, so a failure answered by RunCommand could
    // only stem from the nested input.
    return kNormal;
  }
};

// A listener that supplies a command for one name nothing else bears.
class SupplyingReactor : public OdStaticRxObject<OdEdCommandStackReactor> {
public:
  // Called by the command stack for a name it doesn't know; an empty pointer means this listener
  // has nothing to offer. Both spellings are compared, without regard to case, so the name matches
  // with or without its underscore.
  OdEdCommandPtr unknownCommand(const OdString& name, OdEdCommandContext*) override
  {
    return name.iCompare(OdString(L"_VQTESTSUPPLIED")) == 0 || name.iCompare(OdString(L"VQTESTSUPPLIED")) == 0
             ? OdEdCommandPtr(&supplied)
             : OdEdCommandPtr();
  }
  class Supplied : public CJxCommand {
  public:
    Supplied()
    {
      SetGlobalName(CJxString(L"VQTESTSUPPLIED"));
      SetLocalName(CJxString(L"VQTESTSUPPLIED"));
    }
    int Execute(CJxCommandContext*) override { return kNormal; }
  };
  // A static object ignores reference counting, so the smart pointer handed out above doesn't
  // delete this member when it is released. The reactor must outlive any use of the command.
  OdStaticRxObject<Supplied> supplied;
};

// One run of a command text: hide goes to RunCommand as its second argument, while answer and
// error are what the call should return and write.
struct RunCase {
  const char* text;
  bool hide;
  bool answer;
  vqRunCommandError_e error;
};

// A name nothing recognises is a failure (the host says so on the command
// line and still ends normally), so is a command that fails; either way the
// error says only that nothing was cancelled. A name a
// listener supplies a command for, and an unknown name inside a command the
// run started, are not the run's failure.
TEST_F(ApplicationObject, RunCommandAnswersAFailureForANameThatIsNoCommand)
{
  newDocument();
  OdEdCommandStack* stack = odedRegCmds();
  ASSERT_NE(stack, nullptr);
  OdStaticRxObject<FailingCommand> failing;
  OdStaticRxObject<NestingCommand> nesting;
  SupplyingReactor supplier;
  // The stack gets the addresses of local objects, so all three must be taken off it again before
  // this test returns.
  stack->addCommand(&failing);
  stack->addCommand(&nesting);
  stack->addReactor(&supplier);
  const RunCase cases[] = {
    {"_NOSUCH ", true, false, vqRunCommand_Succeeded},
    {"_NOSUCH ", false, false, vqRunCommand_Succeeded},
    {"NOSUCH", true, false, vqRunCommand_Succeeded},
    {"VQTESTFAILS", true, false, vqRunCommand_Succeeded},
    {"_VQTESTSUPPLIED ", true, true, vqRunCommand_Succeeded},
    {"VQTESTNESTS", true, true, vqRunCommand_Succeeded},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as Canceled, which no case expects, so the Succeeded in every row has to be written
    // by the call.
    vqRunCommandError_e error = vqRunCommand_Canceled;
    EXPECT_EQ(app->RunCommand(QString::fromLatin1(c.text), c.hide, &error) != 0, c.answer);
    EXPECT_EQ(error, c.error);
  }
  // The loop above uses EXPECT and not ASSERT, so a failing case can't skip this clean-up and
  // leave the stack pointing at dead objects.
  stack->removeReactor(&supplier);
  stack->removeCmd(failing.groupName(), failing.globalName());
  stack->removeCmd(nesting.groupName(), nesting.globalName());
}

TEST_F(ApplicationObject, ACancelledCommandReportsCanceled)
{
  CJxDocument* document = newDocument();
  CJxDatabase* db = document->GetJxDatabase();
  const int before = entitiesIn(db);
  // The line waits for its second point; the add-in cancels it meanwhile.
  QTimer::singleShot(0, [this]() { app->AbortRunningCommand(); });
  vqRunCommandError_e error = vqRunCommand_Succeeded;
  // Being cancelled is no failure of the call: the answer stays true, and the error alone reports
  // it.
  EXPECT_TRUE(app->RunCommand(QStringLiteral("_LINE 0,0 "), true, &error));
  EXPECT_EQ(error, vqRunCommand_Canceled);
  EXPECT_EQ(entitiesIn(db), before);
  // With nothing running, aborting answers true and changes nothing.
  EXPECT_TRUE(app->AbortRunningCommand());
  // Starts non-empty to show that the call clears the text when no command is running.
  QString running = QStringLiteral("x");
  EXPECT_TRUE(app->GetRunningCommand(&running));
  EXPECT_TRUE(running.isEmpty());
}

TEST_F(ApplicationObject, ApiDocumentsDieWithTheirDocuments)
{
  ApplicationSink appSink;
  app->RegisterEvents(&appSink);
  CJxDocument* document = newDocument();
  EXPECT_EQ(appSink.fileNew, 1);
  // At least one, since the number of activations that come with a new document isn't fixed here.
  EXPECT_GE(appSink.activated, 1);
  vqDocument* apiDocument = nullptr;
  ASSERT_TRUE(app->GetActiveDocument(&apiDocument));
  DocumentSink sink;
  apiDocument->RegisterEvents(&sink);
  // The host closes its own document, and the API object goes with it; nobody deletes that object
  // through the API.
  manager().CloseDocument(document);
  EXPECT_EQ(sink.destroyPre, 1);
  EXPECT_EQ(sink.destroyed, 1);
  QList<vqDocument*> documents;
  app->GetDocuments(&documents);
  // The pointer is dangling by now, so only its address is compared; calling anything on it would
  // be an error.
  EXPECT_FALSE(documents.contains(apiDocument));
  EXPECT_FALSE(app->UnRegisterEvents(nullptr));
}

TEST_F(ApplicationObject, IdleRequestsEachFireOnce)
{
  ApplicationSink sink;
  app->RegisterEvents(&sink);
  EXPECT_TRUE(app->RegisterOnIdleNotify());
  EXPECT_TRUE(app->RegisterOnIdleNotify());
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  // Two requests give two idle calls over these passes of the event loop. The third pass adds
  // none, so a request is used up by its one call and doesn't repeat.
  EXPECT_EQ(sink.idle, 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(sink.idle, 2);
  app->UnRegisterEvents(&sink);
  // The request is still accepted without the sink, but the count stays at 2 because an
  // unregistered sink is no longer reached.
  EXPECT_TRUE(app->RegisterOnIdleNotify());
  QCoreApplication::processEvents();
  EXPECT_EQ(sink.idle, 2);
}

TEST_F(ApplicationObject, TheEndFiresDestroyOnceAndLeavesNoApiObject)
{
  ApplicationSink sink;
  app->RegisterEvents(&sink);
  // Belongs to the host, so it is still there after the API has ended and can be passed to the
  // hook further down.
  CJxDocument* document = newDocument();
  CJxVQAPIManager* vqapi = GetJxVQAPIManager();
  ASSERT_NE(vqapi, nullptr);
  // Ends the API for the whole process, so this test has to stay the last one in the file: the
  // others need the application object.
  ASSERT_TRUE(vqapi->UninitVqApi());
  EXPECT_EQ(sink.destroyed, 1);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Env::LogLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
  // No application object remains: a second end does nothing, the hooks
  // answer false; the library stays bound.
  EXPECT_FALSE(vqapi->UninitVqApi());
  EXPECT_EQ(sink.destroyed, 1);
  EXPECT_TRUE(vqapi->IsVqApiEnabled());
  EXPECT_FALSE(vqapi->fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(nullptr, document));
  EXPECT_FALSE(vqapi->fCJxCommandOpenVq_processDllFile(CJxString(testAddin("logging"))));
  // The module's commands left the command stack with it.
  EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(L"LispFakeCmd"), 3).isNull());
  EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(L"_VQSCRIPTRUNNER")).isNull());
}

} // namespace
