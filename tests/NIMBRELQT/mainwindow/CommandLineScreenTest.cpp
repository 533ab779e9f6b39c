// The command line on a real X server (under Xvfb, through run_on_xvfb.sh),
// driven as a user drives it: keys typed with xdotool, text pasted with
// Ctrl+V and with the middle button. Typed LISP holds blanks, its value
// prints, and the points typed for LINE appear once each in the history;
// texts show their runs of blanks in the history and on the line;
// Escape typed while a long regeneration runs abandons it, the keys typed
// with it following once it ended. A picture of the screen is saved and its
// path printed. Offscreen there is
// no X server to type on and the tests are skipped (CommandLineTest types
// into the same widget offscreen).
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxCommandLine.h"
#include <CJxDisplayDeviceImpl.h>
#include <CJxUserActivity.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <cstdio>

namespace {

QStringList historyOf(CJxDocumentImpl* d)
{
  QStringList lines;
  for (QTextBlock b = d->GetOutputContent().begin(); b.isValid(); b = b.next())
    if (!b.text().trimmed().isEmpty())
      lines << b.text().simplified();
  return lines;
}

std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('|')).toStdString(); }

size_t entityCount(CJxDocumentImpl* d)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForRead).get());
  return space->entities().size();
}

class CommandLineOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "no X server: xdotool cannot type (run_on_xvfb.sh runs these on one)";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(services().GetJxLISPModule()->Load()) << "the LISP engine's library is missing";
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override
  {
    if (window)
      ShellTest::TearDown();
  }

  // Opens the sample and gives the command line the keyboard, as a click
  // on it does.
  CJxDocumentImpl* openAndFocus()
  {
    CJxDocumentImpl* d = openPlan();
    if (!d)
      return nullptr;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    click(1);
    commandLine()->setFocus();
    QApplication::processEvents();
    return d;
  }
  // Where the command line lies on the screen.
  QPoint onLine() const
  {
    CJxCommandLine* line = commandLine();
    return line->mapToGlobal(QPoint(line->width() / 2, line->height() / 2));
  }
  void click(int button)
  {
    const QPoint at = onLine();
    xdotool({{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
              QString::number(button)}});
  }
  static QStringList type(const QString& text)
  {
    return {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text};
  }
  static QStringList key(const QString& name) { return {QStringLiteral("key"), name}; }
  // Runs xdotool once for each list of arguments, one after the other,
  // while the application goes on handling what they send: the next run
  // starts from whatever loop a prompt of a typed command runs meanwhile. A
  // prompt left waiting is cancelled after the time-out, so nothing hangs.
  void xdotool(const std::vector<QStringList>& runs)
  {
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, []() {
      if (CJxDocument* d = ACTIVE_DOCUMENT())
        JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
    });
    safety.start(20000);
    size_t next = 0;
    bool done = false;
    QString failure;
    QProcess p;
    auto start = [&]() { p.start(QStringLiteral("xdotool"), runs[next++]); };
    QObject::connect(&p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), [&](int code) {
      if (code != 0)
        failure += QString::fromLocal8Bit(p.readAllStandardError());
      if (code == 0 && next < runs.size())
        QTimer::singleShot(0, start);
      else
        done = true;
    });
    QObject::connect(&p, &QProcess::errorOccurred, [&](QProcess::ProcessError) {
      failure += p.errorString();
      done = true;
    });
    start();
    while (!done && safety.isActive())
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(done) << "xdotool did not end";
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
  }
  // Waits until the condition holds (the typed keys have come and done
  // their work); false after five seconds.
  static bool waitFor(const std::function<bool()>& condition)
  {
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
  }
  // Saves a picture of the screen beside the program, for a look at the
  // command window, and prints its path.
  static void screenPicture(const QString& name)
  {
    QTest::qWait(200);
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(name);
    ASSERT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(png));
    std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }
  // The new lines of the history once the last one expected has come.
  static QStringList newLines(CJxDocumentImpl* d, int before, const QString& last)
  {
    waitFor([&]() { return historyOf(d).mid(before).contains(last); });
    return historyOf(d).mid(before);
  }
};

