// The typed variable value: every type through a result buffer and back,
// through a drawing filer and back, and the conversions that refuse.
#include <CJxResBufVariant.h>
#include <OdDbDwgStreamFiler.h>
#include <OdError.h>
#include <OdKit.h>
#include <OdMemoryStream.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Starts the kit once before the first test and ends it after the last, since the tests here
// create kit objects such as streams and result buffers.
class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override { odInitialize(&m_services); }
  void TearDown() override { odUninitialize(); }
private:
  // Handed to the kit by address, so it has to live until odUninitialize has run. As a member of
  // the environment it does.
  OdStaticRxObject<OdRxSystemServices> m_services;
};
// Registered while statics are initialised, before the tests run. The test framework takes
// ownership of the environment, so it is not deleted here.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// Writes the variants behind a marker and reads them back in order.
std::vector<CJxResBufVariant> throughFiler(const std::vector<CJxResBufVariant>& values)
{
  OdSmartPtr<OdMemoryStream> stream = OdMemoryStream::createNew();
  OdSmartPtr<OdDbDwgStreamFiler> out = OdDbDwgStreamFiler::createObject(stream.get(), nullptr);
  for (const CJxResBufVariant& v : values) {
    // If a value reads more or fewer bytes than it wrote, the next marker no longer matches and
    // the fault shows at the value before it.
    out->wrInt16(4711);
    v.Write(out.get());
  }
  // Writing leaves the stream at its end, so it has to go back to the start before the second
  // filer reads.
  stream->rewind();
  OdSmartPtr<OdDbDwgStreamFiler> in = OdDbDwgStreamFiler::createObject(stream.get(), nullptr);
  std::vector<CJxResBufVariant> back;
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(in->rdInt16(), 4711);
    // Begins as an integer whatever was written, so Read has to replace the kind as well as the
    // value.
    CJxResBufVariant v(int(0));
    v.Read(in.get());
    back.push_back(v);
  }
  return back;
}

} // namespace

TEST(CJxResBufVariant, EveryTypeThroughAResultBufferAndAFiler)
{
  OdTimeStamp date;
  date.setJulianDay(2460000);
  date.setMsecsPastMidnight(123456);
  // The checks below go by index, so new values belong at the end. Several have a sign or size
  // that a wrong width would lose: -56 has the bits of 200 in a byte, -25536 those of 40000 in 16
  // bits, and 4000000000 is above the largest int.
  const std::vector<CJxResBufVariant> values = {
    CJxResBufVariant(true), CJxResBufVariant((signed char)(-56)), CJxResBufVariant(short(-25536)),
    CJxResBufVariant(int(-2000000000)), CJxResBufVariant(4000000000u), CJxResBufVariant(0.1),
    CJxResBufVariant(OdString(L"simplex.shx")), CJxResBufVariant(OdGePoint2d(1.5, -2)),
    CJxResBufVariant(OdGePoint3d(1, 2, 3)), CJxResBufVariant(OdGeVector3d(0, 0, 1)),
    CJxResBufVariant(date), CJxResBufVariant(CP_ANSI_1252), CJxResBufVariant(OdDb::kLnWtByLwDefault),
    CJxResBufVariant(OdDb::kProxyBoundingBox), CJxResBufVariant(OdString())};
  const std::vector<CJxResBufVariant> back = throughFiler(values);
  // Compares all values, among them the date at index 10 and the empty string at index 14, which
  // are not taken through a result buffer below.
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_TRUE(back[i] == values[i]) << "value " << i;

  EXPECT_EQ(bool(CJxResBufVariant(values[0].GetResBuf(), nullptr)), true);
  EXPECT_EQ((signed char)(CJxResBufVariant(values[1].GetResBuf(), nullptr)), -56);
  // A signed char gets a code of its own, 280, while the short below gets 5003. The code is what
  // lets the constructor tell their kinds apart.
  EXPECT_EQ(values[1].GetResBuf()->restype(), 280);
  EXPECT_EQ(short(CJxResBufVariant(values[2].GetResBuf(), nullptr)), -25536);
  EXPECT_EQ(values[2].GetResBuf()->restype(), 5003);
  EXPECT_EQ(int(CJxResBufVariant(values[3].GetResBuf(), nullptr)), -2000000000);
  EXPECT_EQ((unsigned int)(CJxResBufVariant(values[4].GetResBuf(), nullptr)), 4000000000u);
  EXPECT_EQ(double(CJxResBufVariant(values[5].GetResBuf(), nullptr)), 0.1);
  EXPECT_EQ(OdString(CJxResBufVariant(values[6].GetResBuf(), nullptr)), OdString(L"simplex.shx"));
  EXPECT_EQ(OdGePoint2d(CJxResBufVariant(values[7].GetResBuf(), nullptr)), OdGePoint2d(1.5, -2));
  EXPECT_EQ(values[7].GetResBuf()->restype(), 5002);
  EXPECT_EQ(OdGePoint3d(CJxResBufVariant(values[8].GetResBuf(), nullptr)), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(OdGeVector3d(CJxResBufVariant(values[9].GetResBuf(), nullptr)), OdGeVector3d(0, 0, 1));
  EXPECT_EQ(OdCodePageId(CJxResBufVariant(values[11].GetResBuf(), nullptr)), CP_ANSI_1252);
  EXPECT_EQ(OdDb::LineWeight(CJxResBufVariant(values[12].GetResBuf(), nullptr)), OdDb::kLnWtByLwDefault);
  EXPECT_EQ(OdDb::ProxyImage(CJxResBufVariant(values[13].GetResBuf(), nullptr)), OdDb::kProxyBoundingBox);
}

TEST(CJxResBufVariant, ANaNSurvivesTheFiler)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<CJxResBufVariant> back = throughFiler({CJxResBufVariant(nan)});
  // A NaN is not equal to itself, so the comparison used for the other types could not show that
  // it came through.
  EXPECT_TRUE(std::isnan(double(back[0])));
}

