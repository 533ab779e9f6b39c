// Typing into the command line: a command name and a blank start the
// command at once, answers end with Enter and the drawing saved afterwards
// holds what was drawn; typed LISP with blanks, an expression left open over
// Enter, pasted text, each answer echoed once, Escape emptying the line;
// and what each key does in the line.
#include "ShellFixture.h"
#include "CJxUserIOImpl.h"
#include <CJxKeywordArray.h>
#include "CJxUIImpl.h"
#include <QAction>
#include <CJxSystemFiles.h>
#include "CJxProfileManagerImpl.h"
#include "CJxProfileImpl.h"
#include "CJxOptionToolBar.h"
#include "CJxCommandLine.h"
#include "CJxDatabaseImpl.h"
#include "JxSendCommand.h"
#include "CJxStatusBarImpl.h"
#include <CJxPropertiesWindow.h>
#include <CJxTableEditor.h>
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTextBlock>
#include <QUrl>

namespace {

size_t entityCount(CJxDocumentImpl* d)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForRead).get());
  return space->entities().size();
}

bool contains(const CJxString& text, const char* part) { return text.toQString().contains(QLatin1String(part)); }

QString python(const QString& script)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The history's lines as shown, blank ones left out.
QStringList historyOf(CJxDocumentImpl* d)
{
  QStringList lines;
  for (QTextBlock b = d->GetOutputContent().begin(); b.isValid(); b = b.next())
    if (!b.text().trimmed().isEmpty())
      lines << b.text().simplified();
  return lines;
}

// What a failed expectation shows of a list of lines.
std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('|')).toStdString(); }

// With the LISP engine, as the program starts it, for the typed LISP.
class CommandLine : public ShellTest {
protected:
  void SetUp() override
  {
    ShellTest::SetUp();
    ASSERT_TRUE(services().GetJxLISPModule()->Load()) << "the LISP engine's library is missing";
  }
};

TEST_F(CommandLine, ACommandNameAndABlankStartTheCommandAndEnterAnswersIt)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  ASSERT_TRUE(commandWindow()->isEnabled());
  const size_t before = entityCount(d);
  QTest::keyClicks(line, QStringLiteral("_LINE"));
  EXPECT_EQ(line->GetUserInput(), CJxString(L"_LINE")) << "nothing is sent before the blank";
  EXPECT_TRUE(d->IsQuiescent());
  bool started = false;
  Drive({{[&]() { return contains(promptOf(d), "first point"); },
          [&]() {
            started = !d->IsQuiescent();
            QTest::keyClicks(line, QStringLiteral("1,2"));
            QTest::keyClick(line, Qt::Key_Return);
          }},
         {[&]() { return contains(promptOf(d), "next point"); },
          [&]() {
            QTest::keyClicks(line, QStringLiteral("@5<0"));
            QTest::keyClick(line, Qt::Key_Return);
          }},
         {[&]() { return entityCount(d) == before + 1; }, [&]() { QTest::keyClick(line, Qt::Key_Return); }}},
        [&]() { QTest::keyClick(line, Qt::Key_Space); });
  EXPECT_TRUE(started) << "the blank started LINE";
  EXPECT_TRUE(d->IsQuiescent());
  ASSERT_TRUE(d->GetJxDatabaseImpl()->SaveFile(nullptr, false));
  const QString lines = python(QStringLiteral("import ezdxf\n"
                                              "for l in ezdxf.readfile('%1').modelspace().query('LINE'):\n"
                                              "  print('%.3f,%.3f-%.3f,%.3f' % (l.dxf.start.x, l.dxf.start.y, "
                                              "l.dxf.end.x, l.dxf.end.y))\n")
                                 .arg(dir.filePath(QStringLiteral("plan.dxf"))));
  EXPECT_TRUE(lines.contains(QStringLiteral("1.000,2.000-6.000,2.000"))) << lines.toStdString();
  // The history shows the command and its answers; the line shows the idle
  // prompt with nothing typed.
  const QString history = d->GetOutputContent().toPlainText();
  EXPECT_TRUE(history.contains(QStringLiteral("_LINE"))) << history.toStdString();
  EXPECT_TRUE(history.contains(QStringLiteral("1,2"))) << history.toStdString();
  EXPECT_TRUE(line->GetUserInput().empty());
  EXPECT_TRUE(line->toPlainText().endsWith(QStringLiteral(": "))) << line->toPlainText().toStdString();
}

