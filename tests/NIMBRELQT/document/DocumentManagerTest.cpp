// The document manager inside a started application: numbering, the
// document events in their order, activation, closing, new and open
// drawings and their failures.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxFileData.h>
#include <CJxModuleEvents.h>
#include <CJxPerformanceData.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "CJxApplication.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include <OdDbEntity.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>

// Runs one shared application for the whole test program and checks its document manager through
// public calls, mostly by comparing recorded event strings. A global environment holds the
// application, so manager, profile and preferences outlive a single test. The fixture registers a
// recording reactor before a test and empties the manager after it, which is why tests can expect
// numbering to begin at 0. Tests that change a shared setting put the earlier value back at their
// end. Parameterised suites at the end cover refused mode values, unreadable files and format
// detection, the last without the manager.
CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

// Goes through StartedApplication::app, which is null until the application is up, so this may be
// called from test bodies and fixtures but not from static initialisers or parameter lists.
CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Writes down the events it hears, with the document's number.
class RecordingReactor : public OdStaticRxObject<CJxDocumentManagerReactor> {
public:
  QStringList events;
  std::function<void(const QString&)> onEvent;
  void note(const char* what, CJxDocument* d)
  {
    // The number is turned into text at once, so the record stays readable after the document is
    // gone. A null document gives the bare event name, without parentheses.
    const QString e = QString::fromLatin1(what) + (d ? QStringLiteral("(%1)").arg(d->GetJxNumber()) : QString());
    // Recorded before the callback runs, so a callback that looks at events already finds the
    // current one as the last entry.
    events << e;
    if (onEvent)
      onEvent(e);
  }
  void DocumentCreateStarted(CJxDocument* d) override { note("CreateStarted", d); }
  void DocumentCreated(CJxDocument* d) override { note("Created", d); }
  void DocumentToBeDestroyed(CJxDocument* d) override { note("ToBeDestroyed", d); }
  // Reads the number from the document here too, so the manager has to keep the object alive until
  // this call has returned.
  void DocumentDestroyed(CJxDocument* d, const CJxString&) override { note("Destroyed", d); }
  void DatabaseAttached(CJxDocument* d) override { note("DatabaseAttached", d); }
  void DatabaseDetached(CJxDocument* d) override { note("DatabaseDetached", d); }
  void DocumentToBeActivated(CJxDocument* d) override { note("ToBeActivated", d); }
  void DocumentToBeDeactivated(CJxDocument* d) override { note("ToBeDeactivated", d); }
  void DocumentActivated(CJxDocument* d) override { note("Activated", d); }
  void DocumentCreateCanceled(CJxDocument* d) override { note("CreateCanceled", d); }
  void DocumentBecameCurrent(CJxDocument* d) override { note("BecameCurrent", d); }
};

