// The checked-in table of system variables as the generator hands it to the
// code: integrity, the counts that the variable families are built on, the
// validity tests, the look-ups and the X-macro lists.
#include "CJxSysVarTable.h"
#include "JxSysVarList.h"
#include <OdDb.h>
#include <OdDbDate.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>
#include <limits>
#include <set>
#include <string>
#include <vector>

using D = CJxSysVarDescriptor;
using Row = const CJxSysVarDescriptor&;

namespace {

// Collects the table rows that satisfy the predicate, in table order. The wrappers refer to the
// table's own rows, not to copies, so a caller can take a row's address and compare it with what
// byId or byName returns, as the look-up test does. Tests that want the whole table pass a
// predicate that returns true.
std::vector<std::reference_wrapper<const D>> rowsWhere(const std::function<bool(Row)>& pred)
{
  std::vector<std::reference_wrapper<const D>> out;
  // The table is a half-open range of contiguous rows: end() is one past the last row and must not
  // be dereferenced.
  for (const D* r = CJxSysVarTable::begin(); r != CJxSysVarTable::end(); ++r)
    if (pred(*r))
      out.push_back(*r);
  return out;
}

// The count comes from the length of the collected list, so no match gives 0. The cast to int lets
// it be compared with the signed expected counts.
int countWhere(const std::function<bool(Row)>& pred) { return int(rowsWhere(pred).size()); }

// Both ends belong to the range: inIds(r, 4504, 4506) holds for three ids.
bool inIds(Row r, int lo, int hi) { return r.id >= lo && r.id <= hi; }
// Kinds whose values belong to the application and not to a drawing.
// OwnersAndKitValuesMatchTheKinds requires a store for exactly these rows, so a new
// application-wide kind has to be added here as well.
bool appWide(Row r) { return r.kind == D::Kind::App || r.kind == D::Kind::KitHost; }
// Leaves out MENUNAME, which has a kind of its own. The count of drawing accessors therefore adds
// the Menu kind explicitly: 34 per-drawing, 36 taken over and 1 make 71.
bool drawingHeld(Row r) { return r.kind == D::Kind::Drawing || r.kind == D::Kind::Quasi; }

} // namespace

// --- compile-time use, as the variable families will use it -----------------

static_assert(CJxSysVarTable::byId(4132)->type == D::Type::Short);
// 4409 is one of the ids left free inside the application range. The look-up has to yield null for
// it in a constant expression too, otherwise the build stops here.
static_assert(CJxSysVarTable::byId(4409) == nullptr);
// A row has a name and a key, and they differ for this variable: the name has an underscore and
// the key a hyphen. Both look-ups have to end at the same row, and the lower-case spelling shows
// that byName ignores case at compile time as well.
static_assert(CJxSysVarTable::byName(L"re_init") == CJxSysVarTable::byId(4299));
static_assert(CJxSysVarTable::byKey(L"RE-INIT") == CJxSysVarTable::byId(4299));
// Takes the upper bound from both sides: 100 is the last accepted value of 4132 and 101 the first
// refused one. The id is a template argument, so the test is chosen at compile time.
static_assert(CJxSysVarTable::isValid<4132>(short(100)) && !CJxSysVarTable::isValid<4132>(short(101)));
// The same for 4138, whose last accepted value is 21.
static_assert(CJxSysVarTable::isValid<4138>(short(21)) && !CJxSysVarTable::isValid<4138>(short(22)));
static_assert(CJxSysVarTable::isValid<4145>(0));  // AUTONEWNAME takes any text

// --- integrity ----------------------------------------------------------------

TEST(SysVarTable, IdsAscendUniqueAndLieInTheirKindsRange)
{
  // Keeps the ids seen for the gap checks after the loop. Strictly ascending order already rules
  // out duplicates, so the insert check states the uniqueness on its own.
  std::set<int> ids;
  // The smallest id in the table is -1, that of MENUNAME, so the start value has to lie below it
  // for the first row to pass the strict comparison.
  int previous = -2;
  for (Row r : rowsWhere([](Row) { return true; })) {
    EXPECT_GT(r.id, previous) << "row " << r.id;
    previous = r.id;
    EXPECT_TRUE(ids.insert(r.id).second);
    // The ranges are not all disjoint: the undo-only ids 4504 to 4506 lie inside the span 4474 to
    // 4531 of the taken-over variables. For an id in that span, the kind and not the number tells
    // which group the row belongs to.
    switch (r.kind) {
    case D::Kind::Menu: EXPECT_EQ(r.id, -1); break;
    case D::Kind::Drawing: EXPECT_TRUE(inIds(r, 4098, 4131)) << r.id; break;
    case D::Kind::App: EXPECT_TRUE(inIds(r, 4132, 4473)) << r.id; break;
    case D::Kind::Quasi: EXPECT_TRUE(inIds(r, 4474, 4531)) << r.id; break;
    case D::Kind::KitHost: EXPECT_TRUE(inIds(r, 4532, 4589)) << r.id; break;
    case D::Kind::UndoOnly:
      EXPECT_TRUE(inIds(r, 4504, 4506) || inIds(r, 4590, 4598)) << r.id;
      break;
    }
  }
  // Every id of the per-drawing, application and kit host ranges is used
  // except the gaps the table leaves on purpose.
  const std::set<int> gaps = {4409, 4437};
  // The two sides compare presence in the table with absence from the gaps, so a missing id and a
  // filled gap both fail. The span holds 376 ids; less the two gaps that leaves 374, the 34
  // per-drawing and 340 application-wide variables.
  for (int id = 4098; id <= 4473; ++id)
    EXPECT_EQ(ids.count(id) == 1, gaps.count(id) == 0) << id;
  // These 67 ids have no gap: 58 kit host variables followed by 9 undo-only rows. The other three
  // undo-only rows are 4504 to 4506, checked in the loop above.
  for (int id = 4532; id <= 4598; ++id)
    EXPECT_EQ(ids.count(id), 1u) << id;
  // Ids that must stay unused: the neighbours just outside the used ranges and some holes within
  // the taken-over span. That span is only partly filled, so it gets samples here and not a loop.
  for (int id : {4097, 4599, 4600, 4601, 4481, 4487, 4503, 4518, 4520, 4526})
    EXPECT_EQ(ids.count(id), 0u) << id;
}

