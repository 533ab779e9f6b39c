// Dimension styles and their nine option groups through the interface
// objects of a started application, on a drawing made by ezdxf: renaming
// and activation; every group of a style and of one object's override root
// (a dimension, a leader, a tolerance) read and written, with the
// variables' own conversions as tables of cases; refusals on a locked
// layer and an erased dimension; the overrides saved as DSTYLE data that
// ezdxf reads, the style keeping its own values.
#include "VqApiDrawing.h"
#include <OdDbDimOverrides.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbSymbolTable.h>
#include <OdDbDimension.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDmUtil.h>
#include <vqAlignedDimension.h>
#include <vqDimension.h>
#include <vqColor.h>
#include <vqDimensionStyle.h>
#include <vqDimensionStyleAngularDimensionOptions.h>
#include <vqDimensionStyleArrowsOptions.h>
#include <vqDimensionStyleDualDimensionOptions.h>
#include <vqDimensionStyleFitOptions.h>
#include <vqDimensionStyleLineOptions.h>
#include <vqDimensionStyleLinearDimensionOptions.h>
#include <vqDimensionStyleManager.h>
#include <vqDimensionStyleRadialDiameterDimensionOptions.h>
#include <vqDimensionStyleTextOptions.h>
#include <vqDimensionStyleToleranceOptions.h>
#include <vqDimensionStyleUserData.h>
#include <vqGeneralDimension.h>
#include <vqLeader.h>
#include <vqTolerance.h>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Checks the interface to dimension styles and overrides from two sides: a setter is called
// through an option group, then the variable is read straight from the database or from the saved
// file, so a wrong answer and a wrong stored value show up separately. A group comes either from a
// style or from the override root of one object, and the table tests send the same kinds of calls
// down both routes. Rows of a table run in order on one drawing and build on each other, because
// an object without an override shows whatever the style holds by then. Moving or removing a row
// can therefore change what later rows should find.
const char kDrawing[] = R"(import sys, ezdxf
doc = ezdxf.new('R2010', setup=True)
doc.layers.add('LOCKED').lock()
st = doc.dimstyles.get('Standard')
st.dxf.dimzin = 8
st.dxf.dimtzin = 0
st.dxf.dimgap = 0.09
doc.dimstyles.new('Other')
doc.styles.new('NARROW', dxfattribs={'font': 'txt'})
msp = doc.modelspace()
out = {}
def add(name, d):
    d.render()
    out[name] = d.dimension
add('rotated', msp.add_linear_dim(base=(0, 2), p1=(0, 0), p2=(10, 0), dimstyle='Standard'))
add('second', msp.add_linear_dim(base=(0, 7), p1=(0, 5), p2=(4, 5), dimstyle='Standard'))
add('locked', msp.add_linear_dim(base=(0, 12), p1=(0, 10), p2=(2, 10), dimstyle='Standard', dxfattribs={'layer': 'LOCKED'}))
out['leader'] = msp.add_leader([(0, 20), (5, 25)], dimstyle='Standard')
out['tolerance'] = msp.new_entity('TOLERANCE', dxfattribs={'dimstyle': 'Standard', 'insert': (0, 30), 'content': '{\\Fgdt;j}%%v0.1'})
doc.saveas(sys.argv[1])
# ezdxf keeps no DIMPOST without "<>"; other programs write one.
text = open(sys.argv[1]).read()
marker = 'AcDbDimStyleTableRecord\n  2\nStandard\n 70\n0\n'
assert marker in text
open(sys.argv[1], 'w').write(text.replace(marker, marker + '  3\nmm\n', 1))
print(' '.join('%s:%s' % (k, e.dxf.handle) for k, e in out.items()))
)";

// Opens the script's drawing for each test and keeps its style manager and Standard style at hand.
// The helpers reach one object by two ways: view() and root() give interface objects, while
// record() and effective() give database records that bypass the interface.
class DimensionStyleOptions : public VqApiDrawing
{
protected:
  // The asserts end the set-up at the first failure, and the test framework then skips the test
  // body, so tests may use manager and standard without checking them again.
  void SetUp() override
  {
    open(kDrawing);
    ASSERT_TRUE(document->GetDimensionStyleManager(&manager));
    ASSERT_NE(manager, nullptr);
    // Standard starts with DIMZIN 8, DIMTZIN 0, DIMGAP 0.09 and, through the script's edit of the
    // written text, DIMPOST "mm". The expected numbers in the tables are worked out from these
    // values, so a change in the script has to be followed through the rows.
    ASSERT_TRUE(manager->GetDimensionStyle(QStringLiteral("Standard"), &standard));
    ASSERT_NE(standard, nullptr);
  }
  // Works only for the names the script made with add_linear_dim ("rotated", "second" and
  // "locked"), because the kind asked for is fixed.
  vqGeneralDimension* view(const char* name)
  {
    return generalDimension(QString::fromLatin1(name), vqRotatedDimensionType);
  }
  // The override root of the object the script named.
  vqDimensionStyleUserData* root(const char* name)
  {
    // Starts as null so that a getter which writes nothing is caught by the check at the end.
    vqDimensionStyleUserData* r = nullptr;
    const QString n = QString::fromLatin1(name);
    // Leaders and tolerances hand out their root themselves. Any other name is taken to be a
    // dimension and goes through its general view.
    if (n == QLatin1String("leader"))
      EXPECT_TRUE(object<vqLeader>(n, vqLeaderType)->GetDimensionStyleUserData(&r));
    else if (n == QLatin1String("tolerance"))
      EXPECT_TRUE(object<vqTolerance>(n, vqToleranceType)->GetDimensionStyleUserData(&r));
    else
      EXPECT_TRUE(view(name)->GetDimensionStyleUserData(&r));
    // EXPECT is used rather than ASSERT because the function returns a value, and ASSERT can only
    // stand in a function returning void. A failure is reported with the name, and the function
    // still returns.
    EXPECT_NE(r, nullptr) << name;
    return r;
  }
  // The style's own record, opened for reading, with no object's overrides mixed in. Code that
  // wants to change it must call upgradeOpen first, as the tolerance flag test does.
  OdDbDimStyleTableRecordPtr record(const OdChar* name = L"Standard")
  {
    OdDbObjectId id;
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db()->getDimStyleTableId().openObject().get());
    id = table->getAt(name);
    return OdDbDimStyleTableRecord::cast(id.openObject().get());
  }
  // The values in effect of the entity the script named.
  OdDbDimStyleTableRecordPtr effective(const char* name)
  {
    // Goes from the handle the script printed to the object id, then fills a newly created record
    // that belongs to no drawing. A variable the object overrides shows the override, and the
    // others show the style's value: after DIMASZ 0.25 is put on Standard, a leader with no DIMASZ
    // override gives 0.25 here. Changing the returned record would change neither the object nor
    // its style.
    OdDbObjectId id = db()->getOdDbObjectId(OdDbHandle(vqUtility_handle(name)));
    OdDbObjectPtr o = id.openObject();
    OdDbDimStyleTableRecordPtr rec = OdDbDimStyleTableRecord::createObject();
    odDbGetDimstyleData(OdDbEntity::cast(o.get()).get(), rec.get());
    return rec;
  }
  // Converts the printed handle text to the string type from which OdDbHandle is built; the text
  // is hexadecimal.
  OdString vqUtility_handle(const char* name) { return OdString(handles[QString::fromLatin1(name)].toStdWString().c_str()); }

  vqDimensionStyleManager* manager = nullptr;
  // The target of every table row whose owner is "style".
  vqDimensionStyle* standard = nullptr;
};

