// Undo: each step started with startUndoRecord is undone as a whole and can
// be redone; objects record their state automatically, or write partial
// records of their own through the undo filer (wrAddress of their class,
// then their opcode and data) and replay them in applyPartialUndo, and so
// does a host's database class, whose opcodes from 4096 up sit beside the
// kit's own header records.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbDwgFiler.h>
#include <OdDbDwgStreamFiler.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <OdMemoryStream.h>
#include <OdDbXrecord.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kit = DbTestKit;

// An object with a state of two kinds: a label filed whole (undone from the
// automatic record) and a counter that records partial undo itself.
class UndoCounter : public OdDbObject {
  KIT_RX_DECLARE(UndoCounter)
public:
  enum { kCountOpcode = 1 };
  int count() const { assertReadEnabled(); return m_count; }
  void setCount(int count)
  {
    assertWriteEnabled(false, true);
    if (OdDbDwgFiler* filer = database()->undoFiler()) {
      filer->wrAddress(desc());
      filer->wrInt16(kCountOpcode);
      filer->wrInt32(m_count);
    }
    m_count = count;
  }
  OdString label() const { assertReadEnabled(); return m_label; }
  void setLabel(const OdString& label) { assertWriteEnabled(); m_label = label; }

  void applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* cls) override
  {
    if (cls != desc()) {
      OdDbObject::applyPartialUndo(filer, cls);
      return;
    }
    if (filer->rdInt16() == kCountOpcode)
      setCount(filer->rdInt32());
  }
  OdResult dwgInFields(OdDbDwgFiler* filer) override
  {
    OdDbObject::dwgInFields(filer);
    m_label = filer->rdString();
    return eOk;
  }
  void dwgOutFields(OdDbDwgFiler* filer) const override
  {
    OdDbObject::dwgOutFields(filer);
    filer->wrString(m_label);
  }

private:
  int m_count = 0;
  OdString m_label;
};
KIT_RX_DEFINE(UndoCounter, OdDbObject, KIT_RX_CREATOR(UndoCounter))

// A host's drawing with a variable of its own, recorded with an opcode of
// the host's range; records below it go to the kit.
class HostDatabase : public OdDbDatabase {
  KIT_RX_DECLARE(HostDatabase)
public:
  enum { kTitleOpcode = 4200 };
  OdString title() const { return m_title; }
  void setTitle(const OdString& title)
  {
    assertWriteEnabled(false, true);
    if (OdDbDwgFiler* filer = undoFiler()) {
      filer->wrAddress(OdDbDatabase::desc());
      filer->wrInt16(kTitleOpcode);
      filer->wrString(m_title);
    }
    m_title = title;
  }
  void applyPartialUndo(OdDbDwgFiler* filer, OdRxClass* cls) override
  {
    ++replayed;
    if (isUndoingBlock())
      ++replayedInBlock;
    if (cls == OdDbDatabase::desc()) {
      const OdUInt64 at = filer->tell();
      if (filer->rdInt16() == kTitleOpcode) {
        setTitle(filer->rdString());
        return;
      }
      filer->seek(OdInt64(at), OdDb::kSeekFromStart);
    }
    OdDbDatabase::applyPartialUndo(filer, cls);
  }
  int replayed = 0;
  int replayedInBlock = 0;

private:
  OdString m_title;
};
KIT_RX_DEFINE(HostDatabase, OdDbDatabase, KIT_RX_CREATOR(HostDatabase))

// Keeps the steps itself and counts what the drawing hands it.
class CountingUndoController : public OdDbUndoController {
public:
  void pushData(OdStreamBuf* stream, OdUInt32 size, OdUInt32 options) override
  {
    std::vector<OdUInt8> bytes(size);
    if (size)
      stream->getBytes(bytes.data(), size);
    steps.push_back(std::move(bytes));
    stepOptions.push_back(options);
    ++pushes;
  }
  bool hasData() const override { return !steps.empty(); }
  OdUInt32 popData(OdStreamBuf* stream) override
  {
    if (steps.empty())
      throw OdError(eEndOfFile);
    stream->putBytes(steps.back().data(), OdUInt32(steps.back().size()));
    steps.pop_back();
    const OdUInt32 options = stepOptions.back();
    stepOptions.pop_back();
    ++pops;
    return options;
  }
  void clearData() override
  {
    steps.clear();
    stepOptions.clear();
  }
  std::vector<std::vector<OdUInt8>> steps;
  std::vector<OdUInt32> stepOptions;
  int pushes = 0;
  int pops = 0;
};

