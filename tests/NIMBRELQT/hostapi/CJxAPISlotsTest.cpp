// The host interface's table of virtual operations: every operation stands
// where the checked-in table puts it (read from the compiler's own
// pointers to members, Itanium layout), the table agrees with the list of
// families the interface was built against, and the operations the table
// says the application fills are the ones it overrides.
#include "CKRTWrapper.h"
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Slot {
  int slot;
  int family;
  std::string name;
  std::string filled;
  long index;   // position read from the pointer to member; -1 for the destructors
};

// A pointer to a virtual member function holds 1 + the byte offset of its
// entry in the table (Itanium C++ ABI).
template <class P> long indexOf(P p)
{
  struct Raw {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } raw;
  static_assert(sizeof(P) == sizeof(Raw), "Itanium pointer to member");
  std::memcpy(&raw, &p, sizeof(raw));
  if ((raw.ptr & 1) == 0)
    return -2;   // not virtual
  return long((raw.ptr - 1) / sizeof(void*));
}

std::vector<Slot> generatedSlots()
{
  std::vector<Slot> table;
#define JX_API_SLOT_CLASS CKRTWrapper
#define JX_API_SLOT(s, f, n, k, p) table.push_back(Slot{s, f, n, k, indexOf(p)});
#define JX_API_SLOT_DTOR(s, f) table.push_back(Slot{s, f, "~CKRTWrapper", "dtor", -1});
#include "CJxAPISlotTable.inc"
#undef JX_API_SLOT
#undef JX_API_SLOT_DTOR
  return table;
}

// The checked-in table as a reader of the file sees it.
std::vector<QStringList> tableRows()
{
  QFile f(QStringLiteral(TS_SOURCE_DIR "/platform/kernel/api/CJxAPISlots.tsv"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  std::vector<QStringList> rows;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    rows.push_back(line.split(QLatin1Char('\t')));
  }
  return rows;
}

// A wrapper with one operation more: it must land right behind the table.
class Extended : public CKRTWrapper {
public:
  virtual int OneMore() { return 0; }
};

// The interface with nothing filled: its table holds the kernel's answers.
class Bare : public CJxAPI {};

void** vtableOf(const void* object) { return *static_cast<void** const*>(object); }

} // namespace

TEST(HostInterfaceSlots, EveryOperationStandsAtItsPositionInTheTable)
{
  const std::vector<Slot> table = generatedSlots();
  ASSERT_EQ(table.size(), 631u);
  ASSERT_EQ(JX_API_SLOT_COUNT, 631);
  for (const Slot& s : table) {
    if (s.filled != "dtor") {
      EXPECT_EQ(s.index, long(s.slot)) << s.name << " at " << s.slot;
    }
  }
  EXPECT_EQ(table[2].name, "krt_regappA");
  EXPECT_EQ(table[2].index, 2);
  EXPECT_EQ(table[630].name, "ClearSS");
  EXPECT_EQ(table[630].index, 630);
  EXPECT_EQ(indexOf(&Extended::OneMore), 631) << "the table has exactly 631 entries";
  // A few positions read straight from the class, whatever the table says.
  EXPECT_EQ(indexOf(&CKRTWrapper::krt_regappW), 3);
  EXPECT_EQ(indexOf(static_cast<krt_resbufW* (CKRTWrapper::*)(int, va_list)>(&CKRTWrapper::krt_buildlistW)),
            indexOf(static_cast<krt_resbufW* (CKRTWrapper::*)(int, ...)>(&CKRTWrapper::krt_buildlistW)) + 1);
  EXPECT_EQ(indexOf(&CKRTWrapper::SetDatabase), 627);
  EXPECT_GT(indexOf(&CKRTWrapper::krt_xdsizeA), indexOf(&CKRTWrapper::krt_xdsizeW));
}