// Folds each spelling with the table's own fold before comparing. Two names that differ only in
// case would be the same name to a look-up that ignores case, and one of the rows could not be
// reached.
TEST(SysVarTable, NamesAndKeysAreUniqueWithoutRegardToCase)
{
  std::set<std::wstring> names, keys;
  for (Row r : rowsWhere([](Row) { return true; })) {
    std::wstring n(r.name), k(r.key);
    for (auto& c : n) c = CJxSysVarTable::fold(c);
    for (auto& c : k) c = CJxSysVarTable::fold(c);
    EXPECT_TRUE(names.insert(n).second) << n;
    // An undo-only row cannot be found by key, so its key takes no part in the uniqueness rule.
    if (r.isRegistered()) {
      EXPECT_TRUE(keys.insert(k).second) << k;
    }
    // Compares the unfolded spellings, so a key that differs from its name just in case fails too.
    // Only 4299 may differ, with the name RE_INIT and the key RE-INIT.
    EXPECT_EQ(std::wstring(r.key) != std::wstring(r.name), r.id == 4299) << n;
  }
}

// Gathers the names that contain a lower-case letter and compares the whole set, so a name
// flattened to capitals and a newly mixed one both show up. The spelling matters beyond display,
// because the X-macro lists paste it into identifiers such as getMtMode.
TEST(SysVarTable, NamesThatAreNotAllCapitalsKeepTheirLetters)
{
  const std::set<std::wstring> mixed = {L"R12SaveDeviation", L"R12SaveAccuracy", L"AcisSaveAsMode",
                                        L"AcisProxyMode", L"DxfTextAdjustAlignment",
                                        L"RecomputeDimBlocksRequired", L"MtMode"};
  std::set<std::wstring> found;
  for (Row r : rowsWhere([](Row) { return true; })) {
    std::wstring n(r.name);
    for (wchar_t c : n)
      if (c >= L'a' && c <= L'z') {
        // One lower-case letter is enough, so the scan of this name ends here.
        found.insert(n);
        break;
      }
  }
  EXPECT_EQ(found, mixed);
}

// Guards against a default or a limit being changed without the other: a variable would then start
// with a value that its own setter test refuses.
TEST(SysVarTable, EveryDefaultPassesItsOwnCheck)
{
  for (Row r : rowsWhere([](Row) { return true; })) {
    // These rows get their value from the kit, so the table has no start value of its own to test.
    if (r.defaultValue.fromKit)
      continue;
    // An empty default has to be an empty string and not a null pointer, since readers build a
    // string straight from the pointer.
    if (r.type == D::Type::String) {
      EXPECT_NE(r.defaultValue.text, nullptr) << r.id;
    }
    // Only these two kinds of test can be decided from the number alone. Folder and object tests
    // depend on things outside the table and are left out.
    if (r.check.kind == D::CheckKind::Range || r.check.kind == D::CheckKind::Values) {
      EXPECT_TRUE(r.check.accepts(r.defaultValue.x)) << r.id;
    }
  }
}

// Ties the columns of a row to its kind. The comparisons are equalities between two conditions, so
// each works in both directions: a kit host row without a conversion fails, and so does another
// row that has one.
TEST(SysVarTable, OwnersAndKitValuesMatchTheKinds)
{
  for (Row r : rowsWhere([](Row) { return true; })) {
    const bool kitValue = r.kind == D::Kind::Menu || r.kind == D::Kind::Quasi || r.kind == D::Kind::UndoOnly;
    EXPECT_EQ(r.defaultValue.fromKit, kitValue) << r.id;
    // Variables held by a drawing, MENUNAME and the undo-only rows have no application store; each
    // application-wide row must name one.
    EXPECT_EQ(r.store == D::Store::None, !appWide(r)) << r.id;
    EXPECT_EQ(r.conversion != D::Conversion::None, r.kind == D::Kind::KitHost) << r.id;
    // CTAB is the drawing's current layout when the kit keeps no CTAB.
    EXPECT_EQ(r.setter == D::Setter::Taken, r.kind == D::Kind::Quasi && r.id != 4475) << r.id;
    // The kit host variables are all writable, which is why the counts below have no read-only
    // entry for them.
    if (r.kind == D::Kind::KitHost) {
      EXPECT_FALSE(r.readOnly) << r.id;
    }
  }
}

// --- counts stated for the families of variables ------------------------------

struct StatedCount {
  // Label of the count; it serves as the printed form of the parameter and as the message when the
  // count is wrong.
  const char* what;
  // Decides which rows are counted. It may capture values, as the predicates built by type() do.
  std::function<bool(Row)> pred;
  // Number of matching rows the table must have. A variable added to the table usually changes
  // several of these at once: its kind, its type and its store.
  int expected;
};

// GoogleTest finds this overload through the namespace of StatedCount, so it has to stay in the
// same namespace as the type. Without it, a failing parameter would be printed as raw bytes.
void PrintTo(const StatedCount& c, std::ostream* os) { *os << c.what; }

// Needs no set-up: the table is constant data, so the cases are independent of each other and of
// their order.
class SysVarCounts : public ::testing::TestWithParam<StatedCount> {};

// Runs once per entry of kStatedCounts, so one wrong count does not hide the others.
TEST_P(SysVarCounts, Match)
{
  EXPECT_EQ(countWhere(GetParam().pred), GetParam().expected) << GetParam().what;
}