// A prompt's wait starts at the pointer: the point that snaps are worked
// out for is the drawing point under it, whatever point came before.
TEST_F(CommandLine, APromptsWaitStartsAtThePointer)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  auto* io = dynamic_cast<CJxUserIOImpl*>(d->GetJxUserIO());
  CJxView* view = d->GetActiveJxView();
  ASSERT_TRUE(io && view);
  const QPoint pixel(40, 30);
  io->GetHitTestInfo().SetPointerPosition(pixel);
  const OdGePoint3d under = view->PixelToWorld(QPointF(pixel));
  io->SetPrimaryPoint(under + OdGeVector3d(1000, 1000, 0), false);
  OdGePoint3d seen(1e9, 1e9, 0);
  QTimer::singleShot(50, [&]() {
    seen = io->GetPrimaryPoint();
    JxSendCommand(true, d, nullptr, -5002, 5000);
  });
  OdGePoint3d result;
  EXPECT_EQ(io->GetPoint(CJxString(L"Point: "), nullptr, nullptr, &result, nullptr, CJxString(), false, nullptr, nullptr),
            -5002);
  EXPECT_LT(seen.distanceTo(under), 1e-9) << "the wait started at " << seen.x << "," << seen.y;
}

TEST_F(CommandLine, EscapeSendsOneCancel)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  int rc = 0;
  Drive({{[&]() { return contains(promptOf(d), "Name"); }, [&]() { QTest::keyClick(line, Qt::Key_Escape); }}},
        [&]() {
          CJxString answer;
          rc = d->GetJxUserIOImpl()->GetString(false, CJxString(L"Name: "), CJxString(), &answer, nullptr, nullptr);
        });
  EXPECT_EQ(rc, -5002);
  EXPECT_TRUE(d->IsQuiescent());
}

// A table being edited in place that took the key itself keeps it from the
// command line; once the editing ends, keys are typed again.
TEST_F(CommandLine, AKeyTheTableEditorTookIsNotTyped)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  struct TakingEditor : CJxTableEditor {
    bool TakeShortcut(const QKeySequence&) override { return false; }
    bool SkipLastKeyboardInput() const override { return true; }
  } editor;
  CJxCommandLine* line = commandLine();
  CJxTableEditor::Begin(d, &editor);
  QTest::keyClicks(line, QStringLiteral("ab"));
  EXPECT_TRUE(line->GetUserInput().empty()) << line->GetUserInput().toQString().toStdString();
  CJxTableEditor::End(d, &editor);
  QTest::keyClicks(line, QStringLiteral("ab"));
  EXPECT_EQ(line->GetUserInput(), CJxString(L"ab"));
  line->SetUserInput(CJxString(), true);
}

// The option toolbar's help button opens the profile's help file; one that
// is not there is named on the command line, nothing else happens.
TEST_F(CommandLine, TheOptionsHelpNamesAHelpFileThatCannotBeOpened)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxSystemFiles* files = services().GetJxProfileManagerImpl()->ProfileGetCurrent()->GetSystemFiles();
  const CJxString kept = files->GetHelpFile();
  const QString missing = dir.filePath(QStringLiteral("nowhere/help.qhc"));
  files->SetHelpFile(CJxString(missing));
  QAction* help = nullptr;
  for (QAction* action : window->GetOptionToolBar()->actions())
    if (action->text() == QStringLiteral("Help"))
      help = action;
  ASSERT_NE(help, nullptr);
  help->trigger();
  QApplication::processEvents();
  files->SetHelpFile(kept);
  EXPECT_TRUE(d->GetOutputContent().toPlainText().contains(missing))
    << d->GetOutputContent().toPlainText().toStdString();
}

