// The plot-settings validator's checks (with and without a host's list of
// devices), the plot settings of a layout kept in DXF and copied to loose
// settings, line types loaded from line-type files (simple, with text,
// with a shape, missing), and the view protocol (eye coordinates, a view
// fitted to a box, the orthographic coordinate systems). Drawings written
// are read back by ezdxf.
#include "DbTestKit.h"
#include <OdAbstractViewPE.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbLinetypeTable.h>
#include <OdDbLinetypeTableRecord.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDbViewTableRecord.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::string utf8(const OdString& s) { return s.toUtf8(); }

// The mode applies to the layout alone. The block record of model space is opened for read just to
// learn the layout's id, so a caller asking for write holds nothing but the layout.
OdDbLayoutPtr modelLayout(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  return OdDbLayout::cast(space->getLayoutId().openObject(mode).get());
}

// What /usr/bin/python3 prints for the code run in the folder.
std::string python(const DbTestKit::TempDir& dir, const std::string& code)
{
  // Script and output both lie in the test's own folder, and the command changes into that folder
  // first, so the Python code can name a drawing by its bare file name, such as plot.dxf.
  const std::filesystem::path script = dir.path("check.py"), out = dir.path("check.out");
  DbTestKit::writeText(script, code);
  // Error output goes into the same file as the printed text, so a Python traceback ends up in the
  // message of the failed check below.
  const std::string command = "cd '" + dir.dir().string() + "' && /usr/bin/python3 '" + script.string() + "' > '" +
                              out.string() + "' 2>&1";
  const int rc = std::system(command.c_str());
  std::string text = DbTestKit::readText(out);
  // This check does not stop the function: after a failed run the text is still returned, and the
  // caller's own comparison reports it too.
  EXPECT_EQ(rc, 0) << text;
  // print ends its output with a line break; it is cut off so that callers can compare with plain
  // one-line strings.
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

// A host's devices: "DEV" with A4 (5 mm margins) and Ledger (wider than
// long).
class Devices : public OdDbPlotMediaSource {
public:
  bool hasDevice(const OdString& device) const override { return device == OdString(L"DEV"); }
  // Sizes are in millimetres. An unknown device or paper returns false before any of the outputs
  // is written, so the caller's values stay as they were.
  bool media(const OdString& device, const OdString& canonical, double& w, double& h, double m[4]) const override
  {
    if (!hasDevice(device))
      return false;
    if (canonical == OdString(L"A4")) {
      w = 210, h = 297;
    } else if (canonical == OdString(L"Ledger")) {
      // The long side comes first here, unlike A4, which lets the tests ask for this paper with
      // its sides swapped.
      w = 431.8, h = 279.4;
    } else {
      return false;
    }
    m[0] = m[1] = m[2] = m[3] = 5;
    return true;
  }
  // The device is not looked at: the answer is A4 for whatever name is passed.
  OdString defaultMedia(const OdString&) const override { return OdString(L"A4"); }
  // A paper matches in either orientation when both sides are less than 10 mm off. For 280 by 432
  // the swapped Ledger test gives differences of 0.6 and 0.2, so Ledger is returned; 100 by 100 is
  // near neither paper and gives an empty string.
  OdString closestMedia(const OdString& device, double w, double h) const override
  {
    if (!hasDevice(device))
      return OdString();
    auto near = [](double a, double b) { return std::fabs(a - b) < 10; };
    if ((near(w, 210) && near(h, 297)) || (near(w, 297) && near(h, 210)))
      return OdString(L"A4");
    if ((near(w, 431.8) && near(h, 279.4)) || (near(w, 279.4) && near(h, 431.8)))
      return OdString(L"Ledger");
    return OdString();
  }
};

// The checks of the validator's setters, each a value taken or refused
// and what the settings read afterwards.
TEST(PlotSettingsValidator, TakesValuesInRangeAndRefusesTheOthers)
{
  OdDbPlotSettingsValidator* v = DbTestKit::services().plotSettingsValidator();
  ASSERT_NE(v, nullptr);
  OdDbPlotSettingsPtr s = OdDbPlotSettings::createObject();
  // NaN compares false with everything, so a range check written as "refuse when zero or less"
  // would let it through. The scale and window cases below hold the validator to refusing it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The cases run in order on one settings object, so a refused value is checked against what the
  // case before it left: after 3 is taken, 4 and -1 both leave 3, and the last case goes back to
  // 0.
  struct Rotation {
    int value;
    OdResult result;
    int after;
  } rotations[] = {{1, eOk, 1}, {3, eOk, 3}, {4, eInvalidInput, 3}, {-1, eInvalidInput, 3}, {0, eOk, 0}};
  for (const Rotation& c : rotations) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(v->setPlotRotation(s.get(), c.value), c.result);
    EXPECT_EQ(int(s->plotRotation()), c.after);
  }
  // The window type is taken although this test has given the settings no window area. The refused
  // 6 then leaves 4 in place.
  EXPECT_EQ(v->setPlotType(s.get(), 4), eOk);
  EXPECT_EQ(v->setPlotType(s.get(), 6), eInvalidInput);
  EXPECT_EQ(int(s->plotType()), 4);
  // The first case must be the accepted one. It stores 1 to 48, and the three refused pairs after
  // it are each expected to leave exactly that, which is why the loop compares with fixed numbers.
  struct Scale {
    double numerator, denominator;
    OdResult result;
  } scales[] = {{1, 48, eOk}, {0, 1, eInvalidInput}, {1, -2, eInvalidInput}, {nan, 1, eInvalidInput}};
  for (const Scale& c : scales) {
    SCOPED_TRACE(c.numerator);
    EXPECT_EQ(v->setCustomPrintScale(s.get(), c.numerator, c.denominator), c.result);
    double n = 0, d = 0;
    s->getCustomPrintScale(n, d);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 48);
  }
  // The value is drawing scale as one number, so type 8 reads 1/48 and type 25 reads 1/50. Type 33
  // is refused and keeps the 1000 of type 32. Type 0 is accepted but also leaves 1000 standing, so
  // the value alone does not tell which type is set.
  struct Standard {
    int type;
    OdResult result;
    double value;
  } standards[] = {{8, eOk, 1 / 48.0}, {25, eOk, 1 / 50.0}, {32, eOk, 1000}, {33, eInvalidInput, 1000},
                   {0, eOk, 1000}};
  for (const Standard& c : standards) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(v->setStdScaleType(s.get(), c.type), c.result);
    EXPECT_DOUBLE_EQ(s->getStdScale(), c.value);
  }
  EXPECT_EQ(v->setUseStandardScale(s.get(), false), eOk);
  EXPECT_FALSE(s->useStandardScale());
  // Centring is one of several layout flags. Plotting with plot styles was never set here, so
  // finding it on also shows that it is on in new settings.
  EXPECT_EQ(v->setPlotCentered(s.get(), true), eOk);
  EXPECT_TRUE(s->plotCentered());
  EXPECT_TRUE(s->plotPlotStyles()) << "the other layout flags stay";
  // One bad coordinate among the four is enough to refuse the whole window.
  EXPECT_EQ(v->setPlotWindowArea(s.get(), 0, nan, 1, 1), eInvalidInput);
  EXPECT_EQ(v->setPlotOrigin(s.get(), 2, 3), eOk);
  EXPECT_EQ(s->getPlotOrigin(), OdGePoint2d(2, 3));
  // Null settings are answered with a result code, not with an exception.
  EXPECT_EQ(v->setPlotRotation(nullptr, 1), eInvalidInput);
}

