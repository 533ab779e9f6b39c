// The embedded object over an OLE frame of a plain drawing: outputs that
// are null refuse before anything is read or written, the implementation's
// own scale and aspect operations, and a temporary frame of no drawing.
#include "VqApiQtApplication.h"
#include "VqPlainDatabase.h"
#include "vqDocument_o.h"
#include "vqEmbeddedObject_o.h"
#include <CJxDatabase.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbOle2Frame.h>
#include <OdKit.h>
#include <memory>

namespace {

// Builds a rectangle parallel to the axes at z 0 from its lower left corner and size. The struct
// keeps four separate corners, so each is filled in: upright(1, 1, 4, 2) gives an upper left of
// (1, 3) and a lower right of (5, 1).
OdRectangle3d upright(double left, double bottom, double width, double height)
{
  OdRectangle3d r;
  r.upLeft = OdGePoint3d(left, bottom + height, 0);
  r.upRight = OdGePoint3d(left + width, bottom + height, 0);
  r.lowLeft = OdGePoint3d(left, bottom, 0);
  r.lowRight = OdGePoint3d(left + width, bottom, 0);
  return r;
}

class EmbeddedObject : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // kOdRxObjAttach hands the reference made by new to the smart pointer without adding one, so
    // the count does not stay one too high. The same holds for the database in SetUp.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }

  void SetUp() override
  {
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    // The database gets the host services before initialize() runs, and keeps using the fixture's
    // member, so that member must outlive it.
    plain->Serve(&services);
    db = OdSmartPtr<CJxDatabase>(plain, kOdRxObjAttach);
    db->initialize();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbOle2FramePtr made = OdDbOle2Frame::createObject();
    ASSERT_EQ(made->setPosition(upright(0, 0, 20, 10)), eOk);
    frameId = space->appendOdDbEntity(made.get());
    // Letting go of the frame and then of the space closes what was open for writing, so the
    // object under test can open the frame again by its id.
    made.release();
    space.release();
    document = std::make_unique<vqDocument_o>(nullptr, nullptr, db);
    frame = new vqEmbeddedObject_o(document.get(), frameId);
  }
  void TearDown() override
  {
    // The document was built over the database, so it goes first.
    document.reset();
    db.release();
  }

  // Declared before db, so it is destroyed after it, members being destroyed in reverse order.
  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
  OdDbObjectId frameId;
  std::unique_ptr<vqDocument_o> document;
  vqEmbeddedObject_o* frame = nullptr;
};

TEST_F(EmbeddedObject, NullOutputsAreRefusedAndNothingIsWritten)
{
  EXPECT_EQ(frame->get_Height(nullptr), 0);
  EXPECT_EQ(frame->get_Width(nullptr), 0);
  EXPECT_EQ(frame->get_PrintQuality(nullptr), 0);
  EXPECT_EQ(frame->GetType(nullptr), 0);
  EXPECT_EQ(frame->GetLinkPath(nullptr), 0);
  EXPECT_EQ(frame->GetSourceApplication(nullptr), 0);
  EXPECT_EQ(frame->get_HeightScale(nullptr), 0);
  EXPECT_EQ(frame->get_WidthScale(nullptr), 0);
  EXPECT_EQ(frame->get_LockAspectRatio(nullptr), 0);
  // The -1 tells an untouched output from a written one, since the frame's real position is 0, 0,
  // 0. Each output is null in turn, so a write made before all three were checked would show.
  double x = -1, y = -1, z = -1;
  EXPECT_EQ(frame->GetPosition(&x, nullptr, &z), 0);
  EXPECT_EQ(frame->GetPosition(nullptr, &y, &z), 0);
  EXPECT_EQ(frame->GetPosition(&x, &y, nullptr), 0);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(z, -1);
  QString text = QStringLiteral("kept");
  EXPECT_EQ(frame->GetLinkPath(&text), 0) << "an embedded frame has no link";
  EXPECT_EQ(text, QStringLiteral("kept"));
  EXPECT_EQ(frame->GetSourceApplication(&text), 1);
  EXPECT_TRUE(text.isEmpty());
}

// The scales are percentages of the size the frame was made with; with the
// aspect locked a new width scales the height too.
TEST_F(EmbeddedObject, ScalesAndLockedAspect)
{
  double w = 0, h = 0, percent = 0;
  ASSERT_EQ(frame->put_WidthScale(50), 1);
  ASSERT_EQ(frame->get_Width(&w), 1);
  EXPECT_DOUBLE_EQ(w, 10);
  ASSERT_EQ(frame->get_WidthScale(&percent), 1);
  EXPECT_DOUBLE_EQ(percent, 50);
  EXPECT_EQ(frame->put_HeightScale(0), 0);
  EXPECT_EQ(frame->put_HeightScale(-10), 0);
  ASSERT_EQ(frame->put_LockAspectRatio(true), 1);
  bool lock = false;
  ASSERT_EQ(frame->get_LockAspectRatio(&lock), 1);
  EXPECT_TRUE(lock);
  // The width goes from 10 to 20, a factor of 2, and the locked aspect takes the height from 10 to
  // 20 as well, which is 200 percent of the original 10.
  ASSERT_EQ(frame->put_Width(20), 1);
  ASSERT_EQ(frame->get_Height(&h), 1);
  EXPECT_DOUBLE_EQ(h, 20);
  ASSERT_EQ(frame->get_HeightScale(&percent), 1);
  EXPECT_DOUBLE_EQ(percent, 200);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(frame->GetPosition(&x, &y, &z), 1);
  EXPECT_DOUBLE_EQ(x, 0);
  // The top edge stays at y 10, so a height of 20 puts the lower edge at 10 - 20 = -10.
  EXPECT_DOUBLE_EQ(y, -10) << "the upper left corner stays, the lower left one (the location) goes down";
}

// A temporary frame of no drawing is changed like one of a drawing.
TEST_F(EmbeddedObject, ATemporaryFrame)
{
  OdDbOle2FramePtr loose = OdDbOle2Frame::createObject();
  ASSERT_EQ(loose->setPosition(upright(1, 1, 4, 2)), eOk);
  // Built on the object itself, not on an id. The test keeps its own pointer to the same frame and
  // reads the results straight from it.
  vqEmbeddedObject_o temporary(document.get(), loose);
  EXPECT_EQ(temporary.getVqType(), vqEmbeddedObjectType);
  EXPECT_EQ(temporary.SetPosition(5, 5, 3), 1);
  OdRectangle3d r;
  loose->position(r);
  EXPECT_EQ(r.lowLeft, OdGePoint3d(5, 5, 3));
  // The 4 by 2 size survives the move: 5 + 4 = 9, 5 + 2 = 7, and z 3 reaches the upper corner too.
  EXPECT_EQ(r.upRight, OdGePoint3d(9, 7, 3));
  EXPECT_EQ(temporary.put_PrintQuality(vqEmbeddedObjectPrintQuality_Monochrome), 1);
  EXPECT_EQ(loose->outputQuality(), OdDbOle2Frame::kMonochrome);
}

} // namespace
