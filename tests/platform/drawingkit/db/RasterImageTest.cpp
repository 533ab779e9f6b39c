// Raster images and their definitions as drawing files keep them: a drawing
// of python3-ezdxf (raster_images.py) read, checked through the kit's
// objects, written and read again by ezdxf field for field and audited;
// the frame of an image in drawing coordinates; explosion by an overrule.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbLine.h>
#include <OdDbRasterImage.h>
#include <OdDbRasterImageDef.h>
#include <OdRxOverrule.h>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Runs the Python helper script and returns what it prints. Standard error is merged in, so a
// failing check can show the script's own message. The arguments go through the shell, and callers
// put the paths in quotes. If the pipe cannot be opened, the result is empty and ok stays false.
std::string run(const std::string& args, bool& ok)
{
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/raster_images.py' " + args + " 2>&1";
  std::string out;
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  // The output is read to its end before pclose, so the script can finish writing.
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  // Only an exit status of zero counts as success; output alone does not prove that the script got
  // through.
  ok = pclose(pipe) == 0;
  return out;
}

// Turns the handle text printed by the script into an object of db: text to number, number to id,
// id to object. Callers cast the result and check it for null.
OdDbObjectPtr openHandle(OdDbDatabase* db, const std::string& handle, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdUInt64 h = 0;
  OdDbHandle::parse(handle.data(), handle.size(), h);
  return db->getOdDbObjectId(OdDbHandle(h)).openObject(mode);
}

// Has the script write a drawing, then opens it through the kit. The order of the members matters:
// file is built from dir, and the temporary directory outlives db because it is declared first.
struct EzdxfImages {
  DbTestKit::TempDir dir;
  std::filesystem::path file = dir.path("images.dxf");
  std::string clipped, plain;
  OdDbDatabasePtr db;
  EzdxfImages()
  {
    bool ok = false;
    std::istringstream out(run("make '" + file.string() + "' pictures/site.png", ok));
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure is
    // only recorded here and each test asserts that db is not null.
    EXPECT_TRUE(ok) << out.str();
    // The script prints two handles separated by white space, the clipped image's first.
    out >> clipped >> plain;
    db = DbTestKit::services().readFile(DbTestKit::odPath(file));
  }
  // Gives the script's text dump of a drawing, one line per image. Equal dumps are how the tests
  // tell that two files hold the same fields.
  std::string read(const std::filesystem::path& f)
  {
    bool ok = false;
    const std::string text = run("read '" + f.string() + "'", ok);
    EXPECT_TRUE(ok) << text;
    return text;
  }
};

TEST(RasterImage, AnEzdxfImageIsModelledWithItsDefinitionAndClipBoundary)
{
  EzdxfImages f;
  ASSERT_FALSE(f.db.isNull());
  OdDbRasterImagePtr image = OdDbRasterImage::cast(openHandle(f.db, f.clipped).get());
  ASSERT_FALSE(image.isNull()) << "IMAGE is modelled, not kept as a proxy";
  EXPECT_TRUE(image->isClipped());
  EXPECT_EQ(image->clipBoundaryType(), OdDbRasterImage::kPoly);
  EXPECT_EQ(image->clipBoundary().size(), 5u) << "the polygon closed";
  EXPECT_EQ(image->brightness(), 70);
  EXPECT_EQ(image->contrast(), 40);
  EXPECT_EQ(image->fade(), 10);
  EXPECT_EQ(image->imageSize(), OdGeVector2d(40, 20));

  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(image->imageDefId().openObject().get());
  ASSERT_FALSE(def.isNull());
  EXPECT_EQ(def->sourceFileName(), OdString(L"pictures/site.png"));
  EXPECT_EQ(def->size(), OdGeVector2d(40, 20));
  EXPECT_TRUE(def->isLoaded());
  EXPECT_TRUE(def->image().isNull()) << "no raster services in this program: no picture";
  EXPECT_EQ(OdDbRasterImageDef::imageDictionary(f.db), def->ownerId());

  // The links are checked all round: the image names its reactor, the reactor names the image, and
  // the definition lists that reactor among its persistent ones.
  OdDbRasterImageDefReactorPtr reactor =
    OdDbRasterImageDefReactor::cast(image->reactorId().openObject().get());
  ASSERT_FALSE(reactor.isNull());
  EXPECT_EQ(reactor->imageId(), image->objectId());
  const OdDbObjectIdArray listed = def->getPersistentReactors();
  EXPECT_NE(std::find(listed.begin(), listed.end(), reactor->objectId()), listed.end());
}

