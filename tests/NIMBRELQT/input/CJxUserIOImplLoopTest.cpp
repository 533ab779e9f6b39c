// Prompts waiting in their nested loop: input typed (sent through the
// command entry) answers them, Escape cancels, nested prompts take their
// own input, and nothing is lost or delivered twice.
#include "InputTestSupport.h"
#include "JxSendCommand.h"
#include <CJxInputContextReactor.h>
#include <CJxSelectionSetImpl.h>
#include "CJxMainSelectionSet.h"
#include <CJxUserIOTracker.h>
#include <OdDbDatabase.h>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A prompt call does not return until it has an answer, so a test registers its WhenWaiting
// callback first and calls point() afterwards. The callback then runs inside the prompt's wait and
// supplies the input; registered after the call, it would come too late.
class WaitingPrompt : public ::testing::Test, public PromptFixture {
protected:
  // Hands back the prompt's raw code so tests can compare it: 5100 when a point was taken, -5002
  // when the wait was cancelled. The point itself comes back only through result.
  int point(OdGePoint3d& result, const wchar_t* prompt = L"\nPoint: ")
  {
    return io().GetPoint(CJxString(prompt), nullptr, nullptr, &result, nullptr, CJxString(), false, nullptr, nullptr);
  }
};

TEST_F(WaitingPrompt, TypedTextAnswersThePrompt)
{
  InputTest::WhenWaiting([this] {
    // Checked inside the callback because the pending state exists only during the wait; the same
    // call after point() has returned must give false.
    EXPECT_TRUE(io().IsPending());
    InputTest::Type(&doc, L"3,4\n");
  });
  OdGePoint3d p;
  EXPECT_EQ(point(p), 5100);
  EXPECT_EQ(p, OdGePoint3d(3, 4, 0));
  EXPECT_FALSE(io().IsPending());
}

TEST_F(WaitingPrompt, EscapeCancels)
{
  InputTest::WhenWaiting([this] { InputTest::Escape(&doc); });
  OdGePoint3d p;
  EXPECT_EQ(point(p), -5002);
}

// Calls JxSendCommand directly with the document, so an answer arriving as a sent string must
// reach the waiting prompt just as typed text does. Two coordinates are enough: "5,6" gives Z 0.
TEST_F(WaitingPrompt, MenuMacroInputAnswersToo)
{
  InputTest::WhenWaiting([this] { JxSendCommand(false, &doc, nullptr, 1000, L"5,6\n", 5000); });
  OdGePoint3d p;
  EXPECT_EQ(point(p), 5100);
  EXPECT_EQ(p, OdGePoint3d(5, 6, 0));
}

TEST_F(WaitingPrompt, EveryLineReachesOnePromptOnce)
{
  // Two answers in one send, a third later: each prompt takes the next one.
  InputTest::WhenWaiting([this] { InputTest::Type(&doc, L"1,1\n2,2\n"); });
  OdGePoint3d a, b, c;
  EXPECT_EQ(point(a), 5100);
  // No callback is registered for this prompt. It can be answered only by the "2,2" left over from
  // the first send, so that line has to be kept when the first prompt returns.
  EXPECT_EQ(point(b), 5100);
  InputTest::WhenWaiting([this] { InputTest::Type(&doc, L"3,3\n"); });
  EXPECT_EQ(point(c), 5100);
  EXPECT_EQ(a, OdGePoint3d(1, 1, 0));
  EXPECT_EQ(b, OdGePoint3d(2, 2, 0));
  EXPECT_EQ(c, OdGePoint3d(3, 3, 0));
  // One echo in total: the line must not be written once when it is sent and again when the second
  // prompt takes it.
  EXPECT_EQ(transcript().count(QStringLiteral("2,2")), 1);
}