class DocumentManagerTest : public ::testing::Test {
protected:
  void SetUp() override { manager().AddReactor(&reactor); }
  // The reactor goes first, because closing the remaining documents fires events and a callback
  // left in onEvent may refer to locals of the finished test. Destroy then frees all numbers for
  // the next test.
  void TearDown() override
  {
    manager().RemoveReactor(&reactor);
    manager().Destroy();
  }
  CJxDocument* newDrawing() { return manager().NewDocument(CJxString(), 0, OdString(), CJxString()); }
  // The file is closed, and so flushed, when f goes out of scope on return; the caller can open
  // the path right away.
  QString writeFile(const QString& name, const QByteArray& content)
  {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
  }
  // Tests work on a copy, so locks and changes stay out of the source tree. QFile::copy does not
  // overwrite: a second call with the same name in one test keeps the file already there.
  QString goodDrawing(const QString& name = QStringLiteral("plan.dxf"))
  {
    const QString path = dir.filePath(name);
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    // The copy takes over the sample's permissions. Without owner write access, a sample from a
    // read-only source tree would give a read-only copy, and the test that expects a writable open
    // would fail.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  RecordingReactor reactor;
  QTemporaryDir dir;
};

TEST_F(DocumentManagerTest, NewDrawingIsNumberedAttachedCreatedAndActivated)
{
  CJxDocument* d = newDrawing();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(manager().GetActiveDocument(), d);
  EXPECT_EQ(d->GetJxNumber(), 0);
  ASSERT_NE(d->GetJxDatabase(), nullptr);
  // The number is already fixed at the first event, and the database is attached before Created is
  // sent, so a listener may use it there. Activation follows only after creation is complete.
  EXPECT_EQ(reactor.events, (QStringList{"CreateStarted(0)", "DatabaseAttached(0)", "Created(0)", "ToBeActivated(0)",
                                         "Activated(0)", "BecameCurrent(0)"}));
  CJxDatabaseImpl* db = dynamic_cast<CJxDatabaseImpl*>(d->GetJxDatabase());
  ASSERT_NE(db, nullptr);
  // The drawing has a proposed name beginning with Drawing but does not count as titled, and
  // setting it up must not leave it marked as modified.
  EXPECT_FALSE(db->IsTitled());
  EXPECT_TRUE(db->GetFileData()->GetFileName().toQString().startsWith(QLatin1String("Drawing")));
  EXPECT_EQ(db->getDBMOD(), 0);
}

// Counts model space only; entities on layouts do not show up here. safeOpenObject throws if the
// record cannot be opened, so a broken database ends the test instead of counting as 0.
int entitiesIn(CJxDocument* d)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// A start without a drawing: with AUTONEW 1 the new drawing is based on the
// last template a new drawing was made from, kept in the profile; with 0 it
// is empty all the same. A template that is gone since gives an empty one.
TEST_F(DocumentManagerTest, AStartWithoutADrawingFollowsAutonewAndTheLastTemplate)
{
  CJxHostAppServicesImpl* host = StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServicesImpl();
  const bool autonew = host->getAUTONEW();
  const QString templ = goodDrawing(QStringLiteral("base.dxf"));
  CJxDocument* based = manager().NewDocument(CJxString(templ), 0, OdString(), CJxString());
  ASSERT_NE(based, nullptr);
  const int inTemplate = entitiesIn(based);
  ASSERT_GT(inTemplate, 0);
  // Compared as files and not as strings, so a different spelling of the same path does not
  // matter.
  EXPECT_EQ(QFileInfo(manager().GetLastNewFileTemplatePath().toQString()), QFileInfo(templ));
  // An empty new drawing leaves the last template as it was.
  ASSERT_NE(newDrawing(), nullptr);
  EXPECT_EQ(QFileInfo(manager().GetLastNewFileTemplatePath().toQString()), QFileInfo(templ));

  struct Case { bool autonew; bool templateThere; bool based; };
  // The order matters: the last case deletes the template for good, so the cases that need it come
  // before. With AUTONEW 1 and the template present the count must equal inTemplate; in the other
  // two it must be 0.
  for (const Case c : {Case{false, true, false}, Case{true, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "AUTONEW " << c.autonew << (c.templateThere ? "" : ", template gone"));
    // Closes what the previous round or the lines above left open; otherwise the document count
    // after Startup would not be 1. The remembered template path has to survive this.
    manager().Destroy();
    if (!c.templateThere)
      QFile::remove(templ);
    host->setAUTONEW(c.autonew);
    StartedApplication::app->Startup(CJxString());
    CJxDocument* made = manager().GetActiveDocument();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetJxDatabase(), nullptr);
    EXPECT_EQ(manager().GetDocumentCount(), 1);
    EXPECT_EQ(entitiesIn(made), c.based ? inTemplate : 0);
  }
  host->setAUTONEW(autonew);
}

// A new drawing from a template starts with no editing time.
TEST_F(DocumentManagerTest, ANewDrawingFromATemplateStartsWithNoEditingTime)
{
  QFile plan(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
  ASSERT_TRUE(plan.open(QIODevice::ReadOnly));
  QByteArray text = plan.readAll();
  const QByteArray none("$TDINDWG\n 40\n0.0\n");
  // replace does nothing when the text is not found, so a changed sample would otherwise leave the
  // template with zero time and the test would prove nothing.
  ASSERT_TRUE(text.contains(none));
  text.replace(none, QByteArray("$TDINDWG\n 40\n0.5\n"));
  const QString templ = writeFile(QStringLiteral("base.dxf"), text);
  CJxDatabasePtr read = CJxDatabase::LoadFile(CJxString(templ), nullptr, OdString());
  ASSERT_FALSE(read.isNull());
  // 0.5 is half a day, or 12 hours, and the limit of 0.4 leaves room for rounding. Only the
  // fraction of the day is looked at, so a template value of a whole day, such as 1.0, would not
  // serve here.
  ASSERT_GT(read->OdDbDatabase::getTDINDWG().julianFraction(), 0.4) << "the template holds half a day";
  read.release();
  CJxDocument* based = manager().NewDocument(CJxString(templ), 0, OdString(), CJxString());
  ASSERT_NE(based, nullptr);
  // 1.0 / 86400 is one second in days: the time that passes between creation and this check is
  // allowed for, the template's 12 hours are not.
  EXPECT_LT(based->GetJxDatabase()->OdDbDatabase::getTDINDWG().julianFraction(), 1.0 / 86400);
}

// With the Open and Save preference, a drawing of named plot styles opens
// with colour-dependent ones, its entities' styles by id; without it, it
// opens as it is.
TEST_F(DocumentManagerTest, ANamedPlotStyleDrawingOpensColourDependentWhenThePreferenceSaysSo)
{
  QFile plan(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
  ASSERT_TRUE(plan.open(QIODevice::ReadOnly));
  QByteArray text = plan.readAll();
  const QByteArray ctb("$PSTYLEMODE\n290\n1\n");
  ASSERT_TRUE(text.contains(ctb));
  // Value 1 stands for colour-dependent styles and 0 for named ones, so this turns the sample into
  // a drawing of named styles while its entities stay as they are.
  text.replace(ctb, QByteArray("$PSTYLEMODE\n290\n0\n"));
  CJxPreferencesOpenSave* openSave =
    StartedApplication::app->GetJxSystemServicesImpl()->GetJxProfileManagerImpl()->ProfileGetCurrent()->GetPreferences()->OpenSave();
  const bool before = openSave->GetForceOpenWithCtbPrintMode();
  for (bool force : {false, true}) {
    SCOPED_TRACE(force ? "forced" : "as it is");
    openSave->SetForceOpenWithCtbPrintMode(force);
    CJxDocument* d = manager().OpenDocument(CJxString(writeFile(force ? "forced.dxf" : "named.dxf", text)), nullptr, 0,
                                            OdString());
    ASSERT_NE(d, nullptr);
    CJxDatabase* db = d->GetJxDatabase();
    EXPECT_EQ(db->getPSTYLEMODE(), force);
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
    int byId = 0, all = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step(), ++all) {
      OdDbObjectId style;
      // The return value tells how the style is given, and the comparison adds 1 for a style given
      // by id. The id written to style is not needed.
      byId += OdDbEntity::cast(it->objectId().safeOpenObject().get())->getPlotStyleNameId(style) == OdDb::kPlotStyleNameById;
    }
    ASSERT_GT(all, 0);
    // Forced, the conversion must reach all entities of model space; unforced, none may have
    // changed. The check above keeps an empty space from passing as 0 equal to 0.
    EXPECT_EQ(byId, force ? all : 0);
    manager().CloseDocument(d);
  }
  openSave->SetForceOpenWithCtbPrintMode(before);
}

// The application's own reactor: the loaded modules hear of a drawing's
// database as it is attached (3) and detached (4), with -1; a new drawing
// starts the performance counters afresh.
TEST_F(DocumentManagerTest, ModulesHearDatabasesAttachedAndDetachedAndCountersStartAfresh)
{
  struct Sink : CJxModuleEventSink {
    std::vector<std::pair<int, OdDbDatabase*>> heard;
    void OnModuleEvent(int event, const CJxModuleEventData& data) override
    {
      EXPECT_EQ(data.value, -1);
      heard.emplace_back(event, data.database);
    }
  } sink;
  CJxModuleEvents::AddSink(&sink);
  // Gives the counter a value other than 0 beforehand, so that the 0.0 read after opening shows a
  // reset.
  GetPerformanceData()->Add(CJxString(L"regens"), 3);
  CJxDocument* d = manager().OpenDocument(CJxString(goodDrawing()), nullptr, 0, OdString());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(GetPerformanceData()->Get(CJxString(L"regens")), 0.0);
  // Kept for its address alone: after CloseDocument the pointer is compared with what the sink
  // heard and not followed.
  OdDbDatabase* db = d->GetJxDatabase();
  manager().CloseDocument(d);
  CJxModuleEvents::RemoveSink(&sink);
  using Heard = std::vector<std::pair<int, OdDbDatabase*>>;
  EXPECT_EQ(sink.heard, (Heard{{3, db}, {4, db}}));
}

TEST_F(DocumentManagerTest, NumbersAreTheSmallestFreeOnes)
{
  CJxDocument* a = newDrawing();
  CJxDocument* b = newDrawing();
  CJxDocument* c = newDrawing();
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(b->GetJxNumber(), 1);
  EXPECT_EQ(c->GetJxNumber(), 2);
  // Frees number 1 while 0 and 2 stay in use. The next drawing must get 1, not 3, and c must still
  // be found under 2.
  manager().CloseDocument(b);
  CJxDocument* d = newDrawing();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetJxNumber(), 1);
  EXPECT_EQ(manager().GetDocumentByJxNumber(2), c);
  // Indexes run from 0 to count - 1; the count itself is one past the end and gives null.
  EXPECT_EQ(manager().GetDocumentByIndex(manager().GetDocumentCount()), nullptr);
}

TEST_F(DocumentManagerTest, ClosingTheActiveOneActivatesTheLastCreated)
{
  CJxDocument* a = newDrawing();
  CJxDocument* b = newDrawing();
  CJxDocument* c = newDrawing();
  manager().SetActiveDocument(b);
  reactor.events.clear();
  manager().CloseDocument(b);
  EXPECT_EQ(manager().GetActiveDocument(), c);
  // The closing document is gone completely before the successor's activation begins. The
  // successor is c, number 2, the last created, and not a, which is older.
  EXPECT_EQ(reactor.events, (QStringList{"ToBeDeactivated(1)", "ToBeDestroyed(1)", "DatabaseDetached(1)", "Destroyed(1)",
                                         "ToBeActivated(2)", "Activated(2)", "BecameCurrent(2)"}));
  reactor.events.clear();
  manager().CloseDocument(a);
  EXPECT_EQ(manager().GetActiveDocument(), c);
  // Closing a document that is not active leaves the active one alone, so c must not be activated
  // a second time.
  EXPECT_FALSE(reactor.events.contains(QStringLiteral("Activated(2)")));
}

TEST_F(DocumentManagerTest, ActivatingTheActiveOneFiresNothing)
{
  CJxDocument* a = newDrawing();
  reactor.events.clear();
  EXPECT_EQ(manager().SetActiveDocument(a), a);
  EXPECT_TRUE(reactor.events.isEmpty());
}

TEST_F(DocumentManagerTest, DestroyClosesTheLastCreatedFirst)
{
  newDrawing();
  newDrawing();
  newDrawing();
  reactor.events.clear();
  manager().Destroy();
  QStringList destroyed;
  // Activations of the successors come in between and are left out. ToBeDestroyed does not begin
  // with Destroyed, so it is not picked up either.
  for (const QString& e : reactor.events)
    if (e.startsWith(QLatin1String("Destroyed")))
      destroyed << e;
  EXPECT_EQ(destroyed, (QStringList{"Destroyed(2)", "Destroyed(1)", "Destroyed(0)"}));
  EXPECT_EQ(manager().GetDocumentCount(), 0);
  EXPECT_EQ(manager().GetActiveDocument(), nullptr);
}

TEST_F(DocumentManagerTest, AReactorRemovedDuringADeliveryHearsNoMore)
{
  RecordingReactor second;
  manager().AddReactor(&second);
  manager().AddReactor(&second);   // listed once
  // The fixture's reactor was added first and hears an event before second does. It removes second
  // in the middle of delivering Activated(0), so second has ToBeActivated(0) but must miss
  // Activated(0), although that delivery had already begun.
  reactor.onEvent = [&second](const QString& e) {
    if (e.startsWith(QLatin1String("Activated")))
      manager().RemoveReactor(&second);
  };
  newDrawing();
  EXPECT_TRUE(second.events.contains(QStringLiteral("ToBeActivated(0)")));
  EXPECT_FALSE(second.events.contains(QStringLiteral("Activated(0)")));
  EXPECT_EQ(second.events.count(QStringLiteral("CreateStarted(0)")), 1);
}

TEST_F(DocumentManagerTest, OpeningADrawingLocksItsFileAndClosingUnlocksIt)
{
  const QString path = goodDrawing();
  CJxDocument* d = manager().OpenDocument(CJxString(path), nullptr, 0, OdString());
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetJxDatabase(), nullptr);
  const CJxFileData* data = d->GetJxDatabase()->GetFileData();
  EXPECT_EQ(data->GetFileName().toQString(), path);
  EXPECT_FALSE(data->IsReadOnly());
  EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".lck")));
  // The lookup ignores case: the path in capitals still finds the document.
  EXPECT_EQ(manager().GetDocumentByFileName(CJxString(path.toUpper())), d);
  manager().CloseDocument(d);
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lck")));
}

