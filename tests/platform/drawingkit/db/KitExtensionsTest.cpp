// The host's extension hooks as the kit calls them: lengths and closest
// points of ellipses asked of the geometry extension (a failing measure
// reported as the kit's error), every raised error handed to the root
// extension, a command its reactors veto, and the TrueType fonts of text
// styles asked of the database-root extension.
#include "DbTestKit.h"
#include <CJxDbRootExtension.h>
#include <CJxGeExtension.h>
#include <CJxRootExtension.h>
#include <OdDbEllipse.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdEdCommand.h>
#include <OdEditor.h>
#include <OdError.h>
#include <OdGiTextStyle.h>
#include <boost/math/special_functions/ellint_2.hpp>
#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

// The length of c + (R cos t, r sin t) from s to e by Simpson's rule on
// the speed: a measure that knows nothing of elliptic integrals.
double simpsonLength(double R, double r, double s, double e)
{
  // Simpson's rule needs an even number of intervals. The end points weigh 1, odd inner points 4
  // and even ones 2.
  const int n = 20000;
  const double h = (e - s) / n;
  auto speed = [&](double t) { return std::hypot(R * std::sin(t), r * std::cos(t)); };
  double sum = speed(s) + speed(e);
  for (int i = 1; i < n; ++i)
    sum += speed(s + i * h) * (i % 2 ? 4 : 2);
  // With the angles reversed the step h is negative and so is the sum; the absolute value makes
  // the length the same either way. The signs of the radii have already dropped out in hypot.
  return std::fabs(sum * h / 3);
}

// Notes what the kit asks and then hands the question to the base class, so the answers stay real
// while the calls can be checked.
class RecordingGe : public CJxGeExtension {
public:
  double ellipsePerimeter(const OdGeEllipArc3d& arc) override
  {
    // Noted before the throw, so a failing measure is counted too.
    arcs.push_back(arc);
    if (failWith)
      throw std::domain_error(failWith);
    return CJxGeExtension::ellipsePerimeter(arc);
  }
  bool getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                         const OdGeTol& tol) const override
  {
    ++closestAsked;
    return CJxGeExtension::getClosestPointTo(arc, point, closest, tol);
  }
  std::vector<OdGeEllipArc3d> arcs;
  // Mutable because the kit asks for closest points through a const method.
  mutable int closestAsked = 0;
  // Null means measure as usual. Otherwise the text is thrown as a std::domain_error, the type
  // Boost raises by default for a bad argument. The pointer is kept as it is, so the text must
  // outlive the object.
  const char* failWith = nullptr;
};

// Installs an extension for the length of a scope and takes it out again even when an ASSERT
// returns early. The destructor sets null and does not bring back an earlier extension, so guards
// of one kind must not be nested. Declare the extension before its guard, so that it is still
// alive when it is taken out.
template <class T, void (*Set)(T*)> struct Installed {
  explicit Installed(T* extension) { Set(extension); }
  ~Installed() { Set(nullptr); }
};

// Centre (1, 1), major radius 2 along x and ratio 0.5, hence minor radius 1. From 0 to a quarter
// turn the curve runs from (3, 1) to (1, 2), the points the tests expect below.
OdDbEllipsePtr quarterEllipse()
{
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(2, 0, 0), 0.5, 0, kPi / 2);
  return e;
}

