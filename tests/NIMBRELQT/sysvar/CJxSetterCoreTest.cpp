// The setter cores where listeners, the kit's former accessors and the
// kit's own drawings come in: a listener that fails, a verdict that holds
// before the kit's setter, the 36 variables taken over from the kit, a
// drawing the kit made itself, and the computed setters that act only on a
// value the core took.
#include "JxSysVarTestSupport.h"
#include "CJxSysVarTable.h"
#include <CJxResBufVariant.h>
#include <OdError.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

typedef CJxSysVarDescriptor D;

CJxSysVarEnvironment& env() { return CJxSysVarEnvironment::instance(); }

// A drawing listener that raises an error at the coming change or at the
// change, and one that writes each notification down.
class FailingDrawingReactor : public CJxDatabaseReactor {
public:
  explicit FailingDrawingReactor(bool atWill) : m_atWill(atWill) {}
  void headerSysVarWillChange(const OdDbDatabase*, const OdString&) override
  {
    if (m_atWill)
      throw OdError(eInvalidInput);
  }
  void headerSysVarChanged(const OdDbDatabase*, const OdString&) override
  {
    if (!m_atWill)
      throw std::runtime_error("broken");
  }
  void addRef() override {}
  void release() override {}
  bool m_atWill;
};

class CountingDrawingReactor : public CJxDatabaseReactor {
public:
  void headerSysVarWillChange(const OdDbDatabase*, const OdString&) override { ++will; }
  void headerSysVarChanged(const OdDbDatabase*, const OdString&) override { ++changed; }
  void addRef() override {}
  void release() override {}
  int will = 0, changed = 0;
};

class FailingEditorReactor : public OdEditorReactor {
public:
  explicit FailingEditorReactor(bool atWill) : m_atWill(atWill) {}
  void sysVarWillChange(OdDbDatabase*, const OdString&) override
  {
    if (m_atWill)
      throw OdError(eInvalidInput);
  }
  void sysVarChanged(OdDbDatabase*, const OdString&) override
  {
    if (!m_atWill)
      throw 7;
  }
  void addRef() override {}
  void release() override {}
  bool m_atWill;
};

class SetterCoreTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    drawing = env().newDrawing();
    ASSERT_FALSE(drawing.isNull());
    document.m_drawing = drawing.get();
    env().hub.documents.m_documents = {&document};
    env().hub.documents.m_active = nullptr;
    env().editorReactor.events.clear();
  }
  void TearDown() override
  {
    env().hub.documents.m_documents.clear();
    env().hub.documents.m_active = nullptr;
  }
  CJxTestDatabasePtr drawing;
  OdStaticRxObject<CJxTestDocument> document;
};

// The kit's former setter of SNAPANG in place of the kit's own while a test
// runs: it writes down what reaches it.
int g_formerSets = 0;
double g_formerValue = 0;
void formerSet(OdDbDatabase*, const OdResBuf* value)
{
  ++g_formerSets;
  g_formerValue = value ? value->getDouble() : 0;
}

} // namespace

// A listener that raises an error ends the change where it stands: at the
// coming change the old value stays and nothing after it is told; at the
// change the new value is stored and the listeners after it are not told.
// The error reaches the owner's caller, for a variable of a drawing and an
// application-wide one alike.
TEST_F(SetterCoreTest, AFailingListenerEndsTheChangeAndItsErrorReachesTheCaller)
{
  for (const bool atWill : {true, false}) {
    SCOPED_TRACE(atWill ? "raised at the coming change" : "raised at the change");
    FailingDrawingReactor failing(atWill);
    CountingDrawingReactor counting;
    drawing->AddJxReactor(&failing);
    drawing->AddJxReactor(&counting);
    env().editorReactor.events.clear();
    const double radius = drawing->getCIRCLERAD() + 1.0;
    EXPECT_ANY_THROW(drawing->setCIRCLERAD(radius));
    EXPECT_EQ(drawing->getCIRCLERAD() == radius, !atWill);
    EXPECT_EQ(counting.will, atWill ? 0 : 1);
    EXPECT_EQ(counting.changed, 0);
    const std::vector<QString> drawingEvents =
      atWill ? std::vector<QString>() : std::vector<QString>{QStringLiteral("will:CIRCLERAD")};
    EXPECT_EQ(env().editorReactor.events, drawingEvents);
    drawing->RemoveJxReactor(&failing);
    drawing->RemoveJxReactor(&counting);

    // The failing editor listener first, the one that writes down after it.
    FailingEditorReactor failingEditor(atWill);
    odedEditor()->removeReactor(&env().editorReactor);
    odedEditor()->addReactor(&failingEditor);
    odedEditor()->addReactor(&env().editorReactor);
    env().editorReactor.events.clear();
    const int expert = env().host->getEXPERT();
    const int wanted = expert == 2 ? 3 : 2;
    EXPECT_ANY_THROW(env().host->setEXPERT(wanted));
    EXPECT_EQ(env().host->getEXPERT(), atWill ? expert : wanted);
    const std::vector<QString> appEvents =
      atWill ? std::vector<QString>() : std::vector<QString>{QStringLiteral("will:EXPERT")};
    EXPECT_EQ(env().editorReactor.events, appEvents);
    odedEditor()->removeReactor(&failingEditor);
    env().host->setEXPERT(expert);
  }
}