class HostServices : public OdDbHostAppServices {
public:
  OdRxClass* databaseClass() const override { return HostDatabase::desc(); }
  OdDbUndoControllerPtr newUndoController() override
  {
    last = new OdRxObjectImpl<CountingUndoController>;
    return OdDbUndoControllerPtr(last, kOdRxObjAttach);
  }
  CountingUndoController* last = nullptr;
};

class Undo : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    UndoCounter::rxInit();
    HostDatabase::rxInit();
  }
  static void TearDownTestSuite()
  {
    HostDatabase::rxUninit();
    UndoCounter::rxUninit();
  }
  void SetUp() override
  {
    db = services.createDatabase();
    ASSERT_FALSE(HostDatabase::cast(db.get()).isNull());
  }

  OdDbObjectId addLine(const OdGePoint3d& end)
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setEndPoint(end);
    return ms->appendOdDbEntity(line);
  }
  OdDbObjectId addCounter()
  {
    OdSmartPtr<UndoCounter> counter = UndoCounter::createObject();
    return db->addOdDbObject(counter, db->getNamedObjectsDictionaryId());
  }
  int modelSpaceCount()
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
    int n = 0;
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      ++n;
    return n;
  }
  OdGePoint3d endOf(const OdDbObjectId& id)
  {
    return OdDbLine::cast(id.safeOpenObject().get())->endPoint();
  }

  OdStaticRxObject<HostServices> services;
  OdDbDatabasePtr db;
};

TEST_F(Undo, NoFilerUntilRecordingStartsOrWhileItIsOff)
{
  EXPECT_EQ(db->undoFiler(), nullptr);
  EXPECT_FALSE(db->hasUndo());
  db->startUndoRecord();
  EXPECT_NE(db->undoFiler(), nullptr);
  db->disableUndoRecording(true);
  EXPECT_EQ(db->undoFiler(), nullptr);
  const OdDbObjectId line = addLine(OdGePoint3d(1, 0, 0));
  EXPECT_FALSE(db->hasUndo());
  db->disableUndoRecording(false);
  EXPECT_NE(db->undoFiler(), nullptr);
  try {
    db->undo();
    ADD_FAILURE() << "undone with nothing recorded";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eUndoOperationNotAvailable);
  }
  EXPECT_FALSE(line.isErased());
}

TEST_F(Undo, StepsUndoAndRedoWholeInOrder)
{
  db->startUndoRecord();
  const OdDbObjectId line = addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  {
    OdDbLinePtr l = OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get());
    l->setEndPoint(OdGePoint3d(2, 0, 0));
    l->setEndPoint(OdGePoint3d(3, 0, 0));
    l->setLayer(L"0");
  }
  db->setLTSCALE(4);
  db->startUndoRecord();
  line.safeOpenObject(OdDb::kForWrite)->erase();
  const OdDbObjectId second = addLine(OdGePoint3d(0, 5, 0));
  EXPECT_EQ(modelSpaceCount(), 1);

  db->undo();   // the erase and the second line
  EXPECT_FALSE(line.isErased());
  EXPECT_TRUE(second.openObject(OdDb::kForRead, true).isNull());
  EXPECT_EQ(modelSpaceCount(), 1);
  EXPECT_EQ(endOf(line), OdGePoint3d(3, 0, 0));
  db->undo();   // both moves at once and the header variable
  EXPECT_EQ(endOf(line), OdGePoint3d(1, 0, 0));
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 1);
  db->undo();   // the first line
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_FALSE(db->hasUndo());

  ASSERT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_EQ(modelSpaceCount(), 1);
  db->redo();
  EXPECT_EQ(endOf(line), OdGePoint3d(3, 0, 0));
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 4);
  db->redo();
  EXPECT_TRUE(line.isErased());
  EXPECT_EQ(modelSpaceCount(), 1);
  EXPECT_FALSE(db->hasRedo());
  // And undone again from the redone state.
  db->undo();
  db->undo();
  EXPECT_EQ(endOf(line), OdGePoint3d(1, 0, 0));
}

