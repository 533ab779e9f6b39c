// The layer manager's removals for one viewport when the viewport's API
// object holds a viewport of no drawing: the removal answers false, the
// viewport stays out of the drawing and the layer keeps its overrides; the
// same removal with a viewport of the drawing goes through.
#include "VqApiQtApplication.h"
#include "VqPlainDatabase.h"
#include "vqDocument_o.h"
#include "vqLayerManager_o.h"
#include "vqLayer_o.h"
#include "vqViewport_o.h"
#include <CJxDatabase.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbViewport.h>
#include <OdKit.h>
#include <memory>

namespace {

// Every test gets its own drawing holding one viewport in model space and one layer whose colour
// is overridden for that viewport, while the toolkit is started and stopped once for the whole
// suite.
class UnboundViewport : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }

  void SetUp() override
  {
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    plain->Serve(&services);
    // The new object already counts one reference; kOdRxObjAttach takes that one over instead of
    // adding a second, so the raw pointer must not be released separately.
    db = OdSmartPtr<CJxDatabase>(plain, kOdRxObjAttach);
    db->initialize();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    viewportId = space->appendOdDbEntity(OdDbViewport::createObject().get());
    space.release();
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"A");
    layerId = table->add(layer.get());
    OdCmColor green;
    green.setColorIndex(3);
    layer->setColor(green, viewportId);
    // Releasing closes the layer after writing. colourOverridden later opens the same layer by its
    // id for reading, which a pointer still open for write would prevent.
    layer.release();
    table.release();

    document = std::make_unique<vqDocument_o>(nullptr, nullptr, db);
    manager = new vqLayerManager_o(document.get());
    apiLayer = new vqLayer_o(document.get(), layerId);
  }
  void TearDown() override
  {
    // The document was built on db, so it goes before the database is let go.
    document.reset();
    db.release();
  }
  bool colourOverridden(const OdDbObjectId& viewport) const
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject().get());
    bool over = false;
    // The returned colour is dropped; the answer is the flag, which the call sets when this
    // viewport has a colour of its own.
    layer->color(viewport, over);
    return over;
  }

  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
  OdDbObjectId viewportId, layerId;
  std::unique_ptr<vqDocument_o> document;
  vqLayerManager_o* manager = nullptr;
  vqLayer_o* apiLayer = nullptr;
};

TEST_F(UnboundViewport, IsRefusedAndNeverAddedToTheDrawing)
{
  OdDbViewportPtr loose = OdDbViewport::createObject();
  vqViewport_o viewport(nullptr, loose);
  // The seed is the next free handle of the drawing. An object added to it would use up a handle,
  // so an unchanged seed shows that nothing came in, even unnoticed by the id checks.
  const OdUInt64 seed = OdUInt64(db->handseed());
  using Removal = int (vqLayerManager_o::*)(QList<vqObject*> const&, vqViewport*);
  for (Removal removal : {&vqLayerManager_o::RemoveColorOverride, &vqLayerManager_o::RemoveLineStyleOverride,
                          &vqLayerManager_o::RemoveLineWeightOverride, &vqLayerManager_o::RemoveTransparencyOverride,
                          &vqLayerManager_o::RemovePrintStyleOverride, &vqLayerManager_o::RemoveViewportOverrides}) {
    EXPECT_EQ((manager->*removal)({apiLayer}, &viewport), 0);
    EXPECT_TRUE(viewport.GetObjectId().isNull());
    EXPECT_TRUE(loose->objectId().isNull());
    EXPECT_EQ(OdUInt64(db->handseed()), seed) << "no object was added to the drawing";
  }
  EXPECT_TRUE(colourOverridden(viewportId));

  // The counterpart: same manager, same layer, but a viewport found by its id in the drawing. The
  // answer 1 and the vanished override show that the refusals above come from the viewport.
  vqViewport_o bound(document.get(), viewportId);
  EXPECT_EQ(manager->RemoveColorOverride({apiLayer}, &bound), 1);
  EXPECT_FALSE(colourOverridden(viewportId));
}

} // namespace
