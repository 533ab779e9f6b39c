// The command window's lines: a message starts a line of its own without
// leaving blank ones, and a runaway line is cut to a bounded length that
// says what was left out, fast and in bounded memory.
#include "CJxCommandWindow.h"
#include <CJxDocument.h>
#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class WidgetEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "test_mainwindow";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }
private:
  QApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

class CommandWindow : public ::testing::Test {
protected:
  void SetUp() override { CJxCommandWindow::SetEchoToStdout(false); }
  CJxDocument* doc() { return &m_document; }
  void print(const QString& text) { window.AddPrompt(CJxString(text), doc()); }
  QStringList lines() { return window.Lines(doc()); }
  QString cutNotice(qint64 count)
  {
    return QStringLiteral(" [line cut: %1 more characters not shown]").arg(count);
  }
  CJxCommandWindow window;
  // A document with nothing behind it: the window asks only whether a
  // command runs in it (none does).
  class Document : public CJxDocument {
  public:
    void addRef() override {}
    void release() override {}
    CJxDatabase* GetJxDatabase() const override { return nullptr; }
    CJxUserIO* GetJxUserIO() override { return nullptr; }
    QWidget* GetOverallWindow() const override { return nullptr; }
    QWidget* GetDocumentWindow() const override { return nullptr; }
    bool IsCommandOutputSuppressed() const override { return false; }
    bool IsValid() const override { return true; }
  } m_document;
};

const int kMax = CJxCommandWindow::kMaxLineLength;

} // namespace

TEST_F(CommandWindow, AMessageStartsALineOfItsOwnWithoutBlankLines)
{
  // The echo of a command, then a message that starts with a line feed.
  print(QStringLiteral("_QSAVE"));
  print(QStringLiteral("\nUnable to save the drawing to a.dxf."));
  print(QStringLiteral("\n"));
  EXPECT_EQ(lines(), (QStringList{QStringLiteral("_QSAVE"), QStringLiteral("Unable to save the drawing to a.dxf.")}));
  // After a completed line the next line feed leaves no blank line.
  print(QStringLiteral("\nThe command failed."));
  print(QStringLiteral("\n\nUnable to open b.dxf.\n"));
  EXPECT_EQ(lines().mid(2), (QStringList{QStringLiteral("The command failed."), QStringLiteral("Unable to open b.dxf.")}));
  // Trailing blanks of a prompt do not stay with its completed line; a
  // carriage return starts the pending line afresh.
  print(QStringLiteral("Specify first point: \n"));
  print(QStringLiteral("12%\r50%\n"));
  EXPECT_EQ(lines().mid(4), (QStringList{QStringLiteral("Specify first point:"), QStringLiteral("50%")}));
  EXPECT_TRUE(window.Pending(doc()).isEmpty());
}

TEST_F(CommandWindow, AMillionCharacterLineIsCutAndSaysSo)
{
  print(QString(1000000, QLatin1Char('x')) + QLatin1Char('\n'));
  ASSERT_EQ(lines().size(), 1);
  EXPECT_EQ(lines().front(), QString(kMax, QLatin1Char('x')) + cutNotice(1000000 - kMax));
}

TEST_F(CommandWindow, ALineGrowingWithoutEndIsHeldInBoundedMemory)
{
  const QString piece(100000, QLatin1Char('y'));
  for (int i = 0; i < 100; ++i)
    print(piece);
  EXPECT_LE(window.Pending(doc()).size(), kMax * 16) << "the rest is counted, not kept";
  print(QStringLiteral("\n"));
  ASSERT_EQ(lines().size(), 1);
  EXPECT_EQ(lines().front(), QString(kMax, QLatin1Char('y')) + cutNotice(10000000 - kMax));
}

struct CutCase {
  const char* name;
  QString line;
  QString kept;
  qint64 cut;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutLine : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLine, KeepsMarkupWholeAndCountsWhatIsShown)
{
  qint64 cut = -1;
  EXPECT_EQ(CJxCommandWindow::CutLine(GetParam().line, &cut), GetParam().kept);
  EXPECT_EQ(cut, GetParam().cut);
}

INSTANTIATE_TEST_SUITE_P(Lines, CutLine, ::testing::Values(
  CutCase{"Short", QStringLiteral("<b>short</b>"), QStringLiteral("<b>short</b>"), 0},
  CutCase{"Exactly", QString(kMax, QLatin1Char('z')), QString(kMax, QLatin1Char('z')), 0},
  // Tags take no room; an entity is one character and is never split.
  CutCase{"TagsAreNotCounted", QStringLiteral("<b>") + QString(kMax, QLatin1Char('z')) + QStringLiteral("</b>"),
          QStringLiteral("<b>") + QString(kMax, QLatin1Char('z')) + QStringLiteral("</b>"), 0},
  CutCase{"EntitiesStayWhole", QStringLiteral("&lt;").repeated(kMax + 10), QStringLiteral("&lt;").repeated(kMax), 10},
  CutCase{"MarkupAfterTheCutIsNotCounted",
          QString(kMax, QLatin1Char('z')) + QStringLiteral("<i>ab&amp;</i>"),
          QString(kMax, QLatin1Char('z')) + QStringLiteral("<i>"), 3}),
  [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });
