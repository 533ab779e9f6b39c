// An add-in built against the exported headers only opens an ezdxf drawing
// with one dimension of each kind in the real program and, through the
// client wrappers, reads the eight kinds, overrides the aligned dimension's
// scale without touching its style, creates, renames and activates
// dimension styles, loads a line type from a file, makes rich-line, text and
// table styles, computes with math objects, saves, and finds its drawing's
// wrappers answering 2 once the drawing is closed while its math objects
// still answer. ezdxf then reads the saved file.
#include "JxProgramRun.h"
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kHere = QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/dimstyles/");

TEST(DimensionsStylesAddin, ItsSourceCompilesWithTheSdkFolderAlone)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = run.runProgram(
    QStringLiteral(TS_CXX),
    {QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
     QStringLiteral("-Werror"), QStringLiteral("-I" TS_SDK_INCLUDE_DIR),
     QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/addins/vqTestAddinDimensionsStyles.cpp")},
    120000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST(DimensionsStylesAddin, DrivesDimensionsStylesAndMathThroughTheWrappers)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the API module that loads add-ins is not built";
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("dims.dxf"));
  const QString lin = run.filePath(QStringLiteral("dashed2.lin"));
  const JxTest::RunResult made =
    run.runProgram(QStringLiteral("/usr/bin/python3"), {kHere + QStringLiteral("make_drawing.py"), drawing, lin}, 60000);
  ASSERT_EQ(made.exitCode, 0) << made.describe();
  const QString script =
    run.writeFile(QStringLiteral("run.scr"),
                  QStringLiteral("(* 101 42)\n(vqapiload \"%1\")\n_EXIT\n").arg(QStringLiteral(TS_DIMSTYLES_ADDIN)));
  run.listAddin(QStringLiteral("dimstyles.xml"), QStringLiteral(TS_DIMSTYLES_ADDIN), false,
                QStringLiteral("Dimensions and styles"));
  run.env().insert(QStringLiteral("VQ_DIMSTYLES_DRAWING"), drawing);
  run.env().insert(QStringLiteral("VQ_DIMSTYLES_LIN"), lin);
  const JxTest::RunResult r = run.run({QStringLiteral("-b"), script}, 180000);
  ASSERT_FALSE(r.timedOut) << "the program did not end\n" << r.describe();
  const QString out = r.out;
  EXPECT_EQ(r.exitCode, 0) << qPrintable(out) << qPrintable(r.err);
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  for (const char* line : {
         "dims: entity types 54 55 52 52 56 58 57 60\n",
         "dims: general views two wrappers, same\n",
         "dims: measurements 5.000000 3.000000 1.570796 0.785398 7.853982 4.000000 6.000000 2.000000\n",
         "dims: angular types 1 2\n",
         "dims: ordinate measure 1 origin 70 0\n",
         "dims: override fit 1 3 type 48\n",
         "dims: style fit 1 2\n",
         "dims: styles listed many, once 1, DS1 1, foreign removed 1, foreign answers 1\n",
         "dims: DS2 1 then 2 same 1; rename to DS1 2 (0); null out-pointer 0; activate 1\n",
         "dims: LoadLineStyle 1 result 1 description \"Dashed (.5x) __ __ __\"\n",
         "dims: CreateRichLineStyle 1 result 1 name RL2; AddLine without colour 0\n",
         "dims: text style put_Angle 1.5 0, angle kept 1\n",
         "dims: CreateTableStyle 1 result 1\n",
         "dims: distance 5, points same 1 1\n",
         "dims: planes meet in type 77\n",
         "dims: transform element 5; no values 0 null; element 4 0 0 out 42\n",
         "dims: save 1 error 0\n",
         "dims: math objects answering 2 of 2\n",
       })
    EXPECT_TRUE(out.contains(QString::fromLatin1(line))) << line << "\n" << qPrintable(out);
  EXPECT_TRUE(out.contains(QStringLiteral(" answered 2, 0 did not\n"))) << qPrintable(out);
  EXPECT_FALSE(out.contains(QStringLiteral(" failed"))) << qPrintable(out);

  const JxTest::RunResult check =
    run.runProgram(QStringLiteral("/usr/bin/python3"), {kHere + QStringLiteral("check_drawing.py"), drawing}, 60000);
  EXPECT_EQ(check.exitCode, 0) << qPrintable(check.out) << qPrintable(check.err);
}

} // namespace