TEST(HostInterfaceSlots, TheTableFollowsTheFamiliesTheInterfaceWasBuiltAgainst)
{
  // Family: its size, its first and its last operation.
  struct Family {
    int size;
    const char* first;
    const char* last;
  };
  static const Family families[] = {
    {2, "~CKRTWrapper", "~CKRTWrapper"}, {2, "krt_regappA", "krt_regappW"}, {8, "krt_registerA", "krt_unregisterW"},
    {4, "krt_getcfgA", "krt_setcfgW"}, {6, "krt_loadA", "krt_xunloadW"}, {15, "krt_getargsA", "krt_retvalW"},
    {6, "krt_invokeA", "krt_loadedW"}, {4, "krt_drxloadA", "krt_drxunloadW"}, {4, "krt_getsymA", "krt_putsymW"},
    {2, "krt_getininameA", "krt_getininameW"}, {11, "krt_palgetnameslistA", "krt_palopendlg"},
    {24, "krt_toolbarmatrixgetnameslistA", "krt_toolbarstateW"}, {3, "krt_ssgetfirstA", "krt_sssetfirst"},
    {4, "krt_alertA", "krt_failW"}, {10, "krt_buildlistA", "krt_relrbW"}, {13, "krt_commandA", "krt_getcnameW"},
    {2, "krt_snvalidA", "krt_snvalidW"}, {6, "krt_fgetenvA", "krt_setenvW"}, {6, "krt_strmallocA", "krt_free"},
    {13, "krt_isalpha", "krt_tolower"}, {2, "krti_notify", "krti_notify_short"}, {4, "krt_setvarA", "krt_getvarW"},
    {12, "krt_cvunitA", "krt_atofW"}, {2, "krt_wcmatchA", "krt_wcmatchW"}, {14, "krt_promptA", "krt_set_progress_state"},
    {16, "krt_selcheck", "krti_ssinc"}, {23, "krt_entnext", "krt_hatch"}, {20, "krt_tblnextA", "krt_tblcheckrefW"},
    {4, "krt_inters", "krt_polar"}, {22, "krt_initgetA", "krt_getstringW"}, {4, "krt_setosnapinactive", "krt_menucmdW"},
    {4, "krt_findfileA", "krt_getfiledW"}, {2, "krt_handentA", "krt_handentW"}, {2, "krt_transA", "krt_transW"},
    {21, "krt_redraw", "krt_getcurr_mousepos"}, {5, "krt_draggenA", "krt_exit_dragmode"},
    {4, "krt_vportsA", "krt_tabletinfoW"}, {19, "krt_qvznewA", "krt_getpreviewbitmapW"},
    {7, "krt_getcolorindex", "krt_getrgb"}, {2, "krt_getactivedocumentA", "krt_getactivedocumentW"},
    {7, "krt_set3dview", "krt_gethandle"}, {4, "krt_compfontA", "krt_getcursor"},
    {4, "krt_poly2bspline", "krt_catrom2poly_2d"}, {2, "krt_inputA", "krt_inputW"}, {4, "krt_boundingbox", "krt_wmfoutW"},
    {21, "krt_setselecthookA", "krt_ismousehook"}, {8, "krt_setfunhelpA", "krt_delimagefromlibW"},
    {4, "krt_remove", "krt_setpreselect"}, {8, "krt_getprofileslistA", "krt_GetLastViewportEntId"},
    {8, "krt_getconfstringA", "krt_setconfintW"}, {8, "krt_registry_deleteA", "krt_registry_writeW"},
    {22, "krt_file_deleteA", "krt_filename_mktempW"}, {11, "krt_dictionary_addA", "krt_namedobjdict"},
    {18, "krt_curve_getarea", "krt_curve_isplanar"}, {4, "krt_translateA", "krt_xdsizeA"},
    {55, "dlg_DialogLoadA", "dlg_ImageLibraryW"}, {43, "dcl_new_dialogA", "dcl_get_tile_keyW"},
    {14, "krt_add_support_pathA", "krt_setpreferenceW"}, {3, "GetResBufKRTW", "AddResBuf"},
    {8, "GetJxDocument", "GetJXImages"}, {4, "ConvertToW", "ConvertToA"}, {1, "palSetVisible", "palSetVisible"},
    {6, "ReplaceDXFName", "GetSelectReactor"}, {16, "StartUndo", "ResetVUDUZEZ"}, {9, "WriteStringW", "WriteRestype"},
    {5, "krti_clear_sset", "ClearSS"}};
  const std::vector<QStringList> rows = tableRows();
  ASSERT_EQ(rows.size(), 631u);
  size_t at = 0;
  for (size_t f = 0; f < sizeof(families) / sizeof(families[0]); ++f) {
    const Family& family = families[f];
    ASSERT_LE(at + size_t(family.size), rows.size());
    EXPECT_EQ(rows[at][2].toStdString(), family.first) << "family " << f + 1;
    EXPECT_EQ(rows[at + size_t(family.size) - 1][2].toStdString(), family.last) << "family " << f + 1;
    for (int i = 0; i < family.size; ++i) {
      EXPECT_EQ(rows[at + size_t(i)][0].toInt(), int(at) + i);
      EXPECT_EQ(rows[at + size_t(i)][1].toInt(), int(f) + 1) << rows[at + size_t(i)][2].toStdString();
    }
    at += size_t(family.size);
  }
  EXPECT_EQ(at, rows.size());
  // Narrow forms stand before wide ones, but for the extended-data size.
  std::map<std::string, int> position;
  for (const QStringList& r : rows)
    position.emplace(r[2].toStdString(), r[0].toInt());
  for (const auto& p : position) {
    const std::string& name = p.first;
    // The chain and item conversions are operations of their own.
    if (name.size() < 2 || name.back() != 'A' || name.compare(0, 9, "ConvertTo") == 0)
      continue;
    const auto wide = position.find(name.substr(0, name.size() - 1) + "W");
    if (wide == position.end())
      continue;
    if (name == "krt_xdsizeA")
      EXPECT_EQ(wide->second + 1, p.second);
    else
      EXPECT_LT(p.second, wide->second) << name;
  }
}

