// The font question through the real program on an X server (under Xvfb,
// through run_on_xvfb.sh). A drawing whose style names a shape font found
// nowhere, with no alternate font to take instead, opens with the
// font-style dialog; the font typed into it stands in for the missing one,
// announced on the command line. With the default alternate font (simplex,
// which ships with the program) the missing font takes it without a
// question, and a new drawing, whose standard style names txt (shipped as
// well), opens without one. Offscreen there is no window and the test is
// skipped (FontSearchRun runs the hidden case headless).
#include "JxProgramRun.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

class ScreenEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "test_hostservices_fonts_screen";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
  }
  void TearDown() override { delete m_app; }

private:
  QApplication* m_app = nullptr;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ScreenEnvironment);

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

// The visible windows of the process whose title matches.
QStringList windowsNamed(qint64 pid, const QString& title)
{
  QProcess p;
  p.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), title});
  p.waitForFinished(10000);
  return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class FontQuestionProgramOnScreen : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "a real X server is needed (run_on_xvfb.sh)";
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
      GTEST_SKIP() << "xdotool not found (scripts/install-deps.sh installs it)";
  }
};

TEST_F(FontQuestionProgramOnScreen, OnlyAMissingFontWithoutAnAlternateIsAskedAbout)
{
  const QString fonts = QDir::cleanPath(QStringLiteral(TS_BIN_DIR "/../Fonts"));
  struct Row {
    const char* what;
    const char* fontAlt;  // set in a first run; null: the default
    bool missingFont;     // the drawing names romans_missing; otherwise a new drawing
    bool asked;
  };
  const Row rows[] = {
    {"new drawing, no alternate font", "", false, false},
    {"new drawing, default alternate font", nullptr, false, false},
    {"missing font, default alternate font", nullptr, true, false},
    {"missing font, no alternate font", "", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    if (row.fontAlt) {
      run.writeFile(QStringLiteral("set.scr"), QStringLiteral("(setvar \"FONTALT\" \"%1\")\n_EXIT\n")
                                                 .arg(QLatin1String(row.fontAlt)));
      const JxTest::RunResult set = run.run({QStringLiteral("-b"), QStringLiteral("set.scr")});
      ASSERT_TRUE(set.ended()) << set.describe();
    }
    QStringList args{QStringLiteral("-b"), QStringLiteral("run.scr")};
    if (row.missingFont) {
      JxTest::RunResult made;
      run.python(QStringLiteral("import sys, ezdxf\n"
                                "doc = ezdxf.new('R2010')\n"
                                "doc.styles.new('Missing', dxfattribs={'font': 'romans_missing'})\n"
                                "doc.modelspace().add_text('t', dxfattribs={'style': 'Missing'})\n"
                                "doc.saveas(sys.argv[1])\n"),
                 {run.filePath(QStringLiteral("missing.dxf"))}, &made);
      ASSERT_TRUE(made.ended()) << made.describe();
      args << run.filePath(QStringLiteral("missing.dxf"));
    }
    // What the drawing kit's text styles load once the drawing is open,
    // written where the test reads it (on a screen the command line is the
    // window's).
    const QString results = run.filePath(QStringLiteral("results.txt"));
    run.writeFile(QStringLiteral("run.scr"),
                  QStringLiteral("(xload \"%1\")\n"
                                 "(setq out (open \"%2\" \"w\"))\n"
                                 "(write-line (strcat \"Standard \" (hoststylefont \"Standard\")) out)\n"
                                 "(if (tblsearch \"STYLE\" \"Missing\")"
                                 " (write-line (strcat \"Missing \" (hoststylefont \"Missing\")) out))\n"
                                 "(close out)\n"
                                 "_EXIT\n")
                    .arg(QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so"), results));
    JxTest::RunOptions onScreen;
    onScreen.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    JxTest::RunningProgram program = run.startApplication(args, onScreen);
    ASSERT_TRUE(program.started()) << program.describe();

    // The question, while the program runs; a program that ends has asked
    // nothing.
    QStringList dialog;
    for (int i = 0; i < 300 && dialog.isEmpty() && program.running(); ++i) {
      dialog = windowsNamed(program.pid(), QStringLiteral("^Font Substitution$"));
      if (dialog.isEmpty())
        QTest::qWait(200);
    }
    EXPECT_EQ(!dialog.isEmpty(), row.asked) << program.describe();
    if (!dialog.isEmpty()) {
      QTest::qWait(800);
      const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
      const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("font-question.png"));
      if (shot.save(png))
        std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
      std::fflush(stdout);
      // The font name field has the focus as the dialog opens.
      ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog.first()}));
      ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                           QStringLiteral("simplex.shx")}));
      QTest::qWait(300);
      ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    }
    const JxTest::RunResult r = program.finish(60000);
    ASSERT_TRUE(r.ended()) << "the program did not end: a question no one answered holds it?\n" << r.describe();
    QFile file(results);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the script wrote nothing\n" << r.describe();
    QStringList expected{QStringLiteral("Standard ") + fonts + QStringLiteral("/txt.shx")};
    // The missing font stands in for by the default alternate font, or by
    // the one typed into the question.
    if (row.missingFont)
      expected << QStringLiteral("Missing ") + fonts + QStringLiteral("/simplex.shx");
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
  }
}

} // namespace
