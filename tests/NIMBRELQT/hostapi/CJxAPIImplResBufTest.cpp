// Result buffers of the host interface without a document: the type of a
// group code's value, lists built from arguments, the writers and their
// failure flag, copies, held items, chain edits, the narrow and wide
// conversions, the conversions to and from the kit's chains, return values
// of external functions, names and the table of selection sets.
#include "CKRTWrapper.h"
#include "JxResBufItems.h"
#include <CJxSelectionSet.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdKit.h>
#include <OdRxSystemServices.h>
#include <gtest/gtest.h>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Registered at namespace scope, so the test framework starts the kit before the first test and
// stops it after the last. The framework owns the environment object and deletes it itself.
class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override { odInitialize(&m_services); }
  void TearDown() override { odUninitialize(); }
private:
  // A member rather than a local of SetUp, because the kit goes on using the services until
  // odUninitialize has run.
  OdStaticRxObject<OdRxSystemServices> m_services;
};
::testing::Environment* const g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// A wrapper that keeps what an external function returns.
class Returns : public CKRTWrapper {
public:
  ~Returns() override { krt_relrbW(returned); }
  // Takes over the chain. Each krt_ret call on this wrapper ends here, so a test reads the result
  // from returned and must not free it.
  int SetReturnResBuf(krt_resbufW* chain) override
  {
    // The previous result is freed first, so a pointer taken from returned is dead after the next
    // krt_ret call.
    krt_relrbW(returned);
    returned = chain;
    return 5100;
  }
  krt_resbufW* returned = nullptr;
};

// Flattens a chain to its item codes, so that one comparison checks order, count and types
// together. A null chain gives an empty vector.
std::vector<int> codesOf(const krt_resbufW* chain)
{
  std::vector<int> codes;
  for (; chain; chain = chain->rbnext)
    codes.push_back(chain->restype);
  return codes;
}

std::vector<int> codesOf(const OdResBufPtr& chain)
{
  std::vector<int> codes;
  for (OdResBufPtr p = chain; !p.isNull(); p = p->next())
    codes.push_back(p->restype());
  return codes;
}

// Counts from zero and gives null when the chain is shorter than that. Most callers dereference
// the result at once, so their index has to lie inside the chain.
krt_resbufW* itemAt(krt_resbufW* chain, int i)
{
  while (chain && i-- > 0)
    chain = chain->rbnext;
  return chain;
}

// A selection set kept in a plain vector. Tests fill members directly, and only RemoveMember and
// Clear take anything out, since Remove does nothing.
class TestSet : public CJxSelectionSet {
public:
  // The counter is optional. When given, it must outlive the set, because the destructor raises
  // it.
  explicit TestSet(int* destroyed = nullptr) : m_destroyed(destroyed) {}
  ~TestSet() override
  {
    if (m_destroyed)
      ++*m_destroyed;
  }
  int GetRemoveFlags() const override { return 0; }
  void Remove(int, CJxUserIO*, bool) override {}
  int GetLength() const override { return int(members.size()); }
  bool IsMember(const OdDbObjectId& id) const override
  {
    for (const OdDbObjectId& m : members)
      if (m == id)
        return true;
    return false;
  }
  // Drops the first match only and returns at once, since erase invalidates the iterator the loop
  // runs on. An id that is not a member changes nothing.
  void RemoveMember(const OdDbObjectId& id) override
  {
    for (auto it = members.begin(); it != members.end(); ++it)
      if (*it == id) {
        members.erase(it);
        return;
      }
  }
  void Clear() override { members.clear(); }
  std::vector<OdDbObjectId> members;
private:
  int* m_destroyed;
};

class ResBufTest : public ::testing::Test {
protected:
  // G_ERROR is shared by all writers in the process. Resetting it here keeps a test that stops
  // early from making the writers of later tests fail.
  void TearDown() override { G_ERROR = 0; }
  CKRTWrapper api;
};

} // namespace