TEST(GeometryExtension, EllipseMeasuresAskTheInstalledExtension)
{
  DbTestKit::services();
  RecordingGe ge;
  {
    Installed<CJxGeExtension, SetJxGeExtension> installed(&ge);
    ASSERT_EQ(GetJxGeExtension(), &ge);
    const OdDbEllipsePtr e = quarterEllipse();
    double dist = 0;
    ASSERT_EQ(e->getDistAtParam(kPi / 2, dist), eOk);
    // A quarter of an ellipse is the major radius times the complete elliptic integral of the
    // second kind. The modulus is sqrt(1 - 1/4) = sqrt(0.75), which gives 2 * 1.2111, about
    // 2.4221.
    EXPECT_NEAR(dist, 2 * boost::math::ellint_2(std::sqrt(0.75)), 1e-12);
    ASSERT_FALSE(ge.arcs.empty());
    // A reference into the vector, good only until another measure is recorded; it is read at once
    // for that reason.
    const OdGeEllipArc3d& asked = ge.arcs.back();
    EXPECT_DOUBLE_EQ(asked.majorRadius(), 2);
    EXPECT_DOUBLE_EQ(asked.minorRadius(), 1);
    EXPECT_DOUBLE_EQ(asked.startAng(), 0);
    EXPECT_DOUBLE_EQ(asked.endAng(), kPi / 2);

    OdGePoint3d closest;
    ASSERT_EQ(e->getClosestPointTo(OdGePoint3d(5, 1, 0), closest, false), eOk);
    EXPECT_GT(ge.closestAsked, 0);
    // (5, 1) lies on the major axis beyond the vertex, so the nearest point is the arc's start,
    // (3, 1).
    EXPECT_NEAR(closest.distanceTo(OdGePoint3d(3, 1, 0)), 0, 1e-9);
    double param = -1;
    ASSERT_EQ(e->getParamAtPoint(OdGePoint3d(1, 2, 0), param), eOk);
    EXPECT_NEAR(param, kPi / 2, 1e-9);
  }
  // Without an extension the kit measures the same itself.
  EXPECT_EQ(GetJxGeExtension(), nullptr);
  const size_t asked = ge.arcs.size();
  double dist = 0;
  ASSERT_EQ(quarterEllipse()->getDistAtParam(kPi / 2, dist), eOk);
  EXPECT_NEAR(dist, boost::math::ellint_2(std::sqrt(0.75)) * 2, 1e-12);
  // The count has not moved, so the matching length above was found without the extension that was
  // taken out.
  EXPECT_EQ(ge.arcs.size(), asked);
}

// Boost reports a parameter it cannot take by an exception: the kit's
// callers answer an error code, the geometry raises the kit's error with
// the text.
TEST(GeometryExtension, AFailingMeasureIsTheKitsError)
{
  DbTestKit::services();
  RecordingGe ge;
  ge.failWith = "Got phi=nan";
  Installed<CJxGeExtension, SetJxGeExtension> installed(&ge);
  const OdDbEllipsePtr e = quarterEllipse();
  // A marker: none of the three failing calls may write to it, which the check after them
  // confirms.
  double value = 7;
  EXPECT_EQ(e->getDistAtParam(kPi / 4, value), eInvalidInput);
  EXPECT_EQ(e->getParamAtDist(0.5, value), eInvalidInput);
  // The point of the ellipse at a parameter of 45 degrees: x is 1 + 2 * cos, y is 1 + sin. Being
  // on the curve, it makes the failure come from the measure and not from the point.
  EXPECT_EQ(e->getDistAtPoint(OdGePoint3d(1 + std::sqrt(2.0), 1 + std::sqrt(0.5), 0), value), eInvalidInput);
  EXPECT_EQ(value, 7);
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1);
  try {
    arc.length();
    FAIL() << "no error";
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eInvalidInput);
    const std::string text = err.description().toUtf8().c_str();
    EXPECT_NE(text.find("elliptical arc"), std::string::npos) << text;
    // Both parts must be there: the kit's own wording about the arc and the text of the exception
    // it caught.
    EXPECT_NE(text.find("Got phi=nan"), std::string::npos) << text;
  }
}

struct PerimeterCase {
  const char* name;
  double major, minor, start, end;
};
// The suite has no name generator, so gtest numbers the cases; this name tells which one failed.
void PrintTo(const PerimeterCase& c, std::ostream* os) { *os << c.name; }

class BasePerimeter : public ::testing::TestWithParam<PerimeterCase> {};

// The kit's own measure takes the radii as the arc is drawn: by size, in
// either order, the angles either way round.
TEST_P(BasePerimeter, IsTheLengthOfTheArcDrawn)
{
  const PerimeterCase& c = GetParam();
  CJxGeExtension base;
  // The centre is off the origin and the axes are turned by a right angle, neither of which may
  // change the length.
  const OdGeEllipArc3d arc(OdGePoint3d(3, -2, 1), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), c.major, c.minor,
                           c.start, c.end);
  const double length = base.ellipsePerimeter(arc);
  ASSERT_FALSE(std::isnan(length));
  // The tolerance is relative for lengths above 1 and absolute below, so the case with no size,
  // whose length is 0, still has a usable bound.
  EXPECT_NEAR(length, simpsonLength(c.major, c.minor, c.start, c.end), 1e-9 * std::max(1.0, length));
}

