// The viewport object over a viewport of a plain drawing: the standard
// scales between the interface's numbers and the kit's both ways, the
// custom scale, clipping by an entity, and the refusals on a locked layer
// and of an erased viewport.
#include "VqApiQtApplication.h"
#include "VqPlainDatabase.h"
#include "vqDocument_o.h"
#include "vqViewport_o.h"
#include <CJxDatabase.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbViewport.h>
#include <OdKit.h>
#include <memory>

namespace {

// Each test gets a new drawing with one viewport and one circle in model space. The API object is
// changed through viewport and the result is read from the drawing through kit(), or the other way
// round, so both sides are checked against each other.
class ViewportObject : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // kOdRxObjAttach takes over the reference the new object starts with instead of adding
    // another.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }

  void SetUp() override
  {
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    // The drawing gets its host services before initialize builds its contents.
    plain->Serve(&services);
    db = OdSmartPtr<CJxDatabase>(plain, kOdRxObjAttach);
    db->initialize();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbViewportPtr made = OdDbViewport::createObject();
    made->setCenterPoint(OdGePoint3d(100, 100, 0));
    made->setWidth(100);
    made->setHeight(80);
    // Height over view height is the scale, so every test starts at 80 / 50 = 1.6.
    made->setViewHeight(50);
    viewportId = space->appendOdDbEntity(made.get());
    // Lets go of the viewport, as is done below with the circle and the space, so that later
    // openings by id don't meet an object still open from here.
    made.release();
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(20);
    circleId = space->appendOdDbEntity(circle.get());
    circle.release();
    space.release();
    document = std::make_unique<vqDocument_o>(nullptr, nullptr, db);
    viewport = new vqViewport_o(document.get(), viewportId);
  }
  void TearDown() override
  {
    // The document works on the drawing, so it goes first.
    document.reset();
    db.release();
  }
  // Opens the viewport anew at each call. Used within one statement, the pointer is gone at its
  // end, so the change is finished before the API object looks. The true lets an erased viewport
  // open too, which the last round of the refusal test needs.
  OdDbViewportPtr kit(OdDb::OpenMode mode = OdDb::kForRead)
  {
    return OdDbViewport::cast(viewportId.openObject(mode, true).get());
  }

  // Declared before the drawing and so destroyed after it, because the drawing uses these
  // services.
  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
  OdDbObjectId viewportId, circleId;
  std::unique_ptr<vqDocument_o> document;
  vqViewport_o* viewport = nullptr;
};

// Every interface number goes to the kit's number that shares its name and
// reads back; the two kit scales without an interface name read as a
// failure with the custom scale in the output.
TEST_F(ViewportObject, StandardScalesMapBothWays)
{
  // Runs one step past both ends, so -1 and 33 check the refusal.
  for (int api = -1; api <= 33; ++api) {
    // The kit has two scales more, at 5 and 31, so the numbers shift by one after the first and by
    // two after the second: 4 stays 4, 5 becomes 6, 29 becomes 30 and 30 becomes 32.
    const int expectedKit = api < 0 || api > 32 ? -1 : api <= 4 ? api : api <= 29 ? api + 1 : api + 2;
    // Set again in each round, so that a refused number can be seen to leave the old scale in
    // place.
    kit(OdDb::kForWrite)->setStandardScale(OdDbViewport::k1_100);
    EXPECT_EQ(viewport->put_StandardScale(vqViewportStandardScale_e(api)), expectedKit < 0 ? 0 : 1) << api;
    EXPECT_EQ(int(kit()->standardScale()), expectedKit < 0 ? int(OdDbViewport::k1_100) : expectedKit) << api;
    if (expectedKit < 0)
      continue;
    // -7 is not among the interface's numbers, so an output left unwritten would show.
    vqViewportStandardScale_e back = vqViewportStandardScale_e(-7);
    EXPECT_EQ(viewport->get_StandardScale(&back), 1) << api;
    EXPECT_EQ(int(back), api);
  }
  struct Case {
    OdDbViewport::StandardScaleType kit;
    int status, api;
    double scale;   // paper over model once set
  };
  // The scale follows from the name: 1/128 inch to a foot is 1 / (128 * 12) = 1 / 1536, and 1 1/2
  // inches to a foot is 1.5 / 12 = 0.125. The two rows with status 0 still set their scale in the
  // viewport.
  const Case cases[] = {
    {OdDbViewport::k1_1, 1, 2, 1},         {OdDbViewport::k1_5, 0, 1, 0.2},
    {OdDbViewport::k1_8, 1, 5, 0.125},     {OdDbViewport::k1_100, 1, 12, 0.01},
    {OdDbViewport::k100_1, 1, 17, 100},    {OdDbViewport::k1_128in_1ft, 1, 18, 1.0 / 1536},
    {OdDbViewport::k1in_1ft, 1, 29, 1.0 / 12}, {OdDbViewport::k1and1_2in_1ft, 0, 1, 0.125},
    {OdDbViewport::k3in_1ft, 1, 30, 0.25}, {OdDbViewport::k1ft_1ft, 1, 32, 1},
  };
  for (const Case& c : cases) {
    kit(OdDb::kForWrite)->setStandardScale(c.kit);
    vqViewportStandardScale_e api = vqViewportStandardScale_e(-7);
    EXPECT_EQ(viewport->get_StandardScale(&api), c.status) << int(c.kit);
    EXPECT_EQ(int(api), c.api) << int(c.kit);
    double scale = 0;
    ASSERT_EQ(viewport->get_CustomScale(&scale), 1);
    EXPECT_NEAR(scale, c.scale, 1e-12) << int(c.kit);
  }
}