// With a host's devices the validator takes only the devices and paper it
// names; a device without a paper name keeps the settings' paper when it
// has it, else takes its first.
TEST(PlotSettingsValidator, NamesOnlyTheHostsDevicesAndPaper)
{
  OdDbPlotSettingsValidator* v = DbTestKit::services().plotSettingsValidator();
  Devices devices;
  // The media source is static, shared by all users of the validator in this process. The former
  // one is remembered and put back at the end, so that later tests do not see these devices. The
  // checks in between are EXPECTs, which carry on after a failure and so still reach that last
  // line.
  const OdDbPlotMediaSource* before = OdDbPlotSettingsValidator::mediaSource();
  OdDbPlotSettingsValidator::setMediaSource(&devices);
  OdDbPlotSettingsPtr s = OdDbPlotSettings::createObject();
  // A refused device leaves the name of the new settings empty.
  EXPECT_EQ(v->setPlotCfgName(s.get(), L"NOPE"), eInvalidInput);
  EXPECT_TRUE(s->getPlotCfgName().isEmpty());
  // No paper is named and new settings have none to keep, so the paper becomes the one the host
  // gives as default, A4.
  EXPECT_EQ(v->setPlotCfgName(s.get(), L"DEV"), eOk);
  EXPECT_EQ(utf8(s->getCanonicalMediaName()), "A4");
  // Size and margins follow from the paper name without being set here: the host reports 210 by
  // 297 with four margins of 5, which add up to 20.
  double w = 0, h = 0, l = 0, b = 0, r = 0, t = 0;
  s->getPlotPaperSize(w, h);
  s->getPlotPaperMargins(l, b, r, t);
  EXPECT_EQ(w, 210);
  EXPECT_EQ(h, 297);
  EXPECT_EQ(l + b + r + t, 20);
  EXPECT_EQ(v->setCanonicalMediaName(s.get(), L"NOPE"), eInvalidInput);
  EXPECT_EQ(utf8(s->getCanonicalMediaName()), "A4");
  // The sides are asked for in the opposite order to the host's Ledger, 431.8 by 279.4, and the
  // paper is still found.
  EXPECT_EQ(v->setClosestMediaName(s.get(), 280, 432, OdDbPlotSettings::kMillimeters, false), eOk);
  EXPECT_EQ(utf8(s->getCanonicalMediaName()), "Ledger");
  // The host compares millimetres, so inches have to be converted before it is asked: 8.27 by
  // 11.69 inches is about 210.06 by 296.93 mm, within 10 of A4.
  EXPECT_EQ(v->setClosestMediaName(s.get(), 8.27, 11.69, OdDbPlotSettings::kInches, false), eOk);
  EXPECT_EQ(utf8(s->getCanonicalMediaName()), "A4");
  // The host answers an empty name for this size, which the validator turns into a refusal.
  EXPECT_EQ(v->setClosestMediaName(s.get(), 100, 100, OdDbPlotSettings::kMillimeters, false), eInvalidInput);
  // A known device does not excuse an unknown paper: the pair is refused together.
  EXPECT_EQ(v->setPlotCfgName(s.get(), L"DEV", L"Tabloid"), eInvalidInput);
  EXPECT_EQ(v->setPlotCfgName(s.get(), L"DEV", L"Ledger"), eOk);
  EXPECT_EQ(utf8(s->getCanonicalMediaName()), "Ledger");
  // This has to come before the end of the scope, because the validator holds the address of the
  // local devices object.
  OdDbPlotSettingsValidator::setMediaSource(before);
}

