// An add-in run by the real program takes each kind of math value an entity,
// a record, the math utility or another math value hands out, and the
// colours of a tolerance frame, hundreds of times, deleting its wrapper each
// time: no library object is left behind, and a value still held by a copied
// wrapper outlives the first one.
#include "JxProgramRun.h"
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(MathValuesAddin, EveryValueTakenGoesWithItsLastWrapper)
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
                  QStringLiteral("(* 101 42)\n(vqapiload \"%1\")\n_EXIT\n").arg(QStringLiteral(TS_MATH_VALUES_ADDIN)));
  run.listAddin(QStringLiteral("mathvalues.xml"), QStringLiteral(TS_MATH_VALUES_ADDIN), false,
                QStringLiteral("Math values"));
  run.env().insert(QStringLiteral("VQ_MATH_VALUES_DRAWING"), drawing);
  const JxTest::RunResult r = run.run({QStringLiteral("-b"), script}, 120000);
  if (r.timedOut)
    FAIL() << "the program did not end";
  const QString out = r.out;
  EXPECT_EQ(r.exitCode, 0) << qPrintable(out) << qPrintable(r.err);
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  EXPECT_FALSE(out.contains(QStringLiteral(" failed (status"))) << qPrintable(out);
  for (const char* getter :
       {"arc GetNormal", "circle GetNormal", "line GetNormal", "line get_MathLine", "infinite line get_MathLine",
        "ray get_MathLine", "point get_MathPoint", "point GetNormal", "ellipse arc GetNormal", "record GetPointData",
        "utility CreatePoint", "utility CreateXYPlane", "vector ConvertToPoint", "point ConvertToVector",
        "line GetDirection", "plane GetOrigin", "transform Inverse", "arc get_Color", "tolerance get_TextColor",
        "tolerance get_DimensionLineColor"}) {
    const QString line =
      QStringLiteral("math-values: %1 status 1, objects left after 500 calls 0\n").arg(QLatin1String(getter));
    EXPECT_TRUE(out.contains(line)) << qPrintable(line) << qPrintable(out);
  }
  EXPECT_TRUE(out.contains(QStringLiteral("math-values: copy after the first wrapper went 1, 0 0 1\n")))
    << qPrintable(out);
}

} // namespace