template <class G>
using Getter = int (vqDimensionStyle::*)(G**);

// Renaming, activation and the groups a style hands out.
TEST_F(DimensionStyleOptions, StyleNamesActivationAndGroups)
{
  vqDimensionStyle* mech = nullptr;
  vqCreateObjectResult_e made = vqCreateObjectResult_Error;
  ASSERT_TRUE(manager->CreateDimensionStyle(QStringLiteral("Mech"), &mech, &made));
  ASSERT_NE(mech, nullptr);
  // A rename to the style's present name is refused just like a rename to another style's name.
  // Only the last case takes effect, so the style is still "Mech" while the first two run.
  struct Case
  {
    const char* name;
    int answer;
    vqCreateObjectResult_e result;
  } cases[] = {
    {"Mech", 0, vqCreateObjectResult_AlreadyExists},  // its own name
    {"Other", 0, vqCreateObjectResult_AlreadyExists}, // another style's
    {"Mech2", 1, vqCreateObjectResult_Success},
  };
  for (const Case& c : cases) {
    // Cleared to 0 before each call, a value that is none of the expected results, so the
    // comparison below proves that Rename wrote its result on refusal as well as on success.
    vqCreateObjectResult_e result = vqCreateObjectResult_e(0);
    EXPECT_EQ(mech->Rename(QString::fromLatin1(c.name), &result), c.answer) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
  QString name;
  ASSERT_TRUE(mech->get_Name(&name));
  EXPECT_EQ(name, QStringLiteral("Mech2"));
  // "X" is a free name, so it is the null result pointer alone that causes the refusal.
  EXPECT_FALSE(mech->Rename(QStringLiteral("X"), nullptr));

  ASSERT_TRUE(mech->Activate());
  // Activation is checked first in the drawing's DIMSTYLE variable and then through the manager.
  // The manager's answer is compared with IsSame, which asks for the same style and does not
  // require the same pointer.
  EXPECT_EQ(OdDbDimStyleTableRecordPtr(OdDbDimStyleTableRecord::cast(db()->getDIMSTYLE().openObject().get()))->getName(),
            OdString(L"Mech2"));
  vqDimensionStyle* active = nullptr;
  ASSERT_TRUE(manager->GetActiveDimensionStyle(&active));
  EXPECT_TRUE(active->IsSame(mech));

  // Each group is made once, of its type, under the style; a null
  // out-pointer makes none.
  vqDimensionStyleLineOptions *line = nullptr, *again = nullptr;
  EXPECT_FALSE(mech->GetDimensionStyleLineOptions(nullptr));
  ASSERT_TRUE(mech->GetDimensionStyleLineOptions(&line));
  ASSERT_TRUE(mech->GetDimensionStyleLineOptions(&again));
  EXPECT_EQ(line, again);
  EXPECT_EQ(static_cast<vqObject*>(line)->getVqType(), vqDimensionStyleLineOptionsType);
  vqDimensionStyleTextOptions* text = nullptr;
  ASSERT_TRUE(mech->GetDimensionStyleTextOptions(&text));
  EXPECT_EQ(static_cast<vqObject*>(text)->getVqType(), vqDimensionStyleTextOptionsType);
  vqDimensionStyleToleranceOptions* tolerance = nullptr;
  ASSERT_TRUE(mech->GetDimensionStyleToleranceOptions(&tolerance));
  EXPECT_EQ(static_cast<vqObject*>(tolerance)->getVqType(), vqDimensionStyleToleranceOptionsType);
}

// One row: a call on a group of the named owner ("style" for Standard),
// its answer, and the variable it leaves in the values in effect.
struct Row
{
  // Used only in the failure message.
  const char* what;
  // Either "style" or a name that root() understands. Any other text would be looked up as a
  // rotated dimension.
  const char* owner;
  // Receives the override root and the style, exactly one of which is meant to be set. The lambdas
  // must call these parameters u and s, because the GROUP macro uses the names directly.
  std::function<int(vqDimensionStyleUserData*, vqDimensionStyle*)> call;
  // Rows that chain several calls with && give 1 only if each step succeeded, so one number can
  // also cover values read back inside the call.
  int answer;
  // Checked after refused calls too. A refused row therefore names the value left by an earlier
  // row, which shows that the refusal changed nothing.
  std::function<bool(OdDbDimStyleTableRecord const&)> holds;
};

// Runs tables of rows against the drawing that the base fixture opened. Each test gets its own
// drawing, so state passes between the rows of one test but not from one test to another.
class Groups : public DimensionStyleOptions
{
protected:
  void run(std::vector<Row> const& rows)
  {
    // EXPECT lets the table go on after a failing row. As rows build on each other, one failure
    // can bring others after it, so the first one reported is the one to look at.
    for (const Row& r : rows) {
      vqDimensionStyleUserData* owner = std::string(r.owner) == "style" ? nullptr : root(r.owner);
      EXPECT_EQ(r.call(owner, owner ? nullptr : standard), r.answer) << r.what << " on " << r.owner;
      // Read after the call, and afresh for each row. For an object these are the values in
      // effect, so a style row can change what a later row finds on an object that has no override
      // of that variable.
      OdDbDimStyleTableRecordPtr values = owner ? effective(r.owner) : record();
      EXPECT_TRUE(r.holds(*values)) << r.what << " on " << r.owner;
    }
  }
};

// Fetches one group from whichever owner is set, trying the root first. The two getters have the
// same shape but are members of different classes, so their pointer types differ and both must be
// passed in.
template <class G>
G* groupOf(vqDimensionStyleUserData* root, vqDimensionStyle* style, int (vqDimensionStyleUserData::*fromRoot)(G**),
           int (vqDimensionStyle::*fromStyle)(G**))
{
  G* g = nullptr;
  if (root)
    (root->*fromRoot)(&g);
  else
    (style->*fromStyle)(&g);
  return g;
}

// Builds the group's class and both getter names from one word: GROUP(Line) gives
// vqDimensionStyleLineOptions and GetDimensionStyleLineOptions on each owner. It needs variables
// named u and s in the surrounding scope.
#define GROUP(G) groupOf<vqDimensionStyle##G##Options>(u, s, &vqDimensionStyleUserData::GetDimensionStyle##G##Options, \
                                                       &vqDimensionStyle::GetDimensionStyle##G##Options)

TEST_F(Groups, LineFitArrowsAndText)
{
  // The rows lean on one another. DIMDLI -0.1 is refused and must leave the 0.38 of the row
  // before. The tolerance keeps the length 2.5 given with the switch off, and the refused -1 may
  // neither replace it nor turn the switch on, although the call asked for both.
  run({
    {"DIMDLI 0.38", "style", [](auto u, auto s) { return GROUP(Line)->put_DimensionLineOffset(0.38); }, 1,
     [](auto& r) { return r.dimdli() == 0.38; }},
    {"DIMDLI below 0", "style", [](auto u, auto s) { return GROUP(Line)->put_DimensionLineOffset(-0.1); }, 0,
     [](auto& r) { return r.dimdli() == 0.38; }},
    {"DIMDLI 0 accepted", "leader", [](auto u, auto s) { return GROUP(Line)->put_DimensionLineOffset(0); }, 1,
     [](auto& r) { return r.dimdli() == 0; }},
    {"no such line type", "style", [](auto u, auto s) { return GROUP(Line)->put_ExtensionLine1Style(QStringLiteral("NOSUCH")); }, 0,
     [](auto& r) { return r.dimltex1().isNull(); }},
    {"ByLayer line type", "rotated", [](auto u, auto s) {
       // The name is read back inside the call because the stored variable is only an id. The
       // check on the record can then be limited to that id being set.
       QString n;
       return GROUP(Line)->put_DimensionLineStyle(QStringLiteral("ByLayer")) && GROUP(Line)->get_DimensionLineStyle(&n) &&
              n == QLatin1String("ByLayer"); }, 1,
     [](auto& r) { return !r.dimltype().isNull(); }},
    {"fixed length off keeps the length", "tolerance", [](auto u, auto s) { return GROUP(Line)->SetExtensionLineFixedLength(false, 2.5); }, 1,
     [](auto& r) { return !r.dimfxlon() && r.dimfxl() == 2.5; }},
    {"fixed length below 0", "tolerance", [](auto u, auto s) { return GROUP(Line)->SetExtensionLineFixedLength(true, -1); }, 0,
     [](auto& r) { return !r.dimfxlon() && r.dimfxl() == 2.5; }},
    // The line group's getters answer true for a null out-pointer, writing nothing.
    {"null out-pointer", "style", [](auto u, auto s) { return GROUP(Line)->get_DimensionLineOffset(nullptr); }, 1,
     [](auto&) { return true; }},
    // The names compare letter for letter: the map's capitals are not the
    // kit's "ClosedFilled", so the ends split, both the default arrow.
    {"ClosedFilled in use splits the ends", "style", [](auto u, auto s) { return GROUP(Arrows)->SetStartArrow(vqDimensionArrowType_ClosedFilled, QString()); }, 1,
     [](auto& r) { return r.dimsah() && r.dimblk1().isNull() && r.dimblk2().isNull(); }},
    {"arrow type 0", "style", [](auto u, auto s) { return GROUP(Arrows)->SetEndArrow(vqDimensionArrowType_e(0), QString()); }, 0,
     [](auto& r) { return r.dimsah(); }},
    {"custom arrow of no block", "rotated", [](auto u, auto s) { return GROUP(Arrows)->SetLeaderArrow(vqDimensionArrowType_Custom, QStringLiteral("NOSUCH")); }, 0,
     [](auto& r) { return r.dimldrblk().isNull(); }},
    {"DIMASZ 0.25", "style", [](auto u, auto s) { return GROUP(Arrows)->put_Size(0.25); }, 1,
     [](auto& r) { return r.dimasz() == 0.25; }},
    {"DIMASZ below 0", "leader", [](auto u, auto s) { return GROUP(Arrows)->put_Size(-0.5); }, 0,
     [](auto& r) { return r.dimasz() == 0.25; }},
    {"DIMSCALE 2", "style", [](auto u, auto s) { return GROUP(Fit)->SetDimensionScale(vqDimensionScale_UseScaleFactor, 2); }, 1,
     [](auto& r) { return r.dimscale() == 2; }},
    {"by the sheet", "rotated", [](auto u, auto s) {
       // Scaling by the sheet is stored as DIMSCALE 0, so the 2.5 passed with it is dropped.
       // Reading back gives the mode and leaves the factor untouched: f starts at 7 and must still
       // be 7. The mode starts at the other value, so the getter has to write it.
       vqDimensionScale_e m = vqDimensionScale_UseScaleFactor;
       double f = 7;
       return GROUP(Fit)->SetDimensionScale(vqDimensionScale_ScaleDimensionsAccordingToSheet, 2.5) &&
              GROUP(Fit)->GetDimensionScale(&m, &f) && m == vqDimensionScale_ScaleDimensionsAccordingToSheet && f == 7; }, 1,
     [](auto& r) { return r.dimscale() == 0; }},
    {"fit geometry 9", "style", [](auto u, auto s) { return GROUP(Fit)->put_FitGeometry(vqDimensionFitGeometry_e(9)); }, 0,
     [](auto& r) { return !r.dimtix() && r.dimatfit() == 3; }},
    {"keep text inside", "style", [](auto u, auto s) { return GROUP(Fit)->put_FitGeometry(vqDimensionFitGeometry_KeepTextBetweenExtensionLines); }, 1,
     [](auto& r) { return r.dimtix() && r.dimatfit() == 3; }},
    {"then text", "style", [](auto u, auto s) { return GROUP(Fit)->put_FitGeometry(vqDimensionFitGeometry_Text); }, 1,
     [](auto& r) { return !r.dimtix() && r.dimatfit() == 2; }},
    {"no such text style", "style", [](auto u, auto s) {
       // Packs two checks into one number: the setter's answer, plus 2 if the style name can be
       // read afterwards and differs from before. A refusal that still changed the style would
       // give 2, and only a refusal that changed nothing gives the expected 0.
       QString before, after;
       GROUP(Text)->get_Style(&before);
       return GROUP(Text)->put_Style(QStringLiteral("NOSUCH")) + 2 * (GROUP(Text)->get_Style(&after) != 0 && after != before); }, 0,
     [](auto&) { return true; }},
    {"a text style", "tolerance", [](auto u, auto s) {
       QString n;
       return GROUP(Text)->put_Style(QStringLiteral("NARROW")) && GROUP(Text)->get_Style(&n) && n == QLatin1String("NARROW"); }, 1,
     [](auto&) { return true; }},
    {"height 0.005", "style", [](auto u, auto s) { return GROUP(Text)->put_Height(0.005); }, 0,
     [](auto& r) { return r.dimtxt() != 0.005; }},
    {"height 3.5", "style", [](auto u, auto s) { return GROUP(Text)->put_Height(3.5); }, 1,
     [](auto& r) { return r.dimtxt() == 3.5; }},
    {"height 16777200.1", "leader", [](auto u, auto s) { return GROUP(Text)->put_Height(16777200.1); }, 0,
     [](auto& r) { return r.dimtxt() == 3.5; }},
    {"frame", "style", [](auto u, auto s) { return GROUP(Text)->put_FrameDimensionText(true); }, 1,
     [](auto& r) { return r.dimgap() == -0.09; }},
    {"offset keeps the frame", "style", [](auto u, auto s) { return GROUP(Text)->put_OffsetFromDimensionLines(0.2); }, 1,
     [](auto& r) { return r.dimgap() == -0.2; }},
    {"offset 0 loses the frame", "rotated", [](auto u, auto s) {
       // The frame lives in the sign of DIMGAP. Framing turned 0.09 into -0.09, and the new offset
       // 0.2 kept the sign as -0.2. Zero has no sign to keep, so an offset of 0 also ends the
       // frame. The flag starts as true so that the getter must clear it.
       bool framed = true;
       return GROUP(Text)->put_OffsetFromDimensionLines(0) && GROUP(Text)->get_FrameDimensionText(&framed) && !framed; }, 1,
     [](auto& r) { return r.dimgap() == 0; }},
    {"alignment 3", "style", [](auto u, auto s) { return GROUP(Text)->put_Alignment(vqDimensionTextAlignment_e(3)); }, 0,
     [](auto&) { return true; }},
    {"ISO alignment", "style", [](auto u, auto s) { return GROUP(Text)->put_Alignment(vqDimensionTextAlignment_UseISOStandard); }, 1,
     [](auto& r) { return !r.dimtih() && r.dimtoh(); }},
  });
}

// Most of these rows concern variables that pack several settings into one number or text, so a
// setter has to change its own part and leave the rest alone. The "holds" checks compare the whole
// value for that reason.
TEST_F(Groups, LinearDualToleranceAngularRadial)
{
  // DIMZIN adds 4 for hidden leading zeroes and 8 for hidden trailing ones, and its two low bits
  // hold the feet and inches choice. The style goes from 8 to 12, then to 14 when zero feet are
  // kept (low bits 2). The leader starts from that 14 and gets 13 when zero inches are kept as
  // well (low bits 1). Showing the tolerance's trailing zeroes takes 8 from DIMTZIN only: 14
  // becomes 6 while DIMZIN stays 14.
  run({
    {"prefix of a DIMPOST without <>", "style", [](auto u, auto s) {
       // With no "<>" to divide the text, the whole of DIMPOST counts as the prefix. This has to
       // run before the next row, which replaces the text.
       QString p;
       return GROUP(LinearDimension)->get_Prefix(&p) && p == QLatin1String("mm"); }, 1,
     [](auto& r) { return r.dimpost() == OdString(L"mm"); }},
    {"a suffix drops a DIMPOST without <>", "style", [](auto u, auto s) { return GROUP(LinearDimension)->put_Suffix(QStringLiteral("cm")); }, 1,
     [](auto& r) { return r.dimpost() == OdString(L"<>cm"); }},
    {"prefix drops text after a second <>", "rotated", [](auto u, auto s) {
       // The suffix brings a second "<>" into the text. When the prefix is then put, the suffix is
       // taken only up to that mark, so "a" stays, "b" is lost and "P<>a" is stored.
       return GROUP(LinearDimension)->put_Suffix(QStringLiteral("a<>b")) && GROUP(LinearDimension)->put_Prefix(QStringLiteral("P")); }, 1,
     [](auto& r) { return r.dimpost() == OdString(L"P<>a"); }},
    // A new DIMZIN is copied into DIMTZIN, whatever DIMTZIN held.
    {"leading zeroes: DIMZIN copied into DIMTZIN", "style", [](auto u, auto s) { return GROUP(LinearDimension)->put_HideLeadingZeroes(true); }, 1,
     [](auto& r) { return r.dimzin() == 12 && r.dimtzin() == 12; }},
    {"zero feet kept, inches left out", "style", [](auto u, auto s) { return GROUP(LinearDimension)->put_HideZeroesIf0Feet(false); }, 1,
     [](auto& r) { return r.dimzin() == 14 && r.dimtzin() == 14; }},
    {"a leader's zero inches: both bytes", "leader", [](auto u, auto s) { return GROUP(LinearDimension)->put_HideZeroesIf0Inches(false); }, 1,
     [](auto& r) { return r.dimzin() == 13 && r.dimtzin() == 13; }},
    {"scale factor 0.00001", "style", [](auto u, auto s) { return GROUP(LinearDimension)->put_MeasurementScaleFactor(0.00001); }, 0,
     [](auto& r) { return r.dimlfac() == 1; }},
    {"sheet sign", "leader", [](auto u, auto s) { return GROUP(LinearDimension)->put_ZeroesDisplayFollowSheetDimensions(true); }, 1,
     [](auto& r) { return r.dimlfac() == -1; }},
    {"dual on, 25.4", "style", [](auto u, auto s) {
       // The multiplier 25.4 stored here is what the next row, which tries -0.5, must still find.
       return GROUP(DualDimension)->put_Show(true) && GROUP(DualDimension)->put_MultiplierForConvertingUnits(25.4); }, 1,
     [](auto& r) { return r.dimalt() && r.dimaltf() == 25.4; }},
    {"dual multiplier below 0", "style", [](auto u, auto s) { return GROUP(DualDimension)->put_MultiplierForConvertingUnits(-0.5); }, 0,
     [](auto& r) { return r.dimaltf() == 25.4; }},
    {"below the primary value", "style", [](auto u, auto s) { return GROUP(DualDimension)->put_Insertion(vqDualDimensionInsertPlacement_BelowPrimaryUnits); }, 1,
     [](auto& r) { return r.dimpost() == OdString(L"<>cm\\X"); }},
    // The marker is part of the suffix it follows: a new suffix drops it.
    {"a new suffix drops the marker", "style", [](auto u, auto s) { return GROUP(LinearDimension)->put_Suffix(QStringLiteral("in")); }, 1,
     [](auto& r) { return r.dimpost() == OdString(L"<>in"); }},
    {"tolerance trailing zeroes shown, the copied bits kept", "style", [](auto u, auto s) { return GROUP(Tolerance)->put_HideTrailingZeroes(false); }, 1,
     [](auto& r) { return r.dimtzin() == 6 && r.dimzin() == 14; }},
    {"calculation 9", "style", [](auto u, auto s) { return GROUP(Tolerance)->put_Calculation(vqToleranceCalculation_e(9)); }, 0,
     [](auto& r) { return !r.dimtol() && r.dimgap() == 0.09; }},
    {"symmetrical", "style", [](auto u, auto s) {
       // The minimum is never set here: choosing the symmetrical kind copies 0.3 into DIMTM. While
       // that kind is in force the two values move together, so the next row sets only the minimum
       // and expects 0.5 in both.
       return GROUP(Tolerance)->put_MaximumValue(0.3) && GROUP(Tolerance)->put_Calculation(vqToleranceCalculation_Symmetrical); }, 1,
     [](auto& r) { return r.dimtol() && !r.dimlim() && r.dimtp() == 0.3 && r.dimtm() == 0.3 && r.dimgap() == 0.09; }},
    {"symmetrical moves both", "style", [](auto u, auto s) { return GROUP(Tolerance)->put_MinimumValue(0.5); }, 1,
     [](auto& r) { return r.dimtp() == 0.5 && r.dimtm() == 0.5; }},
    {"deviation parts equal values", "style", [](auto u, auto s) {
       // The rows before left DIMTP and DIMTM both at 0.5. DIMTOL is on for the symmetrical kind
       // and for the deviation kind, so the setter must make the values differ for the deviation
       // to be read back as such.
       vqToleranceCalculation_e c = vqToleranceCalculation_None;
       return GROUP(Tolerance)->put_Calculation(vqToleranceCalculation_Deviation) && GROUP(Tolerance)->get_Calculation(&c) &&
              c == vqToleranceCalculation_Deviation; }, 1,
     [](auto& r) { return r.dimtol() && r.dimtm() != r.dimtp(); }},
    {"limits", "tolerance", [](auto u, auto s) { return GROUP(Tolerance)->put_Calculation(vqToleranceCalculation_Limits); }, 1,
     [](auto& r) { return r.dimlim() && !r.dimtol(); }},
    {"basic without a gap", "rotated", [](auto u, auto s) {
       // The basic kind is a frame, kept as the sign of DIMGAP, and a gap of 0 cannot carry it, so
       // the second call is refused. The check for DIMGAP 0 shows that the first call did succeed;
       // otherwise the style's 0.09 would be seen here.
       return GROUP(Text)->put_OffsetFromDimensionLines(0) && GROUP(Tolerance)->put_Calculation(vqToleranceCalculation_Basic); }, 0,
     [](auto& r) { return r.dimgap() == 0; }},
    {"tolerance scale 0.00009", "style", [](auto u, auto s) { return GROUP(Tolerance)->put_ScaleTolerance(0.00009); }, 0,
     [](auto& r) { return r.dimtfac() == 1; }},
    {"justification 258", "style", [](auto u, auto s) {
       // Only the low byte is kept: 258 is 256 + 2, so 2 is stored and read back as Top. The
       // variable starts at Bottom so that the getter has to change it.
       vqToleranceVerticalTextJustification_e j = vqToleranceVerticalTextJustification_Bottom;
       return GROUP(Tolerance)->put_VerticalTextJustification(vqToleranceVerticalTextJustification_e(258)) &&
              GROUP(Tolerance)->get_VerticalTextJustification(&j) && j == vqToleranceVerticalTextJustification_Top; }, 1,
     [](auto& r) { return r.dimtolj() == 2; }},
    {"angle format Grads", "style", [](auto u, auto s) { return GROUP(AngularDimension)->put_Format(vqDimensionStyleAngleFormat_Deg_Min_Sec); }, 1,
     [](auto& r) { return r.dimaunit() == 1; }},
    {"angle format 0", "style", [](auto u, auto s) { return GROUP(AngularDimension)->put_Format(vqDimensionStyleAngleFormat_e(0)); }, 0,
     [](auto& r) { return r.dimaunit() == 1; }},
    {"angular leading zeroes", "rotated", [](auto u, auto s) { return GROUP(AngularDimension)->put_HideLeadingZeroes(true); }, 1,
     [](auto& r) { return (r.dimazin() & 1) == 1; }},
    {"jog angle 1.6", "style", [](auto u, auto s) { return GROUP(RadialDiameterDimension)->put_RadiusDimensionJogAngle(1.6); }, 0,
     [](auto& r) { return r.dimjogang() != 1.6; }},
    {"jog angle pi/4", "style", [](auto u, auto s) { return GROUP(RadialDiameterDimension)->put_RadiusDimensionJogAngle(0.785398163397); }, 1,
     [](auto& r) { return r.dimjogang() == 0.785398163397; }},
    {"jog angle 5 degrees", "leader", [](auto u, auto s) { return GROUP(RadialDiameterDimension)->put_RadiusDimensionJogAngle(0.08726646259971647); }, 1,
     [](auto& r) { return r.dimjogang() == 0.08726646259971647; }},
    {"center line", "style", [](auto u, auto s) { return GROUP(RadialDiameterDimension)->SetCenterMarkDisplay(vqDimensionCenterMarkDisplay_AsCenterLine, 2.5); }, 1,
     [](auto& r) { return r.dimcen() == -2.5; }},
    {"no mark ignores the size", "style", [](auto u, auto s) {
       // DIMCEN holds kind and size in one number, and the center line of the row before left
       // -2.5. The unknown display 9 is accepted as no mark: 0 is stored, the 3 is ignored, and
       // reading gives None with size 0 in place of the 7 set here.
       vqDimensionCenterMarkDisplay_e d = vqDimensionCenterMarkDisplay_AsMark;
       double size = 7;
       return GROUP(RadialDiameterDimension)->SetCenterMarkDisplay(vqDimensionCenterMarkDisplay_e(9), 3) &&
              GROUP(RadialDiameterDimension)->GetCenterMarkDisplay(&d, &size) && d == vqDimensionCenterMarkDisplay_None && size == 0; }, 1,
     [](auto& r) { return r.dimcen() == 0; }},
    {"mark size below 0", "style", [](auto u, auto s) { return GROUP(RadialDiameterDimension)->SetCenterMarkDisplay(vqDimensionCenterMarkDisplay_AsMark, -1); }, 0,
     [](auto& r) { return r.dimcen() == 0; }},
  });
}

// An override changes one object only, is kept as its DSTYLE data and is
// drawn at once; the style keeps its value; a locked or erased dimension
// refuses every write and still answers the reads.
TEST_F(DimensionStyleOptions, OverridesOfOneObject)
{
  vqDimensionStyleLineOptions *styleLine = nullptr, *own = nullptr, *ownAgain = nullptr, *other = nullptr;
  ASSERT_TRUE(standard->GetDimensionStyleLineOptions(&styleLine));
  // Set before any override exists, so that the dimensions have a known value, 0.38, to take from
  // the style.
  ASSERT_TRUE(styleLine->put_DimensionLineOffset(0.38));
  vqDimensionStyleUserData* rotated = root("rotated");
  ASSERT_TRUE(rotated->GetDimensionStyleLineOptions(&own));
  ASSERT_TRUE(rotated->GetDimensionStyleLineOptions(&ownAgain));
  EXPECT_EQ(own, ownAgain);
  EXPECT_TRUE(own->IsSame(ownAgain));
  // The two groups read the same values at this point, yet they are not the same, because IsSame
  // tells the owners apart and does not compare contents. It is asked from both sides, since each
  // side has its own implementation to go through.
  EXPECT_FALSE(own->IsSame(styleLine));
  EXPECT_FALSE(styleLine->IsSame(own));
  ASSERT_TRUE(root("second")->GetDimensionStyleLineOptions(&other));
  EXPECT_FALSE(own->IsSame(other));

  double offset = 0;
  ASSERT_TRUE(own->get_DimensionLineOffset(&offset));
  EXPECT_EQ(offset, 0.38); // the style's, while there is no override
  // From here on the three owners part: the override gives 0.5, while the style and the second
  // dimension must both stay at 0.38.
  ASSERT_TRUE(own->put_DimensionLineOffset(0.5));
  ASSERT_TRUE(own->get_DimensionLineOffset(&offset));
  EXPECT_EQ(offset, 0.5);
  ASSERT_TRUE(styleLine->get_DimensionLineOffset(&offset));
  EXPECT_EQ(offset, 0.38);
  ASSERT_TRUE(other->get_DimensionLineOffset(&offset));
  EXPECT_EQ(offset, 0.38);

  // The text height of one dimension, drawn again in its block.
  vqDimensionStyleTextOptions* text = nullptr;
  ASSERT_TRUE(rotated->GetDimensionStyleTextOptions(&text));
  ASSERT_TRUE(text->put_Height(0.7));

  // A change of the style draws its dimensions again.
  vqDimensionStyleTextOptions* styleText = nullptr;
  ASSERT_TRUE(standard->GetDimensionStyleTextOptions(&styleText));
  // Comes after the override of 0.7 on purpose. The overriding dimension has to keep its own
  // height when the style changes, while dimensions without an override take the 1.5.
  ASSERT_TRUE(styleText->put_Height(1.5));

  // Locked layer: reads work, writes are refused and change nothing.
  vqDimensionStyleLineOptions* locked = nullptr;
  ASSERT_TRUE(root("locked")->GetDimensionStyleLineOptions(&locked));
  ASSERT_TRUE(locked->get_DimensionLineOffset(&offset));
  EXPECT_EQ(offset, 0.38);
  EXPECT_FALSE(locked->put_DimensionLineOffset(0.9));
  // Read from the database as well, so that a write which answers with a refusal but is stored all
  // the same would be noticed.
  EXPECT_EQ(effective("locked")->dimdli(), 0.38);

  // An erased dimension refuses the writes too.
  vqGeneralDimension* second = view("second");
  // The option group in "other" was fetched while the dimension was still there. It may be held on
  // to after the erase, and has to refuse the write by itself.
  ASSERT_TRUE(second->put_Erased(true));
  EXPECT_FALSE(other->put_DimensionLineOffset(0.9));

  // The words LOCKED and sys.argv[2] are only placeholders, replaced by quoted handles before the
  // script runs. The heights come from the drawn blocks of the two dimensions, so they show
  // whether the pictures were drawn again and not just whether the variables were saved.
  const QString says = savedSays(QStringLiteral(
      "std = d.dimstyles.get('Standard')\n"
      "m = {e.dxf.handle: e for e in d.modelspace()}\n"
      "ov = m[sys.argv[2]].override().dimstyle_attribs\n"
      "texts = [e.dxf.char_height if e.dxftype() == 'MTEXT' else e.dxf.height for e in d.blocks[m[sys.argv[2]].dxf.geometry] if e.dxftype() in ('MTEXT', 'TEXT')]\n"
      "other = [e.dxf.char_height if e.dxftype() == 'MTEXT' else e.dxf.height for e in d.blocks[m[LOCKED].dxf.geometry] if e.dxftype() in ('MTEXT', 'TEXT')]\n"
      "print(std.dxf.dimdli, ov.get('dimdli'), ov.get('dimtxt'), texts, other)\n").replace(QStringLiteral("LOCKED"),
                                                                            QLatin1Char('\'') + handles[QStringLiteral("locked")] + QLatin1Char('\'')).replace(QStringLiteral("sys.argv[2]"),
                                                                            QLatin1Char('\'') + handles[QStringLiteral("rotated")] + QLatin1Char('\'')));
  // In order: the style's DIMDLI, the override's DIMDLI and DIMTXT, the text drawn for the
  // overriding dimension, and the text drawn for the one on the locked layer. The last, 1.5, shows
  // that a change of style redraws a dimension even on a locked layer, where its own overrides
  // cannot be written.
  EXPECT_EQ(says, QStringLiteral("0.38 0.5 0.7 [0.7] [1.5]"));
}

// A root answers for its owner only when the owner keeps overrides.
TEST_F(DimensionStyleOptions, LeaderAndToleranceRoots)
{
  // Both owners use Standard, so the second pass also relies on the first not having changed the
  // style's height.
  for (const char* owner : {"leader", "tolerance"}) {
    vqDimensionStyleUserData* r = root(owner);
    vqDimensionStyleTextOptions* text = nullptr;
    ASSERT_TRUE(r->GetDimensionStyleTextOptions(&text));
    ASSERT_TRUE(text->put_Height(1.25)) << owner;
    double h = 0, scale = 0;
    ASSERT_TRUE(text->get_Height(&h));
    EXPECT_EQ(h, 1.25) << owner;
    // Another variable keeps its value in effect.
    ASSERT_TRUE(text->get_FractionalScale(&scale));
    // Overriding the height must not freeze the other variables: the fractional scale still equals
    // the style's DIMTFAC.
    EXPECT_EQ(scale, record()->dimtfac()) << owner;
    EXPECT_NE(record()->dimtxt(), 1.25);
  }
}

// DIMTOL and DIMLIM both on (as another program may leave a style) read as
// no calculation; a read that fails leaves None behind.
TEST_F(Groups, ToleranceCalculationOfBothFlags)
{
  {
    // The inner block lets go of the record, which is open for writing, before the option group
    // reads the same style. The flags are set directly on the record so that both end up on
    // together.
    OdDbDimStyleTableRecordPtr r = record();
    r->upgradeOpen();
    r->setDimtol(true);
    r->setDimlim(true);
  }
  vqDimensionStyleToleranceOptions* tolerance = nullptr;
  ASSERT_TRUE(standard->GetDimensionStyleToleranceOptions(&tolerance));
  // Starts at a value other than the expected None, so that the getter has to write it.
  vqToleranceCalculation_e c = vqToleranceCalculation_Limits;
  ASSERT_TRUE(tolerance->get_Calculation(&c));
  EXPECT_EQ(c, vqToleranceCalculation_None);
  // Choosing the limits must also turn DIMTOL off. If it stayed on, both flags would be set again
  // and the next read would give None.
  ASSERT_TRUE(tolerance->put_Calculation(vqToleranceCalculation_Limits));
  ASSERT_TRUE(tolerance->get_Calculation(&c));
  EXPECT_EQ(c, vqToleranceCalculation_Limits);

  vqDimensionStyle* other = nullptr;
  ASSERT_TRUE(manager->GetDimensionStyle(QStringLiteral("Other"), &other));
  vqDimensionStyleToleranceOptions* overrides = nullptr;
  ASSERT_TRUE(other->GetDimensionStyleToleranceOptions(&overrides));
  {
    // The style is erased after its group was fetched, so the group is left without a style to
    // read. The value is set to Limits again below to show that a refused read overwrites it.
    OdDbDimStyleTableRecordPtr r = record(L"Other");
    r->upgradeOpen();
    ASSERT_EQ(r->erase(true), eOk);
  }
  c = vqToleranceCalculation_Limits;
  EXPECT_FALSE(overrides->get_Calculation(&c));
  EXPECT_EQ(c, vqToleranceCalculation_None);
}

// Asks for a colour stored as red, green and blue. An index colour that looks the same does not
// pass.
bool isRgb(OdCmColor const& c, int r, int g, int b) { return c.isByColor() && c.red() == r && c.green() == g && c.blue() == b; }

// What a colour object holds: a named colour, or an RGB colour not by index.
bool named(vqColor* c, vqNamedColor_e expected)
{
  // The flag starts false and the value at 0, so neither can pass by being left alone. A null
  // colour gives false and is not used.
  vqNamedColor_e n = vqNamedColor_e(0);
  bool isNamed = false;
  return c && c->IsNamedColor(&isNamed) && isNamed && c->GetNamedColor(&n) && n == expected;
}
bool trueColour(vqColor* c, long r, long g, long b)
{
  // The parts start at -1, outside the range of a colour, and the flag starts true, so the
  // comparison holds only for what the object itself reports.
  long cr = -1, cg = -1, cb = -1;
  bool byIndex = true;
  return c && c->IsColorByIndex(&byIndex) && !byIndex && c->GetRGB(&cr, &cg, &cb) && cr == r && cg == g && cb == b;
}

// The dimension line, extension line and text colours by every route: by
// layer, by block, an index and a true colour, read back as written.
TEST_F(Groups, ColoursOfLinesAndText)
{
  // The rows capture these pointers by reference, which is sound because run() finishes before
  // they go out of scope. They are fetched before the table, so a colour that cannot be made ends
  // the test at once.
  vqColor *red = nullptr, *blue = nullptr, *rgb = nullptr, *byLayer = nullptr, *byBlock = nullptr;
  ASSERT_TRUE(app->GetColorByIndex(1, &red));
  ASSERT_TRUE(app->GetColorByIndex(5, &blue));
  ASSERT_TRUE(app->GetRGBColor(10, 20, 30, &rgb));
  ASSERT_TRUE(app->GetNamedColor(vqNamedColor_ByLayer, &byLayer));
  ASSERT_TRUE(app->GetNamedColor(vqNamedColor_ByBlock, &byBlock));
  run({
    {"DIMCLRD red", "style", [&](auto u, auto s) { return GROUP(Line)->put_DimensionLineColor(red); }, 1,
     [](auto& r) { return r.dimclrd().colorIndex() == 1; }},
    {"DIMCLRD true colour", "rotated", [&](auto u, auto s) {
       // Standard is already red when this runs. Reading 10, 20, 30 through the dimension
       // therefore proves that the override wins over the style.
       vqColor* c = nullptr;
       return GROUP(Line)->put_DimensionLineColor(rgb) && GROUP(Line)->get_DimensionLineColor(&c) && trueColour(c, 10, 20, 30); }, 1,
     [](auto& r) { return isRgb(r.dimclrd(), 10, 20, 30); }},
    {"DIMCLRD by block, leader", "leader", [&](auto u, auto s) { return GROUP(Line)->put_DimensionLineColor(byBlock); }, 1,
     [](auto& r) { return r.dimclrd().isByBlock(); }},
    {"DIMCLRD true colour, tolerance's own", "tolerance", [&](auto u, auto s) { return GROUP(Line)->put_DimensionLineColor(rgb); }, 1,
     [](auto& r) { return isRgb(r.dimclrd(), 10, 20, 30); }},
    {"DIMCLRD null colour", "rotated", [&](auto u, auto s) { return GROUP(Line)->put_DimensionLineColor(nullptr); }, 0,
     [](auto& r) { return isRgb(r.dimclrd(), 10, 20, 30); }},
    {"DIMCLRD null out-pointer", "style", [&](auto u, auto s) { return GROUP(Line)->get_DimensionLineColor(nullptr); }, 1,
     [](auto& r) { return r.dimclrd().colorIndex() == 1; }},
    {"DIMCLRE by block", "style", [&](auto u, auto s) { return GROUP(Line)->put_ExtensionLineColor(byBlock); }, 1,
     [](auto& r) { return r.dimclre().isByBlock(); }},
    {"DIMCLRE by layer over the style's by block", "rotated", [&](auto u, auto s) {
       // The row before set the style to by block. By layer is itself a stored override here, not
       // the lack of one, and the saved file must show it as such.
       vqColor* c = nullptr;
       return GROUP(Line)->put_ExtensionLineColor(byLayer) && GROUP(Line)->get_ExtensionLineColor(&c) &&
              named(c, vqNamedColor_ByLayer); }, 1,
     [](auto& r) { return r.dimclre().isByLayer(); }},
    {"DIMCLRE true colour, leader", "leader", [&](auto u, auto s) { return GROUP(Line)->put_ExtensionLineColor(rgb); }, 1,
     [](auto& r) { return isRgb(r.dimclre(), 10, 20, 30); }},
    {"DIMCLRE index, tolerance", "tolerance", [&](auto u, auto s) { return GROUP(Line)->put_ExtensionLineColor(blue); }, 1,
     [](auto& r) { return r.dimclre().colorIndex() == 5; }},
    {"DIMCLRE null colour", "tolerance", [&](auto u, auto s) { return GROUP(Line)->put_ExtensionLineColor(nullptr); }, 0,
     [](auto& r) { return r.dimclre().colorIndex() == 5; }},
    {"DIMCLRT true colour", "style", [&](auto u, auto s) { return GROUP(Text)->put_Color(rgb); }, 1,
     [](auto& r) { return isRgb(r.dimclrt(), 10, 20, 30); }},
    {"DIMCLRT by layer", "rotated", [&](auto u, auto s) { return GROUP(Text)->put_Color(byLayer); }, 1,
     [](auto& r) { return r.dimclrt().isByLayer(); }},
    {"DIMCLRT index, leader", "leader", [&](auto u, auto s) { return GROUP(Text)->put_Color(blue); }, 1,
     [](auto& r) { return r.dimclrt().colorIndex() == 5; }},
    {"DIMCLRT by block, tolerance's own", "tolerance", [&](auto u, auto s) {
       // The style's text colour is a true colour by now, so reading by block can only come from
       // the tolerance's own override.
       vqColor* c = nullptr;
       return GROUP(Text)->put_Color(byBlock) && GROUP(Text)->get_Color(&c) && named(c, vqNamedColor_ByBlock); }, 1,
     [](auto& r) { return r.dimclrt().isByBlock(); }},
    {"DIMCLRT null colour", "style", [&](auto u, auto s) { return GROUP(Text)->put_Color(nullptr); }, 0,
     [](auto& r) { return isRgb(r.dimclrt(), 10, 20, 30); }},
  });
  // The overrides are kept in the saved drawing: an index as such, a true
  // colour whole.
  const QString says = savedSays(QStringLiteral(
      "m = {e.dxf.handle: e for e in d.modelspace()}\n"
      "ov = m[ROT].override().dimstyle_attribs\n"
      "print(ov.get('dimclrd'), ov.get('dimclre'), ov.get('dimclrt'))\n").replace(QStringLiteral("ROT"),
      QLatin1Char('\'') + handles[QStringLiteral("rotated")] + QLatin1Char('\'')));
  // The first number is the true colour as one 32-bit value, cast to signed to match the way the
  // script prints it. Each 256 is the colour index for by layer, which the extension line and text
  // overrides were given.
  EXPECT_EQ(says, QStringLiteral("%1 256 256").arg(OdInt32(OdCmColor::fromRGB(10, 20, 30).color())));
  vqDimensionStyleLineOptions* line = nullptr;
  ASSERT_TRUE(root("rotated")->GetDimensionStyleLineOptions(&line));
  vqColor* back = nullptr;
  ASSERT_TRUE(line->get_DimensionLineColor(&back));
  EXPECT_TRUE(trueColour(back, 10, 20, 30));
}

// The name of the block an id names, empty for none.
OdString blockName(OdDbObjectId const& id)
{
  // A null id opens to nothing and the cast passes that on, so the null test covers both a missing
  // block and an id of some other kind of object.
  OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject().get());
  return b.isNull() ? OdString() : b->getName();
}