TEST_F(CommandLineOnScreen, TypedLispWithBlanksRunsAndItsValuePrints)
{
  CJxDocumentImpl* d = openAndFocus();
  ASSERT_NE(d, nullptr);
  const int before = historyOf(d).size();
  xdotool({type(QStringLiteral("(setq a (+ 1 2))")), key(QStringLiteral("Return")), type(QStringLiteral("!a")),
           key(QStringLiteral("Return"))});
  const QStringList lines = newLines(d, before, QStringLiteral("Command: !a"));
  EXPECT_EQ(joined(lines), joined({QStringLiteral("Command: (setq a (+ 1 2))"), QStringLiteral("3"),
                                   QStringLiteral("Command: !a"), QStringLiteral("3")}));
  // Enter inside an open expression: nothing is sent, the line grows by a
  // line, and the expression runs once it closes.
  const int open = historyOf(d).size();
  xdotool({type(QStringLiteral("(setq b (* a")), key(QStringLiteral("Return"))});
  EXPECT_TRUE(waitFor([&]() { return commandLine()->GetUserInput() == CJxString(L"(setq b (* a\n"); }))
    << commandLine()->toPlainText().toStdString();
  EXPECT_EQ(historyOf(d).size(), open);
  screenPicture(QStringLiteral("commandline-open-expression.png"));
  xdotool({type(QStringLiteral("5))"))});
  EXPECT_EQ(joined(newLines(d, open, QStringLiteral("15"))),
            joined({QStringLiteral("Command: (setq b (* a 5))"), QStringLiteral("15")}));
}

// The history and the command line show a text's blanks as it has them:
// the typed expression, what it printed and its value, and a prompt's own
// text, the prompt's markup rendered all the same.
TEST_F(CommandLineOnScreen, TextsShowTheirRunsOfBlanks)
{
  CJxDocumentImpl* d = openAndFocus();
  ASSERT_NE(d, nullptr);
  // The history's lines as shown, a non-breaking blank being a blank.
  auto shownLines = [&]() {
    QStringList lines;
    for (QTextBlock b = d->GetOutputContent().begin(); b.isValid(); b = b.next())
      lines << b.text().replace(QChar::Nbsp, QLatin1Char(' '));
    return lines;
  };
  xdotool({type(QStringLiteral("(princ \"x  y   z\")")), key(QStringLiteral("Return"))});
  EXPECT_TRUE(waitFor([&]() { return shownLines().contains(QStringLiteral("x  y   z\"x  y   z\"")); }))
    << joined(shownLines());
  EXPECT_TRUE(shownLines().contains(QStringLiteral("Command: (princ \"x  y   z\")"))) << joined(shownLines());
  screenPicture(QStringLiteral("commandline-blanks.png"));
  // The prompt waits while its answer is typed: what the line shows is
  // looked at meanwhile.
  bool promptShown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&]() {
    promptShown = promptShown || commandLine()->toPlainText().contains(QStringLiteral("Name   here: "));
  });
  watch.start(5);
  xdotool({type(QStringLiteral("(getstring T \"Name   here: \")")), key(QStringLiteral("Return")),
           type(QStringLiteral("a  b")), key(QStringLiteral("Return"))});
  EXPECT_TRUE(waitFor([&]() { return shownLines().contains(QStringLiteral("\"a  b\"")); })) << joined(shownLines());
  watch.stop();
  EXPECT_TRUE(promptShown) << joined(shownLines());
  EXPECT_TRUE(shownLines().contains(QString::fromUtf8("Name   here: \u00bb a  b"))) << joined(shownLines());
}

TEST_F(CommandLineOnScreen, TextPastedWithCtrlVAndTheMiddleButtonIsTypedInput)
{
  CJxDocumentImpl* d = openAndFocus();
  ASSERT_NE(d, nullptr);
  QClipboard* clipboard = QApplication::clipboard();
  int before = historyOf(d).size();
  clipboard->setText(QStringLiteral("(princ \"x y\")"));
  xdotool({key(QStringLiteral("ctrl+v"))});
  EXPECT_TRUE(waitFor([&]() { return commandLine()->GetUserInput() == CJxString(L"(princ \"x y\")"); }))
    << commandLine()->toPlainText().toStdString();
  xdotool({key(QStringLiteral("Return"))});
  EXPECT_EQ(joined(newLines(d, before, QStringLiteral("x y\"x y\""))),
            joined({QStringLiteral("Command: (princ \"x y\")"), QStringLiteral("x y\"x y\"")}));
  if (!clipboard->supportsSelection())
    return;
  before = historyOf(d).size();
  clipboard->setText(QStringLiteral("(princ \"m n\")"), QClipboard::Selection);
  click(2);
  EXPECT_TRUE(waitFor([&]() { return commandLine()->GetUserInput() == CJxString(L"(princ \"m n\")"); }))
    << commandLine()->toPlainText().toStdString();
  xdotool({key(QStringLiteral("Return"))});
  EXPECT_EQ(joined(newLines(d, before, QStringLiteral("m n\"m n\""))),
            joined({QStringLiteral("Command: (princ \"m n\")"), QStringLiteral("m n\"m n\"")}));
  clipboard->clear();
  clipboard->clear(QClipboard::Selection);
}

