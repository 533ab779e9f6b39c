// The whole table, variable by variable: the default of a new drawing
// answered by getvar, a valid value set and read back with its events, the
// undo of the change, and an invalid value refused, by name and by the
// drawing's own setter, with nothing changed.
// The rows come from the table's lists, so a variable added to the table is
// walked without a line here.
#include "JxSysVarTestSupport.h"
#include "CJxSysVarTable.h"
#include <CJxResBufVariant.h>
#include <OdError.h>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

typedef CJxSysVarDescriptor D;

CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }

struct Row {
  int id;
  std::function<CJxResBufVariant(CJxTestDatabase*)> get;
  // Sets through the owner's setter; false when a drawing's setter refuses.
  std::function<bool(CJxTestDatabase*, const CJxResBufVariant&)> set;
  // The kit's own copy of a kit host variable; null for the others.
  std::function<CJxResBufVariant()> kitCopy;
  // A taken-over variable whose getter or setter is still the kit's.
  std::function<bool()> kitKeeps;
};

#define JX_WALK_HOST(N, NAME, T, ...)                                                       \
  {N, [](CJxTestDatabase*) { return CJxResBufVariant(env().host->get##NAME()); },            \
   [](CJxTestDatabase*, const CJxResBufVariant& v) { env().host->set##NAME(static_cast<T>(v)); return true; }, \
   nullptr, nullptr},
#define JX_WALK_KITHOST(N, NAME, T, ...)                                                    \
  {N, [](CJxTestDatabase*) { return CJxResBufVariant(env().host->get##NAME()); },            \
   [](CJxTestDatabase*, const CJxResBufVariant& v) { env().host->set##NAME(static_cast<T>(v)); return true; }, \
   []() { return CJxResBufVariant(env().host->OdDbHostAppServices::get##NAME()); }, nullptr},
#define JX_WALK_DRAWING(N, NAME, T, ...)                                                    \
  {N, [](CJxTestDatabase* db) { return CJxResBufVariant(db->get##NAME()); },                 \
   [](CJxTestDatabase* db, const CJxResBufVariant& v) { return db->set##NAME(static_cast<T>(v)); }, nullptr, \
   nullptr},
#define JX_WALK_QUASI(N, NAME, T, ...)                                                      \
  {N, [](CJxTestDatabase* db) { return CJxResBufVariant(db->get##NAME()); },                 \
   [](CJxTestDatabase* db, const CJxResBufVariant& v) { return db->set##NAME(static_cast<T>(v)); }, nullptr, \
   []() {                                                                                   \
     typedef CJxQuasiVariable<N, T, CJxTestDatabase> V;                                     \
     return V::s_oldGetFn != nullptr || V::s_oldSetFn != nullptr;                           \
   }},

const Row kRows[] = {
  JX_SYSVARS_APP(JX_WALK_HOST)
  JX_SYSVARS_KITHOST(JX_WALK_KITHOST)
  JX_SYSVARS_DRAWING(JX_WALK_DRAWING)
  JX_SYSVARS_QUASI(JX_WALK_QUASI)
};

bool isNumeric(D::Type t)
{
  switch (t) {
  case D::Type::String: case D::Type::Point2d: case D::Type::Point3d: case D::Type::Vector3d:
  case D::Type::ObjectId: case D::Type::Date:
    return false;
  default:
    return true;
  }
}

void typeRange(D::Type t, double& lo, double& hi)
{
  switch (t) {
  case D::Type::Short: case D::Type::LineWeight: case D::Type::ProxyImage: lo = -32768; hi = 32767; break;
  case D::Type::Int: lo = std::numeric_limits<int>::min(); hi = std::numeric_limits<int>::max(); break;
  case D::Type::UInt: lo = 0; hi = std::numeric_limits<unsigned>::max(); break;
  case D::Type::SChar: lo = -128; hi = 127; break;
  case D::Type::Bool: lo = 0; hi = 1; break;
  case D::Type::CodePage: lo = 0; hi = 45; break;
  default: lo = -1e300; hi = 1e300; break;
  }
}

CJxResBufVariant numberAs(D::Type t, double x)
{
  switch (t) {
  case D::Type::Short: return CJxResBufVariant(short(x));
  case D::Type::Int: return CJxResBufVariant(int(x));
  case D::Type::UInt: return CJxResBufVariant((unsigned int)(x));
  case D::Type::SChar: return CJxResBufVariant((signed char)(x));
  case D::Type::Bool: return CJxResBufVariant(x != 0);
  case D::Type::LineWeight: return CJxResBufVariant(OdDb::LineWeight(int(x)));
  case D::Type::ProxyImage: return CJxResBufVariant(OdDb::ProxyImage(int(x)));
  case D::Type::CodePage: return CJxResBufVariant(OdCodePageId(int(x)));
  default: return CJxResBufVariant(x);
  }
}

bool same(const D& d, const CJxResBufVariant& a, const CJxResBufVariant& b)
{
  if (isNumeric(d.type)) {
    const double x = double(a), y = double(b);
    return x == y || (std::isnan(x) && std::isnan(y));
  }
  switch (d.type) {
  case D::Type::String: return OdString(a) == OdString(b);
  case D::Type::Point2d: return OdGePoint2d(a) == OdGePoint2d(b);
  case D::Type::Point3d: return OdGePoint3d(a) == OdGePoint3d(b);
  case D::Type::Vector3d: return OdGeVector3d(a) == OdGeVector3d(b);
  case D::Type::ObjectId: return OdDbObjectId(a) == OdDbObjectId(b);
  case D::Type::Date: return OdDbDate(a) == OdDbDate(b);
  default: return false;
  }
}

QString show(const CJxResBufVariant& v)
{
  switch (v.kind()) {
  case CJxResBufVariant::kString: return QString::fromStdWString(OdString(v).str());
  case CJxResBufVariant::kPoint2d: case CJxResBufVariant::kPoint3d: case CJxResBufVariant::kVector3d: {
    const OdGePoint3d p(v);
    return QStringLiteral("(%1,%2,%3)").arg(p.x).arg(p.y).arg(p.z);
  }
  case CJxResBufVariant::kObjectId: case CJxResBufVariant::kDate: case CJxResBufVariant::kNone:
    return QStringLiteral("<value>");
  default: return QString::number(double(v), 'g', 17);
  }
}

// A value the variable's test accepts that differs from the current one.
bool validOther(const D& d, const CJxResBufVariant& current, CJxTestDatabase* db, const QString& folder,
                CJxResBufVariant& out)
{
  if (d.check.kind == D::CheckKind::Folder) {
    out = CJxResBufVariant(OdString(folder.toStdWString()));
    return true;
  }
  if (d.check.kind == D::CheckKind::ObjectOpens) {
    out = CJxResBufVariant(db->currentLayoutId());
    return !db->currentLayoutId().isNull() && !same(d, out, current);
  }
  if (!isNumeric(d.type)) {
    switch (d.type) {
    case D::Type::String: out = CJxResBufVariant(OdString(current) + L"X"); return true;
    case D::Type::Point2d: { const OdGePoint2d p(current); out = CJxResBufVariant(OdGePoint2d(p.x + 1, p.y + 2)); return true; }
    case D::Type::Point3d: { const OdGePoint3d p(current); out = CJxResBufVariant(OdGePoint3d(p.x + 1, p.y + 2, p.z + 3)); return true; }
    case D::Type::Vector3d: { const OdGeVector3d v(current); out = CJxResBufVariant(OdGeVector3d(v.x, v.y + 1, v.z)); return true; }
    case D::Type::Date: { OdDbDate t(current); t.setJulianDay(t.julianDay() + 1); out = CJxResBufVariant(t); return true; }
    default: return false;
    }
  }
  const double c = double(current);
  double tlo, thi;
  typeRange(d.type, tlo, thi);
  std::vector<double> candidates;
  if (d.check.kind == D::CheckKind::Values) {
    for (int i = 0; i < d.check.valueCount; ++i)
      candidates.push_back(double(d.check.values[i]));
  } else {
    const double lo = d.check.kind == D::CheckKind::Range && d.check.hasLow ? d.check.low : tlo;
    const double hi = d.check.kind == D::CheckKind::Range && d.check.hasHigh ? d.check.high : thi;
    const bool real = d.type == D::Type::Double;
    candidates = {c + 1, c - 1, lo, hi, real ? (lo + hi) / 2 : lo + 1};
    if (real && d.check.kind == D::CheckKind::Range && d.check.hasLow && !d.check.hasHigh)
      candidates.insert(candidates.begin(), c + 0.5);
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](double x) { return x < lo || x > hi || x < tlo || x > thi; }),
                     candidates.end());
  }
  for (double x : candidates)
    if (x != c && d.check.accepts(x)) {
      out = numberAs(d.type, x);
      return true;
    }
  return false;
}

// A value of the variable's type that its test refuses.
bool invalid(const D& d, CJxResBufVariant& out)
{
  if (d.check.kind == D::CheckKind::Folder) {
    out = CJxResBufVariant(OdString(L"/no/such/folder/of/this/test"));
    return true;
  }
  if (d.check.kind == D::CheckKind::ObjectOpens) {
    out = CJxResBufVariant(OdDbObjectId());
    return true;
  }
  if (d.check.kind != D::CheckKind::Range && d.check.kind != D::CheckKind::Values)
    return false;
  double tlo, thi;
  typeRange(d.type, tlo, thi);
  std::vector<double> candidates;
  if (d.check.kind == D::CheckKind::Values) {
    candidates = {d.check.values[0] - 1.0, d.check.values[d.check.valueCount - 1] + 1.0};
    for (int i = 0; i + 1 < d.check.valueCount; ++i)
      if (d.check.values[i + 1] - d.check.values[i] > 1)
        candidates.push_back(d.check.values[i] + 1.0);
  } else {
    const double step = d.type == D::Type::Double ? 0.25 : 1.0;
    if (d.check.hasLow)
      candidates.push_back(d.check.low - step);
    if (d.check.hasHigh)
      candidates.push_back(d.check.high + step);
  }
  for (double x : candidates)
    if (x >= tlo && x <= thi && !d.check.accepts(x)) {
      out = numberAs(d.type, x);
      return true;
    }
  return false;
}

bool walked(const D& d)
{
  return (d.getter == D::Getter::Held || d.getter == D::Getter::Taken) &&
         (d.setter == D::Setter::Core || d.setter == D::Setter::Taken);
}

class SysVarWalkTest : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override
  {
    env();
    drawing = env().newDrawing();
    ASSERT_FALSE(drawing.isNull()) << "the host services make drawings of the test class";
    document.m_drawing = drawing.get();
    document.SetJxNumber(1);
    env().hub.documents.m_documents = {&document};
    env().hub.documents.m_active = &document;
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override
  {
    env().hub.documents.m_documents.clear();
    env().hub.documents.m_active = nullptr;
  }
  std::vector<QString>& events() { return env().editorReactor.events; }

  CJxTestDatabasePtr drawing;
  OdStaticRxObject<CJxTestDocument> document;
  QTemporaryDir folder;
};

} // namespace

TEST_P(SysVarWalkTest, DefaultSetReadBackUndoAndRefusal)
{
  const Row& row = kRows[GetParam()];
  const D& d = *CJxSysVarTable::byId(row.id);
  const OdString key(d.key);
  SCOPED_TRACE(QString::fromWCharArray(d.name).toStdString());
  OdSysVarDictionary* dict = env().dictionary();
  ASSERT_NE(dict->find(key), nullptr) << "registered under its key";

  // getvar answers in a new drawing; a held value is the table's default.
  OdResBufPtr answered;
  ASSERT_NO_THROW(answered = dict->getValue(key, drawing.get()));
  const CJxResBufVariant start = row.get(drawing.get());
  if (!d.defaultValue.fromKit && d.getter == D::Getter::Held) {
    CJxResBufVariant expected;
    if (d.type == D::Type::String)
      expected = CJxResBufVariant(OdString(d.defaultValue.text));
    else if (d.type == D::Type::Point2d)
      expected = CJxResBufVariant(OdGePoint2d(d.defaultValue.x, d.defaultValue.y));
    else if (d.type == D::Type::Point3d)
      expected = CJxResBufVariant(OdGePoint3d(d.defaultValue.x, d.defaultValue.y, d.defaultValue.z));
    else
      expected = numberAs(d.type, d.defaultValue.x);
    EXPECT_TRUE(same(d, start, expected)) << show(start).toStdString() << " != " << show(expected).toStdString();
  }
  if (!walked(d))
    return;  // computed values follow their components from call to call
  if (row.kitKeeps && row.kitKeeps())
    return;  // the kit checks, notifies and records its own variable
  EXPECT_TRUE(same(d, CJxResBufVariant(answered, drawing.get()), start)) << "getvar and the owner agree";

  // The same value again: accepted, nothing fired.
  events().clear();
  EXPECT_TRUE(row.set(drawing.get(), start));
  EXPECT_TRUE(events().empty());

  CJxResBufVariant other;
  if (validOther(d, start, drawing.get(), folder.path(), other)) {
    drawing->startUndoRecord();
    events().clear();
    if (d.readOnly) {
      EXPECT_THROW(dict->setValue(key, drawing.get(), other.GetResBuf().get()), OdError) << "read-only by name";
      EXPECT_TRUE(events().empty());
      EXPECT_TRUE(row.set(drawing.get(), other)) << "the application still sets it";
    } else {
      dict->setValue(key, drawing.get(), other.GetResBuf().get());
    }
    const QString name = QString::fromWCharArray(d.name);
    ASSERT_EQ(events().size(), 2u) << "one will-change and one changed";
    EXPECT_EQ(events()[0], QStringLiteral("will:") + name);
    EXPECT_EQ(events()[1], QStringLiteral("changed:") + name);
    EXPECT_EQ(env().editorReactor.drawings.back(),
              d.isPerDrawing() ? static_cast<OdDbDatabase*>(drawing.get()) : nullptr);
    EXPECT_TRUE(same(d, row.get(drawing.get()), other)) << show(row.get(drawing.get())).toStdString();
    EXPECT_TRUE(same(d, CJxResBufVariant(dict->getValue(key, drawing.get()), drawing.get()), other));
    if (row.kitCopy) {
      EXPECT_TRUE(same(d, row.kitCopy(), other)) << "the kit's copy follows";
    }

    // Undo in the drawing puts the old value back through the owner's
    // setter; the read-only variables taken over from the kit are not
    // replayed.
    drawing->undo();
    if (d.isReplayed()) {
      EXPECT_TRUE(same(d, row.get(drawing.get()), start)) << show(row.get(drawing.get())).toStdString();
    } else {
      EXPECT_TRUE(same(d, row.get(drawing.get()), other));
      row.set(drawing.get(), start);
    }
  } else {
    EXPECT_EQ(d.check.kind, D::CheckKind::Range) << "only a one-value range leaves nothing to change to";
  }

  // An invalid value is refused and changes nothing.
  CJxResBufVariant bad;
  if (!invalid(d, bad) || same(d, bad, start))
    return;
  events().clear();
  if (d.isPerDrawing()) {
    if (!d.readOnly) {
      // Through setvar the refusal is reported, naming the variable.
      try {
        dict->setValue(key, drawing.get(), bad.GetResBuf().get());
        ADD_FAILURE() << "setvar accepted " << show(bad).toStdString();
      } catch (const OdError_InvalidSysvarValue& e) {
        EXPECT_EQ(e.name(), OdString(d.name));
      }
      EXPECT_TRUE(events().empty());
      EXPECT_TRUE(same(d, row.get(drawing.get()), start));
    }
    // The drawing's own setter makes the test itself, whoever calls it.
    EXPECT_FALSE(row.set(drawing.get(), bad)) << show(bad).toStdString();
  } else {
    try {
      row.set(drawing.get(), bad);
      ADD_FAILURE() << "accepted " << show(bad).toStdString();
    } catch (const OdError_InvalidSysvarValue& e) {
      EXPECT_EQ(e.name(), OdString(d.name));
      EXPECT_EQ(e.code(), eInvalidSysvarValue);
    }
  }
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(same(d, row.get(drawing.get()), start));
}

INSTANTIATE_TEST_SUITE_P(Table, SysVarWalkTest, ::testing::Range(0, int(sizeof(kRows) / sizeof(kRows[0]))),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string n = QString::fromWCharArray(CJxSysVarTable::byId(kRows[info.param].id)->name)
                                             .toStdString();
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return n;
                         });

TEST(SysVarRegistry, EveryRegisteredNameAnswersGetvar)
{
  CJxTestDatabasePtr drawing = env().newDrawing();
  ASSERT_FALSE(drawing.isNull());
  int answered = 0;
  for (const D* row = CJxSysVarTable::begin(); row != CJxSysVarTable::end(); ++row)
    if (const D& d = *row; d.isRegistered()) {
      const std::string name = QString::fromWCharArray(d.name).toStdString();
      EXPECT_NO_THROW(env().dictionary()->getValue(OdString(d.key), drawing.get())) << name;
      // A record of its own with a getter, a setter unless read-only, and
      // no type mapping but CTAB's.
      const OdSysVarInfo* record = env().dictionary()->find(OdString(d.key));
      ASSERT_NE(record, nullptr) << name;
      EXPECT_NE(record->getter(), nullptr) << name;
      if (!d.readOnly)
        EXPECT_NE(record->setter(), nullptr) << name;
      else
        EXPECT_EQ(record->setter(), nullptr) << name;
      EXPECT_EQ(record->mapTypeFn() != nullptr, OdString(d.key) == OdString(L"CTAB")) << name;
      ++answered;
    }
  EXPECT_EQ(answered, 469);
  EXPECT_EQ(env().dictionary()->find(OdString(L"RE_INIT")), nullptr);
  EXPECT_NE(env().dictionary()->find(OdString(L"RE-INIT")), nullptr);
  EXPECT_NE(env().dictionary()->find(OdString(L"CTAB"))->mapTypeFn(), nullptr);
}

namespace {

class OrderReactor : public CJxDatabaseReactor {
public:
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override { log.push_back("will " + q(name)); }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override { log.push_back("changed " + q(name)); }
  void headerSysVar_CIRCLERAD_WillChange(const OdDbDatabase* db) override
  {
    log.push_back("own will " + std::to_string(static_cast<const CJxTestDatabase*>(db)->getCIRCLERAD()));
  }
  void headerSysVar_CIRCLERAD_Changed(const OdDbDatabase* db) override
  {
    log.push_back("own changed " + std::to_string(static_cast<const CJxTestDatabase*>(db)->getCIRCLERAD()));
  }
  void addRef() override {}
  void release() override {}
  static std::string q(const OdString& s) { return QString::fromStdWString(s.str()).toStdString(); }
  std::vector<std::string> log;
};

class DrawingVariablesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    drawing = env().newDrawing();
    ASSERT_FALSE(drawing.isNull());
    env().hub.documents.m_documents.clear();
    env().hub.documents.m_active = nullptr;
    env().editorReactor.events.clear();
  }
  CJxTestDatabasePtr drawing;
};

} // namespace

TEST_F(DrawingVariablesTest, DrawingReactorsHearTheGenericThenTheirOwnNotification)
{
  OrderReactor reactor;
  drawing->AddJxReactor(&reactor);
  ASSERT_TRUE(drawing->setCIRCLERAD(2.5));
  drawing->RemoveJxReactor(&reactor);
  const std::vector<std::string> expected = {"will CIRCLERAD", "own will 0.000000", "changed CIRCLERAD",
                                             "own changed 2.500000"};
  EXPECT_EQ(reactor.log, expected);
}

TEST_F(DrawingVariablesTest, PointsWithinToleranceAreTheSameAndValuesThatAreNotFiniteAreRefused)
{
  EXPECT_TRUE(drawing->setLASTPOINT(OdGePoint3d(1e-12, 0, 0)));
  EXPECT_TRUE(env().editorReactor.events.empty());
  EXPECT_EQ(drawing->getLASTPOINT(), OdGePoint3d(0, 0, 0));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(drawing->setCIRCLERAD(nan)) << "a value that is not finite is refused";
  EXPECT_FALSE(drawing->setCIRCLERAD(std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(env().editorReactor.events.empty());
  EXPECT_EQ(drawing->getCIRCLERAD(), 0.0);
  EXPECT_TRUE(drawing->setHPNAME(L"ansi31")) << "case makes a difference";
  EXPECT_EQ(drawing->getHPNAME(), OdString(L"ansi31"));
}

TEST_F(DrawingVariablesTest, UndoControlFoldsInTheUndoState)
{
  EXPECT_EQ(drawing->getUNDOCTL(), 21);
  drawing->disableUndoRecording(true);
  EXPECT_EQ(drawing->getUNDOCTL(), 20);
  drawing->disableUndoRecording(false);
  EXPECT_TRUE(drawing->setUNDOCTL(20));
  EXPECT_TRUE(drawing->isUndoRecordingDisabled());
  EXPECT_TRUE(drawing->setUNDOCTL(21));
  EXPECT_FALSE(drawing->isUndoRecordingDisabled());
}

namespace {

// What the drawing's undo recording was when UNDOCTL's change was announced.
class UndoStateReactor : public CJxDatabaseReactor {
public:
  void headerSysVar_UNDOCTL_WillChange(const OdDbDatabase* db) override { seen.push_back(db->isUndoRecordingDisabled()); }
  void addRef() override {}
  void release() override {}
  std::vector<bool> seen;
};

} // namespace

TEST_F(DrawingVariablesTest, UndoControlSwitchesRecordingBeforeTheValueIsStored)
{
  UndoStateReactor reactor;
  drawing->AddJxReactor(&reactor);
  EXPECT_TRUE(drawing->setUNDOCTL(20));
  EXPECT_TRUE(drawing->setUNDOCTL(21));
  drawing->RemoveJxReactor(&reactor);
  const std::vector<bool> expected = {true, false};
  EXPECT_EQ(reactor.seen, expected) << "recording off already while 20 is announced, on again before 21";
  EXPECT_FALSE(drawing->isUndoRecordingDisabled());
}

TEST_F(DrawingVariablesTest, ModifiedAndErrorNumberStoreWithoutNotifying)
{
  EXPECT_TRUE(drawing->setDBMOD(4));
  EXPECT_TRUE(drawing->setERRNO(7));
  EXPECT_EQ(drawing->getDBMOD(), 4);
  EXPECT_EQ(drawing->getERRNO(), 7);
  EXPECT_TRUE(env().editorReactor.events.empty());
}

TEST_F(DrawingVariablesTest, CurrentLayoutIsCTAB)
{
  const OdDbObjectId current = drawing->currentLayoutId();
  EXPECT_EQ(drawing->getCTAB(), current);
  EXPECT_TRUE(drawing->setCTAB(current)) << "the same layout";
  // Refused by the owner's verdict, also before the kit's former setter.
  EXPECT_FALSE(drawing->setCTAB(OdDbObjectId())) << "no layout";
  EXPECT_EQ(drawing->getCTAB(), current);
  EXPECT_TRUE(env().editorReactor.events.empty());
}

// A layout given by its handle, as an add-in may pass it, is the drawing's
// layout of that handle.
TEST_F(DrawingVariablesTest, CTABTakesALayoutByItsHandle)
{
  const OdDbObjectId current = drawing->currentLayoutId();
  drawing->getLayoutDictionaryId(true);
  const OdDbObjectId other = drawing->findLayoutNamed(L"Layout1");
  ASSERT_FALSE(other.isNull());
  ASSERT_NE(other, current);
  OdResBufPtr byHandle = OdResBuf::newRb(1005);
  byHandle->setHandle(OdUInt64(other.getHandle()));
  ASSERT_NO_THROW(drawing->setSysVar(L"CTAB", byHandle.get()));
  EXPECT_EQ(drawing->getCTAB(), other);
  byHandle->setHandle(OdUInt64(current.getHandle()));
  ASSERT_NO_THROW(drawing->setSysVar(L"CTAB", byHandle.get()));
  EXPECT_EQ(drawing->getCTAB(), current);
}

TEST_F(DrawingVariablesTest, NewDrawingsStartWithTheTablesValues)
{
  EXPECT_EQ(drawing->getHPNAME(), OdString(L"ANSI31"));
  EXPECT_EQ(drawing->getDONUTID(), 0.5);
  EXPECT_EQ(drawing->getHPDRAWORDER(), 3);
  EXPECT_EQ(drawing->getLOGFILENAME(), OdString(L"/history.txt")) << "no profile gives no log folder";
  EXPECT_TRUE(drawing->getDWGTITLED());
  EXPECT_EQ(drawing->getCMDACTIVE(), 0) << "no document";
}

TEST_F(DrawingVariablesTest, AnApplicationChangeWithoutADocumentLeavesNoUndoRecord)
{
  drawing->startUndoRecord();
  const short before = env().host->getAPERTURE();
  const short changed = before == 11 ? 12 : 11;
  env().host->setAPERTURE(changed);
  if (drawing->hasUndo())
    drawing->undo();
  EXPECT_EQ(env().host->getAPERTURE(), changed) << "recorded in no drawing";
  env().host->setAPERTURE(before);
}

TEST_F(DrawingVariablesTest, TheVariableCommandSetsThroughTheDictionary)
{
  // Typed at the command line, the variable's name answers getvar and setvar.
  OdSysVarDictionary* dict = env().dictionary();
  EXPECT_NE(dict->find(OdString(L"circlerad")), nullptr) << "a name in any letter case";
  EXPECT_TRUE(dict->find(OdString(L"PLATFORM"))->isReadOnly()) << "a read-only variable says so";
  EXPECT_FALSE(dict->find(OdString(L"CIRCLERAD"))->isReadOnly());
}

// A number is converted to the variable's type before its setter decides:
// beyond the type's range it is the conversion's own error (eOutOfRange),
// never wrapped, and the value stays; any number is a truth value.
TEST_F(DrawingVariablesTest, NumbersAreConvertedBeforeTheSetterDecides)
{
  OdSysVarDictionary* dict = env().dictionary();
  struct Case {
    const wchar_t* name;
    int value;
    int now;  // -1: unchanged
  } cases[] = {{L"CMDECHO", 65536, -1}, {L"CMDECHO", -65535, -1}, {L"PICKBOX", 65539, -1},
               {L"FILEDIA", 2, 1}, {L"ATTREQ", -1, 1}};
  for (const Case& c : cases) {
    const OdResBufPtr before = dict->getValue(OdString(c.name), drawing.get());
    try {
      dict->setValue(OdString(c.name), drawing.get(), OdResBuf::newRb(5010, c.value).get());
      EXPECT_NE(c.now, -1) << "accepted " << CJxString(c.name).utf8() << " " << c.value;
    } catch (const OdError& e) {
      EXPECT_EQ(c.now, -1) << "refused " << CJxString(c.name).utf8() << " " << c.value;
      EXPECT_EQ(e.code(), eOutOfRange) << CJxString(c.name).utf8() << " " << c.value;
    }
    if (c.now == -1)
      EXPECT_EQ(*dict->getValue(OdString(c.name), drawing.get()), *before) << CJxString(c.name).utf8();
    else
      EXPECT_EQ(dict->getValue(OdString(c.name), drawing.get())->getInt64(), c.now) << CJxString(c.name).utf8();
  }
  // In range they are taken.
  dict->setValue(OdString(L"CMDECHO"), drawing.get(), OdResBuf::newRb(5010, 0).get());
  EXPECT_EQ(dict->getValue(OdString(L"CMDECHO"), drawing.get())->getInt64(), 0);
}

// Without an entry of its own, HPTRANSPARENCY answers the drawing's current
// transparency (raw value: method in the top byte, alpha in the low one);
// an entry of its own answers until "." removes it.
TEST_F(DrawingVariablesTest, HatchTransparencyFollowsTheCurrentTransparencyWithoutAnEntry)
{
  const struct {
    OdUInt32 raw;
    const wchar_t* text;
  } cases[] = {
    {0x0200007F, L"50"}, {0x02000080, L"50"},      {0x02000000, L"100"},     {0x02000001, L"100"},
    {0x020000FE, L"0"},  {0x020000FF, L"0"},       {0x01000000, L"ByBlock"}, {0x00000000, L"ByLayer"},
    {0x00FFFFFF, L"ByLayer"}, {0x03000000, L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CJxVariableImpl::hatchTransparencyText(c.raw), OdString(c.text)) << std::hex << c.raw;

  // The kit keeps at most 90 per cent as the current transparency.
  drawing->setCETRANSPARENCY(OdCmTransparency(OdUInt8(127)));
  EXPECT_EQ(drawing->getHPTRANSPARENCY(), OdString(L"50"));
  EXPECT_TRUE(drawing->setHPTRANSPARENCY(L"30"));
  EXPECT_EQ(drawing->getHPTRANSPARENCY(), OdString(L"30"));
  EXPECT_TRUE(drawing->setHPTRANSPARENCY(L""));
  EXPECT_EQ(drawing->getHPTRANSPARENCY(), OdString(L"30")) << "empty text changes nothing";
  EXPECT_TRUE(drawing->setHPTRANSPARENCY(L"."));
  EXPECT_EQ(drawing->getHPTRANSPARENCY(), OdString(L"50"));
}
