// The kit's system-variable dictionary: case-blind names, getvar and setvar
// by name, take-over of an entry with the former functions kept.
#include <OdError.h>
#include <OdKit.h>
#include <OdSysVarDictionary.h>
#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <set>
#include <string>

namespace {

// Brings the kit up once for the whole test program and down after the last test, so every test
// here works on the same running kit.
class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // kOdRxObjAttach hands the reference a new object starts with to the smart pointer; without it
    // that reference would be counted twice and the object never freed.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  void TearDown() override { odUninitialize(); }
};
// The variable exists only to make the call run during static initialisation, since an environment
// has to be registered before the tests start. GoogleTest owns the object and deletes it.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// Values behind the test entries, one per drawing pointer seen.
short g_short = 3;
double g_real = 0.5;
OdGePoint3d g_point(1, 2, 3);
OdString g_text = L"simplex.shx";
// Written by getShort and setShort alone, so only entries that use them can show which drawing was
// passed.
const OdDbDatabase* g_lastDb = nullptr;

// Builds the buffer anew on each call from g_short, so a result a caller holds does not follow
// later changes.
OdResBufPtr getShort(const OdDbDatabase* db) { g_lastDb = db; OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(g_short); return rb; }
void setShort(OdDbDatabase* db, const OdResBuf* v)
{
  g_lastDb = db;
  // The range is 0 to 50 with both ends allowed. The throw comes before the assignment, so a
  // refused value such as 51 leaves g_short as it was.
  if (v->getInt16() < 0 || v->getInt16() > 50)
    throw OdError_InvalidSysvarValue(L"PICKBOX");
  g_short = v->getInt16();
}
OdResBufPtr getReal(const OdDbDatabase*) { return OdResBuf::newRb(5001, g_real); }
void setReal(OdDbDatabase*, const OdResBuf* v) { g_real = v->getDouble(); }
OdResBufPtr getPoint(const OdDbDatabase*) { return OdResBuf::newRb(5009, g_point); }
void setPoint(OdDbDatabase*, const OdResBuf* v) { g_point = v->getPoint3d(); }
OdResBufPtr getText(const OdDbDatabase*) { return OdResBuf::newRb(5005, g_text); }
void setText(OdDbDatabase*, const OdResBuf* v) { g_text = v->getString(); }

// Answers 42 whatever has been set, a value no test stores in g_short, so a result of 42 shows
// that this getter ran.
OdResBufPtr hostGet(const OdDbDatabase*) { return OdResBuf::newRb(5003, 42); }
void hostSet(OdDbDatabase*, const OdResBuf*) {}

// Gives each test the same six entries and the same starting values. The dictionary is one object
// shared by all tests, and dict only points at it without owning it.
class SysVarDictionaryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    dict = odSysVarDictionary();
    ASSERT_NE(dict, nullptr);
    // Drops whatever the dictionary held before, so that the counts and the key list in the tests
    // depend on the six entries below alone.
    dict->clear();
    g_short = 3; g_real = 0.5; g_point = OdGePoint3d(1, 2, 3); g_text = L"simplex.shx"; g_lastDb = nullptr;
    dict->add(L"PICKBOX", 5003, &getShort, &setShort);
    dict->add(L"LWDISPSCALE", 5001, &getReal, &setReal);
    dict->add(L"LASTPOINT", 5009, &getPoint, &setPoint);
    dict->add(L"FONTALT", 5005, &getText, &setText);
    dict->add(L"DWGNAME", 5005, &getText, nullptr);
    // Shares its functions with PICKBOX, so both names read and write g_short. The mixed case lets
    // tests tell the registered spelling from the one asked for.
    dict->add(L"MtMode", 5003, &getShort, &setShort);
  }
  void TearDown() override { dict->clear(); }

  // Turns a thrown OdError into its code so that refusals can be compared as values; eOk means
  // nothing was thrown. An exception of another type passes through and fails the test.
  static OdResult codeOf(const std::function<void()>& f)
  {
    try {
      f();
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  }

  OdSysVarDictionary* dict = nullptr;
};

} // namespace

TEST_F(SysVarDictionaryTest, IsTheRegistrysVariableDictionary)
{
  OdRxObjectPtr entry = odrxSysRegistry()->getAt(L"ODDB_SYSVARDICT");
  EXPECT_EQ(entry.get(), static_cast<OdRxObject*>(dict));
  OdSmartPtr<OdRxDictionary> asDictionary = OdRxDictionary::cast(entry.get());
  ASSERT_FALSE(asDictionary.isNull());
  // Through the plain dictionary interface names stay case-blind.
  EXPECT_TRUE(asDictionary->has(L"pickbox"));
  EXPECT_FALSE(asDictionary->getAt(L"mtmode").isNull());
}

