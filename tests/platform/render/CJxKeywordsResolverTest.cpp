// Matching typed text against keywords, the option lists, and the trackers
// of the input layer.
#include <CJxFrameTracker.h>
#include <CJxKeywordsResolver.h>
#include <CJxTrackerDrawer.h>
#include <CJxUserIOLineTracker.h>
#include <CJxUserIOTracker.h>
#include <CJxEdInputTracker.h>
#include <CJxInputPointManager.h>
#include <gtest/gtest.h>

namespace {

// Checks how typed text and prompts are resolved to keywords, and how trackers pass the pointer
// on. This helper pairs each global keyword with its local form; the resolver takes the pairs and
// answers with a count, the keyword found and the candidates. For the trackers, small classes
// replace both ends: one supplies a cursor point, the others record the values and count the
// segments that arrive. A tracker is updated from the pointer first and asked for its drawing
// afterwards.
CJxKeywordArray keywords(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs)
{
  CJxKeywordArray a;
  for (auto& p : pairs)
    a.push_back(CJxString(p.first), CJxString(p.second));
  return a;
}

struct FindCase {
  const wchar_t* text;
  int count;
  const wchar_t* keyword;  // for a single match
};

// The case by its text, so that test names read.
void PrintTo(const FindCase& c, std::ostream* os) { *os << '"' << CJxString(c.text).utf8() << '"'; }

class FindKeywordTable : public ::testing::TestWithParam<FindCase> {};

// The local forms are German, the global ones English.
TEST_P(FindKeywordTable, AbbreviationsGlobalFormsAndAmbiguity)
{
  CJxKeywordsResolver r;
  // The capitals of a local form are its shortest abbreviation. RAdius, ROtieren and Radianten
  // share their first letter, so they show when a text is too short, unique or ambiguous.
  r.SetKeywords(keywords({{L"_Undo", L"Zurück"}, {L"_Close", L"Schließen"}, {L"_Radius", L"RAdius"},
                          {L"_Rotate", L"ROtieren"}, {L"_M2P,M2P", L"M2P,M2P"}, {L"_eXit", L"eNde"},
                          {L"_Radians", L"Radianten"}}));
  const FindCase& c = GetParam();
  CJxString found;
  OdArray<int> candidates;
  EXPECT_EQ(r.FindKeyword(CJxString(c.text), found, candidates), c.count) << CJxString(c.text).utf8();
  EXPECT_EQ(int(candidates.size()), c.count);
  // A single match gives the global keyword. With none or several, the typed text comes back
  // unchanged and the count tells the two cases apart.
  if (c.count == 1)
    EXPECT_EQ(found, CJxString(c.keyword));
  else
    EXPECT_EQ(found, CJxString(c.text));
}

// "r" finds only Radianten, whose abbreviation is one letter, while "ra" also reaches RAdius and
// so gives two. "m2" finds nothing, because all of M2P is in capitals and has to be typed.
INSTANTIATE_TEST_SUITE_P(Texts, FindKeywordTable, ::testing::Values(
  FindCase{L"z", 1, L"_Undo"},
  FindCase{L"ZURÜCK", 1, L"_Undo"},
  FindCase{L"zur", 1, L"_Undo"},
  FindCase{L"zurx", 0, nullptr},
  FindCase{L"s", 1, L"_Close"},
  FindCase{L"_u", 1, L"_Undo"},
  FindCase{L"_CLOSE", 1, L"_Close"},
  FindCase{L"u", 0, nullptr},            // the English form needs its underscore
  FindCase{L"r", 1, L"_Radians"},        // RAdius and ROtieren need two letters
  FindCase{L"ra", 2, nullptr},           // RAdius and Radianten
  FindCase{L"radius", 1, L"_Radius"},    // a full keyword means that one
  FindCase{L"ro", 1, L"_Rotate"},
  FindCase{L"m2p", 1, L"_M2P"},
  FindCase{L"m2", 0, nullptr},
  FindCase{L"n", 1, L"_eXit"},           // the capitals of eNde
  FindCase{L"ende", 1, L"_eXit"},
  FindCase{L"_x", 1, L"_eXit"},
  FindCase{L"", 0, nullptr},
  FindCase{L"1,2", 0, nullptr}));

TEST(KeywordsResolver, ListsOfUnequalLengthAreCompleted)
{
  CJxKeywordsResolver r;
  // The second global keyword has no local partner, so its local form is made by dropping the
  // underscore: _No gives No.
  r.SetKeywords({CJxString(L"_Yes"), CJxString(L"_No")}, {CJxString(L"Ja")});
  ASSERT_EQ(r.GetKeywordsLocal().size(), 2u);
  EXPECT_EQ(r.GetKeywordsLocal()[1], CJxString(L"No"));
  // The other way round, a missing global form is the local one with an underscore put in front.
  r.SetKeywords({}, {CJxString(L"Yes")});
  ASSERT_EQ(r.GetKeywords().size(), 1u);
  EXPECT_EQ(r.GetKeywords()[0], CJxString(L"_Yes"));
}

TEST(KeywordsResolver, OptionListsShowLocalFormsWithoutAbbreviations)
{
  CJxKeywordsResolver r;
  EXPECT_TRUE(r.GetKeywordsPrompt(nullptr).empty());
  // M2P is listed twice, once as keyword and once as abbreviation after the comma; the lists show
  // the first part only. The < is escaped in the output, so it cannot be read as markup.
  r.SetKeywords(keywords({{L"_Undo", L"Undo"}, {L"_M2P,M2P", L"M2P,M2P"}, {L"_a<b", L"a<b"}}));
  const CJxString explanation(L"(of the chain)");
  EXPECT_EQ(r.GetKeywordsPrompt(nullptr), CJxString(L"[Undo/M2P/a&lt;b]"));
  EXPECT_EQ(r.GetKeywordsPrompt(&explanation), CJxString(L"[Undo/M2P/a&lt;b] (of the chain)"));
  // The last entry is joined with "or" and the earlier ones with commas, with no brackets around
  // the list.
  EXPECT_EQ(r.GetKeywordsPromptInclOr(nullptr), CJxString(L"Undo, M2P or a&lt;b"));
  CJxString local;
  ASSERT_TRUE(r.GetLocalKeyword(CJxString(L"m2p"), local));
  EXPECT_EQ(local, CJxString(L"M2P"));
}

// A pointer whose position a test sets by hand; events change nothing.
class FixedPointer : public CJxInputPointManager {
public:
  OdGePoint3d cursor;
  CJxExpressionParser* GetParameterParser() const override { return nullptr; }
  void UpdateTrackers(QEvent*) override {}
  OdGePoint3d GetFinalCursorPoint() const override { return cursor; }
  bool IsPickInView(const QPoint&) const override { return false; }
  // Tells a cursor point that was really given from the default value of cursor, which is a valid
  // point too.
  bool HasCursorPoint() const override { return given; }
  bool given = true;
};

class RecordingTracker : public CJxEdInputTracker {
public:
  // Counts the calls, so a test can tell "not called" from "called with the same point".
  int values = 0;
  OdGePoint3d last;
  void setValue(const OdGePoint3d& p) override { ++values; last = p; }
  // Draws one segment from the origin to the last value.
  void draw(CJxTrackerDrawer& drawer) const override { drawer.drawSegment(OdGePoint3d::kOrigin, last); }
};

// Counts segments only and drops entities, which is enough to see whether a preview was drawn.
class CountingDrawer : public CJxTrackerDrawer {
public:
  int segments = 0;
  void drawEntity(const OdDbEntity&, const OdGeMatrix3d&) override {}
  void drawSegment(const OdGePoint3d&, const OdGePoint3d&) override { ++segments; }
};

// The keywords a prompt's text offers, as the right button's choice
// between a menu and Enter reads them.
TEST(KeywordsResolver, KeywordsFromAPromptAreItsLastBracketedList)
{
  // Only the last closed bracket pair counts, so [Old] is passed over and the blanks around A and
  // B are trimmed. Without the global flag the leading underscores go; a list that is empty or not
  // closed gives no keywords.
  const struct {
    const wchar_t* prompt;
    bool global;
    std::vector<CJxString> keywords;
  } cases[] = {
    {L"Specify first point: ", false, {}},
    {L"Specify next point or [Undo]: ", false, {CJxString(L"Undo")}},
    {L"Specify next point or [Close/Undo]: ", false, {CJxString(L"Close"), CJxString(L"Undo")}},
    {L"[Old] then [ A / B ] <A>: ", false, {CJxString(L"A"), CJxString(L"B")}},
    {L"Pick [_Close/_Undo]: ", false, {CJxString(L"Close"), CJxString(L"Undo")}},
    {L"Pick [_Close/_Undo]: ", true, {CJxString(L"_Close"), CJxString(L"_Undo")}},
    {L"An unclosed [list: ", false, {}},
    {L"Empty []: ", false, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CJxKeywordsResolver::GetKeywordsFromPrompt(CJxString(c.prompt), c.global), c.keywords)
      << CJxString(c.prompt).toQString().toStdString();
}

TEST(Trackers, ThePreviewIsDrawnWhileOnAndFollowsOnlyAPointerThatWasGiven)
{
  FixedPointer pointer;
  RecordingTracker user;
  // Wraps the caller's tracker: what is drawn and what is updated both pass through to it, but
  // only while its preview is on.
  CJxUserIOTracker main(&user);
  CountingDrawer drawer;
  main.DrawGraphics(drawer);
  EXPECT_EQ(drawer.segments, 0) << "no preview before it is asked for";
  user.EnablePreview(true);
  main.DrawGraphics(drawer);
  EXPECT_EQ(drawer.segments, 1);
  // A cursor nobody gave yet (the pointer never came over the drawing)
  // does not move the preview.
  pointer.given = false;
  pointer.cursor = OdGePoint3d(4, 5, 0);
  main.Update(&pointer);
  // The preview is on and the cursor already set, so only the missing cursor point can have held
  // the value back.
  EXPECT_EQ(user.values, 0);
  pointer.given = true;
  main.Update(&pointer);
  EXPECT_EQ(user.values, 1);
  EXPECT_EQ(user.last, OdGePoint3d(4, 5, 0));
}

TEST(Trackers, RubberBandFollowsThePointerAndThePreviewOnlyWhenAsked)
{
  FixedPointer pointer;
  RecordingTracker user;
  CJxUserIOLineTracker band(&user, OdGePoint3d(1, 1, 0), true, false);
  pointer.cursor = OdGePoint3d(4, 5, 0);
  // The band follows the pointer at once, while the user's tracker gets no value until its preview
  // is switched on.
  band.Update(&pointer);
  std::vector<OdGePoint3d> segments;
  band.DrawTracker(segments);
  // The points come in pairs, a start and an end for each segment, so two points make one segment.
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0], OdGePoint3d(1, 1, 0));
  EXPECT_EQ(segments[1], OdGePoint3d(4, 5, 0));
  EXPECT_EQ(user.values, 0);
  user.EnablePreview(true);
  band.Update(&pointer);
  EXPECT_EQ(user.values, 1);
  EXPECT_EQ(user.last, OdGePoint3d(4, 5, 0));
  EXPECT_TRUE(band.IsDashed());
}

TEST(Trackers, FrameIsTheRectangleFromTheFirstCorner)
{
  FixedPointer pointer;
  OdArray<OdGePoint3d> first;
  // The first corner is fixed here; the cursor then supplies the opposite one.
  first.append(OdGePoint3d(0, 0, 0));
  CJxFrameTracker frame(CJxFrameTracker::kRectangle, CJxFrameTracker::kSolid, first);
  EXPECT_EQ(frame.GetName(), CJxString(L"CJxFrameTracker"));
  pointer.cursor = OdGePoint3d(2, 3, 0);
  frame.Update(&pointer);
  std::vector<OdGePoint3d> segments;
  frame.DrawTracker(segments);
  // Four sides with two points each. A side starts at each even index, so 2, 4 and 6 are the
  // corners that follow the first one around the frame.
  ASSERT_EQ(segments.size(), 8u);
  EXPECT_EQ(segments[2], OdGePoint3d(2, 0, 0));
  EXPECT_EQ(segments[4], OdGePoint3d(2, 3, 0));
  EXPECT_EQ(segments[6], OdGePoint3d(0, 3, 0));
}
}