// With the kit's former setter, the owner's verdict still comes first: a
// value it refuses never reaches the kit, and the owner's setter answers
// the refusal; an accepted one goes to the kit's setter alone.
TEST_F(SetterCoreTest, TheVerdictHoldsBeforeTheKitsFormerSetter)
{
  typedef CJxQuasiVariable<4492, double, CJxTestDatabase> V;
  const OdSysVarSetFn kept = V::s_oldSetFn;
  V::s_oldSetFn = &formerSet;
  g_formerSets = 0;
  const struct {
    double value;
    bool taken;
  } cases[] = {
    {std::numeric_limits<double>::quiet_NaN(), false},
    {std::numeric_limits<double>::infinity(), false},
    {-std::numeric_limits<double>::infinity(), false},
    {0.75, true},
  };
  for (const auto& c : cases) {
    const int before = g_formerSets;
    EXPECT_EQ(drawing->setSNAPANG(c.value), c.taken) << c.value;
    EXPECT_EQ(g_formerSets - before, c.taken ? 1 : 0) << c.value;
  }
  EXPECT_EQ(g_formerValue, 0.75);
  // Through setvar the refusal names the variable.
  try {
    env().dictionary()->setValue(OdString(L"SNAPANG"), drawing.get(),
                                 OdResBuf::newRb(5001, std::numeric_limits<double>::quiet_NaN()).get());
    ADD_FAILURE() << "setvar took a NaN";
  } catch (const OdError_InvalidSysvarValue& e) {
    EXPECT_EQ(e.name(), OdString(L"SNAPANG"));
  }
  EXPECT_EQ(g_formerSets, 1);
  EXPECT_TRUE(env().editorReactor.events.empty()) << "the kit's setter notifies, not the application";
  V::s_oldSetFn = kept;
}

namespace {

// One row per variable taken over from the kit: its entry's expected
// functions and the former accessors kept.
struct Takeover {
  int id;
  const wchar_t* name;
  bool readOnly;
  OdSysVarGetFn get;
  OdSysVarSetFn set;
  OdSysVarGetFn oldGet;
  OdSysVarSetFn oldSet;
  OdSysVarGetFn foreignGet;
  OdSysVarSetFn foreignSet;
};

#define JX_TAKEOVER_ROW(N, NAME, T, RO, ...)                                                              \
  {N, L## #NAME, RO != 0, &CJxVariable<N, T, CJxTestDatabase>::Get, &CJxVariable<N, T, CJxTestDatabase>::Set, \
   CJxQuasiVariable<N, T, CJxTestDatabase>::s_oldGetFn, CJxQuasiVariable<N, T, CJxTestDatabase>::s_oldSetFn,   \
   CJxVariable<N, T, CJxTestDatabase>::s_foreignGetFn, CJxVariable<N, T, CJxTestDatabase>::s_foreignSetFn},

std::vector<Takeover> takeovers()
{
  return {JX_SYSVARS_QUASI(JX_TAKEOVER_ROW)};
}

// A value of the same type that differs from the one given, or none for the
// variables whose values the drawing's contents decide.
bool changed(const CJxResBufVariant& current, const D& d, CJxResBufVariant& out)
{
  switch (d.type) {
  case D::Type::Bool: out = CJxResBufVariant(!bool(current)); return true;
  case D::Type::Short: { const short v(current); out = CJxResBufVariant(short(v > 0 ? v - 1 : v + 1)); return true; }
  case D::Type::SChar: {
    const signed char v(current);
    out = CJxResBufVariant((signed char)(v > 0 ? v - 1 : v + 1));
    return true;
  }
  case D::Type::Double: out = CJxResBufVariant(double(current) + 0.5); return true;
  case D::Type::Point2d: { const OdGePoint2d p(current); out = CJxResBufVariant(OdGePoint2d(p.x + 1, p.y + 2)); return true; }
  default: return false;
  }
}

bool sameValue(const D& d, const CJxResBufVariant& a, const CJxResBufVariant& b)
{
  switch (d.type) {
  case D::Type::Point2d: return OdGePoint2d(a) == OdGePoint2d(b);
  case D::Type::Bool: return bool(a) == bool(b);
  default: return double(a) == double(b);
  }
}

} // namespace

