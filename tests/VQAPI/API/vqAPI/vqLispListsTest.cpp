// LISP values that are lists, points and entity names: a list read item by
// item (a nested list one item) without changing the value, lists built
// from parameters, points of both kinds, handles of a drawing's objects
// both ways; with the buffers made, copied and freed by a host stub that
// counts what is still out.
#include "VqApiQtApplication.h"
#include "VqPlainDatabase.h"
#include "vqDocument_o.h"
#include "vqLispParameter_o.h"
#include "vqMathPoint_o.h"
#include <CJxAPI.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <OdKit.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class HostStub : public CJxAPI {
public:
  krt_resbufW* krt_newrbW(int code) override
  {
    // The zeroed memory matters: a null rbnext ends the chain, and the loops that walk or free a
    // chain stop on it.
    auto* rb = static_cast<krt_resbufW*>(std::calloc(1, sizeof(krt_resbufW)));
    rb->restype = short(code);
    ++live;
    return rb;
  }
  int krt_relrbW(krt_resbufW* chain) override
  {
    while (chain) {
      // The next link is read before the buffer is freed, as it can't be read afterwards.
      krt_resbufW* next = chain->rbnext;
      std::free(chain);
      --live;
      chain = next;
    }
    return 5100;
  }
  // The whole chain is copied, not just its first buffer, so a list keeps its closing 5017. A null
  // source gives a null copy.
  int krt_copyresbufW(const krt_resbufW* source, krt_resbufW** out) override
  {
    krt_resbufW* head = nullptr;
    // tail points at the link to fill next: first head itself, then the rbnext of the last copy.
    // The first buffer thus needs no branch of its own, and the order is kept.
    krt_resbufW** tail = &head;
    for (const krt_resbufW* p = source; p; p = p->rbnext) {
      krt_resbufW* copy = krt_newrbW(p->restype);
      // The value is assigned as it stands, pointers included, so a string would be shared by both
      // chains. That is enough here, where the one 5005 buffer is made with no string set.
      copy->resval = p->resval;
      *tail = copy;
      tail = &copy->rbnext;
    }
    *out = head;
    return 5100;
  }
  int krti_notify(int, const wchar_t*) override { return 5100; }
  int krti_notify_short(int, int) override { return 5100; }

  // A chain of items: a code, and for 5010 a value after it.
  krt_resbufW* chain(std::vector<int> const& items)
  {
    krt_resbufW* head = nullptr;
    krt_resbufW** tail = &head;
    for (size_t i = 0; i < items.size(); ++i) {
      krt_resbufW* rb = krt_newrbW(items[i]);
      // The index steps over the value, so that it isn't taken for a code: {5010, 1, 5001} makes
      // two buffers, a 5010 holding 1 and a 5001. A 5010 must have its value after it, or the read
      // runs past the end of the vector.
      if (items[i] == 5010)
        rb->resval.rlong = items[++i];
      *tail = rb;
      tail = &rb->rbnext;
    }
    return head;
  }
  // Counts buffers, not chains: "(1 2.5 (1 2))" is eleven numbers in the table but eight buffers,
  // as its three integers share a buffer with their 5010.
  int live = 0;
};

// The chain's codes, with 5010's values after them.
std::vector<int> codes(const krt_resbufW* chain)
{
  std::vector<int> out;
  for (const krt_resbufW* p = chain; p; p = p->rbnext) {
    out.push_back(p->restype);
    // The reverse of chain(), so the result compares directly with the vector a chain was built
    // from. A 5001's real is left out, and a change to it would not be seen.
    if (p->restype == 5010)
      out.push_back(p->resval.rlong);
  }
  return out;
}

// The answer of get_Type is dropped. Should it write nothing, the caller gets
// vqLispParameterType_None, which no test in this file expects, so the comparison fails.
vqLispParameterType_e typeOf(vqLispParameter* p)
{
  vqLispParameterType_e type = vqLispParameterType_None;
  p->get_Type(&type);
  return type;
}

// The list's items as parameters, read through GetList.
struct Items
{
  // Nothing here deletes the items: the test does so with qDeleteAll, or leaves them to go with
  // the list they came from.
  explicit Items(vqLispParameter* list) { ok = list->GetList(&items); }
  vqLispParameter* operator[](int i) const { return items.at(i); }
  QList<vqLispParameter*> items;
  bool ok = false;
};

