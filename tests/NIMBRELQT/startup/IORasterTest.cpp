// Inside a started application: the input/output object's answers and the
// saves and reads that go through it, the explode overrule of raster
// images that the kit start adds, drawable previews and thumbnails (pixels
// checked; the pictures are also written to the test's folder as PNG), and
// an image whose definition names a URL on a loopback server.
#include "CJxApplication.h"
#include "CJxDatabaseImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxModules.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSystemServicesImpl.h"
#include "JxLoopbackHttpServer.h"
#include "JxTestHome.h"
#include "JxThumbnail.h"
#include <CJxBitmapDevice.h>
#include <CJxFileData.h>
#include <CJxRasterImage.h>
#include <CJxResources.h>
#include <CJxViewDrawInfo.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbRasterImage.h>
#include <OdDbRasterImageDef.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class StartedApplication : public ::testing::Environment {
public:
  void SetUp() override
  {
    home = JxTest::UsePrivateHome();
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_ioraster";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineTest"));
    app = new CJxApplication(argc, argv);
    SetApp(app);
    resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(resources);
    app->InitializeDWGDirect(&extended, &ui, &lisp);
  }
  void TearDown() override
  {
    app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
    app->UninitializeDWGDirect();
    delete app;
    app = nullptr;
    SetJxResources(nullptr);
    delete resources;
    delete home;
  }
  static CJxApplication* app;
  QTemporaryDir* home = nullptr;
  CJxResourcesImpl* resources = nullptr;
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
};
CJxApplication* StartedApplication::app = nullptr;
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

CJxSystemServicesImpl& hub() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxProfileImpl* profile() { return hub().GetJxProfileManagerImpl()->ProfileGetCurrent(); }

OdSmartPtr<CJxDatabase> newDrawing()
{
  return CJxDatabase::cast(hub().GetHostAppServicesImpl()->createDatabase(true).get());
}

OdDbObjectId addLine(OdDbDatabase* db, const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(a);
  line->setEndPoint(b);
  return ms->appendOdDbEntity(line);
}

// --- the input/output object

struct IOCase {
  const char* name;
  std::function<bool(CJxIO&, const CJxString&)> call; // true when it gave a drawing or wrote
  const char* reason;
};

class IOAnswers : public ::testing::TestWithParam<IOCase> {};

// Without the DWF library (none lies in the bundle) and for the formats
// without a reader or writer, nothing is read or written, and the object
// says why; a write creates no file.
TEST_P(IOAnswers, GiveNothingAndSayWhy)
{
  const IOCase& c = GetParam();
  QTemporaryDir dir;
  const CJxString target(dir.filePath(QStringLiteral("out.file")));
  CJxIO& io = *hub().GetJxIO();
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(c.call(io, target)) << attempt;
    EXPECT_EQ(io.GetLastError().toQString(), QString::fromUtf8(c.reason)) << attempt;
    EXPECT_FALSE(QFileInfo::exists(target.toQString()));
  }
  EXPECT_FALSE(hub().GetJxIOImpl()->IsDWFLoaded());
}

OdDbDatabasePtr anyDrawing() { return OdDbDatabasePtr(newDrawing().get()); }

INSTANTIATE_TEST_SUITE_P(Operations, IOAnswers, ::testing::Values(
  IOCase{"ReadNative", [](CJxIO& io, const CJxString& name) {
           CJxFileData::QvzVersion version = CJxFileData::QvzVersion(7);
           const bool read = !io.ReadQVZFile(name, version).isNull();
           EXPECT_EQ(int(version), 7) << "the version is left as it was";
           return read;
         }, "Files of the native drawing format are not read here."},
  IOCase{"WriteNative", [](CJxIO& io, const CJxString& name) {
           return io.WriteQVZFile(anyDrawing(), name, CJxFileData::kQvzCurrent);
         }, "Files of the native drawing format are not written here."},
  IOCase{"ReadShp", [](CJxIO& io, const CJxString& name) { return !io.ReadSHPFile(name).isNull(); },
         "SHP files are not read here."},
  IOCase{"WriteShp", [](CJxIO& io, const CJxString& name) { return io.WriteSHPFile(anyDrawing(), name); },
         "SHP files are not written here."},
  IOCase{"ReadDwf", [](CJxIO& io, const CJxString& name) { return !io.ReadDWFFile(name).isNull(); },
         "DWF files are not supported here."},
  IOCase{"WriteDwf", [](CJxIO& io, const CJxString& name) { return io.WriteDWFFile(anyDrawing(), name); },
         "DWF files are not supported here."}),
  [](const ::testing::TestParamInfo<IOCase>& info) { return std::string(info.param.name); });

