// The application's services that need no running program: the language
// of a locale, the line-style pattern rule, picture encodings, the
// background objects over kit backgrounds of no drawing, and the entity
// helper's answers for missing and foreign arguments.
#include "VqApiQtApplication.h"
#include "vqApplication_o.h"
#include "vqBackgrounds_o.h"
#include "vqColor_o.h"
#include "vqEntityHelper_o.h"
#include "vqUtility.h"
#include <OdKit.h>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <memory>

namespace {

// Starts the kit once for a whole suite and stops it after the suite's last test, so tests of a
// derived fixture share one running kit. The tests here that use plain TEST run without it. Kit
// pointers must be locals of a test, as they have to be released before odUninitialize.
class KitStarted : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // The services object begins life with one reference; kOdRxObjAttach makes the pointer take
    // that one over instead of adding a second that nobody would release.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
};

TEST(ApplicationLanguage, ALocaleGivesItsLanguageAndChineseFollowsTheCountry)
{
  struct Case {
    QLocale::Language language;
    QLocale::Country country;
    int expected;
  };
  // Chinese is the language where the country decides: Taiwan and Hong Kong give 8, China gives 9.
  // Catalan in Spain gives 15, so the language counts there and not the country. Swedish and the C
  // locale give 2, the same answer as English.
  const Case cases[] = {
    {QLocale::Chinese, QLocale::Taiwan, 8},  {QLocale::Chinese, QLocale::China, 9},
    {QLocale::Chinese, QLocale::HongKong, 8}, {QLocale::German, QLocale::Germany, 1},
    {QLocale::English, QLocale::UnitedStates, 2}, {QLocale::Turkish, QLocale::Turkey, 3},
    {QLocale::Czech, QLocale::CzechRepublic, 20}, {QLocale::Catalan, QLocale::Spain, 15},
    {QLocale::Swedish, QLocale::Sweden, 2},   {QLocale::C, QLocale::AnyCountry, 2},
  };
  for (Case const& c : cases)
    EXPECT_EQ(vqUtility::LanguageOfLocale(QLocale(c.language, c.country)), c.expected)
      << QLocale(c.language, c.country).name().toStdString();
}

TEST(LineStylePattern, TwoToTwelveNumbersBetweenCommas)
{
  struct Case {
    const char* pattern;
    bool valid;
  };
  // The limits are tested from both sides: two and twelve numbers pass, one and thirteen do not.
  // Zero and negative numbers are valid. An empty field spoils the pattern wherever it stands, so
  // "1,-1," fails for the nothing after its last comma.
  const Case cases[] = {
    {"0.5,-0.25", true},       {"1,-1,0,-1", true},   {"1,2,3,4,5,6,7,8,9,10,11,12", true},
    {"1", false},              {"", false},           {"1,,-1", false},
    {"1,2,3,4,5,6,7,8,9,10,11,12,13", false}, {"1,x", false}, {"1,-1,", false},
  };
  for (Case const& c : cases)
    EXPECT_EQ(vqApplication_o::verifyLineStylePattern(QString::fromLatin1(c.pattern)), c.valid) << c.pattern;
}

TEST(PictureEncoding, EncodingsAppendAndRawBytesAreRedGreenBlueAlphaRowByRow)
{
  // Width and height differ so that a mix-up of rows and columns shows. ARGB32 keeps colours not
  // multiplied by alpha, so 10, 20, 30 at alpha 40 can come back exactly.
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(QColor(10, 20, 30, 40));
  // Pixel (2, 0) is number 2 in row order, so its bytes start at 1 + 2 * 4 = 9, the 1 being the
  // byte already in the list. Pixel (0, 1) is number 3 and starts at 1 + 3 * 4 = 13.
  image.setPixel(2, 0, qRgba(200, 100, 50, 255));
  image.setPixel(0, 1, qRgba(1, 2, 3, 4));
  QList<unsigned char> raw{9};
  vqApplication_o::ConvertImageToRGBA(image, &raw);
  ASSERT_EQ(raw.size(), 1 + 3 * 2 * 4) << "appended after what the list held";
  EXPECT_EQ(raw.mid(1, 4), (QList<unsigned char>{10, 20, 30, 40}));
  EXPECT_EQ(raw.mid(9, 4), (QList<unsigned char>{200, 100, 50, 255})) << "the third pixel of the first row";
  EXPECT_EQ(raw.mid(13, 4), (QList<unsigned char>{1, 2, 3, 4})) << "the first pixel of the second row";

  QList<unsigned char> bytes;
  ASSERT_TRUE(vqApplication_o::ConvertImageToFormat(image, "PNG", &bytes));
  // The length of one encoding, which is also the offset where the second begins. The same picture
  // is encoded twice, so the total must be exactly double.
  const int once = bytes.size();
  ASSERT_TRUE(vqApplication_o::ConvertImageToFormat(image, "PNG", &bytes));
  ASSERT_EQ(bytes.size(), 2 * once) << "both encodings, one after the other";
  // Only the second half is decoded, which shows that the appended part is a complete PNG by
  // itself.
  QByteArray second;
  for (int i = once; i < bytes.size(); ++i)
    second.append(char(bytes[i]));
  EXPECT_EQ(QImage::fromData(second, "PNG").size(), QSize(3, 2));
  // A format that cannot be written must leave the list as it was, hence the size check that
  // follows.
  EXPECT_FALSE(vqApplication_o::ConvertImageToFormat(image, "GIF", &bytes)) << "no GIF writer";
  EXPECT_EQ(bytes.size(), 2 * once);
}