// Cases worth knowing: AnglesReversed must give a positive length, PastAFullTurn crosses 2 pi on
// its way from 5.9 to 7.0, and Flat has no minor radius, so a full turn runs along the major axis
// and back, 4 * 3 = 12.
INSTANTIATE_TEST_SUITE_P(Arcs, BasePerimeter, ::testing::Values(
  PerimeterCase{"UnitCircle", 1, 1, 0, 2 * kPi},
  PerimeterCase{"QuarterOfTwoByOne", 2, 1, 0, kPi / 2},
  PerimeterCase{"RadiiSwapped", 1, 2, 0.3, 1.1},
  PerimeterCase{"NegativeMinorRadius", 2, -1, 0.3, 1.1},
  PerimeterCase{"NegativeMajorRadius", -3, 1, -0.7, 2.5},
  PerimeterCase{"AnglesReversed", 2, 1, 1.1, 0.3},
  PerimeterCase{"PastAFullTurn", 5, 0.2, 5.9, 7.0},
  PerimeterCase{"Flat", 3, 0, 0, 2 * kPi},
  PerimeterCase{"NoSize", 0, 0, 0, 2 * kPi}));

// Keeps error codes and the number of reactors in each veto question, not the objects themselves.
// It agrees to vetoing every time; whether the command is then stopped depends on the veto flag.
class RecordingRoot : public CJxRootExtension {
public:
  void ExceptionCallback(const OdError* error, const OdString*, const OdString*) override
  {
    // -1 stands for a call without an error object, so such a call still shows up in the list.
    codes.push_back(error ? int(error->code()) : -1);
  }
  bool AllowVeto(const OdRxObjectPtrArray& reactors) override
  {
    allowed.push_back(reactors.size());
    return true;
  }
  bool IsVeto(const OdRxObjectPtrArray& reactors) override
  {
    asked.push_back(reactors.size());
    return veto;
  }
  std::vector<int> codes;
  std::vector<size_t> allowed, asked;
  bool veto = false;
};

TEST(RootExtension, EveryRaisedErrorIsHandedOverOnce)
{
  DbTestKit::services();
  RecordingRoot root;
  {
    Installed<CJxRootExtension, SetJxRootExtension> installed(&root);
    try { throw OdError(eInvalidInput); } catch (const OdError&) {}
    try { throw OdError(L"my own text"); } catch (const OdError&) {}
    try { throw OdError_InvalidSysvarValue(L"ORTHOMODE"); } catch (const OdError&) {}
    // Three throws must give exactly three codes: copying or catching an error may not report it
    // again. An error made from text alone counts as eExtendedError.
    EXPECT_EQ(root.codes, (std::vector<int>{eInvalidInput, eExtendedError, eInvalidSysvarValue}));
    // An error the kit raises itself.
    root.codes.clear();
    EXPECT_THROW(DbTestKit::services().readFile(L"/nonexistent/geoext/none.dxf"), OdError);
    ASSERT_FALSE(root.codes.empty());
    // The kit may raise other errors on the way to this one, so only the last is compared.
    EXPECT_EQ(root.codes.back(), eFileNotFound);
  }
  // The guard is gone here, so the next throw must leave the emptied list empty.
  root.codes.clear();
  try { throw OdError(eInvalidInput); } catch (const OdError&) {}
  EXPECT_TRUE(root.codes.empty());
}

class CountedCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return L"GEOEXT_TEST"; }
  const OdString globalName() const override { return L"COUNTED"; }
  void execute(OdEdCommandContext*) override { ++runs; }
  int runs = 0;
};

// Joins the notifications into one string, so a single comparison checks which ones came and in
// what order.
class StackEvents : public OdEdCommandStackReactor {
public:
  void commandWillStart(OdEdCommand*, OdEdCommandContext*) override { events += "start "; }
  void commandEnded(OdEdCommand*, OdEdCommandContext*) override { events += "ended "; }
  void commandCancelled(OdEdCommand*, OdEdCommandContext*) override { events += "cancelled "; }
  std::string events;
};