TEST_F(DocumentManagerTest, ReadOnlyOpenDoesNotLock)
{
  const QString path = goodDrawing();
  // Mode 2 opens read-only here, whereas NewDocument given 2 creates nothing, as the cases further
  // down show.
  CJxDocument* d = manager().OpenDocument(CJxString(path), nullptr, 2, OdString());
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->GetJxDatabase()->GetFileData()->IsReadOnly());
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lck")));
}

// A mode value that is neither plain nor a record's address asks for
// nothing: no document, no event, and no read of memory at that value.
struct NoRecord { bool open; unsigned long value; };
class ValuesThatAreNoRecord : public DocumentManagerTest, public ::testing::WithParamInterface<NoRecord> {};

TEST_P(ValuesThatAreNoRecord, CreateNothing)
{
  const OdUInt16 before = manager().GetDocumentCount();
  CJxDocument* d = GetParam().open
                     ? manager().OpenDocument(CJxString(goodDrawing()), nullptr, GetParam().value, OdString())
                     : manager().NewDocument(CJxString(), GetParam().value, OdString(), CJxString());
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(manager().GetDocumentCount(), before);
  EXPECT_TRUE(reactor.events.isEmpty()) << reactor.events.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ValuesThatAreNoRecord, ::testing::Values(
  NoRecord{false, 2}, NoRecord{false, 44}, NoRecord{false, 4095}, NoRecord{true, 4}, NoRecord{true, 43},
  NoRecord{true, 32}, NoRecord{false, 65536 + 1}));

