// Points, block instances, notes and dimensions over temporary kit entities
// (no drawing, no parent): their own members act on the held entity; what
// needs a drawing (an owning space, an explosion, a text style, style
// overrides) is refused; a temporary dimension keeps one general view.
#include "VqApiQtApplication.h"
#include "VqMathStubs.h"
#include "vqBlockInstance_o.h"
#include "vqDimensionImpl.h"
#include "vqNote_o.h"
#include "vqPoint_o.h"
#include "vqRotatedDimension_o.h"
#include <OdDbBlockReference.h>
#include <OdDbMText.h>
#include <OdDbPoint.h>
#include <OdDbRotatedDimension.h>
#include <OdKit.h>
#include <memory>

namespace {

// Each case creates a bare kit entity, wraps it in an API object whose first constructor argument
// is null, calls the wrapper, and then reads the kit entity directly to see the effect. The
// fixture starts the kit once before the first case and stops it after the last. Entities are
// locals of their case, so they are released while the kit is still running.
class TemporaryEntities : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // kOdRxObjAttach takes over the reference that the new object starts with; adding another one
    // would leave the object unfreed.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
};

TEST_F(TemporaryEntities, PointAndNoteActOnTheHeldEntity)
{
  OdDbPointPtr kit = OdDbPoint::createObject();
  vqPoint_o point(nullptr, kit);
  EXPECT_EQ(point.getVqType(), vqPointType);
  ASSERT_TRUE(point.SetPosition(1, 2, 3));
  EXPECT_EQ(kit->position(), OdGePoint3d(1, 2, 3));
  HeldVector zero(0, 0, 0);
  // A zero vector has no direction, so it is refused as a normal.
  EXPECT_FALSE(point.SetNormal(&zero));
  double x = 0, y = 0;
  EXPECT_FALSE(point.GetPosition(&x, &y, nullptr));

  OdDbMTextPtr text = OdDbMText::createObject();
  text->setTextHeight(3);
  vqNote_o note(nullptr, text);
  EXPECT_EQ(note.getVqType(), vqNoteType);
  ASSERT_TRUE(note.put_LineSpaceDistance(5));
  // Factor 1 means a line distance of 5/3 of the text height: 5 / (3 * 5/3) = 1.
  EXPECT_DOUBLE_EQ(text->lineSpacingFactor(), 1);
  EXPECT_FALSE(note.put_TextStyle(QStringLiteral("Standard"))) << "a note of no drawing has no styles";
}

TEST_F(TemporaryEntities, BlockInstanceOfNoDrawing)
{
  OdDbBlockReferencePtr kit = OdDbBlockReference::createObject();
  vqBlockInstance_o insert(nullptr, kit);
  EXPECT_EQ(insert.getVqType(), vqBlockInstanceType);
  // Both outputs start with values the call must overwrite, which shows that a refused call still
  // resets them.
  vqObjectType_e type = vqModelType;
  vqObject* space = &insert;
  EXPECT_FALSE(insert.GetWorkingSpace(&type, &space)) << "no owning space";
  EXPECT_EQ(type, vqObjectUndefinedType);
  EXPECT_EQ(space, nullptr);
  EXPECT_TRUE(insert.Explode()) << "no owner: nothing happens, and that is no failure";
  EXPECT_FALSE(kit->isErased());
  // A new insert has scale 1 on each axis, so (2, 0, 3) gives (2, 1, 3).
  ASSERT_TRUE(insert.SetScales(2, 0, 3));
  EXPECT_EQ(kit->scaleFactors(), OdGeScale3d(2, 1, 3)) << "a 0 keeps that axis";
  EXPECT_FALSE(insert.SetScales(0, 0, 0));
  ASSERT_TRUE(insert.SetPosition(4, 5, 6));
  EXPECT_EQ(kit->position(), OdGePoint3d(4, 5, 6));
}

TEST_F(TemporaryEntities, DimensionKeepsOneGeneralView)
{
  OdSmartPtr<OdDbRotatedDimension> kit = OdDbRotatedDimension::createObject();
  // The wrapper shares the entity with kit, so changes made through it can be read from kit below.
  auto dimension = std::make_unique<vqRotatedDimension_o>(nullptr, OdSmartPtr<OdDbDimension>(kit.get()));
  EXPECT_EQ(dimension->getVqType(), vqRotatedDimensionType);
  vqGeneralDimension *a = nullptr, *b = nullptr;
  ASSERT_TRUE(dimension->GetGeneralDimension(&a));
  ASSERT_TRUE(dimension->GetGeneralDimension(&b));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b) << "one view, kept with the dimension";
  EXPECT_EQ(a->getVqParent(), static_cast<vqObject*>(dimension.get()));
  ASSERT_TRUE(a->put_TextOverride(QStringLiteral("<> m")));
  EXPECT_EQ(kit->dimensionText(), OdString(L"<> m")) << "the view acts on the same dimension";
  // A non-null marker that is never dereferenced: only a call that writes its output can turn it
  // into null.
  vqDimensionStyleUserData* root = reinterpret_cast<vqDimensionStyleUserData*>(1);
  ASSERT_TRUE(dimension->GetDimensionStyleUserData(&root));
  EXPECT_EQ(root, nullptr) << "a temporary dimension has no overrides";
  // Only x and y are passed, and z stays 0.
  ASSERT_TRUE(a->SetTextPosition(2, 3));
  EXPECT_EQ(kit->textPosition(), OdGePoint3d(2, 3, 0));
  EXPECT_FALSE(kit->isUsingDefaultTextPosition());
}

} // namespace