TEST_F(CommandLineOnScreen, EachTypedPointOfLineAppearsOnceInTheHistory)
{
  CJxDocumentImpl* d = openAndFocus();
  ASSERT_NE(d, nullptr);
  const size_t entities = entityCount(d);
  const int before = historyOf(d).size();
  xdotool({type(QStringLiteral("LINE 500,7500 5500,7500 5500,4500")), key(QStringLiteral("Return")),
           key(QStringLiteral("Return"))});
  EXPECT_TRUE(waitFor([&]() { return entityCount(d) == entities + 2 && d->IsQuiescent(); }));
  const QStringList lines = historyOf(d).mid(before);
  EXPECT_EQ(joined(lines), joined({QStringLiteral("Command: LINE"), QStringLiteral("Specify first point: 500,7500"),
                                   QStringLiteral("Specify next point or [Undo]: 5500,7500"),
                                   QStringLiteral("Specify next point or [Undo]: 5500,4500"),
                                   QStringLiteral("Specify next point or [Close/Undo]:")}));
  screenPicture(QStringLiteral("commandline-screen.png"));
}

// The history of a keyword prompt keeps the keyword's global form: Up at
// the next such prompt offers it in the prompt's local form, which Enter
// then gives as the answer.
TEST_F(CommandLineOnScreen, UpAtAKeywordPromptOffersAnEarlierAnswerInTheLocalForm)
{
  CJxDocumentImpl* d = openAndFocus();
  ASSERT_NE(d, nullptr);
  const QString ask =
    QStringLiteral("(progn (initget \"Erste Zweite _First Second\") (getkword \"Which [Erste/Zweite]: \"))");
  const QString answered = QStringLiteral("Options: [Erste/Zweite] or Which [Erste/Zweite]: \u00bb Zweite");
  const int before = historyOf(d).size();
  xdotool({type(ask), key(QStringLiteral("Return")), type(QStringLiteral("Zweite")), key(QStringLiteral("Return"))});
  QStringList lines = newLines(d, before, QStringLiteral("\"Second\""));
  EXPECT_EQ(lines.count(answered), 1) << joined(lines);
  EXPECT_TRUE(waitFor([&]() { return d->IsQuiescent(); }));
  // The prompt waits while the keys are typed: Up, then Enter.
  const int again = historyOf(d).size();
  xdotool({type(ask), key(QStringLiteral("Return")), key(QStringLiteral("Up")), key(QStringLiteral("Return"))});
  lines = newLines(d, again, QStringLiteral("\"Second\""));
  EXPECT_EQ(lines.count(answered), 1) << joined(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("\"Second\""))) << joined(lines);
  screenPicture(QStringLiteral("commandline-keyword-recall.png"));
}

} // namespace

namespace {
// Fills the drawing with 600,000 lines, enough for a regeneration that
// runs long enough to be given up.
void fillWithLines(CJxDocumentImpl* d)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  for (int i = 0; i < 600000; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(i % 1000, i / 1000, 0));
    line->setEndPoint(OdGePoint3d(i % 1000 + 0.5, i / 1000 + 0.5, 0));
    space->appendOdDbEntity(line.get());
  }
}
} // namespace