TEST_F(WaitingPrompt, WrongAnswersAreAskedAgainInTheLoop)
{
  InputTest::WhenWaiting([this] {
    InputTest::Type(&doc, L"nonsense\n");
    // Registered from inside the running callback, so it serves the next wait, after "nonsense"
    // has been refused. Both answers belong to a single point() call, which is why the prompt text
    // is expected twice below.
    InputTest::WhenWaiting([this] { InputTest::Type(&doc, L"7,7\n"); });
  });
  OdGePoint3d p;
  EXPECT_EQ(point(p), 5100);
  EXPECT_EQ(p, OdGePoint3d(7, 7, 0));
  EXPECT_EQ(transcript().count(QStringLiteral("\nPoint: ")), 2) << transcript().toStdString();
  EXPECT_TRUE(transcript().contains(QStringLiteral("\nInvalid point.")));
}

// Order matters here: the inner prompt runs to its end inside the outer one's wait, and only then
// is the outer answer typed. Typed before the inner call, "2,2" could be taken by the wrong
// prompt.
TEST_F(WaitingPrompt, NestedPromptTakesItsOwnInputAndTrackersComeBack)
{
  OdGePoint3d inner;
  // Starts at a value that is not a result code the test accepts, so a callback that never ran
  // fails the 5100 check at the end.
  int innerCode = 0;
  std::vector<CJxTracker*> outerExtra;
  CJxUserIOTracker extra(nullptr);
  outerExtra.push_back(&extra);
  InputTest::WhenWaiting([&] {
    const size_t outerTrackers = io().GetTrackers().size();
    // Meant for the inner prompt, which is called on the next line and begins its own wait inside
    // this callback.
    InputTest::WhenWaiting([this] { InputTest::Type(&doc, L"1,1\n"); });
    innerCode = point(inner, L"\nInner: ");
    EXPECT_EQ(io().GetTrackers().size(), outerTrackers);
    // The inner prompt put its own trackers in place and took them away again. The outer list is
    // back when its extra tracker is at the front, since extras come before the prompt's main
    // tracker.
    EXPECT_EQ(io().GetTrackers().front(), &extra);
    InputTest::Type(&doc, L"2,2\n");
  });
  OdGePoint3d outer;
  EXPECT_EQ(io().GetPoint(CJxString(L"\nOuter: "), nullptr, nullptr, &outer, nullptr, CJxString(), false, &outerExtra,
                          nullptr), 5100);
  EXPECT_EQ(innerCode, 5100);
  EXPECT_EQ(inner, OdGePoint3d(1, 1, 0));
  EXPECT_EQ(outer, OdGePoint3d(2, 2, 0));
  EXPECT_TRUE(io().GetTrackers().empty());
  EXPECT_TRUE(io().GetTrackerStack().empty());
}

// No callback is registered, so nothing would answer a prompt that did begin to wait. It has to
// return the cancel code by itself and leave no tracker installed.
TEST_F(WaitingPrompt, InactiveDocumentCancelsAtOnce)
{
  InputTest::SetActiveDocument(nullptr);
  OdGePoint3d p;
  EXPECT_EQ(point(p), -5002);
  EXPECT_TRUE(io().GetTrackers().empty());
}

TEST_F(WaitingPrompt, ExitingApplicationCancelsAtOnce)
{
  InputTest::SetExiting(true);
  OdGePoint3d p;
  // The code is kept in a variable so that the exiting state is switched off again before anything
  // is checked.
  const int rc = point(p);
  InputTest::SetExiting(false);
  EXPECT_EQ(rc, -5002);
}

// Every begin has its end, in order, with the result code.
class Listener : public CJxInputContextReactor {
public:
  QStringList events;
  // When set, the listener takes itself off this object from within its own EndGetPoint, that is,
  // while the notification is still going round the reactors.
  CJxUserIOImpl* removeOnEnd = nullptr;
  void BeginGetPoint(CJxUserIO*) override { events << QStringLiteral("begin point"); }
  void EndGetPoint(int rc, CJxUserIO*, const OdGePoint3d&) override
  {
    events << QStringLiteral("end point %1").arg(rc);
    if (removeOnEnd)
      removeOnEnd->RemoveReactor(this);
  }
  // Writes -1 when no default pointer is given, so a prompt without a default can be told from one
  // whose default is 0.
  void BeginGetReal(CJxUserIO*, double* d) override { events << QStringLiteral("begin real %1").arg(d ? *d : -1); }
  void EndGetReal(int rc, CJxUserIO*, double v) override { events << QStringLiteral("end real %1 %2").arg(rc).arg(v); }
  void BeginGetKeyword(CJxUserIO*) override { events << QStringLiteral("begin keyword"); }
  void EndGetKeyword(int rc, CJxUserIO*, const CJxString& k) override
  {
    events << QStringLiteral("end keyword %1 %2").arg(rc).arg(k.toQString());
  }
};

