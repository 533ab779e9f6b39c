// The entry of input: chains from argument lists, input that runs at once,
// and input handed to a prompt that waits in its nested loop, whatever
// sends it (a timer, a menu macro, a script, the close of the window).
#include "CommandFixture.h"
#include "CJxApplication.h"
#include "CJxEventFilter.h"
#include "CJxExecutionContextImpl.h"
#include "CJxModalEventLoop.h"
#include "CJxCommandParser.h"
#include "JxCustomEvents.h"
#include "JxSendCommand.h"
#include <OdDbObjectId.h>
#include <CJxExpressionParser.h>
#include <CJxMainFrame.h>
#include "CJxSystemServicesImpl.h"
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

using namespace CommandTest;

namespace {

// Follows the next() links from the head and collects the type codes in order, so one comparison
// checks a whole chain. A null chain gives an empty vector.
std::vector<int> typesOf(const OdResBufPtr& chain)
{
  std::vector<int> types;
  for (OdResBufPtr p = chain; !p.isNull(); p = p->next())
    types.push_back(p->restype());
  return types;
}

TEST(RbCommandChain, BuildsItemsFromTheArgumentList)
{
  OdGePoint3d point(1, 2, 3);
  // The id wraps an arbitrary stub address. The test only compares it and never opens an object
  // through it.
  OdDbObjectId id(reinterpret_cast<OdDbStub*>(0x1234));
  // The list alternates a type code with its value, except that -5002 stands alone, as the two in
  // a row show. The closing 5000 ends the list and leaves no item: nine items come out. The point
  // and the id are passed by address, the numbers by value.
  OdResBufPtr chain = CreateRbCommandChain(-5002, -5002, 5005, L"_EXIT", 1000, L"LINE 0,0", 5003, 7, 5010, 70000,
                                           5009, &point, 5006, &id, 5001, 2.5, 5000);
  EXPECT_EQ(typesOf(chain), (std::vector<int>{-5002, -5002, 5005, 1000, 5003, 5010, 5009, 5006, 5001}));
  // Two steps pass both -5002 items and land on the 5005 item that holds _EXIT.
  OdResBufPtr p = chain->next()->next();
  EXPECT_EQ(p->getString(), OdString(L"_EXIT"));
  p = p->next();
  EXPECT_EQ(p->getString(), OdString(L"LINE 0,0"));
  p = p->next();
  EXPECT_EQ(p->getInt16(), 7);
  p = p->next();
  // 70000 does not fit in 16 bits, so the 5010 item is read with getInt32, while the 5003 item
  // before it is read with getInt16.
  EXPECT_EQ(p->getInt32(), 70000);
  p = p->next();
  point.x = 99;   // the chain holds a copy
  EXPECT_EQ(p->getPoint3d(), OdGePoint3d(1, 2, 3));
  p = p->next();
  EXPECT_EQ(p->getObjectId(), id);
  p = p->next();
  EXPECT_EQ(p->getDouble(), 2.5);
}

TEST(RbCommandChain, EmptyListGivesNothing)
{
  // A list that opens with its end code, 5000 or 0, gives a null chain and not a chain with one
  // end item. Callers have to test for null before they walk it.
  EXPECT_TRUE(CreateRbCommandChain(5000).isNull());
  EXPECT_TRUE(CreateRbCommandChain(0).isNull());
}

class SendCommand : public CommandFixture {};

TEST_F(SendCommand, EmptyInputDoesNothing)
{
  int help = 0;
  // HELP is registered only to be counted: if empty input started it, the counter would leave 0.
  countCommand(&help, L"_HELP", L"HELP");
  // Both ways to send nothing, a null chain and a list that opens with 5000, must answer with type
  // 5000 and print nothing but blanks.
  EXPECT_EQ(typeOf(JxSendCommand(true, &doc(), nullptr, OdResBufPtr())), 5000);
  EXPECT_EQ(typeOf(JxSendCommand(true, &doc(), nullptr, 5000)), 5000);
  EXPECT_EQ(help, 0);
  EXPECT_TRUE(doc().Output().trimmed().isEmpty());
}

TEST_F(SendCommand, OptionsReachTheParser)
{
  bool suppressed = false, hidden = false;
  // The command copies the flags out of the active context's parser while it runs, so the checks
  // after the send can still see them.
  AddCommand(L"_PROBE", L"PROBE", 0, [&](OdEdCommandContext*) {
    CJxExpressionParser* parser = CJxExecutionContext::GetActiveJxExecutionContext()->GetJxExpressionParser();
    suppressed = parser->IsCommandOutputSuppressed();
    hidden = parser->IsHiddenCommandAllowed();
  });
  CJxSystemServices::CJxExpressionParserData options;
  options.m_bSuppressCommandOutput = true;
  options.m_bAllowHiddenCommands = true;
  // This option is not read back from the parser. Its effect is checked through the output, where
  // _PROBE must not appear.
  options.m_bSuppressCommandNames = true;
  JxSendCommand(true, &doc(), &options, 5005, L"_PROBE", 5000);
  EXPECT_TRUE(suppressed);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(contains(doc().Output(), "_PROBE"));
}

TEST_F(SendCommand, ThroughTheServicesOfTheHub)
{
  int echo = 0;
  countCommand(&echo, L"_ECHO", L"ECHO");
  // Three forms of the same service: a text, an argument list and a finished chain. The first two
  // name no document, the third names doc(). A total of 3 means that none was lost or run twice.
  Hub().SendStringToExecute(CJxString(L"ECHO\n"), nullptr);
  Hub().SendStringToExecute(nullptr, 5005, L"_ECHO", 5000);
  Hub().SendStringToExecute(&doc(), nullptr, CreateRbCommandChain(5005, L"_ECHO", 5000));
  EXPECT_EQ(echo, 3);
}

// A text sent by a timer while a prompt waits in its loop.
TEST_F(SendCommand, TextFromATimerAnswersTheWaitingPromptOnce)
{
  std::vector<std::wstring> answers;
  int echo = 0;
  askCommand(&answers);
  countCommand(&echo, L"_ECHO", L"ECHO");
  // The line has to be queued before type(), because type() returns only when ASK has got its
  // answer and ended.
  doc().io.typist = {L"hello\n"};
  EXPECT_EQ(typeOf(type(L"ASK\n")), 5000);
  // The answer keeps the newline that ended it, so code that compares answers must allow for it.
  EXPECT_EQ(answers, std::vector<std::wstring>{L"hello\n"});
  EXPECT_EQ(doc().io.typedResults, std::vector<int>{5000});
  // Input still queued after the command would be delivered here. The answers stay at one, and
  // ECHO has not run.
  ProcessEvents();
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(echo, 0);
  // The trackers heard of the input once.
  EXPECT_EQ(std::count(doc().io.trackerEvents.begin(), doc().io.trackerEvents.end(), int(kJxEventChainedInput)), 1);
}

TEST_F(SendCommand, TwoPromptsTwoLinesEachTakesOne)
{
  std::vector<std::wstring> answers;
  // One run of the command asks twice. Each prompt must take one queued line and leave the next
  // for the prompt after it.
  AddCommand(L"_ASK2", L"ASK2", 0, [&](OdEdCommandContext* c) {
    for (int i = 0; i < 2; ++i) {
      OdResBufPtr a = DocumentOf(c)->io.Prompt(CJxString(L"Next: "));
      answers.push_back(a->getString().str());
    }
  });
  doc().io.typist = {L"one\n", L"two\n"};
  type(L"ASK2\n");
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"one\n", L"two\n"}));
}