// Written back unchanged, and after edits through the kit: ezdxf reads every
// field it read of the original (or the edit) and finds nothing to audit.
TEST(RasterImage, ARoundTripKeepsEveryFieldForEzdxf)
{
  EzdxfImages f;
  ASSERT_FALSE(f.db.isNull());
  // The dump of the file as the script wrote it is the reference for both the unchanged copy and
  // the edited one.
  const std::string before = f.read(f.file);
  const std::filesystem::path same = f.dir.path("same.dxf");
  f.db->writeFile(DbTestKit::odPath(same), OdDb::kDxf, OdDb::vAC24);
  EXPECT_EQ(f.read(same), before);
  const DbTestKit::Audit audit = DbTestKit::audit(same);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;

  {
    // The image is open for write only within this block, so it is closed before the drawing is
    // written again.
    OdDbRasterImagePtr image = OdDbRasterImage::cast(openHandle(f.db, f.plain, OdDb::kForWrite).get());
    ASSERT_FALSE(image.isNull());
    // A value out of range is refused with an error code; the next call then sets the 20 that is
    // looked for in the dump.
    EXPECT_EQ(image->setBrightness(101), eInvalidInput);
    EXPECT_EQ(image->setBrightness(20), eOk);
    // A rectangle is given by two opposite corners, in pixels.
    EXPECT_EQ(image->setClipBoundary(OdDbRasterImage::kRect, {OdGePoint2d(1.5, 2.5), OdGePoint2d(9.5, 7.5)}), eOk);
    image->setClipped(true);
    OdGeMatrix3d move;
    move.setToTranslation(OdGeVector3d(1, 1, 0));
    // The move adds (1, 1, 0), which is why the dump is expected to show (-2, 3, 0).
    EXPECT_EQ(image->transformBy(move), eOk);
  }
  const std::filesystem::path edited = f.dir.path("edited.dxf");
  f.db->writeFile(DbTestKit::odPath(edited), OdDb::kDxf, OdDb::vAC24);
  std::istringstream lines(f.read(edited));
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  // getline drops the newline, so it is put back to compare with the first line of the reference,
  // taken up to and including its own newline.
  EXPECT_EQ(first + "\n", before.substr(0, before.find('\n') + 1)) << "the other image is as it was";
  EXPECT_NE(second.find("|(-2.000000,3.000000,0.000000)|"), std::string::npos) << second;
  EXPECT_NE(second.find("|20|50|0|1|(1.500000,2.500000) (9.500000,7.500000)|"), std::string::npos) << second;
  EXPECT_EQ(DbTestKit::audit(edited).errors, 0);
}

// One image and the frame expected of it. A size of zero leaves the image without size and
// orientation, a boundary of two points is set as a rectangle and a longer one as a polygon, and
// an empty one is not set at all.
struct FrameCase {
  const char* name;
  OdGeVector2d size;
  bool clipped;
  std::vector<OdGePoint2d> boundary;
  std::vector<OdGePoint3d> frame;
};

// An image of w x h pixels of 0.5 units each at (10, 5): pixel (-0.5, -0.5)
// is its upper left corner.
class ImageFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ImageFrames, AreTheClipBoundaryOrTheEdgeInDrawingCoordinates)
{
  const FrameCase& c = GetParam();
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  if (c.size.x > 0)
    image->setImageSize(c.size);
  // The two vectors span the whole image, not one pixel: for 4 x 2 pixels they are (2, 0, 0) and
  // (0, 1, 0). The position (10, 5) is the lower left corner.
  ASSERT_TRUE(c.size.x == 0 ||
              image->setOrientation(OdGePoint3d(10, 5, 0), OdGeVector3d(0.5 * c.size.x, 0, 0),
                                    OdGeVector3d(0, 0.5 * c.size.y, 0)));
  if (!c.boundary.empty())
    ASSERT_EQ(image->setClipBoundary(c.boundary.size() == 2 ? OdDbRasterImage::kRect : OdDbRasterImage::kPoly,
                                     c.boundary),
              eOk);
  image->setClipped(c.clipped);
  std::vector<OdGePoint3d> frame;
  image->getVertices(frame);
  // The sizes have to match before the loop may index both lists.
  ASSERT_EQ(frame.size(), c.frame.size());
  for (size_t i = 0; i < frame.size(); ++i)
    EXPECT_TRUE(frame[i].isEqualTo(c.frame[i])) << i << ": " << frame[i].x << "," << frame[i].y;
}

