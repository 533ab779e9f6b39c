// Every variable that undo restores, one case each, generated from the
// table of variables: the variable is set in a step of its own, the step is
// undone (the old value is back), redone (the new value again) and undone
// once more, all through the drawing's undo and the owners' own setters.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxSysVarTable.h"
#include "CJxVariableImpl.h"
#include <JxSysVarList.h>
#include <OdDbLayout.h>
#include <OdDbUndoController.h>
#include <OdMemoryStream.h>
#include <OdError.h>
#include <QDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }
CJxHostAppServicesImpl* host()
{
  return static_cast<CJxHostAppServicesImpl*>(StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServices());
}

// Values to try, the present one first excluded, until the owner takes one.
template <class T>
std::vector<T> candidates(const T& old);
template <>
std::vector<short> candidates(const short& old)
{
  // Two up first: a bit set of which bit 1 switches something on keeps it.
  return {short(old + 2), short(old + 1), short(old - 1), 1, 0, 2, 3, 4, 5, 8, 15, 16, 32, 60, 64, 100, 255, 1000};
}
template <>
std::vector<int> candidates(const int& old)
{
  return {old + 1, old - 1, 1, 0, 2, 3, 4, 8, 16, 100, 255, 1000, 0x10000};
}
template <>
std::vector<unsigned int> candidates(const unsigned int& old)
{
  return {old + 1, old - 1, 1u, 0u, 2u, 100u, 100000u};
}
template <>
std::vector<signed char> candidates(const signed char& old)
{
  return {static_cast<signed char>(old + 1), static_cast<signed char>(old - 1), 0, 1, 2};
}
template <>
std::vector<bool> candidates(const bool& old)
{
  return {!old};
}
template <>
std::vector<double> candidates(const double& old)
{
  return {old + 1.0, old + 0.25, old - 0.25, 1.0, 0.5, 2.0, 10.0};
}
template <>
std::vector<OdString> candidates(const OdString& old)
{
  const OdString folder(QDir::tempPath().toStdWString().c_str());
  return {OdString(old + L"X"), OdString(L"X"), folder,        OdString(L"ANSI37"),
          OdString(L"Standard"), OdString(L"ByBlock"), OdString(L"50"), OdString()};
}
template <>
std::vector<OdGePoint2d> candidates(const OdGePoint2d& old)
{
  return {OdGePoint2d(old.x + 1.0, old.y + 2.0), OdGePoint2d(5.0, 5.0)};
}
template <>
std::vector<OdGePoint3d> candidates(const OdGePoint3d& old)
{
  return {OdGePoint3d(old.x + 1.0, old.y + 2.0, old.z), OdGePoint3d(3.0, 4.0, 0.0)};
}
template <>
std::vector<OdGeVector3d> candidates(const OdGeVector3d& old)
{
  return {OdGeVector3d(0.0, 1.0, 0.0), OdGeVector3d(1.0, 0.0, 0.0), OdGeVector3d(0.0, 0.0, 1.0),
          OdGeVector3d(-old.x, -old.y, -old.z)};
}
template <>
std::vector<OdDbDate> candidates(const OdDbDate& old)
{
  OdDbDate later = old;
  later.setJulianDay(old.julianDay() + 3);
  OdDbDate fixed;
  fixed.setJulianDay(2450000);
  fixed.setMsecsPastMidnight(1000);
  return {later, fixed};
}
template <>
std::vector<OdCodePageId> candidates(const OdCodePageId& old)
{
  return {old == CP_ANSI_1252 ? CP_ANSI_1250 : CP_ANSI_1252, CP_ANSI_1251};
}
template <>
std::vector<OdDb::LineWeight> candidates(const OdDb::LineWeight& old)
{
  return {old == OdDb::kLnWt025 ? OdDb::kLnWt050 : OdDb::kLnWt025};
}
template <>
std::vector<OdDb::ProxyImage> candidates(const OdDb::ProxyImage& old)
{
  return {old == OdDb::kProxyNotShow ? OdDb::kProxyBoundingBox : OdDb::kProxyNotShow};
}
template <>
std::vector<OdDbObjectId> candidates(const OdDbObjectId& old)
{
  CJxDatabase* db = manager().GetActiveDocument()->GetJxDatabase();
  std::vector<OdDbObjectId> ids;
  for (const wchar_t* name : {L"Layout1", L"Model", L"Layout2"}) {
    const OdDbObjectId id = db->findLayoutNamed(OdString(name));
    if (!id.isNull() && id != old)
      ids.push_back(id);
  }
  return ids;
}