TEST_F(SendCommand, OneLineForTwoPromptsIsReadToTheEnd)
{
  std::vector<std::wstring> answers;
  int events = 0;
  AddCommand(L"_ASK2", L"ASK2", 0, [&](OdEdCommandContext* c) {
    for (int i = 0; i < 2; ++i)
      answers.push_back(DocumentOf(c)->io.Prompt(CJxString(L"Next: "))->getString().str());
    // Counted inside the command once both prompts are answered, so the number covers exactly the
    // input they used.
    events = int(std::count(DocumentOf(c)->io.trackerEvents.begin(), DocumentOf(c)->io.trackerEvents.end(),
                            int(kJxEventChainedInput)));
  });
  doc().io.typist = {L"a b\n"};
  type(L"ASK2\n");
  // The line is cut after the blank, and the delimiter stays with its word: "a b\n" gives "a " and
  // then "b\n". The second prompt reads the rest of the same line, hence two answers from one
  // event.
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"a ", L"b\n"}));
  EXPECT_EQ(events, 1);
}

TEST_F(SendCommand, MenuMacroFromATimerAnswersTheWaitingPrompt)
{
  std::vector<std::wstring> answers;
  askCommand(&answers);
  // A zero timer fires only when an event loop runs, which here is the loop of the waiting prompt.
  // It must therefore be set before type() blocks. Unlike the typed sends, this one passes false
  // as its first argument.
  QTimer::singleShot(0, [this]() { JxSendCommand(false, &doc(), nullptr, 1000, L"macro ", 5000); });
  type(L"ASK\n");
  EXPECT_EQ(answers, std::vector<std::wstring>{L"macro "});
}

