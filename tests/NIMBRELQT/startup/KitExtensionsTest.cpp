// The application's geometry, database-root and root extensions inside a
// started application, installed through the kit's setters: elliptical
// lengths against an independent quadrature in Python, closest points,
// TrueType lookups against the machine's fonts, veto flags, the exception
// log in the profile's temporary folder, and the list of available fonts.
#include "CJxApplication.h"
#include "CJxDbRootExtensionImpl.h"
#include "CJxGeExtensionImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxModules.h"
#include "CJxProfileImpl.h"
#include "CJxRootExtensionImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "JxTestHome.h"
#include <CJxEditorReactor.h>
#include <CJxResources.h>
#include <CJxTTFDatabase.h>
#include <JxCurvesHelper.h>
#include <OdEdCommand.h>
#include <OdError.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <boost/math/special_functions/ellint_2.hpp>
#include <gtest/gtest.h>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const double kPi = 3.14159265358979323846;

// Googletest runs SetUp once before the first test and TearDown once after the last, so the tests
// here share one application. Whatever a test changes in it (installed extensions, debug mode,
// font paths) stays changed for the next one unless the test or its fixture puts it back.
class StartedApplication : public ::testing::Environment {
public:
  void SetUp() override
  {
    // Comes before the names are set and the application is built, so that both find the private
    // home already in place.
    home = JxTest::UsePrivateHome();
    // These are static because an application object of Qt goes on referring to argc and argv
    // after its constructor returns. Locals of SetUp would be gone by the first test. arg0 is an
    // array, not a literal, because argv needs writable characters.
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_startup_kitext";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineTest"));
    app = new CJxApplication(argc, argv);
    SetApp(app);
    resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(resources);
    // The resources are installed by now, and the three modules are members of the environment.
    // The application therefore gets addresses that stay valid until after TearDown has deleted
    // it.
    app->InitializeDWGDirect(&extended, &ui, &lisp);
  }
  void TearDown() override
  {
    // Undoes SetUp from the inside out: documents go while the kit is still initialized, the
    // application goes while its resources still exist, and the global resource pointer is cleared
    // before its object is deleted. The private home goes last, because deleting a QTemporaryDir
    // normally removes the folder on disk.
    app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
    app->UninitializeDWGDirect();
    delete app;
    app = nullptr;
    SetJxResources(nullptr);
    delete resources;
    delete home;
  }
  // Static so that the free functions below reach the application without the environment object,
  // which is registered only under its base type.
  static CJxApplication* app;
  QTemporaryDir* home = nullptr;
  CJxResourcesImpl* resources = nullptr;
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
};
CJxApplication* StartedApplication::app = nullptr;
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

// These three helpers go through app, which is null before SetUp and after TearDown. Call them
// from running tests and fixtures only, not from static initializers or from the parameter lists
// of the suites, which are built earlier.
CJxSystemServicesImpl& hub() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxProfileImpl* profile() { return hub().GetJxProfileManagerImpl()->ProfileGetCurrent(); }
CJxHostAppServicesImpl* host() { return hub().GetHostAppServicesImpl(); }

// --- Elliptical lengths ---------------------------------------------------

struct PerimeterCase {
  const char* name;
  // Radii, then the start and end angles in radians. There is no expected length here:
  // pythonLengths() works it out from the same four numbers.
  double major, minor, start, end;
};
void PrintTo(const PerimeterCase& c, std::ostream* os) { *os << c.name; }

// The suite below takes its size from this array and the Python run gets every row, so a new row
// is a new test with nothing else to edit. Names become part of test names and must be unique, of
// letters, digits and underscores only.
const PerimeterCase kPerimeters[] = {
  {"UnitCircle", 1, 1, 0, 2 * kPi},
  {"QuarterOfTwoByOne", 2, 1, 0, kPi / 2},
  {"ThreeQuartersFromTheMinorAxis", 2, 1, kPi / 2, 2 * kPi},
  {"ShortArc", 5, 3, 0.1, 0.35},
  {"RadiiSwapped", 1, 2, 0.3, 1.1},
  {"NegativeMinorRadius", 2, -1, 0.3, 1.1},
  {"BothRadiiNegative", -4, -1.5, -0.7, 2.5},
  {"AnglesReversed", 2, 1, 1.1, 0.3},
  {"PastAFullTurn", 5, 0.2, 5.9, 8.0},
  {"TwoTurns", 3, 2, 0, 4 * kPi},
  {"AlmostFlat", 1, 1e-6, 0, 2 * kPi},
  {"Flat", 3, 0, 0, 2 * kPi},
  {"AlmostCircular", 1, 1 - 1e-12, 0.2, 4.0},
  {"Large", 1e6, 3e5, 0.5, 2.0},
  {"Small", 1e-6, 5e-7, 0.5, 2.0},
  {"NoSize", 0, 0, 0, 2 * kPi},
  {"NoSweep", 2, 1, 1.0, 1.0},
};