TEST_F(Undo, ANewChangeForgetsWhatCouldBeRedone)
{
  db->startUndoRecord();
  const OdDbObjectId line = addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setEndPoint(OdGePoint3d(9, 9, 0));
  db->undo();
  EXPECT_TRUE(db->hasRedo());
  db->startUndoRecord();
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setEndPoint(OdGePoint3d(7, 7, 0));
  EXPECT_FALSE(db->hasRedo());
  db->undo();
  EXPECT_EQ(endOf(line), OdGePoint3d(1, 0, 0));
}

// What is recorded after an undo or a redo, before the next step begins (a
// variable the command line sets as it shows the undo's echo), is no step
// of its own: it goes back with the step the drawing stands at. Undone to
// the start of the history, nothing is recorded until a step begins.
TEST_F(Undo, ChangesAfterAnUndoGoBackWithTheStepBelowDownToTheStart)
{
  db->startUndoRecord();
  addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(2, 0, 0));
  db->undo();
  EXPECT_EQ(modelSpaceCount(), 1);
  db->setLTSCALE(5);   // recorded after the undo
  ASSERT_TRUE(db->hasUndo());
  db->undo();          // the first line, and the change made since
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 1);
  EXPECT_FALSE(db->hasUndo());

  // At the start: a change outside any step is not kept as one.
  db->setLTSCALE(6);
  EXPECT_EQ(db->undoFiler(), nullptr);
  EXPECT_FALSE(db->hasUndo());
  try {
    db->undo();
    ADD_FAILURE() << "undone past the start";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eUndoOperationNotAvailable);
  }
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 6);

  // A new step records again.
  db->startUndoRecord();
  addLine(OdGePoint3d(3, 0, 0));
  ASSERT_TRUE(db->hasUndo());
  db->undo();
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_FALSE(db->hasUndo());
}

TEST_F(Undo, ChangesAfterARedoGoBackWithTheRedoneStep)
{
  db->startUndoRecord();
  addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(2, 0, 0));
  db->undo();
  db->redo();
  EXPECT_EQ(modelSpaceCount(), 2);
  db->setLTSCALE(3);
  db->undo();   // the second line with the change after its redo
  EXPECT_EQ(modelSpaceCount(), 1);
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 1);
  db->undo();
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_FALSE(db->hasUndo());
}

// Joining hands the host's controller the newest step again, with what was
// recorded after it.
TEST_F(Undo, AJoinedStepGoesThroughTheHostsController)
{
  db->startUndoRecord();
  addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(2, 0, 0));
  db->undo();
  CountingUndoController* controller = services.last;
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->steps.size(), 1u);
  const size_t firstStep = controller->steps.front().size();
  db->setLTSCALE(2);
  db->startUndoRecord();   // the next command: the change joins the step below first
  EXPECT_EQ(controller->steps.size(), 1u);
  EXPECT_GT(controller->steps.front().size(), firstStep);
  addLine(OdGePoint3d(3, 0, 0));
  db->undo();
  EXPECT_EQ(modelSpaceCount(), 1);
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 2);
  db->undo();
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 1);
  EXPECT_FALSE(db->hasUndo());
}

// A cleared history is a start: nothing is kept until a step begins.
TEST_F(Undo, AfterClearingNothingIsRecordedUntilAStepBegins)
{
  db->startUndoRecord();
  addLine(OdGePoint3d(1, 0, 0));
  db->clearUndo();
  db->setLTSCALE(4);
  EXPECT_FALSE(db->hasUndo());
  db->startUndoRecord();
  db->setLTSCALE(8);
  ASSERT_TRUE(db->hasUndo());
  db->undo();
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 4);
  EXPECT_EQ(modelSpaceCount(), 1);
}

TEST_F(Undo, PartialRecordsOfAnObjectReplayBothWays)
{
  db->startUndoRecord();
  const OdDbObjectId id = addCounter();
  db->startUndoRecord();
  {
    OdSmartPtr<UndoCounter> c = UndoCounter::cast(id.safeOpenObject(OdDb::kForWrite).get());
    c->setCount(1);
    c->setCount(2);
    c->setLabel(L"second");
    c->setCount(3);
  }
  db->undo();
  {
    OdSmartPtr<UndoCounter> c = UndoCounter::cast(id.safeOpenObject().get());
    EXPECT_EQ(c->count(), 0);
    EXPECT_EQ(c->label(), OdString());
  }
  db->redo();
  {
    OdSmartPtr<UndoCounter> c = UndoCounter::cast(id.safeOpenObject().get());
    EXPECT_EQ(c->count(), 3);
    EXPECT_EQ(c->label(), OdString(L"second"));
  }
  db->undo();
  EXPECT_EQ(UndoCounter::cast(id.safeOpenObject().get())->count(), 0);
}