// The first listener leaves the list during "end point", and the second, registered after it, must
// still get that call and everything later. The second's events therefore cover three prompts: a
// cancelled point, a real ended by Enter with its default 1.5, and a keyword.
TEST_F(WaitingPrompt, NotificationsPairOnEveryWayOut)
{
  Listener first, second;
  first.removeOnEnd = &io();
  io().AddReactor(&first);
  io().AddReactor(&second);
  Script(OdResBuf::newRb(-5002));
  OdGePoint3d p;
  point(p);
  const double def = 1.5;
  double v;
  Script(L"\n");
  io().GetDouble(CJxString(L"\nN: "), &def, &v, nullptr, nullptr, CJxString(), nullptr);
  // The answer "n" is an abbreviation of No. The end notification carries the keyword's global
  // form, "_No", and not the text that was typed.
  Keywords(0, L"Yes No");
  Script(L"n\n");
  CJxString k;
  io().GetKeyword(CJxString(L"\nK: "), CJxString(), &k, nullptr, nullptr);
  // The listeners are locals whose addresses io() was given, so they must be off its list before
  // they go out of scope. The first has already removed itself.
  io().RemoveReactor(&second);
  EXPECT_EQ(first.events, QStringList({QStringLiteral("begin point"), QStringLiteral("end point -5002")}));
  EXPECT_EQ(second.events, QStringList({QStringLiteral("begin point"), QStringLiteral("end point -5002"),
                                        QStringLiteral("begin real 1.5"), QStringLiteral("end real 5100 1.5"),
                                        QStringLiteral("begin keyword"), QStringLiteral("end keyword 5100 _No")}));
}

// A push replaces the active list instead of adding to it: the extra trackers first, then the main
// one, so a, b, main1 gives way to main2 alone. Pops run in the reverse order with the same
// arguments, and each brings back the list that was active before its push.
TEST_F(WaitingPrompt, TrackerStackRestoresTheOuterEntry)
{
  CJxUserIOTracker a(nullptr), b(nullptr), main1(nullptr), main2(nullptr);
  std::vector<CJxTracker*> outer{&a, &b};
  io().PushTrackers(&main1, &outer);
  EXPECT_EQ(io().GetTrackers(), (std::vector<CJxTracker*>{&a, &b, &main1}));
  io().PushTrackers(&main2, nullptr);
  EXPECT_EQ(io().GetTrackers(), (std::vector<CJxTracker*>{&main2}));
  io().PopTrackers(&main2, nullptr);
  EXPECT_EQ(io().GetTrackers(), (std::vector<CJxTracker*>{&a, &b, &main1}));
  io().PopTrackers(&main1, &outer);
  EXPECT_TRUE(io().GetTrackers().empty());
  EXPECT_TRUE(io().GetTrackerStack().empty());
}