namespace {

using T = D::Type;
// Builds a predicate for rows of one type that also satisfy a second condition, which by default
// accepts any row. Both parts are captured by value, because the result is kept in kStatedCounts
// long after this call has returned. The type is tested first, so the second condition sees only
// rows of that type.
std::function<bool(Row)> type(T t, std::function<bool(Row)> and_ = [](Row) { return true; })
{
  return [t, and_](Row r) { return r.type == t && and_(r); };
}
// Instances of the application form of the setter core with a setter of the
// common pattern: ids 4132-4436 and the kit host variables.
bool appCore4436(Row r)
{
  // The bound on the id applies to the App kind alone. Kit host ids start at 4532, so a common
  // bound of 4436 would drop all of them. Setters that wrap a core instance are not counted here
  // but in an entry of their own.
  return r.setter == D::Setter::Core && ((r.kind == D::Kind::App && r.id <= 4436) || r.kind == D::Kind::KitHost);
}
// Splits the replayed rows into two disjoint groups by where undo puts the value back: 65 on the
// drawing and 398 on the host services give the 463 replayed rows.
bool replayedBy(Row r, bool drawing) { return r.isReplayed() && r.isPerDrawing() == drawing; }
// Narrower than having a store: transient values and those the kit host keeps as text are
// excluded. The 398 application-wide rows divide into 287 stored, 53 transient and 58 of the kit
// host.
bool stored(Row r) { return r.store == D::Store::Saved || r.store == D::Store::Loaded; }

// Many entries are parts of one total and can be checked against each other. The registered rows
// are 1 + 340 + 34 + 36 + 58 = 469, and the application-wide types are 31 + 1 + 255 + 30 + 2 + 11
// + 65 + 1 + 1 + 1 = 398. When a variable is added, adjust the total and the parts together; if
// such a sum no longer closes, an entry was missed.
const StatedCount kStatedCounts[] = {
  // The table and its groups.
  {"registered variables", [](Row r) { return r.isRegistered(); }, 469},
  {"read-only variables", [](Row r) { return r.readOnly; }, 96},
  {"MENUNAME", [](Row r) { return r.kind == D::Kind::Menu; }, 1},
  {"application-wide", [](Row r) { return r.kind == D::Kind::App; }, 340},
  {"application-wide read-only", [](Row r) { return r.kind == D::Kind::App && r.readOnly; }, 61},
  {"per-drawing", [](Row r) { return r.kind == D::Kind::Drawing; }, 34},
  {"per-drawing read-only", [](Row r) { return r.kind == D::Kind::Drawing && r.readOnly; }, 17},
  {"taken over", [](Row r) { return r.kind == D::Kind::Quasi; }, 36},
  {"taken over read-only", [](Row r) { return r.kind == D::Kind::Quasi && r.readOnly; }, 17},
  {"kit host", [](Row r) { return r.kind == D::Kind::KitHost; }, 58},
  {"undo-only opcodes", [](Row r) { return r.kind == D::Kind::UndoOnly; }, 12},
  // Undo replay cases: 463 rows, 65 on the drawing and 398 on the host services.
  {"replayed", [](Row r) { return r.isReplayed(); }, 463},
  {"replayed on the drawing", [](Row r) { return replayedBy(r, true); }, 65},
  {"replayed on the host services", [](Row r) { return replayedBy(r, false); }, 398},
  {"drawing replay short", type(T::Short, [](Row r) { return replayedBy(r, true); }), 18},
  {"drawing replay signed char", type(T::SChar, [](Row r) { return replayedBy(r, true); }), 1},
  {"drawing replay bool", type(T::Bool, [](Row r) { return replayedBy(r, true); }), 7},
  {"drawing replay double", type(T::Double, [](Row r) { return replayedBy(r, true); }), 13},
  {"drawing replay OdString", type(T::String, [](Row r) { return replayedBy(r, true); }), 8},
  {"drawing replay OdGePoint2d", type(T::Point2d, [](Row r) { return replayedBy(r, true); }), 3},
  {"drawing replay OdGePoint3d", type(T::Point3d, [](Row r) { return replayedBy(r, true); }), 5},
  {"drawing replay OdGeVector3d", type(T::Vector3d, [](Row r) { return replayedBy(r, true); }), 4},
  {"drawing replay OdDbDate", type(T::Date, [](Row r) { return replayedBy(r, true); }), 4},
  {"drawing replay OdDbObjectId", type(T::ObjectId, [](Row r) { return replayedBy(r, true); }), 1},
  {"drawing replay OdCodePageId", type(T::CodePage, [](Row r) { return replayedBy(r, true); }), 1},
  // Application-wide accessors by type (ids 4132-4473 and 4532-4589).
  {"app bool", type(T::Bool, appWide), 31},
  {"app signed char", type(T::SChar, appWide), 1},
  {"app short", type(T::Short, appWide), 255},
  {"app int", type(T::Int, appWide), 30},
  {"app unsigned int", type(T::UInt, appWide), 2},
  {"app double", type(T::Double, appWide), 11},
  {"app OdString (string destructors)", type(T::String, appWide), 65},
  {"app OdGePoint2d", type(T::Point2d, appWide), 1},
  {"app LineWeight", type(T::LineWeight, appWide), 1},
  {"app ProxyImage", type(T::ProxyImage, appWide), 1},
  // Declarations of ids 4132-4436.
  {"declared 4132-4436", [](Row r) { return r.kind == D::Kind::App && r.id <= 4436; }, 304},
  {"declared short", type(T::Short, [](Row r) { return r.kind == D::Kind::App && r.id <= 4436; }), 201},
  {"declared short read-only", type(T::Short, [](Row r) { return r.kind == D::Kind::App && r.id <= 4436 && r.readOnly; }), 11},
  {"declared int", type(T::Int, [](Row r) { return r.kind == D::Kind::App && r.id <= 4436; }), 29},
  {"declared int read-only", type(T::Int, [](Row r) { return r.kind == D::Kind::App && r.id <= 4436 && r.readOnly; }), 1},
  {"declared bool", type(T::Bool, [](Row r) { return r.kind == D::Kind::App && r.id <= 4436; }), 16},
  {"declared double", type(T::Double, [](Row r) { return r.kind == D::Kind::App && r.id <= 4436; }), 8},
  {"declared OdString", type(T::String, [](Row r) { return r.kind == D::Kind::App && r.id <= 4436; }), 49},
  {"declared OdString read-only", type(T::String, [](Row r) { return r.kind == D::Kind::App && r.id <= 4436 && r.readOnly; }), 14},
  {"declared read-only 4410-4436", [](Row r) { return r.kind == D::Kind::App && r.readOnly && r.id <= 4436; }, 27},
  {"declared 4438-4473", [](Row r) { return r.kind == D::Kind::App && r.id >= 4438; }, 36},
  {"declared 4438-4473 writable", [](Row r) { return r.kind == D::Kind::App && r.id >= 4438 && !r.readOnly; }, 2},
  // Application setter core instances for 4132-4436 and 4532-4589.
  {"core instances", appCore4436, 349},
  {"core short", type(T::Short, appCore4436), 230},
  {"core int", type(T::Int, appCore4436), 26},
  {"core unsigned int", type(T::UInt, appCore4436), 2},
  {"core signed char", type(T::SChar, appCore4436), 1},
  {"core bool", type(T::Bool, appCore4436), 31},
  {"core LineWeight", type(T::LineWeight, appCore4436), 1},
  {"core ProxyImage", type(T::ProxyImage, appCore4436), 1},
  {"core double", type(T::Double, appCore4436), 11},
  {"core OdString", type(T::String, appCore4436), 45},
  {"core OdGePoint2d", type(T::Point2d, appCore4436), 1},
  {"core instances 4438-4473", [](Row r) { return r.kind == D::Kind::App && r.id >= 4438 && r.setter == D::Setter::Core; }, 35},
  {"setters around a core instance", [](Row r) { return r.setter == D::Setter::Wrap; }, 5},
  // Per-drawing and taken-over setters and getters.
  {"per-drawing core instances", [](Row r) { return r.kind == D::Kind::Drawing && r.setter == D::Setter::Core; }, 29},
  {"per-drawing own getters", [](Row r) { return r.kind == D::Kind::Drawing && r.getter == D::Getter::Own; }, 9},
  {"per-drawing own setters", [](Row r) { return r.kind == D::Kind::Drawing && r.setter != D::Setter::Core; }, 5},
  {"taken-over getter cores", [](Row r) { return r.kind == D::Kind::Quasi && r.getter == D::Getter::Taken; }, 30},  // and CTAB, the current layout
  {"drawing accessors (per-drawing, taken over, MENUNAME)", [](Row r) { return drawingHeld(r) || r.kind == D::Kind::Menu; }, 71},
  {"per-drawing short", type(T::Short, [](Row r) { return r.kind == D::Kind::Drawing; }), 12},
  {"per-drawing double", type(T::Double, [](Row r) { return r.kind == D::Kind::Drawing; }), 12},
  {"per-drawing OdString", type(T::String, [](Row r) { return r.kind == D::Kind::Drawing; }), 7},
  {"per-drawing OdGePoint3d", type(T::Point3d, [](Row r) { return r.kind == D::Kind::Drawing; }), 3},
  {"taken over bool", type(T::Bool, [](Row r) { return r.kind == D::Kind::Quasi; }), 7},
  {"taken over short", type(T::Short, [](Row r) { return r.kind == D::Kind::Quasi; }), 8},
  {"taken over double", type(T::Double, [](Row r) { return r.kind == D::Kind::Quasi; }), 7},
  {"taken over OdString", type(T::String, [](Row r) { return r.kind == D::Kind::Quasi; }), 4},
  {"taken over OdGePoint2d", type(T::Point2d, [](Row r) { return r.kind == D::Kind::Quasi; }), 3},
  {"taken over OdGePoint3d", type(T::Point3d, [](Row r) { return r.kind == D::Kind::Quasi; }), 2},
  // Computed application variables and the accessor groups by id range.
  {"computed application variables", [](Row r) { return r.kind == D::Kind::App && (r.getter == D::Getter::Own || r.setter != D::Setter::Core); }, 33},
  {"accessors 4132-4211", [](Row r) { return r.kind == D::Kind::App && r.id <= 4211; }, 80},
  {"accessors 4212-4345", [](Row r) { return r.kind == D::Kind::App && inIds(r, 4212, 4345); }, 134},
  {"4212-4345 departing from the pattern", [](Row r) {
     // The three conditions are joined by "or", so a row that departs in several ways still counts
     // once. A folder test counts as a departure even when getter and setter follow the pattern.
     return r.kind == D::Kind::App && inIds(r, 4212, 4345) &&
            (r.getter != D::Getter::Held || r.setter != D::Setter::Core || r.check.kind == D::CheckKind::Folder); }, 6},
  {"4346-4473 computed getter and setter", [](Row r) {
     // This entry and the next divide the rows with a computed getter by their setter, so no row
     // is in both: 5 + 19 = 24 rows from 4346 on compute their value.
     return r.kind == D::Kind::App && r.id >= 4346 && r.getter == D::Getter::Own && r.setter != D::Setter::Core; }, 5},
  {"4346-4473 computed getter only", [](Row r) {
     return r.kind == D::Kind::App && r.id >= 4346 && r.getter == D::Getter::Own && r.setter == D::Setter::Core; }, 19},
  // Stored application variables.
  {"stored", stored, 287},
  {"saved", [](Row r) { return r.store == D::Store::Saved || r.store == D::Store::Kit; }, 343},
  {"loaded only", [](Row r) { return r.store == D::Store::Loaded; }, 2},
  {"transient", [](Row r) { return r.store == D::Store::Transient; }, 53},
  {"stored short", type(T::Short, stored), 190},
  {"stored bool", type(T::Bool, stored), 16},
  {"stored int", type(T::Int, stored), 29},
  {"stored double", type(T::Double, stored), 8},
  {"stored OdString", type(T::String, stored), 44},
  {"transient OdString", type(T::String, [](Row r) { return r.store == D::Store::Transient; }), 19},
  {"transient short", type(T::Short, [](Row r) { return r.store == D::Store::Transient; }), 32},
  {"kit host by text", [](Row r) { return r.store == D::Store::Kit; }, 58},
  {"ConvertToODTBOOL", [](Row r) { return r.conversion == D::Conversion::ToODTBOOL; }, 12},
  {"ConvertTobool", [](Row r) { return r.conversion == D::Conversion::Tobool; }, 3},
  {"ConvertToOdInt16", [](Row r) { return r.conversion == D::Conversion::ToOdInt16; }, 33},
  {"ConvertToOdString", [](Row r) { return r.conversion == D::Conversion::ToOdString; }, 2},
};

// Makes a separate test of each entry, with the prefix Stated in its name.
INSTANTIATE_TEST_SUITE_P(Stated, SysVarCounts, ::testing::ValuesIn(kStatedCounts));

} // namespace