// The options a waiting prompt offers as actions are those its list names:
// a keyword the prompt does not list is not offered, and the prompt of an
// object snap's point offers none.
TEST_F(CommandLine, OfferedOptionsAreThoseThePromptLists)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxUserIOImpl* io = d->GetJxUserIOImpl();
  auto offered = [](bool forOptionToolbar) {
    QList<QAction*> actions;
    const bool any = CJxUIImpl::AddKeywords(actions, forOptionToolbar);
    QStringList texts;
    for (QAction* action : actions)
      texts << action->text();
    qDeleteAll(actions);
    return any ? texts : QStringList{QStringLiteral("none")};
  };
  struct Case {
    const wchar_t* prompt;
    QStringList expected;
  } cases[] = {
    {L"\nNext point [Close/Undo]: ", {QStringLiteral("Close"), QStringLiteral("Undo")}},
    {L"\nof ", {QStringLiteral("none")}},
    {L"\nPick something: ", {QStringLiteral("none")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromWCharArray(c.prompt).toStdString());
    QStringList menu, toolbar;
    CJxString answer;
    Drive({{[&]() { return io->IsPending(); },
            [&]() {
              menu = offered(false);
              toolbar = offered(true);
              QTest::keyClick(commandLine(), Qt::Key_Escape);
            }}},
          [&]() {
            CJxKeywordArray pairs;
            SplitKeywords(OdString(L"Close Undo Hidden"), pairs);
            io->Initget(0, pairs);
            io->GetKeyword(CJxString(c.prompt), CJxString(), &answer, nullptr, nullptr);
          });
    EXPECT_EQ(menu, c.expected);
    EXPECT_EQ(toolbar, c.expected);
  }
}

TEST_F(CommandLine, KeysThatInsertNothingAndTheHistoryKeys)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  // An earlier answer of a point prompt is in the history.
  Drive({{[&]() { return contains(promptOf(d), "Point"); },
          [&]() {
            QTest::keyClicks(line, QStringLiteral("3,4"));
            QTest::keyClick(line, Qt::Key_Return);
          }}},
        [&]() {
          OdGePoint3d p;
          d->GetJxUserIOImpl()->GetPoint(CJxString(L"Point: "), nullptr, nullptr, &p, nullptr, CJxString(), false,
                                         nullptr, nullptr);
        });
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const wchar_t* typedAfter;
  } cases[] = {
    {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, L"ab"},
    {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, L"ab"},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, L"ab"},
    {"Page Up", Qt::Key_PageUp, Qt::NoModifier, L"ab"},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, L"ab"},
    {"a letter", Qt::Key_C, Qt::NoModifier, L"abc"},
  };
  for (const Case& c : cases) {
    line->SetUserInput(CJxString(L"ab"), true);
    QTest::keyClick(line, c.key, c.modifiers);
    EXPECT_EQ(line->GetUserInput(), CJxString(c.typedAfter)) << c.name;
  }
  // Up and Down only replace the typed text: the waiting prompt gets
  // nothing from them.
  int rc = 0;
  bool stillWaiting = false;
  Drive({{[&]() { return contains(promptOf(d), "Again"); },
          [&]() {
            line->SetUserInput(CJxString(L"5,6"), true);
            QTest::keyClick(line, Qt::Key_Up);
            QTest::keyClick(line, Qt::Key_Down);
            QApplication::processEvents();
            stillWaiting = contains(promptOf(d), "Again");
            QTest::keyClick(line, Qt::Key_Escape);
          }}},
        [&]() {
          OdGePoint3d p;
          rc = d->GetJxUserIOImpl()->GetPoint(CJxString(L"Again: "), nullptr, nullptr, &p, nullptr, CJxString(), false,
                                              nullptr, nullptr);
        });
  EXPECT_TRUE(stillWaiting);
  EXPECT_EQ(rc, -5002);
  // Home and End keep to the typed part; Left stops at its start.
  line->SetUserInput(CJxString(L"xyz"), true);
  QTest::keyClick(line, Qt::Key_Home);
  EXPECT_EQ(line->textCursor().position(), line->GetFirstCursorPosition());
  QTest::keyClick(line, Qt::Key_Left);
  EXPECT_EQ(line->textCursor().position(), line->GetFirstCursorPosition());
  QTest::keyClick(line, Qt::Key_End);
  EXPECT_EQ(line->textCursor().position(), line->GetLastCursorPosition());
  QTest::keyClick(line, Qt::Key_Right);
  EXPECT_EQ(line->textCursor().position(), line->GetLastCursorPosition());
  line->SetUserInput(CJxString(), true);
}