TEST_F(ViewportObject, CustomScaleKeepsItsValueAndRefusesNegatives)
{
  ASSERT_EQ(viewport->put_StandardScale(vqViewportStandardScale_e(3)), 1);   // 1:2
  // 1 is the custom scale. Choosing it must keep the 0.5 that 1:2 has just set.
  ASSERT_EQ(viewport->put_StandardScale(vqViewportStandardScale_e(1)), 1);
  double scale = 0;
  ASSERT_EQ(viewport->get_CustomScale(&scale), 1);
  EXPECT_DOUBLE_EQ(scale, 0.5);
  vqViewportStandardScale_e api = vqViewportStandardScale_e(0);
  EXPECT_EQ(viewport->get_StandardScale(&api), 1);
  EXPECT_EQ(int(api), 1);
  EXPECT_EQ(viewport->put_CustomScale(-0.5), 0);
  EXPECT_EQ(viewport->put_CustomScale(0), 0) << "the kit refuses a zero scale";
  ASSERT_EQ(viewport->put_CustomScale(4), 1);
  EXPECT_DOUBLE_EQ(kit()->customScale(), 4);
  // A resized viewport keeps its scale.
  ASSERT_EQ(viewport->put_Height(40), 1);
  EXPECT_DOUBLE_EQ(kit()->customScale(), 4);
  // To keep the scale at 4 with the new height, the view height has to follow: 40 / 4 = 10.
  EXPECT_DOUBLE_EQ(kit()->viewHeight(), 10);
}

TEST_F(ViewportObject, AClippingEntityKeepsTheSizeAndIsHandedOut)
{
  vqObjectType_e type = vqObjectType_e(5);
  // A pointer that is not null and is never followed; it shows that the failing call clears its
  // output.
  vqObject* object = reinterpret_cast<vqObject*>(this);
  EXPECT_EQ(viewport->GetClippedObject(&type, &object), 0);
  EXPECT_EQ(int(type), 0);
  EXPECT_EQ(object, nullptr);
  {
    // The inner block closes the viewport before the API object reads it.
    OdDbViewportPtr v = kit(OdDb::kForWrite);
    v->setNonRectClipEntityId(circleId);
    v->setNonRectClipOn();
  }
  bool clipped = false;
  ASSERT_EQ(viewport->GetIsClipped(&clipped), 1);
  EXPECT_TRUE(clipped);
  // While the viewport is clipped its size can't be set, so it keeps the 100 by 80 from SetUp.
  EXPECT_EQ(viewport->put_Width(50), 0);
  EXPECT_EQ(viewport->put_Height(50), 0);
  EXPECT_DOUBLE_EQ(kit()->width(), 100);
  EXPECT_DOUBLE_EQ(kit()->height(), 80);
  ASSERT_EQ(viewport->GetClippedObject(&type, &object), 1);
  EXPECT_EQ(int(type), 22);
  ASSERT_NE(object, nullptr);
  vqObjectType_e again = vqObjectType_e(0);
  vqObject* second = nullptr;
  ASSERT_EQ(viewport->GetClippedObject(&again, &second), 1);
  EXPECT_EQ(second, object) << "one API object stands for the circle";
}