// --- validity tests -------------------------------------------------------------

struct CheckCase {
  // Name of the variable as byName takes it, so case does not matter.
  const wchar_t* name;
  // A double for variables of all types, since that is what the check of a row is called with.
  double value;
  // The verdict expected from the table alone; no setter is called and nothing is stored.
  bool accepted;
};

// Turns the wide name into UTF-8, because a narrow stream does not print wide text as text. A
// failing case then reads, for example, as "APERTURE 51 refused", where the last word is the
// expected verdict.
void PrintTo(const CheckCase& c, std::ostream* os)
{
  *os << OdString(c.name).toUtf8() << " " << c.value << (c.accepted ? " accepted" : " refused");
}

// Carries the parameter only; the cases read the constant table and share no state.
class SysVarChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SysVarChecks, AsStated)
{
  const D* d = CJxSysVarTable::byName(GetParam().name);
  // Stops the case when the name is not in the table, because the next line dereferences the row.
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->check.accepts(GetParam().value), GetParam().accepted);
}

namespace {
// Most limits are given as pairs around the edge: APERTURE refuses 0 and 51 and accepts 1 and 50.
// Variables with a list of values also get numbers from the holes of the list: LWDEFAULT accepts 0
// and 53 but refuses 1, 10 and 54, which a plain range from -3 to 211 would let through. Negative
// values for OSNAPZ or TREEMAX show that no lower limit at zero applies there. When a limit in the
// table changes, both sides of its pair have to move.
const CheckCase kCheckCases[] = {
  {L"3DMSENSITIVITY", 0, true}, {L"3DMSENSITIVITY", 100, true}, {L"3DMSENSITIVITY", 101, false}, {L"3DMSENSITIVITY", -1, false},
  {L"APERTURE", 0, false}, {L"APERTURE", 51, false}, {L"APERTURE", 1, true}, {L"APERTURE", 50, true},
  {L"DYNMODE", -3, true}, {L"DYNMODE", 3, true}, {L"DYNMODE", -4, false}, {L"DYNMODE", 4, false},
  {L"OSMODE", 0, true}, {L"OSMODE", 32767, true}, {L"OSMODE", -1, false},
  {L"DTTOOLAREA", 0, true}, {L"DTTOOLAREA", 1, false}, {L"DTTOOLAREASTYLE", 1, false},
  {L"CMDINPUTHISTORYMAX", -5, true}, {L"DRAGP1", 0, true}, {L"DRAGP2", -1, true},
  {L"LWDISPSCALE", 0.1, true}, {L"LWDISPSCALE", 1.0, true}, {L"LWDISPSCALE", 0.09, false}, {L"LWDISPSCALE", 1.01, false},
  {L"LWDEFAULT", -3, true}, {L"LWDEFAULT", 0, true}, {L"LWDEFAULT", 53, true}, {L"LWDEFAULT", 211, true},
  {L"LWDEFAULT", -4, false}, {L"LWDEFAULT", 1, false}, {L"LWDEFAULT", 10, false}, {L"LWDEFAULT", 54, false}, {L"LWDEFAULT", 212, false},
  {L"ACISOUTVER", 15, true}, {L"ACISOUTVER", 21, true}, {L"ACISOUTVER", 70, true},
  {L"ACISOUTVER", 0, false}, {L"ACISOUTVER", 16, false}, {L"ACISOUTVER", 22, false}, {L"ACISOUTVER", 71, false},
  {L"PICKBOX", 5, true}, {L"PICKBOX", 51, false},
  {L"HIGHLIGHTCOLOR", 254, true}, {L"HIGHLIGHTCOLOR", 255, false}, {L"SAVETIME", 600, true}, {L"SAVETIME", 601, false},
  {L"RASTERTHRESHOLD", 2000, true}, {L"RASTERTHRESHOLD", 2001, false}, {L"SAVEFILTERINDEX", 29, true}, {L"SAVEFILTERINDEX", 30, false},
  {L"LAYLOCKFADECTL", -90, true}, {L"LAYLOCKFADECTL", 90, true}, {L"LAYLOCKFADECTL", -91, false}, {L"LAYLOCKFADECTL", 91, false},
  {L"POLYSIDES", 3, true}, {L"POLYSIDES", 1024, true}, {L"POLYSIDES", 2, false}, {L"POLYSIDES", 1025, false},
  {L"SSMPOLLTIME", 20, true}, {L"SSMPOLLTIME", 600, true}, {L"SSMPOLLTIME", 19, false}, {L"SSMPOLLTIME", 601, false},
  {L"RCLICKCONTEXTMENUTIME", 100, true}, {L"RCLICKCONTEXTMENUTIME", 10000, true}, {L"RCLICKCONTEXTMENUTIME", 99, false}, {L"RCLICKCONTEXTMENUTIME", 10001, false},
  {L"MAXSORT", 0, true}, {L"MAXSORT", 32767, true}, {L"MAXSORT", -1, false},
  {L"RASTERDPI", 99, false}, {L"RASTERDPI", 100, true}, {L"RASTERDPI", 32767, true},
  {L"OSOPTIONS", -1, false}, {L"SAVETIME", -1, false},
  {L"HPOBJWARNING", -1, true}, {L"OSNAPZ", -7, true}, {L"TREEMAX", -1, true},
  {L"GFCLRLUM", 0.0, true}, {L"GFCLRLUM", 1.0, true}, {L"HPGAPTOL", 5000.0, true}, {L"HPGAPTOL", 5000.5, false},
  {L"PANSCALE", 0.0, true}, {L"PANSCALE", -0.5, false}, {L"POLARDIST", -1e-9, false},
  {L"RE_INIT", 16, true}, {L"RE_INIT", 17, false}, {L"OSNAPHATCH", 2, false}, {L"SELECTBOX", 51, true},
  {L"TSPACEFAC", 0.25, true}, {L"TSPACEFAC", 4.0, true}, {L"TSPACEFAC", 0.2, false}, {L"TSPACEFAC", 4.5, false},
  {L"POLARANG", 0.0, true}, {L"POLARANG", 360.0, true}, {L"POLARANG", -1.0, false}, {L"POLARANG", 361.0, false},
  {L"ZINSCALE", 0.0, true}, {L"ZINSCALE", -0.1, false}, {L"ZOUTSCALE", -3, false},
  {L"VSEDGEJITTER", -3, true}, {L"VSEDGEJITTER", 3, true}, {L"VSEDGEJITTER", -4, false}, {L"VSEDGEJITTER", 4, false},
  {L"VSEDGEOVERHANG", -100, true}, {L"VSFACEHIGHLIGHT", 100, true}, {L"VSFACEOPACITY", -101, false}, {L"VSFACEOPACITY", 101, false},
  {L"VTDURATION", 5000, true}, {L"VTDURATION", 5001, false}, {L"WINDOWAREACOLOR", 1, true}, {L"WINDOWAREACOLOR", 255, true},
  {L"WINDOWAREACOLOR", 0, false}, {L"WINDOWAREACOLOR", 256, false}, {L"ZOOMFACTOR", 3, true}, {L"ZOOMFACTOR", 100, true},
  {L"ZOOMFACTOR", 2, false}, {L"ZOOMFACTOR", 101, false}, {L"VTFPS", 0, false}, {L"VTFPS", 31, false},
  {L"VSEDGESMOOTH", 180, true}, {L"VSEDGESMOOTH", 181, false},
  {L"VSOBSCUREDLTYPE", 0, true}, {L"VSINTERSECTIONLTYPE", 0, false}, {L"VSOBSCUREDLTYPE", 11, true}, {L"VSINTERSECTIONLTYPE", 12, false},
  {L"APILANGUAGE", 0, true}, {L"APILEVEL", 32767, true}, {L"APILANGUAGE", -1, false},
  {L"EXPERT", 5, true}, {L"EXPERT", 6, false}, {L"EXPERT", -1, false}, {L"TRIMMODE", -1, false}, {L"TRIMMODE", 2, false},
  {L"UOSNAP", 2, false}, {L"ACTRECORDERSTATE", 2, true}, {L"ACTRECORDERSTATE", 3, false}, {L"SCREENBOXES", -9, true},
  {L"CDEFAULTCOLOR", 16777215, true}, {L"CDEFAULTCOLOR", 16777216, false}, {L"XFADECTL", 90, true}, {L"XFADECTL", 91, false},
  // Per-drawing checks.
  {L"CMDECHO", 2, false}, {L"CIRCLERAD", -1.0, false}, {L"HPANG", 6.3, false}, {L"HPDRAWORDER", 4, true},
  {L"CMDACTIVE", 127, true}, {L"CMDACTIVE", 128, false},
};
INSTANTIATE_TEST_SUITE_P(Stated, SysVarChecks, ::testing::ValuesIn(kCheckCases));
} // namespace