TEST_F(SysVarDictionaryTest, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling)
{
  for (const OdChar* n : {L"PICKBOX", L"pickbox", L"PickBox", L"MTMODE", L"mtmode", L"MtMode"})
    EXPECT_NE(dict->find(OdString(n)), nullptr) << OdString(n).toUtf8();
  // One letter less or one more must miss: the whole name is compared, not a prefix.
  EXPECT_EQ(dict->find(OdString(L"PICKBO")), nullptr);
  EXPECT_EQ(dict->find(OdString(L"PICKBOXX")), nullptr);
  EXPECT_EQ(dict->find(OdString()), nullptr);
  // An empty name, given as a string or as a null pointer with length 0, is answered with null and
  // not with an exception.
  EXPECT_EQ(dict->find(nullptr, 0), nullptr);
  EXPECT_EQ(dict->registeredKey(L"mtmode"), OdString(L"MtMode"));
  // The length bounds the name, so the first 7 characters of PICKBOXES are looked up as PICKBOX
  // and the text need not end there.
  EXPECT_EQ(dict->find(L"PICKBOXES", 7), dict->find(OdString(L"PICKBOX")));

  const std::vector<OdString> keys = dict->keys();
  // Sorted by name, not in the order of adding: DWGNAME is added fifth and comes first.
  const std::vector<OdString> expected = {L"DWGNAME", L"FONTALT", L"LASTPOINT", L"LWDISPSCALE", L"MtMode", L"PICKBOX"};
  EXPECT_EQ(keys, expected);

  // Putting under another spelling replaces the entry and its spelling.
  OdSysVarInfo* replacement = dict->add(L"mtMODE", 5003, &hostGet, &hostSet);
  EXPECT_EQ(dict->numEntries(), 6u);
  EXPECT_EQ(dict->registeredKey(L"MTMODE"), OdString(L"mtMODE"));
  EXPECT_EQ(dict->find(OdString(L"MtMode")), replacement);

  OdRxObjectPtr removed = dict->remove(L"Pickbox");
  EXPECT_FALSE(removed.isNull());
  EXPECT_FALSE(dict->has(L"PICKBOX"));
  EXPECT_EQ(dict->numEntries(), 5u);
  // A second removal of the same name returns null and does not throw.
  EXPECT_TRUE(dict->remove(L"PICKBOX").isNull());
}

TEST_F(SysVarDictionaryTest, GetvarAndSetvarByNameForEachKindOfValue)
{
  OdResBufPtr rb = dict->getValue(L"pickbox", nullptr);
  EXPECT_EQ(rb->restype(), 5003);
  EXPECT_EQ(rb->getInt16(), 3);
  // The temporary buffer lives until the end of the full statement, which covers the whole call
  // that takes its raw pointer.
  dict->setValue(L"PICKBOX", nullptr, OdResBuf::newRb(5003, 10).get());
  EXPECT_EQ(dict->getValue(L"PICKBOX", nullptr)->getInt16(), 10);

  dict->setValue(L"lwdispscale", nullptr, OdResBuf::newRb(5001, 0.8).get());
  EXPECT_DOUBLE_EQ(dict->getValue(L"LWDISPSCALE", nullptr)->getDouble(), 0.8);

  dict->setValue(L"LastPoint", nullptr, OdResBuf::newRb(5009, OdGePoint3d(4, 5, 6)).get());
  EXPECT_EQ(dict->getValue(L"LASTPOINT", nullptr)->getPoint3d(), OdGePoint3d(4, 5, 6));

  dict->setValue(L"FONTALT", nullptr, OdResBuf::newRb(5005, OdString(L"txt.shx")).get());
  EXPECT_EQ(dict->getValue(L"fontalt", nullptr)->getString(), OdString(L"txt.shx"));
}

TEST_F(SysVarDictionaryTest, TheDrawingReachesTheEntrysFunctions)
{
  // Only the address matters: getShort and setShort store the pointer and never look behind it, so
  // any distinct non-null address can stand for a drawing.
  const OdDbDatabase* drawing = reinterpret_cast<const OdDbDatabase*>(&g_short);
  dict->getValue(L"PICKBOX", drawing);
  EXPECT_EQ(g_lastDb, drawing);
  dict->setValue(L"PICKBOX", const_cast<OdDbDatabase*>(drawing), OdResBuf::newRb(5003, 4).get());
  EXPECT_EQ(g_lastDb, drawing);
}

