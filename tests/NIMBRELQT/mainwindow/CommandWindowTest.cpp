// What printed text makes of the command line and the history: the idle
// prompt pushed into the history, carriage returns, runs of line feeds,
// typed text kept, output collected while a command runs, and output for a
// drawing not shown found on switching to it; and when typed text ends a
// token and is sent.
#include "ShellFixture.h"
#include "CJxCommandLine.h"
#include "CJxHostAppServicesImpl.h"
#include "JxSendCommand.h"
#include <QTextBlock>

namespace {

bool contains(const CJxString& text, const char* part) { return text.toQString().contains(QLatin1String(part)); }

class CommandWindow : public ShellTest {
protected:
  QStringList history(CJxDocumentImpl* d) const
  {
    QStringList lines;
    for (QTextBlock b = d->GetOutputContent().begin(); b.isValid(); b = b.next())
      if (!b.text().isEmpty())
        lines << b.text();
    return lines;
  }
  QString shownLine() const { return commandLine()->toPlainText(); }
};

TEST_F(CommandWindow, AddPromptEdgeCases)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandWindow* w = commandWindow();
  ASSERT_EQ(w->GetJxDocument(), d);
  const QString prompt = QStringLiteral("Command: ");
  struct Case {
    const char* name;
    const wchar_t* typed;       // typed before the text is printed
    const wchar_t* printed;
    QStringList newHistory;     // lines the history gains
    const char* line;           // the command line afterwards
    const wchar_t* typedAfter;
  } cases[] = {
    {"a word pushes the prompt and comes back", L"", L"hello", {"Command: hello"}, "Command: ", L""},
    {"a carriage return overwrites", L"", L"\nprogress 10%\rprogress 20%", {"Command:", "progress 20%"}, "Command: ",
     L""},
    {"three line feeds make one", L"", L"\n\n\nA", {"Command:", "A"}, "Command: ", L""},
    {"a line of spaces is no line", L"", L"\n   \n", {"Command:"}, "Command: ", L""},
    {"typed letters stay", L"ab", L"note", {}, "Command: abnote", L"ab"},
    {"a line feed takes the typed letters along", L"ab", L"\nnote", {"Command: ab", "note"}, "Command: ", L""},
  };
  for (const Case& c : cases) {
    w->AddPrompt(CJxString(L"\n"), d);
    commandLine()->SetUserInput(CJxString(c.typed), true);
    const QStringList before = history(d);
    w->AddPrompt(CJxString(c.printed), d);
    const QStringList after = history(d);
    EXPECT_EQ(after.mid(before.size()), c.newHistory) << c.name;
    EXPECT_EQ(shownLine(), QString::fromLatin1(c.line)) << c.name;
    EXPECT_EQ(commandLine()->GetUserInput(), CJxString(c.typedAfter)) << c.name;
    commandLine()->SetUserInput(CJxString(), true);
  }
  EXPECT_TRUE(prompt.startsWith(QStringLiteral("Command")));
}

TEST_F(CommandWindow, TheIdlePromptIsCmdlntext)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxHostAppServicesImpl* host = services().GetHostAppServicesImpl();
  host->setCMDLNTEXT(OdString(L"Ready"));
  commandWindow()->AddPrompt(CJxString(L"x"), d);
  EXPECT_EQ(shownLine(), QStringLiteral("Ready: "));
  EXPECT_EQ(history(d).last(), QStringLiteral("Command: x"));
  host->setCMDLNTEXT(OdString(L""));
}

TEST_F(CommandWindow, OutputDuringACommandShowsInOnePieceWhenItEnds)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  CJxCommandWindow* w = commandWindow();
  int before = 0;
  bool postponed = false, held = false;
  Drive({{[&]() { return contains(promptOf(d), "first point"); },
          [&]() {
            postponed = w->GetContext()->IsPostponed();
            before = history(d).size();
            for (int i = 0; i < 3; ++i)
              w->AddPrompt(CJxString(QStringLiteral("\nline %1").arg(i)), d);
            held = history(d).size() == before && w->GetContext()->GetPostponedOutput().size() >= 2;
            JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
          }}},
        [&]() { JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000); });
  EXPECT_TRUE(postponed) << "a running command collects its output";
  EXPECT_TRUE(held) << "collected, not shown";
  EXPECT_FALSE(w->GetContext()->IsPostponed());
  const QStringList lines = history(d).mid(before);
  EXPECT_TRUE(lines.indexOf(QStringLiteral("line 0")) >= 0 &&
              lines.indexOf(QStringLiteral("line 0")) < lines.indexOf(QStringLiteral("line 1")))
    << lines.join(QLatin1Char('|')).toStdString();
  // The commands that must show their output at once are not held back.
  w->commandWillStart(OdString(L"_DOCINIT"));
  EXPECT_FALSE(w->GetContext()->IsPostponed());
}