// The Python quadrature of every case, once.
const std::vector<double>& pythonLengths()
{
  // The initializer of a function-local static runs once, on the first call, so one Python process
  // serves all cases. If Python cannot be started, takes over a minute or exits with an error, the
  // empty list is kept for the rest of the run and each case then fails on its size check.
  static std::vector<double> lengths = [] {
    QJsonArray cases;
    // Gives one argument of the form [[1,1,0,6.28...],[2,1,0,1.57...],...]. The rows keep the
    // order of kPerimeters, because the answer is a bare list in which place i is taken for case
    // i.
    for (const PerimeterCase& c : kPerimeters)
      cases.append(QJsonArray{c.major, c.minor, c.start, c.end});
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(TS_SOURCE_DIR "/tests/NIMBRELQT/startup/ellipse_lengths.py"),
             QString::fromUtf8(QJsonDocument(cases).toJson(QJsonDocument::Compact))});
    std::vector<double> out;
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
      return out;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
      out.push_back(v.toDouble());
    return out;
  }();
  return lengths;
}

// The parameter is an index, not the case itself, since it has to pick both the row of kPerimeters
// and the matching place in pythonLengths().
class EllipsePerimeter : public ::testing::TestWithParam<size_t> {};

TEST_P(EllipsePerimeter, IsTheLengthOfTheArcDrawn)
{
  const PerimeterCase& c = kPerimeters[GetParam()];
  const std::vector<double>& expected = pythonLengths();
  ASSERT_EQ(expected.size(), std::size(kPerimeters)) << "the Python quadrature did not run (python3-numpy?)";
  CJxGeExtensionImpl ge;
  // The arc lies off the origin in a tilted plane, and its second axis vector is not of unit
  // length. Python is told only radii and angles, so a length that depended on position, plane or
  // the length of the axis vectors would show up as a difference.
  const OdGeEllipArc3d arc(OdGePoint3d(2, 3, -1), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 1, 0), c.major, c.minor,
                           c.start, c.end);
  const double length = ge.ellipsePerimeter(arc);
  // The tolerance grows with the major radius but never falls below 1e-12. "Large" with radius 1e6
  // is allowed 1e-6 and "BothRadiiNegative" 4e-12, while "Small" and "NoSize" get the floor of
  // 1e-12. Without fabs a negative radius would fall to that floor too.
  EXPECT_NEAR(length, expected[GetParam()], 1e-12 * std::max(std::fabs(c.major), 1.0)) << c.name;
}

// The generator names each test after its row instead of its number, as in
// Arcs/EllipsePerimeter.IsTheLengthOfTheArcDrawn/UnitCircle.
INSTANTIATE_TEST_SUITE_P(Arcs, EllipsePerimeter, ::testing::Range(size_t(0), std::size(kPerimeters)),
                         [](const ::testing::TestParamInfo<size_t>& info) { return kPerimeters[info.param].name; });

TEST(EllipsePerimeterEdges, CircleAndQuarterHaveTheirClosedForms)
{
  CJxGeExtensionImpl ge;
  const OdGeVector3d x(1, 0, 0), y(0, 1, 0);
  // A full unit circle is 2 pi long. A quarter of an ellipse is a * E(k) with k = sqrt(1 -
  // b^2/a^2); for a = 2 and b = 1 that is k = sqrt(0.75) and a length of about 2.422. No Python is
  // needed for either.
  EXPECT_NEAR(ge.ellipsePerimeter(OdGeEllipArc3d(OdGePoint3d(), x, y, 1, 1, 0, 2 * kPi)), 2 * kPi, 1e-15);
  EXPECT_NEAR(ge.ellipsePerimeter(OdGeEllipArc3d(OdGePoint3d(), x, y, 2, 1, 0, kPi / 2)),
              2 * boost::math::ellint_2(std::sqrt(0.75)), 1e-15);
}

// The extension lets Boost's errors through; the kit's callers turn them
// into the kit's error.
TEST(EllipsePerimeterEdges, BoostErrorsReachTheKitsCallerAsItsError)
{
  CJxGeExtensionImpl ge;
  const OdGeEllipArc3d bad(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, NAN);
  EXPECT_THROW(ge.ellipsePerimeter(bad), std::exception);
  const OdGeEllipArc3d endless(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2, 1, 0, INFINITY);
  EXPECT_THROW(ge.ellipsePerimeter(endless), std::exception);
  // The direct calls above may throw any std::exception, but length() called through the kit has
  // to raise an OdError. The extension in place is remembered because ge is a local: the kit must
  // not keep its address once this test has returned.
  CJxGeExtension* const installed = GetJxGeExtension();
  SetJxGeExtension(&ge);
  try {
    bad.length();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    // The description has to name the kind of curve as well, so that whoever reads the error
    // learns what failed and not just the code. ADD_FAILURE and the EXPECT checks do not leave the
    // function, so the restoring call below is still reached.
    EXPECT_NE(std::string(e.description().toUtf8().c_str()).find("elliptical arc"), std::string::npos);
  } catch (...) {
    ADD_FAILURE() << "an error that is not the kit's";
  }
  SetJxGeExtension(installed);
}

