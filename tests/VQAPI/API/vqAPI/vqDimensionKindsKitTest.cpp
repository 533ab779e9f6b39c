// The dimension kinds over temporary kit dimensions (no drawing): a kind
// object over a dimension of another class answers 0 from its own members
// and writes no out-value, while the members all dimensions share still
// answer; the writers act on the held dimension with no block to build;
// the arc symbol's range and where the kit keeps it.
#include "VqApiQtApplication.h"
#include "vqAlignedDimension_o.h"
#include "vqAngularDimension_o.h"
#include "vqArcLengthDimension_o.h"
#include "vqDiameterDimension_o.h"
#include "vqOrdinateDimension_o.h"
#include <OdDbAlignedDimension.h>
#include <OdDbArcDimension.h>
#include <OdDbDiametricDimension.h>
#include <OdDbOrdinateDimension.h>
#include <OdDbRotatedDimension.h>
#include <OdError.h>
#include <OdKit.h>
#include <OdResBuf.h>

namespace {

// Puts the vq kind objects over kit dimensions that belong to no drawing and compares the
// wrapper's answers with what the kit object itself holds. Each test creates a kit dimension,
// hands a second reference to a wrapper whose first argument is null, calls the wrapper and then
// asks the kit object directly. Both refer to one object, so a write through the wrapper shows
// through the test's own pointer at once. The kit is started once for the suite and stopped after
// its last test, so kit pointers have to stay local to the tests.
class DimensionKindsKit : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // The attach flag takes over the reference the new object is created with; adding another
    // would leave its count one too high.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
};

TEST_F(DimensionKindsKit, AnotherKitClassAnswersZero)
{
  // The rotated class has extension line points of the same names but is no subclass of the
  // aligned one, so a match by member names would not be enough.
  OdSmartPtr<OdDbRotatedDimension> rotated = OdDbRotatedDimension::createObject();
  rotated->setXLine1Point(OdGePoint3d(0, 0, 0));
  rotated->setXLine2Point(OdGePoint3d(4, 0, 0));
  vqAlignedDimension_o aligned(nullptr, OdSmartPtr<OdDbDimension>(rotated.get()));
  // Four nines add up to the 36 checked below, as long as no refused reader writes.
  double x = 9, y = 9, z = 9, angle = 9;
  EXPECT_FALSE(aligned.GetExtensionLine1Point(&x, &y, &z));
  EXPECT_FALSE(aligned.GetExtensionLine2Point(&x, &y, &z));
  EXPECT_FALSE(aligned.GetDimensionLinePoint(&x, &y, &z));
  EXPECT_FALSE(aligned.get_ObliquingAngle(&angle));
  EXPECT_FALSE(aligned.SetExtensionLine1Point(1, 1, 1));
  EXPECT_FALSE(aligned.SetExtensionLine2Point(1, 1, 1));
  EXPECT_FALSE(aligned.SetDimensionLinePoint(1, 1, 1));
  EXPECT_FALSE(aligned.put_ObliquingAngle(1));
  EXPECT_EQ(x + y + z + angle, 36) << "no out-value written";
  EXPECT_EQ(rotated->xLine1Point(), OdGePoint3d(0, 0, 0));
  double measured = 0;
  // No rotation is set, so the distance is taken along X, from 0 to 4.
  ASSERT_TRUE(aligned.get_Measurement(&measured)) << "the shared members still answer";
  EXPECT_EQ(measured, 4);

  vqDiameterDimension_o diameter(nullptr, OdSmartPtr<OdDbDimension>(rotated.get()));
  EXPECT_FALSE(diameter.put_LeaderLength(2));
  vqArcLengthDimension_o arc(nullptr, OdSmartPtr<OdDbDimension>(rotated.get()));
  vqArcSymbolType_e symbol = vqArcSymbolType_AboveDimensionText;
  bool leader = true, partial = true;
  // x, y and z still hold 9 from the aligned checks, so zeros afterwards can come from this call
  // alone.
  EXPECT_FALSE(arc.GetCenterPoint(&x, &y, &z));
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(0, 0, 0)) << "an arc-length reader clears its point first";
  EXPECT_FALSE(arc.get_ArcSymbolType(&symbol));
  EXPECT_EQ(symbol, vqArcSymbolType_None);
  EXPECT_FALSE(arc.get_HasLeader(&leader));
  EXPECT_FALSE(leader);
  EXPECT_FALSE(arc.get_IsPartial(&partial));
  EXPECT_TRUE(partial) << "left as it was";
  vqAngularDimension_o angular(nullptr, OdSmartPtr<OdDbDimension>(rotated.get()));
  // Starts as the other kind, so that the two-line answer below must have been written by the
  // failed read.
  vqAngularDimensionType_e type = vqAngularDimensionType_3Point;
  EXPECT_FALSE(angular.get_Type(&type));
  EXPECT_EQ(type, vqAngularDimensionType_2Line) << "a failed read leaves the two-line kind";
  EXPECT_FALSE(angular.SetArcPoint(1, 1, 1));
  EXPECT_FALSE(angular.SetLine1Point(1, 1, 1));
}