TEST_F(WaitingPrompt, EscapeMayEndTheSelectionWhileThePromptWaits)
{
  CJxSelectionSetImpl* set = io().GetSelectionSet(1);
  // Asserted, not merely expected, because set is dereferenced below.
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set, static_cast<CJxSelectionSetImpl*>(io().GetJxMainSelectionSet()));
  EXPECT_EQ(io().GetSelectionSet(0), nullptr);
  // Set to false so that the wait has something to change: the flag must read true while the
  // prompt waits and false again afterwards, whether the wait ends with a point or with Escape.
  set->SetIsAbortAllowed(false);
  bool whileWaiting = false;
  InputTest::WhenWaiting([&] {
    whileWaiting = io().GetSelectionSet(1)->IsAbortAllowed();
    InputTest::Type(&doc, L"1,2\n");
  });
  OdGePoint3d p;
  EXPECT_EQ(point(p), 5100);
  EXPECT_TRUE(whileWaiting);
  EXPECT_FALSE(set->IsAbortAllowed()) << "the set's own flag comes back after the wait";
  // A cancelled wait gives the flag back too.
  InputTest::WhenWaiting([&] { InputTest::Escape(&doc); });
  EXPECT_EQ(point(p), -5002);
  EXPECT_FALSE(set->IsAbortAllowed());
  set->SetIsAbortAllowed(true);
}

// A new context starts with the flags and primary point of the one around it. On the way out a
// primary point set in the inner context is handed to the outer one: (2,2,0) set two levels down
// is still read after the first EndInput.
TEST_F(WaitingPrompt, InputContextsInheritFlagsAndPrimaryPoint)
{
  io().Initget(6);
  io().GetCurrentIOContext()->SetPrimaryPoint(OdGePoint3d(1, 1, 0), false);
  io().BeginInput();
  EXPECT_EQ(io().GetInitGetFlags(), 6);
  EXPECT_EQ(io().GetPrimaryPoint(), OdGePoint3d(1, 1, 0));
  io().Initget(128);
  io().BeginInput();
  io().GetCurrentIOContext()->SetPrimaryPoint(OdGePoint3d(2, 2, 0), false);
  io().EndInput();
  EXPECT_EQ(io().GetPrimaryPoint(), OdGePoint3d(2, 2, 0));
  io().EndInput();
  EXPECT_EQ(io().GetInputContextCount(), 1);
  // Neither the 6 set at the base nor the 128 set one level down is left once input is back at the
  // base context, so old bits cannot affect a later prompt.
  EXPECT_EQ(io().GetInitGetFlags(), 0);
  // Filled beforehand, so finding it empty afterwards proves that the call wrote to it.
  CJxString ui(L"x");
  EXPECT_EQ(io().GetUserInput(&ui), 5100);
  EXPECT_TRUE(ui.empty());
}

// Ortho is switched off in the nested context and is on again when that ends, while osnap,
// switched off in the outer context, stays off. Switching osnap off twice counts as one reset, so
// only the change is counted.
TEST_F(WaitingPrompt, SwitchesBelongToTheInnermostContext)
{
  CJxInputContext* outer = io().GetCurrentInputContext();
  io().EnableOsnapCalculation(false);
  io().EnableOsnapCalculation(false);
  EXPECT_EQ(outer->GetCalculationResets(CJxInputContext::kOsnap), 1u);
  io().EnableGripsCalculation(false);
  EXPECT_EQ(outer->GetCalculationResets(CJxInputContext::kGrips), 0u);
  io().BeginInput();
  io().EnableOrthoCalculation(false);
  EXPECT_FALSE(io().IsOrthoCalculationEnabled());
  io().EndInput();
  EXPECT_TRUE(io().IsOrthoCalculationEnabled());
  EXPECT_FALSE(io().IsOsnapCalculationEnabled());
  io().InvalidateWorkingPlane();
  EXPECT_FALSE(outer->IsWorkingPlaneValid());
}

// Words before the first underscore are local names, those from it on are global names, paired by
// position: Zwei goes with _Two, although the underscore was written only before One. Without an
// underscore, a word serves as both. Two local names against one global cannot be paired, and the
// array is emptied.
TEST_F(WaitingPrompt, SplitKeywordsOfTheKit)
{
  CJxKeywordArray a;
  SplitKeywords(OdString(L"Eins Zwei _One Two"), a);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a.GetGlobal(1), CJxString(L"_Two"));
  EXPECT_EQ(a.GetLocal(1), CJxString(L"Zwei"));
  // The array still holds the two earlier pairs; a size of 2 afterwards shows that a new list
  // replaces the contents and does not append to them.
  SplitKeywords(OdString(L"Undo Close"), a);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a.GetGlobal(0), CJxString(L"_Undo"));
  EXPECT_EQ(a.GetLocal(0), CJxString(L"Undo"));
  SplitKeywords(OdString(L"Eins Zwei _One"), a);
  EXPECT_TRUE(a.empty());
  CJxKeywordArray kept;
  kept.push_back(CJxString(L"_A"), CJxString(L"A"));
  SplitKeywords(OdString(), kept);
  EXPECT_EQ(kept.size(), 1u);
}

