// Opens that callers outside the program ask the document manager for, run
// headless through an add-in: an open with a start record of mode 32 takes
// the input still waiting behind it along into the new drawing, and
// recoveries of files no reader of this program takes (SHP, the product's
// own format where none is named, a file that looks like DWF) give no
// drawing and end as a failed read, with no words of their own. ezdxf
// writes the drawings and reads the saved ones back.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

const char kApp[] = TS_BIN_DIR "/JxDocumentTestApp.so";

const char kMake[] =
  "import ezdxf, sys, os\n"
  "for name in ('first.dxf', 'second.dxf'):\n"
  "    doc = ezdxf.new('R2013'); doc.modelspace().add_line((0, 0), (1, 1))\n"
  "    doc.saveas(os.path.join(sys.argv[1], name))\n";

const char kCircles[] =
  "import ezdxf, sys\n"
  "print(' '.join(str(len(ezdxf.readfile(p).modelspace().query('CIRCLE'))) for p in sys.argv[1:]))\n";

class OpenRequestRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    JxTest::RunResult made;
    run.python(QString::fromLatin1(kMake), {run.path()}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
  }
  static QString load() { return QStringLiteral("(xload \"%1\")\n").arg(QLatin1String(kApp)); }
  JxTest::ProgramRun run;
};

// The rest of the script behind the command that opens is the new
// drawing's: its circle and its save land there, and the first drawing is
// left as it was. (The script ends the run as any script does, at its end.)
TEST_F(OpenRequestRun, AnOpenOfMode32TakesTheWaitingInputIntoTheNewDrawing)
{
  const QString first = run.filePath(QStringLiteral("first.dxf")), second = run.filePath(QStringLiteral("second.dxf"));
  const JxTest::RunResult r =
    run.runScript(first, load() + QStringLiteral("(docfile \"%1\")\nDOCOPEN32\n_CIRCLE\n0,0\n5\n"
                                                 "(princ (strcat \"\\nnow in \" (getvar \"DWGNAME\")))\n_QSAVE\n")
                                  .arg(second));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("now in second.dxf"))) << r.describe();
  JxTest::RunResult read;
  EXPECT_EQ(run.python(QString::fromLatin1(kCircles), {first, second}, &read).trimmed().toStdString(), "0 1")
    << read.describe() << "\n--- the program's run:\n" << r.describe();
}

struct Recovery {
  const char* name;
  const char* file;
  const char* content;
  const char* silent;  // what the input/output object would have said
};

void PrintTo(const Recovery& c, std::ostream* os) { *os << c.name; }

const Recovery kRecoveries[] = {
  {"ShapeFile", "signs.shp", "*1,2,A\n1,0\n", "SHP files are not read here."},
  {"NativeSuffixWithoutANativeFormat", "plan.qvz", "PCAD 1\n", "Files of the native drawing format are not read here."},
  {"GuessedNative", "plan.abc", "pcad drawing\n", "Files of the native drawing format are not read here."},
  {"GuessedDwf", "sheet.txt", "(DWF V06.00)blah", "DWF files are not supported here."},
};

class RecoveryRun : public OpenRequestRun, public ::testing::WithParamInterface<Recovery> {};

TEST_P(RecoveryRun, GivesNoDrawingAndNoWordsOfItsOwn)
{
  const Recovery& c = GetParam();
  const QString file = run.writeFile(QString::fromLatin1(c.file), QByteArray(c.content));
  const JxTest::RunResult r = run.runScript(
    run.filePath(QStringLiteral("first.dxf")),
    load() + QStringLiteral("(princ (strcat \"\\nrecovered: \" (if (docopen \"%1\" 1) \"yes\" \"no\") \" of \" "
                            "(itoa (doccount))))\n_EXIT\n")
               .arg(file));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("recovered: no of 1"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QString::fromLatin1(c.silent))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unable to recover"))) << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Files, RecoveryRun, ::testing::ValuesIn(kRecoveries),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