TEST(IO, TheDwfLibraryIsOpenedOnFirstUseKeptAndOpenedAgainAfterUnload)
{
  CJxIOImpl io{CJxString(QStringLiteral(TS_FAKE_DWFIO))};
  EXPECT_FALSE(io.IsDWFLoaded());
  QTemporaryDir dir;
  const CJxString first(dir.filePath(QStringLiteral("a.dwf")));
  EXPECT_TRUE(io.WriteDWFFile(anyDrawing(), first));
  EXPECT_TRUE(io.GetLastError().empty());
  EXPECT_TRUE(io.IsDWFLoaded());
  QFile written(first.toQString());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("DWF"));
  EXPECT_TRUE(io.ReadDWFFile(first).isNull()) << "the library's own answer";
  EXPECT_EQ(io.GetLastError().toQString(), QStringLiteral("The DWF file could not be read."));
  io.Unload();
  EXPECT_FALSE(io.IsDWFLoaded());
  EXPECT_TRUE(io.WriteDWFFile(anyDrawing(), CJxString(dir.filePath(QStringLiteral("b.dwf")))));
  EXPECT_TRUE(io.IsDWFLoaded());
  io.Unload();
  EXPECT_EQ(QFileInfo(hub().GetJxIOImpl()->DWFLibraryPath().toQString()).fileName(),
            QStringLiteral("libJXDWFIO.so"));
}

// A save as one of the object's formats fails with its reason; nothing is
// left at the target or beside it.
TEST(IO, ASaveInTheObjectsFormatsFailsWithItsReason)
{
  const struct {
    int type;
    const char* reason;
  } cases[] = {{CJxFileData::kQVZ, "Files of the native drawing format are not written here."},
               {CJxFileData::kDWF, "DWF files are not supported here."},
               {CJxFileData::kSHP, "SHP files are not written here."}};
  for (const auto& c : cases) {
    QTemporaryDir dir;
    OdSmartPtr<CJxDatabase> db = newDrawing();
    ASSERT_FALSE(db.isNull());
    std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(dir.filePath(QStringLiteral("plan.x")))));
    target->SetFileType(c.type);
    EXPECT_FALSE(db->SaveFile(target.get(), false)) << c.type;
    EXPECT_EQ(db->GetSaveError().toQString(), QString::fromUtf8(c.reason));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << c.type;
  }
}

// --- the explode overrule the kit start added

struct ExplodeCase {
  const char* name;
  OdGeVector2d size;
  std::vector<OdGePoint2d> boundary; // clipped by it when not empty
  OdResult result;
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
};

class ImageExplosion : public ::testing::TestWithParam<ExplodeCase> {};

