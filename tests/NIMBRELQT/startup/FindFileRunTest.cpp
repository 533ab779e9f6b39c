// A drawing's text styles name their fonts; opening it asks for each one, and
// a font found nowhere is reported once, whatever the letter case of the
// support folder's file and however many styles use it. The standard font
// txt ships with the program. A missing font takes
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
  // The standard font (styles Standard and Plain) ships with the program
  // (its absence: TheStandardFontShipsAndOnlyItsOwnFileNameGoesUnreported).
  EXPECT_EQ(count(r.out, "txt.shx"), 0) << r.describe();
  EXPECT_EQ(count(r.out, "File not found - txt"), 0) << r.describe();
}

TEST_F(FontSearchRun, ASupportFolderGivenAtStartIsSearchedIgnoringCase)
{
  const JxTest::RunResult r = open({QStringLiteral("-s"), QStringLiteral("sup")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(count(r.out, "File not found - nosuch.shx"), 1) << r.describe();
  EXPECT_EQ(count(r.out, "myshapes"), 0) << r.describe();
  EXPECT_EQ(count(r.out, "txt.shx"), 0) << r.describe();
  EXPECT_EQ(count(r.out, "File not found - txt"), 0) << r.describe();
}

// The standard fonts ship in the program's fonts folder: a start with a new
// drawing (its Standard style names txt) or with the drawing whose styles
// name txt and txt.shx reports no missing file. With the fonts folder set to
// an empty one (in a first run, kept by the profile) the bare name "txt" is
// reported once, and the standard font's own file name never.
TEST_F(FontSearchRun, TheStandardFontShipsAndOnlyItsOwnFileNameGoesUnreported)
{
  struct Row {
    const char* what;
    bool emptyFontsFolder;
    bool drawing;
    int txtReported;
  };
  const Row rows[] = {
    {"a new drawing", false, false, 0},
    {"the drawing naming txt and txt.shx", false, true, 0},
    {"a new drawing, no fonts", true, false, 1},
    {"the drawing naming txt and txt.shx, no fonts", true, true, 1},
  };
  bool emptied = false;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.emptyFontsFolder && !emptied) {
      QDir().mkpath(run.filePath(QStringLiteral("nofonts")));
      run.writeFile(QStringLiteral("fonts.scr"),
                    QStringLiteral("(setenv \"CADFONT\" \"%1\")\n_EXIT\n").arg(run.filePath(QStringLiteral("nofonts"))));
      const JxTest::RunResult set = run.run({QStringLiteral("-b"), QStringLiteral("fonts.scr")});
      ASSERT_TRUE(set.ended()) << set.describe();
      emptied = true;
    }
    run.writeFile(QStringLiteral("show.scr"), QStringLiteral("(princ (strcat \"<\" (getenv \"CADFONT\") \">\"))\n_EXIT\n"));
    QStringList args{QStringLiteral("-b"), QStringLiteral("show.scr")};
    if (row.drawing)
      args << QStringLiteral("d.dxf");
    const JxTest::RunResult r = run.run(args);
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_EQ(r.out.contains(QLatin1String("nofonts>")), row.emptyFontsFolder) << r.describe();
    EXPECT_EQ(count(r.out, "File not found - txt\n"), row.txtReported) << r.describe();
    EXPECT_EQ(count(r.out, "txt.shx"), 0) << "the standard font's file name is never reported\n" << r.describe();
    // Nothing else is missing but the two fonts the drawing names that are
    // nowhere.
    EXPECT_EQ(count(r.out, "File not found"), row.txtReported + (row.drawing ? 2 : 0)) << r.describe();
  }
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
