// Reactors: a drawing's reactors hear objects appended, opened for modify,
// modified, erased, undone and redone, and header variables changing; an
// object's transient reactors and the objects keeping it as a persistent
// reactor hear about it; reading a file tells nobody about its objects; a
// reactor that takes the reactors off while told does not cut the notice
// short. A drawing's transaction reactors hear its transactions begin, end
// and abort. A copy whose append notice runs out of memory fails as the
// copying call.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabaseReactor.h>
#include <OdDbIdMapping.h>
#include <OdDbObjectIterator.h>
#include <OdDbLine.h>
#include <OdDbObjectReactor.h>
#include <OdDbTransactionReactor.h>
#include <OdDbXrecord.h>
#include <OdEditor.h>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace {

using Kit = DbTestKit;

std::string typeOf(const OdDbObject* obj) { return obj->isA()->name().toUtf8(); }

class RecordingDbReactor : public OdDbDatabaseReactor {
public:
  void objectAppended(const OdDbDatabase*, const OdDbObject* o) override { log.push_back("appended " + typeOf(o)); }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject* o) override { log.push_back("unappended " + typeOf(o)); }
  void objectReAppended(const OdDbDatabase*, const OdDbObject* o) override { log.push_back("reappended " + typeOf(o)); }
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* o) override { log.push_back("opened " + typeOf(o)); }
  void objectModified(const OdDbDatabase*, const OdDbObject* o) override { log.push_back("modified " + typeOf(o)); }
  void objectErased(const OdDbDatabase*, const OdDbObject* o, bool erased) override
  {
    log.push_back(std::string(erased ? "erased " : "unerased ") + typeOf(o));
  }
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override { log.push_back("will " + name.toUtf8()); }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override { log.push_back("changed " + name.toUtf8()); }
  void headerSysVar_LTSCALE_Changed(const OdDbDatabase*) override { log.push_back("LTSCALE changed"); }
  void goodbye(const OdDbDatabase*) override { log.push_back("goodbye"); }
  std::vector<std::string> log;
};

class RecordingObjectReactor : public OdDbObjectReactor {
public:
  void openedForModify(const OdDbObject*) override { log.push_back("opened"); }
  void modified(const OdDbObject*) override { log.push_back("modified"); }
  void erased(const OdDbObject*, bool erasing) override { log.push_back(erasing ? "erased" : "unerased"); }
  void objectClosed(const OdDbObject*) override { log.push_back("closed"); }
  void goodbye(const OdDbObject*) override { log.push_back("goodbye"); }
  void unappended(const OdDbObject*) override { log.push_back("unappended"); }
  void reappended(const OdDbObject*) override { log.push_back("reappended"); }
  std::vector<std::string> log;
};

// An object that watches others as their persistent reactor.
class Watcher : public OdDbXrecord {
  KIT_RX_DECLARE(Watcher)
public:
  void modified(const OdDbObject* obj) override { s_log.push_back("watcher: modified " + typeOf(obj)); }
  void erased(const OdDbObject* obj, bool erasing) override
  {
    s_log.push_back(std::string("watcher: ") + (erasing ? "erased " : "unerased ") + typeOf(obj));
  }
  static std::vector<std::string> s_log;
};
std::vector<std::string> Watcher::s_log;
KIT_RX_DEFINE(Watcher, OdDbXrecord, KIT_RX_CREATOR(Watcher))

class Reactors : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = Kit::services().createDatabase();
    db->addReactor(&dbReactor);
  }
  void TearDown() override
  {
    if (!db.isNull())
      db->removeReactor(&dbReactor);
  }
  OdDbObjectId addLine()
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    return ms->appendOdDbEntity(line);
  }
  OdDbDatabasePtr db;
  OdStaticRxObject<RecordingDbReactor> dbReactor;
};

using Log = std::vector<std::string>;

TEST_F(Reactors, DrawingHearsItsObjects)
{
  const OdDbObjectId line = addLine();
  EXPECT_EQ(dbReactor.log, (Log{"opened OdDbBlockTableRecord", "appended OdDbLine", "modified OdDbBlockTableRecord"}));
  dbReactor.log.clear();
  {
    OdDbLinePtr l = OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get());
    l->setStartPoint(OdGePoint3d(1, 1, 0));
    l->setEndPoint(OdGePoint3d(2, 1, 0));
    EXPECT_EQ(dbReactor.log, (Log{"opened OdDbLine"}));
  }
  EXPECT_EQ(dbReactor.log, (Log{"opened OdDbLine", "modified OdDbLine"}));
  dbReactor.log.clear();
  // Opening for write without a change tells nothing.
  line.safeOpenObject(OdDb::kForWrite);
  EXPECT_TRUE(dbReactor.log.empty());
  line.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(dbReactor.log[1], "erased OdDbLine");
  dbReactor.log.clear();
  line.safeOpenObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_EQ(dbReactor.log[1], "unerased OdDbLine");
}

