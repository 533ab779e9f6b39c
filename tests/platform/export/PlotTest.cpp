// The plot configurations (the file devices and their paper, margins
// turned by the plot rotation), the paper size of plot settings as the
// rotation turns it, and the plot of a layout: the files it writes or
// refuses to replace, the answers for what cannot be plotted.
#include "JxPlotStyleTableFile.h"
#include "JxTestHome.h"
#include <CJxCommandPlotBase.h>
#include <CJxExport.h>
#include <CJxPlPlotConfig.h>
#include <CJxPlPreviewEngine.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbPlaceHolder.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbSolid.h>
#include <OdDbViewport.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayout.h>
#include <OdDbLine.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdKit.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <array>

namespace {

class PlotEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    home = JxTest::UsePrivateHome();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "test_export_plot";
    static char* argv[] = {arg0, nullptr};
    app = new QGuiApplication(argc, argv);
    OdRxSystemServicesPtr kit(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(kit.get());
    services = new OdStaticRxObject<OdDbHostAppServices>;
  }
  void TearDown() override
  {
    delete services;
    odUninitialize();
    delete app;
    delete home;
  }
  static OdDbHostAppServices* services;
  QGuiApplication* app = nullptr;
  QTemporaryDir* home = nullptr;
};
OdDbHostAppServices* PlotEnvironment::services = nullptr;
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new PlotEnvironment);