// The first two flags set the scene; the run count, the event text and the raised flag are what
// must follow.
struct VetoCase {
  const char* name;
  bool install, veto;
  int runs;
  const char* events;
  bool raised;
};
void PrintTo(const VetoCase& c, std::ostream* os) { *os << c.name; }

class CommandVeto : public ::testing::TestWithParam<VetoCase> {};

TEST_P(CommandVeto, StopsTheCommandBeforeItRuns)
{
  const VetoCase& c = GetParam();
  DbTestKit::services();
  // The stack goes first: it lets go of the command and the reactor.
  OdStaticRxObject<CountedCommand> command;
  OdStaticRxObject<StackEvents> events;
  OdStaticRxObject<OdEdCommandStack> stack;
  stack.addCommand(&command);
  stack.addReactor(&events);
  RecordingRoot root;
  root.veto = c.veto;
  // Set by hand because not every case installs an extension. It is taken out again right after
  // the command, before the ASSERTs below could return and leave a pointer to a dead object.
  if (c.install)
    SetJxRootExtension(&root);
  bool raised = false;
  try {
    stack.executeCommand(L"COUNTED", nullptr);
  } catch (const OdError& e) {
    // Only the code for a veto sets the flag; another kit error leaves it false.
    raised = e.code() == eVetoed;
  }
  SetJxRootExtension(nullptr);
  stack.removeReactor(&events);
  EXPECT_EQ(command.runs, c.runs);
  EXPECT_EQ(events.events, c.events);
  EXPECT_EQ(raised, c.raised);
  if (c.install) {
    // Vetoes are allowed before the start is told and asked after; the
    // reactors handed over hold the stack's own and the editor's.
    ASSERT_EQ(root.allowed.size(), 1u);
    ASSERT_EQ(root.asked.size(), 1u);
    const size_t editorReactors = odedEditor() ? odedEditor()->reactors().size() : 0;
    // The one is the StackEvents reactor added above. The editor may be missing, in which case it
    // adds nothing.
    EXPECT_EQ(root.allowed[0], 1 + editorReactors);
    EXPECT_EQ(root.asked[0], root.allowed[0]);
  }
}

// In the vetoed case the start is still announced, then a cancellation in place of an end; the
// command does not run and the caller gets the error.
INSTANTIATE_TEST_SUITE_P(Cases, CommandVeto, ::testing::Values(
  VetoCase{"NoExtension", false, false, 1, "start ended ", false},
  VetoCase{"NotVetoed", true, false, 1, "start ended ", false},
  VetoCase{"Vetoed", true, true, 0, "start cancelled ", true}));

// Host services that find only "DejaVuSans.ttf", in /fonts, and remember
// what was asked.
class FontServices : public OdDbHostAppServices {
public:
  OdString findFile(const OdString& name, OdRxObject*, FindFileHint hint) override
  {
    // Records the name, a slash and the hint as a number, as in "lost.ttf/3". The path returned is
    // put together from the name without looking at the disk, and an empty string means not found.
    asked.push_back(std::string(name.toUtf8().c_str()) + "/" + std::to_string(int(hint)));
    return name == OdString(L"DejaVuSans.ttf") || name == OdString(L"faces.ttc") ? OdString(L"/fonts/") + name
                                                                                 : OdString();
  }
  // No font stands in for a missing one here.
  OdString getSubstituteFont(const OdString&, OdFontType) override { return OdString(); }
  std::vector<std::string> asked;
};

class RecordingFonts : public CJxDbRootExtension {
public:
  bool findTrueTypeFont(const OdTtfDescriptor& wanted, OdTtfDescriptor& found, OdString& path) override
  {
    // Records typeface, file name and two digits for bold and italic: "find Some
    // Face|whatever.ttf|11" is a bold italic request.
    asked.push_back("find " + std::string(wanted.typeface().toUtf8().c_str()) + "|" +
                    std::string(wanted.fileName().toUtf8().c_str()) + "|" + std::to_string(wanted.isBold()) +
                    std::to_string(wanted.isItalic()));
    // Copied first so that the style flags carry over; then the face and file are replaced by
    // names no request contains, which shows whose answer the style took.
    found = wanted;
    found.setTypeFace(L"Found Face");
    found.setFileName(L"Found.ttf");
    path = L"/catalogue/Found.ttf";
    return true;
  }
  int getTTCFontIndex(const OdString& fileName, const OdTtfDescriptor&) override
  {
    asked.push_back("index " + std::string(fileName.toUtf8().c_str()));
    // Not zero, so a face index that was left at its default can be told from one that was asked
    // for.
    return 2;
  }
  std::vector<std::string> asked;
};