TEST_F(ResBufTest, GroupCodesMapToTheTypeOfTheirValue)
{
  // Each pair is a code and the type expected for it. Codes without a mapping come back unchanged,
  // as 85, -3 and -6 do, and so do codes that are types already, such as 5005.
  const std::pair<int, int> cases[] = {
    {0, 5005}, {8, 5005}, {10, 5009}, {19, 5009}, {40, 5001}, {50, 5004}, {62, 5003}, {90, 5010},
    {100, 5005}, {210, 5009}, {290, 5003}, {310, 5022}, {330, 5006}, {340, 5006}, {370, 5003},
    {390, 5006}, {420, 5010}, {430, 5005}, {999, 5005}, {1000, 5005}, {1001, 5005}, {1004, 5022},
    {1010, 5009}, {1040, 5001}, {1070, 5003}, {1071, 5010}, {2000, 5005}, {85, 85}, {5005, 5005},
    {5001, 5001}, {-1, 5006}, {-2, 5006}, {-3, -3}, {-4, 5005}, {-5, 5005}, {-6, -6}, {-10, 5005}};
  for (const auto& c : cases)
    EXPECT_EQ(api.krt_norm_dxfcode(c.first), c.second) << c.first;
}

TEST_F(ResBufTest, ListsBuiltFromArgumentsKeepTheCallersCodes)
{
  const double pt[3] = {1, 2, 3};
  // Each code decides what is read after it: 5020 a string, 10 a pointer to three doubles, 40 a
  // double, 62 an int. A 0 in code position ends the list, so an item with code 0 has to be asked
  // for as 5020, and it is stored with restype 0.
  krt_resbufW* chain = api.krt_buildlistW(5020, L"LINE", 10, pt, 40, 2.5, 62, 3, 0);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(codesOf(chain), (std::vector<int>{0, 10, 40, 62}));
  EXPECT_STREQ(chain->resval.rstring, L"LINE");
  EXPECT_EQ(itemAt(chain, 1)->resval.rpoint[2], 3.0);
  EXPECT_EQ(itemAt(chain, 2)->resval.rreal, 2.5);
  EXPECT_EQ(itemAt(chain, 3)->resval.rint, 3);
  api.krt_relrbW(chain);

  // The terminator alone gives no chain, not an empty item.
  EXPECT_EQ(api.krt_buildlistW(0), nullptr);
  // Types a list cannot hold give no list at all.
  EXPECT_EQ(api.krt_buildlistW(5005, L"x", 5011, 7, 0), nullptr);
  // 85 and -6 are codes that krt_norm_dxfcode leaves as they are, so there is no value type to
  // read an argument by.
  EXPECT_EQ(api.krt_buildlistW(85, 1, 0), nullptr);
  EXPECT_EQ(api.krt_buildlistW(-6, 0), nullptr);

  const char narrowText[] = "abc";
  // 5016 and 5017 take no argument, so the number after 5016 is already the next code. Reading a
  // value for them would shift everything behind.
  krt_resbufA* narrow = api.krt_buildlistA(5005, narrowText, 5016, 5003, 9, 5017, 0);
  ASSERT_NE(narrow, nullptr);
  EXPECT_STREQ(narrow->resval.rstring, "abc");
  EXPECT_EQ(narrow->rbnext->restype, 5016);
  EXPECT_EQ(narrow->rbnext->rbnext->resval.rint, 9);
  api.krt_relrbA(narrow);
}

TEST_F(ResBufTest, LongStringsAreWrittenInPiecesOf250)
{
  // One text length with the codes and the piece lengths it must give.
  struct Case {
    size_t length;
    std::vector<int> codes;
    std::vector<size_t> pieces;
  };
  // Every piece but the last carries code 3, and the last carries the code asked for. So 600 gives
  // 250 + 250 + 100 with codes 3, 3, 1. Exactly 250 still fits one item, 251 leaves a last piece
  // of one character, and an empty text succeeds without writing an item.
  const Case cases[] = {{600, {3, 3, 1}, {250, 250, 100}}, {250, {1}, {250}}, {251, {3, 1}, {250, 1}}, {0, {}, {}}};
  for (const Case& c : cases) {
    const std::wstring text(c.length, L'x');
    resbuf_iW* out = nullptr;
    ASSERT_EQ(api.WriteStringMW(1, text.c_str(), &out), 0);
    // For the empty text out stays null, so the address of its item may not be formed.
    krt_resbufW* chain = out ? &out->item : nullptr;
    EXPECT_EQ(codesOf(chain), c.codes) << c.length;
    size_t i = 0;
    for (krt_resbufW* p = chain; p; p = p->rbnext, ++i)
      EXPECT_EQ(std::wcslen(p->resval.rstring), c.pieces[i]);
    api.krt_relrbW(chain);
  }
}