TEST_F(CommandLine, HeldEnterGivesThePressAndFourRepeats)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  // Each Enter answers one string prompt; a held Enter answers five.
  int answered = 0;
  const int asked = 8;
  QTimer press;
  int sent = 0;
  QObject::connect(&press, &QTimer::timeout, [&]() {
    if (sent >= asked || !contains(promptOf(d), "Next"))
      return;
    // A real press, then auto-repeats.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), sent > 0);
    ++sent;
    QApplication::sendEvent(line, &key);
  });
  press.start(5);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&]() { JxSendCommand(true, d, nullptr, -5002, 0); });
  for (int i = 0; i < asked; ++i) {
    safety.start(1500);
    CJxString answer;
    const int rc = d->GetJxUserIOImpl()->GetString(false, CJxString(L"Next: "), CJxString(), &answer, nullptr, nullptr);
    if (rc == -5002)
      break;
    ++answered;
  }
  press.stop();
  EXPECT_EQ(answered, 5) << "sent " << sent;
}

TEST_F(CommandLine, ALetterTypedOnAPaletteLandsInTheCommandLine)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QWidget* palette = window->GetPropertiesWindow();
  ASSERT_NE(palette, nullptr);
  window->ShowPropertiesWindow(true);
  QApplication::processEvents();
  commandLine()->SetUserInput(CJxString(), true);
  QTest::keyClick(palette, Qt::Key_Z);
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"z"));
  // Keys without text are not forwarded, but for the arrows.
  QTest::keyClick(palette, Qt::Key_F5);
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"z"));
  commandLine()->SetUserInput(CJxString(), true);
  // The palette lists the properties of new objects.
  auto* properties = window->GetPropertiesWindowImpl();
  properties->ForcedUpdate();
  EXPECT_EQ(properties->Value(QStringLiteral("Linetype scale")), QStringLiteral("1.0000"));
}

// Keys that reach the main window from a widget that does not take them
// (its status bar, which has the keyboard): printable text and Enter go on
// to the command line, Escape and the other control keys do not, so a
// prompt waiting is not cancelled by them.
TEST_F(CommandLine, OnlyPrintableKeysReachingTheMainWindowGoToTheCommandLine)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QWidget* palette = window->GetStatusBarImpl();
  ASSERT_NE(palette, nullptr);
  // The keyboard is on the status bar, away from the drawing.
  palette->setFocusPolicy(Qt::StrongFocus);
  palette->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  CJxCommandLine* line = commandLine();
  int rc = 0;
  CJxString answer;
  Drive({{[&]() { return contains(promptOf(d), "Name"); },
          [&]() {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b)));
            QApplication::sendEvent(palette, &escape);
            QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(0x08)));
            QApplication::sendEvent(palette, &backspace);
            QTest::keyClicks(palette, QStringLiteral("abc"));
            QApplication::sendEvent(palette, &backspace);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(palette, &enter);
          }}},
        [&]() { rc = d->GetJxUserIOImpl()->GetString(false, CJxString(L"Name: "), CJxString(), &answer, nullptr, nullptr); });
  EXPECT_NE(rc, -5002) << "Escape on the status bar cancelled the prompt";
  EXPECT_EQ(answer, CJxString(L"abc")) << "Backspace is not typed; Enter answers";
}

TEST_F(CommandLine, TypedLispHoldsBlanksAndItsValueHasALineOfItsOwn)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  const int before = historyOf(d).size();
  QTest::keyClicks(line, QStringLiteral("(setq a (+ 1 2))"));
  EXPECT_EQ(line->GetUserInput(), CJxString(L"(setq a (+ 1 2))")) << "no blank inside the expression sent it";
  EXPECT_EQ(historyOf(d).size(), before);
  QTest::keyClick(line, Qt::Key_Return);
  QTest::keyClicks(line, QStringLiteral("!a"));
  QTest::keyClick(line, Qt::Key_Return);
  QTest::keyClicks(line, QStringLiteral("(getvar \"CTAB\")"));
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_EQ(joined(historyOf(d).mid(before)),
            joined({QStringLiteral("Command: (setq a (+ 1 2))"), QStringLiteral("3"), QStringLiteral("Command: !a"),
                    QStringLiteral("3"), QStringLiteral("Command: (getvar \"CTAB\")"), QStringLiteral("\"Model\"")}));
  EXPECT_TRUE(line->GetUserInput().empty());
  EXPECT_TRUE(d->IsQuiescent());
}

