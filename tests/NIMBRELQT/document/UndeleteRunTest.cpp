// DELETE and UNDELETE headless: three lines deleted with ALL come back,
// a second UNDELETE restores nothing, and a cancelled DELETE or an ERASE
// leaves the list of the DELETE before; ezdxf reads what the saved drawing
// holds.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

const char kMake[] = R"(import ezdxf
doc = ezdxf.new('R2013')
for i in range(3):
    doc.modelspace().add_line((0, i), (5, i))
doc.saveas('drawing.dxf')
)";
const char kCount[] = R"(import ezdxf
doc = ezdxf.readfile('drawing.dxf')
assert not doc.audit().has_errors
print(len(doc.modelspace().query('LINE')))
)";

struct Case
{
  const char* name;
  const char* script;
  const char* lines;     // the lines ezdxf finds in the saved drawing
  int nothingToRestore;  // how many times UNDELETE said so
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"DeletedLinesComeBack", "_DELETE\n_ALL\n\n_UNDELETE\n", "3", 0},
    {"ASecondUndeleteRestoresNothing", "_DELETE\n_ALL\n\n_UNDELETE\n_DELETE\n_ALL\n\n_UNDELETE\n_UNDELETE\n", "3", 1},
    {"DeletedAndLeft", "_DELETE\n_ALL\n\n", "0", 0},
    {"NothingDeletedNothingToRestore", "_UNDELETE\n", "3", 1},
    // A LISP (command) that stops in DELETE's prompt cancels it: the list
    // of the DELETE before stands, and UNDELETE brings those lines back.
    {"ACancelledDeleteKeepsThePreviousList",
     "_DELETE\n_ALL\n\n(command \"_DELETE\" \"_ALL\")\n_UNDELETE\n", "3", 0},
    // What ERASE erases is not collected: UNDELETE brings back the line
    // DELETE took before it, and nothing of ERASE's.
    {"AnEraseLeavesTheListOfTheDeleteBefore", "_DELETE\n_L\n\n_ERASE\n_ALL\n\n_UNDELETE\n", "1", 0},
    {"AnEraseAloneLeavesNothingToRestore", "_ERASE\n_ALL\n\n_UNDELETE\n", "0", 1},
};

class UndeleteRun : public ::testing::TestWithParam<Case>
{
protected:
  JxTest::ProgramRun run;
};

TEST_P(UndeleteRun, TheSavedDrawingHoldsWhatUndeleteBroughtBack)
{
  ASSERT_TRUE(run.valid());
  JxTest::RunResult made;
  run.python(QString::fromLatin1(kMake), {}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("drawing.dxf")),
                                            QString::fromLatin1(GetParam().script) + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("Nothing to restore.")), GetParam().nothingToRestore) << r.describe();
  JxTest::RunResult read;
  EXPECT_EQ(run.python(QString::fromLatin1(kCount), {}, &read).trimmed().toStdString(), GetParam().lines)
      << read.describe() << "\n--- the program's run:\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Scripts, UndeleteRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