TEST_F(DimensionKindsKit, TemporaryDimensionsTakeTheirValues)
{
  OdSmartPtr<OdDbOrdinateDimension> kit = OdDbOrdinateDimension::createObject();
  vqOrdinateDimension_o ordinate(nullptr, OdSmartPtr<OdDbDimension>(kit.get()));
  ASSERT_TRUE(ordinate.SetFeaturePoint(3, 4, 5));
  EXPECT_EQ(kit->definingPoint(), OdGePoint3d(3, 4, 5));
  ASSERT_TRUE(ordinate.put_Measure(vqOrdinateDimensionMeasure_UseXAxis));
  EXPECT_TRUE(kit->isUsingXAxis());
  // 0 is not the X value, so it switches the X axis off that the step before switched on.
  ASSERT_TRUE(ordinate.put_Measure(vqOrdinateDimensionMeasure_e(0)));
  EXPECT_FALSE(kit->isUsingXAxis());
  OdSmartPtr<OdDbAlignedDimension> alignedKit = OdDbAlignedDimension::createObject();
  vqAlignedDimension_o aligned(nullptr, OdSmartPtr<OdDbDimension>(alignedKit.get()));
  // 9.5 lies beyond a full turn (about 6.28); a reduced angle would read about 3.22.
  ASSERT_TRUE(aligned.put_ObliquingAngle(9.5));
  EXPECT_EQ(alignedKit->oblique(), 9.5);
}

// 0 to 2 are kept as the dimension's own DIMARCSYM among ACAD's other
// DSTYLE data; other values are refused and change nothing.
TEST_F(DimensionKindsKit, ArcSymbolIsTheDimensionsOwnVariable)
{
  OdSmartPtr<OdDbArcDimension> kit = OdDbArcDimension::createObject();
  EXPECT_EQ(kit->arcSymbolType(), 0) << "no style, no drawing";
  // Extended data is a linked list: application name, the DSTYLE marker, then pairs of variable
  // code and value between braces. The one pair here is 41 with 2.5.
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ACAD"));
  OdResBufPtr name = OdResBuf::newRb(1000, OdString(L"DSTYLE"));
  OdResBufPtr open = OdResBuf::newRb(1002, OdString(L"{"));
  OdResBufPtr code = OdResBuf::newRb(1070, 41);
  code->setInt16(41);
  OdResBufPtr value = OdResBuf::newRb(1040, 2.5);
  OdResBufPtr close = OdResBuf::newRb(1002, OdString(L"}"));
  // setNext hands back the node just linked, so the chain runs on from node to node in the order
  // written.
  head->setNext(name.get())->setNext(open.get())->setNext(code.get())->setNext(value.get())->setNext(close.get());
  kit->setXData(head.get());
  vqArcLengthDimension_o arc(nullptr, OdSmartPtr<OdDbDimension>(kit.get()));
  // Ends on 0, the value that the refusals below must leave in place and that the final list
  // shows.
  for (int given : {1, 2, 0}) {
    SCOPED_TRACE(given);
    ASSERT_TRUE(arc.put_ArcSymbolType(vqArcSymbolType_e(given)));
    vqArcSymbolType_e read = vqArcSymbolType_e(-1);
    ASSERT_TRUE(arc.get_ArcSymbolType(&read));
    EXPECT_EQ(int(read), given);
  }
  for (int refused : {-1, 3, 300}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(arc.put_ArcSymbolType(vqArcSymbolType_e(refused)));
    EXPECT_EQ(kit->arcSymbolType(), 0);
  }
  // The kit reports a value out of range by throwing, where the wrapper answers 0.
  EXPECT_THROW(kit->setArcSymbolType(3), OdError);
  // The arrow size stays, the arc symbol stands once inside the braces.
  QStringList items;
  for (OdResBufPtr rb = kit->xData(L"ACAD"); !rb.isNull(); rb = rb->next())
    items << (rb->kind() == OdResBuf::kString ? QString::fromStdString(rb->getString().toUtf8())
              : rb->restype() == 1040         ? QString::number(rb->getDouble())
                                              : QString::number(rb->getInt16()));
  // Four accepted or refused rounds later there is still one pair for the symbol, code 90 with 0:
  // a later write replaces the earlier one, and 0 is stored as a value, not dropped.
  EXPECT_EQ(items.join(QLatin1Char(' ')), QStringLiteral("ACAD DSTYLE { 41 2.5 90 0 }"));
}

} // namespace
