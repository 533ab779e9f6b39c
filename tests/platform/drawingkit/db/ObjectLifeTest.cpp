// The life of drawing objects, which come from the kit's pools and go with
// their drawing at once: an object still held when its drawing goes lives
// on as an object of no drawing whose references lead nowhere; every other
// object is destroyed (reactors hear it, a host class's destructor runs,
// erased and undone objects too) and its memory goes back.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbObjectReactor.h>
#include <OdError.h>
#include <OdKit.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Kit = DbTestKit;

class GoodbyeReactor : public OdDbObjectReactor {
public:
  void goodbye(const OdDbObject*) override { ++goodbyes; }
  int goodbyes = 0;
};

// A host's entity with a state that needs its destructor, counting how
// many live.
class CountedLine : public OdDbLine {
  KIT_RX_DECLARE(CountedLine)
public:
  CountedLine() : m_note(200, 'n') { ++s_live; }
  ~CountedLine() override { --s_live; }
  static int s_live;
private:
  std::string m_note;
};
int CountedLine::s_live = 0;
KIT_RX_DEFINE(CountedLine, OdDbLine, KIT_RX_CREATOR(CountedLine))

// A host's entity that needs more alignment than the pools give.
class alignas(64) WideLine : public OdDbLine {
  KIT_RX_DECLARE(WideLine)
public:
  WideLine() { ++s_live; }
  ~WideLine() override { --s_live; }
  static int s_live;
  double lane[8] = {};
};
int WideLine::s_live = 0;
KIT_RX_DEFINE(WideLine, OdDbLine, KIT_RX_CREATOR(WideLine))

// Host entities of sizes between the pools' steps, one of them needing the
// 16-byte alignment of the heap's blocks.
template <int Extra> class SizedLine : public OdDbLine {
public:
  char tail[Extra];
};
class alignas(16) PairedLine : public OdDbLine {
public:
  long double lane = 0;
};

class ObjectLife : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    Kit::services();
    CountedLine::rxInit();
    WideLine::rxInit();
  }
  static void TearDownTestSuite()
  {
    WideLine::rxUninit();
    CountedLine::rxUninit();
  }

  static OdDbObjectId append(OdDbDatabase* db, OdDbEntity* e)
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    e->setDatabaseDefaults(db);
    return ms->appendOdDbEntity(e);
  }
  static OdDbObjectId addLayer(OdDbDatabase* db, const OdString& name)
  {
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return layers->add(layer);
  }
};

// The resident set of the process, in bytes.
size_t residentBytes()
{
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * size_t(sysconf(_SC_PAGESIZE));
}