struct FontCase {
  const char* style;
  std::vector<std::string> hostAsked;
  std::vector<std::string> extensionAsked;
  const char* path;
  const char* typeface;
  int ttcIndex;
};
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.style; }

// The script writes one file for the whole suite, and each case reads it into a database of its
// own. The outcome is kept in a flag that each test asserts, so a failed script fails the cases
// with a clear reason.
class TrueTypeStyles : public ::testing::TestWithParam<FontCase> {
protected:
  static void SetUpTestSuite()
  {
    DbTestKit::services();
    s_dir = new DbTestKit::TempDir;
    const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                                "/tests/platform/drawingkit/db/truetype_styles.py' '" +
                                s_dir->path("styles.dxf").string() + "'";
    s_written = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite()
  {
    delete s_dir;
    s_dir = nullptr;
  }
  static DbTestKit::TempDir* s_dir;
  static bool s_written;
};
DbTestKit::TempDir* TrueTypeStyles::s_dir = nullptr;
bool TrueTypeStyles::s_written = false;

// A file ezdxf wrote: the typeface of its extended data is asked first, a
// file the host does not find is asked by name, a collection's face index.
TEST_P(TrueTypeStyles, AreFoundThroughTheDatabaseRootExtension)
{
  const FontCase& c = GetParam();
  ASSERT_TRUE(s_written);
  // Declared before the database that is read through it, so it outlives that database.
  OdStaticRxObject<FontServices> host;
  OdDbDatabasePtr db = host.readFile(DbTestKit::odPath(s_dir->path("styles.dxf")));
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().safeOpenObject().get());
  const OdDbObjectId id = table->getAt(OdString(c.style));
  ASSERT_FALSE(id.isNull()) << c.style;
  OdGiTextStyle style;
  giFromDbTextStyle(id, style);
  RecordingFonts fonts;
  Installed<CJxDbRootExtension, SetJxDbRootExtension> installed(&fonts);
  // Reading the file may already have asked the host for fonts. Clearing the list here, with the
  // extension installed only after the read, leaves just the questions of loadStyleRec to compare.
  host.asked.clear();
  style.loadStyleRec(db.get());
  EXPECT_EQ(host.asked, c.hostAsked);
  EXPECT_EQ(fonts.asked, c.extensionAsked);
  EXPECT_EQ(std::string(style.fontFilePath().toUtf8().c_str()), c.path);
  EXPECT_EQ(std::string(style.ttfDescriptor().typeface().toUtf8().c_str()), c.typeface);
  EXPECT_EQ(style.ttcFontIndex(), c.ttcIndex);
}

// How a style is resolved: ByFile is settled by the host alone. Lost is asked of the host first
// and goes to the extension when that finds nothing. ByFace has a typeface and skips the host.
// Collection is found by the host, and the extension then picks face 2. Shapes asks with another
// hint, and its miss is not passed on, so the path stays empty.
INSTANTIATE_TEST_SUITE_P(Styles, TrueTypeStyles, ::testing::Values(
  FontCase{"ByFile", {"DejaVuSans.ttf/3"}, {}, "/fonts/DejaVuSans.ttf", "", 0},
  FontCase{"Lost", {"lost.ttf/3"}, {"find |lost.ttf|00"}, "/catalogue/Found.ttf", "Found Face", 0},
  FontCase{"ByFace", {}, {"find Some Face|whatever.ttf|11"}, "/catalogue/Found.ttf", "Found Face", 0},
  FontCase{"Collection", {"faces.ttc/3"}, {"index /fonts/faces.ttc"}, "/fonts/faces.ttc", "", 2},
  FontCase{"Shapes", {"txt.shx/2"}, {}, "", "", 0}));

} // namespace