TEST_F(WaitingPrompt, ZoomScale)
{
  double s = 0;
  EXPECT_EQ(io().GetZoomScale(&s, CJxString(L"2x"), nullptr), 5100);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(io().GetZoomScale(&s, CJxString(L"3XP"), nullptr), 5100);
  EXPECT_EQ(s, 3);
  // What follows the X is not looked at.
  EXPECT_EQ(io().GetZoomScale(&s, CJxString(L"2xq"), nullptr), 5100);
  EXPECT_EQ(s, 2);
  // A marker value: each failing call below must return -5001 without touching the output, so s
  // still has to be 7 at the end.
  s = 7;
  // No number, another letter, a scale of nothing or turned over; a bare
  // number needs the view whose limits it is relative to.
  for (const wchar_t* text : {L"2q", L"x", L"0x", L"-2x", L"2"})
    EXPECT_EQ(io().GetZoomScale(&s, CJxString(text), nullptr), -5001) << CJxString(text).toQString().toStdString();
  EXPECT_EQ(io().GetZoomScale(nullptr, CJxString(L"2x"), nullptr), -5001);
  EXPECT_EQ(s, 7);
}
}

#include <CJxNoteEditorTracker.h>
#include <QApplication>
#include <QEvent>

namespace {
// Ends the edit at the first event it sees, with the answer given.
class EndingEditor : public CJxNoteEditorTracker {
public:
  explicit EndingEditor(int type) : m_type(type) {}
  bool eventFilter(QObject*, QEvent*, bool& done, OdResBufPtr& result) override
  {
    done = true;
    // Answer 5009 carries a point as its value; the other answers are a bare code.
    result = m_type == 5009 ? OdResBuf::newRb(5009, OdGePoint3d(1, 1, 0)) : OdResBuf::newRb(m_type);
    return true;
  }
private:
  int m_type;
};

class NoteEditor : public ::testing::Test, public PromptFixture {};

TEST_F(NoteEditor, EndsWithTheEditorsAnswer)
{
  struct Case { int answer; int rc; };
  // The editor's code is returned unchanged except for 5009, which comes back as 5000.
  for (const Case& c : {Case{5100, 5100}, Case{5009, 5000}, Case{-5002, -5002}, Case{-5001, -5001}}) {
    EndingEditor editor(c.answer);
    // The editor gives its answer only when its filter sees an event, so one is posted to be sure
    // the wait has something to deliver.
    InputTest::WhenWaiting([] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::User)); });
    EXPECT_EQ(io().GetNoteEditor(&editor, nullptr), c.rc) << c.answer;
    EXPECT_EQ(io().GetInputContextCount(), 1);
    EXPECT_TRUE(io().GetTrackers().empty());
  }
  EXPECT_TRUE(transcript().contains(QStringLiteral("*Cancel*")));
}

TEST_F(NoteEditor, WithoutADrawingThereIsNothingToEdit)
{
  TestDocument bare;
  EndingEditor editor(5009);
  // The editor is not asked: had its answer 5009 been used, the result would be 5000, as in the
  // test above. No event is posted either, so the call has to return without waiting for one.
  EXPECT_EQ(bare.io().GetNoteEditor(&editor, nullptr), 5100);
  EXPECT_EQ(bare.io().GetInputContextCount(), 1);
}
}