// Every built-in arrowhead the drawing lacks is made under its own name
// when a setter names it, by every route, and reads back as its type.
TEST_F(Groups, BuiltInArrowsMadeOnDemand)
{
  struct Arrow
  {
    vqDimensionArrowType_e type;
    // The block name does not always follow the type's name: Box is "_BoxBlank", RightAngle is
    // "_Open90" and DotSmallBlank is "_Small". The names are compared without regard to letter
    // case further down.
    const OdChar* block;
  } arrows[] = {
    {vqDimensionArrowType_ArchitecturalTick, L"_ArchTick"}, {vqDimensionArrowType_Box, L"_BoxBlank"},
    {vqDimensionArrowType_BoxFilled, L"_BoxFilled"}, {vqDimensionArrowType_Closed, L"_Closed"},
    {vqDimensionArrowType_ClosedBlank, L"_ClosedBlank"}, {vqDimensionArrowType_DatumTriangle, L"_DatumBlank"},
    {vqDimensionArrowType_DatumTriangleFilled, L"_DatumFilled"}, {vqDimensionArrowType_Dot, L"_Dot"},
    {vqDimensionArrowType_DotBlank, L"_DotBlank"}, {vqDimensionArrowType_DotSmall, L"_DotSmall"},
    {vqDimensionArrowType_DotSmallBlank, L"_Small"}, {vqDimensionArrowType_Integral, L"_Integral"},
    {vqDimensionArrowType_Oblique, L"_Oblique"}, {vqDimensionArrowType_Open, L"_Open"},
    {vqDimensionArrowType_Open30, L"_Open30"}, {vqDimensionArrowType_OriginIndicator, L"_Origin"},
    {vqDimensionArrowType_OriginIndicator2, L"_Origin2"}, {vqDimensionArrowType_RightAngle, L"_Open90"},
    {vqDimensionArrowType_None, L"_None"},
  };
  // A dimension on a locked layer refuses the arrow before its block is
  // made.
  vqDimensionStyleArrowsOptions* locked = nullptr;
  // Has to come before the loop, which itself makes the "_Integral" block. After it, the block's
  // absence would no longer show that the refusal came first.
  ASSERT_TRUE(root("locked")->GetDimensionStyleArrowsOptions(&locked));
  EXPECT_FALSE(locked->SetStartArrow(vqDimensionArrowType_Integral, QString()));
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db()->getBlockTableId().openObject().get());
    EXPECT_TRUE(blocks->getAt(L"_Integral").isNull());
  }
  const char* owners[] = {"style", "rotated", "leader", "tolerance"};
  int n = 0;
  for (const Arrow& a : arrows) {
    // The owners take turns: the first arrow goes to the style, the second to the dimension, the
    // third to the leader, the fourth to the tolerance, the fifth to the style again. Each arrow
    // is thus tried on one owner, and each owner gets several different arrows.
    const char* owner = owners[n++ % 4];
    // These must be named u and s, because the GROUP macro below reads them from this scope just
    // as it does in the table rows.
    vqDimensionStyleUserData* u = std::string(owner) == "style" ? nullptr : root(owner);
    vqDimensionStyle* s = u ? nullptr : standard;
    vqDimensionStyleArrowsOptions* g = GROUP(Arrows);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->SetLeaderArrow(a.type, QString()), 1) << owner << " " << a.type;
    vqDimensionArrowType_e type = vqDimensionArrowType_e(0);
    // For a built-in arrow the getter writes only the type. The marked text must come back as it
    // was, so a caller cannot count on the name being cleared.
    QString name = QStringLiteral("kept");
    EXPECT_TRUE(g->GetLeaderArrow(&type, &name)) << a.type;
    EXPECT_EQ(type, a.type);
    EXPECT_EQ(name, QStringLiteral("kept"));
    OdDbDimStyleTableRecordPtr values = u ? effective(owner) : record();
    // A block the drawing has already (ezdxf writes "_ARCHTICK") serves in
    // its own letter case.
    EXPECT_EQ(blockName(values->dimldrblk()).iCompare(a.block), 0)
      << owner << " " << a.type << " " << blockName(values->dimldrblk()).toUtf8();
  }
  // The ends of the dimension line: split on the style, then the dimension
  // drawn with them.
  vqDimensionStyleArrowsOptions* arrowsOfStyle = nullptr;
  ASSERT_TRUE(standard->GetDimensionStyleArrowsOptions(&arrowsOfStyle));
  // Two different arrows are needed here, so that the ends are kept in DIMBLK1 and DIMBLK2 with
  // DIMSAH on, and a swap of the two would be noticed.
  ASSERT_TRUE(arrowsOfStyle->SetStartArrow(vqDimensionArrowType_Dot, QString()));
  ASSERT_TRUE(arrowsOfStyle->SetEndArrow(vqDimensionArrowType_Oblique, QString()));
  EXPECT_TRUE(record()->dimsah());
  EXPECT_EQ(blockName(record()->dimblk1()), OdString(L"_Dot"));
  EXPECT_EQ(blockName(record()->dimblk2()), OdString(L"_Oblique"));
  // The same arrow named again, in another letter case, makes no second
  // block.
  EXPECT_EQ(OdDmUtil::getArrowId(L"DOT", db()), record()->dimblk1());
  // arrowName gives the name without the underscore that the block carries.
  EXPECT_EQ(OdDmUtil::arrowName(record()->dimblk1()), OdString(L"Dot"));
  // The default filled arrow has no block, so its id is null, and so is the id for an unknown
  // name. A null from getArrowId alone does not tell the two apart.
  EXPECT_TRUE(OdDmUtil::getArrowId(L"ClosedFilled", db()).isNull());
  EXPECT_TRUE(OdDmUtil::getArrowId(L"NOSUCH", db()).isNull());

  // The handle put in for ROT is that of "second", which this test gives no override, so its drawn
  // block shows the style's arrows.
  const QString says = savedSays(QStringLiteral(
      "m = {e.dxf.handle: e for e in d.modelspace()}\n"
      "dim = m[ROT]\n"
      "inserts = sorted((i.dxf.name, round(i.dxf.xscale, 3)) for i in d.blocks[dim.dxf.geometry] if i.dxftype() == 'INSERT')\n"
      "dot = [e.dxftype() for e in d.blocks['_Dot']]\n"
      "print(inserts, dot, len(d.blocks['_None']))\n").replace(QStringLiteral("ROT"),
      QLatin1Char('\'') + handles[QStringLiteral("second")] + QLatin1Char('\'')));
  // Each end is an insert of its arrow block scaled by DIMASZ. "_Dot" is drawn as a single
  // polyline, and "_None" exists as a block with nothing in it.
  EXPECT_EQ(says, QStringLiteral("[('_Dot', %1), ('_Oblique', %1)] ['LWPOLYLINE'] 0").arg(record()->dimasz()));
}