TEST_F(Reactors, HeaderVariablesTellTheirNameAndTheirOwnPair)
{
  db->setLTSCALE(3);
  EXPECT_EQ(dbReactor.log, (Log{"will LTSCALE", "LTSCALE changed", "changed LTSCALE"}));
  dbReactor.log.clear();
  db->setLTSCALE(3);   // no change, no news
  EXPECT_TRUE(dbReactor.log.empty());
  OdResBufPtr on = OdResBuf::newRb(5003);
  on->setInt16(1);
  db->setSysVar(L"GRIDMODE", on);
  ASSERT_GE(dbReactor.log.size(), 2u);
  EXPECT_EQ(dbReactor.log.front(), "will GRIDMODE");
  EXPECT_EQ(dbReactor.log.back(), "changed GRIDMODE");
}

TEST_F(Reactors, UndoAndRedoAreHeard)
{
  db->startUndoRecord();
  const OdDbObjectId line = addLine();
  OdStaticRxObject<RecordingObjectReactor> objReactor;
  line.safeOpenObject()->addReactor(&objReactor);
  db->startUndoRecord();
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setEndPoint(OdGePoint3d(5, 0, 0));
  dbReactor.log.clear();
  objReactor.log.clear();
  db->undo();
  EXPECT_EQ(dbReactor.log, (Log{"modified OdDbLine"}));
  db->undo();
  EXPECT_NE(std::find(dbReactor.log.begin(), dbReactor.log.end(), "unappended OdDbLine"), dbReactor.log.end());
  EXPECT_NE(std::find(objReactor.log.begin(), objReactor.log.end(), "unappended"), objReactor.log.end());
  db->redo();
  EXPECT_NE(std::find(dbReactor.log.begin(), dbReactor.log.end(), "reappended OdDbLine"), dbReactor.log.end());
  line.safeOpenObject()->removeReactor(&objReactor);
}