TEST(GeometryExtension, ClosestPointsAreTheCurveHelpersOnTheArc)
{
  CJxGeExtensionImpl ge;
  const OdGeEllipArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3, 1, 0, kPi / 3);
  // One point outside the ellipse, one off the arc's plane and one close to the centre. The
  // extension has no argument for extending the curve, so its answer is compared with the helper's
  // for kExtendNone.
  for (const OdGePoint3d& p : {OdGePoint3d(-2, -2, 0), OdGePoint3d(5, 2, 3), OdGePoint3d(1.5, 1.2, 0)}) {
    OdGePoint3d viaExtension, viaHelper;
    ASSERT_TRUE(ge.getClosestPointTo(arc, p, viaExtension, OdGeTol()));
    ASSERT_TRUE(JxCurvesHelper::GetClosestPointTo(arc, JxIntersect::kExtendNone, p, viaHelper, OdGeTol()));
    EXPECT_EQ(viaExtension, viaHelper);
  }
  // Not extended: a point behind the start is nearest to the start.
  OdGePoint3d closest;
  // The arc runs from (4,1) to about (2.5,1.87). On the whole ellipse the point nearest to (1,-5)
  // would be (1,0), which lies outside the sweep. Of the two ends the start is nearer, at about
  // 6.7 against 7.0.
  ASSERT_TRUE(ge.getClosestPointTo(arc, OdGePoint3d(1, -5, 0), closest, OdGeTol()));
  EXPECT_LT(closest.distanceTo(OdGePoint3d(4, 1, 0)), 1e-9);
  const OdGeEllipArc2d flat(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 3, 1, 0, kPi);
  OdGePoint2d p2;
  // The two-dimensional overload, on the upper half of an ellipse. The point lies below the x
  // axis, where the arc does not go, so the answer is the arc's start at (3,0).
  ASSERT_TRUE(ge.getClosestPointTo(flat, OdGePoint2d(2.9, -0.5), p2, OdGeTol()));
  EXPECT_NEAR(p2.x, 3, 1e-9);
  EXPECT_NEAR(p2.y, 0, 1e-9);
}

// --- TrueType fonts ---------------------------------------------------------

const CJxTTFStyle* systemStyle(const char* fileName)
{
  // The comparison is exact, case included, and the first match wins. Null means no catalogue or
  // no such file, on which the callers skip or leave out their check. The result points into the
  // catalogue's list, so take what you need from it before changing the catalogue.
  CJxTTFDatabase* catalogue = CJxTTFDatabase::instance();
  if (!catalogue)
    return nullptr;
  for (const CJxTTFStyle& s : catalogue->styles())
    if (s.fileName().toQString() == QLatin1String(fileName))
      return &s;
  return nullptr;
}

// The first three values after the name make up the descriptor asked for, the last three the one
// expected back. With a null foundFile the lookup must fail, and foundTypeface and foundFlags are
// not looked at.
struct FindCase {
  const char* name;
  const char* typeface;
  const char* file;
  OdUInt32 flags;
  const char* foundFile;  // null: false
  const char* foundTypeface;
  OdUInt32 foundFlags;
};
// Googletest calls this when it prints a parameter; without it a failing test would show the bytes
// of the struct instead of its name.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindTrueTypeFont : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTrueTypeFont, AnswersTheCataloguesFace)
{
  const FindCase& c = GetParam();
  // Cases that expect no answer still need DejaVuSans.ttf on the machine.
  // "UnknownTypefaceNoSecondLookup" names that file beside an unknown typeface, and its refusal
  // proves something only if the file could have been found.
  const CJxTTFStyle* needed = systemStyle(c.foundFile ? c.foundFile : "DejaVuSans.ttf");
  if (!needed)
    GTEST_SKIP() << "fontconfig lists no " << (c.foundFile ? c.foundFile : "DejaVuSans.ttf")
                 << " on this machine (Debian's fonts-dejavu-core has it)";
  CJxDbRootExtensionImpl fonts;
  OdTtfDescriptor wanted(OdString(c.typeface), OdString(c.file));
  wanted.setFlags(c.flags);
  // Both outputs start with marker values. After a failed lookup the path must still read
  // "untouched"; after a successful one every marker must have been replaced.
  OdTtfDescriptor found(L"left", L"as it was");
  OdString path(L"untouched");
  const bool ok = fonts.findTrueTypeFont(wanted, found, path);
  if (!c.foundFile) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(path, OdString(L"untouched"));
    return;
  }
  ASSERT_TRUE(ok);
  EXPECT_EQ(found.fileName(), OdString(c.foundFile));
  EXPECT_EQ(found.typeface(), OdString(c.foundTypeface));
  EXPECT_EQ(found.flags(), c.foundFlags);
  EXPECT_EQ(path, OdString(needed->filePath().str()));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdWString(path.str())));
}