TEST_F(SendCommand, InputForAnotherDocumentDoesNotReachThePrompt)
{
  std::vector<std::wstring> answers;
  int echoes = 0;
  std::vector<CJxDocument*> echoedIn;
  askCommand(&answers);
  AddCommand(L"_ECHO", L"ECHO", 0, [&](OdEdCommandContext* c) {
    ++echoes;
    echoedIn.push_back(DocumentOf(c));
  });
  QTimer::singleShot(0, [this]() {
    // Event 1264 for the other document: the loop of this one is not asked.
    CJxCustomEvent event(QEvent::Type(kJxEventChainedInput), &other());
    // The filter takes the event, so sendEvent gives true, although the loop of doc() must not
    // answer it.
    EXPECT_TRUE(QCoreApplication::sendEvent(App()->GetMainFrame()->GetQWidget(), &event));
    // The order matters: ECHO goes to other() while ASK still waits in doc(). Had the prompt taken
    // it, the answer would be "ECHO\n" and not "mine\n".
    JxSendCommand(true, &other(), nullptr, 1000, L"ECHO\n", 5000);
    JxSendCommand(true, &doc(), nullptr, 1000, L"mine\n", 5000);
  });
  type(L"ASK\n");
  EXPECT_EQ(answers, std::vector<std::wstring>{L"mine\n"});
  EXPECT_EQ(echoedIn, std::vector<CJxDocument*>{&other()});
}

TEST_F(SendCommand, NestedPromptsTheInnerLoopTakesTheInput)
{
  std::vector<std::wstring> outer, inner;
  askCommand(&outer);
  // INNER is registered with 1 where the other commands here pass 0, and is entered with a leading
  // apostrophe while ASK waits.
  AddCommand(L"_INNER", L"INNER", 1, [&](OdEdCommandContext* c) {
    inner.push_back(DocumentOf(c)->io.Prompt(CJxString(L"Inner: "))->getString().str());
    // The outer prompt waits on in its loop; the user types again.
    QTimer::singleShot(0, []() { JxSendCommand(true, &Doc(), nullptr, 1000, L"y\n", 5000); });
  });
  // The first line reaches the prompt of ASK and starts INNER, the second answers INNER, and the
  // timer's "y\n" then answers ASK.
  doc().io.typist = {L"'INNER\n", L"x\n"};
  type(L"ASK\n");
  EXPECT_EQ(inner, std::vector<std::wstring>{L"x\n"});
  EXPECT_EQ(outer, std::vector<std::wstring>{L"y\n"});
  // Both loops must have left the filter's list. One left behind could catch input meant for later
  // prompts.
  EXPECT_TRUE(CJxEventFilter::GetApplicationFilter()->GetModalLoops().empty());
  EXPECT_TRUE(contains(doc().Output(), "Resuming ASK command."));
}

TEST_F(SendCommand, CloseRequestCancelsThePromptAndExits)
{
  std::vector<std::wstring> answers;
  int exits = 0;
  askCommand(&answers);
  countCommand(&exits, L"_EXIT", L"EXIT");
  QTimer::singleShot(0, [this]() {
    // postEvent takes ownership of the event, so it is made with new. The events given to
    // sendEvent in these tests live on the stack, because that call returns after delivery.
    QCoreApplication::postEvent(App()->GetMainFrame()->GetQWidget(),
                                new CJxCustomEvent(QEvent::Type(kJxEventCloseMainWindow), &doc()));
  });
  EXPECT_EQ(typeOf(type(L"ASK\n")), 5000);
  // The cancelled prompt hands no answer to ASK, not even an empty one, and _EXIT then runs once.
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(exits, 1);
}

