// The harness of automated tests: its stack of test contexts and what the
// first and the last of them register, the default context's reports, and
// the picture and text comparisons.
#include "CommandFixture.h"
#include "JxTestUtils.h"
#include <OdEdCommand.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <set>

namespace {

// Drives the harness through its implementation class, so the tests can read its context count and
// registration state as well as use it. Each call of harness() initializes first and then casts
// what GetJxTestUtils() returns. Contexts stay installed from one call to the next, so a test has
// to take off what it put on before the following one starts. The picture and text tests are
// tables: a case holds its input and the exact result, and one body per table checks every case.
CJxTestUtilsImpl& harness()
{
  JxTestUtilsInitialize();
  return *static_cast<CJxTestUtilsImpl*>(GetJxTestUtils());
}

bool commandRegistered()
{
  // Asks the editor's own command registry, so the tests see the effect itself and not just what
  // IsRegistered() says about it.
  return !odedRegCmds()->lookupCmd(OdString(L"JXATF_TR")).isNull();
}

// A context that keeps what it was told.
class RecordingContext : public IJxTestContext {
public:
  CJxDocument* GetJxDocument() const override { return nullptr; }
  // Flattens a report to one string, such as "failed Can't load output: ... /
  // CJxTestUtils::CompareXML", so a test can match its start and its source separately. The number
  // is dropped.
  void ReportStatus(bool success, const CJxString& text, const CJxString& source, unsigned long) override
  {
    reports.push_back((success ? "ok " : "failed ") + text.toQString().toStdString() + " / " +
                      source.toQString().toStdString());
  }
  CJxString GetSourceFolder() const override { return CJxString(L"src"); }
  CJxString GetDestinationFolder() const override { return CJxString(L"dst"); }
  std::vector<std::string> reports;
};

class TestContextStack : public CommandFixture {
protected:
  // Runs after a failed assertion too, so it removes everything a test may have installed. The
  // contexts must go before the fixture ends, since the harness holds the addresses of a and b,
  // which die with it.
  void TearDown() override
  {
    harness().RemoveTestContext(&a);
    harness().RemoveTestContext(&b);
    harness().RemoveDefaultContext();
    CommandFixture::TearDown();
  }
  RecordingContext a, b;
};

TEST_F(TestContextStack, TheSameContextTwiceIsOnTopOnceAndOneRemovalUnregisters)
{
  harness().InstallTestContext(&a);
  harness().InstallTestContext(&b);
  // Installing a again moves it to the top instead of adding an entry, so the count below is 2 and
  // not 3, and a single removal is enough to bring b up.
  harness().InstallTestContext(&a);
  EXPECT_EQ(harness().Context(), &a);
  EXPECT_EQ(harness().GetContextCount(), 2);
  harness().RemoveTestContext(&a);
  EXPECT_EQ(harness().Context(), &b) << "the one below comes on top";
  EXPECT_TRUE(harness().IsRegistered());
  harness().RemoveTestContext(&b);
  EXPECT_EQ(harness().Context(), nullptr);
  EXPECT_FALSE(harness().IsRegistered());
}

TEST_F(TestContextStack, TheFirstContextRegistersTheCommandAndTheLastTakesItAway)
{
  // Holds only if no earlier test left a context installed; otherwise the registration checked
  // below would prove nothing.
  ASSERT_FALSE(commandRegistered());
  harness().InstallTestContext(nullptr);
  EXPECT_FALSE(harness().IsRegistered()) << "a null context is ignored";
  harness().InstallTestContext(&a);
  EXPECT_TRUE(harness().IsRegistered());
  EXPECT_TRUE(commandRegistered());
  harness().InstallTestContext(&b);
  // Here a lies below b, so this takes an entry out from under the top one.
  harness().RemoveTestContext(&a);
  EXPECT_TRUE(commandRegistered()) << "a context is still installed";
  harness().RemoveTestContext(&a);
  EXPECT_EQ(harness().Context(), &b) << "removing an absent context changes nothing";
  harness().RemoveTestContext(&b);
  EXPECT_FALSE(commandRegistered());
}

TEST_F(TestContextStack, TheDefaultContextWritesGreenAndRedLinesToTheActiveDocument)
{
  harness().InstallDefaultContext();
  IJxTestContext* context = harness().Context();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->GetJxDocument(), &doc());
  // The angle brackets test the escaping: put into the HTML as they are, they would be read as a
  // tag and vanish from the plain text checked below.
  context->ReportStatus(true, CJxString(L"drawn <ok>"), CJxString(L"unused"), 7);
  context->ReportStatus(false, CJxString(L"bad"), CJxString(), 0);
  const QString html = doc().Output();
  EXPECT_TRUE(contains(html, "color:#009900")) << text(html);
  EXPECT_TRUE(contains(html, "color:#990000")) << text(html);
  const QString output = QTextDocumentFragment::fromHtml(html).toPlainText();
  EXPECT_TRUE(contains(output, "SUCCESS: drawn <ok>")) << text(output);
  EXPECT_TRUE(contains(output, "FAILURE: bad")) << text(output);
  // A success is written without its source; the source given above must not turn up.
  EXPECT_FALSE(contains(output, "unused")) << text(output);
  harness().RemoveDefaultContext();
  EXPECT_EQ(harness().Context(), nullptr);
  EXPECT_FALSE(harness().IsRegistered());
}