// A layout's plot settings written to DXF and read back by the kit and by
// ezdxf; copied into loose settings, which take every one of them.
TEST(PlotSettingsFiling, ALayoutsSettingsSurviveTheFileAndACopy)
{
  DbTestKit::TempDir dir;
  OdDbDatabasePtr db = DbTestKit::services().createDatabase();
  {
    // The setters of the layout are called directly, not through the validator, so the device and
    // paper names need not be known to a host. The inner braces close the layout before the
    // drawing is written.
    OdDbLayoutPtr model = modelLayout(db.get(), OdDb::kForWrite);
    model->setPlotCfgName(L"PDF");
    model->setCanonicalMediaName(L"A3");
    model->setPlotPaperSize(297, 420);
    // Four different margins, so that two of them swapped on the way through the file would show
    // in the check below.
    model->setPlotPaperMargins(1, 2, 3, 4);
    model->setPlotRotation(OdDbPlotSettings::k90degrees);
    model->setPlotType(OdDbPlotSettings::kWindow);
    model->setPlotWindowArea(OdGePoint2d(-5, -6), OdGePoint2d(50, 60));
    model->setUseStandardScale(false);
    model->setCustomPrintScale(1, 48);
    model->setPlotCentered(true);
    model->setPlotHidden(true);
    model->setShadePlotResLevel(5);
    model->setShadePlotCustomDPI(600);
  }
  OdDbDatabasePtr back = DbTestKit::roundTrip(db.get(), dir.path("plot.dxf"));
  ASSERT_FALSE(back.isNull());
  OdDbLayoutPtr model = modelLayout(back.get());
  // These settings belong to no drawing. The source of the copy is a layout, a class derived from
  // plot settings, and just the plot settings part is compared.
  OdDbPlotSettingsPtr loose = OdDbPlotSettings::createObject();
  loose->copyFrom(model.get());
  // The same checks run on the layout read back and on its copy; the trace tells which of the two
  // failed. The casts give both pointers the one type the list needs.
  for (const OdDbPlotSettings* s : {static_cast<const OdDbPlotSettings*>(model.get()),
                                    static_cast<const OdDbPlotSettings*>(loose.get())}) {
    SCOPED_TRACE(s == loose.get() ? "copy" : "file");
    EXPECT_EQ(utf8(s->getPlotCfgName()), "PDF");
    EXPECT_EQ(utf8(s->getCanonicalMediaName()), "A3");
    double w, h, l, b, r, t, n, d;
    s->getPlotPaperSize(w, h);
    s->getPlotPaperMargins(l, b, r, t);
    s->getCustomPrintScale(n, d);
    EXPECT_EQ(w, 297);
    EXPECT_EQ(h, 420);
    // Each margin gets its own decimal place, so one number checks all four and their order: 1 +
    // 10 * 2 + 100 * 3 + 1000 * 4 = 4321.
    EXPECT_EQ(l + 10 * b + 100 * r + 1000 * t, 4321);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 48);
    EXPECT_EQ(int(s->plotRotation()), 1);
    EXPECT_EQ(int(s->plotType()), 4);
    EXPECT_TRUE(s->plotCentered());
    EXPECT_TRUE(s->plotHidden());
    EXPECT_FALSE(s->useStandardScale());
    // Not set by this test: it comes from the layout being that of model space, and the copy is
    // expected to carry it along.
    EXPECT_TRUE(s->modelType());
    EXPECT_EQ(s->shadePlotCustomDPI(), 600);
  }
  // ezdxf reads the file that the round trip left in the folder. The 1 and 4 are the numbers of
  // the 90 degree rotation and the window type, and 50.0 is the x of the window's upper corner.
  EXPECT_EQ(python(dir, "import ezdxf\n"
                        "doc = ezdxf.readfile('plot.dxf')\n"
                        "d = doc.modelspace().dxf_layout.dxf\n"
                        "print(d.plot_configuration_file, d.paper_size, d.plot_rotation, d.plot_type,\n"
                        "      d.scale_numerator, d.scale_denominator, d.plot_window_x2, d.shade_plot_custom_dpi)\n"),
            "PDF A3 1 4 1.0 48.0 50.0 600");
  EXPECT_EQ(DbTestKit::audit(dir.path("plot.dxf")).errors, 0);
}