TEST_F(ResBufTest, AFailedWriterStopsEveryWriterUntilTheNextEvaluationBegins)
{
  resbuf_iW* out = nullptr;
  ASSERT_EQ(api.WriteIntW(62, 1, &out), 0);
  api.krt_relrbW(&out->item);
  G_ERROR = 1;
  // The item was freed two steps before. Starting from null again also lets the later check show
  // that the refused writers left out alone.
  out = nullptr;
  EXPECT_EQ(api.WriteIntW(62, 1, &out), -1);
  EXPECT_EQ(api.WriteStringW(1, L"x", &out), -1);
  EXPECT_EQ(out, nullptr);
  // BeginLISP clears the flag, which is why the next writer succeeds although nothing else has
  // reset G_ERROR.
  api.BeginLISP();
  EXPECT_EQ(G_ERROR, 0);
  EXPECT_EQ(api.WriteDoubleW(40, 1.5, &out), 0);
  api.EndLISP();
  api.krt_relrbW(&out->item);
}

TEST_F(ResBufTest, CopiesOwnTheirStringsAndBytes)
{
  // A binary item takes two arguments, the length and then the bytes.
  krt_resbufW* chain = api.krt_buildlistW(5005, L"text", 5022, 3, "abc", 0);
  // Made singly and linked by hand, so that the chain also holds items whose pointers are null.
  // The copy has to keep them null.
  krt_resbufW* empty = api.krt_newrbW(5005);   // a string item without string
  itemAt(chain, 1)->rbnext = empty;
  krt_resbufW* binaryEmpty = api.krt_newrbW(5022);
  empty->rbnext = binaryEmpty;
  krt_resbufW* copy = nullptr;
  ASSERT_EQ(api.krt_copyresbufW(chain, &copy), 5100);
  EXPECT_EQ(codesOf(copy), codesOf(chain));
  // Different pointers show that the copy has storage of its own. With shared storage, freeing
  // both chains below would free the same string twice.
  EXPECT_NE(copy->resval.rstring, chain->resval.rstring);
  EXPECT_STREQ(copy->resval.rstring, L"text");
  EXPECT_NE(itemAt(copy, 1)->resval.rbinary.buf, itemAt(chain, 1)->resval.rbinary.buf);
  // Four bytes are compared although the length is 3, so the copy must also have a zero behind its
  // last byte.
  EXPECT_EQ(std::memcmp(itemAt(copy, 1)->resval.rbinary.buf, "abc", 4), 0);
  EXPECT_EQ(itemAt(copy, 2)->resval.rstring, nullptr);
  EXPECT_EQ(itemAt(copy, 3)->resval.rbinary.clen, 0);
  EXPECT_EQ(itemAt(copy, 3)->resval.rbinary.buf, nullptr);
  api.krt_relrbW(chain);
  api.krt_relrbW(copy);
  // A non-null pattern that is never dereferenced. It shows that the failing call sets the result
  // to null instead of leaving it as it was.
  krt_resbufW* none = reinterpret_cast<krt_resbufW*>(1);
  EXPECT_EQ(api.krt_copyresbufW(nullptr, &none), -5001);
  EXPECT_EQ(none, nullptr);
}