TEST_F(SendCommand, CloseRequestWithNothingRunningExits)
{
  int exits = 0;
  countCommand(&exits, L"_EXIT", L"EXIT");
  // With no prompt to cancel, the posted event waits until ProcessEvents delivers it, and _EXIT is
  // started from there.
  QCoreApplication::postEvent(App()->GetMainFrame()->GetQWidget(),
                              new CJxCustomEvent(QEvent::Type(kJxEventCloseMainWindow), &doc()));
  ProcessEvents();
  EXPECT_EQ(exits, 1);
}

// Headless nobody sees a window: the poll of a long evaluation lets no
// repaint through (a drawing just opened would be painted for nobody while
// a script goes on), and the event loop paints what it kept back; a
// picture asked for meanwhile is drawn all the same.
TEST_F(SendCommand, HeadlessThePollKeepsRepaintsForTheEventLoop)
{
  struct Counting : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  } widget;
  widget.resize(60, 40);
  widget.show();
  ProcessEvents();
  // How often a widget is painted while it is shown depends on the platform, so later counts are
  // measured from this one.
  const int shown = widget.paints;
  CJxEventFilter* filter = CJxEventFilter::GetApplicationFilter();
  // The poll looks a few times a second at most.
  auto poll = [filter]() {
    // Without the wait, a poll close on the last one could return without looking at events, and
    // an unchanged count would prove nothing.
    QThread::msleep(60);
    filter->PollUserBreak();
  };
  widget.update();
  poll();
  EXPECT_EQ(widget.paints, shown);
  // Kept back again by the next poll, then painted once by the loop.
  poll();
  EXPECT_EQ(widget.paints, shown);
  ProcessEvents();
  // One update held back by two polls ends in a single paint, not two.
  EXPECT_EQ(widget.paints, shown + 1);
  // A grab inside the poll paints the widget for its picture.
  QImage picture;
  // The timer fires inside the poll, and grab() paints the widget directly, so the held-back
  // repaints do not stop it. That paint makes the count shown + 2.
  QTimer::singleShot(0, &widget, [&]() { picture = widget.grab().toImage(); });
  poll();
  EXPECT_FALSE(picture.isNull());
  EXPECT_EQ(widget.paints, shown + 2);
  // Later updates are painted as ever.
  widget.update();
  ProcessEvents();
  EXPECT_EQ(widget.paints, shown + 3);
}

TEST_F(SendCommand, APauseKeepsThePromptWaitingForTheUser)
{
  std::vector<std::wstring> answers;
  askCommand(&answers);
  doc().io.typist = {L"typed\n"};
  // The C++ literal holds a single backslash, which is the pause. ASK gets "typed\n" from the
  // user, and the word after the pause is read only when ASK has ended, as a command that does not
  // exist.
  type(L"ASK \\ ignored\n");
  EXPECT_EQ(answers, std::vector<std::wstring>{L"typed\n"});
  EXPECT_TRUE(contains(doc().Output(), "Unrecognized command ignored."));
}

TEST_F(SendCommand, APromptAskedOutsideAnyRunStillGetsItsInput)
{
  OdResBufPtr answer;
  QTimer::singleShot(0, [this]() { JxSendCommand(true, &doc(), nullptr, 1000, L"outside\n", 5000); });
  // Called straight from the test with no command running. The call blocks, so the timer that
  // answers it is set first.
  answer = doc().io.Prompt(CJxString(L"Direct: "));
  ASSERT_FALSE(answer.isNull());
  EXPECT_EQ(answer->getString(), OdString(L"outside\n"));
}