// Pixel rows count downward from the upper edge at y = 6, so a pixel point (px, py) lands at (10 +
// (px + 0.5) / 2, 6 - (py + 0.5) / 2). In "Rectangle", (0.5, -0.5) becomes (10.5, 6) and (3.5,
// 0.5) becomes (12, 5.5). Frames repeat their first point at the end, so three polygon points give
// four; an image without pixels has no frame.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFrames, ::testing::Values(
  FrameCase{"Edge", {4, 2}, false, {}, {{10, 6, 0}, {12, 6, 0}, {12, 5, 0}, {10, 5, 0}, {10, 6, 0}}},
  FrameCase{"BoundaryIgnoredWhileNotClipped", {4, 2}, false, {{0.5, -0.5}, {3.5, 1.5}},
            {{10, 6, 0}, {12, 6, 0}, {12, 5, 0}, {10, 5, 0}, {10, 6, 0}}},
  FrameCase{"Rectangle", {4, 2}, true, {{0.5, -0.5}, {3.5, 0.5}},
            {{10.5, 6, 0}, {12, 6, 0}, {12, 5.5, 0}, {10.5, 5.5, 0}, {10.5, 6, 0}}},
  FrameCase{"Polygon", {4, 2}, true, {{-0.5, -0.5}, {3.5, -0.5}, {-0.5, 1.5}},
            {{10, 6, 0}, {12, 6, 0}, {10, 5, 0}, {10, 6, 0}}},
  FrameCase{"NoPixels", {0, 0}, false, {}, {}}),
  [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// An overrule of the application's kind: applicable to images only, and
// only while overruling is on.
class OneLineOverrule : public OdStaticRxObject<OdDbTransformOverrule> {
public:
  bool isApplicable(const OdRxObject* o) const override { return o->isKindOf(OdDbRasterImage::desc()); }
  // Adds one line per call and does not clear the list, so the size of the list tells how often
  // the overrule was asked.
  OdResult explode(const OdDbEntity*, std::vector<OdDbEntityPtr>& out) override
  {
    out.push_back(OdDbLine::createObject());
    return eOk;
  }
};

TEST(RasterImage, ExplodesOnlyThroughAnOverruleWhileOverrulingIsOn)
{
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  OdDbLinePtr line = OdDbLine::createObject();
  std::vector<OdDbEntityPtr> parts;
  EXPECT_EQ(image->explode(parts), eNotApplicable) << "the kit explodes no image itself";

  OneLineOverrule overrule;
  // Adding the same overrule again has no further effect: one explosion asks it once, and a single
  // removal takes it off, so the second removal below returns false.
  OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &overrule);
  OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &overrule);
  // The switch is global to the process, so its state is kept and put back at the end for the
  // tests that follow.
  const bool was = OdRxOverrule::isOverruling();
  OdRxOverrule::setIsOverruling(false);
  EXPECT_EQ(image->explode(parts), eNotApplicable);
  OdRxOverrule::setIsOverruling(true);
  EXPECT_EQ(image->explode(parts), eOk);
  EXPECT_EQ(parts.size(), 1u) << "added twice, asked once";
  EXPECT_EQ(line->explode(parts), eNotApplicable) << "a line is not the overrule's";
  // The overrule is a local object and is unregistered before it goes out of scope. Overruling is
  // still on afterwards, so the refusal that follows comes from the removal and not from the
  // switch.
  EXPECT_TRUE(OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &overrule));
  EXPECT_FALSE(OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &overrule));
  EXPECT_EQ(image->explode(parts), eNotApplicable);
  OdRxOverrule::setIsOverruling(was);
}

} // namespace