// A long regeneration asks now and then whether to go on: Escape typed
// while it runs abandons it, and the keys typed with it wait for its end and
// then reach the command line, as typed.
TEST_F(CommandLineOnScreen, EscapeAbandonsALongRegenerationAndTheKeysTypedMeanwhileFollow)
{
  CJxDocumentImpl* d = openAndFocus();
  ASSERT_NE(d, nullptr);
  auto* device = dynamic_cast<CJxDisplayDeviceImpl*>(d->GetJxDisplayDevice());
  ASSERT_NE(device, nullptr);
  fillWithLines(d);
  QTest::qWait(100);
  const int abandoned = device->GetAbandonedCount();
  // Untouched, it runs to its end.
  QElapsedTimer clock;
  clock.start();
  device->Regenerate();
  const qint64 took = clock.elapsed();
  ASSERT_GT(took, 300) << "the drawing regenerates too fast to be interrupted";
  EXPECT_EQ(device->GetAbandonedCount(), abandoned);
  QTest::qWait(100);
  const QString before = commandLine()->toPlainText();
  // Keys typed before the work starts wait in the X server's queue: the
  // work finds them when it first asks.
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("ab")}), 0);
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}), 0);
  QTest::qSleep(200);
  device->Regenerate();
  EXPECT_EQ(device->GetAbandonedCount(), abandoned + 1) << "the work was not abandoned";
  EXPECT_EQ(commandLine()->toPlainText(), before) << "nothing typed reached the line while the work ran";
  EXPECT_TRUE(waitFor([&]() { return commandLine()->toPlainText() == before + QStringLiteral("ab"); }))
    << commandLine()->toPlainText().toStdString();
}

namespace {
// Runs xdotool with the arguments (none: nothing) when each of the next
// long works begins, right after the work began observing the user: the
// next one, or as many as asked.
class ActingUser {
public:
  ActingUser(QProcess& process, const QStringList& arguments, int times = 1)
    : m_process(process), m_arguments(arguments), m_times(times)
  {
    s_acting = this;
    m_before = CJxUserActivity::GetBeginObservation();
    CJxUserActivity::SetBeginObservation(&begins);
  }
  ~ActingUser()
  {
    CJxUserActivity::SetBeginObservation(m_before);
    s_acting = nullptr;
  }
  bool acted() const { return m_acts > 0; }
  int acts() const { return m_acts; }

private:
  static void begins()
  {
    ActingUser* self = s_acting;
    if (!self)
      return;
    if (self->m_before)
      self->m_before();
    if (self->m_acts >= self->m_times)
      return;
    ++self->m_acts;
    if (!self->m_arguments.isEmpty()) {
      // The earlier action has ended (the test waits for it).
      self->m_process.waitForFinished(10000);
      self->m_process.start(QStringLiteral("xdotool"), self->m_arguments);
    }
  }

  static ActingUser* s_acting;
  QProcess& m_process;
  QStringList m_arguments;
  int m_times;
  CJxUserActivity::BeginObservation m_before = nullptr;
  int m_acts = 0;
};
ActingUser* ActingUser::s_acting = nullptr;
} // namespace