// The file devices follow the printers; A4 comes first, then every paper
// Qt knows; a paper's margins turn with the plot rotation.
TEST(PlotConfigs, FileDevicesTheirPaperAndMarginsByRotation)
{
  CJxPlPlotConfigManager* manager = GetPlotConfigManager();
  OdArray<CJxPlPlotConfigInfo> devices;
  manager->getDevices(devices);
  ASSERT_GE(devices.size(), 2u);
  EXPECT_EQ(devices[devices.size() - 2].deviceName(), QStringLiteral("PDF"));
  EXPECT_EQ(devices[devices.size() - 1].deviceName(), QStringLiteral("SVG"));
  EXPECT_EQ(manager->setCurrentConfig(QStringLiteral("NO SUCH DEVICE")), nullptr);
  CJxPlPlotConfig* pdf = manager->setCurrentConfig(QStringLiteral("PDF"));
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(manager->setCurrentConfig(QStringLiteral("NO SUCH DEVICE")), nullptr);
  EXPECT_EQ(manager->currentConfig(), pdf) << "a refused name keeps the current device";
  std::vector<QString> names;
  pdf->getCanonicalMediaNameList(names);
  ASSERT_GT(names.size(), 20u);
  EXPECT_EQ(names.front(), QStringLiteral("A4"));
  EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Letter")), names.end());
  pdf->setMediaMargins(QStringLiteral("A4"), 1, 2, 3, 4); // left, bottom, right, top
  struct Case {
    int rotation;
    double width, length;
    double margins[4];
  } cases[] = {{0, 210, 297, {1, 2, 3, 4}}, {1, 297, 210, {2, 3, 4, 1}}, {2, 210, 297, {3, 4, 1, 2}},
               {3, 297, 210, {4, 1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    std::pair<double, double> size;
    double m[4];
    ASSERT_EQ(pdf->getMediaBounds(QStringLiteral("A4"), c.rotation, size, m), 1);
    EXPECT_NEAR(size.first, c.width, 0.5);
    EXPECT_NEAR(size.second, c.length, 0.5);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(m[i], c.margins[i]) << i;
  }
  std::pair<double, double> size;
  double m[4];
  EXPECT_EQ(pdf->getMediaBounds(QStringLiteral("NOPE"), 0, size, m), 0);
  EXPECT_EQ(size.first + size.second, 0);
  pdf->setMediaMargins(QStringLiteral("A4"), 0, 0, 0, 0);
}

// The paper of plot settings in millimetres as their rotation turns it,
// margins with it.
TEST(PlotConfigs, PaperSizeOfSettingsByRotation)
{
  OdDbPlotSettingsPtr s = OdDbPlotSettings::createObject();
  s->setPlotPaperSize(210, 297);
  s->setPlotPaperMargins(1, 2, 3, 4);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    s->setPlotRotation(OdDbPlotSettings::PlotRotation(r));
    double w, l, left, bottom, right, top;
    ASSERT_TRUE(CJxExportSettings(OdDbObjectId(), s.get(), QString(), false).GetPaperSize_mm(w, l, left, bottom, right, top));
    EXPECT_EQ(w, r % 2 ? 297 : 210);
    EXPECT_EQ(l, r % 2 ? 210 : 297);
    const double all[4] = {1, 2, 3, 4};
    EXPECT_EQ(left, all[(0 + r) % 4]);
    EXPECT_EQ(top, all[(3 + r) % 4]);
  }
  double w, l, a, b, c, d;
  EXPECT_FALSE(CJxExportSettings(OdDbObjectId(), nullptr, QString(), false).GetPaperSize_mm(w, l, a, b, c, d));
}

// A drawing with a line, plotted by the model layout's settings on the PDF
// device: a file is written through a temporary file; no copies, no
// settings, an unknown device, a missing folder, a folder or a link in the
// target's place, a file device without a name: nothing written, failed.
TEST(Plot, WritesWhereItMayAndFailsClearlyElsewhere)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = PlotEnvironment::services->createDatabase();
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    line->setEndPoint(OdGePoint3d(10, 5, 0));
    space->appendOdDbEntity(line.get());
  }
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  const OdDbObjectId layoutId = space->getLayoutId();
  GetPlotConfigManager();
  OdDbPlotSettingsPtr s = OdDbPlotSettings::createObject();
  OdDbPlotSettingsValidator* v = PlotEnvironment::services->plotSettingsValidator();
  ASSERT_EQ(v->setPlotCfgName(s.get(), L"PDF"), eOk);
  ASSERT_EQ(v->setPlotType(s.get(), OdDbPlotSettings::kExtents), eOk);
  ASSERT_EQ(v->setStdScaleType(s.get(), 0), eOk);
  const QString out = dir.filePath(QStringLiteral("out.pdf"));
  auto plot = [&](const OdDbPlotSettings* settings, QString const& file, int copies) {
    return CJxCommandPlotBase::DoPlot(nullptr, settings, layoutId, CJxString(file), copies, false, 0, false, false,
                                      false, nullptr);
  };
  EXPECT_EQ(plot(s.get(), out, 1), CJxCommandPlotBase::kPlotDone);
  QFile written(out);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.read(5), QByteArray("%PDF-"));
  written.close();

  QDir().mkpath(dir.filePath(QStringLiteral("folder.pdf")));
  // The link names a file that must keep its bytes.
  QFile::link(out, dir.filePath(QStringLiteral("link.pdf")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray printed = written.readAll();
  written.close();
  OdDbPlotSettingsPtr unknown = OdDbPlotSettings::createObject();
  unknown->setPlotCfgName(L"NO SUCH DEVICE");
  struct Case {
    const char* what;
    const OdDbPlotSettings* settings;
    QString file;
    int copies;
  } cases[] = {{"no copies", s.get(), dir.filePath(QStringLiteral("none.pdf")), 0},
               {"no settings", nullptr, dir.filePath(QStringLiteral("none.pdf")), 1},
               {"an unknown device", unknown.get(), dir.filePath(QStringLiteral("none.pdf")), 1},
               {"a missing folder", s.get(), dir.filePath(QStringLiteral("missing/none.pdf")), 1},
               {"a folder", s.get(), dir.filePath(QStringLiteral("folder.pdf")), 1},
               {"a link", s.get(), dir.filePath(QStringLiteral("link.pdf")), 1},
               {"no name", s.get(), QString(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int result = 0;
    EXPECT_EQ(CJxCommandPlotBase::DoPlot(nullptr, c.settings, layoutId, CJxString(c.file), c.copies, false, 0, false,
                                         false, false, &result),
              CJxCommandPlotBase::kPlotFailed);
    EXPECT_EQ(result, CJxCommandPlotBase::kPlotFailed);
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.pdf"))));
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.pdf"))).isDir());
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("link.pdf"))).isSymLink());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), printed) << "the file the link names is untouched";
  written.close();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks).size(), 1)
    << "no temporary file is left: " << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One pen of a table's text: its name, colour (-1 the entity's own),
// screening and line weight (an index into the table of weights).
QByteArray penText(int index, const QByteArray& name, const QByteArray& color, int screen = 100, int weight = 255)
{
  return " " + QByteArray::number(index) + "{\n  name=\"" + name + "\n  localized_name=\"" + name +
         "\n  description=\"\n  color=" + color + "\n  mode_color=" + color + "\n  color_policy=1\n  screen=" +
         QByteArray::number(screen) + "\n  lineweight=" + QByteArray::number(weight) + "\n }\n";
}

