// The cost of reading dimension options through the automation interface,
// in one run of a started application: every getter of the nine option
// groups, reached through the override roots of 1,000 dimensions (the
// interface library's forwarding objects, each group opening the dimension
// and taking its values in effect), against reading the same values from
// the kit's dimension objects directly (each value by the dimension's
// values in effect, as the kit keeps them). Goal: within 5 times.
//
// Each figure is the median of rounds by the thread's processor time; both
// passes read the same drawing, and every pass checks the values it read.
//
//   bench_vqdimoptions [--rounds N] [--smoke]     (--smoke: 100 dimensions, one round)
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "JxBenchCheck.h"
#include "JxBenchApplication.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDimOverrides.h>
#include <OdDbRotatedDimension.h>
#include <vqApplication.h>
#include <vqColor.h>
#include <vqDimensionStyleAngularDimensionOptions.h>
#include <vqDimensionStyleArrowsOptions.h>
#include <vqDimensionStyleDualDimensionOptions.h>
#include <vqDimensionStyleFitOptions.h>
#include <vqDimensionStyleLineOptions.h>
#include <vqDimensionStyleLinearDimensionOptions.h>
#include <vqDimensionStyleRadialDiameterDimensionOptions.h>
#include <vqDimensionStyleTextOptions.h>
#include <vqDimensionStyleToleranceOptions.h>
#include <vqDimensionStyleUserData.h>
#include <vqDocument.h>
#include <vqGeneralDimension.h>
#include <vqRotatedDimension.h>
#include <vqinterface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Written at most once, by main for --smoke, before draw reads it. The drawing, the expected sum
// and the report line all use it, so a change between those steps would make the sums disagree.
int g_dimensions = 1000;
// The getters one dimension's pass calls; the kit pass reads as many values.
const int kGetters = 84;


CJxDocumentManagerImpl& documents(CJxApplication* app)
{
  return *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
}

// Dimensions of the drawing, each with an override of DIMTXT.
std::vector<OdDbObjectId> draw(CJxDocument* host)
{
  CJxDatabase* db = host->GetJxDatabase();
  // Stays open for write until draw returns. The smart pointers release the model space and the
  // dimensions by then, before either pass opens a dimension to read it.
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < g_dimensions; ++i) {
    OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
    d->setDatabaseDefaults(db, true);
    // Dimension i measures 10 units along x at height y = i, so the dimensions lie one unit apart.
    d->setXLine1Point(OdGePoint3d(0, i, 0));
    d->setXLine2Point(OdGePoint3d(10, i, 0));
    d->setDimLinePoint(OdGePoint3d(0, i + 0.5, 0));
    d->setDimensionStyle(db->getDimStyleStandardId());
    ids.push_back(space->appendOdDbEntity(d.get()));
    // A scratch record, never added to the database. It is filled with the dimension's present
    // values, only the text height is changed, and the whole is written back to the dimension, so
    // the shared standard style is left as it was.
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
    odDbGetDimstyleData(d.get(), values.get());
    // Cycles through seven heights, 0.5 to 6.5; dimension 9 gets 0.5 + 2 = 2.5. The varying
    // heights let the sum show a pass that reads the style's single value instead of each
    // dimension's own.
    values->setDimtxt(0.5 + i % 7);
    odDbSetDimstyleData(d.get(), values.get());
  }
  return ids;
}