// A kind object and the general view of one dimension share one root.
TEST_F(DimensionStyleOptions, KindObjectSharesTheViewsRoot)
{
  // The kind object, through the members every dimension object has.
  vqDimension* kind = dynamic_cast<vqDimension*>(
    static_cast<vqObject*>(object<vqRotatedDimension>(QStringLiteral("rotated"), vqRotatedDimensionType)));
  // The cast is made at run time and gives null if the object has no vqDimension part, so this has
  // to hold before the members below are used.
  ASSERT_NE(kind, nullptr);
  vqDimensionStyleUserData *fromKind = nullptr, *fromView = nullptr;
  ASSERT_TRUE(kind->GetDimensionStyleUserData(&fromKind));
  ASSERT_TRUE(view("rotated")->GetDimensionStyleUserData(&fromView));
  ASSERT_NE(fromKind, nullptr);
  EXPECT_EQ(fromKind, fromView);
  EXPECT_TRUE(fromKind->IsSame(fromView));
  vqDimensionStyleLineOptions *a = nullptr, *b = nullptr;
  ASSERT_TRUE(fromKind->GetDimensionStyleLineOptions(&a));
  ASSERT_TRUE(fromView->GetDimensionStyleLineOptions(&b));
  // Written through the group from one route and read through the group from the other. The
  // database check that follows shows that 0.6 reached the dimension and is not just a value held
  // in a shared object.
  ASSERT_TRUE(a->put_DimensionLineOffset(0.6));
  double offset = 0;
  ASSERT_TRUE(b->get_DimensionLineOffset(&offset));
  EXPECT_EQ(offset, 0.6);
  EXPECT_EQ(effective("rotated")->dimdli(), 0.6);
  EXPECT_FALSE(kind->GetDimensionStyleUserData(nullptr));
}

} // namespace