struct BadFile { const char* name; QByteArray content; bool create; };
class BadDrawingFiles : public DocumentManagerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadDrawingFiles, LeaveNoDocumentBehind)
{
  const BadFile& bad = GetParam();
  const QString path = bad.create ? writeFile(QString::fromLatin1(bad.name), bad.content) : dir.filePath(QString::fromLatin1(bad.name));
  const OdUInt16 before = manager().GetDocumentCount();
  testing::internal::CaptureStderr();
  CJxDocument* d = nullptr;
  // A failed open may return null or throw OdError; both count as the same failure. Catching it
  // here also makes sure that the capture of stderr is ended below.
  try {
    d = manager().OpenDocument(CJxString(path), nullptr, 0, OdString());
  } catch (const OdError&) {
    d = nullptr;
  }
  const std::string err = testing::internal::GetCapturedStderr();
  if (d) {
    // A damaged file the recovery could repair opens as a drawing.
    EXPECT_NE(d->GetJxDatabase(), nullptr);
    return;
  }
  EXPECT_EQ(manager().GetDocumentCount(), before);
  // With before documents open and no gaps, the refused one would have had the number before, here
  // 0. A single cancel event under another number, or with none, is accepted too.
  EXPECT_TRUE(reactor.events.contains(QStringLiteral("CreateCanceled(%1)").arg(before)) ||
              reactor.events.filter(QStringLiteral("CreateCanceled")).size() == 1) << reactor.events.join(' ').toStdString();
}