const OdUInt32 kBold = OdTtfDescriptor::kBold, kItalic = OdTtfDescriptor::kItalic;
INSTANTIATE_TEST_SUITE_P(DejaVu, FindTrueTypeFont, ::testing::Values(
  // A file name only, unknown by descriptor: its name is the typeface; the
  // flags are the face's.
  FindCase{"FileNameGivesTheTypeface", "", "DejaVuSans.ttf", 0, "DejaVuSans.ttf", "DejaVu Sans", 0x22},
  FindCase{"FileNameWithoutFullStop", "", "DejaVuSansMono", 0, "DejaVuSansMono.ttf", "DejaVu Sans Mono", 0x31},
  FindCase{"FileNameOfACollectionForm", "", "DejaVuSerif.TTC", 0, "DejaVuSerif.ttf", "DejaVu Serif", 0x12},
  // By typeface: the wanted flags stay.
  FindCase{"TypefaceBold", "DejaVu Sans", "", kBold | 0x0100, "DejaVuSans-Bold.ttf", "DejaVu Sans", kBold | 0x0100},
  FindCase{"TypefaceBoldItalic", "DejaVu Sans", "x.ttf", kBold | kItalic, "DejaVuSans-BoldOblique.ttf", "DejaVu Sans",
           kBold | kItalic},
  FindCase{"UnknownTypefaceNoSecondLookup", "No Such Face", "DejaVuSans.ttf", 0, nullptr, nullptr, 0},
  FindCase{"OpenTypeFileName", "", "DejaVuSans.otf", 0, nullptr, nullptr, 0},
  FindCase{"UnknownFileName", "", "NoSuchFont.ttf", 0, nullptr, nullptr, 0},
  FindCase{"NothingAtAll", "", "", 0, nullptr, nullptr, 0}));

TEST(FindTrueTypeFontInPlace, TheFoundDescriptorMayBeTheWantedOne)
{
  if (!systemStyle("DejaVuSans-Bold.ttf"))
    GTEST_SKIP() << "fontconfig lists no DejaVuSans-Bold.ttf on this machine";
  CJxDbRootExtensionImpl fonts;
  // The same object is passed as question and answer. A lookup that cleared or filled the answer
  // before it had finished reading the question would lose the typeface or the bold flag here.
  OdTtfDescriptor d(L"DejaVu Sans", L"", true, false);
  OdString path;
  ASSERT_TRUE(fonts.findTrueTypeFont(d, d, path));
  EXPECT_EQ(d.fileName(), OdString(L"DejaVuSans-Bold.ttf"));
  EXPECT_EQ(d.flags(), OdUInt32(OdTtfDescriptor::kBold));
}

// A collection file made of DejaVu Sans and its bold face: the index of
// the face the descriptor names; other files answer 0 without asking.
TEST(TTCFontIndex, IsTheFacesPlaceInTheCollection)
{
  const CJxTTFStyle* regular = systemStyle("DejaVuSans.ttf");
  const CJxTTFStyle* bold = systemStyle("DejaVuSans-Bold.ttf");
  if (!regular || !bold)
    GTEST_SKIP() << "fontconfig lists no DejaVuSans.ttf and DejaVuSans-Bold.ttf on this machine";
  // The paths are copied into strings before addFontFolder below changes the catalogue; the two
  // style pointers are not used after this line.
  const QString regularPath = regular->filePath().toQString(), boldPath = bold->filePath().toQString();
  const QDir temp(profile()->GetSystemFiles()->GetTempPath().toQString());
  QTemporaryDir dir(temp.filePath(QStringLiteral("ttc-XXXXXX")));
  const QString ttc = dir.filePath(QStringLiteral("Pair.TTC"));
  QProcess p;
  // The script gets the regular face first and the bold one second, which is where the expected
  // indexes 0 and 1 come from.
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral(TS_SOURCE_DIR "/tests/platform/kernel/fonts/make_collection.py"), ttc, regularPath,
           boldPath});
  ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0);
  // The lookups below go through the catalogue, so it has to know the new folder before the first
  // of them.
  ASSERT_TRUE(CJxTTFDatabase::instance()->addFontFolder(CJxString(dir.path())));

  CJxDbRootExtensionImpl fonts;
  const OdString ttcPath(ttc.toStdWString());
  // The descriptor's own file is another: looked up again in this one.
  EXPECT_EQ(fonts.getTTCFontIndex(ttcPath, OdTtfDescriptor(L"DejaVu Sans", L"DejaVuSans.ttf", true, false)), 1);
  // Zero is both the place of the first face and the answer when nothing matches, as for "No Such
  // Face" below. Only the bold face's 1 shows that the collection was really searched, so keep a
  // case with an index above 0.
  EXPECT_EQ(fonts.getTTCFontIndex(ttcPath, OdTtfDescriptor(L"DejaVu Sans", L"DejaVuSans.ttf", false, false)), 0);
  // The descriptor names this file (by name, in another case).
  EXPECT_EQ(fonts.getTTCFontIndex(OdString(L"pair.ttc"), OdTtfDescriptor(L"DejaVu Sans", L"PAIR.ttc", true, false)),
            1);
  EXPECT_EQ(fonts.getTTCFontIndex(ttcPath, OdTtfDescriptor(L"No Such Face", L"", true, false)), 0);
  // Not a collection: 0 whatever the catalogue holds.
  EXPECT_EQ(fonts.getTTCFontIndex(OdString(boldPath.toStdWString()), OdTtfDescriptor(L"DejaVu Sans", L"", true, false)),
            0);
  // The letters alone, without a full stop before them, are a file name and not the extension of a
  // collection.
  EXPECT_EQ(fonts.getTTCFontIndex(OdString(L"ttc"), OdTtfDescriptor(L"DejaVu Sans", L"", true, false)), 0);
}