// A real that is not finite passes no test, ranged or not.
TEST(SysVarTable, ValuesThatAreNotFinitePassNoTest)
{
  // A NaN needs care in a range test: both "below the minimum" and "above the maximum" are false
  // for it, so a test that only looks for those two would accept it. The infinities matter where a
  // range is open at one end.
  const double inf = std::numeric_limits<double>::infinity();
  for (const double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf})
    for (const wchar_t* n : {L"TSPACEFAC", L"LWDISPSCALE", L"CIRCLERAD", L"HPANG", L"POLARANG", L"OFFSETDIST"})
      EXPECT_FALSE(CJxSysVarTable::byName(n)->check.accepts(v)) << std::wstring(n).size() << " " << v;
  // The counterpart to the refusals: a very large but finite radius passes, so infinity is refused
  // for not being finite and not because of an upper limit.
  EXPECT_TRUE(CJxSysVarTable::byName(L"CIRCLERAD")->check.accepts(1e300));
}

// Whether a folder or an object is acceptable cannot be read from a number, so the row only names
// the kind of test. The total of 3 shows that LOGFILEPATH, SAVEFILEPATH and CTAB are the only such
// rows; a further one needs an owner that carries out its test.
TEST(SysVarTable, FolderAndObjectTestsAreLeftToTheOwner)
{
  EXPECT_EQ(CJxSysVarTable::byName(L"LOGFILEPATH")->check.kind, D::CheckKind::Folder);
  EXPECT_EQ(CJxSysVarTable::byName(L"SAVEFILEPATH")->check.kind, D::CheckKind::Folder);
  EXPECT_EQ(CJxSysVarTable::byName(L"CTAB")->check.kind, D::CheckKind::ObjectOpens);
  EXPECT_EQ(countWhere([](Row r) { return r.check.kind == D::CheckKind::Folder || r.check.kind == D::CheckKind::ObjectOpens; }), 3);
}