TEST_F(CommandLine, AnExpressionOpenAtEnterWaitsAndRunsWhenItCloses)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  const int before = historyOf(d).size();
  QTest::keyClicks(line, QStringLiteral("(setq b (* 2"));
  QTest::keyClick(line, Qt::Key_Return);
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_EQ(historyOf(d).size(), before) << "an open expression sends nothing";
  EXPECT_EQ(line->GetUserInput(), CJxString(L"(setq b (* 2\n\n")) << "Enter goes on on a new line";
  EXPECT_TRUE(line->toPlainText().endsWith(QStringLiteral("(setq b (* 2\n\n"))) << line->toPlainText().toStdString();
  QTest::keyClicks(line, QStringLiteral("7)"));
  EXPECT_EQ(historyOf(d).size(), before) << "still open";
  QTest::keyClick(line, Qt::Key_ParenRight, Qt::NoModifier);
  EXPECT_EQ(joined(historyOf(d).mid(before)), joined({QStringLiteral("Command: (setq b (* 2 7))"), QStringLiteral("14")}))
    << "closing it sends it";
  EXPECT_TRUE(line->GetUserInput().empty());
  // A closed expression on one line waits for Enter or a blank, as a
  // command name does; the blank inside a string is the string's.
  QTest::keyClicks(line, QStringLiteral("(princ \"x y\")"));
  EXPECT_EQ(line->GetUserInput(), CJxString(L"(princ \"x y\")"));
  QTest::keyClick(line, Qt::Key_Space);
  EXPECT_TRUE(historyOf(d).contains(QStringLiteral("x y\"x y\""))) << joined(historyOf(d));
}

TEST_F(CommandLine, ABlankInsideAQuotedAnswerDoesNotEndIt)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  CJxString answer;
  bool waitingAfterBlank = false;
  int rc = 0;
  Drive({{[&]() { return contains(promptOf(d), "Name"); },
          [&]() {
            QTest::keyClicks(line, QStringLiteral("\"a b"));
            QApplication::processEvents();
            waitingAfterBlank = contains(promptOf(d), "Name") && line->GetUserInput() == CJxString(L"\"a b");
            QTest::keyClicks(line, QStringLiteral("\" "));
          }}},
        [&]() { rc = d->GetJxUserIOImpl()->GetString(false, CJxString(L"Name: "), CJxString(), &answer, nullptr, nullptr); });
  EXPECT_TRUE(waitingAfterBlank);
  EXPECT_EQ(rc, 5100);
  EXPECT_TRUE(answer.toQString().contains(QStringLiteral("a b"))) << answer.toQString().toStdString();
}

// A string prompt that allows spaces takes them as typed, whatever runs it:
// here the prompt is asked with no script or command line behind it, as the
// script server and LISP ask theirs.
TEST_F(CommandLine, AStringPromptThatAllowsSpacesKeepsThemAsTyped)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  struct Case {
    bool spacesAllowed;
    const char* typed;
    const char* answer;
  };
  const Case cases[] = {{true, "a b", "a b"}, {true, "ab cd ", "ab cd "}, {false, "a b", "a"}};
  for (const Case& c : cases) {
    CJxString answer;
    int rc = 0;
    Drive({{[&]() { return contains(promptOf(d), "Name"); },
            [&]() {
              QTest::keyClicks(line, QString::fromLatin1(c.typed));
              if (c.spacesAllowed)
                QTest::keyClick(line, Qt::Key_Return);
            }}},
          [&]() {
            rc = d->GetJxUserIOImpl()->GetString(c.spacesAllowed, CJxString(L"Name: "), CJxString(), &answer, nullptr,
                                                 nullptr);
          });
    EXPECT_EQ(rc, 5100) << c.typed;
    EXPECT_EQ(answer.toQString(), QString::fromLatin1(c.answer)) << "typed \"" << c.typed << "\"";
    line->SetUserInput(CJxString(), true);
  }
}

