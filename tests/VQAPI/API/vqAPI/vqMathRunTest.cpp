// Math arcs through the APITEST probe in a real headless run on a drawing
// ezdxf writes: a circle's length, the distance of a slanted line and an
// ellipse (the true least distance), the radius pair that ignores a value
// that would cross over (and still succeeds), and the arc factories'
// refusals. The drawing saved afterwards passes ezdxf's audit.
#include "VqApiProbeRun.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Three processes take turns: Python writes the drawing, the program opens it and runs the listed
// calls, and Python reads back what the program saved. Each step needs the files of the one
// before, so each is asserted to have ended properly.
TEST(MathRun, ArcsMeasureTheirLengthsAndTheTrueLeastDistance)
{
  JxTest::ProgramRun run;
  VqApiProbe::Install(run);
  // A fatal failure inside Install only leaves Install itself, so it has to be asked for here to
  // stop the test as well.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  JxTest::RunResult made;
  // The drawing holds exactly one LINE, which the count at the end of the test relies on.
  run.python(QStringLiteral("import ezdxf\n"
                            "doc = ezdxf.new('R2010', units=4)\n"
                            "doc.header['$DIMASSOC'] = 2\n"
                            "doc.header['$FILLETRAD'] = 2\n"
                            "doc.modelspace().add_line((0, 0), (10, 0))\n"
                            "doc.saveas('math.dxf')\n"),
             {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  // Must be set before the program starts. A line beginning with $n = keeps its result under that
  // name for later calls to use as object or argument. The %1 in the last call is replaced by the
  // path to save to.
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"),
                                 QStringLiteral("$1 = app.GetMathUtility\n"
                                                "$2 = $1.CreatePoint 0 0 0\n"
                                                "$3 = $1.CreateVector 0 0 1\n"
                                                "$4 = $1.CreateCircle $2 $3 1\n"
                                                "$4.GetLength\n"
                                                "$5 = $1.CreateVector 1 0 0\n"
                                                "$6 = $1.CreateVector 0 1 0\n"
                                                "$7 = $1.CreateEllipse $2 $5 $6 4 1\n"
                                                "$8 = $1.CreateLine 0 3 0 5 2 0 1\n"
                                                "$1.Distance $8 $7\n"
                                                "$7.put_MajorRadius 0.5\n"
                                                "$7.get_MajorRadius\n"
                                                "$7.put_MinorRadius 5\n"
                                                "$7.get_MinorRadius\n"
                                                "$1.CreateCircArcBy3Points $2 $2 $6\n"
                                                "$9 = $1.CreateVector 0 0 0\n"
                                                "$1.CreateCircle $2 $9 1\n"
                                                "$10 = app.GetActiveDocument\n"
                                                "$10.SaveAs \"%1\" 8\n")
                                   .arg(run.filePath(QStringLiteral("saved.dxf")))));
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("math.dxf")), QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  // Keeps only the probe's own lines among the program's output. The 8 cut off is the length of
  // the prefix with its space, and trimming removes a carriage return if there is one.
  QStringList lines;
  for (QString const& line : r.out.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("APITEST ")))
      lines << line.mid(8).trimmed();
  // One line per call, in call order: the member, its return code and its result, with @ and a
  // number for an object. The unit circle measures 2 * pi. The ellipse has radii 4 and 1, so a
  // major radius of 0.5 or a minor radius of 5 returns 1 but leaves 4 and 1 in place. Two equal
  // points among three, or a zero normal, give 0 and null.
  const QStringList expected{
    QStringLiteral("GetMathUtility 1 @74"),
    QStringLiteral("CreatePoint 1 @76"),
    QStringLiteral("CreateVector 1 @78"),
    QStringLiteral("CreateCircle 1 @107"),
    QStringLiteral("GetLength 1 6.28318530718"),
    QStringLiteral("CreateVector 1 @78"),
    QStringLiteral("CreateVector 1 @78"),
    QStringLiteral("CreateEllipse 1 @108"),
    QStringLiteral("CreateLine 1 @77"),
    QStringLiteral("DISTANCE"),
    QStringLiteral("put_MajorRadius 1"),
    QStringLiteral("get_MajorRadius 1 4"),
    QStringLiteral("put_MinorRadius 1"),
    QStringLiteral("get_MinorRadius 1 1"),
    QStringLiteral("CreateCircArcBy3Points 0 null"),
    QStringLiteral("CreateVector 1 @78"),
    QStringLiteral("CreateCircle 0 null"),
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("SaveAs 1 0"),
  };
  // Has to stop the test on a mismatch, since the lines are indexed below.
  ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < lines.size(); ++i) {
    // DISTANCE only holds the place of a line that is compared word by word further down, where
    // its number can have a tolerance.
    if (expected[i] == QLatin1String("DISTANCE"))
      continue;
    EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString());
  }
  // The two points (on the line, then on the ellipse) and the distance:
  // the least distance 1.686, not the 1.894 of the ellipse's point nearest
  // the foot of its centre.
  const QStringList words = lines[9].split(QLatin1Char(' '));
  ASSERT_EQ(words.size(), 5) << lines[9].toStdString();
  EXPECT_EQ(words[1], QStringLiteral("1"));
  EXPECT_EQ(words[2], QStringLiteral("@76"));
  EXPECT_EQ(words[3], QStringLiteral("@76"));
  // The line through (0, 3) and (5, 2) is x + 5y = 15, which lies 15 / sqrt(26) = 2.942 from the
  // centre. In that direction the ellipse reaches sqrt((16 + 25) / 26) = 1.256, and the difference
  // is 1.686.
  EXPECT_NEAR(words[4].toDouble(), 1.686, 5e-4);

  JxTest::RunResult audited;
  // The script names the file without a path, so it has to run in the directory that filePath
  // pointed the program to.
  const QString out = run.python(QStringLiteral("import ezdxf\n"
                                                "doc = ezdxf.readfile('saved.dxf')\n"
                                                "a = doc.audit()\n"
                                                "print(len(a.errors), len(doc.modelspace().query('LINE')))\n"),
                                 {}, &audited);
  ASSERT_TRUE(audited.ended()) << audited.describe();
  // No audit errors and still one LINE: the line made through the math utility was only geometry
  // to calculate with and did not enter the drawing.
  EXPECT_EQ(out.trimmed(), QStringLiteral("0 1"));
}

} // namespace