// --- pictures

const QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// A white picture with a vertical line of the colour in the column (none
// when the column is negative).
QImage picture(int column, QRgb colour = kBlack)
{
  // Six rows high, so a line is 6 pixels and two lines in different columns make 12, the counts
  // expected in the table.
  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(kWhite);
  for (int y = 0; column >= 0 && y < image.height(); ++y)
    image.setPixel(column, y, colour);
  return image;
}

// Gives only which colours occur, not where or how often; the counts are checked on their own.
std::set<QRgb> coloursOf(const QImage& image)
{
  std::set<QRgb> colours;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      colours.insert(image.pixel(x, y));
  return colours;
}

struct PictureCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  QImage first, second;
  bool tolerance;  // CompareImagesWithTolerance
  // The background is passed on only in the cases with tolerance.
  int radius, background;
  // Pixels that differ in colour only count as tolerated too: a red line against a blue one gives
  // 0, 6 and 6.
  int differing, tolerated, colourOnly;
  std::set<QRgb> colours;
};

class PictureComparison : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureComparison, CountsAndPaintsTheDifferences)
{
  const PictureCase& c = GetParam();
  // Deliberately of the wrong size and format, so the checks below show that the comparison
  // replaces the picture.
  QImage difference(1, 1, QImage::Format_Mono);
  // The -1 shows up if a count is never written. CompareImages has no colour-only count, so that
  // one starts at the 0 its cases expect.
  int differing = -1, tolerated = -1, colourOnly = 0;
  if (c.tolerance)
    harness().CompareImagesWithTolerance(c.first, c.second, difference, c.radius, c.background, differing, tolerated,
                                         colourOnly);
  else
    harness().CompareImages(c.first, c.second, difference, c.radius, differing, tolerated);
  EXPECT_EQ(differing, c.differing);
  EXPECT_EQ(tolerated, c.tolerated);
  EXPECT_EQ(colourOnly, c.colourOnly);
  // The result takes the first picture's size, also when the second is smaller.
  EXPECT_EQ(difference.size(), c.first.size());
  EXPECT_EQ(difference.format(), QImage::Format_RGB32);
  EXPECT_EQ(coloursOf(difference), c.colours);
}

