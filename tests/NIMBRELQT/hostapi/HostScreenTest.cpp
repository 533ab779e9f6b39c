// The screen operations of a document's host interface without a window:
// snap mode words of keyword lists, temporary vectors from a list (and the
// list that stops them), redraw taking them away, and the tension the
// Catmull-Rom fit gives a segment.
#include "HostTestSupport.h"
#include "JxCatmullRom.h"
#include <CJxInputPointManagerImpl.h>
#include <CJxView.h>

using namespace JxHostTest;

namespace {

class HostScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    api = doc->GetKRTWrapper();
    manager = dynamic_cast<CJxInputPointManagerImpl*>(doc->GetJxUserIO());
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override { Manager().Destroy(); }

  CJxDocumentImpl* doc = nullptr;
  CKRTWrapper* api = nullptr;
  CJxInputPointManagerImpl* manager = nullptr;
};

} // namespace

TEST_F(HostScreen, SnapKeywordListsGiveTheirModeWord)
{
  const struct {
    const wchar_t* text;
    int answer, word;
  } cases[] = {
    {L"end,mid", 5100, 3},        {L"end, mid", -5001, 0},    {L"_non", 5100, 4096},
    {L"end,from", 5100, 2048},    {L"endpoint", 5100, 1},     {L"app", -5001, 0},
    {L"appint", 5100, 1024},      {L"", 5100, 0},             {L"  cen,qua,tan", 5100, 4 | 16 | 256},
    {L"_INT,_PER", 5100, 32 | 128}, {L"pnt,nod", 5100, 8},    {L"nea,none,end", 5100, 4096},
    {L"xyz", -5001, 0},           {L"end,,mid", -5001, 0},
  };
  for (const auto& c : cases) {
    int word = -1;
    EXPECT_EQ(api->krt_getsnapmodeW(c.text, &word), c.answer) << jxNarrowText(c.text);
    EXPECT_EQ(word, c.word) << jxNarrowText(c.text);
  }
  int word = -1;
  EXPECT_EQ(api->krt_getsnapmodeA("end,int", &word), 5100);
  EXPECT_EQ(word, 33);
  EXPECT_EQ(api->krt_getsnapmodeW(nullptr, &word), -5001);
}

