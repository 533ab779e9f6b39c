// The plot configurations (the file devices and their paper, margins
// turned by the plot rotation), the paper size of plot settings as the
// rotation turns it, and the plot of a layout: the files it writes or
// refuses to replace, the answers for what cannot be plotted.
#include "JxTestHome.h"
#include <CJxCommandPlotBase.h>
#include <CJxExport.h>
#include <CJxPlPlotConfig.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayout.h>
#include <OdDbLine.h>
#include <OdDbPlotSettingsValidator.h>
#include <OdKit.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