// Background objects over kit backgrounds that belong to no drawing.
class Backgrounds : public KitStarted
{
};

TEST_F(Backgrounds, TwoColourModeReadsAMiddleOfNoneAndLeavingItKeepsTopAndBottom)
{
  OdDbGradientBackgroundPtr kit = OdDbGradientBackground::createObject();
  vqGradientBackground_o gradient(nullptr, kit);
  EXPECT_EQ(gradient.getVqType(), vqGradientBackgroundType);
  // The setters get plain pointers while the unique_ptrs keep ownership, so both colours live
  // until the test ends.
  std::unique_ptr<vqColor_o> red(new vqColor_o(nullptr)), blue(new vqColor_o(nullptr));
  red->SetRGBColor(255, 0, 0);
  blue->SetRGBColor(0, 0, 200);
  ASSERT_TRUE(gradient.put_TopColor(red.get()));
  ASSERT_TRUE(gradient.put_BottomColor(blue.get()));
  EXPECT_TRUE(kit->colorTop().isByColor()) << "written as a true colour though given by index";
  ASSERT_TRUE(gradient.put_UseTwoColors(true));
  bool two = false;
  ASSERT_TRUE(gradient.get_UseTwoColors(&two));
  EXPECT_TRUE(two);
  vqColor* middle = nullptr;
  ASSERT_TRUE(gradient.get_MiddleColor(&middle));
  // The caller owns a colour handed out by a getter. It is taken over before the next assertion,
  // because a failing ASSERT returns at once and would leak it.
  std::unique_ptr<vqObject> ownedMiddle(middle);
  // Minus one cannot be mistaken for the expected 0, so a GetRGB that wrote nothing would be
  // noticed.
  long r = -1, g = -1, b = -1;
  ASSERT_TRUE(middle->GetRGB(&r, &g, &b));
  EXPECT_EQ((QList<long>{r, g, b}), (QList<long>{0, 0, 0}));

  // The colours are read from the kit object itself, so this checks what is stored and not only
  // what the wrapper answers.
  ASSERT_TRUE(gradient.put_UseTwoColors(false));
  ASSERT_TRUE(gradient.get_UseTwoColors(&two));
  EXPECT_FALSE(two);
  EXPECT_EQ(kit->colorTop(), OdCmColor::fromRGB(255, 0, 0)) << "top and bottom untouched";
  EXPECT_EQ(kit->colorBottom(), OdCmColor::fromRGB(0, 0, 200));

  vqColor *a = nullptr, *c = nullptr;
  ASSERT_TRUE(gradient.get_TopColor(&a));
  ASSERT_TRUE(gradient.get_TopColor(&c));
  std::unique_ptr<vqObject> ownedA(a), ownedC(c);
  EXPECT_NE(a, c) << "each reading makes a new colour";
  long r2 = 0, g2 = 0, b2 = 0;
  ASSERT_TRUE(c->GetRGB(&r2, &g2, &b2));
  EXPECT_EQ((QList<long>{r2, g2, b2}), (QList<long>{255, 0, 0}));

  // The comparison is exact, so any rounding between put and get would fail here.
  ASSERT_TRUE(gradient.put_Angle(1.5707963267948966));
  double angle = 0;
  ASSERT_TRUE(gradient.get_Angle(&angle));
  EXPECT_EQ(angle, 1.5707963267948966);
  EXPECT_FALSE(gradient.put_TopColor(nullptr));
  EXPECT_FALSE(gradient.get_TopColor(nullptr));
}