TEST_F(ObjectLife, AnObjectHeldWhenItsDrawingGoesStaysValidAndItsReferencesLeadNowhere)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  const OdDbObjectId walls = addLayer(db, L"WALLS");
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(1, 2, 3));
  line->setEndPoint(OdGePoint3d(4, 5, 6));
  const OdDbObjectId id = append(db, line);
  line->setLayer(walls);
  line.release();
  // Held open for write, with a reactor, and the model space held as well.
  OdDbLinePtr kept = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite).get());
  OdStaticRxObject<GoodbyeReactor> reactor;
  kept->addReactor(&reactor);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());

  db.release();

  EXPECT_FALSE(kept->isDBRO());
  EXPECT_EQ(kept->database(), nullptr);
  EXPECT_TRUE(kept->objectId().isNull());
  EXPECT_EQ(kept->startPoint(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(kept->endPoint(), OdGePoint3d(4, 5, 6));
  // Its layer and owner are no objects any more.
  EXPECT_FALSE(kept->layerId().isNull());
  EXPECT_FALSE(kept->layerId().isValid());
  EXPECT_EQ(kept->layerId().database(), nullptr);
  EXPECT_TRUE(kept->layerId().openObject().isNull());
  EXPECT_TRUE(kept->ownerId().openObject().isNull());
  OdDbObjectPtr none;
  EXPECT_EQ(kept->ownerId().openObject(none), eNullObjectPointer);
  // It is an object of no drawing now: it may be changed freely.
  kept->setEndPoint(OdGePoint3d(7, 8, 9));
  EXPECT_EQ(kept->endPoint(), OdGePoint3d(7, 8, 9));
  // The held model space has no entity to hand out any more.
  EXPECT_TRUE(space->newIterator(true, false)->done());
  EXPECT_EQ(reactor.goodbyes, 0);
  kept.release();
  EXPECT_EQ(reactor.goodbyes, 1);
  space.release();
}

TEST_F(ObjectLife, EveryObjectOnlyTheDrawingHoldsGoesWithIt)
{
  ASSERT_EQ(CountedLine::s_live, 0);
  OdStaticRxObject<GoodbyeReactor> reactor;
  {
    OdDbDatabasePtr db = Kit::services().createDatabase();
    db->startUndoRecord();
    std::vector<OdDbObjectId> ids;
    for (int i = 0; i < 40; ++i) {
      OdSmartPtr<CountedLine> c = CountedLine::createObject();
      c->setStartPoint(OdGePoint3d(i, 0, 0));
      ids.push_back(append(db, c));
    }
    ids[0].safeOpenObject()->addReactor(&reactor);
    OdDbObjectId wide;
    {
      OdSmartPtr<WideLine> w = WideLine::createObject();
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w.get()) % 64, 0u);
      wide = append(db, w);
    }
    // Erased, undone and redone objects are the drawing's as much as any.
    db->startUndoRecord();
    ids[1].safeOpenObject(OdDb::kForWrite)->erase();
    ids[2].safeOpenObject(OdDb::kForWrite)->erase();
    db->startUndoRecord();
    OdSmartPtr<CountedLine> late = CountedLine::createObject();
    append(db, late);
    late.release();
    db->undo();   // the late line's creation
    db->undo();   // the erasures
    db->redo();
    EXPECT_TRUE(ids[1].isErased());
    EXPECT_EQ(CountedLine::s_live, 41);
    EXPECT_EQ(WideLine::s_live, 1);
    EXPECT_EQ(reactor.goodbyes, 0);
  }
  EXPECT_EQ(CountedLine::s_live, 0);
  EXPECT_EQ(WideLine::s_live, 0);
  EXPECT_EQ(reactor.goodbyes, 1);
}

// Once the process is ending, a drawing that goes may leave its plain
// objects' memory to the system; whatever is more than memory still goes
// as ever: a host class's destructor runs, reactors hear it, an object
// still held lives on. (In a process of its own: the ending stays.)
TEST_F(ObjectLife, AtTheProcesssEndWhatIsMoreThanMemoryStillGoesWithItsDrawing)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
    {
      odSetProcessEnding();
      OdStaticRxObject<GoodbyeReactor> reactor;
      OdDbObjectPtr held;
      {
        OdDbDatabasePtr db = Kit::services().createDatabase();
        for (int i = 0; i < 50; ++i) {
          OdDbLinePtr plain = OdDbLine::createObject();
          plain->setEndPoint(OdGePoint3d(i, 1, 0));
          const OdDbObjectId id = append(db, plain);
          if (i == 7)
            id.safeOpenObject()->addReactor(&reactor);
          if (i == 9)
            held = id.safeOpenObject();
          append(db, CountedLine::createObject());
        }
        if (CountedLine::s_live != 50 || reactor.goodbyes != 0)
          std::_Exit(2);
      }
      const bool heldLives = !held.isNull() && held->objectId().isNull() &&
                             static_cast<OdDbLine*>(held.get())->endPoint() == OdGePoint3d(9, 1, 0);
      held.release();
      std::_Exit(CountedLine::s_live == 0 && reactor.goodbyes == 1 && heldLives ? 0 : 1);
    },
    ::testing::ExitedWithCode(0), "");
}