TEST_F(Undo, HostRecordsOfTheDrawingSitBesideTheKitsOwn)
{
  HostDatabase* host = static_cast<HostDatabase*>(db.get());
  db->startUndoRecord();
  host->setTitle(L"first");
  db->setLTSCALE(2);
  host->setTitle(L"second");
  db->setORTHOMODE(true);
  db->undo();
  EXPECT_EQ(host->title(), OdString());
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 1);
  EXPECT_FALSE(db->getORTHOMODE());
  EXPECT_EQ(host->replayed, 4);
  db->redo();
  EXPECT_EQ(host->title(), OdString(L"second"));
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 2);
  EXPECT_TRUE(db->getORTHOMODE());
}

// The undo filer is a binary filer: what is written is read back in the
// same order, positions can be told and sought.
TEST_F(Undo, FilerReadsBackWhatWasWritten)
{
  HostDatabase* host = static_cast<HostDatabase*>(db.get());
  db->startUndoRecord();
  db->assertWriteEnabled(false, true);
  OdDbDwgFiler* filer = db->undoFiler();
  ASSERT_NE(filer, nullptr);
  filer->wrAddress(OdDbDatabase::desc());
  filer->wrInt16(HostDatabase::kTitleOpcode);
  filer->wrString(L"restored \u00e9");
  db->undo();
  EXPECT_EQ(host->title(), OdString(L"restored \u00e9"));

  // Every kind of value through a stream filer of the kit.
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  OdDbDwgStreamFilerPtr w = OdDbDwgStreamFiler::createObject(stream, db, OdDbFiler::kCopyFiler);
  const OdDbObjectId line = addLine(OdGePoint3d(1, 2, 3));
  w->wrBool(true);
  w->wrInt8(-5);
  w->wrUInt8(250);
  w->wrInt16(-30000);
  w->wrInt32(-2000000000);
  w->wrInt64(-(OdInt64(1) << 40));
  w->wrDouble(3.25);
  w->wrString(L"text");
  const OdUInt64 mark = w->tell();
  w->wrPoint3d(OdGePoint3d(1, 2, 3));
  w->wrVector3d(OdGeVector3d(0, 0, 1));
  w->wrHardPointerId(line);
  w->wrSoftOwnershipId(OdDbObjectId());
  w->wrAddress(&mark);
  const OdUInt8 bytes[3] = {1, 2, 3};
  w->wrBytes(bytes, 3);
  w->seek(0, OdDb::kSeekFromStart);
  EXPECT_TRUE(w->rdBool());
  EXPECT_EQ(w->rdInt8(), -5);
  EXPECT_EQ(w->rdUInt8(), 250);
  EXPECT_EQ(w->rdInt16(), -30000);
  EXPECT_EQ(w->rdInt32(), -2000000000);
  EXPECT_EQ(w->rdInt64(), -(OdInt64(1) << 40));
  EXPECT_EQ(w->rdDouble(), 3.25);
  EXPECT_EQ(w->rdString(), OdString(L"text"));
  EXPECT_EQ(w->tell(), mark);
  EXPECT_EQ(w->rdPoint3d(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(w->rdVector3d(), OdGeVector3d(0, 0, 1));
  EXPECT_EQ(w->rdHardPointerId(), line);
  EXPECT_TRUE(w->rdSoftOwnershipId().isNull());
  EXPECT_EQ(w->rdAddress(), &mark);
  OdUInt8 back[3] = {};
  w->rdBytes(back, 3);
  EXPECT_EQ(back[2], 3);
  EXPECT_EQ(w->filerStatus(), eOk);
  try {
    w->rdInt32();
    ADD_FAILURE() << "read past the end";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eEndOfFile);
  }
  EXPECT_EQ(w->filerStatus(), eEndOfFile);
}

// A string goes as its length in bytes and its UTF-8, whether the filer
// narrows it (short ASCII) or converts it.
TEST_F(Undo, StringsAreFiledAsTheirUtf8OfEveryLength)
{
  const std::wstring ascii64(64, L'a');
  struct Case {
    const char* what;
    std::wstring text;
    OdUInt32 utf8Bytes;
  } cases[] = {
    {"empty", L"", 0},
    {"short ASCII", L"InsertLine", 10},
    {"64 ASCII", ascii64, 64},
    {"65 ASCII", ascii64 + L"b", 65},
    {"a NUL inside", std::wstring(L"a\0b", 3), 3},
    {"Latin-1", L"caf\u00e9", 5},
    {"ASCII then more", L"InsertLine \u20ac", 14},
    {"outside the BMP", L"\U0001F600", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    OdDbDwgStreamFilerPtr filer = OdDbDwgStreamFiler::createObject(stream, db, OdDbFiler::kCopyFiler);
    const OdString text(c.text.c_str(), int(c.text.size()));
    filer->wrString(text);
    EXPECT_EQ(stream->length(), 4 + c.utf8Bytes);
    filer->seek(0, OdDb::kSeekFromStart);
    EXPECT_EQ(filer->rdInt32(), OdInt32(c.utf8Bytes));
    filer->seek(0, OdDb::kSeekFromStart);
    EXPECT_TRUE(filer->rdString() == text);
  }
}

TEST_F(Undo, TheHostsControllerKeepsTheSteps)
{
  db->startUndoRecord();
  addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(2, 0, 0));
  db->startUndoRecord();   // an empty step is not handed over
  db->startUndoRecord();
  ASSERT_NE(services.last, nullptr);
  CountingUndoController* controller = services.last;
  EXPECT_EQ(db->undoController(), controller);
  EXPECT_EQ(controller->pushes, 2);
  db->undo();
  EXPECT_EQ(controller->pops, 1);
  EXPECT_EQ(modelSpaceCount(), 1);
  db->clearUndo();
  EXPECT_FALSE(db->hasUndo());
  EXPECT_FALSE(db->hasRedo());
}

TEST_F(Undo, ABlockJoinsItsStepsIntoOne)
{
  db->startUndoRecord();
  db->blockUndoRecording(true);
  addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(2, 0, 0));
  db->startUndoRecord();
  db->setLTSCALE(3);
  db->blockUndoRecording(false);
  EXPECT_FALSE(db->isUndoBlockStarted());
  db->startUndoRecord();
  db->undo();
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 1);
}