// Each of the 36: a new entry of the application's under the name with its
// getter, its setter unless read-only and no type mapping but CTAB's; the
// kit's former getter and setter kept exactly as the kit's entry had them
// (none where the kit had no entry); getvar answers, and a writable one
// set by name reads back the value set, whoever keeps it.
TEST_F(SetterCoreTest, TheThirtySixVariablesTakenOverFromTheKit)
{
  OdSysVarDictionary* dict = env().dictionary();
  const std::vector<Takeover> rows = takeovers();
  ASSERT_EQ(rows.size(), 36u);
  int keptByTheKit = 0;
  for (const Takeover& t : rows) {
    const std::string name = CJxString(t.name).utf8();
    SCOPED_TRACE(name);
    const D& d = *CJxSysVarTable::byId(t.id);
    EXPECT_EQ(d.readOnly, t.readOnly);
    const OdSysVarInfo* entry = dict->find(OdString(t.name));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getter(), t.get);
    EXPECT_EQ(entry->setter(), t.readOnly ? nullptr : t.set);
    EXPECT_EQ(entry->mapTypeFn(), t.id == 4475 ? &CJxVariableImpl::MapTypeFn_LayoutId : nullptr);

    const auto kit = env().kitEntries.find(QString::fromWCharArray(t.name));
    const bool kitHad = kit != env().kitEntries.end();
    EXPECT_EQ(t.oldGet, kitHad ? kit->second.getter : nullptr);
    EXPECT_EQ(t.oldSet, kitHad ? kit->second.setter : nullptr);
    EXPECT_EQ(t.foreignGet, t.oldGet) << "the kit's drawings are answered by the kit's getter";
    EXPECT_EQ(t.foreignSet, t.oldSet);
    keptByTheKit += t.oldGet != nullptr;

    OdResBufPtr answered;
    ASSERT_NO_THROW(answered = dict->getValue(OdString(t.name), drawing.get()));
    ASSERT_FALSE(answered.isNull());
    CJxResBufVariant other;
    // CTAB and CVPORT name what the drawing holds; the walk of the table
    // and the layout tests cover them.
    if (t.readOnly || t.id == 4475 || t.id == 4477 || !changed(CJxResBufVariant(answered, drawing.get()), d, other))
      continue;
    ASSERT_NO_THROW(dict->setValue(OdString(t.name), drawing.get(), other.GetResBuf().get()));
    EXPECT_TRUE(sameValue(d, CJxResBufVariant(dict->getValue(OdString(t.name), drawing.get()), drawing.get()), other));
  }
  EXPECT_GT(keptByTheKit, 0) << "the kit defines some of them itself";
}

// A drawing the kit made itself (a reference it loads, a temporary drawing)
// holds none of the application's variables: a taken-over variable is
// answered and set by the kit's former accessors, one of the application's
// own drawing variables answers nothing and refuses a change, and nothing
// is called through a wrong object.
TEST_F(SetterCoreTest, ADrawingOfTheKitsOwnIsServedByTheKitOrNotAtAll)
{
  OdRxObjectPtr made = OdDbDatabase::desc()->create();
  OdDbDatabasePtr kitDrawing = OdDbDatabase::cast(made.get());
  ASSERT_FALSE(kitDrawing.isNull());
  kitDrawing->initialize();
  ASSERT_FALSE(kitDrawing->isKindOf(CJxTestDatabase::desc()));
  OdSysVarDictionary* dict = env().dictionary();

  OdResBufPtr value;
  ASSERT_NO_THROW(value = dict->getValue(OdString(L"CIRCLERAD"), kitDrawing.get()));
  EXPECT_TRUE(value.isNull()) << "no value of the application's in the kit's drawing";
  try {
    dict->setValue(OdString(L"CIRCLERAD"), kitDrawing.get(), OdResBuf::newRb(5001, 2.0).get());
    ADD_FAILURE() << "a kit drawing took CIRCLERAD";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotApplicable);
  }
  EXPECT_EQ(drawing->getCIRCLERAD(), 0.0) << "the application's drawing is untouched";
  EXPECT_TRUE(dict->getValue(OdString(L"CIRCLERAD"), nullptr).isNull()) << "no drawing at all";

  // GRIDMODE is the kit's header variable: the kit's drawing keeps its own.
  typedef CJxQuasiVariable<4485, bool, CJxTestDatabase> Grid;
  if (!Grid::s_oldGetFn || !Grid::s_oldSetFn)
    GTEST_SKIP() << "the kit has no GRIDMODE of its own";
  const bool before = drawing->getGRIDMODE();
  dict->setValue(OdString(L"GRIDMODE"), kitDrawing.get(), OdResBuf::newRb(5003, OdInt16(1)).get());
  EXPECT_EQ(dict->getValue(OdString(L"GRIDMODE"), kitDrawing.get())->getInt64(), 1);
  dict->setValue(OdString(L"GRIDMODE"), kitDrawing.get(), OdResBuf::newRb(5003, OdInt16(0)).get());
  EXPECT_EQ(dict->getValue(OdString(L"GRIDMODE"), kitDrawing.get())->getInt64(), 0);
  EXPECT_EQ(drawing->getGRIDMODE(), before);
}