TEST(CJxResBufVariant, ConversionsThatDoNotFitAreRefused)
{
  struct Case {
    CJxResBufVariant value;
    OdResult code;
  };
  // Two refusals are told apart: 40000 is an integer but above 32767, so it is out of range, while
  // a fraction, plain text or a point is no integer at all.
  const Case shorts[] = {
    {CJxResBufVariant(int(40000)), eOutOfRange}, {CJxResBufVariant(2.5), eInvalidResBuf},
    {CJxResBufVariant(OdString(L"abc")), eInvalidResBuf}, {CJxResBufVariant(OdGePoint3d()), eInvalidResBuf},
  };
  for (const Case& c : shorts) {
    try {
      short v = short(c.value);
      // Reached only when the conversion did not throw, which is the failure this loop looks for.
      ADD_FAILURE() << "converted to " << v;
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), c.code);
    }
  }
  EXPECT_EQ(short(CJxResBufVariant(3.0)), 3) << "a whole real is an integer";
  EXPECT_EQ(short(CJxResBufVariant(OdString(L"-12"))), -12) << "text that is a number";
  EXPECT_EQ(double(CJxResBufVariant(short(7))), 7.0);
  // A negative number is refused and does not wrap round to 4294967295.
  EXPECT_THROW((unsigned int)(CJxResBufVariant(int(-1))), OdError);
  // Text converts to a number, but a number does not convert to text.
  EXPECT_THROW(OdString(CJxResBufVariant(short(1))), OdError);
}

TEST(CJxResBufVariant, AResultBufferOfTheKitReadsByItsKind)
{
  OdResBufPtr rb = OdResBuf::newRb(5010, 123456);
  EXPECT_EQ(int(CJxResBufVariant(rb, nullptr)), 123456);
  // The same stored integer type serves several kinds: a 16-bit 2 is read as a proxy image setting
  // because the caller asks for one.
  rb = OdResBuf::newRb(5003);
  rb->setInt16(2);
  EXPECT_EQ(OdDb::ProxyImage(CJxResBufVariant(rb, nullptr)), OdDb::kProxyBoundingBox);
  // A null buffer gives a variant of kind kNone and does not throw.
  EXPECT_EQ(CJxResBufVariant(OdResBufPtr(), nullptr).kind(), CJxResBufVariant::kNone);
}