// Every getter of the nine groups of one root; the sum of the text heights.
bool readThroughTheInterface(vqDocument* document, std::vector<QString> const& handles, double& sum)
{
  for (QString const& handle : handles) {
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* found = nullptr;
    vqGeneralDimension* view = nullptr;
    vqDimensionStyleUserData* root = nullptr;
    // The cast to a rotated dimension is unchecked and rests on the handles coming from draw,
    // which makes no other kind of entity; type is filled in but not compared. A handle of another
    // entity type must not be passed in.
    if (!document->GetObjectByHandle(handle, &type, &found) || !found ||
        !static_cast<vqRotatedDimension*>(found)->GetGeneralDimension(&view) || !view->GetDimensionStyleUserData(&root) || !root)
      return false;
    vqDimensionStyleLineOptions* line = nullptr;
    vqDimensionStyleArrowsOptions* arrows = nullptr;
    vqDimensionStyleFitOptions* fit = nullptr;
    vqDimensionStyleTextOptions* text = nullptr;
    vqDimensionStyleLinearDimensionOptions* linear = nullptr;
    vqDimensionStyleDualDimensionOptions* dual = nullptr;
    vqDimensionStyleToleranceOptions* tol = nullptr;
    vqDimensionStyleAngularDimensionOptions* angular = nullptr;
    vqDimensionStyleRadialDiameterDimensionOptions* radial = nullptr;
    if (!root->GetDimensionStyleLineOptions(&line) || !root->GetDimensionStyleArrowsOptions(&arrows) ||
        !root->GetDimensionStyleFitOptions(&fit) || !root->GetDimensionStyleTextOptions(&text) ||
        !root->GetDimensionStyleLinearDimensionOptions(&linear) || !root->GetDimensionStyleDualDimensionOptions(&dual) ||
        !root->GetDimensionStyleToleranceOptions(&tol) || !root->GetDimensionStyleAngularDimensionOptions(&angular) ||
        !root->GetDimensionStyleRadialDiameterDimensionOptions(&radial))
      return false;
    QString s;
    vqLineWeight_e w;
    vqColor* c = nullptr;
    // The height has a variable of its own because d is overwritten by many getters; stored in d,
    // it would be lost before it is added to the sum.
    double d = 0, height = 0;
    bool b = false;
    vqDimensionArrowType_e at;
    vqDimensionFitGeometry_e fg;
    vqDimensionFitDimensionText_e ft;
    vqDimensionScale_e sc;
    vqDimensionTextHorizontalPosition_e hp;
    vqDimensionTextVerticalPosition_e vp;
    vqDimensionTextAlignment_e al;
    vqLinearDimensionFormat_e lf;
    vqUnitPrecision_e up;
    vqLinearDimensionFractionalDisplay_e fd;
    vqLinearDimensionDecimalSeparator_e ds;
    vqDualDimensionFormat_e df;
    vqDualDimensionInsertPlacement_e ip;
    vqToleranceCalculation_e tc;
    vqToleranceVerticalTextJustification_e tj;
    vqDimensionStyleAngleFormat_e af;
    vqArcLengthSymbols_e as;
    vqDimensionCenterMarkDisplay_e cm;
    // Counts the getters that succeeded, which works only while each answers exactly 1 or true.
    // C++ doesn't fix the order of the calls within one sum, so no getter here may depend on what
    // another wrote to a shared variable. A getter with two outputs, such as
    // GetExtensionLineFixedLength, still counts once.
    int ok = 0;
    // Line: 16 (the colours make objects of their own, as they always do).
    ok += line->get_DimensionLineStyle(&s) + line->get_DimensionLineLineWeight(&w) + line->get_DimensionLineColor(&c) +
          line->get_DimensionLineOffset(&d) + line->get_DimensionLineDistancePastStartArrow(&d) +
          line->get_HideDimensionLine1(&b) + line->get_HideDimensionLine2(&b) + line->get_ExtensionLine1Style(&s) +
          line->get_ExtensionLine2Style(&s) + line->get_ExtensionLineLineWeight(&w) + line->get_ExtensionLineColor(&c) +
          line->get_ExtensionLineDistancePastDimensionLines(&d) + line->get_HideExtensionLine1(&b) +
          line->get_HideExtensionLine2(&b) + line->GetExtensionLineFixedLength(&b, &d) + line->get_ExtensionLineOffset(&d);
    // Arrows: 4; fit: 6.
    ok += arrows->GetStartArrow(&at, &s) + arrows->GetEndArrow(&at, &s) + arrows->GetLeaderArrow(&at, &s) + arrows->get_Size(&d);
    ok += fit->get_HideArrows(&b) + fit->get_FitGeometry(&fg) + fit->get_FitDimensionText(&ft) +
          fit->GetDimensionScale(&sc, &d) + fit->get_DimensionLinesBetweenExtensionLine(&b) + fit->get_SpecifyTextPlacement(&b);
    // Text: 10.
    ok += text->get_Style(&s) + text->get_Color(&c) + text->get_FillColor(&c) + text->get_Height(&height) +
          text->get_FractionalScale(&d) + text->get_FrameDimensionText(&b) + text->get_HorizontalPosition(&hp) +
          text->get_VerticalPosition(&vp) + text->get_OffsetFromDimensionLines(&d) + text->get_Alignment(&al);
    // Linear: 14.
    ok += linear->get_Format(&lf) + linear->get_Precision(&up) + linear->get_FractionalDisplay(&fd) +
          linear->get_DecimalSeparator(&ds) + linear->get_RoundToTheNearest(&d) + linear->get_Prefix(&s) +
          linear->get_Suffix(&s) + linear->get_MeasurementScaleFactor(&d) +
          linear->get_ZeroesDisplayFollowSheetDimensions(&b) + linear->get_HideLeadingZeroes(&b) +
          linear->get_HideTrailingZeroes(&b) + linear->get_HideZeroesIf0Feet(&b) + linear->get_HideZeroesIf0Inches(&b) +
          linear->get_Precision(&up);
    // Dual: 12.
    ok += dual->get_Show(&b) + dual->get_Format(&df) + dual->get_Precision(&up) +
          dual->get_MultiplierForConvertingUnits(&d) + dual->get_RoundToTheNearest(&d) + dual->get_Prefix(&s) +
          dual->get_Suffix(&s) + dual->get_HideLeadingZeroes(&b) + dual->get_HideTrailingZeroes(&b) +
          dual->get_HideZeroesIf0Feet(&b) + dual->get_HideZeroesIf0Inches(&b) + dual->get_Insertion(&ip);
    // Tolerance: 15.
    ok += tol->get_Calculation(&tc) + tol->get_Precision(&up) + tol->get_MaximumValue(&d) + tol->get_MinimumValue(&d) +
          tol->get_Scale(&d) + tol->get_VerticalTextJustification(&tj) + tol->get_HideLeadingZeroes(&b) +
          tol->get_HideTrailingZeroes(&b) + tol->get_HideZeroesIf0Feet(&b) + tol->get_HideZeroesIf0Inches(&b) +
          tol->get_DualDimensionPrecision(&up) + tol->get_DualDimensionHideLeadingZeroes(&b) +
          tol->get_DualDimensionHideTrailingZeroes(&b) + tol->get_DualDimensionHideZeroesIf0Feet(&b) +
          tol->get_DualDimensionHideZeroesIf0Inches(&b);
    // Angular: 5; radial and diameter: 2.
    ok += angular->get_Format(&af) + angular->get_Precision(&up) + angular->get_HideLeadingZeroes(&b) +
          angular->get_HideTrailingZeroes(&b) + angular->get_ArcLengthSymbols(&as);
    ok += radial->GetCenterMarkDisplay(&cm, &d) + radial->get_RadiusDimensionJogAngle(&d);
    // The groups add up to 16 + 4 + 6 + 10 + 14 + 12 + 15 + 5 + 2 = 84. Adding or removing a
    // getter above means changing kGetters too, which also keeps the kit's pass at the same number
    // of reads.
    if (ok != kGetters)
      return JxBench::Check(false, "a getter answered 0: " + std::to_string(kGetters - ok) + " of them");
    sum += height;
  }
  return true;
}

