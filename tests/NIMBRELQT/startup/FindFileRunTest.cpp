// A drawing's text styles name their fonts; opening it asks for each one, and
// a font found nowhere is reported once, whatever the letter case of the
// support folder's file and however many styles use it. A missing font takes
// the alternate font (FONTALT) when the support folders have it, announced
// once per font name; without one a hidden run asks nothing and goes on.
#include "JxProgramRun.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

class FontSearchRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.useSanitizedProgram();
    JxTest::RunResult r;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "for name, font in (('Missing1', 'nosuch.shx'), ('Missing2', 'nosuch.shx'),\n"
                              "                   ('Plain', 'txt.shx'), ('Mine', 'myshapes.shx')):\n"
                              "    doc.styles.new(name, dxfattribs={'font': font})\n"
                              "doc.modelspace().add_text('t', dxfattribs={'style': 'Mine'})\n"
                              "doc.saveas(sys.argv[1])\n"),
               {run.filePath(QStringLiteral("d.dxf"))}, &r);
    ASSERT_TRUE(r.ended()) << r.describe();
    QDir().mkpath(run.filePath(QStringLiteral("sup")));
    run.writeFile(QStringLiteral("sup/MyShapes.SHX"), QByteArray("shapes"));
    run.writeFile(QStringLiteral("s.scr"), QStringLiteral("_EXIT\n"));
  }
  JxTest::RunResult open(const QStringList& extra)
  {
    return run.run(extra + QStringList{QStringLiteral("-b"), QStringLiteral("s.scr"), QStringLiteral("d.dxf")});
  }
  static int count(const QString& out, const char* text) { return out.count(QLatin1String(text)); }

  JxTest::ProgramRun run;
};

TEST_F(FontSearchRun, MissingFontsAreReportedOnceEach)
{
  const JxTest::RunResult r = open({});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(count(r.out, "File not found - nosuch.shx"), 1) << r.describe();
  EXPECT_EQ(count(r.out, "File not found - myshapes.shx"), 1) << r.describe();
  // The standard font's file (style Plain) is not reported; the bare name
  // "txt" of the drawing's Standard style is.
  EXPECT_EQ(count(r.out, "txt.shx"), 0) << "the standard font's absence is not reported\n" << r.describe();
  EXPECT_EQ(count(r.out, "File not found - txt\n"), 1) << r.describe();
}

TEST_F(FontSearchRun, ASupportFolderGivenAtStartIsSearchedIgnoringCase)
{
  const JxTest::RunResult r = open({QStringLiteral("-s"), QStringLiteral("sup")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(count(r.out, "nosuch.shx"), 1) << r.describe();
  EXPECT_EQ(count(r.out, "myshapes"), 0) << r.describe();
  EXPECT_EQ(count(r.out, "txt.shx"), 0) << r.describe();
  EXPECT_EQ(count(r.out, "File not found - txt\n"), 1) << r.describe();
}

// Two styles name one missing font in two cases; FONTALT, set in a first run
// and kept by the profile, names a font of the support folder.
TEST_F(FontSearchRun, AMissingFontTakesTheAlternateFontAnnouncedOnce)
{
  JxTest::RunResult r;
  run.python(QStringLiteral("import sys, ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.styles.new('Lower', dxfattribs={'font': 'abc.shx'})\n"
                            "doc.styles.new('Upper', dxfattribs={'font': 'ABC.SHX'})\n"
                            "doc.modelspace().add_text('t', dxfattribs={'style': 'Upper'})\n"
                            "doc.saveas(sys.argv[1])\n"),
             {run.filePath(QStringLiteral("abc.dxf"))}, &r);
  ASSERT_TRUE(r.ended()) << r.describe();
  run.writeFile(QStringLiteral("sup/simplex.shx"), QByteArray("shapes"));
  run.writeFile(QStringLiteral("set.scr"), QStringLiteral("(setvar \"FONTALT\" \"simplex.shx\")\n_EXIT\n"));
  r = run.run({QStringLiteral("-b"), QStringLiteral("set.scr"), QStringLiteral("d.dxf")});
  ASSERT_TRUE(r.ended()) << r.describe();

  r = run.run({QStringLiteral("-s"), QStringLiteral("sup"), QStringLiteral("-b"), QStringLiteral("s.scr"),
               QStringLiteral("abc.dxf")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(count(r.out, "Substituting [simplex.shx] for [abc.shx]"), 1) << r.describe();
  EXPECT_EQ(count(r.out, "for [ABC.SHX]"), 0) << "the other case is the same font\n" << r.describe();
}

// FONTALT empty and the program hidden: no question, the run ends, and the
// font is not announced as substituted.
TEST_F(FontSearchRun, WithoutAnAlternateFontAHiddenRunAsksNothing)
{
  run.writeFile(QStringLiteral("set.scr"), QStringLiteral("(setvar \"FONTALT\" \"\")\n_EXIT\n"));
  JxTest::RunResult r = run.run({QStringLiteral("-b"), QStringLiteral("set.scr"), QStringLiteral("d.dxf")});
  ASSERT_TRUE(r.ended()) << r.describe();
  r = open({QStringLiteral("-h")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(count(r.out, "Substituting"), 0) << r.describe();
  EXPECT_EQ(count(r.out, "File not found - nosuch.shx"), 1) << r.describe();
}

} // namespace
