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

// The prompt that asks for the new value follows the kind of the value; a
// real is a distance or an angle by what the variable means.
TEST(CJxSetVarCommand, AsksByTheKindOfTheVariable)
{
  OdResBufPtr flag = OdResBuf::newRb(5003);
  flag->setBool(true);
  OdResBufPtr wide = OdResBuf::newRb(160);
  wide->setInt64(1);
  const struct {
    const wchar_t* name;
    OdResBufPtr value;
    CJxSetVarCommand::InputKind kind;
  } cases[] = {
    {L"CMDECHO", shortValue(1), CJxSetVarCommand::kInteger},
    {L"FILEDIA", flag, CJxSetVarCommand::kFlag},
    {L"OSOPTIONS", OdResBuf::newRb(5010, 3), CJxSetVarCommand::kInteger},
    {L"REQUIREDVERSIONS", wide, CJxSetVarCommand::kInteger64},
    {L"HPSCALE", OdResBuf::newRb(5001, 1.0), CJxSetVarCommand::kReal},
    {L"CIRCLERAD", OdResBuf::newRb(5001, 1.0), CJxSetVarCommand::kDistance},
    {L"textsize", OdResBuf::newRb(5001, 1.0), CJxSetVarCommand::kDistance},
    {L"HPANG", OdResBuf::newRb(5001, 0.0), CJxSetVarCommand::kAngle},
    {L"SNAPANG", OdResBuf::newRb(5001, 0.0), CJxSetVarCommand::kAngle},
    {L"LASTPOINT", OdResBuf::newRb(5009, OdGePoint3d()), CJxSetVarCommand::kPoint},
    {L"HPNAME", OdResBuf::newRb(5005, OdString(L"ANSI31")), CJxSetVarCommand::kText},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CJxSetVarCommand::InputKindOf(CJxString(c.name), c.value.get()), c.kind) << CJxString(c.name).utf8();
}
