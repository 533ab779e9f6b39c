// The raw input requests of the host interface: the free-form answer as a
// list of the host interface's items, and the read of the next pick,
// movement, typed point or key stroke.
#include "InputTestSupport.h"
#include "CKRTWrapper.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// A document whose host interface makes the lists.
class HostDocument : public TestDocument {
public:
  // The wrapper is a member, so the pointer handed out is good only while the document lives.
  CJxAPI* GetJxAPI() override { return &api; }
  CKRTWrapper api;
};

// An item chain as text: "5003:4 5009:3,4,0 5005:3,4".
std::string textOf(const krt_resbufW* chain)
{
  std::ostringstream out;
  // A null chain gives an empty string. Items are joined by single spaces, and a type without a
  // case below leaves just its number and the colon.
  for (const krt_resbufW* p = chain; p; p = p->rbnext) {
    if (p != chain)
      out << ' ';
    out << p->restype << ':';
    switch (p->restype) {
    case kRtShort: out << p->resval.rint; break;
    case kRtReal: out << p->resval.rreal; break;
    case kRtPoint3d: out << p->resval.rpoint[0] << ',' << p->resval.rpoint[1] << ',' << p->resval.rpoint[2]; break;
    case kRtString: out << QString::fromWCharArray(p->resval.rstring).toStdString(); break;
    default: break;
    }
  }
  return out.str();
}

class HostInput : public ::testing::Test {
protected:
  HostInput()
  {
    // The document gets its database before it becomes the active one. The transcript is shared
    // between tests, so it is cleared here, and the null input leaves requests waiting until a
    // test gives a script or acts through WhenWaiting.
    doc.SetDatabase(InputTest::NewDatabase());
    InputTest::SetActiveDocument(&doc);
    InputTest::Transcript().clear();
    context.SetInput(&doc, OdResBufPtr());
  }
  // The body runs before the members are destroyed, so the active document is reset while doc
  // still exists.
  ~HostInput() override { InputTest::SetActiveDocument(nullptr); }
  // The lines a script gives, then a cancel.
  void Script(const wchar_t* lines)
  {
    // The cancel behind the text gives a request that finds the lines used up an answer, so it
    // does not wait for a user. After "3,4" and "abc", for example, a third read returns -5002.
    OdResBufPtr chain = OdResBuf::newRb(1000, OdString(lines));
    chain->last()->setNext(OdResBuf::newRb(-5002).get());
    context.SetInput(&doc, chain);
  }
  void Limits()
  {
    doc.GetJxDatabase()->setLIMCHECK(true);
    doc.GetJxDatabase()->setLIMMIN(OdGePoint2d(0, 0));
    doc.GetJxDatabase()->setLIMMAX(OdGePoint2d(10, 10));
  }
  std::string input(int flags = 0)
  {
    krt_resbufW* list = doc.io().GetInputKRT(L"\nInput: ", flags);
    // The list belongs to the caller. Its text is copied out first, because the strings in it are
    // gone once krt_relrbW has released the chain through the same wrapper that the document hands
    // out.
    const std::string text = textOf(list);
    doc.api.krt_relrbW(list);
    return text;
  }
  CJxUserIOImpl& io() { return doc.io(); }
  const QString& transcript() const { return InputTest::Transcript(); }

  // Members are destroyed in reverse order, so context goes before the document it was given.
  HostDocument doc;
  TestContext context;
};

struct InputCase {
  const char* name;
  const wchar_t* keywords;  // the kit's form, or null
  bool limits;              // limits 0,0 to 10,10 checked
  const wchar_t* lines;
  const char* list;
  const char* message;  // written on the way, if any
};

class HostInputTable : public HostInput, public ::testing::WithParamInterface<InputCase> {};

TEST_P(HostInputTable, DescribesTheAnswer)
{
  const InputCase& c = GetParam();
  // The keywords have to be set before the request they apply to; rows with null keywords make the
  // request without any Initget.
  if (c.keywords) {
    CJxKeywordArray pairs;
    SplitKeywords(OdString(c.keywords), pairs);
    io().Initget(0, pairs);
  }
  if (c.limits)
    Limits();
  Script(c.lines);
  EXPECT_EQ(input(), c.list) << transcript().toStdString();
  if (c.message) {
    EXPECT_TRUE(transcript().contains(QString::fromUtf8(c.message))) << transcript().toStdString();
  }
}