TEST_F(SendCommand, InputForASuspendedContextResumesIt)
{
  OdResBufPtr answer;
  CJxExecutionContext* activeWhileWaiting = nullptr;
  CJxExecutionContext* main = CJxExecutionContext::GetActiveJxExecutionContext();
  int sent = 0;
  AddCommand(L"_GOON", L"GOON", 0, [&](OdEdCommandContext* c) { answer = DocumentOf(c)->io.PromptSuspended(CJxString(L"Next: ")); });
  QTimer::singleShot(0, [&]() {
    // While GOON is suspended its context is not the active one: the caller's context is active
    // again. The send names only the document and still has to reach the suspended prompt.
    activeWhileWaiting = CJxExecutionContext::GetActiveJxExecutionContext();
    sent = typeOf(JxSendCommand(true, &Doc(), nullptr, 1000, L"resumed\n", 5000));
  });
  CJxExecutionContextImpl own;
  // Start returns after the timer has resumed GOON and the command is done, so the results can be
  // checked at once without processing events.
  own.Start(main, new CJxCommandParser(&doc(), CreateRbCommandChain(5005, L"_GOON", 5000)));
  EXPECT_EQ(activeWhileWaiting, main);
  EXPECT_EQ(sent, 5000);
  ASSERT_FALSE(answer.isNull());
  EXPECT_EQ(answer->getString(), OdString(L"resumed\n"));
  EXPECT_EQ(CJxExecutionContext::GetActiveJxExecutionContext(), main);
  EXPECT_FALSE(own.IsSuspended());
}

// The loop's own reading of the events that reach it.
class ModalLoop : public CommandFixture {};

TEST_F(ModalLoop, ChainedInputReachesOnlyTheInnermostLoopOfItsDocument)
{
  // The order of construction sets the nesting. inner is the later of the two loops of doc(), and
  // otherLoop is made last of all, so a filter that simply picked the newest loop would fail here.
  CJxModalEventLoop outer, inner, otherLoop;
  outer.SetDocument(&doc());
  inner.SetDocument(&doc());
  otherLoop.SetDocument(&other());
  // A loop enters the filter's list when it is made. Exactly three also shows that earlier tests
  // left none behind.
  EXPECT_EQ(CJxEventFilter::GetApplicationFilter()->GetModalLoops().size(), 3u);

  // The typed input, chained to the parser that runs.
  struct Sender : CJxExpressionParser {
    QWidget* window;
    int answered = 0;
    bool sent = false;
    Sender(QWidget* w, CJxDocument* d) : CJxExpressionParser(d, OdResBuf::newRb(5005, OdString(L"go"))), window(w) {}
    void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) override
    {
      // Two parsers share this class. The one that starts with sent false sends the event at its
      // first token. The chained one starts with sent true and hands its token back as the result.
      if (sent) {
        ++answered;
        result = token;
        return;
      }
      sent = true;
      // The input must be chained before the event goes out, because the loop reads it from the
      // next parser while the event is delivered. This parser never sends, so it needs no window
      // or document.
      SetNextParser(new Sender(nullptr, nullptr, OdResBuf::newRb(1000, OdString(L"a b"))));
      CJxCustomEvent event(QEvent::Type(kJxEventChainedInput), GetJxDocument());
      QCoreApplication::sendEvent(window, &event);
      result = OdResBuf::newRb(5000);
    }
    Sender(QWidget* w, CJxDocument* d, const OdResBufPtr& input) : CJxExpressionParser(d, input), window(w), sent(true) {}
    CJxString ParseString(const CJxString& text, OdResBufPtr& token) override
    {
      CJxString rest = text;
      // Cuts the first word together with the blank that ends it: "a b" gives "a ", the text
      // expected later in the inner loop's result.
      const CJxString t = ExtractToken(rest, false, true, false, true, false);
      token = OdResBuf::newRb(5005, t.toOdString());
      return t;
    }
  };
  CJxExecutionContextImpl standing;
  auto* sender = new Sender(App()->GetMainFrame()->GetQWidget(), &doc());
  // sendEvent delivers at once, so the loops have reacted by the time Run returns and can be
  // checked directly.
  standing.Run(sender);
  EXPECT_TRUE(inner.IsDone());
  EXPECT_FALSE(outer.IsDone());
  EXPECT_FALSE(otherLoop.IsDone());
  ASSERT_FALSE(inner.GetResult().isNull());
  EXPECT_EQ(inner.GetResult()->getString(), OdString(L"a "));
}

