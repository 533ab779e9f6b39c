/*
 * Sets up one application and one drawing kit for the whole test program and gives the tests
 * helpers to build drawings and look for colours in rendered images. The environment is registered
 * before main and runs around all tests; the services it creates are what new drawings come from.
 * The pixel helpers compare colours without their alpha.
 */
#include "RenderTestKit.h"
#include "JxTestHome.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdKit.h>
#include <QApplication>
#include <gtest/gtest.h>
#include <cmath>

namespace {

class RenderEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    m_home = JxTest::UsePrivateHome();
    // QApplication keeps references to argc and argv, so they must outlive this function.
    static int argc = 1;
    static char arg0[] = "test_render_view";
    static char* argv[] = {arg0, nullptr};
    m_app = new QApplication(argc, argv);
    OdRxSystemServicesPtr kit(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(kit.get());
    s_services = new OdStaticRxObject<OdDbHostAppServices>;
  }
  void TearDown() override
  {
    // Teardown runs in reverse of SetUp: services, kit, application, home.
    delete s_services;
    s_services = nullptr;
    odUninitialize();
    delete m_app;
    delete m_home;
  }
  static OdDbHostAppServices* s_services;

private:
  QApplication* m_app = nullptr;
  QTemporaryDir* m_home = nullptr;
};
OdDbHostAppServices* RenderEnvironment::s_services = nullptr;
// gtest takes ownership of the environment and deletes it.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new RenderEnvironment);

} // namespace

// Valid only between SetUp and TearDown; outside them the pointer is null.
OdDbHostAppServices& RenderTest::Services() { return *RenderEnvironment::s_services; }

OdDbDatabasePtr RenderTest::NewDrawing()
{
  OdDbDatabasePtr db = Services().createDatabase(true, OdDb::kMetric);
  db->disableUndoRecording(true);
  return db;
}

OdDbObjectId RenderTest::Append(OdDbDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  // An entity that already has a layer keeps the properties its caller gave it.
  if (entity->layerId().isNull())
    entity->setDatabaseDefaults(db);
  return ms->appendOdDbEntity(entity);
}

OdDbObjectId RenderTest::AddLayer(OdDbDatabase* db, const wchar_t* name, int colorIndex)
{
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setColorIndex(OdInt16(colorIndex));
  return table->add(layer);
}

bool RenderTest::ColorNear(const QImage& image, const QPointF& at, QRgb color, int radius, QRgb background)
{
  // floor sends -0.3 to -1, outside the image, where a plain cast would give column 0.
  const int cx = int(std::floor(at.x())), cy = int(std::floor(at.y()));
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if (!image.valid(x, y))
        continue;
      const QRgb p = image.pixel(x, y) & 0xFFFFFFu;
      // Radius 0 tests a single pixel, radius 1 a block of 3 by 3. With kAnyColor, whatever
      // differs from the background counts.
      if (color == kAnyColor ? p != (background & 0xFFFFFFu) : p == (color & 0xFFFFFFu))
        return true;
    }
  return false;
}

int RenderTest::PaintedPixels(const QImage& image, QRgb background)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFFu) != (background & 0xFFFFFFu))
        ++n;
  return n;
}