TEST(DbRootExtension, DrawsNoTextAndHasNoFallback)
{
  CJxDbRootExtensionImpl fonts;
  OdGePoint3d at;
  // All calls in this test pass null for the drawing context or the font, so the answers must come
  // without touching either.
  EXPECT_FALSE(fonts.drawText(static_cast<OdGiCommonDraw*>(nullptr), at, L"x", 1, nullptr, 0));
  EXPECT_EQ(fonts.GetJxTextEngine(), nullptr);
  EXPECT_EQ(fonts.GetFallbackFont(static_cast<OdTrueTypeFont*>(nullptr), L"x", 1), nullptr);
  EXPECT_EQ(fonts.GetFallbackFont(nullptr, nullptr, L"x", 1, false), OdTtfDescriptor());
}

// --- Vetoes -----------------------------------------------------------------

class TestEditorReactor : public CJxEditorReactor {
public:
  // Asks from inside the notification, which is when the command stack allows it. Other commands
  // pass, so one reactor can watch a command run first and be stopped later.
  void commandWillStart(const OdString& name) override
  {
    if (name == vetoed)
      VetoCommand();
  }
  OdString vetoed;
};

// In the flag bytes, 2 marks that asking is allowed and 1 that a veto was asked for. The three
// lists hold one entry per reactor and must be of equal length, because the test indexes them by
// the same number without checking.
struct VetoCase {
  const char* name;
  std::vector<int> before;       // flag bytes before AllowVeto
  std::vector<bool> ask;          // who asks after AllowVeto
  std::vector<int> afterAllow;    // flag bytes after the asking
  bool vetoed;
};
void PrintTo(const VetoCase& c, std::ostream* os) { *os << c.name; }

class VetoFlags : public ::testing::TestWithParam<VetoCase> {};

TEST_P(VetoFlags, AreSetAllowedAndClearedOnAsking)
{
  const VetoCase& c = GetParam();
  std::vector<OdSmartPtr<TestEditorReactor>> editors;
  OdRxObjectPtrArray reactors;
  // Reactors of other classes are passed over.
  reactors.push_back(OdRxObjectPtr(OdRxObjectImpl<OdEdCommandStackReactor>::createObject().get()));
  // The foreign reactor takes place 0, so editors[i] is reactors[i + 1]. The list of editors keeps
  // typed pointers through which the flags are read back later.
  for (size_t i = 0; i < c.before.size(); ++i) {
    editors.push_back(OdRxObjectImpl<TestEditorReactor>::createObject());
    editors.back()->SetVetoFlags(OdUInt8(c.before[i]));
    reactors.push_back(OdRxObjectPtr(editors.back().get()));
  }
  CJxRootExtensionImpl root;
  EXPECT_TRUE(root.AllowVeto(reactors));
  for (size_t i = 0; i < c.ask.size(); ++i)
    if (c.ask[i])
      editors[i]->VetoCommand();
  // The flags have to be read before IsVeto, which clears them while it answers. It must clear
  // every reactor and not stop at the first veto: in "TheSecondAsks" the bytes 2, 3, 2 all have to
  // be 0 afterwards.
  for (size_t i = 0; i < editors.size(); ++i)
    EXPECT_EQ(int(editors[i]->VetoFlags()), c.afterAllow[i]) << i;
  EXPECT_EQ(root.IsVeto(reactors), c.vetoed);
  for (size_t i = 0; i < editors.size(); ++i)
    EXPECT_EQ(int(editors[i]->VetoFlags()), 0) << i;
  // Asked again: nothing left to veto.
  EXPECT_FALSE(root.IsVeto(reactors));
}