TEST_F(ModalLoop, ReleaseOfTheLeftButtonOnTheDrawingAnswersWithThePoint)
{
  // The answer must carry this cursor point in drawing coordinates, not the (3, 3) of the mouse
  // events below.
  doc().io.cursor = OdGePoint3d(4, 5, 6);
  QWidget* window = doc().GetOverallWindow();
  CJxModalEventLoop loop;
  loop.SetDocument(&doc());
  loop.SetPickOnRelease(true);
  QMouseEvent elsewhere(QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QWidget stranger;
  // A release over a widget that is not the drawing leaves the loop waiting, and so does the right
  // button on the drawing itself.
  QCoreApplication::sendEvent(&stranger, &elsewhere);
  EXPECT_FALSE(loop.IsDone());
  QMouseEvent right(QEvent::MouseButtonRelease, QPointF(3, 3), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &right);
  EXPECT_FALSE(loop.IsDone());
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
  // An assertion that stops the test, since the next lines read through the result, which is there
  // only when the loop is done.
  ASSERT_TRUE(loop.IsDone());
  EXPECT_EQ(loop.GetResult()->restype(), 5009);
  EXPECT_EQ(loop.GetResult()->getPoint3d(), OdGePoint3d(4, 5, 6));
}

TEST_F(ModalLoop, PressOfTheLeftButtonAnswersWhenAsked)
{
  doc().io.cursor = OdGePoint3d(7, 8, 0);
  QWidget* window = doc().GetOverallWindow();
  // The window needs a place on the screen and processed events before widgetAt can find it under
  // the global point.
  window->setGeometry(100, 100, 200, 150);
  window->show();
  ProcessEvents();
  const QPoint inside = window->mapToGlobal(QPoint(50, 50));
  if (QApplication::widgetAt(inside) != window)
    GTEST_SKIP() << "the platform does not tell which window is under a point";
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  {
    // A loop that waits for typed input only lets the press pass.
    CJxModalEventLoop typedOnly;
    // The inner scope ends this loop before the picking one is made, so the second press meets a
    // single loop for the document.
    typedOnly.SetDocument(&doc());
    QCoreApplication::sendEvent(window, &press);
    EXPECT_FALSE(typedOnly.IsDone());
  }
  CJxModalEventLoop picking;
  picking.SetDocument(&doc());
  picking.SetPickOnPress(true);
  QCoreApplication::sendEvent(window, &press);
  ASSERT_TRUE(picking.IsDone());
  EXPECT_EQ(picking.GetResult()->restype(), 5009);
  EXPECT_EQ(picking.GetResult()->getPoint3d(), OdGePoint3d(7, 8, 0));
  window->hide();
}

TEST_F(ModalLoop, WithoutALoopEventsPassAndTrackerEventsAreTaken)
{
  CJxEventFilter* filter = CJxEventFilter::GetApplicationFilter();
  QWidget* window = App()->GetMainFrame()->GetQWidget();
  CJxCustomEvent ortho(QEvent::Type(kJxEventOrthoChanged), &doc());
  // The filter is called directly to see its return value: true stops the event, false lets it go
  // on to the window.
  EXPECT_TRUE(filter->eventFilter(window, &ortho));
  CJxCustomEvent input(QEvent::Type(kJxEventChainedInput), &doc());
  EXPECT_FALSE(filter->eventFilter(window, &input));
  // Both events reach the document's trackers in the order sent, even the chained input that the
  // filter did not stop.
  EXPECT_EQ(doc().io.trackerEvents, (std::vector<int>{kJxEventOrthoChanged, kJxEventChainedInput}));
  // A document that is not open is not touched.
  TestDocument stray("stray");
  // The event is still stopped, but the trackers of stray must hear nothing: the filter has to
  // check that a document is open before it uses the pointer an event carries.
  CJxCustomEvent strayEvent(QEvent::Type(kJxEventOrthoChanged), &stray);
  EXPECT_TRUE(filter->eventFilter(window, &strayEvent));
  EXPECT_TRUE(stray.io.trackerEvents.empty());
}

} // namespace