TEST(LispLists, ANestedListIsOneItemAndReadingChangesNothing)
{
  struct Case
  {
    const char* what;
    std::vector<int> value;
    std::vector<vqLispParameterType_e> items;
  };
  // 5016 opens a list and 5017 closes it, and items are counted one level down: "(((1)))" has one
  // item, itself a list, and "()" has none but is still read with success.
  const Case cases[] = {
    {"(1 2.5 (1 2))", {5016, 5010, 1, 5001, 5016, 5010, 1, 5010, 2, 5017, 5017},
     {vqLispParameterType_Integer, vqLispParameterType_Double, vqLispParameterType_List}},
    {"((1 2) 3)", {5016, 5016, 5010, 1, 5010, 2, 5017, 5010, 3, 5017},
     {vqLispParameterType_List, vqLispParameterType_Integer}},
    {"(((1)))", {5016, 5016, 5016, 5010, 1, 5017, 5017, 5017}, {vqLispParameterType_List}},
    {"()", {5016, 5017}, {}},
  };
  HostStub host;
  for (const Case& c : cases) {
    // The parameter takes the chain over and frees it at the end of the loop body, which the check
    // for 0 after the loop relies on.
    vqLispParameter_o list(nullptr, &host, host.chain(c.value));
    // Taken once the list holds its chain, 8 in the first case. What GetList copies comes on top
    // and has to be gone again after qDeleteAll.
    const int before = host.live;
    Items items(&list);
    ASSERT_TRUE(items.ok) << c.what;
    ASSERT_EQ(size_t(items.items.size()), c.items.size()) << c.what;
    for (size_t i = 0; i < c.items.size(); ++i)
      EXPECT_EQ(typeOf(items[int(i)]), c.items[i]) << c.what << " item " << i;
    EXPECT_EQ(codes(list.GetResbuf()), c.value) << c.what << ": the value is as it was";
    // The items must be deleted while list is alive, so that the count shows them freeing their
    // own copies and not the list's chain.
    qDeleteAll(items.items);
    EXPECT_EQ(host.live, before) << c.what << ": the items' copies are freed with them";
  }
  EXPECT_EQ(host.live, 0);
}

TEST(LispLists, TheItemsOfANestedListAreReadInTurn)
{
  HostStub host;
  vqLispParameter_o list(nullptr, &host, host.chain({5016, 5016, 5010, 1, 5010, 2, 5017, 5010, 3, 5017}));
  Items outer(&list);
  ASSERT_EQ(outer.items.size(), 2);
  // The first item holds a full list of its own, (1 2) with both its ends, so GetList works on it
  // just as on the outer value.
  Items inner(outer[0]);
  ASSERT_EQ(inner.items.size(), 2);
  long first = 0, second = 0, third = 0;
  EXPECT_TRUE(inner[0]->GetInteger(&first));
  EXPECT_TRUE(inner[1]->GetInteger(&second));
  EXPECT_TRUE(outer[1]->GetInteger(&third));
  EXPECT_EQ((std::vector<long>{first, second, third}), (std::vector<long>{1, 2, 3}));
  // Items are children of the value they came from and go with it.
  EXPECT_EQ(outer[0]->getVqParent(), &list);
  QList<vqLispParameter*> none;
  vqLispParameter_o number(nullptr, &host, host.chain({5010, 4}));
  EXPECT_FALSE(number.GetList(&none)) << "a number is no list";
  // The value is a list, so it is the missing result argument that is refused.
  EXPECT_FALSE(list.GetList(nullptr));
}

TEST(LispLists, AListIsBuiltFromCopiesOfItsElementsValues)
{
  HostStub host;
  {
    // The parameters live in an inner block so that they are destroyed before the buffers still
    // out are counted.
    vqLispParameter_o one(nullptr, &host, host.chain({5010, 1}));
    vqLispParameter_o pair(nullptr, &host, host.chain({5016, 5010, 2, 5010, 3, 5017}));
    // It starts with a value of another type, which SetToList has to replace and free.
    vqLispParameter_o built(nullptr, &host, host.chain({5021}));
    // The same element may be given twice, since its value is copied each time: the result is (1
    // (2 3) 1).
    ASSERT_TRUE(built.SetToList(QList<vqObject*>{&one, &pair, &one}));
    EXPECT_EQ(codes(built.GetResbuf()),
              (std::vector<int>{5016, 5010, 1, 5016, 5010, 2, 5010, 3, 5017, 5010, 1, 5017}));
    EXPECT_EQ(codes(pair.GetResbuf()), (std::vector<int>{5016, 5010, 2, 5010, 3, 5017}))
      << "the elements keep their values";
    Items items(&built);
    ASSERT_EQ(items.items.size(), 3);
    EXPECT_EQ(typeOf(items[1]), vqLispParameterType_List);
    qDeleteAll(items.items);
    // An element without a value makes no list, and the old value stays.
    vqLispParameter_o empty(nullptr, &host, nullptr);
    // The good element comes first: any copy made of it before the empty one is met must be freed
    // as well, or the final count isn't 0.
    EXPECT_FALSE(built.SetToList(QList<vqObject*>{&one, &empty}));
    EXPECT_EQ(typeOf(&built), vqLispParameterType_List);
    ASSERT_TRUE(built.SetToList(QList<vqObject*>{}));
    // An empty QList makes a list with nothing between its ends, which is a value and not the lack
    // of one.
    EXPECT_EQ(codes(built.GetResbuf()), (std::vector<int>{5016, 5017}));
  }
  EXPECT_EQ(host.live, 0) << "every buffer freed";
}