// --- defaults ---------------------------------------------------------------------

TEST(SysVarTable, BuiltInDefaults)
{
  // Reads the numeric part of a default. The result of the look-up is used without a null test, so
  // the name has to be one that the table holds.
  auto num = [](const wchar_t* n) { return CJxSysVarTable::byName(n)->defaultValue.x; };
  // For rows with a text default only: building a std::wstring from a null pointer is undefined,
  // and numeric rows need not have a text.
  auto text = [](const wchar_t* n) { return std::wstring(CJxSysVarTable::byName(n)->defaultValue.text); };
  EXPECT_EQ(text(L"AUTONEWNAME"), L"NONAME_");
  EXPECT_EQ(num(L"ZOUTSCALE"), 2.0);
  EXPECT_EQ(num(L"POLARANG"), 90.0);
  EXPECT_EQ(num(L"VSFACEOPACITY"), -60);
  EXPECT_EQ(num(L"CONSTRAINTBARMODE"), 4095);
  EXPECT_EQ(num(L"CDEFAULTCOLOR"), 16291880);
  EXPECT_EQ(num(L"COPTIONSCOLOR"), 355510);
  EXPECT_EQ(num(L"ACTDB"), -1);
  EXPECT_EQ(text(L"CPROFILE"), L"<<Unnamed Profile>>");
  EXPECT_EQ(text(L"VSMONOCOLOR"), L"RGB:255,255,255");
  EXPECT_EQ(text(L"MTEXTED"), L"Internal");
  // An empty default is still a text, and must compare equal to an empty string.
  EXPECT_EQ(text(L"LOGFILEPATH"), L"");
  // Kit host fallbacks of the settings.
  EXPECT_EQ(num(L"OSMODE"), 37);
  // The line weight is kept here as its plain number; DefaultsStartHeldValuesOfEveryType checks
  // that the same default becomes the enumerator kLnWt025.
  EXPECT_EQ(num(L"LWDEFAULT"), 25);
  EXPECT_EQ(num(L"LWDISPSCALE"), 0.55);
  EXPECT_EQ(text(L"FONTALT"), L"simplex.shx");
  EXPECT_EQ(num(L"MAXHATCHDENSITY"), 1000000);
  EXPECT_EQ(num(L"POINTCLOUDPOINTMAX"), 1500000);
  EXPECT_EQ(num(L"ATTDIA"), 0);
  EXPECT_EQ(num(L"RecomputeDimBlocksRequired"), 1);
  // Start values of a new drawing.
  EXPECT_EQ(num(L"UNDOCTL"), 21);
  EXPECT_EQ(text(L"HPNAME"), L"ANSI31");
  EXPECT_EQ(text(L"LOGFILENAME"), L"output.log");
  EXPECT_EQ(num(L"DONUTID"), 0.5);
  EXPECT_EQ(num(L"HPDRAWORDER"), 3);
  // The default of a planar point takes up both x and y, so both are checked; the num helper reads
  // x alone.
  const D* screen = CJxSysVarTable::byName(L"SCREENSIZE");
  EXPECT_EQ(screen->type, D::Type::Point2d);
  EXPECT_EQ(screen->defaultValue.x, 0.0);
  EXPECT_EQ(screen->defaultValue.y, 0.0);
}

// --- look-ups ---------------------------------------------------------------------

