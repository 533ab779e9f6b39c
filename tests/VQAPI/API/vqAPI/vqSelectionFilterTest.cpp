// The selection filter: its chain for the host's selection only while active
// and naming kit classes, in the order of its types, each once; its class
// test tells apart the kinds that share a DXF name.
#include "vqSelectionFilter_o.h"
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdKit.h>
#include <OdRxClass.h>
#include <OdRxSystemServices.h>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The kit, started for the classes the filter names.
class SelectionFilter : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
};

TEST_F(SelectionFilter, ChainOnlyWhileActiveAndNamingKitClasses)
{
  vqSelectionFilter_o f(nullptr);
  EXPECT_TRUE(f.GetResbuf().isNull());
  f.put_Active(true);
  EXPECT_TRUE(f.GetResbuf().isNull());
  f.AddEntityType(vqGeneralDimensionType);
  EXPECT_TRUE(f.GetResbuf().isNull());
  f.put_Active(false);
  f.AddEntityType(vqLineType);
  f.AddEntityType(vqCircleType);
  f.AddEntityType(vqLineType);
  EXPECT_TRUE(f.GetResbuf().isNull());
  f.put_Active(true);
  QStringList chain;
  for (OdResBufPtr rb = f.GetResbuf(); !rb.isNull(); rb = rb->next())
    chain << QString::number(rb->restype()) + QLatin1Char(' ') + QString::fromStdWString(rb->getString().c_str());
  EXPECT_EQ(chain, (QStringList{QStringLiteral("-4 <OR"), QStringLiteral("0 LINE"), QStringLiteral("0 CIRCLE"),
                                QStringLiteral("-4 OR>")}));
  EXPECT_TRUE(f.Passes(OdDbLine::desc()));
  EXPECT_FALSE(f.Passes(OdDbPolyline::desc()));
  vqObjectType_e from = vqObjectUndefinedType;
  EXPECT_TRUE(f.IsContains(OdDbCircle::desc(), f.getObjectFilter(), &from));
  EXPECT_EQ(from, vqCircleType);

  // 2D and 3D polylines share a DXF name in drawing files; the classes
  // tell them apart.
  f.Clear();
  bool active = true;
  f.get_Active(&active);
  EXPECT_FALSE(active);
  f.AddEntityType(vqPolyLineType);
  EXPECT_TRUE(f.Passes(OdDb3dPolyline::desc()));
  f.put_Active(true);
  EXPECT_TRUE(f.Passes(OdDb2dPolyline::desc()));
  EXPECT_TRUE(f.Passes(OdDbPolyline::desc()));
  EXPECT_FALSE(f.Passes(OdDb3dPolyline::desc()));
}

} // namespace
