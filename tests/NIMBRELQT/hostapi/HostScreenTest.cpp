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

// The three pointers are looked up anew for each test. The manager is the document's own user IO
// object, so what a call on api stores can be read back there.
class HostScreen : public ::testing::Test {
protected:
  // An assertion that fails here keeps the test body from running, so the bodies use the three
  // pointers without checking them. TearDown still runs.
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    api = doc->GetKRTWrapper();
    // The cast gives null if the document's user IO is of another class, and the assertion below
    // then stops the test.
    manager = dynamic_cast<CJxInputPointManagerImpl*>(doc->GetJxUserIO());
    ASSERT_NE(manager, nullptr);
  }
  // The fixture deletes none of its pointers itself. They must not be used once Destroy has run.
  void TearDown() override { Manager().Destroy(); }

  CJxDocumentImpl* doc = nullptr;
  CKRTWrapper* api = nullptr;
  CJxInputPointManagerImpl* manager = nullptr;
};

} // namespace

// Each keyword stands for one bit and a list gives their sum. One unknown or empty item spoils the
// whole list, and the word is then 0. "none" is the exception to the sum: "nea,none,end" gives
// 4096 alone.
TEST_F(HostScreen, SnapKeywordListsGiveTheirModeWord)
{
  // Spaces may lead the list but not follow a comma. An underscore and capitals are accepted:
  // "_INT,_PER" gives 32 + 128 = 160. A longer spelling such as "endpoint" works, yet "app" is
  // refused where "appint" is known. An empty list succeeds with 0.
  const struct {
    const wchar_t* text;
    int answer, word;
  } cases[] = {
    {L"end,mid", 5100, 3},        {L"end, mid", -5001, 0},    {L"_non", 5100, 4096},
    {L"end,from", 5100, 2048},    {L"endpoint", 5100, 1},     {L"app", -5001, 0},
    {L"appint", 5100, 1024},      {L"", 5100, 0},             {L"  cen,qua,tan", 5100, 4 | 16 | 256},
    {L"_INT,_PER", 5100, 32 | 128}, {L"pnt,nod", 5100, 8},    {L"nea,none,end", 5100, 4096},
    {L"xyz", -5001, 0},           {L"end,,mid", -5001, 0},   {L"end,", -5001, 0},
    {L",end", -5001, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1 shows that a refused list writes 0 to the word and does not just leave it
    // alone.
    int word = -1;
    EXPECT_EQ(api->krt_getsnapmodeW(c.text, &word), c.answer) << jxNarrowText(c.text);
    EXPECT_EQ(word, c.word) << jxNarrowText(c.text);
  }
  int word = -1;
  // The narrow twin must give the same sum: 1 for "end" and 32 for "int" make 33.
  EXPECT_EQ(api->krt_getsnapmodeA("end,int", &word), 5100);
  EXPECT_EQ(word, 33);
  EXPECT_EQ(api->krt_getsnapmodeW(nullptr, &word), -5001);
}

// Pairs are stored while the list is being read, so an error further on does not take back those
// already stored. The test also follows the vectors through grdraw to the redraw that clears them.
TEST_F(HostScreen, AVectorListStoresItsPairsUntilAnEntryThatIsNeitherPointNorColour)
{
  // The sizes checked below are absolute, so the store has to start empty.
  manager->ClearGrVecs();
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {2, 0, 0}, e[3] = {3, 0, 0};
  // Each type number tells the variadic call how to read the argument after it, so 0.5 must be a
  // double and the final 0 must end the list. Colour 1 goes with a-b and colour 3 with c-e. The
  // real 0.5 then stops the reading, so the last pair a-b is not stored.
  krt_resbufW* list = api->krt_buildlistW(5003, 1, 5009, a, 5009, b, 5003, 3, 5009, c, 5009, e, 5004, 0.5, 5009, a,
                                          5009, b, 0);
  ASSERT_NE(list, nullptr);
  // The shift stands in the last column, so a point is multiplied as a column vector: c at (2, 0,
  // 0) lands on (12, 20, 0) and e on (13, 20, 0).
  const double move[4][4] = {{1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(api->krt_grvecsW(list, move), -5001);
  api->krt_relrbW(list);
  ASSERT_EQ(manager->GetGrVecs().size(), 2u);
  EXPECT_EQ(manager->GetGrVecs()[0].color, 1);
  EXPECT_EQ(manager->GetGrVecs()[1].color, 3);
  EXPECT_TRUE(manager->GetGrVecs()[1].from.isEqualTo(OdGePoint3d(12, 20, 0)));
  EXPECT_TRUE(manager->GetGrVecs()[1].to.isEqualTo(OdGePoint3d(13, 20, 0)));
  // A null list counts as done and changes nothing: the size of 3 below is the two stored pairs
  // plus the one from grdraw.
  EXPECT_EQ(api->krt_grvecsW(nullptr, nullptr), 5100);
  // The last argument, 1, is what sets the highlight flag checked below.
  EXPECT_EQ(api->krt_grdraw(a, b, 5, 1), 5100);
  EXPECT_EQ(manager->GetGrVecs().size(), 3u);
  EXPECT_TRUE(manager->GetGrVecs()[2].highlight);
  // A null name with mode 0 means the whole display, which drops the temporary vectors.
  EXPECT_EQ(api->krt_redraw(nullptr, 0), 5100);
  EXPECT_TRUE(manager->GetGrVecs().empty());
}

// The segment has length 1, so the previous length is also the ratio of the spans. The ratio picks
// a factor that multiplies the given tension: 20 picks 0.1, and with a tension of 0.5 this gives
// 0.05.
TEST(CatmullRom, ASegmentsTensionFallsWithTheRatioOfItsSpans)
{
  const struct {
    // The limits belong to the milder side: 10 still gets 0.25 while 11 gets 0.1, 5 gets 0.5 and 2
    // gets the full tension. A length of 0, where two points coincide, also keeps the full
    // tension.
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
    // The count depends on rounding, because the step is added up. Ten additions of 0.1 in doubles
    // end just below 1, so one more point is made and the count is 11, not 10. Computing the
    // parameter by multiplication could change these numbers.
    size_t points;
  } steps[] = {{0, 0.01, 100}, {1, 0.02, 50}, {2, 0.04, 25}, {3, 0.05, 20}, {4, 0.1, 11},
               {5, 0.2, 5},    {6, 0.5, 2},   {9, 0.05, 20}, {-1, 0.05, 20}};
  // Four points give one segment, between the two inner ones; the outer ones only shape it. Here
  // the first point is doubled, so the span before the segment has length 0.
  const std::vector<OdGePoint2d> four = {OdGePoint2d(0, 0), OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)};
  for (const auto& s : steps) {
    EXPECT_DOUBLE_EQ(JxCatmullRom::Step(s.density), s.step);
    // One segment's points by the added-up step, then its third point.
    EXPECT_EQ(JxCatmullRom::Points(four, s.step, 0.5).size(), s.points + 1) << s.density;
  }
  // With three points there is no segment that has a neighbour on both sides, so the result is
  // empty.
  EXPECT_TRUE(JxCatmullRom::Points({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0)}, 0.1, 0.5).empty());
}

// The number passed in and the number read back are not on the same scale: viewport 0 is set, and
// 2 is read as the active one.
TEST_F(HostScreen, ViewportsAreNumberedFromZeroInModelSpaceAndViewsAreSetByDocumentNumber)
{
  short number = -1, viewport = -1;
  ASSERT_EQ(api->krt_setactvport(doc->GetJxNumber(), 0), 5100);
  ASSERT_EQ(api->krt_getactvport(&number, &viewport), 5100);
  EXPECT_EQ(number, doc->GetJxNumber());
  // The raw CVPORT: the first tiled viewport is 2.
  EXPECT_EQ(viewport, 2);
  // The sum is an int, so it is cast back to the short that the call takes. A number 100 higher
  // serves as one that belongs to no document.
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
  // The record itself is now one for model space, so the refusal comes from viewport 4 alone.
  EXPECT_EQ(api->krt_setviewW(modelView, 4), -5001);
  api->krt_relrbW(modelView);
  EXPECT_EQ(api->krt_setviewW(nullptr, 0), -5001);

  // A 3D view is set (and said so); the drawing is shown in plan with the
  // height asked for.
  const double direction[3] = {0, 0, 2}, up[3] = {0, 1, 0}, offset[3] = {0, 0, 0};
  // The direction has length 2 on purpose: it need not be a unit vector.
  EXPECT_EQ(api->krt_set3dview(number, 0, direction, up, offset, 40), 5100);
  CJxView* view = doc->GetActiveJxView();
  ASSERT_NE(view, nullptr);
  // The field of the view may have another shape than the window, so the height really shown is
  // the greater of the field's own height and the one its width calls for. A field 20 high and 80
  // wide in a window twice as wide as high shows 80 / 2 = 40.
  EXPECT_NEAR(std::max(view->fieldHeight(), view->fieldWidth() * view->GetHeight() / view->GetWidth()), 40, 1e-6);
  // A direction of length zero points nowhere and is refused, though everything else is as in the
  // call that succeeded.
  const double none[3] = {0, 0, 0};
  EXPECT_EQ(api->krt_set3dview(number, 0, none, up, offset, 40), -5001);
  // Only the viewport differs from the call that succeeded: 1 is refused where 0 was taken.
  EXPECT_EQ(api->krt_set3dview(number, 1, direction, up, offset, 40), -5001);
  int cursor = 0;
  EXPECT_EQ(api->krt_setcursor(number, 1), -5001);
  EXPECT_EQ(api->krt_getcursor(number, &cursor), -5001);
}

TEST_F(HostScreen, WithoutAMainWindowTheGraphicsScreenCannotBeShownAndTheRestIsDone)
{
  CJxSystemServices* services = GetJxSystemServices();
  ASSERT_NE(services, nullptr);
  // The skip leaves the test body at once, so the answers below are only asked for when there is
  // no main window.
  if (services->GetMainFrame())
    GTEST_SKIP() << "a main window is there";
  EXPECT_EQ(api->krt_graphscr(), -5001);
  EXPECT_EQ(api->krt_textscr(), 5100);
  EXPECT_EQ(api->krt_cleartextscr(), 5100);
  EXPECT_EQ(api->krt_set_progress_state(50), 5100);
  EXPECT_EQ(api->krt_regen(), 5100);
}

// Covers the box of one entity, of no name, of a set and of a freed set, then the texts sent to
// the status line and to MODEMACRO.
TEST_F(HostScreen, TheBoxOfASetOrAnEntityAndTheStatusTexts)
{
  // krt_name is an array type, so out is a pointer and the caller's name is filled. An assertion
  // that fails in here leaves only the lambda, not the test.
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
  // A name of two zero words is no name: the extents the drawing keeps.
  const krt_name none = {0, 0};
  ASSERT_EQ(api->krt_boundingbox(none, low, high), 5100);
  // With no set given, ssadd makes a new one and writes its name to ss. The next call adds to that
  // set, so ss then holds both lines.
  ASSERT_EQ(api->krt_ssadd(first, nullptr, ss), 5100);
  krt_name same = {0, 0};
  ASSERT_EQ(api->krt_ssadd(second, ss, same), 5100);
  ASSERT_EQ(api->krt_boundingbox(ss, low, high), 5100);
  // The corners are taken axis by axis over both lines: the lowest x is -5 from the second and the
  // lowest y is 2 from the first. The highest corner likewise mixes 4 from the first with 8 and 1
  // from the second.
  EXPECT_EQ(std::vector<double>(low, low + 3), (std::vector<double>{-5, 2, 0}));
  EXPECT_EQ(std::vector<double>(high, high + 3), (std::vector<double>{4, 8, 1}));
  api->krt_ssfree(ss);
  // A freed set's name reaches no set: read as an entity name it is none.
  EXPECT_NE(api->krt_boundingbox(ss, low, high), 5100);

  // The mode is passed by address, so it can be absent. An unknown mode and a missing one get the
  // same answer, 5019, which differs from the usual -5001.
  const int status = -2, modeMacro = -1, other = 5;
  EXPECT_EQ(api->krt_grtextW(L"ready", &status, 0), 5100);
  // The macro is stored as written: MODEMACRO gives back the expression, not its result.
  EXPECT_EQ(api->krt_grtextW(L"$(getvar,clayer)", &modeMacro, 0), 5100);
  krt_resbufW value{};
  ASSERT_EQ(api->krt_getvarW(L"MODEMACRO", &value), 5100);
  ASSERT_EQ(value.restype, 5005);
  EXPECT_EQ(std::wstring(value.resval.rstring), L"$(getvar,clayer)");
  // The string of a variable read this way belongs to the caller and must be freed, but only after
  // the comparison above.
  api->krt_free(value.resval.rstring);
  EXPECT_EQ(api->krt_grtextW(L"x", &other, 0), 5019);
  EXPECT_EQ(api->krt_grtextW(L"x", nullptr, 0), 5019);
}

namespace {
// Serves the redraw test further down as the name of no entity, which stands for the whole
// display.
krt_name g_none = {0, 0};
} // namespace

TEST_F(HostScreen, ATextBoxGrowsWithTheTextAndItsHeightAndIgnoresTheEntitysIdentity)
{
  // Frees the list after measuring, so that each call can build its list in place.
  auto box = [this](krt_resbufW* list, double* low, double* high) {
    const int rc = api->krt_textboxW(list, low, high);
    api->krt_relrbW(list);
    return rc;
  };
  double low[3], high[3], low2[3], high2[3];
  ASSERT_EQ(box(api->krt_buildlistW(1, L"ABC", 40, 2.0, 0), low, high), 5100);
  EXPECT_NEAR(low[0], 0, 0.25);
  EXPECT_LE(low[1], 0.0);
  EXPECT_NEAR(high[1], 2.0, 0.1) << "capitals as high as the text";
  EXPECT_GT(high[0], 2.0);
  // Twice the characters, twice as long; twice the height, twice as big.
  ASSERT_EQ(box(api->krt_buildlistW(1, L"ABCABC", 40, 2.0, 0), low2, high2), 5100);
  EXPECT_NEAR(high2[0] - low2[0], 2 * (high[0] - low[0]), 0.3);
  ASSERT_EQ(box(api->krt_buildlistW(1, L"ABC", 40, 4.0, 0), low2, high2), 5100);
  // The low edge may lie below the base line, so the full heights are compared, not the high edges
  // alone.
  EXPECT_NEAR(high2[1] - low2[1], 2 * (high[1] - low[1]), 1e-6);
  // An entity's name, handle and place in the list of a text already drawn
  // elsewhere change nothing: the box is at the origin, unturned.
  const double at[3] = {100, 50, 0};
  // Text and height are those of the first box, which low and high still hold. Only the place, the
  // turn of 1 radian and the handle are new, and none may show in the result.
  krt_resbufW* list = api->krt_buildlistW(5020, L"TEXT", 10, at, 50, 1.0, 1, L"ABC", 40, 2.0, 5, L"2F", 0);
  ASSERT_EQ(box(list, low2, high2), 5100);
  EXPECT_NEAR(low2[0], low[0], 1e-9);
  EXPECT_NEAR(high2[0], high[0], 1e-9);
  EXPECT_NEAR(high2[1], high[1], 1e-9);
  // Nothing to measure, or nowhere to write it.
  EXPECT_EQ(box(api->krt_buildlistW(1, L"", 0), low2, high2), -5001);
  EXPECT_EQ(api->krt_textboxW(nullptr, nullptr, high2), -5001);
}

// Refused calls must leave the trackers as they were, an accepted mode adds one tracker, and a
// second mode replaces it.
TEST_F(HostScreen, TheDragModesRubberBandFollowsTheCursorUntilItsExit)
{
  if (!doc->GetActiveJxView())
    GTEST_SKIP() << "no view";
  const double first[3] = {0, 0, 0}, second[3] = {5, 5, 0}, third[3] = {9, 9, 0};
  // The points are released right after the call, so the rubber band checked later cannot lean on
  // the list.
  auto mode = [this](int m, krt_resbufW* points) {
    const int rc = api->krt_init_dragmodeW(m, points);
    api->krt_relrbW(points);
    return rc;
  };
  // Counts are compared with this number, as the manager may already have trackers of its own.
  const size_t before = manager->GetTrackers().size();
  EXPECT_EQ(mode(1, nullptr), -5001) << "a line needs its first point";
  EXPECT_EQ(mode(3, api->krt_buildlistW(5009, first, 0)), -5001);
  // Mode 1 takes one point but not three, and the next call shows that an entry other than a point
  // is refused as well.
  EXPECT_EQ(mode(1, api->krt_buildlistW(5009, first, 5009, second, 5009, third, 0)), -5001);
  EXPECT_EQ(mode(1, api->krt_buildlistW(5009, first, 5003, 1, 0)), -5001);
  EXPECT_EQ(manager->GetTrackers().size(), before);

  ASSERT_EQ(mode(2, api->krt_buildlistW(5009, second, 0)), 5100);
  // The cursor has to be set before the update, because the segments read below must reach the new
  // position.
  manager->SetCursorPoint(OdGePoint3d(8, 9, 0));
  manager->UpdateTrackers(nullptr);
  ASSERT_EQ(manager->GetTrackers().size(), before + 1);
  std::vector<OdGePoint3d> segments = manager->GetTrackerSegments();
  // Segments are stored as pairs of ends, so four sides make 8 points. Point 3 ends the second
  // side, which is the corner opposite the start.
  ASSERT_EQ(segments.size(), 8u) << "a rectangle from the first point to the cursor";
  EXPECT_TRUE(segments[0].isEqualTo(OdGePoint3d(5, 5, 0)));
  EXPECT_TRUE(segments[3].isEqualTo(OdGePoint3d(8, 9, 0)));
  // A new mode takes the place of the old one.
  ASSERT_EQ(mode(1, api->krt_buildlistW(5009, first, 0)), 5100);
  EXPECT_EQ(manager->GetTrackers().size(), before + 1);
  EXPECT_EQ(manager->GetTrackerSegments().size(), 2u);
  EXPECT_EQ(api->krt_exit_dragmode(), 5100);
  EXPECT_EQ(manager->GetTrackers().size(), before);
  EXPECT_EQ(manager->GetDragMode(), -1);
}

// Leaving an entity out and lighting it are two separate states: each mode changes one of them and
// keeps the other, and only the redraw of the whole display resets both.
TEST_F(HostScreen, RedrawModesLeaveOutOrLightOneEntityUntilTheWholeDisplayIsRedrawn)
{
  const double a[3] = {0, 0, 0}, b[3] = {3, 4, 0};
  krt_resbufW* list = api->krt_buildlistW(5020, L"LINE", 10, a, 11, b, 0);
  ASSERT_EQ(api->krt_entmakeW(list), 5100);
  api->krt_relrbW(list);
  krt_name line = {0, 0};
  ASSERT_EQ(api->krt_entlast(line), 5100);
  OdDbObjectId id;
  ASSERT_EQ(CJxAPI::GetObjectId(line, id), 5100);
  // Both lambdas ask the manager anew at each call, so they show the state after the latest
  // redraw.
  auto undrawn = [&] { return manager->GetUndrawn().count(static_cast<OdDbStub*>(id)) == 1; };
  auto lit = [&] {
    const std::vector<OdDbObjectId>& ids = manager->GetRedrawHighlighted();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };

  // The order matters, as each step starts from the state the last one left: 2 hides, 3 lights
  // while still hidden, 1 shows again but stays lit, and 4 puts the light out. Mode 7 is answered
  // as done and changes nothing. The closing 2 leaves something for the full redraw to undo.
  const struct {
    int mode;
    bool undrawn, lit;
  } steps[] = {{2, true, false}, {3, true, true}, {1, false, true}, {4, false, false}, {7, false, false},
               {2, true, false}};
  for (const auto& s : steps) {
    EXPECT_EQ(api->krt_redraw(line, s.mode), 5100) << s.mode;
    EXPECT_EQ(undrawn(), s.undrawn) << s.mode;
    EXPECT_EQ(lit(), s.lit) << s.mode;
  }
  // Together with the last step this makes the line both hidden and lit, so the checks below test
  // both resets.
  api->krt_redraw(line, 3);
  EXPECT_EQ(api->krt_redraw(g_none, 0), 5100);
  EXPECT_FALSE(undrawn());
  EXPECT_FALSE(lit());
}

TEST_F(HostScreen, CurvesAreFlatOrNotAndAreSeenAlongADirection)
{
  auto make = [this](krt_resbufW* list, krt_name out) {
    ASSERT_EQ(api->krt_entmakeW(list), 5100);
    api->krt_relrbW(list);
    ASSERT_EQ(api->krt_entlast(out), 5100);
  };
  const double o[3] = {0, 0, 0}, x10[3] = {10, 0, 0};
  krt_name line = {0, 0}, arc = {0, 0}, circle = {0, 0};
  make(api->krt_buildlistW(5020, L"LINE", 10, o, 11, x10, 0), line);
  // Angles of entity lists are radians: a quarter from 0 to pi/2.
  make(api->krt_buildlistW(5020, L"ARC", 10, o, 40, 5.0, 50, 0.0, 51, M_PI / 2, 0), arc);
  make(api->krt_buildlistW(5020, L"CIRCLE", 10, o, 40, 5.0, 0), circle);

  // The curve is held by pointer because an array such as krt_name cannot be copied into the
  // table.
  const struct {
    krt_name* curve;
    // The point travels along the direction until it is nearest the curve. From (5, 5, 5) along
    // (0, 1, 1), five steps back give (5, 0, 0), on the line itself. For the arc seen from (-10,
    // 0), the end (0, 5) is about 11.2 away and the end (5, 0) is 15, so the first one wins.
    double point[3], direction[3];
    int extend;
    double answer[3];
  } cases[] = {
    {&line, {5, 5, 5}, {0, 0, 1}, 0, {5, 0, 0}},        // seen from above
    {&line, {5, 5, 5}, {0, 1, 1}, 0, {5, 0, 0}},        // along the slant the point falls on the line
    {&line, {20, 0, 3}, {0, 0, 1}, 0, {10, 0, 0}},      // beyond the end: the end
    {&line, {20, 0, 3}, {0, 0, 1}, 1, {20, 0, 0}},      // extended
    {&circle, {10, 0, 7}, {0, 0, 1}, 0, {5, 0, 0}},
    {&arc, {-10, 0, 3}, {0, 0, 1}, 0, {0, 5, 0}},       // the nearer end of the quarter
    {&arc, {-10, 0, 3}, {0, 0, 1}, 1, {-5, 0, 0}},      // as its circle
  };
  for (const auto& c : cases) {
    double out[3] = {-1, -1, -1};
    ASSERT_EQ(api->krt_curve_getclosestpointtoprojection(*c.curve, c.point, c.direction, c.extend, out), 5100);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(out[i], c.answer[i], 1e-6) << c.point[0] << "," << c.point[1] << " extend " << c.extend;
  }
  const double zero[3] = {0, 0, 0};
  double out[3];
  // A direction of no length and a missing one are both refused, since neither says where to look
  // from.
  EXPECT_EQ(api->krt_curve_getclosestpointtoprojection(line, x10, zero, 0, out), -5001);
  EXPECT_EQ(api->krt_curve_getclosestpointtoprojection(line, x10, nullptr, 0, out), -5001);

  int planar = -1;
  ASSERT_EQ(api->krt_curve_isplanar(circle, &planar), 5100);
  EXPECT_EQ(planar, 1);
  // A straight line lies in many planes and still counts as flat.
  ASSERT_EQ(api->krt_curve_isplanar(line, &planar), 5100);
  EXPECT_EQ(planar, 1);
  // A 3D polyline up a corner is not flat; along a square it is.
  auto entmake = [this](krt_resbufW* list) {
    const int rc = api->krt_entmakeW(list);
    api->krt_relrbW(list);
    return rc;
  };
  // A polyline is made in several calls: the header, one call for each vertex, then SEQEND. The
  // name is asked for only after SEQEND, when the entity is complete. Flag 8 in the header and 32
  // in each vertex mark it as 3D.
  auto polyline3d = [&](std::vector<OdGePoint3d> corners, krt_name out) {
    ASSERT_EQ(entmake(api->krt_buildlistW(5020, L"POLYLINE", 66, 1, 70, 8, 10, zero, 0)), 5100);
    for (const OdGePoint3d& p : corners) {
      const double q[3] = {p.x, p.y, p.z};
      ASSERT_EQ(entmake(api->krt_buildlistW(5020, L"VERTEX", 10, q, 70, 32, 0)), 5100);
    }
    ASSERT_EQ(entmake(api->krt_buildlistW(5020, L"SEQEND", 0)), 5100);
    ASSERT_EQ(api->krt_entlast(out), 5100);
  };
  krt_name bent = {0, 0}, flat = {0, 0};
  // Three corners lie at z = 0 and the fourth is one unit above them, so no plane holds all four.
  // The second polyline keeps z = 2 throughout.
  polyline3d({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, bent);
  polyline3d({{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}}, flat);
  ASSERT_EQ(api->krt_curve_isplanar(bent, &planar), 5100);
  EXPECT_EQ(planar, 0);
  ASSERT_EQ(api->krt_curve_isplanar(flat, &planar), 5100);
  EXPECT_EQ(planar, 1);
}

namespace {
// The registered functions are plain function pointers and can capture nothing, so they hand their
// result to the test through this variable.
std::wstring g_answer;

// Writes each item as type:value with a space between items. Points are cut to whole x and y, and
// a type without a branch here, such as 5001, leaves nothing after the colon. A null chain gives
// an empty text.
std::wstring chainText(const krt_resbufW* chain)
{
  std::wstring out;
  for (const krt_resbufW* p = chain; p; p = p->rbnext) {
    if (!out.empty())
      out += L' ';
    out += std::to_wstring(p->restype) + L':';
    if (p->restype == 5003)
      out += std::to_wstring(p->resval.rint);
    else if (p->restype == 5005)
      out += p->resval.rstring;
    else if (p->restype == 5009)
      out += std::to_wstring(int(p->resval.rpoint[0])) + L',' + std::to_wstring(int(p->resval.rpoint[1]));
  }
  return out;
}

// LISP functions of C that ask through the host interface.
int askAnything()
{
  // A registered function has no access to the fixture, so it gets the host interface from JXAPI.
  CJxAPI* host = JXAPI();
  krt_resbufW* answer = host->krt_inputW(L"Anything: ", 0);
  // The text must be made before the chain is released, as the strings belong to the chain.
  g_answer = chainText(answer);
  host->krt_relrbW(answer);
  return host->krt_retvoid();
}

int askRaw()
{
  CJxAPI* host = JXAPI();
  int type = 0;
  // Zeroed first, so that restype can be read even if the call fills nothing in.
  krt_resbufA item{};
  const int rc = host->krt_grreadA(0, &type, &item, false);
  g_answer = std::to_wstring(rc) + L' ' + std::to_wstring(type) + L' ' + std::to_wstring(item.restype);
  if (item.restype == 5009)
    g_answer += L' ' + std::to_wstring(int(item.resval.rpoint[0])) + L',' + std::to_wstring(int(item.resval.rpoint[1]));
  return host->krt_retvoid();
}

int pickOne()
{
  CJxAPI* host = JXAPI();
  krt_name entity = {0, 0};
  double point[3] = {0, 0, 0}, matrix[4][4];
  // Starts as null so that the release below has a defined value when the pick finds nothing.
  krt_resbufW* containers = nullptr;
  g_answer = std::to_wstring(host->krt_nentselpW(L"Pick: ", entity, point, 0, matrix, &containers));
  host->krt_relrbW(containers);
  return host->krt_retvoid();
}
} // namespace

TEST_F(HostScreen, InputOfAnyKindAndARawReadAnswerWhatTheScriptTyped)
{
  ASSERT_EQ(api->krt_register_funcW(L"askanything", &askAnything), 5100);
  ASSERT_EQ(api->krt_register_funcW(L"askraw", &askRaw), 5100);
  const struct {
    const wchar_t* call;
    const wchar_t* typed;
    const wchar_t* answer;
  } cases[] = {
    // The kind of answer, its value, the text typed and the kind again.
    {L"(askanything)", L"12", L"5003:2 5001: 5005:12 5003:2"},
    {L"(askanything)", L"3,4", L"5003:4 5009:3,4 5009:3,4 5005:3,4 5003:3"},
    {L"(askraw)", L"7,8", L"5100 3 5009 7,8"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so a function that never ran shows up as an empty answer and not as
    // the previous one.
    g_answer.clear();
    // The first line calls the function and the second answers the request it makes.
    RunLines(doc, {c.call, c.typed});
    EXPECT_EQ(g_answer, c.answer) << jxNarrowText(c.call) << " " << jxNarrowText(c.typed);
  }
  api->krt_unregisterW(L"ASKANYTHING");
  api->krt_unregisterW(L"ASKRAW");
}

// The drawing has nothing at 500,500, so the pick fails with -5001. PICKAUTO is set to a known 1
// beforehand and must read 1 afterwards on this failing path too.
TEST_F(HostScreen, APickThatFindsNothingLeavesPickautoAsItWas)
{
  ASSERT_EQ(api->krt_register_funcW(L"pickone", &pickOne), 5100);
  krt_resbufW* on = api->krt_buildlistW(5003, 1, 0);
  ASSERT_EQ(api->krt_setvarW(L"PICKAUTO", on), 5100);
  api->krt_relrbW(on);
  g_answer.clear();
  RunLines(doc, {L"(pickone)", L"500,500"});
  EXPECT_EQ(g_answer, L"-5001");
  krt_resbufW value{};
  ASSERT_EQ(api->krt_getvarW(L"PICKAUTO", &value), 5100);
  EXPECT_EQ(value.resval.rint, 1);
  api->krt_unregisterW(L"PICKONE");
}