TEST(SysVarTable, LookUpByIdNameAndKey)
{
  for (Row r : rowsWhere([](Row) { return true; })) {
    // Compares addresses, not contents: the look-up has to return this very row of the table. A
    // duplicate with equal fields would not do.
    EXPECT_EQ(CJxSysVarTable::byId(r.id), &r);
    EXPECT_EQ(CJxSysVarTable::byName(r.name), &r);
    // Lowers only the letters A to Z by hand, independently of the table's fold, so that a fault
    // in fold cannot cancel itself out. Digits and underscores stay as they are.
    std::wstring lower(r.name);
    for (auto& c : lower)
      if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
    EXPECT_EQ(CJxSysVarTable::byName(lower.c_str()), &r);
    // A key leads to registered variables only. For an undo-only row the result must be null,
    // although byId and byName both find it.
    EXPECT_EQ(CJxSysVarTable::byKey(r.key), r.isRegistered() ? &r : nullptr);
  }
  EXPECT_EQ(CJxSysVarTable::byName(L"MtMode")->id, 4589);
  EXPECT_EQ(CJxSysVarTable::byName(L"MTMODE")->id, 4589);
  // The overload for OdString has to ignore case as well.
  EXPECT_EQ(CJxSysVarTable::byName(OdString(L"dxftextadjustalignment"))->id, 4587);
  // Names and keys are separate sets: the hyphenated spelling is no name, and the one with the
  // underscore is no key.
  EXPECT_EQ(CJxSysVarTable::byName(L"RE-INIT"), nullptr);
  EXPECT_EQ(CJxSysVarTable::byKey(L"RE_INIT"), nullptr);
  EXPECT_EQ(CJxSysVarTable::byKey(L"re-init")->name, std::wstring(L"RE_INIT"));
  EXPECT_EQ(CJxSysVarTable::byKey(L"UCSORG"), nullptr);  // an undo opcode only
  EXPECT_EQ(CJxSysVarTable::byName(L"UCSORG")->id, 4504);
  EXPECT_EQ(CJxSysVarTable::byName(L""), nullptr);
  // One letter more than a valid name: a match of the beginning alone is not enough.
  EXPECT_EQ(CJxSysVarTable::byName(L"CIRCLERADX"), nullptr);
  // A null name is an ordinary miss and must not be read. The cast picks the overload for wide
  // character pointers.
  EXPECT_EQ(CJxSysVarTable::byName(static_cast<const wchar_t*>(nullptr)), nullptr);
  // Zero lies between MENUNAME's -1 and the first drawing id 4098, so it tests a miss inside the
  // span of ids and not beyond its ends.
  EXPECT_EQ(CJxSysVarTable::byId(0), nullptr);
  EXPECT_EQ(CJxSysVarTable::byId(4590)->name, std::wstring(L"DWGCODEPAGE"));
  EXPECT_EQ(CJxSysVarTable::byId(-1)->name, std::wstring(L"MENUNAME"));
}

TEST(SysVarTable, KitNamesLookedUpAtStartUp)
{
  // Stops on a wrong number before the names are read. Of the 307 names, 95 are accounted for
  // below: MENUNAME, the 36 taken-over variables and the 58 of the kit host.
  ASSERT_EQ(CJxSysVarTable::kitNameCount(), 307);
  std::set<std::wstring> names;
  // Valid indices run from 0 to kitNameCount() - 1. The names are compared as spelled, without
  // folding, so the mixed-case MtMode must come with its capitals in place.
  for (int i = 0; i < CJxSysVarTable::kitNameCount(); ++i)
    EXPECT_TRUE(names.insert(CJxSysVarTable::kitName(i)).second);
  EXPECT_EQ(names.count(L"MENUNAME"), 1u);
  EXPECT_EQ(names.count(L"MtMode"), 1u);
  for (Row r : rowsWhere([](Row r) { return r.kind == D::Kind::Quasi || r.kind == D::Kind::KitHost; }))
    EXPECT_EQ(names.count(r.name), 1u) << r.id;
}

// --- X-macro lists ----------------------------------------------------------------