template <class T>
bool same(const T& a, const T& b) { return a == b; }
bool same(const double& a, const double& b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool same(const OdGePoint2d& a, const OdGePoint2d& b) { return a.isEqualTo(b); }
bool same(const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b); }
bool same(const OdGeVector3d& a, const OdGeVector3d& b) { return a.isEqualTo(b); }
bool same(const OdDbDate& a, const OdDbDate& b)
{
  return a.julianDay() == b.julianDay() && a.msecsPastMidnight() == b.msecsPastMidnight();
}

template <class T>
std::string show(const T& v) { std::ostringstream s; s << v; return s.str(); }
std::string show(const signed char& v) { return std::to_string(int(v)); }
std::string show(const OdString& v) { return QString::fromStdWString(v.c_str()).toStdString(); }
std::string show(const OdGePoint2d& v) { return show(v.x) + "," + show(v.y); }
std::string show(const OdGePoint3d& v) { return show(v.x) + "," + show(v.y) + "," + show(v.z); }
std::string show(const OdGeVector3d& v) { return show(v.x) + "," + show(v.y) + "," + show(v.z); }
std::string show(const OdDbDate& v) { return show(v.julianDay()) + "+" + show(v.msecsPastMidnight()); }
std::string show(const OdDbObjectId& v) { return v.isNull() ? "null" : "id"; }
std::string show(const OdCodePageId& v) { return std::to_string(int(v)); }
std::string show(const OdDb::LineWeight& v) { return std::to_string(int(v)); }
std::string show(const OdDb::ProxyImage& v) { return std::to_string(int(v)); }

struct VariableCase {
  int id;
  const char* name;
  const char* owner;   // "drawing" or "host"
  // Sets a new value in a step, undoes, redoes and undoes again; empty when
  // every stage held, else what went wrong.
  std::function<std::string(CJxDatabaseImpl*)> run;
};

void PrintTo(const VariableCase& c, std::ostream* os) { *os << c.id << " " << c.name; }

// The variable is read where the set shows: its own value, or the getter
// for one kept elsewhere (the profile, a dictionary, the kit). A setter that
// records nothing (ERRNO, DBMOD, the header variables set without undo) has
// the record written as a command that changes it writes it; the replay
// restores the value, and the opposite step then holds what the setter
// recorded: nothing to redo for those that record nothing.
template <int N, class T, class Held, class Get, class Set>
std::string roundTrip(CJxDatabaseImpl* db, Held held, Get get, Set set)
{
  db->clearUndo();
  const T oldHeld = held(), oldGot = get();
  db->startUndoRecord();
  bool taken = false, byGetter = false;
  T chosen{};
  for (const T& c : candidates<T>(oldGot)) {
    if (same(c, oldGot) && same(c, oldHeld))
      continue;
    try {
      set(c);
    } catch (const OdError&) {
      continue;
    }
    if (same(get(), c) && !same(oldGot, c)) {
      taken = byGetter = true;
    } else if (same(held(), c) && !same(oldHeld, c)) {
      taken = true;
    }
    if (taken) {
      chosen = c;
      break;
    }
  }
  if (!taken)
    return "no value was taken (present " + show(oldGot) + ")";
  auto read = [&]() { return byGetter ? get() : held(); };
  const T old = byGetter ? oldGot : oldHeld;
  db->startUndoRecord();
  bool recorded = db->hasUndo();
  if (!recorded) {
    // Put back, then changed again with the record a command writes.
    db->clearUndo();
    set(old);
    db->startUndoRecord();
    CJxVariableImpl::writeUndo<N, T>(db, old);
    set(chosen);
    db->startUndoRecord();
  }
  db->undo();
  if (!same(read(), old))
    return "after undo " + show(read()) + ", expected " + show(old);
  if (!recorded && !db->hasRedo())
    return std::string();
  if (!db->hasRedo())
    return "nothing to redo";
  db->redo();
  if (!same(read(), chosen))
    return "after redo " + show(read()) + ", expected " + show(chosen);
  db->undo();
  if (!same(read(), old))
    return "after the second undo " + show(read()) + ", expected " + show(old);
  return std::string();
}