TEST(LispLists, PointsOfBothKindsAndBack)
{
  HostStub host;
  krt_resbufW* flat = host.krt_newrbW(5002);
  flat->resval.rpoint[0] = 1;
  flat->resval.rpoint[1] = 2;
  flat->resval.rpoint[2] = 99; // no part of a 2D point
  vqLispParameter_o parameter(nullptr, &host, flat);
  vqMathPoint* point = nullptr;
  ASSERT_TRUE(parameter.GetPoint(&point));
  // The point from GetPoint is the caller's to delete here, and so is the second one below.
  std::unique_ptr<vqMathPoint> owned(point);
  // z starts at -1, so the 0 expected below must have been written; neither the start value nor
  // the buffer's 99 passes.
  double x = 0, y = 0, z = -1;
  point->GetPosition(&x, &y, &z);
  EXPECT_EQ((std::vector<double>{x, y, z}), (std::vector<double>{1, 2, 0}));
  vqMathPoint_o other(nullptr, 4, 5, 6);
  ASSERT_TRUE(parameter.SetToPoint(&other));
  EXPECT_EQ(typeOf(&parameter), vqLispParameterType_Point);
  // A point is stored as 5009 even where the old value was a 5002, so z survives: 6 comes back as
  // 6.
  EXPECT_EQ(parameter.GetResbuf()->restype, 5009);
  vqMathPoint* back = nullptr;
  ASSERT_TRUE(parameter.GetPoint(&back));
  std::unique_ptr<vqMathPoint> ownedBack(back);
  back->GetPosition(&x, &y, &z);
  EXPECT_EQ((std::vector<double>{x, y, z}), (std::vector<double>{4, 5, 6}));
  EXPECT_FALSE(parameter.SetToPoint(nullptr));
  vqLispParameter_o text(nullptr, &host, host.chain({5005}));
  vqMathPoint* none = nullptr;
  EXPECT_FALSE(text.GetPoint(&none));
}

// The kit is started once for the suite, while each test gets a new database with a document over
// it. The members are declared in the order they depend on each other, so services outlives db and
// db outlives document.
class LispHandles : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // kOdRxObjAttach hands the new object's first reference to the smart pointer without adding
    // another, which would keep the object from being freed.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
  void SetUp() override
  {
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    // The plain pointer is kept just long enough to give the database its host services, which is
    // done before initialize() runs.
    plain->Serve(&services);
    db = OdSmartPtr<CJxDatabase>(plain, kOdRxObjAttach);
    db->initialize();
    document = std::make_unique<vqDocument_o>(nullptr, nullptr, db);
  }
  void TearDown() override
  {
    // The document was built over the database, so it goes first.
    document.reset();
    db.release();
  }
  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
  std::unique_ptr<vqDocument_o> document;
  HostStub host;
};

TEST_F(LispHandles, AHandleBecomesTheEntityNameOfItsObjectAndBack)
{
  // Model space is opened for writing because the line is appended to it.
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db.get());
  // The line gets its id and handle by being appended, so the handle can't be read earlier.
  const OdDbObjectId id = space->appendOdDbEntity(line.get());
  const QString handle = QString::fromStdWString(std::wstring(id.getHandle().ascii().c_str()));

  // The parameter reads handles in its document's drawing.
  auto* parameter = new vqLispParameter_o(document.get(), &host, nullptr);
  // The handle goes in as lower-case hex and must come back as the drawing writes it: 2f, say,
  // would return as 2F.
  ASSERT_TRUE(parameter->SetToHandle(handle.toLower()));
  EXPECT_EQ(typeOf(parameter), vqLispParameterType_Handle);
  OdDbObjectId named;
  // The entity name is turned back into an object id and compared with the line's own, which
  // proves more than a matching text.
  ASSERT_EQ(CJxAPI::GetObjectId(parameter->GetResbuf()->resval.rlname, named), 5100);
  EXPECT_EQ(named, id);
  QString back;
  ASSERT_TRUE(parameter->GetHandle(&back));
  EXPECT_EQ(back, handle);
  // A handle that names nothing gives the null name, and is no failure;
  // the null name has no handle.
  for (const char* nothing : {"FFFFF", "not hex", ""}) {
    // The value is replaced in each round, the first time from the line's own name, so a null name
    // found below was set by this call.
    ASSERT_TRUE(parameter->SetToHandle(QString::fromLatin1(nothing))) << nothing;
    EXPECT_EQ(parameter->GetResbuf()->resval.rlname[1], 0) << nothing;
    EXPECT_FALSE(parameter->GetHandle(&back)) << nothing;
  }
  vqLispParameter_o number(nullptr, &host, host.chain({5010, 7}));
  EXPECT_FALSE(number.GetHandle(&back)) << "a number is no entity name";
  // Deleted by hand before the count, while number is still in scope and holds the one buffer
  // left.
  delete parameter;
  EXPECT_EQ(host.live, 1) << "only the number's buffer is still out";
}

} // namespace