TEST_F(HostScreen, AVectorListStoresItsPairsUntilAnEntryThatIsNeitherPointNorColour)
{
  manager->ClearGrVecs();
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {2, 0, 0}, e[3] = {3, 0, 0};
  krt_resbufW* list = api->krt_buildlistW(5003, 1, 5009, a, 5009, b, 5003, 3, 5009, c, 5009, e, 5004, 0.5, 5009, a,
                                          5009, b, 0);
  ASSERT_NE(list, nullptr);
  const double move[4][4] = {{1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(api->krt_grvecsW(list, move), -5001);
  api->krt_relrbW(list);
  ASSERT_EQ(manager->GetGrVecs().size(), 2u);
  EXPECT_EQ(manager->GetGrVecs()[0].color, 1);
  EXPECT_EQ(manager->GetGrVecs()[1].color, 3);
  EXPECT_TRUE(manager->GetGrVecs()[1].from.isEqualTo(OdGePoint3d(12, 20, 0)));
  EXPECT_TRUE(manager->GetGrVecs()[1].to.isEqualTo(OdGePoint3d(13, 20, 0)));
  EXPECT_EQ(api->krt_grvecsW(nullptr, nullptr), 5100);
  EXPECT_EQ(api->krt_grdraw(a, b, 5, 1), 5100);
  EXPECT_EQ(manager->GetGrVecs().size(), 3u);
  EXPECT_TRUE(manager->GetGrVecs()[2].highlight);
  EXPECT_EQ(api->krt_redraw(nullptr, 0), 5100);
  EXPECT_TRUE(manager->GetGrVecs().empty());
}

TEST(CatmullRom, ASegmentsTensionFallsWithTheRatioOfItsSpans)
{
  const struct {
    double previous;  // length of the span before the segment
    double tension;
    double expected;
  } cases[] = {{20, 1, 0.1}, {11, 1, 0.1}, {10, 1, 0.25}, {6, 1, 0.25}, {5, 1, 0.5},
               {3, 1, 0.5},  {2, 1, 1},    {0, 0.5, 0.5}, {20, 0.5, 0.05}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(JxCatmullRom::SegmentTension(OdGePoint2d(-c.previous, 0), OdGePoint2d(0, 0), OdGePoint2d(1, 0),
                                                  c.tension),
                     c.expected)
      << c.previous;
  // The density table, any other index the fifth step.
  const struct {
    int density;
    double step;
    size_t points;
  } steps[] = {{0, 0.01, 100}, {1, 0.02, 50}, {2, 0.04, 25}, {3, 0.05, 20}, {4, 0.1, 11},
               {5, 0.2, 5},    {6, 0.5, 2},   {9, 0.05, 20}, {-1, 0.05, 20}};
  const std::vector<OdGePoint2d> four = {OdGePoint2d(0, 0), OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)};
  for (const auto& s : steps) {
    EXPECT_DOUBLE_EQ(JxCatmullRom::Step(s.density), s.step);
    // One segment's points by the added-up step, then its third point.
    EXPECT_EQ(JxCatmullRom::Points(four, s.step, 0.5).size(), s.points + 1) << s.density;
  }
  EXPECT_TRUE(JxCatmullRom::Points({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0)}, 0.1, 0.5).empty());
}

TEST_F(HostScreen, ViewportsAreNumberedFromZeroInModelSpaceAndViewsAreSetByDocumentNumber)
{
  short number = -1, viewport = -1;
  ASSERT_EQ(api->krt_setactvport(doc->GetJxNumber(), 0), 5100);
  ASSERT_EQ(api->krt_getactvport(&number, &viewport), 5100);
  EXPECT_EQ(number, doc->GetJxNumber());
  // The raw CVPORT: the first tiled viewport is 2.
  EXPECT_EQ(viewport, 2);
  EXPECT_EQ(api->krt_setactvport(short(number + 100), 0), -5001);
  // An empty drawing has no extents: nothing to zoom, still done.
  EXPECT_EQ(api->krt_zoomext(number, 0), 5100);
  EXPECT_EQ(api->krt_zoomext(short(number + 100), 0), -5001);

  // A view record of a layout (flags 1) is refused on the model tab, and so
  // is a viewport beyond 3 anywhere.
  krt_resbufW* layoutView = api->krt_buildlistW(5020, L"VIEW", 2, L"V1", 70, 1, 0);
  ASSERT_NE(layoutView, nullptr);
  EXPECT_EQ(api->krt_setviewW(layoutView, 0), -5001);
  api->krt_relrbW(layoutView);
  krt_resbufW* modelView = api->krt_buildlistW(5020, L"VIEW", 2, L"V1", 70, 0, 0);
  ASSERT_NE(modelView, nullptr);
  EXPECT_EQ(api->krt_setviewW(modelView, 4), -5001);
  api->krt_relrbW(modelView);
  EXPECT_EQ(api->krt_setviewW(nullptr, 0), -5001);

  // A 3D view is set (and said so); the drawing is shown in plan with the
  // height asked for.
  const double direction[3] = {0, 0, 2}, up[3] = {0, 1, 0}, offset[3] = {0, 0, 0};
  EXPECT_EQ(api->krt_set3dview(number, 0, direction, up, offset, 40), 5100);
  CJxView* view = doc->GetActiveJxView();
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR(std::max(view->fieldHeight(), view->fieldWidth() * view->GetHeight() / view->GetWidth()), 40, 1e-6);
  const double none[3] = {0, 0, 0};
  EXPECT_EQ(api->krt_set3dview(number, 0, none, up, offset, 40), -5001);
  EXPECT_EQ(api->krt_set3dview(number, 1, direction, up, offset, 40), -5001);
  int cursor = 0;
  EXPECT_EQ(api->krt_setcursor(number, 1), -5001);
  EXPECT_EQ(api->krt_getcursor(number, &cursor), -5001);
}

TEST_F(HostScreen, WithoutAMainWindowTheGraphicsScreenCannotBeShownAndTheRestIsDone)
{
  CJxSystemServices* services = GetJxSystemServices();
  ASSERT_NE(services, nullptr);
  if (services->GetMainFrame())
    GTEST_SKIP() << "a main window is there";
  EXPECT_EQ(api->krt_graphscr(), -5001);
  EXPECT_EQ(api->krt_textscr(), 5100);
  EXPECT_EQ(api->krt_cleartextscr(), 5100);
  EXPECT_EQ(api->krt_set_progress_state(50), 5100);
  EXPECT_EQ(api->krt_regen(), 5100);
}

TEST_F(HostScreen, TheBoxOfASetOrAnEntityAndTheStatusTexts)
{
  auto addLine = [this](const OdGePoint3d& a, const OdGePoint3d& b, krt_name out) {
    const double p[3] = {a.x, a.y, a.z}, q[3] = {b.x, b.y, b.z};
    krt_resbufW* list = api->krt_buildlistW(5020, L"LINE", 10, p, 11, q, 0);
    ASSERT_EQ(api->krt_entmakeW(list), 5100);
    api->krt_relrbW(list);
    ASSERT_EQ(api->krt_entlast(out), 5100);
  };
  krt_name first = {0, 0}, second = {0, 0}, ss = {0, 0};
  addLine(OdGePoint3d(1, 2, 0), OdGePoint3d(4, 3, 0), first);
  addLine(OdGePoint3d(-5, 7, 1), OdGePoint3d(0, 8, 0), second);
  double low[3], high[3];
  ASSERT_EQ(api->krt_boundingbox(first, low, high), 5100);
  EXPECT_EQ(std::vector<double>(low, low + 3), (std::vector<double>{1, 2, 0}));
  EXPECT_EQ(std::vector<double>(high, high + 3), (std::vector<double>{4, 3, 0}));
  ASSERT_EQ(api->krt_ssadd(first, nullptr, ss), 5100);
  krt_name same = {0, 0};
  ASSERT_EQ(api->krt_ssadd(second, ss, same), 5100);
  ASSERT_EQ(api->krt_boundingbox(ss, low, high), 5100);
  EXPECT_EQ(std::vector<double>(low, low + 3), (std::vector<double>{-5, 2, 0}));
  EXPECT_EQ(std::vector<double>(high, high + 3), (std::vector<double>{4, 8, 1}));
  api->krt_ssfree(ss);
  // A freed set's name reaches no set: read as an entity name it is none.
  EXPECT_NE(api->krt_boundingbox(ss, low, high), 5100);

  const int status = -2, modeMacro = -1, other = 5;
  EXPECT_EQ(api->krt_grtextW(L"ready", &status, 0), 5100);
  EXPECT_EQ(api->krt_grtextW(L"$(getvar,clayer)", &modeMacro, 0), 5100);
  krt_resbufW value{};
  ASSERT_EQ(api->krt_getvarW(L"MODEMACRO", &value), 5100);
  ASSERT_EQ(value.restype, 5005);
  EXPECT_EQ(std::wstring(value.resval.rstring), L"$(getvar,clayer)");
  api->krt_free(value.resval.rstring);
  EXPECT_EQ(api->krt_grtextW(L"x", &other, 0), 5019);
  EXPECT_EQ(api->krt_grtextW(L"x", nullptr, 0), 5019);
}