const QByteArray kBlue = QByteArray::number(qint32(0xC20000FFu));  // by colour: blue
// The entity's own colour, as the tables of other programs give every pen
// left as it is.
const QByteArray kObjectColour = QByteArray::number(qint32(0xC3FFFFFFu));

// A colour-dependent table: index 1 (red) plots blue; the rest keep the
// entity's colour.
QByteArray styleTable()
{
  QByteArray text = "description=\naci_table_available=TRUE\nscale_factor=1.0\napply_factor=FALSE\nplot_style{\n";
  for (int i = 0; i < 255; ++i)
    text += penText(i, "Color_" + QByteArray::number(i + 1), i == 0 ? kBlue : kObjectColour);
  text += "}\ncustom_lineweight_table{\n 0=0.0\n 1=0.05\n}\n";
  return JxPlotStyleTableFile("CTBVER1", text);
}

// A named table: "Normal", "Blue" in blue, "Faded" in the entity's own
// colour at half screening, "Wide" at 2 mm.
QByteArray namedStyleTable()
{
  const QByteArray text = "description=\naci_table_available=FALSE\nscale_factor=1.0\napply_factor=FALSE\n"
                          "plot_style{\n" +
                          penText(0, "Normal", "-1") + penText(1, "Blue", kBlue) + penText(2, "Faded", "-1", 50) +
                          penText(3, "Wide", "-1", 100, 1) +
                          "}\ncustom_lineweight_table{\n 0=0.0\n 1=2.0\n}\n";
  return JxPlotStyleTableFile("STBVER1", text);
}

// The columns a colour covers in each half of the page, and how many of
// its pixels there are.
struct Half {
  int count = 0, left = 1 << 30, right = -1;
  int Width() const { return right < left ? 0 : right - left + 1; }
};
void colourIn(const QImage& image, bool (*is)(QRgb), Half halves[2])
{
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (is(image.pixel(x, y))) {
        Half& h = halves[x < image.width() / 2 ? 0 : 1];
        ++h.count;
        h.left = std::min(h.left, x);
        h.right = std::max(h.right, x);
      }
}
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool isBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; }
bool isGreen(QRgb c) { return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80; }
bool isMagenta(QRgb c) { return qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 80; }

// What the plot of the sheet must show: a viewport at 1:1 on the left, one
// at 1:2 on the right that freezes the layer of the magenta square; the
// model's long red line in blue, cut to each viewport (80 units of paper
// wide, 4 and 8 times the green square); no red anywhere.
void expectSheetPlot(const QImage& image)
{
  ASSERT_FALSE(image.isNull());
  Half red[2], blue[2], green[2], magenta[2];
  colourIn(image, isRed, red);
  colourIn(image, isBlue, blue);
  colourIn(image, isGreen, green);
  colourIn(image, isMagenta, magenta);
  EXPECT_EQ(red[0].count + red[1].count, 0) << "red plots blue";
  ASSERT_GT(green[0].Width(), 4);
  ASSERT_GT(green[1].Width(), 2);
  EXPECT_NEAR(double(green[0].Width()) / green[1].Width(), 2.0, 0.25) << "each viewport at its scale";
  EXPECT_NEAR(double(blue[0].Width()) / green[0].Width(), 4.0, 0.3) << "the line cut to the 1:1 viewport";
  EXPECT_NEAR(double(blue[1].Width()) / green[1].Width(), 8.0, 0.6) << "the line cut to the 1:2 viewport";
  EXPECT_GT(magenta[0].count, 0) << "the layer in the viewport that does not freeze it";
  EXPECT_EQ(magenta[1].count, 0) << "the layer frozen in the other viewport";
}

OdDbObjectId solidSquare(OdDbDatabase* db, double x, double y, double size, int color, const OdDbObjectId& layer)
{
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbSolidPtr s = OdDbSolid::createObject();
  s->setDatabaseDefaults(db);
  s->setPointAt(0, OdGePoint3d(x, y, 0));
  s->setPointAt(1, OdGePoint3d(x + size, y, 0));
  s->setPointAt(2, OdGePoint3d(x, y + size, 0));
  s->setPointAt(3, OdGePoint3d(x + size, y + size, 0));
  s->setColorIndex(OdUInt16(color));
  if (!layer.isNull())
    s->setLayer(layer);
  return model->appendOdDbEntity(s.get());
}