TEST_P(ImageExplosion, GivesALinePerFrameSide)
{
  const ExplodeCase& c = GetParam();
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  if (c.size.x > 0) {
    image->setImageSize(c.size);
    ASSERT_TRUE(image->setOrientation(OdGePoint3d(1, 2, 0), OdGeVector3d(c.size.x, 0, 0), OdGeVector3d(0, c.size.y, 0)));
  }
  if (!c.boundary.empty()) {
    ASSERT_EQ(image->setClipBoundary(c.boundary.size() == 2 ? OdDbRasterImage::kRect : OdDbRasterImage::kPoly,
                                     c.boundary), eOk);
    image->setClipped(true);
  }
  std::vector<OdDbEntityPtr> parts;
  EXPECT_EQ(image->explode(parts), c.result);
  ASSERT_EQ(parts.size(), c.lines.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    OdDbLinePtr line = OdDbLine::cast(parts[i].get());
    ASSERT_FALSE(line.isNull()) << i;
    EXPECT_TRUE(line->startPoint().isEqualTo(c.lines[i].first)) << i;
    EXPECT_TRUE(line->endPoint().isEqualTo(c.lines[i].second)) << i;
    EXPECT_TRUE(line->database() == nullptr) << "the pieces belong to no drawing";
  }
}

// Pixels of one unit at (1, 2): the frame runs from the upper left corner.
INSTANTIATE_TEST_SUITE_P(Frames, ImageExplosion, ::testing::Values(
  ExplodeCase{"Rectangle", {4, 2}, {}, eOk,
              {{{1, 4, 0}, {5, 4, 0}}, {{5, 4, 0}, {5, 2, 0}}, {{5, 2, 0}, {1, 2, 0}}, {{1, 2, 0}, {1, 4, 0}}}},
  ExplodeCase{"ClipTriangle", {4, 2}, {{-0.5, -0.5}, {3.5, -0.5}, {-0.5, 1.5}}, eOk,
              {{{1, 4, 0}, {5, 4, 0}}, {{5, 4, 0}, {1, 2, 0}}, {{1, 2, 0}, {1, 4, 0}}}},
  ExplodeCase{"NoFrame", {0, 0}, {}, eNotApplicable, {}}),
  [](const ::testing::TestParamInfo<ExplodeCase>& info) { return std::string(info.param.name); });

// --- pictures

bool isBackground(const QImage& image, int x, int y, QRgb background)
{
  return (image.pixel(x, y) & 0xFFFFFF) == (background & 0xFFFFFF);
}

// Drawn at row y or the one above (where a line along a pixel edge lands).
bool drawnNear(const QImage& image, int x, int y, QRgb background)
{
  return !isBackground(image, x, y, background) || !isBackground(image, x, y - 1, background);
}

struct PreviewCase {
  const char* name;
  int width, height;
  int inside[2];   // columns on the line
  int outside[2];  // columns beyond its ends
};

class DrawablePreview : public ::testing::TestWithParam<PreviewCase> {};