namespace {
// Escape at every prompt kind, given by a script and typed while it waits.
struct EscapeCase {
  const char* prompt;
  bool typed;
};

class EscapeAtEveryPrompt : public ::testing::TestWithParam<EscapeCase>, public PromptFixture {};

TEST_P(EscapeAtEveryPrompt, Cancels)
{
  const EscapeCase& c = GetParam();
  if (c.typed) {
    // Hands the context a null input chain, so the prompt finds no scripted answer and has to wait
    // for the Escape sent by the callback. The other branch puts the cancel code in the script
    // itself.
    context.SetInput(&doc, OdResBufPtr());
    InputTest::WhenWaiting([this] {
      EXPECT_TRUE(io().IsPending());
      InputTest::Escape(&doc);
    });
  } else {
    Script(OdResBuf::newRb(-5002));
  }
  // Made a std::string so that the comparisons below compare text and not pointers.
  const std::string kind = c.prompt;
  const OdGePoint3d origin(0, 0, 0);
  OdGePoint3d p;
  double d;
  int i;
  CJxString s;
  bool dialog = false;
  // A kind that matches no branch leaves this 0 and fails the -5002 check, so a misspelt table
  // entry cannot pass unnoticed.
  int rc = 0;
  if (kind == "point")
    rc = io().GetPoint(CJxString(L"\nP: "), nullptr, nullptr, &p, nullptr, CJxString(), false, nullptr, nullptr);
  else if (kind == "corner")
    rc = io().GetCorner(CJxString(L"\nC: "), nullptr, &origin, &p, nullptr, CJxString(), nullptr, nullptr);
  else if (kind == "dist")
    rc = io().GetDist(CJxString(L"\nD: "), nullptr, nullptr, &d, nullptr, nullptr, CJxString(), false, nullptr, nullptr);
  else if (kind == "real")
    rc = io().GetDouble(CJxString(L"\nR: "), nullptr, &d, nullptr, nullptr, CJxString(), nullptr);
  else if (kind == "int")
    rc = io().GetInt(CJxString(L"\nI: "), nullptr, &i, nullptr, nullptr, CJxString(), nullptr);
  else if (kind == "angle")
    rc = io().GetAngle(CJxString(L"\nA: "), nullptr, nullptr, &d, nullptr, nullptr, CJxString(), false, nullptr, nullptr);
  else if (kind == "orient")
    rc = io().GetOrient(CJxString(L"\nO: "), nullptr, nullptr, &d, nullptr, nullptr, CJxString(), false, nullptr, nullptr);
  else if (kind == "string")
    rc = io().GetString(true, CJxString(L"\nS: "), CJxString(), &s, nullptr, nullptr);
  else if (kind == "keyword")
    rc = io().GetKeyword(CJxString(L"\nK: "), CJxString(), &s, nullptr, nullptr);
  else if (kind == "file")
    rc = io().GetFileName(dialog, CJxString(L"F"), CJxString(), nullptr, &s, 0, CJxUserIO::eFileNameOpen, CJxString(),
                          CJxString(), CJxString(), CJxString(), nullptr, nullptr, CJxUserIO::eFileNameNoFlags, nullptr);
  else if (kind == "messagebox")
    rc = io().MessageBox(false, CJxString(L"Sure?"), CJxString(), 4);
  EXPECT_EQ(rc, -5002);
  // A cancel must unwind as fully as an answer does: only the base context is left.
  EXPECT_EQ(io().GetInputContextCount(), 1);
  EXPECT_FALSE(io().IsPending());
}

// Each kind appears twice, scripted and typed. A new kind needs a branch in the test above as well
// as its two entries here; the suffix added below keeps the two test names distinct, as in
// pointTyped and pointScript.
INSTANTIATE_TEST_SUITE_P(Kinds, EscapeAtEveryPrompt, ::testing::Values(
  EscapeCase{"point", false}, EscapeCase{"point", true}, EscapeCase{"corner", false}, EscapeCase{"corner", true},
  EscapeCase{"dist", false}, EscapeCase{"dist", true}, EscapeCase{"real", false}, EscapeCase{"real", true},
  EscapeCase{"int", false}, EscapeCase{"int", true}, EscapeCase{"angle", false}, EscapeCase{"angle", true},
  EscapeCase{"orient", false}, EscapeCase{"orient", true}, EscapeCase{"string", false}, EscapeCase{"string", true},
  EscapeCase{"keyword", false}, EscapeCase{"keyword", true}, EscapeCase{"file", false}, EscapeCase{"file", true},
  EscapeCase{"messagebox", false}, EscapeCase{"messagebox", true}),
  [](const ::testing::TestParamInfo<EscapeCase>& info) {
    return std::string(info.param.prompt) + (info.param.typed ? "Typed" : "Script");
  });
}