TEST(Plot, ASheetPlotsThroughItsViewportsWithThePensOfItsStyleTable)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = PlotEnvironment::services->createDatabase();
  OdDbObjectId frozen;
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Frozen");
    frozen = table->add(layer);
  }
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    line->setStartPoint(OdGePoint3d(-1000, 15, 0));
    line->setEndPoint(OdGePoint3d(1000, 15, 0));
    line->setColorIndex(1);
    model->appendOdDbEntity(line.get());
  }
  solidSquare(db.get(), -10, -10, 20, 3, OdDbObjectId());
  solidSquare(db.get(), -10, -30, 10, 6, frozen);
  const OdDbObjectId sheet = db->getPaperSpaceId();
  auto viewport = [&](double cx, double viewHeight, bool freeze) {
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(sheet.openObject(OdDb::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setDatabaseDefaults(db.get());
    vp->setCenterPoint(OdGePoint3d(cx, 50, 0));
    vp->setWidth(80);
    vp->setHeight(80);
    vp->setViewCenter(OdGePoint2d(0, 0));
    vp->setViewHeight(viewHeight);
    if (freeze)
      vp->setFrozenLayers({frozen});
    paper->appendOdDbEntity(vp.get());
  };
  viewport(50, 80, false);
  viewport(150, 160, true);
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(sheet.openObject().get());
  const OdDbObjectId layoutId = paper->getLayoutId();
  paper.release();
  GetPlotConfigManager();
  OdDbPlotSettingsPtr s = OdDbPlotSettings::createObject();
  OdDbPlotSettingsValidator* v = PlotEnvironment::services->plotSettingsValidator();
  ASSERT_EQ(v->setPlotCfgName(s.get(), L"PDF"), eOk);
  ASSERT_EQ(v->setPlotType(s.get(), OdDbPlotSettings::kExtents), eOk);
  ASSERT_EQ(v->setStdScaleType(s.get(), 0), eOk);
  db->addOdDbObject(s.get());
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("blue.ctb")), styleTable()));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("broken.ctb")), styleTable().left(90)));
  // The tables are found by their bare names, here in the working folder.
  const QString was = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  s->setCurrentStyleSheet(L"blue.ctb");
  s->setPlotPlotStyles(true);

  QImage image(800, 1100, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    EXPECT_TRUE(CJxCommandPlotBase::PaintPlot(s.get(), layoutId, painter, QRectF(image.rect()), image.width() / 210.0));
  }
  {
    SCOPED_TRACE("painted");
    expectSheetPlot(image);
  }
  const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
  ASSERT_EQ(CJxCommandPlotBase::DoPlot(nullptr, s.get(), layoutId, CJxString(pdf), 1, false, 0, false, false, false,
                                       nullptr),
            CJxCommandPlotBase::kPlotDone);
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-aa"),
                                       QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                       dir.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
  {
    SCOPED_TRACE("printed to PDF");
    expectSheetPlot(QImage(dir.filePath(QStringLiteral("page.png"))));
  }

  // The preview draws the page the sheet's own settings print.
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite).get());
    ASSERT_EQ(v->setPlotType(layout.get(), OdDbPlotSettings::kExtents), eOk);
    ASSERT_EQ(v->setStdScaleType(layout.get(), 0), eOk);
    layout->setCurrentStyleSheet(L"blue.ctb");
    layout->setPlotPlotStyles(true);
  }
  CJxPlPreviewEngine preview(db.get(), layoutId);
  ASSERT_TRUE(preview.Render(1100));
  {
    SCOPED_TRACE("previewed");
    expectSheetPlot(*preview.GetPreviewPlotter()->image());
  }
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite).get());
    layout->setCurrentStyleSheet(L"broken.ctb");
  }
  EXPECT_FALSE(CJxPlPreviewEngine(db.get(), layoutId).Render()) << "no preview of a plot that would fail";

  // A table that cannot be read, or is missing, fails the plot and writes nothing.
  for (const wchar_t* name : {L"broken.ctb", L"missing.ctb"}) {
    s->setCurrentStyleSheet(name);
    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    EXPECT_EQ(CJxCommandPlotBase::DoPlot(nullptr, s.get(), layoutId, CJxString(none), 1, false, 0, false, false,
                                         false, nullptr),
              CJxCommandPlotBase::kPlotFailed);
    EXPECT_FALSE(QFileInfo::exists(none));
  }
  QDir::setCurrent(was);
}