TEST_F(CommandLine, PastedTextIsTypedInput)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  line->setFocus();
  QClipboard* clipboard = QApplication::clipboard();
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier}, {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
  for (const Case& c : cases) {
    const int before = historyOf(d).size();
    clipboard->setText(QStringLiteral("(princ \"x y\")"));
    QTest::keyClick(line, c.key, c.modifiers);
    EXPECT_EQ(line->GetUserInput(), CJxString(L"(princ \"x y\")")) << c.name;
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(joined(historyOf(d).mid(before)), joined({QStringLiteral("Command: (princ \"x y\")"), QStringLiteral("x y\"x y\"")}))
      << c.name;
  }
  // Pasted into the middle of what is typed, it joins it there.
  line->SetUserInput(CJxString(L"(+ 1)"), true);
  QTest::keyClick(line, Qt::Key_Left);
  clipboard->setText(QStringLiteral(" 2"));
  QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(line->GetUserInput(), CJxString(L"(+ 1 2)"));
  // Lines pasted at once run one after the other.
  line->SetUserInput(CJxString(), true);
  const int before = historyOf(d).size();
  clipboard->setText(QStringLiteral("(setq p 4)\r\n!p\n"));
  QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
  const QStringList lines = historyOf(d).mid(before);
  EXPECT_EQ(joined(lines), joined({QStringLiteral("Command: (setq p 4)"), QStringLiteral("4"), QStringLiteral("Command: !p"),
                                   QStringLiteral("4")}));
  EXPECT_TRUE(line->GetUserInput().empty());
  // File names and addresses are no typed text.
  auto* urls = new QMimeData;
  urls->setText(QStringLiteral("/tmp/x.dxf"));
  urls->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.dxf"))});
  clipboard->setMimeData(urls);
  QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(line->GetUserInput().empty());
  clipboard->clear();
}

TEST_F(CommandLine, EachTypedAnswerIsEchoedOnce)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  auto answer = [&](const char* prompt, const char* typed) {
    return Step{[prompt, d]() { return contains(promptOf(d), prompt); },
                [line, typed]() {
                  QTest::keyClicks(line, QLatin1String(typed));
                  QTest::keyClick(line, Qt::Key_Return);
                }};
  };
  int before = historyOf(d).size();
  Drive({answer("first point", "1000,1000"), answer("next point", "2000,2000"),
         {[&]() { return contains(promptOf(d), "next point"); }, [&]() { QTest::keyClick(line, Qt::Key_Return); }}},
        [&]() { QTest::keyClicks(line, QStringLiteral("_LINE ")); });
  QStringList lines = historyOf(d).mid(before);
  EXPECT_TRUE(lines.contains(QStringLiteral("Specify first point: 1000,1000"))) << joined(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("Specify next point or [Undo]: 2000,2000"))) << joined(lines);
  // The lines written headless say the same.
  const QStringList printed = commandWindow()->Lines(d);
  EXPECT_TRUE(printed.contains(QStringLiteral("Specify first point: 1000,1000"))) << joined(printed);
  // Text, whole numbers and reals, asked from LISP.
  before = historyOf(d).size();
  Drive({answer("Name", "abc"), answer("Count", "12"), answer("Size", "2.5")}, [&]() {
    QTest::keyClicks(line, QStringLiteral("(list (getstring \"Name: \") (getint \"Count: \") (getreal \"Size: \"))"));
    QTest::keyClick(line, Qt::Key_Return);
  });
  lines = historyOf(d).mid(before);
  EXPECT_EQ(joined(lines.mid(1)), joined({QString::fromUtf8("Name: » abc"), QString::fromUtf8("Count: » 12"), QString::fromUtf8("Size: » 2.5"),
                                          QStringLiteral("(\"abc\" 12 2.5)")}));
}

TEST_F(CommandLine, EscapeCancelsAndEmptiesTheTypedText)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandLine* line = commandLine();
  // At the command prompt: a recalled or half-typed text goes.
  line->SetUserInput(CJxString(L"FOO"), true);
  QTest::keyClick(line, Qt::Key_Escape);
  EXPECT_TRUE(line->GetUserInput().empty());
  // At a prompt: the command is cancelled and what was typed goes with it.
  bool started = false;
  Drive({{[&]() { return contains(promptOf(d), "first point"); },
          [&]() {
            started = true;
            QTest::keyClicks(line, QStringLiteral("12,"));
            QTest::keyClick(line, Qt::Key_Escape);
          }}},
        [&]() { QTest::keyClicks(line, QStringLiteral("_LINE ")); });
  EXPECT_TRUE(started) << "the typed name started LINE, with nothing glued to it";
  EXPECT_TRUE(d->IsQuiescent());
  EXPECT_TRUE(line->GetUserInput().empty());
  const QStringList lines = historyOf(d);
  EXPECT_EQ(joined(lines).find("FOO"), std::string::npos) << joined(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("Command: _LINE"))) << joined(lines);
}

} // namespace