TEST_F(Reactors, TransientReactorsOfAnObject)
{
  const OdDbObjectId line = addLine();
  OdStaticRxObject<RecordingObjectReactor> objReactor;
  {
    OdDbObjectPtr obj = line.safeOpenObject();
    obj->addReactor(&objReactor);
    obj->addReactor(&objReactor);   // once only
    EXPECT_EQ(obj->getTransientReactors().size(), 1u);
  }
  EXPECT_EQ(objReactor.log, (Log{"closed"}));
  objReactor.log.clear();
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setEndPoint(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(objReactor.log, (Log{"opened", "modified", "closed"}));
  objReactor.log.clear();
  line.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(objReactor.log, (Log{"opened", "erased", "modified", "closed"}));
  objReactor.log.clear();
  // The drawing goes, and the object with it.
  db->removeReactor(&dbReactor);
  db.release();
  EXPECT_EQ(objReactor.log, (Log{"goodbye"}));
}

TEST_F(Reactors, PersistentReactorsAreObjectsOfTheDrawing)
{
  Watcher::rxInit();
  Watcher::s_log.clear();
  const OdDbObjectId line = addLine();
  OdDbObjectId watcherId;
  {
    OdSmartPtr<Watcher> watcher = Watcher::createObject();
    watcherId = db->addOdDbObject(watcher, db->getNamedObjectsDictionaryId());
  }
  line.safeOpenObject(OdDb::kForWrite)->addPersistentReactor(watcherId);
  EXPECT_TRUE(line.safeOpenObject()->hasPersistentReactor(watcherId));
  // Adding it changed the line, which the watcher heard already.
  EXPECT_EQ(Watcher::s_log, (Log{"watcher: modified OdDbLine"}));
  Watcher::s_log.clear();
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setThickness(2);
  line.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(Watcher::s_log, (Log{"watcher: modified OdDbLine", "watcher: erased OdDbLine", "watcher: modified OdDbLine"}));
  db.release();
  Watcher::rxUninit();
}

TEST_F(Reactors, ReadingAFileTellsNobodyOfItsObjects)
{
  Kit::TempDir dir;
  addLine();
  db->writeFile(Kit::odPath(dir.path("r.dxf")), OdDb::kDxf, OdDb::vAC27);
  OdDbDatabasePtr empty = Kit::services().createDatabase(false);
  OdStaticRxObject<RecordingDbReactor> reader;
  empty->addReactor(&reader);
  empty->readFile(Kit::odPath(dir.path("r.dxf")));
  EXPECT_TRUE(reader.log.empty()) << reader.log.front();
  empty->removeReactor(&reader);
}

TEST_F(Reactors, ARemovedReactorHearsNothingAndTheLastWordIsGoodbye)
{
  OdStaticRxObject<RecordingDbReactor> second;
  db->addReactor(&second);
  db->removeReactor(&second);
  db->setLTSCALE(5);
  EXPECT_TRUE(second.log.empty());
  db->removeReactor(&dbReactor);
  db->addReactor(&second);
  db.release();
  EXPECT_EQ(second.log, (Log{"goodbye"}));
}

// The editor hears drawings made and gone, and variables changing.
class RecordingTransactionReactor : public OdDbTransactionReactor {
public:
  void transactionStarted(OdDbDatabase* db) override { note("started", db); }
  void transactionAboutToEnd(OdDbDatabase* db) override { note("about to end", db); }
  void transactionAboutToAbort(OdDbDatabase* db) override { note("about to abort", db); }
  void transactionEnded(OdDbDatabase* db) override { note("ended", db); }
  void transactionAborted(OdDbDatabase* db) override { note("aborted", db); }
  void endCalledOnOutermostTransaction(OdDbDatabase* db) override { note("outermost end", db); }
  void note(const char* what, OdDbDatabase* db)
  {
    log.push_back(std::string(what) + " " + std::to_string(db->numActiveTransactions()));
  }
  std::vector<std::string> log;
};

// Each notice with the number of transactions open when it comes; a reactor
// added twice hears once, a removed one nothing; ending or aborting with no
// transaction open tells nobody.
TEST_F(Reactors, TransactionReactorsHearTransactionsBeginEndAndAbort)
{
  OdStaticRxObject<RecordingTransactionReactor> t;
  EXPECT_FALSE(db->hasTransactionReactor(&t));
  db->addTransactionReactor(&t);
  db->addTransactionReactor(&t);
  db->addTransactionReactor(nullptr);
  EXPECT_TRUE(db->hasTransactionReactor(&t));
  EXPECT_FALSE(db->hasTransactionReactor(nullptr));
  db->startTransaction();
  db->startTransaction();
  addLine();
  db->abortTransaction();
  db->endTransaction();
  EXPECT_EQ(t.log, (std::vector<std::string>{"started 1", "started 2", "about to abort 2", "aborted 1",
                                             "about to end 1", "outermost end 1", "ended 0"}));
  t.log.clear();
  EXPECT_THROW(db->endTransaction(), OdError);
  EXPECT_THROW(db->abortTransaction(), OdError);
  EXPECT_TRUE(t.log.empty());
  db->removeTransactionReactor(&t);
  db->removeTransactionReactor(&t);
  EXPECT_FALSE(db->hasTransactionReactor(&t));
  db->startTransaction();
  db->endTransaction();
  EXPECT_TRUE(t.log.empty());
}

// A reactor that runs out of memory while it hears an object appended.
class FailingAppendReactor : public OdDbDatabaseReactor {
public:
  void objectAppended(const OdDbDatabase*, const OdDbObject*) override
  {
    if (armed)
      throw std::bad_alloc();
  }
  bool armed = false;
};

// The copy of a line is told appended when the copy closes; memory running
// out there leaves deepCloneObjects as its failure (never from a destructor,
// which would end the process), and the transaction around the copy takes
// back what was made.
TEST_F(Reactors, ACopyWhoseAppendNoticeRunsOutOfMemoryFailsAsTheCopyingCall)
{
  const OdDbObjectId line = addLine();
  OdStaticRxObject<FailingAppendReactor> failing;
  db->addReactor(&failing);
  failing.armed = true;
  db->startTransaction();
  OdDbIdMapping map;
  OdDbObjectIdArray ids;
  ids.push_back(line);
  EXPECT_THROW(db->deepCloneObjects(ids, db->getModelSpaceId(), map), std::bad_alloc);
  failing.armed = false;
  db->abortTransaction();
  db->removeReactor(&failing);
  int lines = 0;
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    lines += OdDbLine::cast(it->entity().get()).isNull() ? 0 : 1;
  EXPECT_EQ(lines, 1) << "the source alone";
}

TEST(EditorReactors, HearDrawingsAndVariables)
{
  struct Editor : OdEditorReactor {
    void databaseConstructed(OdDbDatabase*) override { log.push_back("constructed"); }
    void databaseToBeDestroyed(OdDbDatabase*) override { log.push_back("destroyed"); }
    void dwgFileOpened(OdDbDatabase*, const OdString&) override { log.push_back("opened"); }
    void sysVarChanged(OdDbDatabase*, const OdString& name) override { log.push_back("changed " + name.toUtf8()); }
    Log log;
  };
  OdStaticRxObject<Editor> editor;
  odedEditor()->addReactor(&editor);
  Kit::TempDir dir;
  {
    OdDbDatabasePtr db = Kit::services().createDatabase();
    db->setLTSCALE(2);
    db->writeFile(Kit::odPath(dir.path("e.dxf")), OdDb::kDxf, OdDb::vAC27);
    OdDbDatabasePtr other = Kit::services().readFile(Kit::odPath(dir.path("e.dxf")));
  }
  odedEditor()->removeReactor(&editor);
  EXPECT_EQ(editor.log, (Log{"constructed", "changed LTSCALE", "constructed", "opened", "destroyed", "destroyed"}));
}

} // namespace