// Line types from a line-type file: which definitions load, what a name
// the drawing has does with each duplicate mode, what a file without the
// name or a missing file answers; a dash with a text keeps its text,
// style, scale, rotation and offset, in the file ezdxf reads.
TEST(LinetypeFiles, LoadSimpleAndTextEntriesByName)
{
  DbTestKit::TempDir dir;
  // Good and bad entries share one file on purpose: a bad entry must fail by itself and not keep
  // its neighbours from loading. BAD has a letter where a length belongs, and CE*NTER has an
  // asterisk inside the name.
  DbTestKit::writeText(dir.path("my.lin"),
                       ";; test line types\n"
                       "*DASHDOT2X,Dash dot (2x) __ . __ . __\n"
                       "A,1.0,-0.5,0.0,-0.5\n"
                       "*GASLINE,Gas line ----GAS----\n"
                       "A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n"
                       "*BOXES,with a shape\n"
                       "A,.5,-.2,[BOX,ltypeshp.shx,x=-.1,s=.1],-.1\n"
                       "*BAD,no number\n"
                       "A,1.0,x\n"
                       "*CE*NTER,a name no table takes\n"
                       "A,1.0,-0.5\n");
  OdDbDatabasePtr db = DbTestKit::services().createDatabase();
  const OdString file = DbTestKit::odPath(dir.path("my.lin"));
  // Two failures are told apart: an entry that is in the file but cannot be used gives
  // eInvalidInput, a name the file does not have gives eKeyNotFound. The first case also shows
  // that names are found without regard to case.
  struct Case {
    const wchar_t* name;
    OdResult result;
  } cases[] = {{L"dashdot2x", eOk}, {L"GASLINE", eOk}, {L"BOXES", eInvalidInput}, {L"BAD", eInvalidInput},
               {L"CE*NTER", eInvalidInput}, {L"NOPE", eKeyNotFound}};
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(OdString(c.name)));
    EXPECT_EQ(db->loadLineTypeFile(c.name, file), c.result);
  }
  // The drawing already has this line type from the loop above, yet the missing file is still
  // reported.
  EXPECT_EQ(db->loadLineTypeFile(L"DASHDOT2X", DbTestKit::odPath(dir.path("missing.lin"))), eFileNotFound);
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject().get());
  // A refused entry must not leave a half-made record in the table.
  EXPECT_FALSE(table->has(L"BOXES"));
  EXPECT_FALSE(table->has(L"BAD"));
  EXPECT_FALSE(table->has(L"CE*NTER"));
  OdDbLinetypeTableRecordPtr dd = OdDbLinetypeTableRecord::cast(table->getAt(L"DASHDOT2X").openObject(OdDb::kForWrite).get());
  ASSERT_FALSE(dd.isNull());
  EXPECT_EQ(utf8(dd->getName()), "DASHDOT2X") << "the file's spelling";
  // The dot, a length of 0.0, counts as a dash. The pattern length adds the sizes without their
  // signs: 1.0 + 0.5 + 0.0 + 0.5 = 2.0.
  EXPECT_EQ(dd->numDashes(), 4);
  EXPECT_DOUBLE_EQ(dd->patternLength(), 2.0);
  // This text is the marker for the two loads below: it stays if the record was kept and gives way
  // to the file's description if it was replaced.
  dd->setComments(L"changed");
  // The record is open for write, so it and the table are let go before the loads and reads below
  // open them again.
  dd.release();
  table.release();
  // Kept, then replaced.
  EXPECT_EQ(db->loadLineTypeFile(L"DASHDOT2X", file, OdDb::kDltIgnore), eOk);
  // Opens table and record anew at each call, so what is read is the state after the load just
  // made.
  auto comments = [&] {
    OdDbLinetypeTablePtr t = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject().get());
    return utf8(OdDbLinetypeTableRecord::cast(t->getAt(L"DASHDOT2X").openObject().get())->comments());
  };
  // Ignoring the duplicate still counts as success; that nothing was loaded shows only in the
  // unchanged comment.
  EXPECT_EQ(comments(), "changed");
  EXPECT_EQ(db->loadLineTypeFile(L"DASHDOT2X", file, OdDb::kDltReplace), eOk);
  EXPECT_EQ(comments(), "Dash dot (2x) __ . __ . __");

  // The drawing read back is not needed here; the call is made for the file it writes.
  DbTestKit::roundTrip(db.get(), dir.path("lin.dxf"));
  EXPECT_EQ(DbTestKit::audit(dir.path("lin.dxf")).errors, 0);
  // Code 49 holds the dash lengths, 9 the text, 46 the scale, 50 the rotation, 44 and 45 the
  // offset, and 340 the handle of the text style, looked up here to get its name. The third list
  // is printed in the order of the tags in the file, so it also pins that order: scale, rotation,
  // x, y. Rounding hides differences in the last digits.
  EXPECT_EQ(python(dir, "import ezdxf\n"
                        "doc = ezdxf.readfile('lin.dxf')\n"
                        "lt = doc.linetypes.get('GASLINE')\n"
                        "tags = lt.pattern_tags.tags\n"
                        "print([t.value for t in tags if t.code == 49], [t.value for t in tags if t.code == 9],\n"
                        "      [round(t.value, 6) for t in tags if t.code in (46, 44, 45, 50)],\n"
                        "      doc.entitydb[[t.value for t in tags if t.code == 340][0]].dxf.name)\n"),
            "[0.5, -0.2, -0.25] ['GAS'] [0.1, 0.0, -0.1, -0.05] Standard");
}