// What is set outside any step after an undo (the echo of the undo on the
// command line sets a variable) joins the step below and takes no redo away.
TEST_F(Undo, AChangeOutsideAStepAfterAnUndoKeepsTheRedo)
{
  db->startUndoRecord();
  addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(2, 0, 0));
  db->undo();
  db->setLTSCALE(5);
  ASSERT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_EQ(modelSpaceCount(), 2);
  db->undo();
  db->undo();
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_DOUBLE_EQ(db->getLTSCALE(), 1);
}

int g_groupBegins = 0;
int g_groupEnds = 0;
int g_linesAtGroupEnd = -1;

// A block is a group step: undone and redone as one, its records told so
// (isUndoingBlock) and the group hooks called around it, once each way.
TEST_F(Undo, AGroupIsUndoneAndRedoneAsOneBetweenTheGroupHooks)
{
  g_groupBegins = g_groupEnds = 0;
  OdDbDatabase::setUndoGroupHooks([](OdDbDatabase*) { ++g_groupBegins; },
                                  [](OdDbDatabase* d) {
                                    ++g_groupEnds;
                                    OdDbBlockTableRecordPtr ms =
                                      OdDbBlockTableRecord::cast(d->getModelSpaceId().safeOpenObject().get());
                                    int n = 0;
                                    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
                                      ++n;
                                    g_linesAtGroupEnd = n;
                                  });
  HostDatabase* host = static_cast<HostDatabase*>(db.get());
  db->startUndoRecord();
  addLine(OdGePoint3d(9, 0, 0));   // a plain step before the group
  db->blockUndoRecording(true);
  host->setTitle(L"group");
  addLine(OdGePoint3d(1, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(2, 0, 0));
  db->blockUndoRecording(false);
  db->startUndoRecord();
  EXPECT_EQ(services.last->stepOptions, (std::vector<OdUInt32>{0, OdDbUndoController::kGroupStep}));
  EXPECT_FALSE(db->isUndoingBlock());

  db->undo();
  EXPECT_EQ(modelSpaceCount(), 1);
  EXPECT_EQ(host->title(), OdString());
  EXPECT_EQ(g_groupBegins, 1);
  EXPECT_EQ(g_groupEnds, 1);
  EXPECT_EQ(g_linesAtGroupEnd, 1);   // the end comes after the whole group
  EXPECT_EQ(host->replayedInBlock, 1);
  EXPECT_FALSE(db->isUndoingBlock());

  db->redo();
  EXPECT_EQ(modelSpaceCount(), 3);
  EXPECT_EQ(host->title(), OdString(L"group"));
  EXPECT_EQ(g_groupEnds, 2);
  EXPECT_EQ(g_linesAtGroupEnd, 3);
  db->undo();   // the redone group is a group again
  EXPECT_EQ(g_groupEnds, 3);
  db->undo();   // the plain step: no hooks
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_EQ(g_groupBegins, 3);
  EXPECT_EQ(g_groupEnds, 3);
  OdDbDatabase::setUndoGroupHooks(nullptr, nullptr);
}

// Marks: undo passes over them; undoBack undoes back to the newest mark and
// answers whether it met one.
TEST_F(Undo, UndoBackStopsAtTheNewestMarkAndUndoPassesOverMarks)
{
  db->startUndoRecord();
  addLine(OdGePoint3d(1, 0, 0));
  db->markUndo();
  db->startUndoRecord();
  addLine(OdGePoint3d(2, 0, 0));
  db->markUndo();
  db->startUndoRecord();
  addLine(OdGePoint3d(3, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(4, 0, 0));
  EXPECT_TRUE(db->undoBack());
  EXPECT_EQ(modelSpaceCount(), 2);
  EXPECT_TRUE(db->hasRedo());
  db->undo();   // the second line: the mark before it stays
  EXPECT_EQ(modelSpaceCount(), 1);
  db->undo();   // passes over the first mark
  EXPECT_EQ(modelSpaceCount(), 0);
  EXPECT_FALSE(db->hasUndo());
  EXPECT_FALSE(db->undoBack());

  db->startUndoRecord();
  addLine(OdGePoint3d(5, 0, 0));
  db->startUndoRecord();
  addLine(OdGePoint3d(6, 0, 0));
  EXPECT_FALSE(db->undoBack());   // no mark: everything
  EXPECT_EQ(modelSpaceCount(), 0);
}

// Reading a drawing records nothing: the first undo after reading has
// nothing to take back.
TEST_F(Undo, ReadingRecordsNothing)
{
  Kit::TempDir dir;
  addLine(OdGePoint3d(1, 1, 0));
  db->writeFile(Kit::odPath(dir.path("u.dxf")), OdDb::kDxf, OdDb::vAC27);
  OdDbDatabasePtr back = services.readFile(Kit::odPath(dir.path("u.dxf")));
  back->startUndoRecord();
  EXPECT_FALSE(back->hasUndo());
  EXPECT_NE(back->undoFiler(), nullptr);
}

} // namespace

namespace {

template <class F> OdResult codeOf(F f)
{
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

std::string itemsOf(const OdDbObjectId& id)
{
  OdDbXrecordPtr record = OdDbXrecord::cast(id.safeOpenObject().get());
  std::string text;
  for (int i = 0; i < record->itemCount(); ++i) {
    OdResBufPtr rb = record->itemAt(i);
    EXPECT_TRUE(rb->next().isNull());
    text += "(" + std::to_string(rb->restype()) + " ";
    switch (rb->kind()) {
    case OdResBuf::kPoint: {
      const OdGePoint3d p = rb->getPoint3d();
      text += std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," + std::to_string(int(p.z));
      break;
    }
    case OdResBuf::kDouble: text += std::to_string(rb->getDouble()).substr(0, 4); break;
    case OdResBuf::kString: text += rb->getString().toUtf8(); break;
    default: text += std::to_string(rb->getInt64()); break;
    }
    text += ")";
  }
  return text;
}

} // namespace

// A record's items replaced one at a time keep the rest as it was, and each
// step's undo takes back only what it replaced.
TEST_F(Undo, RecordItemsAreReplacedInPlaceAndUndoneStepByStep)
{
  db->startUndoRecord();
  OdDbXrecordPtr fresh = OdDbXrecord::createObject();
  OdResBufPtr chain = OdResBuf::newRb(1, OdString(L"a"));
  chain->setNext(OdResBuf::newRb(10, OdGePoint3d(1, 2, 3)))->setNext(OdResBuf::newRb(40, 1.5));
  fresh->setFromRbChain(chain);
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite).get());
  const OdDbObjectId id = nod->setAt(L"ITEMS", fresh);
  nod.release();
  fresh.release();
  EXPECT_EQ(itemsOf(id), "(1 a)(10 1,2,3)(40 1.50)");

  auto step = [&](int at, int count, OdResBufPtr rb) {
    db->startUndoRecord();
    OdDbXrecordPtr record = OdDbXrecord::cast(id.safeOpenObject(OdDb::kForWrite).get());
    record->replaceItems(at, count, rb.get());
  };
  OdResBufPtr flag = OdResBuf::newRb(70);
  flag->setInt16(5);
  step(3, 0, flag);
  EXPECT_EQ(itemsOf(id), "(1 a)(10 1,2,3)(40 1.50)(70 5)");
  step(1, 0, OdResBuf::newRb(1, OdString(L"b")));
  EXPECT_EQ(itemsOf(id), "(1 a)(1 b)(10 1,2,3)(40 1.50)(70 5)");
  step(2, 1, OdResBuf::newRb(40, 2.0));
  EXPECT_EQ(itemsOf(id), "(1 a)(1 b)(40 2.00)(40 1.50)(70 5)");
  step(0, 2, OdResBufPtr());
  EXPECT_EQ(itemsOf(id), "(40 2.00)(40 1.50)(70 5)");
  {
    OdDbXrecordPtr record = OdDbXrecord::cast(id.safeOpenObject(OdDb::kForWrite).get());
    EXPECT_FALSE(record->hasControlStrings());
    EXPECT_EQ(codeOf([&] { record->replaceItems(4, 0, flag.get()); }), eInvalidIndex);
    EXPECT_EQ(codeOf([&] { record->replaceItems(2, 2, nullptr); }), eInvalidIndex);
    EXPECT_EQ(codeOf([&] { record->itemAt(3); }), eInvalidIndex);
    OdResBufPtr xdata = OdResBuf::newRb(1000, OdString(L"no"));
    EXPECT_EQ(codeOf([&] { record->replaceItems(0, 0, xdata.get()); }), eInvalidResBuf);
  }
  EXPECT_EQ(itemsOf(id), "(40 2.00)(40 1.50)(70 5)");

  db->undo();
  EXPECT_EQ(itemsOf(id), "(1 a)(1 b)(40 2.00)(40 1.50)(70 5)");
  db->undo();
  EXPECT_EQ(itemsOf(id), "(1 a)(1 b)(10 1,2,3)(40 1.50)(70 5)");
  db->undo();
  db->undo();
  EXPECT_EQ(itemsOf(id), "(1 a)(10 1,2,3)(40 1.50)");
  db->redo();
  db->redo();
  db->redo();
  EXPECT_EQ(itemsOf(id), "(1 a)(1 b)(40 2.00)(40 1.50)(70 5)");

  // What is appended is written out and read back with the rest.
  db->startUndoRecord();
  {
    OdDbXrecordPtr record = OdDbXrecord::cast(id.safeOpenObject(OdDb::kForWrite).get());
    record->replaceItems(record->itemCount(), 0, OdResBuf::newRb(1002, OdString(L"{")).get());
    EXPECT_TRUE(record->hasControlStrings());
  }
  Kit::TempDir dir;
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("items.dxf"));
  EXPECT_EQ(itemsOf(back->getOdDbObjectId(id.getHandle())), "(1 a)(1 b)(40 2.00)(40 1.50)(70 5)(1002 {)");
}

// What was read of a drawing stands while its change count holds: opening for
// read leaves it, every change, addition and undo moves it on.
TEST_F(Undo, TheChangeCountMovesWithEveryChangeAndNotWithReads)
{
  db->startUndoRecord();
  const OdDbObjectId line = addLine(OdGePoint3d(1, 0, 0));
  OdUInt64 count = db->changeCount();
  endOf(line);
  modelSpaceCount();
  EXPECT_EQ(db->changeCount(), count) << "reads";
  db->startUndoRecord();
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->setEndPoint(OdGePoint3d(2, 0, 0));
  EXPECT_GT(db->changeCount(), count) << "a change";
  count = db->changeCount();
  addLine(OdGePoint3d(3, 0, 0));
  EXPECT_GT(db->changeCount(), count) << "an addition";
  count = db->changeCount();
  OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get())->erase();
  EXPECT_GT(db->changeCount(), count) << "an erasure";
  count = db->changeCount();
  db->undo();
  EXPECT_GT(db->changeCount(), count) << "an undo";
  count = db->changeCount();
  db->redo();
  EXPECT_GT(db->changeCount(), count) << "a redo";
}