TEST_F(CommandWindow, OutputForADrawingNotShownIsThereOnSwitching)
{
  CJxDocumentImpl* first = openPlan(QStringLiteral("a.dxf"));
  CJxDocumentImpl* second = openPlan(QStringLiteral("b.dxf"));
  ASSERT_TRUE(first && second);
  CJxCommandWindow* w = commandWindow();
  ASSERT_EQ(w->GetJxDocument(), second);
  w->AddPrompt(CJxString(L"\nfor the first drawing\n"), first);
  QApplication::processEvents();
  EXPECT_FALSE(second->GetOutputContent().toPlainText().contains(QStringLiteral("for the first drawing")));
  EXPECT_TRUE(history(first).contains(QStringLiteral("for the first drawing")));
  w->SwitchDocumentContext(first);
  EXPECT_EQ(w->GetCommandOutputWindow()->document(), &first->GetOutputContent());
  EXPECT_TRUE(w->GetCommandOutputWindow()->toPlainText().contains(QStringLiteral("for the first drawing")));
  // Each drawing keeps its half-typed line.
  commandLine()->SetUserInput(CJxString(L"CIR"), true);
  w->SwitchDocumentContext(second);
  EXPECT_TRUE(commandLine()->GetUserInput().empty());
  w->SwitchDocumentContext(first);
  EXPECT_EQ(commandLine()->GetUserInput(), CJxString(L"CIR"));
  EXPECT_TRUE(w->HasLiteralInput(first));
  EXPECT_FALSE(w->HasLiteralInput(second));
  commandLine()->SetUserInput(CJxString(), true);
  // Closing the last drawing leaves the command line without a drawing: the
  // idle prompt, nothing typed, the window disabled.
  documents().Destroy();
  EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(w->GetJxDocument(), nullptr);
  EXPECT_TRUE(commandLine()->GetUserInput().empty());
  EXPECT_EQ(commandLine()->toPlainText(), QStringLiteral("Command: "));
}

// NEW typed in one drawing ends while the drawing it made is shown: what
// the first drawing collected while NEW ran, and what it prints later, stay
// in its own history and never land in the new drawing's.
TEST_F(CommandWindow, OutputOfADrawingLeftByItsCommandStaysInItsHistory)
{
  CJxDocumentImpl* first = openPlan(QStringLiteral("a.dxf"));
  ASSERT_TRUE(first);
  JxSendCommand(true, first, nullptr, 1000, L"_NEW\n", 5000);
  QApplication::processEvents();
  auto* made = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  ASSERT_TRUE(made && made != first) << "NEW made no drawing";
  CJxCommandWindow* w = commandWindow();
  ASSERT_EQ(w->GetJxDocument(), made);
  EXPECT_FALSE(w->GetContext(first)->IsPostponed()) << "NEW is over";
  services().Write(CJxString(L"\nmeant for the first\n"), first);
  QApplication::processEvents();
  EXPECT_FALSE(history(made).join(QLatin1Char('|')).contains(QStringLiteral("meant for the first")))
    << history(made).join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(history(made).join(QLatin1Char('|')).contains(QStringLiteral("_NEW")))
    << "the line NEW was typed on is the first drawing's";
  documents().SetActiveDocument(first);
  QApplication::processEvents();
  ASSERT_EQ(w->GetJxDocument(), first);
  const QString shown = w->GetCommandOutputWindow()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("meant for the first"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("_NEW"))) << shown.toStdString();
  EXPECT_FALSE(history(made).join(QLatin1Char('|')).contains(QStringLiteral("meant for the first")));
}

TEST_F(CommandWindow, TypedTextIsSentOnceItEndsAToken)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  struct Case {
    const wchar_t* text;
    bool sent;
  } cases[] = {
    {L"FOO", false},
    {L"FOO ", true},
    {L"FOO\n", true},
    {L"(setq a ", false},            // a blank inside an open expression
    {L"(setq a \"x\n", false},       // Enter inside it: nothing yet
    {L"(setq a 5)", false},          // closed: waits for a blank or Enter
    {L"(setq a 5) ", true},
    {L"(setq a 5)\n", true},
    {L"(setq a\n5)", true},          // closed after Enter was pressed
    {L"(princ \")\"", false},         // the parenthesis is the string's
    {L"'(1 2) ", true},
    {L"!a", false},
    {L"!a\n", true},
    {L"\"a ", false},                // a blank inside an open quotation
    {L"\"a b\" ", true},
    {L"\"a b\n", true},              // a line feed ends even a quotation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commandWindow()->ProcessUIInput(CJxString(c.text)), c.sent) << CJxString(c.text).utf8();
    EXPECT_TRUE(d->IsQuiescent());
  }
}

// A drawing that fails to open never shows; why it failed must not vanish
// with it but stay in the lines of the drawing the user looks at.
TEST_F(CommandWindow, AFailedOpenLeavesItsReasonInTheShownDrawing)
{
  CJxDocumentImpl* first = openPlan(QStringLiteral("a.dxf"));
  ASSERT_TRUE(first);
  EXPECT_EQ(documents().OpenDocument(CJxString(dir.filePath(QStringLiteral("nosuch.dxf"))), nullptr, 0, OdString()),
            nullptr);
  QApplication::processEvents();
  EXPECT_EQ(commandWindow()->GetJxDocument(), first);
  const QString lines = history(first).join(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("there is no such file"))) << lines.toStdString();
}

} // namespace