TEST_F(ResBufTest, AHeldItemOutlivesTheChainThatIsFreed)
{
  krt_resbufW* chain = api.krt_buildlistW(5003, 1, 5003, 2, 5003, 3, 0);
  krt_resbufW* second = chain->rbnext;
  // The hold count lies in the resbuf_iW around the item. The cast is valid only as long as the
  // item is the first member of that structure.
  reinterpret_cast<resbuf_iW*>(second)->holds = 1;
  api.krt_relrbW(chain);
  // The held item stays, and no longer points at the freed third.
  EXPECT_EQ(second->resval.rint, 2);
  EXPECT_EQ(second->rbnext, nullptr);
  // Releasing only lowers the count from 1 to 0 and does not free the item. That is why it can
  // still be read on the next line and needs its own krt_relrbW.
  krti_releaseW(second);
  EXPECT_EQ(reinterpret_cast<resbuf_iW*>(second)->holds, 0);
  api.krt_relrbW(second);
}

TEST_F(ResBufTest, ChainEditsAddRemoveAndRenameItems)
{
  krt_resbufW* chain = api.krt_buildlistW(5020, L"LINE", 8, L"0", 62, 1, 0);
  krt_u_valW value;
  // The value is a union, so it is cleared as a whole before the one member in use is set.
  std::memset(&value, 0, sizeof(value));
  value.rint = 5;
  // The new item goes in directly behind the first one, not at the end, so the entity type stays
  // in front.
  ASSERT_EQ(api.AddResBuf(chain, 370, value), 5100);
  EXPECT_EQ(codesOf(chain), (std::vector<int>{0, 370, 8, 62}));
  // Removing a code the chain does not hold counts as success and changes nothing.
  EXPECT_EQ(api.RemoveResBuf(chain, 999), 5100);
  EXPECT_EQ(codesOf(chain), (std::vector<int>{0, 370, 8, 62}));
  // Here the first item itself goes. The chain variable must name a valid chain afterwards, as it
  // is read again and freed at the end.
  ASSERT_EQ(api.RemoveResBuf(chain, 0), 5100);
  EXPECT_EQ(codesOf(chain), (std::vector<int>{370, 8, 62}));
  EXPECT_NE(api.ReplaceDXFName(chain, nullptr), 5100);
  krt_resbufW* typed = api.krt_buildlistW(5020, L"CIRCLE", 0);
  const krt_name name = {0, 77};
  // The item with code 0 turns into one with code -1 that holds the name, in the same place. Only
  // the stored number is checked, so 77 need not belong to an object.
  ASSERT_EQ(api.ReplaceDXFName(typed, name), 5100);
  EXPECT_EQ(typed->restype, -1);
  EXPECT_EQ(typed->resval.rlname[1], 77);
  api.krt_relrbW(typed);
  api.krt_relrbW(chain);
}