namespace {
// One row of an X-macro list with its arguments turned into text, so that the words the macros
// carry can be compared with the columns of the table.
struct ListRow {
  int id;
  std::wstring name, type;
  // A number and not a bool, because the list passes 0 or 1; the comparison below thereby also
  // refuses any other number.
  int ro;
  std::string getter, setter, check, store, conv;
};
// Pastes the L prefix onto a string literal. JX_WIDEN adds one level, so that an argument that is
// itself a macro is expanded before the paste takes place.
#define JX_WIDEN_(s) L##s
#define JX_WIDEN(s) JX_WIDEN_(s)
// Produces one braced initializer with a trailing comma, so the list expands straight into the
// body of an array. The default is left out here, because it is evaluated as a value in the two
// tests at the end.
#define JX_LIST_ROW(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT) \
  {N, JX_WIDEN(#NAME), JX_WIDEN(#T), RO, #GETTER, #SETTER, #CHECK, #STORE, #CONV},
const ListRow kRegistered[] = {JX_SYSVARS_REGISTERED(JX_LIST_ROW)};
const ListRow kUndo[] = {JX_SYSVARS_UNDO(JX_LIST_ROW)};

// Each name pastes into an accessor name.
#define JX_ACCESSOR(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT) int get##NAME = N;
// One member per variable, so a name that appears twice in the lists stops the build. The prefix
// is needed: 3DMSENSITIVITY begins with a digit and becomes an identifier only as
// get3DMSENSITIVITY.
struct Accessors {
  JX_SYSVARS_REGISTERED(JX_ACCESSOR)
  JX_SYSVARS_UNDO(JX_ACCESSOR)
};

// Gives the spelling of each type as the list writes it, which has to agree to the letter,
// including the qualifier in OdDb::LineWeight. A new type needs a case here and the same spelling
// in the list.
const wchar_t* typeName(D::Type t)
{
  switch (t) {
  case D::Type::Short: return L"short";
  case D::Type::Int: return L"int";
  case D::Type::UInt: return L"unsigned int";
  case D::Type::SChar: return L"signed char";
  case D::Type::Bool: return L"bool";
  case D::Type::Double: return L"double";
  case D::Type::String: return L"OdString";
  case D::Type::Point2d: return L"OdGePoint2d";
  case D::Type::Point3d: return L"OdGePoint3d";
  case D::Type::Vector3d: return L"OdGeVector3d";
  case D::Type::ObjectId: return L"OdDbObjectId";
  case D::Type::Date: return L"OdDbDate";
  case D::Type::CodePage: return L"OdCodePageId";
  case D::Type::LineWeight: return L"OdDb::LineWeight";
  case D::Type::ProxyImage: return L"OdDb::ProxyImage";
  }
  // Reached only by a type without a case above. The empty text matches no type name in the list,
  // so the comparison fails and reports the id.
  return L"";
}
} // namespace

TEST(SysVarList, RegisteredListFollowsTheRegistrationOrder)
{
  // MENUNAME, application-wide, per-drawing, taken over, kit host.
  const D::Kind order[] = {D::Kind::Menu, D::Kind::App, D::Kind::Drawing, D::Kind::Quasi, D::Kind::KitHost};
  // Rebuilds the expected order from the table: kind by kind in the order above and by ascending
  // id within a kind. The table itself is sorted by id throughout, so the per-drawing rows from
  // 4098 come before the application's there, but after them in the list.
  std::vector<const D*> expected;
  for (D::Kind k : order)
    for (Row r : rowsWhere([k](Row r) { return r.kind == k; }))
      expected.push_back(&r);
  // The loop indexes both sequences with one counter, so it must not run when their lengths
  // differ.
  ASSERT_EQ(std::size(kRegistered), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const D& d = *expected[i];
    const ListRow& l = kRegistered[i];
    EXPECT_EQ(l.id, d.id);
    EXPECT_EQ(l.name, d.name);
    EXPECT_EQ(l.type, typeName(d.type)) << d.id;
    EXPECT_EQ(l.ro, d.readOnly ? 1 : 0) << d.id;
    // Only Range and Values tests are written as "table" in the list. Folder and object tests and
    // rows without a test use other words, on which the selection macros of the next test depend.
    EXPECT_EQ(l.check == "table", d.check.kind == D::CheckKind::Range || d.check.kind == D::CheckKind::Values) << d.id;
    EXPECT_EQ(l.store == "none", d.store == D::Store::None) << d.id;
    EXPECT_EQ(l.conv == "none", d.conversion == D::Conversion::None) << d.id;
  }
  // The undo-only rows are kept apart from the registered list; its first and last names fix the
  // order at both ends.
  EXPECT_EQ(std::size(kUndo), 12u);
  EXPECT_EQ(kUndo[0].name, L"UCSORG");
  EXPECT_EQ(kUndo[11].name, L"PUCSYDIR");
  // The members start with the ids through their initializers, so reading them shows that each
  // name was pasted together with its own id.
  Accessors a;
  EXPECT_EQ(a.get3DMSENSITIVITY, 4132);
  EXPECT_EQ(a.getRE_INIT, 4299);
  EXPECT_EQ(a.getMtMode, 4589);
  EXPECT_EQ(a.getMENUNAME, -1);
}

TEST(SysVarList, DefaultsEvaluateToTheTableValues)
{
// The list writes each default in parentheses, so "double DEFAULT" becomes a conversion such as
// double (60). A default without the parentheses would not compile here.
#define JX_NUMERIC_DEFAULT(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT) \
  EXPECT_EQ(double DEFAULT, CJxSysVarTable::byId(N)->defaultValue.x) << N;
// Selects a macro by the word in the CHECK column. A row marked "table" ends in JX_IF_NUMBER_table
// and is compared; the other words lead to macros that expand to nothing, so their defaults, which
// may be texts or points, never meet the conversion to double. A new word in that column needs its
// own JX_IF_NUMBER_ macro, or this test no longer compiles.
#define JX_APP_NUMBER(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT) \
  JX_SYSVAR_CAT(JX_IF_NUMBER_, CHECK)(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT)
  // Only rows with a numeric test are numbers of a built-in type here.
#define JX_IF_NUMBER_table JX_NUMERIC_DEFAULT
// Also takes in numeric variables that accept any value, so their defaults are not compared in
// this test.
#define JX_IF_NUMBER_any(...)
#define JX_IF_NUMBER_dir(...)
#define JX_IF_NUMBER_opens(...)
  // The taken-over variables are not expanded here, since their defaults come from the kit and the
  // table has no number to compare with.
  JX_SYSVARS_APP(JX_APP_NUMBER)
  JX_SYSVARS_DRAWING(JX_APP_NUMBER)
  JX_SYSVARS_KITHOST(JX_APP_NUMBER)
}

namespace {
// The variable objects' held values, declared and started as an owner does.
#define JX_HELD_VALUE(N, NAME, T, RO, GETTER, SETTER, CHECK, STORE, CONV, DEFAULT) T m_##NAME = DEFAULT;
// Declaring the members is itself a test: each default is used with "=", so it has to convert
// implicitly to the type in the same row. A default of the wrong type stops the build before any
// test runs.
struct HeldValues {
  JX_SYSVARS_REGISTERED(JX_HELD_VALUE)
  JX_SYSVARS_UNDO(JX_HELD_VALUE)
};
} // namespace

// Complements the comparison of numbers above: here the defaults take on the variables' real
// types, so texts, enumerators, points and object ids are covered too.
TEST(SysVarList, DefaultsStartHeldValuesOfEveryType)
{
  const HeldValues v;
  EXPECT_EQ(v.m_AUTONEWNAME, OdString(L"NONAME_"));
  EXPECT_EQ(v.m_LOGFILEPATH, OdString());
  EXPECT_EQ(v.m_3DMSENSITIVITY, 60);
  EXPECT_EQ(v.m_VSFACEOPACITY, -60);
  EXPECT_TRUE(v.m_ACADLSPASDOC);
  EXPECT_FALSE(v.m_SDI);
  EXPECT_EQ(v.m_POLARANG, 90.0);
  EXPECT_EQ(v.m_TREEMAX, 10000000);
  EXPECT_EQ(v.m_MAXHATCHDENSITY, 1000000u);
  EXPECT_EQ(v.m_AcisProxyMode, 1);
  // The 25 of the table has become the enumerator, so the held member has the enumeration type and
  // not a bare number.
  EXPECT_EQ(v.m_LWDEFAULT, OdDb::kLnWt025);
  EXPECT_EQ(v.m_PROXYSHOW, OdDb::kProxyShow);
  EXPECT_EQ(v.m_SCREENSIZE, OdGePoint2d(0, 0));
  EXPECT_EQ(v.m_LASTPOINT, OdGePoint3d(0, 0, 0));
  EXPECT_EQ(v.m_HPNAME, OdString(L"ANSI31"));
  EXPECT_EQ(v.m_UNDOCTL, 21);
  // CTAB belongs to the taken-over variables, and the table has no layout to offer for it. The
  // held id therefore starts as null, and code that reads it before a layout is known has to
  // expect that.
  EXPECT_TRUE(v.m_CTAB.isNull());
}