// Called while the tests are being registered, before the application is up, so it uses nothing
// but QFile.
QByteArray truncatedDrawing()
{
  QFile f(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"));
  f.open(QIODevice::ReadOnly);
  return f.readAll().left(3000);
}

// The length 26 of the binary case is 4 control bytes, 21 characters of text and the terminating
// zero; it has to follow any change to the literal. The missing case is never written to disk,
// which its false says.
INSTANTIATE_TEST_SUITE_P(Cases, BadDrawingFiles, ::testing::Values(
  BadFile{"missing.dxf", QByteArray(), false},
  BadFile{"empty.dxf", QByteArray(), true},
  BadFile{"garbled.dxf", QByteArray("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot-a-number\n"), true},
  BadFile{"truncated.dxf", truncatedDrawing(), true},
  BadFile{"binary.dxf", QByteArray("\x01\x02\x03\x04 not a drawing at all", 26), true},
  BadFile{"plan.dwg", QByteArray("AC1027 and then bytes of a DWG"), true}),
  [](const ::testing::TestParamInfo<BadFile>& info) {
    QString n = QString::fromLatin1(info.param.name);
    // Test names may hold only letters, digits and underscores, so missing.dxf becomes
    // missing_dxf.
    n.replace(QLatin1Char('.'), QLatin1Char('_'));
    return n.toStdString();
  });

// An empty format means that nothing is recognised: guessFormat must then return false and leave
// format empty.
struct GuessCase { const char* content; const char* format; };
class GuessFormat : public ::testing::TestWithParam<GuessCase> {};

TEST_P(GuessFormat, FromTheFirstBytes)
{
  QTemporaryDir dir;
  // Without an extension, only the content can decide.
  const QString path = dir.filePath(QStringLiteral("noext"));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  // Writes up to the first zero byte, so the case AC1027 with two zeros after it puts just 6 bytes
  // into the file.
  f.write(GetParam().content);
  f.close();
  QString format;
  EXPECT_EQ(CJxDocumentManagerImpl::guessFormat(path, format), *GetParam().format != 0);
  EXPECT_EQ(format, QString::fromLatin1(GetParam().format));
}

// Position counts: AC at the very start gives dwg, while the same letters further in, as in
// xxACxx, give dxf.
INSTANTIATE_TEST_SUITE_P(Signatures, GuessFormat, ::testing::Values(
  GuessCase{"AC1027\x00\x00", "dwg"}, GuessCase{"  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER", "dxf"},
  GuessCase{"xxACxx", "dxf"}, GuessCase{"(DWF V06.00)", "dwf"}, GuessCase{"some pcad text", "qvz"},
  GuessCase{"", ""}, GuessCase{"nothing here", ""}));

} // namespace