// A line 10 long along x, grown by 1.2 to 12: its field is square (12 by
// 12), so it fills the height of a wide picture and the middle half of its
// width, and the width of a tall one.
TEST_P(DrawablePreview, FitsTheExtentsOnTheModelBackground)
{
  const PreviewCase& c = GetParam();
  OdSmartPtr<CJxDatabase> db = newDrawing();
  const OdDbObjectId id = addLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdDbEntityPtr line = OdDbEntity::cast(id.openObject().get());
  const OdArray<OdGiDrawable*> drawables{line.get()};
  OdSmartPtr<CJxRasterImage> preview = hub().CreateDrawablePreview(unsigned(c.width), unsigned(c.height), db, drawables, nullptr);
  ASSERT_FALSE(preview.isNull());
  const QImage& image = preview->GetImage();
  ASSERT_EQ(image.size(), QSize(c.width, c.height));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  image.save(QStringLiteral("%1/preview-%2.png").arg(QDir::currentPath(), QString::fromUtf8(c.name)));
  const unsigned colour = profile()->GetPreferences()->Display()->GetGraphicsWinModelBackgrndColor();
  const QRgb background = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  EXPECT_TRUE(isBackground(image, 0, 0, background));
  EXPECT_TRUE(isBackground(image, c.width / 2, c.height / 4, background)) << "nothing above the line";
  for (int x : c.inside)
    EXPECT_TRUE(drawnNear(image, x, c.height / 2, background)) << x;
  for (int x : c.outside)
    EXPECT_TRUE(isBackground(image, x, c.height / 2, background) && isBackground(image, x, c.height / 2 - 1, background))
      << x;
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawablePreview, ::testing::Values(
  // 200 wide: 24 units across, the line from 58.3 to 141.7.
  PreviewCase{"Wide", 200, 100, {61, 138}, {55, 145}},
  // 100 wide: 12 units across, the line from 8.3 to 91.7.
  PreviewCase{"Tall", 100, 200, {11, 88}, {5, 95}}),
  [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

// The columns a picture has drawn in, from the first to the last.
int drawnWidth(const QImage& image, QRgb background)
{
  int first = image.width(), last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!isBackground(image, x, y, background)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return last < first ? 0 : last - first + 1;
}

// A placement of a block with a line 10 long and, far above it, an
// attribute definition that placements do not show: the preview measures
// it all the same (the line is drawn smaller than alone), and once the
// preview is made placements leave it out of their extents again.
TEST(Preview, MeasuresTheAttributeDefinitionsOfBlocks)
{
  OdSmartPtr<CJxDatabase> db = newDrawing();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"TAGGED");
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  const OdDbObjectId blockId = table->add(block);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  block->appendOdDbEntity(line);
  OdDbAttributeDefinitionPtr tag = OdDbAttributeDefinition::createObject();
  tag->setDatabaseDefaults(db);
  tag->setTag(L"NAME");
  tag->setHeight(1);
  tag->setPosition(OdGePoint3d(5, 40, 0));
  block->appendOdDbEntity(tag);
  OdDbBlockReferencePtr placement = OdDbBlockReference::createObject();
  placement->setDatabaseDefaults(db);
  placement->setBlockTableRecord(blockId);
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  ms->appendOdDbEntity(placement);
  const OdDbObjectId alone = addLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdDbEntityPtr lineAlone = OdDbEntity::cast(alone.openObject().get());

  const unsigned colour = profile()->GetPreferences()->Display()->GetGraphicsWinModelBackgrndColor();
  const QRgb background = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  auto width = [&](OdGiDrawable* drawable) {
    OdSmartPtr<CJxRasterImage> preview = hub().CreateDrawablePreview(200, 200, db, OdArray<OdGiDrawable*>{drawable}, nullptr);
    return preview.isNull() ? -1 : drawnWidth(preview->GetImage(), background);
  };
  const int lineWidth = width(lineAlone.get());
  const int placedWidth = width(placement.get());
  EXPECT_GT(lineWidth, 150);
  EXPECT_GT(placedWidth, 0);
  EXPECT_LT(placedWidth, lineWidth / 2) << "the definition 40 above the line is part of the picture";

  OdGeExtents3d extents;
  ASSERT_EQ(placement->getGeomExtents(extents), eOk);
  EXPECT_LT(extents.maxPoint().y, 1.0);
}

TEST(Preview, GivenDrawInformationIsUsedAndNothingGivesTheBackgroundOnly)
{
  OdSmartPtr<CJxDatabase> db = newDrawing();
  CJxViewDrawInfo info;
  info.InitializeDatabase(db);
  info.InitializePalette(0x0000FF); // red, in the lowest byte
  OdSmartPtr<CJxRasterImage> red = hub().CreateDrawablePreview(30, 20, db, OdArray<OdGiDrawable*>(), &info);
  ASSERT_FALSE(red.isNull());
  EXPECT_EQ(red->GetImage().pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(red->GetImage().pixel(29, 19), qRgb(255, 0, 0));

  OdSmartPtr<CJxRasterImage> empty = hub().CreateDrawablePreview(30, 20, db, OdArray<OdGiDrawable*>(), nullptr);
  ASSERT_FALSE(empty.isNull());
  const QImage& image = empty->GetImage();
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y), first) << x << "," << y;
}