// The view protocol: eye coordinates of the six directions, a named view
// fitted to a box with a margin, a viewport configuration keeping its
// shape, and the coordinate systems of the orthographic views.
TEST(ViewProtocol, EyeCoordinatesFittingAndOrthographicSystems)
{
  OdDbDatabasePtr db = DbTestKit::services().createDatabase();
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  // The direction points from the target towards the eye, so eye z is the distance along it.
  // Looking from (0, -1, 0), the point (1, 2, 3) keeps x = 1, its height 3 becomes eye y, and z is
  // -2 because the point lies behind the target. In the side views the world's Z axis points up.
  struct Direction {
    OdGeVector3d direction;
    OdGePoint3d world, eye;
  } directions[] = {
    {{0, 0, 1}, {1, 2, 3}, {1, 2, 3}},   {{0, -1, 0}, {1, 2, 3}, {1, 3, -2}}, {{1, 0, 0}, {1, 2, 3}, {2, 3, 1}},
    {{0, 0, -1}, {1, 2, 3}, {1, -2, -3}}, {{-1, 0, 0}, {1, 2, 3}, {-2, 3, -1}},
  };
  for (const Direction& c : directions) {
    // Folds the direction into one number for the failure message: (0, -1, 0) shows as -10 and (1,
    // 0, 0) as 100.
    SCOPED_TRACE(c.direction.x * 100 + c.direction.y * 10 + c.direction.z);
    view->setViewDirection(c.direction);
    const OdGePoint3d eye = OdAbstractViewPE::worldToEye(view.get()) * c.world;
    EXPECT_NEAR(eye.x, c.eye.x, 1e-12);
    EXPECT_NEAR(eye.y, c.eye.y, 1e-12);
    EXPECT_NEAR(eye.z, c.eye.z, 1e-12);
  }
  // The loop left the view looking along the X axis; the flat box has to be seen from above for
  // its 20 by 10 to count.
  view->setViewDirection(OdGeVector3d(0, 0, 1));
  OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 10, 0));
  // The factor enlarges the box about its centre: 20 by 10 times 1.1 gives 22 by 11 around (10,
  // 5).
  ASSERT_TRUE(OdAbstractViewPE::zoomExtents(view.get(), &box, 1.1));
  EXPECT_DOUBLE_EQ(view->width(), 22);
  EXPECT_DOUBLE_EQ(view->height(), 11);
  EXPECT_EQ(view->centerPoint(), OdGePoint2d(10, 5));
  // A factor of 0 would give a view without size, so it is refused, as is a missing view.
  EXPECT_FALSE(OdAbstractViewPE::zoomExtents(view.get(), &box, 0));
  EXPECT_FALSE(OdAbstractViewPE::zoomExtents(nullptr, &box, 1));

  OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::createObject();
  // A width of 4 and a height of 2 set the shape to keep. Fitting 20 by 10 into it takes a height
  // of 10 and so a width of 20.
  tile->setWidth(4);
  tile->setHeight(2);
  ASSERT_TRUE(OdAbstractViewPE::zoomExtents(tile.get(), &box, 1.0));
  EXPECT_DOUBLE_EQ(tile->height(), 10);
  EXPECT_DOUBLE_EQ(tile->width(), 20) << "the shape 2:1 kept";
  // The height of 11 comes from the named view, which also shows that the two refused calls above
  // did not change it.
  ASSERT_TRUE(OdAbstractViewPE::setView(tile.get(), view.get()));
  EXPECT_DOUBLE_EQ(tile->height(), 11);

  // The cross product of x and y points towards the viewer. For the front view (1, 0, 0) and (0,
  // 0, 1) give (0, -1, 0), and for the left view (0, -1, 0) and (0, 0, 1) give (-1, 0, 0).
  struct Ortho {
    OdDb::OrthographicView kind;
    OdGeVector3d x, y;
  } orthos[] = {{OdDb::kTopView, {1, 0, 0}, {0, 1, 0}},   {OdDb::kBottomView, {1, 0, 0}, {0, -1, 0}},
                {OdDb::kFrontView, {1, 0, 0}, {0, 0, 1}}, {OdDb::kBackView, {-1, 0, 0}, {0, 0, 1}},
                {OdDb::kLeftView, {0, -1, 0}, {0, 0, 1}}, {OdDb::kRightView, {0, 1, 0}, {0, 0, 1}}};
  for (const Ortho& c : orthos) {
    SCOPED_TRACE(int(c.kind));
    // One viewport goes through all the kinds, so each call has to replace the axes and the
    // recorded kind of the call before.
    ASSERT_TRUE(OdAbstractViewPE::setUcs(tile.get(), c.kind, db.get()));
    OdGePoint3d origin;
    OdGeVector3d x, y;
    tile->getUcs(origin, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(tile->orthographicUcs(), c.kind);
  }
  // This value names no orthographic view, so there are no axes to set.
  EXPECT_FALSE(OdAbstractViewPE::setUcs(tile.get(), OdDb::kNonOrthoView, db.get()));
}

} // namespace
