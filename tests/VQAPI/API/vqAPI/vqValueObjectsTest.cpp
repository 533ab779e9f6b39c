// The module's value objects on their own: transparencies by alpha
// percentage, and colours found in the drawing palette.
#include <vqColor_o.h>
#include <vqTransparency_o.h>
#include <OdCmEntityColor.h>

#include <gtest/gtest.h>

namespace {

TEST(TransparencyValue, PercentagesBecomeAlphasAndOutOfRangeIsRefused)
{
  struct Case
  {
    long percent;
    int answer;
    unsigned raw; // the value afterwards
  };
  const Case cases[] = {
    {0, 1, 0x020000FFu},  {10, 1, 0x020000E5u}, {50, 1, 0x0200007Fu},
    {90, 1, 0x02000019u}, {91, 0, 0x02000019u}, {-5, 0, 0x02000019u},
  };
  vqTransparency_o t(nullptr);
  bool byLayer = false;
  ASSERT_TRUE(t.IsByLayer(&byLayer));
  EXPECT_TRUE(byLayer) << "a new value is by layer";
  for (const Case& c : cases) {
    EXPECT_EQ(t.SetByAlpha(c.percent), c.answer) << c.percent;
    EXPECT_EQ(t.GetOdTransparency().serializeOut(), c.raw) << c.percent;
  }
  bool byAlpha = false, byBlock = true;
  ASSERT_TRUE(t.IsByAlpha(&byAlpha));
  EXPECT_TRUE(byAlpha);
  ASSERT_TRUE(t.SetByBlock());
  ASSERT_TRUE(t.IsByBlock(&byBlock));
  EXPECT_TRUE(byBlock);
  EXPECT_EQ(t.GetOdTransparency().serializeOut(), 0x01000000u);
  EXPECT_FALSE(t.IsByAlpha(nullptr));
  EXPECT_TRUE(t.isVqFreedWithLastLink()) << "a value without a parent goes with its last wrapper";
}

// Every palette colour is found again as its own index (the lowest of
// equal ones), and a colour between them as the nearest.
TEST(DrawingPalette, ColoursAreFoundAsTheirNearestIndex)
{
  for (int i = 1; i < 256; ++i) {
    const OdUInt32 c = OdCmEntityColor::lookUpRGB(OdUInt8(i));
    const OdUInt8 found = OdCmEntityColor::lookUpACI(OdUInt8(c), OdUInt8(c >> 8), OdUInt8(c >> 16));
    EXPECT_EQ(OdCmEntityColor::lookUpRGB(found), c) << i;
    EXPECT_LE(found, i) << i;
  }
  EXPECT_EQ(OdCmEntityColor::lookUpACI(250, 5, 5), 1) << "nearly red";
  EXPECT_EQ(OdCmEntityColor::lookUpRGB(5), 0xFF0000u) << "blue, red in the low byte";
  EXPECT_EQ(OdCmEntityColor::lookUpACI(255, 255, 255), 7) << "white is the foreground, not a grey";

  vqColor_o colour(nullptr);
  ASSERT_TRUE(colour.SetRGBColor(250, 5, 5));
  bool byIndex = true;
  ASSERT_TRUE(colour.IsColorByIndex(&byIndex));
  EXPECT_FALSE(byIndex) << "near a palette colour is not one";
  ASSERT_TRUE(colour.SetRGBColor(255, 0, 0));
  ASSERT_TRUE(colour.IsColorByIndex(&byIndex));
  EXPECT_TRUE(byIndex);
}

} // namespace