// A drawable whose measuring fails with the kit's error: the error is the
// preview's own, and the caller still gets a picture of the size asked,
// blank on the background.
TEST(Preview, AKitErrorWhileMeasuringGivesABlankPictureOfTheSize)
{
  struct Failing : OdDbLine {
    OdResult getGeomExtents(OdGeExtents3d&) const override { throw OdError(eInvalidInput); }
  };
  OdSmartPtr<CJxDatabase> db = newDrawing();
  OdRxObjectImpl<Failing> failing;
  OdSmartPtr<CJxRasterImage> preview =
    hub().CreateDrawablePreview(30, 20, db, OdArray<OdGiDrawable*>{&failing}, nullptr);
  ASSERT_FALSE(preview.isNull());
  const QImage& image = preview->GetImage();
  ASSERT_EQ(image.size(), QSize(30, 20));
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y), first) << x << "," << y;
}

// The hub's bitmap device draws what it is given as the draw information
// says: a diagonal line of the model through the middle of the picture, in
// its colour over the background, and nothing off it; every call makes a
// device of its own, and one without an output size draws nothing.
TEST(GdiDevice, DrawsTheDrawablesIntoItsPicture)
{
  OdSmartPtr<CJxDatabase> db = newDrawing();
  const OdDbObjectId lineId = addLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  OdDbEntityPtr(OdDbEntity::cast(lineId.openObject(OdDb::kForWrite).get()))->setColorIndex(1);
  OdSmartPtr<CJxVectorizeDevice> first = hub().GetJxGDIDevice();
  OdSmartPtr<CJxBitmapDevice> device = CJxBitmapDevice::cast(first.get());
  ASSERT_FALSE(device.isNull());
  EXPECT_NE(hub().GetJxGDIDevice().get(), first.get());
  EXPECT_FALSE(device->Update());
  EXPECT_TRUE(device->GetImage().isNull());

  CJxViewDrawInfo info;
  info.InitializeDatabase(db);
  info.InitializeViewByExtents(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0)));
  info.InitializePalette(0x000000);
  info.InitializeOutputSize(100, 100);
  device->SetDrawInfo(info);
  OdDbObjectPtr space = db->getModelSpaceId().openObject(OdDb::kForRead);
  device->AddDrawable(space.get());
  ASSERT_TRUE(device->Update());
  QImage image = device->GetImage();
  ASSERT_EQ(image.size(), QSize(100, 100));
  // Red near (x, 100 - x) along the line, black away from it.
  auto redNear = [&image](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image.pixel(x + dx, y + dy) == qRgb(255, 0, 0))
          return true;
    return false;
  };
  for (int x : {20, 50, 80})
    EXPECT_TRUE(redNear(x, 100 - x)) << x;
  for (const QPoint& off : {QPoint(20, 20), QPoint(80, 80), QPoint(10, 50)})
    EXPECT_EQ(image.pixel(off), qRgb(0, 0, 0)) << off.x() << "," << off.y();

  device->ClearDrawables();
  ASSERT_TRUE(device->Update());
  image = device->GetImage();
  EXPECT_FALSE(redNear(50, 50));
}

