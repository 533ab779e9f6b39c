// The variable command's view of values: what it shows and how it reads the
// typed answer, by the kind of the variable's current value.
#include "CJxSetVarCommand.h"
#include <gtest/gtest.h>

namespace {

OdResBufPtr shortValue(short v)
{
  OdResBufPtr rb = OdResBuf::newRb(5003);
  rb->setInt16(v);
  return rb;
}

} // namespace

TEST(CJxSetVarCommand, ShowsValuesAsTheCommandLineDoes)
{
  EXPECT_EQ(CJxSetVarCommand::FormatValue(shortValue(37).get()), CJxString(L"37"));
  EXPECT_EQ(CJxSetVarCommand::FormatValue(OdResBuf::newRb(5001, 0.55).get()), CJxString(L"0.55"));
  EXPECT_EQ(CJxSetVarCommand::FormatValue(OdResBuf::newRb(5005, OdString(L"simplex.shx")).get()),
            CJxString(L"simplex.shx"));
  EXPECT_EQ(CJxSetVarCommand::FormatValue(OdResBuf::newRb(5009, OdGePoint3d(1, 2.5, -3)).get()),
            CJxString(L"1,2.5,-3"));
  OdResBufPtr p2 = OdResBuf::newRb(5002);
  p2->setPoint2d(OdGePoint2d(4, 5));
  EXPECT_EQ(CJxSetVarCommand::FormatValue(p2.get()), CJxString(L"4,5"));
}

TEST(CJxSetVarCommand, ReadsTheAnswerAsTheCurrentValuesKind)
{
  OdResBufPtr v = CJxSetVarCommand::ParseValue(CJxString(L" 12 "), shortValue(3).get());
  ASSERT_FALSE(v.isNull());
  EXPECT_EQ(v->restype(), 5003);
  EXPECT_EQ(v->getInt16(), 12);
  EXPECT_TRUE(CJxSetVarCommand::ParseValue(CJxString(L"40000"), shortValue(3).get()).isNull());
  EXPECT_TRUE(CJxSetVarCommand::ParseValue(CJxString(L"1.5"), shortValue(3).get()).isNull());
  EXPECT_TRUE(CJxSetVarCommand::ParseValue(CJxString(L"abc"), OdResBuf::newRb(5001, 1.0).get()).isNull());
  v = CJxSetVarCommand::ParseValue(CJxString(L"1e3"), OdResBuf::newRb(5001, 1.0).get());
  ASSERT_FALSE(v.isNull());
  EXPECT_EQ(v->getDouble(), 1000.0);
  v = CJxSetVarCommand::ParseValue(CJxString(L"7,8"), OdResBuf::newRb(5009, OdGePoint3d()).get());
  ASSERT_FALSE(v.isNull());
  EXPECT_EQ(v->getPoint3d(), OdGePoint3d(7, 8, 0));
  EXPECT_TRUE(CJxSetVarCommand::ParseValue(CJxString(L"7"), OdResBuf::newRb(5009, OdGePoint3d()).get()).isNull());
  v = CJxSetVarCommand::ParseValue(CJxString(L" with blanks "), OdResBuf::newRb(5005, OdString()).get());
  ASSERT_FALSE(v.isNull());
  EXPECT_EQ(v->getString(), OdString(L" with blanks ")) << "texts are taken as typed";
}