// AllowVeto adds 2 to what is there and asking adds 1. An untouched reactor goes 0 to 2, one that
// asks goes on to 3, and one that still held a 1 becomes 3 at once and so vetoes without asking
// again.
INSTANTIATE_TEST_SUITE_P(Cases, VetoFlags, ::testing::Values(
  VetoCase{"NobodyAsks", {0, 0}, {false, false}, {2, 2}, false},
  VetoCase{"TheSecondAsks", {0, 0, 0}, {false, true, false}, {2, 3, 2}, true},
  VetoCase{"AnAskLeftFromBefore", {1, 0}, {false, false}, {3, 2}, true},
  VetoCase{"AllAsk", {0, 0}, {true, true}, {3, 3}, true}));

TEST(VetoFlagsOutsideAnAllowance, AnAskIsNotHeard)
{
  OdSmartPtr<TestEditorReactor> r = OdRxObjectImpl<TestEditorReactor>::createObject();
  // Without a preceding AllowVeto the bit 2 is missing and the request is dropped, so it cannot
  // stop a later command by accident.
  r->VetoCommand();
  EXPECT_EQ(int(r->VetoFlags()), 0);
}

class Counted : public OdEdCommand {
public:
  const OdString groupName() const override { return L"KITEXT_TEST"; }
  const OdString globalName() const override { return L"KITEXT_COUNTED"; }
  void execute(OdEdCommandContext*) override { ++runs; }
  int runs = 0;
};

// Through the kit's command stack: an application editor reactor that asks
// for a veto as the command starts keeps it from running.
TEST(CommandVeto, AnEditorReactorStopsTheCommand)
{
  CJxRootExtensionImpl root;
  CJxRootExtension* const installed = GetJxRootExtension();
  SetJxRootExtension(&root);
  OdSmartPtr<TestEditorReactor> reactor = OdRxObjectImpl<TestEditorReactor>::createObject();
  ASSERT_NE(odedEditor(), nullptr);
  odedEditor()->addReactor(reactor.get());
  // The command is declared before the stack, so it is destroyed after the stack that refers to
  // it.
  OdStaticRxObject<Counted> command;
  OdStaticRxObject<OdEdCommandStack> stack;
  stack.addCommand(&command);
  OdResult raised = eOk;
  try {
    // The first call runs the command and brings the count to 1. The second is vetoed and has to
    // throw eVetoed before execute, leaving the count at 1. If the first call threw, the count
    // would stay 0 and the check below would fail.
    stack.executeCommand(L"KITEXT_COUNTED", nullptr);
    reactor->vetoed = L"KITEXT_COUNTED";
    stack.executeCommand(L"KITEXT_COUNTED", nullptr);
  } catch (const OdError& e) {
    raised = e.code();
  }
  // Stands after the try block so that it is reached whether or not the veto was raised; the
  // editor outlives this test and must not keep the reactor.
  odedEditor()->removeReactor(reactor.get());
  SetJxRootExtension(installed);
  EXPECT_EQ(command.runs, 1);
  EXPECT_EQ(raised, eVetoed);
  EXPECT_EQ(int(reactor->VetoFlags()), 0);
}

// --- The exception log ------------------------------------------------------