// The computed setters act on the related settings only when the core took
// the value: a UOSNAP dropped (without an error) leaves the three snap
// settings, a refused
// TEXTED leaves DTEXTED, and UNDOCTL switches undo after its record is
// written, so that the switch itself can be undone.
TEST_F(SetterCoreTest, ComputedSettersActOnlyOnAValueTheCoreTook)
{
  CJxHostAppServicesImpl* host = env().host;
  host->setPDFOSNAP(true);
  host->setDWFOSNAP(false);
  host->setDGNOSNAP(true);
  EXPECT_NO_THROW(host->setUOSNAP(2));
  EXPECT_TRUE(host->getPDFOSNAP());
  EXPECT_FALSE(host->getDWFOSNAP());
  EXPECT_TRUE(host->getDGNOSNAP());
  host->setUOSNAP(0);
  EXPECT_FALSE(host->getPDFOSNAP() || host->getDWFOSNAP() || host->getDGNOSNAP());

  const short dtexted = host->getDTEXTED();
  EXPECT_THROW(host->setTEXTED(3), OdError_InvalidSysvarValue);
  EXPECT_EQ(host->getDTEXTED(), dtexted);

  drawing->startUndoRecord();
  ASSERT_NE(drawing->undoFiler(), nullptr);
  const OdUInt64 before = drawing->undoFiler()->tell();
  EXPECT_TRUE(drawing->setUNDOCTL(20));
  EXPECT_TRUE(drawing->isUndoRecordingDisabled());
  EXPECT_EQ(drawing->getUNDOCTL(), 20);
  drawing->disableUndoRecording(false);
  ASSERT_NE(drawing->undoFiler(), nullptr);
  EXPECT_EQ(drawing->undoFiler()->tell(), before) << "undo went off before the change of UNDOCTL was stored";
}

// An application-wide change is recorded in the drawing active at the time
// and in no other: undo in another drawing leaves it, undo in that one puts
// the former value back.
TEST_F(SetterCoreTest, AnApplicationChangeIsUndoneInTheDrawingThatWasActive)
{
  CJxTestDatabasePtr other = env().newDrawing();
  ASSERT_FALSE(other.isNull());
  OdStaticRxObject<CJxTestDocument> otherDocument;
  otherDocument.m_drawing = other.get();
  env().hub.documents.m_documents = {&document, &otherDocument};
  env().hub.documents.m_active = &document;
  drawing->startUndoRecord();
  other->startUndoRecord();
  CJxHostAppServicesImpl* host = env().host;
  const short before = host->getAPERTURE();
  const short changed = before == 20 ? 21 : 20;
  host->setAPERTURE(changed);
  EXPECT_FALSE(other->hasUndo()) << "nothing recorded in the drawing that was not active";
  ASSERT_TRUE(drawing->hasUndo());
  env().hub.documents.m_active = &otherDocument;
  drawing->undo();
  EXPECT_EQ(host->getAPERTURE(), before);
}

// The held value is taken whatever the verdict says, silently; a different
// value with a verdict against it is refused just as silently, and nothing
// is stored, for both forms of the core.
TEST_F(SetterCoreTest, AnEqualValueIsTakenAndARefusedOneChangesNothingWithoutANotification)
{
  OdStaticRxObject<CJxVariable<4098, double, CJxTestDatabase>> radius;
  radius.m_value = 1.5;
  OdStaticRxObject<CJxSysVariable<4403, short>> snaps;
  snaps.m_value = 7;
  short mirror = 7;
  env().hub.documents.m_active = &document;
  for (bool valid : {false, true}) {
    SCOPED_TRACE(valid);
    EXPECT_TRUE(CJxVariableImpl::set_impl(&radius, 1.5, drawing.get(), CJxString(L"CIRCLERAD"), valid, nullptr, nullptr));
    EXPECT_TRUE(CJxVariableImpl::set_impl(&snaps, short(7), CJxString(L"UOSNAP"), valid, &mirror));
  }
  EXPECT_FALSE(CJxVariableImpl::set_impl(&radius, 2.5, drawing.get(), CJxString(L"CIRCLERAD"), false, nullptr, nullptr));
  EXPECT_FALSE(CJxVariableImpl::set_impl(&snaps, short(3), CJxString(L"UOSNAP"), false, &mirror));
  EXPECT_EQ(radius.m_value, 1.5);
  EXPECT_EQ(snaps.m_value, 7);
  EXPECT_EQ(mirror, 7);
  EXPECT_TRUE(env().editorReactor.events.empty());
}