// The expected text is the whole list in order, so an extra or missing item fails too. The keyword
// row keeps both what was typed, u, and the keyword it stands for, _Undo. In the limits row 20,20
// draws the message and leaves no trace in the list, which describes 5,5 alone.
INSTANTIATE_TEST_SUITE_P(Cases, HostInputTable, ::testing::Values(
  InputCase{"TypedPoint", nullptr, false, L"3,4\n", "5003:4 5009:3,4,0 5009:3,4,0 5005:3,4 5003:3", nullptr},
  InputCase{"Distance", nullptr, false, L"12.5\n", "5003:2 5001:12.5 5005:12.5 5003:2", nullptr},
  InputCase{"Keyword", L"Undo Close", false, L"u\n", "5003:512 5005:u 5005:_Undo 5003:1 5003:2", nullptr},
  InputCase{"OtherText", L"Undo Close", false, L"hello\n", "5003:8 5005:hello 5003:2", nullptr},
  InputCase{"EnterAlone", nullptr, false, L"\n", "5003:8 5005: 5003:2", nullptr},
  InputCase{"PointOutsideTheLimitsIsAskedAgain", nullptr, true, L"20,20\n5,5\n",
            "5003:4 5009:5,5,0 5009:5,5,0 5005:5,5 5003:3", "Outside"}),
  [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(HostInput, ADistanceAnswersAtOnceAndLeavesTheNextAnswerToTheNextQuestion)
{
  // Both lines are in one script and each call to input makes one request, so 1,2 must still be
  // there for the second call.
  Script(L"7\n1,2\n");
  EXPECT_EQ(input(), "5003:2 5001:7 5005:7 5003:2");
  EXPECT_EQ(input(), "5003:4 5009:1,2,0 5009:1,2,0 5005:1,2 5003:3");
}

TEST_F(HostInput, EscapeWhileWaitingGivesTheCancelList)
{
  // No script is set, so the request has to wait, and the callback presses Escape during that
  // wait.
  InputTest::WhenWaiting([this] { InputTest::Escape(&doc); });
  EXPECT_EQ(input(), "5003:1");
}

// --- the raw read

struct GrRead {
  // The outcome of one read. The type of -1 shows that none was written, and value stays empty
  // unless rc is 5100.
  int rc = 0;
  int type = -1;
  krt_resbufW item{};
  std::string value;
};

class HostGrRead : public HostInput {
protected:
  GrRead read(bool trackMovement)
  {
    GrRead r;
    r.item.restype = 0;
    r.rc = io().GetGrReadKRT(0, &r.type, &r.item, trackMovement);
    // textOf follows rbnext, so the link is cut to describe this one item.
    r.item.rbnext = nullptr;
    if (r.rc == 5100)
      r.value = textOf(&r.item);
    // A string in the item is owned by the caller and is freed here, after textOf has copied it.
    // Tests must therefore use value and not the string pointer left in item.
    if (r.rc == 5100 && r.item.restype == kRtString)
      doc.api.krt_strfreeW(r.item.resval.rstring);
    return r;
  }
  void move(const OdGePoint3d& to, QEvent::Type type = QEvent::MouseMove)
  {
    // The event carries the fixed position 1,1, while the tests expect the coordinates given here,
    // so the cursor point must be set before the event is sent.
    io().SetCursorPoint(to);
    QMouseEvent event(type, QPointF(1, 1), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    io().UpdateTrackers(&event);
  }
};

TEST_F(HostGrRead, TypedInputIsAPointOrText)
{
  Script(L"3,4\nabc\n");
  GrRead point = read(false);
  EXPECT_EQ(point.rc, 5100);
  EXPECT_EQ(point.type, 3);
  EXPECT_EQ(point.value, "5009:3,4,0");
  GrRead text = read(false);
  EXPECT_EQ(text.rc, 5100);
  EXPECT_EQ(text.type, 2);
  EXPECT_EQ(text.value, "5005:abc");
  EXPECT_EQ(read(false).rc, -5002) << "the script's cancel";
}

TEST_F(HostGrRead, MovementsCountOnlyWhenTracked)
{
  // Both events come in one wait: a movement to 2,3, then a button press at 4,5. The answer shows
  // which of them ended the read.
  InputTest::WhenWaiting([this] {
    move(OdGePoint3d(2, 3, 0));
    move(OdGePoint3d(4, 5, 0), QEvent::MouseButtonPress);
  });
  GrRead untracked = read(false);
  EXPECT_EQ(untracked.rc, 5100);
  EXPECT_EQ(untracked.type, 3) << "the movement was passed over: the pick answered";
  EXPECT_EQ(untracked.value, "5009:4,5,0");

  InputTest::WhenWaiting([this] { move(OdGePoint3d(6, 7, 0)); });
  GrRead tracked = read(true);
  EXPECT_EQ(tracked.rc, 5100);
  EXPECT_EQ(tracked.type, 5);
  EXPECT_EQ(tracked.value, "5009:6,7,0");
}

TEST_F(HostGrRead, AKeyStrokeGivesItsCharacter)
{
  InputTest::WhenWaiting([this] {
    // The expected 97 is the character code of the lower-case a in the event's text; Qt::Key_A
    // itself has the value 65.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    io().UpdateTrackers(&key);
  });
  GrRead r = read(false);
  EXPECT_EQ(r.rc, 5100);
  EXPECT_EQ(r.type, 2);
  EXPECT_EQ(r.value, "5003:97");
}

TEST_F(HostGrRead, PointsOutsideTheLimitsAreAskedAgainAndANullResultIsAnError)
{
  Limits();
  Script(L"20,20\n5,5\n");
  GrRead r = read(false);
  EXPECT_EQ(r.value, "5009:5,5,0");
  EXPECT_TRUE(transcript().contains(QStringLiteral("Outside"))) << transcript().toStdString();
  // The count is taken just before the failing call, so the comparison covers that call alone and
  // not the read above.
  const int contexts = io().GetInputContextCount();
  int type = -1;
  EXPECT_EQ(io().GetGrReadKRT(0, &type, nullptr, false), -5001);
  EXPECT_EQ(io().GetInputContextCount(), contexts) << "every way out ends its input";
}

} // namespace