TEST(HostInterfaceSlots, TheOperationsTheTableCallsFilledAreTheOnesTheApplicationAnswers)
{
  const std::vector<Slot> table = generatedSlots();
  CKRTWrapper wrapper;
  Bare bare;
  void** filled = vtableOf(&wrapper);
  void** kernel = vtableOf(&bare);
  int real = 0;
  for (const Slot& s : table) {
    if (s.filled == "dtor" || s.filled == "wrapper")
      continue;
    const bool overridden = filled[s.slot] != kernel[s.slot];
    if (s.filled == "real") {
      ++real;
      EXPECT_TRUE(overridden) << s.name << " is marked real but keeps the kernel's answer";
    } else {
      EXPECT_FALSE(overridden) << s.name << " is marked " << s.filled << " but the application answers it";
    }
  }
  EXPECT_GT(real, 150);
}

// No operation is left to the kernel's default: even one whose answer is a
// fixed "not available" first clears ERRNO, which the kernel's default
// cannot. An operation that is someday left to it names here why.
TEST(HostInterfaceSlots, NoOperationIsLeftToTheKernelsDefault)
{
  const std::set<std::string> kept;
  for (const Slot& s : generatedSlots())
    if (s.filled == "stub")
      EXPECT_TRUE(kept.count(s.name)) << s.name << " at " << s.slot
                                      << " is left to the kernel, but the system answers it with a behaviour of its own";
}

TEST(HostInterfaceSlots, ItemLayoutsAreTheBinaryInterface)
{
  EXPECT_EQ(sizeof(krt_resbufW), 40u);
  EXPECT_EQ(sizeof(krt_resbufA), 34u);
  EXPECT_EQ(offsetof(krt_resbufW, restype), 8u);
  EXPECT_EQ(offsetof(krt_resbufW, resval), 16u);
  EXPECT_EQ(offsetof(krt_resbufA, restype), 8u);
  EXPECT_EQ(offsetof(krt_resbufA, resval), 10u);
  // A narrow binary chunk: the length at 10, the pointer to its bytes at 12.
  krt_resbufA item;
  std::memset(&item, 0, sizeof(item));
  item.resval.rbinary.clen = 7;
  char bytes[8] = "abcdefg";
  item.resval.rbinary.buf = bytes;
  const char* raw = reinterpret_cast<const char*>(&item);
  short length;
  char* pointer;
  std::memcpy(&length, raw + 10, sizeof(length));
  std::memcpy(&pointer, raw + 12, sizeof(pointer));
  EXPECT_EQ(length, 7);
  EXPECT_EQ(pointer, bytes);
}