class ExceptionLog : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The kit start's own root extension is set aside: the errors the
    // cases make would be logged through it too.
    m_installed = GetJxRootExtension();
    SetJxRootExtension(nullptr);
    m_path = CJxRootExtensionImpl::LogPath();
    ASSERT_FALSE(m_path.isEmpty());
    // A log left by an earlier run would otherwise be read as this test's output, since the log is
    // appended to.
    QFile::remove(m_path);
  }
  void TearDown() override
  {
    // Debug mode is cleared before the kit's own extension comes back, so nothing is logged
    // between that and the removal of the file.
    host()->setDEBUGMODE(0);
    SetJxRootExtension(m_installed);
    QFile::remove(m_path);
  }
  CJxRootExtension* m_installed = nullptr;
  // A missing file and an empty one both give an empty array; a test that needs to tell them apart
  // has to look for the file itself.
  QByteArray log() const
  {
    QFile f(m_path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString m_path;
};

TEST_F(ExceptionLog, LiesInTheProfilesPrivateTemporaryFolder)
{
  const QString temp = profile()->GetSystemFiles()->GetTempPath().toQString();
  EXPECT_EQ(QDir::cleanPath(QFileInfo(m_path).absolutePath()), QDir::cleanPath(temp));
  EXPECT_EQ(QFileInfo(m_path).fileName(), QStringLiteral("tolvane_exceptions.log"));
  // The system's temporary folder is shared by all users of the machine, so the log must not lie
  // directly in it.
  EXPECT_NE(QDir::cleanPath(QFileInfo(m_path).absolutePath()), QDir::cleanPath(QDir::tempPath()));
}

struct LogCase {
  const char* name;
  int debugMode;
  // Chooses which overload of ExceptionCallback is called: with true the code counts and the
  // message is ignored, with false the other way round. A null file, line or message is handed
  // over as a null pointer, not as an empty string.
  bool errorForm;      // the error form, else the text form
  OdResult code;       // error form
  const char* message; // text form; null: no message
  const char* file;
  const char* line;
  const char* tail;    // what follows the date; null: nothing written
};
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

class ExceptionLogLines : public ExceptionLog, public ::testing::WithParamInterface<LogCase> {};

TEST_P(ExceptionLogLines, AreWrittenWhileDebugModeHasBit40)
{
  const LogCase& c = GetParam();
  host()->setDEBUGMODE(c.debugMode);
  CJxRootExtensionImpl root;
  const OdString file(c.file ? c.file : ""), line(c.line ? c.line : "");
  // The logged date has whole seconds only. An entry written at 12:00:00.9 reads back as 12:00:00
  // and would seem older than a start taken at 12:00:00.5, hence the second of slack.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  std::string description;
  if (c.errorForm) {
    const OdError error(c.code);
    // The expected text is taken from the error itself, so the table needs only the marker %d
    // where the kit's wording goes. Creating the error logs nothing, because SetUp has taken the
    // installed extension away.
    description = error.description().toUtf8().c_str();
    root.ExceptionCallback(&error, c.file ? &file : nullptr, c.line ? &line : nullptr);
  } else {
    const OdString message(c.message ? c.message : "");
    root.ExceptionCallback(c.message ? &message : nullptr, c.file ? &file : nullptr, c.line ? &line : nullptr);
  }
  const QByteArray text = log();
  if (!c.tail) {
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_path));
    return;
  }
  // An entry is the date, then the file and the line where given, then the text, parted by tabs
  // and ended by a newline. The first tab therefore ends the date, and all from there on is
  // compared exactly.
  const int tab = text.indexOf('\t');
  ASSERT_GT(tab, 0) << text.toStdString();
  const QDateTime when = QDateTime::fromString(QString::fromLocal8Bit(text.left(tab)), Qt::TextDate);
  EXPECT_TRUE(when.isValid()) << text.left(tab).toStdString();
  EXPECT_GE(when, before);
  EXPECT_LE(when, QDateTime::currentDateTime().addSecs(1));
  std::string tail = c.tail;
  const size_t at = tail.find("%d");
  if (at != std::string::npos)
    tail.replace(at, 2, description);
  EXPECT_EQ(text.mid(tab).toStdString(), tail);
  struct stat st;
  // lstat looks at the entry itself, so a link to a regular file would not pass. Mode 0600 means
  // that only the owner may read or write the log.
  ASSERT_EQ(::lstat(QFile::encodeName(m_path).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// 0xBF is the low eight bits without 0x40, so it must log nothing, while 0x41 has an extra bit set
// and must still log. "CodeZero" shows that eOk is not logged even with the bit set.
INSTANTIATE_TEST_SUITE_P(Cases, ExceptionLogLines, ::testing::Values(
  LogCase{"DebugModeClear", 0, true, eInvalidInput, nullptr, nullptr, nullptr, nullptr},
  LogCase{"OtherBitsOnly", 0xBF, true, eInvalidInput, nullptr, nullptr, nullptr, nullptr},
  LogCase{"CodeZero", 0x40, true, eOk, nullptr, nullptr, nullptr, nullptr},
  LogCase{"ErrorWithACode", 0x40, true, eInvalidInput, nullptr, nullptr, nullptr, "\t%d\n"},
  LogCase{"ErrorWithFileAndLine", 0x41, true, eFileNotFound, nullptr, "db.cpp", "12", "\tFile db.cpp\tLine 12\t%d\n"},
  LogCase{"MessageAlone", 0x40, false, eOk, "Something went wrong", nullptr, nullptr, "\tSomething went wrong\n"},
  LogCase{"MessageWithLineOnly", 0x40, false, eOk, "m", nullptr, "7", "\tLine 7\tm\n"},
  LogCase{"NoMessage", 0x40, false, eOk, nullptr, "f", "1", nullptr},
  LogCase{"MessageWhileClear", 0x20, false, eOk, "m", nullptr, nullptr, nullptr}));

// Installed in the kit, every error raised is logged; the log is appended
// to, never truncated.
TEST_F(ExceptionLog, RaisedErrorsAreAppended)
{
  CJxRootExtensionImpl root;
  SetJxRootExtension(&root);
  host()->setDEBUGMODE(0x40);
  try { throw OdError(eInvalidInput); } catch (const OdError&) {}
  try { throw OdError(L"second of two"); } catch (const OdError&) {}
  host()->setDEBUGMODE(0);
  try { throw OdError(L"not logged"); } catch (const OdError&) {}
  // Two entries, each ended by a newline, split into three parts of which the last is empty. A
  // fourth part would mean that the error raised with debug mode at 0 had been logged.
  const QList<QByteArray> lines = log().split('\n');
  ASSERT_EQ(lines.size(), 3) << log().toStdString();
  EXPECT_TRUE(lines[1].endsWith("\tsecond of two"));
  EXPECT_TRUE(lines[2].isEmpty());
}

// A link or a pipe put where the log goes gets nothing; nothing waits.
TEST_F(ExceptionLog, FollowsNoLinkAndOpensNoPipe)
{
  QTemporaryDir elsewhere;
  const QString victim = elsewhere.filePath(QStringLiteral("victim"));
  {
    // The inner block closes the file, so its text is on disk before the link is made.
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
  }
  ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(m_path).constData()), 0);
  host()->setDEBUGMODE(0x40);
  CJxRootExtensionImpl root;
  const OdString message(L"through a link");
  root.ExceptionCallback(&message, nullptr, nullptr);
  QFile f(victim);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("keep"));
  // Removes the link and frees the name for the pipe. It also fails if the link is no longer
  // there, so the log function may not have deleted it.
  ASSERT_EQ(::unlink(QFile::encodeName(m_path).constData()), 0);

  // A plain open for writing on a pipe that nobody reads waits until a reader comes. The call
  // below has to give up at once instead; one that waited would hang the test here rather than
  // fail it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
  const QDateTime start = QDateTime::currentDateTime();
  root.ExceptionCallback(&message, nullptr, nullptr);
  EXPECT_LT(start.msecsTo(QDateTime::currentDateTime()), 2000);
  ::unlink(QFile::encodeName(m_path).constData());
}