// The working plane is the current coordinate system's XY plane (its Y axis
// made square to X), the world's while the axes are parallel; a plane a
// prompt gives holds until input is back at the idle level.
TEST_F(WaitingPrompt, TheWorkingPlaneIsTheCoordinateSystemsUnlessAPromptGivesOne)
{
  // The first three vectors and points are written to the drawing; planeOrigin, u and v are what
  // the working plane must then report.
  struct Case {
    OdGePoint3d origin;
    OdGeVector3d x, y;
    OdGePoint3d planeOrigin;
    OdGeVector3d u, v;
    const char* what;
  };
  // The length of each component of a unit vector at 45 degrees. In the third case X (2,2,0)
  // becomes (c,c,0); Y (-1,1.5,0) less its part along X is (-1.25,1.25,0), which becomes (-c,c,0).
  const double c = std::sqrt(0.5);
  const Case cases[] = {
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, "the world"},
    {{1, 2, 3}, {1, 0, 0}, {0, 0, 1}, {1, 2, 3}, {1, 0, 0}, {0, 0, 1}, "a front system, moved"},
    {{0, 0, 0}, {2, 2, 0}, {-1, 1.5, 0}, {0, 0, 0}, {c, c, 0}, {-c, c, 0}, "turned, Y not square"},
    {{5, 5, 5}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, "parallel axes: the world"},
  };
  // The cases share one drawing, and the last leaves parallel axes in it. The system's plane is
  // then the world's, which is why the final check of this test expects the normal (0,0,1).
  for (const Case& k : cases) {
    odDbSetUCSORG(db(), k.origin);
    odDbSetUCSXDIR(db(), k.x);
    odDbSetUCSYDIR(db(), k.y);
    OdGePoint3d o;
    OdGeVector3d u, v;
    io().GetWorkingPlane().getCoordSystem(o, u, v);
    EXPECT_NEAR(o.distanceTo(k.planeOrigin), 0, 1e-9) << k.what;
    EXPECT_NEAR((u.normal() - k.u).length(), 0, 1e-9) << k.what;
    EXPECT_NEAR((v.normal() - k.v).length(), 0, 1e-9) << k.what;
  }

  // A prompt's own plane, then the system's again once input is idle.
  const OdGePlane given(OdGePoint3d(0, 0, 7), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
  io().BeginInput();
  io().SetWorkingPlane(given);
  // The given plane's axes are Y and Z, and their cross product is X.
  EXPECT_NEAR((io().GetWorkingPlane().normal() - OdGeVector3d(1, 0, 0)).length(), 0, 1e-9);
  // Relative to the plane's origin (0,0,7) the point (3,1,9) is (3,1,2). Along the plane's axes Y
  // and Z and its normal X this reads 1, 2 and 3.
  EXPECT_NEAR((io().WorldToWorkingPlaneMatrix() * OdGePoint3d(3, 1, 9)).distanceTo(OdGePoint3d(1, 2, 3)), 0, 1e-9);
  // An inner begin and end that sets no plane: the outer prompt's plane must survive it, and only
  // the last EndInput drops it.
  io().BeginInput();
  io().EndInput();
  EXPECT_NEAR((io().GetWorkingPlane().normal() - OdGeVector3d(1, 0, 0)).length(), 0, 1e-9) << "a nested prompt ended";
  io().EndInput();
  EXPECT_NEAR((io().GetWorkingPlane().normal() - OdGeVector3d(0, 0, 1)).length(), 0, 1e-9) << "idle again";
}