// The same number of values from the kit's dimensions, each read as the
// kit keeps it: the dimension's values in effect.
bool readWithTheKit(std::vector<OdDbObjectId> const& ids, double& sum)
{
  // Made once per pass and refilled at each read, so creating the record weighs next to nothing in
  // the kit's time.
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  for (OdDbObjectId const& id : ids) {
    double height = 0;
    // Opens the dimension and takes its full set of values anew for each of the 84 reads: 84,000
    // times for 1,000 dimensions. Moving this work out of the loop would make the reference far
    // cheaper and change what the factor of 5 means.
    for (int i = 0; i < kGetters; ++i) {
      OdDbObjectPtr d = id.openObject();
      if (d.isNull())
        return false;
      odDbGetDimstyleData(static_cast<OdDbEntity*>(d.get()), values.get());
      // Overwritten on each turn and added once per dimension below, so the sum matches the
      // interface's pass although the height was read 84 times.
      height = values->dimtxt();
    }
    sum += height;
  }
  return true;
}


} // namespace

int main(int argc, char** argv)
{
  int rounds = 5;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    g_dimensions = 100;
  }
  // Comes after the smoke settings and takes their value as its default, so --smoke --rounds 3
  // runs three rounds over 100 dimensions.
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  JxBenchApplication started("bench_vqdimoptions");
  CJxApplication* app = started.App();
  if (!JxBench::Check(started.Lisp().Load(), "the LISP engine's library is missing"))
    return JxBench::Status();
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  vqInterface_x* face = manager && manager->InitVqApi() ? getVqInterface() : nullptr;
  int status = 0;
  if (!face) {
    JxBench::Fail("the automation interface did not start");
    status = 1;
  } else {
    CJxDocument* host = documents(app).NewDocument(CJxString(), 0, OdString(), CJxString());
    vqDocument* document = nullptr;
    // The interface is asked for the active document, while draw fills the database of host. The
    // two must be the same drawing, so the new document has to be the active one here, or the
    // handles would not be found.
    if (!JxBench::Check(host && face->getVqApplicationI()->GetActiveDocument(&document) && document, "no drawing")) {
      status = 1;
    } else {
      const std::vector<OdDbObjectId> ids = draw(host);
      std::vector<QString> handles;
      for (OdDbObjectId const& id : ids)
        handles.push_back(QString::fromStdString(id.getHandle().ascii().toUtf8()));
      double expected = 0;
      // For 1,000 dimensions: 142 full cycles of 24.5 make 3,479, and the last six add 18, giving
      // 3,497. For 100 it is 345.
      for (int i = 0; i < g_dimensions; ++i)
        expected += 0.5 + i % 7;
      std::vector<double> api, kit, ratios;
      for (int r = 0; r < rounds && status == 0; ++r) {
        double a = 0, k = 0, sumA = 0, sumK = 0;
        const double t0 = JxBench::ThreadSeconds();
        const bool readA = readThroughTheInterface(document, handles, sumA);
        // Ends the interface's time and starts the kit's, so nothing may be put between the two
        // passes without being charged to one of them. The checks wait until after t2.
        const double t1 = JxBench::ThreadSeconds();
        const bool readK = readWithTheKit(ids, sumK);
        const double t2 = JxBench::ThreadSeconds();
        a = t1 - t0;
        k = t2 - t1;
        // Exact comparison of doubles works because every height is a multiple of one half, which
        // binary holds exactly, as it does their sums. Heights such as 0.1 would need a tolerance.
        if (!JxBench::Check(readA && sumA == expected, "the interface read other text heights") ||
            !JxBench::Check(readK && sumK == expected, "the kit read other text heights")) {
          status = 1;
          break;
        }
        api.push_back(a);
        kit.push_back(k);
        // Kept per round, so that the median ratio compares passes run next to each other; it need
        // not equal the ratio of the two medians.
        ratios.push_back(a / k);
      }
      // Reports only if every round read the right values. The medians go from seconds to
      // milliseconds, and 5 is the limit for the ratio.
      if (status == 0)
        JxBench::AtMost(std::to_string(g_dimensions) + " dimensions, " + std::to_string(kGetters) +
                          " getters each, through the override roots",
                        JxBench::Median(api) * 1e3, "the kit", JxBench::Median(kit) * 1e3, 5, JxBench::Median(ratios));
    }
    // Also reached when the active document could not be had, so a drawing that was made is closed
    // on that path too.
    if (host)
      documents(app).CloseDocument(host);
  }
  if (manager)
    manager->UninitVqApi();
  // A failure noted here takes precedence; otherwise the exit code is the one kept by the bench
  // helpers.
  return status ? status : JxBench::Status();
}
