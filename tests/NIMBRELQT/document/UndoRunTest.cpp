// U headless, as a script types it: each U takes the drawing one command
// further back, names the command it undid, and at the start of the
// drawing's history says there is nothing to undo; the saved drawing,
// read by ezdxf, holds what is left.
#include "JxProgramRun.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct UndoCase {
  const char* name;
  const char* script;       // commands, then U lines, then the save
  const char* left;         // the entity kinds ezdxf finds afterwards, in order
  QStringList after;        // the lines that follow each U line, in order
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

const char kMake[] = "import ezdxf\nezdxf.new('R2013').saveas('drawing.dxf')\n";
const char kKinds[] = "import ezdxf\nprint(' '.join(e.dxftype() for e in ezdxf.readfile('drawing.dxf').modelspace()))\n";

const UndoCase kCases[] = {
  {"TwoCirclesUndoneAndOneMore", "_CIRCLE\n0,0\n5\n_CIRCLE\n10,10\n3\nU\nU\nU\n", "",
   {QStringLiteral("Undo CIRCLE"), QStringLiteral("Undo CIRCLE"), QStringLiteral("Nothing to undo.")}},
  // A LINE of two segments is one step; the circle before it is another.
  {"ALineOfTwoSegmentsIsOneStep", "_CIRCLE\n0,0\n5\n_LINE\n0,0\n10,0\n10,10\n\nU\n", "CIRCLE",
   {QStringLiteral("Undo LINE")}},
  // A command after undoing to the start is a step again.
  {"ANewCommandAfterTheStart", "_CIRCLE\n0,0\n5\nU\nU\n_CIRCLE\n1,1\n2\n_CIRCLE\n2,2\n2\nU\n", "CIRCLE",
   {QStringLiteral("Undo CIRCLE"), QStringLiteral("Nothing to undo."), QStringLiteral("Undo CIRCLE")}},
};

class UndoRun : public ::testing::TestWithParam<UndoCase> {
protected:
  JxTest::ProgramRun run;
};

TEST_P(UndoRun, EachUTakesOneMoreStepBackToTheStart)
{
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QString::fromLatin1(kMake), {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("drawing.dxf")),
                                            QString::fromLatin1(GetParam().script) + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  // What each U printed: the lines after it up to the next line of the script.
  const QStringList lines = r.out.split(QLatin1Char('\n'));
  QStringList after;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].trimmed() == QLatin1String("U"))
      after << (i + 1 < lines.size() ? lines[i + 1].trimmed() : QString());
  EXPECT_EQ(after.join(QLatin1Char('|')).toStdString(), GetParam().after.join(QLatin1Char('|')).toStdString()) << r.describe();
  JxTest::RunResult read;
  EXPECT_EQ(run.python(QString::fromLatin1(kKinds), {}, &read).trimmed().toStdString(), GetParam().left)
    << read.describe() << "\n--- the program's run:\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Scripts, UndoRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Redo, variables, groups and marks: what the run printed holds the
// expected lines in their order (and none of the lines it must not), and
// the saved drawing the entities left.
struct StepCase {
  const char* name;
  const char* script;
  const char* left;
  QStringList inOrder;   // patterns of whole printed lines, in this order
  QStringList never;     // lines that must not be printed
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

const StepCase kSteps[] = {
  {"UTakesTheLine", "_LINE\n0,0\n3,3\n\n_U\n", "", {"Undo LINE"}, {"Nothing to undo."}},
  {"RedoBringsItBack", "_LINE\n0,0\n3,3\n\n_U\n_REDO\n", "LINE", {"Undo LINE", "Redo LINE"}, {"Nothing to redo."}},
  {"ANewCommandTakesTheRedoAway", "_LINE\n0,0\n3,3\n\n_U\n_CIRCLE\n0,0\n2\n_REDO\n", "CIRCLE",
   {"Undo LINE", "Nothing to redo."}, {"Redo LINE"}},
  {"AVariableGoesBackAndComesAgain",
   "CIRCLERAD\n5\n(princ (strcat \"R=\" (rtos (getvar \"CIRCLERAD\") 2 1)))\n_U\n"
   "(princ (strcat \"R=\" (rtos (getvar \"CIRCLERAD\") 2 1)))\n_REDO\n"
   "(princ (strcat \"R=\" (rtos (getvar \"CIRCLERAD\") 2 1)))\n",
   "", {"R=5.0.*", "Undo .+", "R=0.0.*", "Redo .+", "R=5.0.*"}, {"Nothing to redo."}},
  // A group is one step: both lines go at once, and no command of it is
  // named (the group's end speaks for it).
  {"AGroupIsUndoneAsOne",
   "_UNDO\n_BEgin\n_LINE\n0,0\n1,1\n\n_LINE\n2,2\n3,3\n\n_UNDO\n_End\n_U\n", "", {"GROUP"}, {"Undo LINE"}},
  {"AGroupComesBackAsOne",
   "_UNDO\n_BEgin\n_LINE\n0,0\n1,1\n\n_LINE\n2,2\n3,3\n\n_UNDO\n_End\n_U\n_REDO\n", "LINE LINE", {"GROUP", "GROUP"},
   {"Undo LINE", "Redo LINE", "Nothing to redo."}},
  {"BackUndoesToTheMark",
   "_CIRCLE\n0,0\n2\n_UNDO\n_Mark\n_LINE\n0,0\n1,1\n\n_LINE\n2,2\n3,3\n\n_UNDO\n_Back\n", "CIRCLE",
   {"Undo LINE", "Undo LINE"}, {"Undo CIRCLE"}},
  {"ANumberUndoesThatManySteps",
   "_CIRCLE\n0,0\n2\n_LINE\n0,0\n1,1\n\n_LINE\n2,2\n3,3\n\n_UNDO\n2\n", "CIRCLE",
   {"Undo LINE", "Undo LINE"}, {"Undo CIRCLE"}},
  {"BackWithoutAMarkUndoesEverything", "_CIRCLE\n0,0\n2\n_LINE\n0,0\n1,1\n\n_UNDO\n_Back\n", "",
   {"Undo LINE", "Undo CIRCLE", "Everything has been undone."}, {}},
  {"EntdelDeletesTheLastEntity", "_CIRCLE\n0,0\n2\n_LINE\n0,0\n1,1\n\n(entdel (entlast))\n", "CIRCLE", {}, {}},
};

class UndoStepRun : public ::testing::TestWithParam<StepCase> {
protected:
  JxTest::ProgramRun run;
};

TEST_P(UndoStepRun, PrintsItsStepsAndSavesWhatIsLeft)
{
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QString::fromLatin1(kMake), {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("drawing.dxf")),
                                            QString::fromLatin1(GetParam().script) + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList lines = r.out.split(QLatin1Char('\n'));
  int at = 0;
  for (const QString& pattern : GetParam().inOrder) {
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern));
    while (at < lines.size() && !whole.match(lines[at].trimmed()).hasMatch())
      ++at;
    EXPECT_LT(at, lines.size()) << "no line " << pattern.toStdString() << " in its place\n" << r.describe();
    ++at;
  }
  for (const QString& line : GetParam().never)
    EXPECT_FALSE(lines.contains(line)) << line.toStdString() << "\n" << r.describe();
  JxTest::RunResult read;
  EXPECT_EQ(run.python(QString::fromLatin1(kKinds), {}, &read).trimmed().toStdString(), GetParam().left)
    << read.describe() << "\n--- the program's run:\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Scripts, UndoStepRun, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