TEST_F(SysVarDictionaryTest, RefusalsAreTheKitsErrors)
{
  EXPECT_EQ(codeOf([&] { dict->getValue(L"NOSUCHVAR", nullptr); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { dict->setValue(L"NOSUCHVAR", nullptr, OdResBuf::newRb(5003, 1).get()); }), eInvalidInput);
  // A read-only entry has no setter.
  EXPECT_EQ(codeOf([&] { dict->setValue(L"DWGNAME", nullptr, OdResBuf::newRb(5005, OdString(L"x")).get()); }),
            eIsWriteProtected);
  EXPECT_EQ(dict->getValue(L"DWGNAME", nullptr)->getString(), g_text);
  // An entry without a getter.
  dict->add(L"WRITEONLY", 5003, nullptr, &setShort);
  EXPECT_EQ(codeOf([&] { dict->getValue(L"WRITEONLY", nullptr); }), eNotApplicable);
  // The setter's own refusal passes through and changes nothing.
  EXPECT_EQ(codeOf([&] { dict->setValue(L"PICKBOX", nullptr, OdResBuf::newRb(5003, 51).get()); }), eInvalidSysvarValue);
  // Still the 3 from SetUp, as setShort throws on 51 before it assigns.
  EXPECT_EQ(dict->getValue(L"PICKBOX", nullptr)->getInt16(), 3);
}

TEST_F(SysVarDictionaryTest, TakeOverInPlaceKeepsTheFormerFunctions)
{
  OdSysVarInfo* entry = dict->find(OdString(L"MtMode"));
  OdSysVarGetFn oldGet = nullptr;
  OdSysVarSetFn oldSet = nullptr;
  ASSERT_TRUE(dict->takeOver(L"MTMODE", &hostGet, &hostSet, &oldGet, &oldSet));
  EXPECT_EQ(dict->find(OdString(L"mtmode")), entry);  // the same entry object
  EXPECT_EQ(oldGet, &getShort);
  EXPECT_EQ(oldSet, &setShort);
  EXPECT_EQ(dict->getValue(L"MtMode", nullptr)->getInt16(), 42);
  // The kit's former functions still serve whoever kept them.
  oldSet(nullptr, OdResBuf::newRb(5003, 2).get());
  EXPECT_EQ(oldGet(nullptr)->getInt16(), 2);
  EXPECT_FALSE(dict->takeOver(L"NOSUCHVAR", &hostGet, &hostSet, &oldGet, &oldSet));
  // A failed take-over leaves the output pointers alone, so they still hold the functions saved by
  // the first call.
  EXPECT_EQ(oldGet, &getShort);
}

TEST_F(SysVarDictionaryTest, TakeOverByANewEntryUnderTheName)
{
  // As the application takes a drawing variable over: keep the kit's
  // functions, remove its entry, put a fresh one under the name.
  OdSysVarInfo* kitEntry = dict->find(OdString(L"LASTPOINT"));
  // Both functions are read while the entry is still registered; once the name is removed, find no
  // longer leads to it.
  const OdSysVarGetFn oldGet = kitEntry->getter();
  const OdSysVarSetFn oldSet = kitEntry->setter();
  OdRxObjectPtr removed = dict->remove(L"LASTPOINT");
  EXPECT_EQ(removed.get(), static_cast<OdRxObject*>(kitEntry));
  OdSysVarInfo* mine = dict->add(L"LASTPOINT", 5009, &hostGet, &hostSet);
  // removed still holds the old entry, so its memory cannot be reused and differing addresses
  // prove a new object.
  EXPECT_NE(mine, kitEntry);
  EXPECT_EQ(dict->find(OdString(L"lastpoint")), mine);
  oldSet(nullptr, OdResBuf::newRb(5009, OdGePoint3d(7, 8, 9)).get());
  EXPECT_EQ(oldGet(nullptr)->getPoint3d(), OdGePoint3d(7, 8, 9));
}

TEST_F(SysVarDictionaryTest, OtherObjectsAreKeptButAreNoVariables)
{
  OdSmartPtr<OdRxDictionary> stranger(new OdRxObjectImpl<OdRxDictionary>, kOdRxObjAttach);
  dict->putAt(L"STRANGER", stranger.get());
  EXPECT_EQ(dict->getAt(L"stranger").get(), static_cast<OdRxObject*>(stranger.get()));
  // getAt returns any object stored under the name, while find answers only for variable entries,
  // which is why getValue below treats the name as unknown.
  EXPECT_EQ(dict->find(OdString(L"STRANGER")), nullptr);
  EXPECT_EQ(codeOf([&] { dict->getValue(L"STRANGER", nullptr); }), eInvalidInput);
  // Putting null removes the name.
  dict->putAt(L"STRANGER", nullptr);
  EXPECT_FALSE(dict->has(L"STRANGER"));
}

TEST_F(SysVarDictionaryTest, ManyNamesStayFindableThroughGrowthAndRemoval)
{
  dict->clear();
  std::vector<OdString> names;
  for (int i = 0; i < 2000; ++i)
    names.push_back(OdString::kFormat(L"VAR%dX", i));
  for (const OdString& n : names)
    dict->add(n, 5003, &getShort, &setShort);
  EXPECT_EQ(dict->numEntries(), 2000u);
  // Takes out the even numbers, leaving VAR1X, VAR3X and so on up to VAR1999X: 1000 names.
  for (int i = 0; i < 2000; i += 2)
    EXPECT_FALSE(dict->remove(names[size_t(i)]).isNull());
  EXPECT_EQ(dict->numEntries(), 1000u);
  for (int i = 0; i < 2000; ++i) {
    OdString lower = names[size_t(i)];
    lower.makeLower();
    EXPECT_EQ(dict->find(lower) != nullptr, i % 2 == 1) << i;
  }
}

// Removals take a name out of the index in place: through a long run of
// adds and removals in a random order (names that come back among them),
// what the dictionary finds is always what a plain map holds.
TEST_F(SysVarDictionaryTest, InterleavedAddsAndRemovalsFindWhatAMapHolds)
{
  dict->clear();
  // The fixed seed repeats the same sequence on each run, so a failing step number can be
  // reproduced.
  std::mt19937 random(31);
  std::set<int> held;
  for (int step = 0; step < 6000; ++step) {
    const int n = int(random() % 300);
    const OdString name = OdString::kFormat(L"V%d", n);
    // A name not held is always added. A held one is added again about one time in three, which
    // replaces its entry and must not raise the count, and is otherwise removed.
    if (random() % 3 == 0 || held.count(n) == 0) {
      dict->add(name, 5003, &getShort, &setShort);
      held.insert(n);
    } else {
      ASSERT_FALSE(dict->remove(name).isNull()) << step;
      held.erase(n);
    }
    // The full comparison costs 300 lookups, so it runs at every 97th step and then at each of the
    // last 99.
    if (step % 97 == 0 || step > 5900) {
      ASSERT_EQ(dict->numEntries(), held.size()) << step;
      for (int k = 0; k < 300; ++k)
        ASSERT_EQ(dict->has(OdString::kFormat(L"v%d", k)), held.count(k) == 1) << "step " << step << " name " << k;
    }
  }
}

TEST_F(SysVarDictionaryTest, EntriesAreReferenceCountedByTheDictionary)
{
  OdSysVarInfoPtr entry(new OdRxObjectImpl<OdSysVarInfo>(5003, &getShort, &setShort), kOdRxObjAttach);
  dict->putAt(L"COUNTED", entry.get());
  // One reference is held by entry and one by the dictionary.
  EXPECT_EQ(entry->numRefs(), 2);
  // The returned pointer is a temporary that lets go at the end of this statement, so only the
  // reference held by entry is left.
  dict->remove(L"COUNTED");
  EXPECT_EQ(entry->numRefs(), 1);
}

namespace {
OdResBufPtr byNameGet(const OdDbDatabase*, const OdString& name) { return OdResBuf::newRb(5005, name); }
OdString g_byNameSet;
void byNameSet(OdDbDatabase*, const OdString& name, const OdResBuf* v) { g_byNameSet = name + L"=" + v->getString(); }
// A named array with static storage, because a string literal itself cannot be a template
// argument.
constexpr OdChar kFILLMODE[] = L"FILLMODE";
} // namespace

TEST_F(SysVarDictionaryTest, ByNameEntryFunctionsForKitVariables)
{
  // Each template instance is a plain function of the entry's signature with the name fixed at
  // compile time, so one by-name function can serve many variables.
  dict->add(kFILLMODE, 5005, &odSysVarGetByName<kFILLMODE, &byNameGet>, &odSysVarSetByName<kFILLMODE, &byNameSet>);
  // The name handed on is the template argument, so the lookup as fillmode still yields FILLMODE.
  EXPECT_EQ(dict->getValue(L"fillmode", nullptr)->getString(), OdString(L"FILLMODE"));
  dict->setValue(L"FillMode", nullptr, OdResBuf::newRb(5005, OdString(L"1")).get());
  EXPECT_EQ(g_byNameSet, OdString(L"FILLMODE=1"));
}

// Uses no fixture, so the dictionary is neither cleared nor filled here.
TEST(SysVarDictionaryLife, GoesWithTheKit)
{
  EXPECT_NE(odSysVarDictionary(), nullptr);
  EXPECT_TRUE(odrxSysRegistry()->has(L"ODDB_SYSVARDICT"));
}