TEST_F(ObjectLife, AnObjectMadeButNeverAddedGoesWithItsLastReference)
{
  ASSERT_EQ(CountedLine::s_live, 0);
  OdSmartPtr<CountedLine> loose = CountedLine::createObject();
  OdDbObjectPtr second = loose;
  EXPECT_EQ(loose->numRefs(), 2);
  loose.release();
  EXPECT_EQ(CountedLine::s_live, 1);
  second.release();
  EXPECT_EQ(CountedLine::s_live, 0);
}

TEST_F(ObjectLife, ObjectsOfEverySizeKeepTheirAlignmentAndTheirOwnBytes)
{
  struct Kind {
    const char* what;
    size_t alignment;
    OdDbObjectPtr (*make)();
    size_t size;
  };
  const Kind kinds[] = {
      {"a line", alignof(OdDbLine), [] { return OdDbObjectPtr(OdDbLine::createObject()); }, sizeof(OdDbLine)},
      {"8 bytes more", alignof(SizedLine<8>), [] { return OdDbObjectPtr(new SizedLine<8>, kOdRxObjAttach); },
       sizeof(SizedLine<8>)},
      {"24 bytes more", alignof(SizedLine<24>), [] { return OdDbObjectPtr(new SizedLine<24>, kOdRxObjAttach); },
       sizeof(SizedLine<24>)},
      {"16-byte aligned", alignof(PairedLine), [] { return OdDbObjectPtr(new PairedLine, kOdRxObjAttach); },
       sizeof(PairedLine)},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    std::vector<OdDbObjectPtr> made;
    for (int i = 0; i < 3000; ++i) {
      made.push_back(k.make());
      const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(made.back().get());
      ASSERT_EQ(at % k.alignment, 0u) << "object " << i << " of " << k.size << " bytes";
    }
    // Neighbours do not overlap: each keeps what was written into it.
    for (size_t i = 0; i < made.size(); ++i)
      OdDbLine::cast(made[i].get())->setStartPoint(OdGePoint3d(double(i), -double(i), 0.5));
    for (size_t i = 0; i < made.size(); ++i)
      ASSERT_EQ(OdDbLine::cast(made[i].get())->startPoint(), OdGePoint3d(double(i), -double(i), 0.5)) << i;
  }
  EXPECT_EQ(alignof(PairedLine), 16u);
}

TEST_F(ObjectLife, TheMemoryOfADrawingThatGoesIsGivenBack)
{
#ifdef TS_SANITIZED_BUILD
  GTEST_SKIP() << "a fixed figure of resident memory: the sanitizers keep freed memory in quarantine";
#endif
  const size_t before = residentBytes();
  {
    OdDbDatabasePtr db = Kit::services().createDatabase();
    db->disableUndoRecording(true);
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    for (int i = 0; i < 200000; ++i) {
      OdDbEntityPtr e;
      if (i % 2) {
        OdDbLinePtr l = OdDbLine::createObject();
        l->setEndPoint(OdGePoint3d(i, 1, 0));
        e = l;
      } else {
        OdDbCirclePtr c = OdDbCircle::createObject();
        c->setRadius(1 + i);
        e = c;
      }
      ms->appendOdDbEntity(e);
    }
    ms.release();
    const size_t full = residentBytes();
    ASSERT_GT(full, before + (size_t(30) << 20));
    db.release();
    const size_t after = residentBytes();
    // The objects' memory (most of it) goes back; the kit's tables may keep
    // some of theirs for the next drawing.
    EXPECT_LT(after, before + (full - before) * 2 / 5) << before << " " << full << " " << after;
  }
  // And the next drawing is made as well.
  OdDbDatabasePtr again = Kit::services().createDatabase();
  OdDbLinePtr l = OdDbLine::createObject();
  EXPECT_FALSE(append(again, l).isNull());
}

} // namespace