// A drawing of named plot styles printed with a named table (.stb): each
// entity takes the pen of its own style or of its layer's, "Normal" keeps
// its colour; the print and the preview alike. A table of the other kind
// under a named table's name, or one cut short, fails the print.
TEST(Plot, ANamedStyleTablePlotsEachEntityWithItsStylesPen)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = PlotEnvironment::services->createDatabase();
  odDbSetPSTYLEMODE(db.get(), false);
  {
    OdDbDictionaryPtr names =
      OdDbDictionary::cast(db->getPlotStyleNameDictionaryId(false).openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(names.isNull());
    for (const wchar_t* name : {L"Blue", L"Faded"}) {
      OdDbPlaceHolderPtr entry = OdDbPlaceHolder::createObject();
      names->setAt(name, entry.get());
    }
  }
  OdDbObjectId pale;
  {
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Pale");
    pale = table->add(layer);
    ASSERT_EQ(layer->setPlotStyleName(OdString(L"Faded")), eOk);
  }
  // Red squares from left to right: styled Blue, on the faded layer, plain.
  const OdDbObjectId styled = solidSquare(db.get(), 0, 0, 20, 1, OdDbObjectId());
  solidSquare(db.get(), 30, 0, 20, 1, pale);
  solidSquare(db.get(), 60, 0, 20, 1, OdDbObjectId());
  ASSERT_EQ(OdDbEntity::cast(styled.openObject(OdDb::kForWrite).get())->setPlotStyleName(OdString(L"Blue")), eOk);
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("named.stb")), namedStyleTable()));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("colours.stb")), styleTable()));
  ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("broken.stb")), namedStyleTable().left(80)));
  const QString was = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  const OdDbObjectId layoutId = model->getLayoutId();
  model.release();
  GetPlotConfigManager();
  OdDbPlotSettingsValidator* v = PlotEnvironment::services->plotSettingsValidator();
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite).get());
    ASSERT_EQ(v->setPlotCfgName(layout.get(), L"PDF"), eOk);
    ASSERT_EQ(v->setPlotType(layout.get(), OdDbPlotSettings::kExtents), eOk);
    ASSERT_EQ(v->setStdScaleType(layout.get(), 0), eOk);
    ASSERT_EQ(v->setCurrentStyleSheet(layout.get(), L"named.stb"), eOk) << "a named table suits the drawing";
    layout->setPlotPlotStyles(true);
  }
  // The mean column of each kind of pixel: blue, red at half screening
  // (pink), red.
  auto columns = [](const QImage& image) {
    std::array<double, 3> sum{}, count{};
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        const int kind = isBlue(c) ? 0
                         : qRed(c) > 240 && std::abs(qGreen(c) - 128) < 20 && std::abs(qBlue(c) - 128) < 20 ? 1
                         : isRed(c) ? 2 : -1;
        if (kind >= 0) {
          sum[size_t(kind)] += x;
          ++count[size_t(kind)];
        }
      }
    std::array<double, 3> mean{};
    for (size_t k = 0; k < 3; ++k)
      mean[k] = count[k] > 50 ? sum[k] / count[k] : -1;
    return mean;
  };
  auto expectStyled = [&](const QImage& image) {
    ASSERT_FALSE(image.isNull());
    const std::array<double, 3> at = columns(image);
    EXPECT_GT(at[0], 0) << "the square styled Blue plots blue";
    EXPECT_GT(at[1], at[0]) << "the square on the faded layer plots red at half screening, beside it";
    EXPECT_GT(at[2], at[1]) << "the plain square keeps its red, on the right";
  };
  QImage image(800, 1100, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
    EXPECT_TRUE(CJxCommandPlotBase::PaintPlot(layout.get(), layoutId, painter, QRectF(image.rect()), image.width() / 210.0));
  }
  {
    SCOPED_TRACE("printed");
    expectStyled(image);
  }
  CJxPlPreviewEngine preview(db.get(), layoutId);
  ASSERT_TRUE(preview.Render(1100));
  {
    SCOPED_TRACE("previewed");
    expectStyled(*preview.GetPreviewPlotter()->image());
  }
  // A colour table under a named table's name, or a named table cut short:
  // no preview, and the print fails writing nothing.
  for (const wchar_t* name : {L"colours.stb", L"broken.stb"}) {
    SCOPED_TRACE(QString::fromWCharArray(name).toStdString());
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite).get());
      layout->setCurrentStyleSheet(name);
    }
    EXPECT_FALSE(CJxPlPreviewEngine(db.get(), layoutId).Render());
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    EXPECT_EQ(CJxCommandPlotBase::DoPlot(nullptr, layout.get(), layoutId, CJxString(none), 1, false, 0, false, false,
                                         false, nullptr),
              CJxCommandPlotBase::kPlotFailed);
    EXPECT_FALSE(QFileInfo::exists(none));
  }
  QDir::setCurrent(was);
}

} // namespace