// What the user does while a long regeneration runs gives it up: the
// pointer moved, the wheel turned, a key typed; while the picture follows
// a turn of the wheel only a further turn does, the pointer's moves then
// being part of the zoom. A regeneration given up leaves no picture half
// drawn: the next paints draw it whole, every entity in it, also when the
// paint that goes on with it is given up in its turn.
TEST_F(CommandLineOnScreen, ThePointerTheWheelAndTheKeysGiveUpALongRegenerationWhoseDrawingIsThenMadeWhole)
{
  CJxDocumentImpl* d = openAndFocus();
  ASSERT_NE(d, nullptr);
  auto* device = dynamic_cast<CJxDisplayDeviceImpl*>(d->GetJxDisplayDevice());
  ASSERT_NE(device, nullptr);
  fillWithLines(d);
  const size_t entities = entityCount(d);
  struct Case {
    const char* name;
    bool zooming;          // the picture follows a turn of the wheel
    QStringList during;    // xdotool's arguments, run while the work runs
    bool givenUp;
    int works = 1;         // the long works the user acts in: the regeneration, then the paints
  };
  const QString line = QString::number(onLine().x()), lineY = QString::number(onLine().y());
  const Case cases[] = {
    {"PointerMoved", false, {"mousemove_relative", "--", "40", "30"}, true},
    {"WheelTurned", false, {"click", "5"}, true},
    {"KeyTyped", false, {"key", "x"}, true},
    {"Untouched", false, {}, false},
    {"PointerMovedWhileTheWheelZooms", true, {"mousemove_relative", "--", "40", "30"}, false},
    {"WheelTurnedWhileTheWheelZooms", true, {"click", "5"}, true},
    {"PointerMovedAgainWhileThePaintGoesOn", false, {"mousemove_relative", "--", "40", "30"}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer rests on the command line, the drawing shows whole.
    xdotool({{QStringLiteral("mousemove"), line, lineY}});
    QElapsedTimer settle;
    settle.start();
    while (!(device->GetInvalidRegion().isEmpty() && device->CurrentScene()) && settle.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(device->GetInvalidRegion().isEmpty()) << "the drawing never showed whole";
    if (c.zooming)
      device->Wheel(QPointF(device->GetWidth() / 2, device->GetHeight() / 2), 120);
    EXPECT_EQ(device->IsInteractiveDrawing(), c.zooming);
    const int before = device->GetAbandonedCount();
    // The user acts as the work begins (once it asks for what the user
    // does from then on).
    QProcess user;
    ActingUser acting(user, c.during, c.works);
    QElapsedTimer clock;
    clock.start();
    device->Regenerate();
    const qint64 took = clock.elapsed();
    ASSERT_TRUE(acting.acted()) << "no long work began";
    if (!c.during.isEmpty())
      ASSERT_TRUE(user.waitForFinished(10000)) << "xdotool did not end";
    if (c.givenUp) {
      EXPECT_EQ(device->GetAbandonedCount(), before + 1) << "not given up; it ran " << took << " ms";
    } else {
      ASSERT_GT(took, 300) << "the drawing regenerates too fast to be interrupted";
      EXPECT_EQ(device->GetAbandonedCount(), before) << "given up";
    }
    // Made whole afterwards: nothing waits to be drawn, every entity drawn.
    QElapsedTimer whole;
    whole.start();
    while (!(device->GetInvalidRegion().isEmpty() && device->CurrentScene()) && whole.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(device->GetInvalidRegion().isEmpty()) << "the picture was left unfinished";
    EXPECT_EQ(acting.acts(), c.works) << "fewer long works than the user acted in";
    if (c.works > 1)
      EXPECT_EQ(device->GetAbandonedCount(), before + c.works) << "a paint that went on was not given up";
    if (user.state() != QProcess::NotRunning)
      ASSERT_TRUE(user.waitForFinished(10000)) << "xdotool did not end";
    ASSERT_NE(device->CurrentScene(), nullptr) << "the graphics were left partial";
    EXPECT_EQ(device->CurrentScene()->Count(), entities);
    EXPECT_FALSE(device->IsInteractiveDrawing());
    if (std::string(c.name) == "KeyTyped") {
      // The key typed meanwhile reaches the command line afterwards.
      EXPECT_TRUE(waitFor([&]() { return commandLine()->toPlainText().endsWith(QLatin1Char('x')); }))
        << commandLine()->toPlainText().toStdString();
      xdotool({key(QStringLiteral("BackSpace"))});
    }
  }
  screenPicture(QStringLiteral("regeneration-given-up.png"));
}

namespace {

// Two drawings, each with a line half typed: Ctrl+Tab switches between
// them and each shows its own prompt and typed text again; what was typed
// is never taken as the answer of the switch itself.
TEST_F(CommandLineOnScreen, EachDrawingKeepsItsHalfTypedLineAcrossSwitches)
{
  CJxDocumentImpl* first = openPlan(QStringLiteral("first.dxf"));
  ASSERT_NE(first, nullptr);
  CJxDocumentImpl* second = openAndFocus();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  CJxCommandWindow* w = commandWindow();
  auto line = [&]() { return commandLine()->toPlainText(); };
  auto shows = [&](CJxDocumentImpl* d, const QString& text) {
    return waitFor([&]() { return ACTIVE_DOCUMENT() == d && w->GetJxDocument() == d && line() == text; });
  };
  const QString idle = QStringLiteral("Command: ");
  xdotool({type(QStringLiteral("abc"))});
  ASSERT_TRUE(shows(second, idle + QStringLiteral("abc"))) << line().toStdString();
  const QStringList secondBefore = historyOf(second);

  xdotool({key(QStringLiteral("ctrl+Tab"))});
  EXPECT_TRUE(shows(first, idle)) << "the first drawing's line: '" << line().toStdString() << "'";
  xdotool({type(QStringLiteral("xy"))});
  EXPECT_TRUE(shows(first, idle + QStringLiteral("xy"))) << line().toStdString();

  xdotool({key(QStringLiteral("ctrl+Tab"))});
  EXPECT_TRUE(shows(second, idle + QStringLiteral("abc"))) << "the second drawing's line: '" << line().toStdString() << "'";
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"abc"));
  const QStringList secondAfter = historyOf(second);
  EXPECT_FALSE(secondAfter.join(QLatin1Char('|')).contains(QStringLiteral("abc")))
    << "the typed text went to the switch: " << joined(secondAfter);
  screenPicture(QStringLiteral("commandline-switched-back.png"));

  xdotool({key(QStringLiteral("ctrl+Tab"))});
  EXPECT_TRUE(shows(first, idle + QStringLiteral("xy"))) << line().toStdString();
  EXPECT_FALSE(joined(historyOf(first)).find("xy") != std::string::npos) << joined(historyOf(first));
  xdotool({key(QStringLiteral("Escape"))});
}

// Ctrl+Tab leaves nothing of the switch in the history of the drawing
// switched from: what is typed there afterwards is a line of its own after
// the prompt, in each drawing.
TEST_F(CommandLineOnScreen, ASwitchLeavesNothingOnTheLineOfTheDrawingSwitchedFrom)
{
  CJxDocumentImpl* first = openPlan(QStringLiteral("first.dxf"));
  ASSERT_NE(first, nullptr);
  CJxDocumentImpl* second = openAndFocus();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  CJxCommandWindow* w = commandWindow();
  auto active = [&](CJxDocumentImpl* d) {
    return waitFor([&]() { return ACTIVE_DOCUMENT() == d && w->GetJxDocument() == d; });
  };
  struct Step {
    CJxDocumentImpl* in;
    const char* typed;
    const char* value;
  };
  const Step steps[] = {{first, "(setq a 1)", "1"}, {second, "(setq b 2)", "2"}, {first, "(setq c 3)", "3"}};
  for (const Step& step : steps) {
    xdotool({key(QStringLiteral("ctrl+Tab"))});
    ASSERT_TRUE(active(step.in)) << "the switch to " << step.typed << " did not come";
    const int before = historyOf(step.in).size();
    xdotool({type(QString::fromLatin1(step.typed)), key(QStringLiteral("Return"))});
    EXPECT_EQ(joined(newLines(step.in, before, QString::fromLatin1(step.value))),
              joined({QStringLiteral("Command: ") + QString::fromLatin1(step.typed), QString::fromLatin1(step.value)}));
  }
  for (CJxDocumentImpl* d : {first, second})
    EXPECT_EQ(joined(historyOf(d)).find("SETACTIVEDOCUMENT"), std::string::npos) << joined(historyOf(d));
  screenPicture(QStringLiteral("commandline-after-switches.png"));
}

} // namespace

namespace {

// Closing the last drawing disables the command window and empties its
// history: a click on the line and keys typed then (letters, Up, Escape)
// put nothing in it.
TEST_F(CommandLineOnScreen, WithoutADrawingTheCommandLineTakesNoKeys)
{
  CJxDocumentImpl* d = openAndFocus();
  ASSERT_NE(d, nullptr);
  CJxCommandWindow* w = commandWindow();
  xdotool({type(QStringLiteral("(princ \"before\")")), key(QStringLiteral("Return"))});
  ASSERT_TRUE(waitFor([&]() { return historyOf(d).contains(QStringLiteral("before\"before\"")); }))
    << joined(historyOf(d));
  xdotool({type(QStringLiteral("_CLOSE")), key(QStringLiteral("Return"))});
  ASSERT_TRUE(waitFor([&]() { return !ACTIVE_DOCUMENT() && !w->GetJxDocument(); })) << "the drawing did not close";
  EXPECT_FALSE(w->isEnabled()) << "the command window is enabled without a drawing";
  EXPECT_TRUE(w->GetCommandOutputWindow()->toPlainText().trimmed().isEmpty())
    << w->GetCommandOutputWindow()->toPlainText().toStdString();
  const QString idle = commandLine()->toPlainText();
  click(1);
  xdotool({type(QStringLiteral("abc")), key(QStringLiteral("Up")), key(QStringLiteral("Escape")),
           type(QStringLiteral("x"))});
  QTest::qWait(300);
  QApplication::processEvents();
  EXPECT_EQ(commandLine()->toPlainText(), idle);
  EXPECT_TRUE(commandLine()->GetUserInput().empty()) << commandLine()->GetUserInput().utf8();
  EXPECT_TRUE(w->GetCommandOutputWindow()->toPlainText().trimmed().isEmpty());
  screenPicture(QStringLiteral("commandline-no-drawing.png"));
}

} // namespace