// --- Available fonts --------------------------------------------------------

class AvailableFonts : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_saved = profile()->GetSystemFiles()->GetFontsPath();
    // The files stay empty, so the listing can go by name only. Each folder is made first because
    // QFile does not create missing folders.
    for (const char* f : {"one/b.shx", "one/A.SHX", "one/notes.txt", "two/z.shx", "two/a.shx", "two/b.shx"}) {
      QDir().mkpath(QFileInfo(m_dir.filePath(QString::fromLatin1(f))).absolutePath());
      QFile file(m_dir.filePath(QString::fromLatin1(f)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name ends like a font's, which must not be listed. The path that does not
    // exist is placed between the two real ones to show that it is passed over without ending the
    // search.
    QDir().mkpath(m_dir.filePath(QStringLiteral("one/folder.shx")));
    profile()->GetSystemFiles()->SetFontsPath({CJxString(m_dir.filePath(QStringLiteral("one"))),
                                               CJxString(m_dir.filePath(QStringLiteral("missing"))),
                                               CJxString(m_dir.filePath(QStringLiteral("two")))});
  }
  void TearDown() override { profile()->GetSystemFiles()->SetFontsPath(m_saved); }
  static QStringList names(const OdArray<CJxString>& fonts)
  {
    QStringList out;
    for (const CJxString& f : fonts)
      out += f.toQString();
    return out;
  }
  QTemporaryDir m_dir;
  std::vector<CJxString> m_saved;
};

TEST_F(AvailableFonts, ListShapeFontsByFolderThenTrueTypeFamilies)
{
  // Asked as an add-in or an outside library asks: through the interface.
  const CJxSystemServices& services = *GetJxSystemServices();
  // Folders come in the order of the font path, with names sorted inside each. The extension
  // counts in either case, notes.txt and folder.shx are left out, and b.shx appears twice because
  // both folders hold one.
  const QStringList shapes{QStringLiteral("A.SHX"), QStringLiteral("b.shx"), QStringLiteral("a.shx"),
                           QStringLiteral("b.shx"), QStringLiteral("z.shx")};
  EXPECT_EQ(names(services.GetAvailableFonts(CJxSystemServices::kShapeFonts)), shapes);
  // Stays empty when there is no catalogue, and the service then has to answer with an empty list
  // too.
  QStringList families;
  if (CJxTTFDatabase* catalogue = CJxTTFDatabase::instance())
    families = names(catalogue->getFamilyNames());
  EXPECT_EQ(names(services.GetAvailableFonts(CJxSystemServices::kTrueTypeFonts)), families);
  EXPECT_EQ(names(services.GetAvailableFonts(CJxSystemServices::kAllFonts)), shapes + families);
  // Values that are none of the three named kinds give an empty list, not the list of all fonts.
  EXPECT_TRUE(services.GetAvailableFonts(CJxSystemServices::_FontType(3)).isEmpty());
  EXPECT_TRUE(services.GetAvailableFonts(CJxSystemServices::_FontType(-1)).isEmpty());
  if (systemStyle("DejaVuSans.ttf"))
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
}

} // namespace