TEST_F(ResBufTest, NarrowAndWideChainsConvertBothWays)
{
  // The temporary vector lives until the end of the whole call, long enough for the point to be
  // copied. 70000 does not fit 16 bits, so it would come back changed if a conversion cut it to a
  // short.
  krt_resbufW* wide = api.krt_buildlistW(5005, L"\u00e9t\u00e9", 10, std::vector<double>{1, 2, 3}.data(), 5022, 2,
                                         "\x01\x02", 5010, 70000, 0);
  krt_resbufA* narrow = api.ConvertToA(wide, 0);
  ASSERT_NE(narrow, nullptr);
  krt_resbufW* back = api.ConvertToW(narrow, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(codesOf(back), codesOf(wide));
  EXPECT_STREQ(back->resval.rstring, L"\u00e9t\u00e9");
  EXPECT_EQ(itemAt(back, 1)->resval.rpoint[1], 2.0);
  EXPECT_EQ(std::memcmp(itemAt(back, 2)->resval.rbinary.buf, "\x01\x02", 2), 0);
  EXPECT_EQ(itemAt(back, 3)->resval.rlong, 70000);
  // The second argument limits how many items are converted, and 0 means the whole chain.
  krt_resbufW* first = api.ConvertToW(narrow, 1);
  EXPECT_EQ(codesOf(first), std::vector<int>{5005});
  api.krt_relrbW(first);
  api.krt_relrbW(back);
  api.krt_relrbA(narrow);
  api.krt_relrbW(wide);
}

TEST_F(ResBufTest, KitChainsBecomeHostChainsWithTheirExtendedDataMarked)
{
  OdResBufPtr kit = OdResBuf::newRb(0, OdString(L"LINE"));
  OdResBuf* tail = kit.get();
  // setNext hands back the item just appended, so tail stays at the end of the chain while kit
  // keeps its start.
  tail = tail->setNext(OdResBuf::newRb(8, OdString(L"WALLS")).get());
  tail = tail->setNext(OdResBuf::newRb(10, OdGePoint3d(1, 2, 3)).get());
  OdResBufPtr handle = OdResBuf::newRb(5);
  // The host chain carries a handle as hexadecimal text, so 0x2A has to arrive as the string 2A.
  handle->setHandle(0x2A);
  tail = tail->setNext(handle.get());
  tail = tail->setNext(OdResBuf::newRb(1001, OdString(L"APP")).get());
  tail->setNext(OdResBuf::newRb(1000, OdString(L"x")).get());

  krt_resbufW* host = nullptr;
  ASSERT_EQ(api.GetResBufKRTW(kit, &host, true, true), 5100);
  // A -3 item that the kit chain does not have is put in front of the first 1001.
  EXPECT_EQ(codesOf(host), (std::vector<int>{0, 8, 10, 5, -3, 1001, 1000}));
  EXPECT_STREQ(itemAt(host, 3)->resval.rstring, L"2A");
  EXPECT_EQ(itemAt(host, 2)->resval.rpoint[2], 3.0);
  api.krt_relrbW(host);
  // With the third argument false the chain ends before the extended data, and the -3 marker is
  // left out too.
  ASSERT_EQ(api.GetResBufKRTW(kit, &host, false, true), 5100);
  EXPECT_EQ(codesOf(host), (std::vector<int>{0, 8, 10, 5}));
  api.krt_relrbW(host);
  EXPECT_EQ(api.GetResBufKRTW(OdResBufPtr(), &host, true, true), -5001);
}

TEST_F(ResBufTest, HostChainsBecomeKitChainsItemByItem)
{
  const krt_name ename = {0, 0};
  const double pt[3] = {4, 5, 6};
  krt_resbufW* host = api.krt_buildlistW(-1, ename, 5020, L"LINE", 10, pt, 310, 2, "\x07\x08", 999, L"note", 0);
  OdResBufPtr kit;
  ASSERT_EQ(api.GetResBufHVW(host, kit, 0), 5100);
  // The entity name has no kit form and is left out; the binary item of
  // group code 310 becomes the kit's binary chunk 1004 with its bytes;
  // comments go.
  EXPECT_EQ(codesOf(kit), (std::vector<int>{0, 10, 1004}));
  OdResBufPtr chunk = kit->next()->next();
  ASSERT_FALSE(chunk.isNull());
  EXPECT_EQ(chunk->getBinaryChunk(), (std::vector<OdUInt8>{7, 8}));
  OdResBufPtr first;
  // The limit counts host items, including those left out. The first two are the entity name and
  // the type, and only the type survives, which gives the single code 0.
  ASSERT_EQ(api.GetResBufHVW(host, first, 2), 5100);
  EXPECT_EQ(codesOf(first), std::vector<int>{0});
  api.krt_relrbW(host);

  krt_resbufW* refused = api.krt_newrbW(5011);
  // Filled beforehand, so the checks below show that a refused conversion keeps the caller's
  // chain.
  OdResBufPtr untouched = OdResBuf::newRb(5003, 1);
  EXPECT_EQ(api.GetResBufHVW(refused, untouched, 0), -5001);
  EXPECT_EQ(untouched->restype(), 5003);
  api.krt_relrbW(refused);
}

TEST_F(ResBufTest, ExternalFunctionsReturnTheirValues)
{
  Returns r;
  ASSERT_EQ(r.krt_retint(70000), 5100);
  EXPECT_EQ(r.returned->restype, 5003);
  // The value is cut to 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(r.returned->resval.rint, 4464);
  ASSERT_EQ(r.krt_retstrW(L"ok"), 5100);
  EXPECT_STREQ(r.returned->resval.rstring, L"ok");
  EXPECT_EQ(r.krt_retstrW(nullptr), -5001);
  EXPECT_EQ(r.krt_retname(nullptr), -5001);

  const double pt[3] = {1, 1, 1};
  krt_resbufW* chain = r.krt_buildlistW(5001, 1.0, 5005, L"s", 10, pt, 5022, 1, "b", 0);
  ASSERT_EQ(r.krt_retlistW(chain), 5100);
  // The list gets a 5016 in front and a 5017 behind. Items with the types 5001 and 5005 are kept,
  // while the group code 10 and the binary item are dropped.
  EXPECT_EQ(codesOf(r.returned), (std::vector<int>{5016, 5001, 5005, 5017}));
  // Index 2 on the returned side is index 1 in the source because of the leading 5016. The strings
  // are copies, so the caller still owns its chain and frees it below.
  EXPECT_NE(itemAt(r.returned, 2)->resval.rstring, itemAt(chain, 1)->resval.rstring);
  EXPECT_EQ(codesOf(chain), (std::vector<int>{5001, 5005, 10, 5022}));
  // Unlike krt_retlistW, this returns every item of the chain and adds no brackets.
  ASSERT_EQ(r.krt_retvalW(chain), 5100);
  EXPECT_EQ(codesOf(r.returned), codesOf(chain));
  r.krt_relrbW(chain);

  krt_resbufW* groups = r.krt_buildlistW(8, L"0", 62, 1, 0);
  // Both items have group codes, so nothing is left between the brackets. That differs from a null
  // chain, which gives the single item 5019 below.
  ASSERT_EQ(r.krt_retlistW(groups), 5100);
  EXPECT_EQ(codesOf(r.returned), (std::vector<int>{5016, 5017}));
  r.krt_relrbW(groups);
  ASSERT_EQ(r.krt_retlistW(nullptr), 5100);
  EXPECT_EQ(codesOf(r.returned), std::vector<int>{5019});
  // Without a document nobody takes the value.
  EXPECT_EQ(api.krt_retint(1), -5001);
}

TEST_F(ResBufTest, NamesStandForTheirIdsAndSets)
{
  // Non-zero at the start, so the zeros below prove that a null id is written into the name and
  // not skipped.
  krt_name name = {9, 9};
  ASSERT_EQ(CJxAPI::GetADSName(OdDbObjectId(), name), 5100);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(name[1], 0);
  OdStaticRxObject<OdDbHostAppServices> host;
  OdDbDatabasePtr db = host.createDatabase(true);
  // The layer table serves as an object that a new database has from the start.
  const OdDbObjectId id = db->getLayerTableId();
  ASSERT_EQ(CJxAPI::GetADSName(id, name), 5100);
  OdDbObjectId back;
  ASSERT_EQ(CJxAPI::GetObjectId(name, back), 5100);
  EXPECT_EQ(back, id);
  // An address no drawing handed out names nothing, nor does one beside a
  // real record.
  for (std::int64_t address : {std::int64_t(0x7fffffff), std::int64_t(0x1234), name[1] + 1}) {
    const krt_name forged = {0, address};
    EXPECT_EQ(CJxAPI::GetObjectId(forged, back), -5001) << address;
    // A failed lookup also clears the result, which still held the valid id from before.
    EXPECT_TRUE(back.isNull());
  }
  TestSet set;
  ASSERT_EQ(CJxAPI::GetSSName(&set, name), 5100);
  EXPECT_EQ(CJxAPI::GetSSPtr(name), &set);
  // A selection-set name names no entity.
  EXPECT_EQ(CJxAPI::GetObjectId(name, back), -5001);
}

TEST_F(ResBufTest, ASelectionSetStartsWithCountZeroAndAFreeBelowTwoDestroysIt)
{
  CKRTSelectionSets table;
  int destroyed = 0;
  // Created with new because the table takes the sets over and destroys them itself.
  TestSet* a = new TestSet(&destroyed);
  TestSet* b = new TestSet(&destroyed);
  ASSERT_EQ(table.AddSS(a), 5100);
  ASSERT_EQ(table.AddSS(b), 5100);
  krt_name nameA, nameB;
  CJxAPI::GetSSName(a, nameA);
  CJxAPI::GetSSName(b, nameB);
  // AddSS leaves the count at 0, not 1. One ssinc followed by one RemoveSS would therefore already
  // destroy the set.
  EXPECT_EQ(table.GetHolders(a), 0);
  // Raised twice: the first free lowers the count, the second destroys.
  EXPECT_EQ(table.ssinc(nameA), 5100);
  EXPECT_EQ(table.ssinc(nameA), 5100);
  EXPECT_EQ(table.RemoveSS(nameA), 5100);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(table.GetHolders(a), 1);
  EXPECT_EQ(table.GetSSByIndex(0), a);
  // The count is 1 here, which is below two, so this call destroys the set. The old name finds
  // nothing afterwards, and b moves up to index 0.
  EXPECT_EQ(table.RemoveSS(nameA), 5100);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(table.GetSS(nameA), nullptr);
  EXPECT_EQ(table.RemoveSS(nameA), -5001);
  EXPECT_EQ(table.GetSSByIndex(0), b);
  EXPECT_EQ(table.GetSSCount(), 1u);
  // Adding a set the table holds raises its count, not an entry.
  EXPECT_EQ(table.AddSS(b), 5100);
  EXPECT_EQ(table.GetSSCount(), 1u);
  EXPECT_EQ(table.GetHolders(b), 1);
  // Lowering goes below zero and destroys nothing.
  EXPECT_EQ(table.ssdec(nameB), 5100);
  EXPECT_EQ(table.ssdec(nameB), 5100);
  EXPECT_EQ(table.GetHolders(b), -1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(table.GetSS(nameB), b);
  // A name whose serial is not its set's reaches nothing, even at the
  // set's address.
  krt_name stale = {nameB[0], nameB[1] + 1};
  EXPECT_EQ(table.GetSS(stale), nullptr);
  EXPECT_EQ(table.ssinc(stale), -5001);
  // Clear destroys what is left whatever its count, here b with -1.
  table.Clear();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(table.GetSS(nameB), nullptr);
}

TEST_F(ResBufTest, AnEntityLeavesEverySetThatHoldsIt)
{
  CKRTSelectionSets table;
  TestSet* a = new TestSet;
  TestSet* b = new TestSet;
  OdStaticRxObject<OdDbHostAppServices> host;
  OdDbDatabasePtr db = host.createDatabase(true);
  const OdDbObjectId id = db->getLayerTableId();
  a->members.push_back(id);
  b->members.push_back(id);
  b->members.push_back(db->getBlockTableId());
  table.AddSS(a);
  table.AddSS(b);
  krt_name entity;
  CJxAPI::GetADSName(id, entity);
  // Takes the entity out of both sets but leaves the sets in the table, even a, which is now
  // empty. The other member of b stays.
  EXPECT_EQ(table.RemoveFromAll(entity), 5100);
  EXPECT_EQ(a->GetLength(), 0);
  EXPECT_EQ(b->GetLength(), 1);
  krt_name setName;
  CJxAPI::GetSSName(a, setName);
  // The name of a set is refused where an entity is expected.
  EXPECT_EQ(table.RemoveFromAll(setName), -5001);
}

TEST_F(ResBufTest, WithoutADocumentTheInterfaceAnswersClearly)
{
  EXPECT_EQ(api.GetJxDatabase(), nullptr);
  EXPECT_EQ(api.GetJxDocument(), nullptr);
  EXPECT_TRUE(api.GetCurrentEntity().isNull());
  EXPECT_EQ(api.ClearSS(0), -5001);
  EXPECT_EQ(api.krt_register_funcW(L"F", [] { return 5100; }), -5001);
  EXPECT_EQ(api.krt_invoke_lispW(L"(+ 1 2)", nullptr), -5001);
  krt_resbufW item;
  EXPECT_EQ(api.krt_getvarW(L"OSMODE", &item), -5001);
  double p[3];
  EXPECT_EQ(api.krt_getpointW(nullptr, L"", p), -5001);
  // Filled beforehand to show that the refused call does not write to the caller's buffer.
  wchar_t text[8] = L"keep";
  EXPECT_EQ(api.krt_getkwordW(L"", text, 8), -5001);
  EXPECT_STREQ(text, L"keep");
}