namespace {

// A reactor that, told of a change, takes every reactor off the object,
// itself too, and then still writes to its own log: the notice must keep it
// alive while it is told, and the others present when the notice began are
// told all the same.
class ClearingReactor : public OdDbObjectReactor {
public:
  void modified(const OdDbObject* obj) override
  {
    OdDbObject* o = const_cast<OdDbObject*>(obj);
    for (OdDbObjectReactor* r : o->getTransientReactors())
      o->removeReactor(r);
    ++*heard;
    log.push_back("modified");
  }
  int* heard = nullptr;
  std::vector<std::string> log;
};

class HeldReactors : public Reactors, public ::testing::WithParamInterface<int> {};

TEST_P(HeldReactors, EveryReactorPresentWhenTheNoticeBeganHearsItOnce)
{
  const OdDbObjectId line = addLine();
  int heard = 0;
  {
    OdDbObjectPtr obj = line.safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < GetParam(); ++i) {
      // Held by the object alone once added.
      OdSmartPtr<OdDbObjectReactor> r = OdRxObjectImpl<ClearingReactor>::createObject();
      static_cast<ClearingReactor*>(r.get())->heard = &heard;
      obj->addReactor(r.get());
    }
    ASSERT_EQ(int(obj->getTransientReactors().size()), GetParam());
  }
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setThickness(2);
  EXPECT_EQ(heard, GetParam());
  EXPECT_TRUE(line.safeOpenObject()->getTransientReactors().empty());
}

// One reactor, the most a list keeps in place, and lists beyond it.
INSTANTIATE_TEST_SUITE_P(Counts, HeldReactors, ::testing::Values(1, 4, 5, 9));

TEST_F(Reactors, FindReactorGivesTheFirstOfTheClassAsked)
{
  const OdDbObjectId line = addLine();
  OdStaticRxObject<RecordingObjectReactor> recorder;
  OdStaticRxObject<ClearingReactor> first, second;
  OdDbObjectPtr obj = line.safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(OdDbObjectReactor::findReactor(obj.get(), OdDbObjectReactor::desc()), nullptr) << "none attached";
  obj->addReactor(&recorder);
  obj->addReactor(&first);
  obj->addReactor(&second);
  EXPECT_EQ(OdDbObjectReactor::findReactor(obj.get(), OdDbObjectReactor::desc()), &recorder);
  EXPECT_EQ(OdDbObjectReactor::findReactor(obj.get(), OdDbLine::desc()), nullptr) << "no reactor is a line";
  EXPECT_EQ(OdDbObjectReactor::findReactor(nullptr, OdDbObjectReactor::desc()), nullptr);
  EXPECT_EQ(OdDbObjectReactor::findReactor(obj.get(), nullptr), nullptr);
  obj->removeReactor(&recorder);
  EXPECT_EQ(OdDbObjectReactor::findReactor(obj.get(), OdDbObjectReactor::desc()), &first);
  obj->removeReactor(&first);
  obj->removeReactor(&second);
}

} // namespace