#define HOST_CASE(N, NAME, T, ...)                                                                    \
  {N, #NAME, "host", [](CJxDatabaseImpl* db) {                                                        \
     return roundTrip<N, T>(db, [] { return static_cast<T>(host()->m_##NAME.m_value); },              \
                            [] { return static_cast<T>(host()->get##NAME()); },                       \
                            [](const T& v) { host()->set##NAME(v); });                                \
   }},
#define DRAWING_CASE(N, NAME, T, ...)                                                                 \
  {N, #NAME, "drawing", [](CJxDatabaseImpl* db) {                                                     \
     return roundTrip<N, T>(db, [db] { return static_cast<T>(db->m_##NAME.m_value); },                \
                            [db] { return static_cast<T>(db->get##NAME()); },                         \
                            [db](const T& v) { db->set##NAME(v); });                                  \
   }},
#define QUASI_CASE_0(N, NAME, T)                                                                      \
  {N, #NAME, "drawing", [](CJxDatabaseImpl* db) {                                                     \
     return roundTrip<N, T>(db, [db] { return static_cast<T>(db->get##NAME()); },                     \
                            [db] { return static_cast<T>(db->get##NAME()); },                         \
                            [db](const T& v) { db->set##NAME(v); });                                  \
   }},
#define QUASI_CASE_1(N, NAME, T)
#define QUASI_CASE(N, NAME, T, RO, ...) JX_SYSVAR_CAT(QUASI_CASE_, RO)(N, NAME, T)
// The header variables go through the drawing's own header setters, which
// the interface of a drawing offers.
#define HEADER_CASE(N, NAME, T, ...)                                                                  \
  {N, #NAME, "drawing", [](CJxDatabaseImpl* db) {                                                     \
     CJxDatabase* drawing = db;                                                                       \
     return roundTrip<N, T>(db, [db] { return static_cast<T>(db->get##NAME()); },                     \
                            [db] { return static_cast<T>(db->get##NAME()); },                         \
                            [drawing](const T& v) { drawing->set##NAME(v); });                        \
   }},

const VariableCase kCases[] = {
  JX_SYSVARS_DRAWING(DRAWING_CASE) JX_SYSVARS_QUASI(QUASI_CASE) JX_SYSVARS_UNDO(HEADER_CASE)
  JX_SYSVARS_APP(HOST_CASE) JX_SYSVARS_KITHOST(HOST_CASE)};

TEST(VariableReplayTable, HoldsEveryRecordedVariableOnceByOwner)
{
  std::set<int> ids;
  int drawing = 0, hosted = 0;
  for (const VariableCase& c : kCases) {
    EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    (std::string(c.owner) == "host" ? hosted : drawing)++;
  }
  EXPECT_EQ(ids.size(), 463u);
  EXPECT_EQ(drawing, 65);
  EXPECT_EQ(hosted, 398);
  // The read-only variables the kit computes have no case.
  for (int none : {4474, 4478, 4479, 4480, 4484, 4498, 4499, 4507, 4512, 4516})
    EXPECT_EQ(ids.count(none), 0u) << none;
}

// One test over the whole table: each case runs in the same drawing, which
// each leaves as it found it; a case that fails says which it is.
TEST(VariableReplay, EachIsSetUndoneRedoneAndUndoneAgain)
{
  CJxDocument* document = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  auto* db = dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase());
  ASSERT_NE(db, nullptr);
  // The editing clocks stand still: TDINDWG and TDUSRTIMER read what was
  // set, to the millisecond.
  db->StopEditingClocks();
  db->CommitEditingTime();
  // Variables no value of which this drawing takes: their rows are pinned
  // to that, so that one that becomes settable joins the others.
  const std::map<int, std::string> unchangeable = {
    {4193, "no value was taken (present 0)"},         // 0 is its only valid value
    {4194, "no value was taken (present 0)"},
    {4412, "the kit raised 319"},                     // activates a document by number; -1 names none
    {4465, "no value was taken (present )"},          // no user interface to switch workspaces
  };
  int failed = 0;
  for (const VariableCase& c : kCases) {
    std::string what;
    try {
      what = c.run(db);
    } catch (const OdError& e) {
      what = "the kit raised " + std::to_string(int(e.code()));
    }
    const auto known = unchangeable.find(c.id);
    if (known != unchangeable.end()) {
      EXPECT_EQ(what, known->second) << c.id << " " << c.name;
      db->clearUndo();
      continue;
    }
    if (!what.empty()) {
      ++failed;
      ADD_FAILURE() << c.id << " " << c.name << " (" << c.owner << "): " << what;
      // The next case starts from a drawing that records again.
      db->disableUndoRecording(false);
      db->clearUndo();
    }
  }
  EXPECT_EQ(failed, 0);
  manager().Destroy();
}

// The record a header setter of the drawing writes: under the drawing's
// class, the variable's own id (not one of the kit's header records), with
// the old value, which undo puts back and redo takes away again. The step
// is read from the drawing's undo controller and handed back to it.
template <int N, class T>
std::string recordOf(CJxDatabaseImpl* db, bool (CJxDatabase::*set)(typename JxSysVarArg<T>::type),
                     T (CJxDatabaseImpl::*get)() const)
{
  db->clearUndo();
  db->startUndoRecord();
  const T old = (db->*get)();
  T chosen = old;
  for (const T& c : candidates<T>(old))
    if (!same(c, old)) {
      chosen = c;
      break;
    }
  CJxDatabase* drawing = db;
  if (!(drawing->*set)(chosen))
    return "the setter refused " + show(chosen);
  if (!same((db->*get)(), chosen))
    return "after the set " + show((db->*get)()) + ", expected " + show(chosen);
  db->startUndoRecord();
  OdDbUndoController* controller = db->undoController();
  if (!controller || !controller->hasData())
    return "no step was recorded";
  OdMemoryStreamPtr step = OdMemoryStream::createNew();
  const OdUInt32 options = controller->popData(step);
  const std::vector<OdUInt8> bytes = step->bytes();
  OdMemoryStreamPtr back = OdMemoryStream::createFrom(bytes.data(), bytes.size());
  controller->pushData(back, OdUInt32(bytes.size()), options);
  // Each entry: kind, handle (8 bytes), length (4), then its data; a
  // partial record's data opens with its class and opcode.
  std::vector<int> opcodes;
  const OdRxClass* drawingClass = OdDbDatabase::desc();
  for (size_t at = 0; at + 13 <= bytes.size();) {
    OdUInt32 length = 0;
    for (int i = 0; i < 4; ++i)
      length |= OdUInt32(bytes[at + 9 + i]) << (8 * i);
    const size_t data = at + 13;
    if (bytes[at] == 2 && length >= sizeof(void*) + 2 && data + length <= bytes.size()) {
      const void* recordClass = nullptr;
      std::memcpy(&recordClass, &bytes[data], sizeof(void*));
      if (recordClass == drawingClass)
        opcodes.push_back(int(OdInt16(bytes[data + sizeof(void*)] | (bytes[data + sizeof(void*) + 1] << 8))));
    }
    at = data + length;
  }
  if (opcodes != std::vector<int>{N}) {
    std::string seen;
    for (int o : opcodes)
      seen += " " + std::to_string(o);
    return "the step's records of the drawing:" + seen;
  }
  db->undo();
  if (!same((db->*get)(), old))
    return "after undo " + show((db->*get)()) + ", expected " + show(old);
  db->redo();
  if (!same((db->*get)(), chosen))
    return "after redo " + show((db->*get)()) + ", expected " + show(chosen);
  db->undo();
  if (!same((db->*get)(), old))
    return "after the second undo " + show((db->*get)()) + ", expected " + show(old);
  return std::string();
}

#define HEADER_RECORD_CASE(N, NAME, T, ...) \
  {N, #NAME, [](CJxDatabaseImpl* db) { return recordOf<N, T>(db, &CJxDatabase::set##NAME, &CJxDatabaseImpl::get##NAME); }},

struct HeaderRecordCase {
  int id;
  const char* name;
  std::function<std::string(CJxDatabaseImpl*)> run;
};

const HeaderRecordCase kHeaderRecords[] = {JX_SYSVARS_UNDO(HEADER_RECORD_CASE)};

TEST(VariableReplay, TheHeaderSettersRecordTheOldValueUnderTheVariablesId)
{
  EXPECT_EQ(sizeof(kHeaderRecords) / sizeof(kHeaderRecords[0]), 12u);
  CJxDocument* document = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  auto* db = dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase());
  ASSERT_NE(db, nullptr);
  db->StopEditingClocks();
  db->CommitEditingTime();
  for (const HeaderRecordCase& c : kHeaderRecords)
    EXPECT_EQ(c.run(db), "") << c.id << " " << c.name;
  manager().Destroy();
}

// The kit's variables of the session by name, as the drawing's interface
// offers them: the text or number set is what getvar then answers, and a
// value the kit refuses raises its error and changes nothing.
TEST(DrawingSessionVariables, TheUserStringsAndBindTypeGoThroughTheKitByName)
{
  CJxDocument* document = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
  ASSERT_NE(document, nullptr);
  CJxDatabase* db = document->GetJxDatabase();
  ASSERT_NE(db, nullptr);
  const struct {
    const wchar_t* name;
    bool (CJxDatabase::*set)(const OdString&);
    OdString (CJxDatabase::*get)() const;
  } strings[] = {
    {L"USERS1", &CJxDatabase::setUSERS1, &CJxDatabase::getUSERS1}, {L"USERS2", &CJxDatabase::setUSERS2, &CJxDatabase::getUSERS2},
    {L"USERS3", &CJxDatabase::setUSERS3, &CJxDatabase::getUSERS3}, {L"USERS4", &CJxDatabase::setUSERS4, &CJxDatabase::getUSERS4},
    {L"USERS5", &CJxDatabase::setUSERS5, &CJxDatabase::getUSERS5},
  };
  for (const auto& c : strings) {
    const OdString text = OdString(L"text of ") + c.name;
    EXPECT_TRUE((db->*c.set)(text));
    EXPECT_EQ(show((db->*c.get)()), show(text));
    EXPECT_EQ(show(db->getSysVar(OdString(c.name))->getString()), show(text));
  }
  EXPECT_TRUE(db->setBINDTYPE(1));
  EXPECT_EQ(db->getBINDTYPE(), 1);
  EXPECT_EQ(db->getSysVar(OdString(L"BINDTYPE"))->getInt16(), 1);
  EXPECT_THROW(db->setBINDTYPE(2), OdError);
  EXPECT_EQ(db->getBINDTYPE(), 1);
  manager().Destroy();
}

} // namespace