// A viewport on a locked layer and an erased one: every getter answers,
// every change but the object's own active flag is refused and changes
// nothing.
TEST_F(ViewportObject, LockedAndErasedViewportsRefuseEveryChange)
{
  // Both rounds use the same viewport, so the order matters: the locked layer comes first, and the
  // erased viewport is then still on that layer.
  for (const bool erase : {false, true}) {
    SCOPED_TRACE(erase ? "erased" : "locked layer");
    if (erase) {
      kit(OdDb::kForWrite)->erase(true);
    } else {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(L"SHUT");
      layer->setIsLocked(true);
      // The layer has to be in the table before the viewport can be put on it by name.
      table->add(layer.get());
      kit(OdDb::kForWrite)->setLayer(L"SHUT");
    }
    EXPECT_EQ(viewport->put_Height(10), 0);
    EXPECT_EQ(viewport->put_Width(10), 0);
    EXPECT_EQ(viewport->put_CCSPerViewport(false), 0);
    EXPECT_EQ(viewport->put_StandardScale(vqViewportStandardScale_e(2)), 0);
    EXPECT_EQ(viewport->put_CustomScale(3), 0);
    EXPECT_EQ(viewport->put_DisplayLocked(true), 0);
    EXPECT_EQ(viewport->put_IsOn(false), 0);
    EXPECT_EQ(viewport->put_ShadePrintStyle(vqViewportShadePrintStyle_e(2)), 0);
    EXPECT_EQ(viewport->SetCenter(1, 2, 3), 0);
    EXPECT_EQ(viewport->put_Active(false), 1);
    // Each flag starts as the opposite of what is expected, so a getter that wrote nothing would
    // fail.
    bool active = true, locked = true, on = false;
    EXPECT_EQ(viewport->get_Active(&active), 1);
    EXPECT_FALSE(active);
    // Set back to true, so the next round starts with an active object again.
    ASSERT_EQ(viewport->put_Active(true), 1);
    EXPECT_EQ(viewport->get_DisplayLocked(&locked), 1);
    EXPECT_FALSE(locked);
    EXPECT_EQ(viewport->get_IsOn(&on), 1);
    EXPECT_TRUE(on);
    double w = 0, x = 0, y = 0, z = 0;
    EXPECT_EQ(viewport->get_Width(&w), 1);
    EXPECT_DOUBLE_EQ(w, 100);
    EXPECT_EQ(viewport->GetCenter(&x, &y, &z), 1);
    EXPECT_DOUBLE_EQ(x, 100);
    // Still 80 / 50, so neither the refused heights nor the refused custom scale of 3 left a
    // trace.
    EXPECT_DOUBLE_EQ(kit()->customScale(), 1.6);
  }
}

// The valid styles are 0 to 3, and 4 and -1 are the nearest numbers outside. An accepted one must
// read the same through the API object and in the drawing.
TEST_F(ViewportObject, ShadePrintStylesAreTheKitsFour)
{
  EXPECT_EQ(viewport->put_ShadePrintStyle(vqViewportShadePrintStyle_e(4)), 0);
  EXPECT_EQ(viewport->put_ShadePrintStyle(vqViewportShadePrintStyle_e(-1)), 0);
  ASSERT_EQ(viewport->put_ShadePrintStyle(vqViewportShadePrintStyle_e(2)), 1);
  vqViewportShadePrintStyle_e style = vqViewportShadePrintStyle_e(0);
  ASSERT_EQ(viewport->get_ShadePrintStyle(&style), 1);
  EXPECT_EQ(int(style), 2);
  EXPECT_EQ(int(kit()->shadePlot()), 2);
}

} // namespace