TEST(Thumbnail, IsThePictureOfTheActiveViewportOverTheBackground)
{
  OdSmartPtr<CJxDatabase> db = newDrawing();
  addLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  addLine(db, OdGePoint3d(5, -4, 0), OdGePoint3d(5, 4, 0));
  {
    OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
    OdDbViewportTableRecordPtr vp =
      OdDbViewportTableRecord::cast(table->getActiveViewportId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(vp.isNull());
    vp->setCenterPoint(OdGePoint2d(5, 0));
    vp->setHeight(10);
    vp->setWidth(20);
  }
  // The raw picture: transparent grey where nothing is drawn.
  OdGiRasterImagePtr raw = JxThumbnailPicture(db, 160, 80);
  const CJxRasterImage* picture = CJxRasterImage::Cast(raw.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetImage().pixel(2, 2), 0x00CDCDCDu);

  OdGiRasterImagePtr made = JxThumbnail(db, 160, 80);
  const CJxRasterImage* thumbnail = CJxRasterImage::Cast(made.get());
  ASSERT_NE(thumbnail, nullptr);
  const QImage& image = thumbnail->GetImage();
  EXPECT_EQ(image.size(), QSize(160, 80)) << "asked at the picture's size: not scaled";
  EXPECT_EQ(image.format(), QImage::Format_Indexed8);
  image.save(QDir::currentPath() + QStringLiteral("/thumbnail.png"));
  const unsigned colour = profile()->GetPreferences()->Display()->GetGraphicsWinModelBackgrndColor();
  const QRgb background = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  EXPECT_TRUE(isBackground(image, 2, 2, background));
  EXPECT_TRUE(isBackground(image, 40, 20, background));
  // 20 by 10 units in 160 by 80: 8 pixels a unit, (5, 0) at the centre.
  EXPECT_TRUE(drawnNear(image, 60, 40, background)) << "the horizontal line";
  EXPECT_TRUE(drawnNear(image, 120, 40, background));
  EXPECT_FALSE(isBackground(image, 80, 20, background) && isBackground(image, 79, 20, background))
    << "the vertical line";
  EXPECT_TRUE(isBackground(image, 130, 40, background) && isBackground(image, 130, 39, background))
    << "nothing right of the line's end at 10";
}

// --- an image whose definition names a URL

TEST(UrlImage, IsDownloadedAndLoadedOnlyWhileDownloadsAreAllowed)
{
  JxTest::LoopbackHttpServer server;
  ASSERT_TRUE(server.start({QStringLiteral("http")})) << server.error().toStdString();
  QTemporaryDir dir;
  const QString drawing = dir.filePath(QStringLiteral("web.dxf"));
  const QString url = server.url(QStringLiteral("/png/6x4.png"));
  QProcess make;
  make.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral(TS_SOURCE_DIR "/tests/platform/drawingkit/db/raster_images.py"), QStringLiteral("make"),
              drawing, url});
  ASSERT_TRUE(make.waitForFinished(30000)) << "ezdxf did not finish in 30 s";
  ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

  auto definitionOf = [&](OdDbDatabase* db) {
    OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbRasterImageDef::imageDictionary(db).openObject().get());
    EXPECT_FALSE(dict.isNull());
    OdDbDictionaryIteratorPtr it = dict->newIterator();
    return OdDbRasterImageDef::cast(it->getObject().get());
  };
  CJxHostAppServicesImpl* host = hub().GetHostAppServicesImpl();
  profile()->GetPreferencesImpl()->System()->SetDownloadReferencedFiles(false);
  {
    OdDbDatabasePtr db = host->readFile(OdString(drawing.toStdWString()));
    ASSERT_FALSE(db.isNull());
    OdDbRasterImageDefPtr def = definitionOf(db);
    ASSERT_FALSE(def.isNull());
    EXPECT_TRUE(def->image().isNull());
    EXPECT_EQ(def->size(), OdGeVector2d(40, 20)) << "as the file has it";
  }
  EXPECT_TRUE(server.requests().isEmpty()) << "the preference is off: no request";

  profile()->GetPreferencesImpl()->System()->SetDownloadReferencedFiles(true);
  {
    OdDbDatabasePtr db = host->readFile(OdString(drawing.toStdWString()));
    ASSERT_FALSE(db.isNull());
    OdDbRasterImageDefPtr def = definitionOf(db);
    ASSERT_FALSE(def.isNull());
    const CJxRasterImage* picture = CJxRasterImage::Cast(def->image().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetImage().size(), QSize(6, 4));
    EXPECT_EQ(picture->GetImage().pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_EQ(def->size(), OdGeVector2d(6, 4)) << "the picture's own size";
    EXPECT_EQ(QFileInfo(def->activeFileName().c_str() ? QString::fromStdWString(def->activeFileName().c_str()) : QString()).fileName(),
              QStringLiteral("6x4.png"));
  }
  profile()->GetPreferencesImpl()->System()->SetDownloadReferencedFiles(false);
  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_EQ(server.requests()[0].value(QStringLiteral("path")).toString(), QStringLiteral("/png/6x4.png"));
}

} // namespace
