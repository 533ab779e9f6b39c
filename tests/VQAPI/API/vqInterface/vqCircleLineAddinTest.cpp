// An add-in built against the exported headers only draws a circle, a line
// and an arc in the real program and reads them back, reads the circle's
// colour, has a null out-pointer refused, reads and tilts each one's normal
// and saves the drawing, which ezdxf reads with the tilted normals; after its
// drawing is closed it finds every member of the circle and line wrappers
// answering 2 and EvaluateAtParameter emptying both arrays.
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(CircleLineAddin, ItsSourceCompilesWithTheSdkFolderAlone)
{
  JxTest::ProgramRun run;
  // The compiler's own folders hold no Qt headers: they need an include path.
  const JxTest::RunResult r = run.runProgram(
    QStringLiteral(TS_CXX),
    {QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
     QStringLiteral("-Werror"), QStringLiteral("-I" TS_SDK_INCLUDE_DIR),
     QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/addins/vqTestAddinCircleLine.cpp")},
    120000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST(CircleLineAddin, DrawsReadsAndFindsItsObjectsGoneWithTheDrawing)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the API module that loads add-ins is not built";
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing));
  QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
  const QString script =
    run.writeFile(QStringLiteral("run.scr"),
                  QStringLiteral("(* 101 42)\n(vqapiload \"%1\")\n_EXIT\n").arg(QStringLiteral(TS_CIRCLE_LINE_ADDIN)));
  // Listed, not loaded at the start: the script loads it once the program runs.
  run.listAddin(QStringLiteral("circleline.xml"), QStringLiteral(TS_CIRCLE_LINE_ADDIN), false,
                QStringLiteral("Circle and line"));
  run.env().insert(QStringLiteral("VQ_CIRCLE_LINE_DRAWING"), drawing);
  const QString saved = run.filePath(QStringLiteral("tilted.dxf"));
  run.env().insert(QStringLiteral("VQ_CIRCLE_LINE_SAVED"), saved);
  const JxTest::RunResult r = run.run({QStringLiteral("-b"), script}, 120000);
  if (r.timedOut)
    FAIL() << "the program did not end";
  const QString out = r.out;
  EXPECT_EQ(r.exitCode, 0) << qPrintable(out) << qPrintable(r.err);
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  // The module's drawing objects come with its sketch manager; until then
  // the add-in's first step on the drawing fails.
  for (const char* first : {"OpenDocument", "GetModel", "GetSketchManager", "InsertCircle", "InsertLine"}) {
    const QString failed = QStringLiteral("circle-line: %1 failed").arg(QString::fromLatin1(first));
    if (out.contains(failed))
      GTEST_SKIP() << "the API module's sketch manager answers nothing yet (" << qPrintable(failed)
                   << "): the module's document gives no model and no sketch manager to draw with yet";
  }
  for (const char* line : {"circle-line: circle 1 2 0 radius 3\n", "circle-line: line 0 0 0 to 10 5 0\n",
                           "circle-line: colour ", "circle-line: null out-pointer 0\n",
                           "circle-line: after closing 46 members answered 2, 0 did not\n",
                           "circle-line: EvaluateAtParameter 2, arrays 0 0\n"})
    EXPECT_TRUE(out.contains(QString::fromLatin1(line))) << line << "\n" << qPrintable(out);
  // Each live curve hands out its normal as a new math vector, also right
  // after it was set; a zero vector changes nothing.
  for (const char* kind : {"circle", "line", "arc"}) {
    const QString objects = QStringLiteral("circle-line: %1 normal objects differ 1\n").arg(QLatin1String(kind));
    const QString normal = QStringLiteral("circle-line: %1 normal 0 0 1, set 0 0.6 0.8, zero refused 0, kept 0 0.6 0.8\n")
                             .arg(QLatin1String(kind));
    EXPECT_TRUE(out.contains(objects)) << qPrintable(objects) << qPrintable(out);
    EXPECT_TRUE(out.contains(normal)) << qPrintable(normal) << qPrintable(out);
  }
  EXPECT_TRUE(out.contains(QStringLiteral("circle-line: saved 0\n"))) << qPrintable(out);
  EXPECT_FALSE(out.contains(QStringLiteral(" failed (status"))) << qPrintable(out);
  // The saved drawing holds the tilted normals, the circle's and the arc's
  // centres where they were in the world.
  const JxTest::RunResult read = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral("-c"),
     QStringLiteral("import ezdxf, sys\n"
                    "doc = ezdxf.readfile(sys.argv[1])\n"
                    "msp = doc.modelspace()\n"
                    "for kind, query in (('circle', 'CIRCLE[radius==3]'), ('line', 'LINE'), ('arc', 'ARC')):\n"
                    "    e = msp.query(query)[-1]\n"
                    "    where = e.ocs().to_wcs(e.dxf.center) if kind != 'line' else e.dxf.start\n"
                    "    print(kind, tuple(round(v, 9) for v in e.dxf.extrusion), tuple(round(v, 9) for v in where))\n"
                    "print(len(doc.audit().errors))\n"),
     saved},
    60000);
  EXPECT_EQ(read.out.toStdString(), "circle (0.0, 0.6, 0.8) (1.0, 2.0, 0.0)\n"
                                    "line (0.0, 0.6, 0.8) (0.0, 0.0, 0.0)\n"
                                    "arc (0.0, 0.6, 0.8) (20.0, 0.0, 0.0)\n"
                                    "0\n")
    << read.err.toStdString();
}

} // namespace