TEST_F(Backgrounds, ImagePositionTakesOneOfThreeAndStretchLeavesTiling)
{
  OdDbImageBackgroundPtr kit = OdDbImageBackground::createObject();
  vqImageBackground_o image(nullptr, kit);
  struct Step {
    int put;
    int answer;
    vqImageBackgroundPosition_e read;
    bool tiling, fit;
  };
  // The steps run in order on one object and each builds on the state before. Tile sets tiling and
  // leaves fit alone; stretch sets fit and leaves tiling alone; centre clears both. Reading looks
  // at tiling first, so stretch after tile still reads as Tile, and reads as Stretch only once
  // centre has cleared tiling. 3 and -1 are refused and change nothing.
  const Step steps[] = {
    {2, 1, vqImageBackgroundPosition_Tile, true, false},
    {1, 1, vqImageBackgroundPosition_Tile, true, true},
    {3, 0, vqImageBackgroundPosition_Tile, true, true},
    {-1, 0, vqImageBackgroundPosition_Tile, true, true},
    {0, 1, vqImageBackgroundPosition_Center, false, false},
    {1, 1, vqImageBackgroundPosition_Stretch, false, true},
    {2, 1, vqImageBackgroundPosition_Tile, true, true},
  };
  for (Step const& s : steps) {
    SCOPED_TRACE(s.put);
    EXPECT_EQ(image.put_Position(vqImageBackgroundPosition_e(s.put)), s.answer);
    // Starts outside the three positions, so a getter that succeeds without writing is caught.
    vqImageBackgroundPosition_e read = vqImageBackgroundPosition_e(-1);
    ASSERT_TRUE(image.get_Position(&read));
    EXPECT_EQ(read, s.read);
    EXPECT_EQ(kit->useTiling(), s.tiling);
    EXPECT_EQ(kit->fitToScreen(), s.fit);
  }
  ASSERT_TRUE(image.put_FileName(QStringLiteral("no/such/picture.png"))) << "the file is not looked at";
  QString name;
  ASSERT_TRUE(image.get_FileName(&name));
  EXPECT_EQ(name, QStringLiteral("no/such/picture.png"));
  EXPECT_FALSE(image.get_OffsetX(nullptr));
}

TEST_F(Backgrounds, TheEntityHelperComparesBackgroundsOfNoDocumentAsDifferent)
{
  OdDbSolidBackgroundPtr kit = OdDbSolidBackground::createObject();
  // Both wrappers hold the same kit object, so the answer "different" below comes from the missing
  // parent and not from the content.
  vqSolidBackground_o one(nullptr, kit), other(nullptr, kit);
  vqEntityHelper_o* helper = vqEntityHelper_o::instance();
  EXPECT_EQ(helper, vqEntityHelper_o::instance());
  EXPECT_EQ(helper->getVqParent(), nullptr);
  EXPECT_TRUE(helper->IsSame(helper));
  // The return value tells whether the comparison could be made, and the flag holds its result.
  // The flag is set to true before the calls so that a false must have been written by them, even
  // by the refused one with a null object.
  bool same = true;
  EXPECT_TRUE(helper->CompareObjects(&one, &other, &same));
  EXPECT_FALSE(same) << "objects without a parent are never the same";
  vqColor_o colour(nullptr);
  same = true;
  EXPECT_TRUE(helper->CompareObjects(&one, &colour, &same)) << "two classes";
  EXPECT_FALSE(same);
  EXPECT_FALSE(helper->CompareObjects(&one, &one, nullptr));
  same = true;
  EXPECT_FALSE(helper->CompareObjects(nullptr, &one, &same));
  EXPECT_FALSE(same);

  // A background is a drawing object but no entity.
  QString handle = QStringLiteral("left over");
  EXPECT_TRUE(helper->GetHandle(&one, &handle));
  // Starts at a real colour so that the null afterwards proves the failed call cleared it.
  vqColor* read = &colour;
  EXPECT_FALSE(helper->GetColor(&one, &read));
  EXPECT_EQ(read, nullptr);
  EXPECT_FALSE(helper->SetLayer(&one, QStringLiteral("0")));
  QString style = QStringLiteral("left over");
  EXPECT_FALSE(helper->GetPrintStyle(&one, &style));
  EXPECT_TRUE(style.isEmpty());
  EXPECT_FALSE(helper->GetHandle(&colour, &handle)) << "a colour is no drawing object";
  EXPECT_TRUE(handle.isEmpty());
}

} // namespace