// A picture of the size filled with the colour.
QImage filled(int width, int height, QRgb colour)
{
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// A picture whose corners are the four colours (top-left, top-right,
// bottom-left, bottom-right) with the colour in the middle.
QImage corners(QRgb tl, QRgb tr, QRgb bl, QRgb br, QRgb middle)
{
  // With 5 by 5 pixels the middle is two away from every corner, so a search of radius 1 around it
  // meets only the green ground and never a corner's colour.
  QImage image(5, 5, QImage::Format_ARGB32);
  image.fill(kGreen);
  image.setPixel(0, 0, tl);
  image.setPixel(4, 0, tr);
  image.setPixel(0, 4, bl);
  image.setPixel(4, 4, br);
  image.setPixel(2, 2, middle);
  return image;
}

// Equal pixels are painted white whatever their colour, which is why Identical expects no black.
// Lines in columns 3 and 4 touch 12 pixels: with radius 1 all are tolerated and green, with radius
// 0 all differ and are red. Colour-only differences are blue. Of a 4 by 4 picture, 16 pixels, a 2
// by 2 one covers 4, which leaves 12 differing.
INSTANTIATE_TEST_SUITE_P(Cases, PictureComparison, ::testing::Values(
  PictureCase{"Identical", picture(3), picture(3), false, 1, 0, 0, 0, 0, {kWhite}},
  // Each of the two columns holds the other's value one pixel away.
  PictureCase{"ShiftedLineWithinTheRadius", picture(3), picture(4), false, 1, 0, 0, 12, 0, {kWhite, kGreen}},
  PictureCase{"ShiftedLineWithoutARadius", picture(3), picture(4), false, 0, 0, 12, 0, 0, {kWhite, kRed}},
  PictureCase{"ShiftedFurtherThanTheRadius", picture(2), picture(5), false, 1, 0, 12, 0, 0, {kWhite, kRed}},
  PictureCase{"OtherColourAtTheSamePlace", picture(3, kRed), picture(3, kBlue), true, 1, 1, 0, 6, 6,
              {kWhite, kBlue}},
  PictureCase{"OtherColourWithoutTheBackgroundTest", picture(3, kRed), picture(3, kBlue), true, 1, 0, 6, 0, 0,
              {kWhite, kRed}},
  PictureCase{"LineInOnePictureOnly", picture(3), picture(-1), true, 1, 1, 6, 0, 0, {kWhite, kRed}},
  PictureCase{"RadiusBelowOneIsOneWithTolerance", picture(3), picture(4), true, 0, 0, 0, 12, 0, {kWhite, kGreen}},
  // Three white corners: white is the background, so black against red in
  // the middle is drawn content of another colour.
  PictureCase{"MostFrequentCornerIsTheBackground", corners(kWhite, kBlack, kWhite, kWhite, kBlack),
              corners(kWhite, kBlack, kWhite, kWhite, kRed), true, 1, 1, 0, 1, 1, {kWhite, kBlue}},
  // Two against two: the top-left corner's colour, black, is the background.
  PictureCase{"ATieGoesToTheTopLeftCorner", corners(kBlack, kWhite, kBlack, kWhite, kBlack),
              corners(kBlack, kWhite, kBlack, kWhite, kRed), true, 1, 1, 1, 0, 0, {kWhite, kRed}},
  // A smaller second picture has no pixels beyond its size: those differ,
  // also where the first is of the value zero.
  PictureCase{"ASmallerSecondPictureDiffersBeyondItsSize", filled(4, 4, 0), filled(2, 2, 0), false, 0, 0, 12, 0, 0,
              {kWhite, kRed}},
  PictureCase{"ASmallerSecondPictureDiffersWithTolerance", filled(4, 4, 0), filled(2, 2, 0), true, 1, 0, 12, 0, 0,
              {kWhite, kRed}}),
  [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// --- text files

struct TextCase {
  const char* name;
  const char* reference;  // null: no such file
  // Null leaves this file unwritten as well.
  const char* output;
  bool equal;
  const char* report;  // the start of the failure report, if any
};

class TextComparisonTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextComparisonTest, ComparesTrimmedLines)
{
  const TextCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Returns the path even when there is no content, so the comparison is handed the name of a file
  // that does not exist.
  auto write = [&](const char* name, const char* content) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (content) {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      // The file closes at the end of this block, which flushes the text before the comparison
      // reads it.
      f.write(content);
    }
    return CJxString(path);
  };
  const CJxString reference = write("reference.xml", c.reference);
  const CJxString output = write("output.xml", c.output);
  RecordingContext context;
  harness().InstallTestContext(&context);
  const bool equal = harness().CompareXML(reference, output, CJxString(L"unused"));
  // The context is local, so it is removed before any check can leave the function.
  harness().RemoveTestContext(&context);
  EXPECT_EQ(equal, c.equal);
  // Equal files must stay silent: success is told by the return value alone.
  if (!c.report) {
    EXPECT_TRUE(context.reports.empty());
    return;
  }
  ASSERT_EQ(context.reports.size(), 1u);
  // A search from the end limited to position 0 finds the text only at the very start.
  EXPECT_EQ(context.reports[0].rfind(c.report, 0), 0u) << context.reports[0];
  EXPECT_NE(context.reports[0].find("/ CJxTestUtils::CompareXML"), std::string::npos) << context.reports[0];
  // A failure to load has to name the file concerned, so MissingOutput looks for output.xml in the
  // report.
  const std::string named = !c.reference ? "reference.xml" : !c.output ? "output.xml" : "";
  EXPECT_NE(context.reports[0].find(named), std::string::npos) << context.reports[0];
}

// Lines are compared as text after trimming: "  <a>" with a tab behind it equals "<a>", while a
// second line break at the end adds a line that trimming cannot remove.
INSTANTIATE_TEST_SUITE_P(Cases, TextComparisonTest, ::testing::Values(
  TextCase{"Same", "<a>\n  <b/>\n</a>\n", "<a>\n  <b/>\n</a>\n", true, nullptr},
  TextCase{"BlanksAroundLinesDoNotCount", "<a>\n  <b/>\n</a>\n", "  <a>\t\n<b/>   \n</a>\n", true, nullptr},
  TextCase{"AnEmptyLineAtTheEndCounts", "<a/>\n", "<a/>\n\n", false, "failed The files are different."},
  TextCase{"CaseCounts", "<a/>\n", "<A/>\n", false, "failed The files are different."},
  TextCase{"MissingReference", nullptr, "<a/>\n", false, "failed Can't load reference: "},
  TextCase{"MissingOutput", "<a/>\n", nullptr, false, "failed Can't load output: "}),
  [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

} // namespace
