// An add-in built against the exported headers only, loaded into the real
// program by a headless script, reads every kind of entity of a drawing that
// ezdxf wrote through wrappers of their own classes, inserts a table and a
// region, has null out-pointers refused or forwarded as its classes say, bad
// indices, values naming no enumerator and a density beyond 16 bits refused
// by the module, a null element kept out of a group and an empty list or a
// null entity refused by it, changes a few values and saves, then splits,
// fits, splines, decurves and joins a polyline; ezdxf reads the changes in
// the saved file, finds it clean (its auditor and its command line) and the
// input unchanged. After the drawing is closed every wrapper answers 2, with
// the working space and the clipping object nulled and the group's list of
// objects kept.
#include "JxProgramRun.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include <gtest/gtest.h>

namespace {

const double kPi = 3.14159265358979323846;

QByteArray digest(QString const& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(EntitiesAddin, ItsSourceCompilesWithTheSdkFolderAlone)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = run.runProgram(
    QStringLiteral(TS_CXX),
    {QStringLiteral("-std=c++17"), QStringLiteral("-fsyntax-only"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
     QStringLiteral("-Werror"), QStringLiteral("-I" TS_SDK_INCLUDE_DIR),
     QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/addins/vqTestAddinEntities.cpp")},
    120000);
  ASSERT_FALSE(r.timedOut) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST(EntitiesAddin, ReadsChangesAndSavesEveryKindOfEntityAndFindsThemGoneWithTheDrawing)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the API module that loads add-ins is not built";
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  run.runProgram(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/entities_drawing.py"), run.filePath(".")},
                 120000, run.filePath("."));
  const QString drawing = run.filePath(QStringLiteral("entities.dxf"));
  ASSERT_TRUE(QFileInfo::exists(drawing)) << "ezdxf wrote no drawing";
  const QByteArray before = digest(drawing);
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  const QString script =
    run.writeFile(QStringLiteral("run.scr"),
                  QStringLiteral("(* 101 42)\n(vqapiload \"%1\")\n_EXIT\n").arg(QStringLiteral(TS_ENTITIES_ADDIN)));
  run.listAddin(QStringLiteral("entities.xml"), QStringLiteral(TS_ENTITIES_ADDIN), false, QStringLiteral("Entities"));
  run.env().insert(QStringLiteral("VQ_ENTITIES_DRAWING"), drawing);
  run.env().insert(QStringLiteral("VQ_ENTITIES_SAVED"), saved);
  const JxTest::RunResult r = run.run({QStringLiteral("-b"), script}, 300000);
  if (r.timedOut)
    FAIL() << "the program did not end";
  const QString out = r.out;
  EXPECT_EQ(r.exitCode, 0) << qPrintable(out) << qPrintable(r.err);
  if (!out.contains(QStringLiteral("4242")))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << qPrintable(out);
  ASSERT_TRUE(out.contains(QStringLiteral("entities: done"))) << qPrintable(out) << qPrintable(r.err);

  const char* const lines[] = {
    "entities: types 23 26 29 28 66 25 67 68 111 27 65 70 69 30 24 7 61 62 39 71 13 7\n",
    "entities: each a wrapper of its class yes\n",
    "entities: arc 10 0 r 5 angles ",
    " length 10.471976\n",
    "entities: ellipse major 8 ratio 0.5 ends 38.000000 0.000000 22.000000 0.000000\n",
    "entities: spline point 2 1 20 40 1\n",
    "entities: spline point 4 0 ",
    "entities: polyline vertex 1 10 90 1\n",
    "entities: polyline angle 1 3.141593 1\n",
    "entities: polyline vertex 3 0 ",
    "entities: mesh vertex 5 85 105 1 1\n",
    "entities: face edges 1 0 1 1 corner 3 10 80\n",
    "entities: polyface face 0 1 2 3 4 1\n",
    "entities: attribute \"NO\" \"42\" class 10\n",
    "other.dxf\n",
    "entities: hatch loops 1 pattern \"ANSI31\" scale 1 loop 8 numbers closed 1 gradient 0\n",
    "entities: group 23 25\n",
    "entities: viewport 100 x 80 clipping 0 none\n",
    "entities: table 89 \"a\"\n",
    "entities: regions 1 area 12.566371\n",
    // A null out-text makes the call with the client's own text: the entity
    // answers it and nothing is written.
    "entities: null simple note height 0 coordinate 0 box 0 print style 1\n",
    "entities: null table layer 0 print style 1\n",
    "entities: refused 0 0 0 0 0 0 0 0\n",
    "entities: group given a null element ", ", members 2\n",
    // A null entity is refused before the group is asked: flag and index untouched.
    "entities: group given none 0 0 0, null entity 0 0, flag 1 index 7, members 2\n",
    "entities: saved 1 0\n",
    "entities: split 1 1 27\n",
    // Fit, Spline, Decurve and joining the piece back: status and flag each.
    "entities: polyline edits 11 11 11 11\n",
    "entities: after closing 22 layers answered 2 and empty, 0 did not\n",
    "entities: closed simple note null height 0\n",
    "entities: closed viewport clipping 2 kept type kept 1\n",
    "entities: closed working space 2 kept type kept 1\n",
    "entities: closed group 2 types 0 objects as they were\n",
  };
  for (const char* line : lines)
    EXPECT_TRUE(out.contains(QString::fromLatin1(line))) << line << "\n" << qPrintable(out);
  EXPECT_FALSE(out.contains(QStringLiteral(" failed (status"))) << qPrintable(out);
  const QStringList arcAngles = out.section(QStringLiteral("entities: arc 10 0 r 5 angles "), 1).section('\n', 0, 0)
                                  .split(' ');
  ASSERT_GE(arcAngles.size(), 2);
  // 30 to 150 degrees, in the module's unit of angles.
  const double from = arcAngles[0].toDouble(), to = arcAngles[1].toDouble();
  EXPECT_TRUE((qAbs(from - 30) < 1e-6 && qAbs(to - 150) < 1e-6) ||
              (qAbs(from - kPi / 6) < 1e-6 && qAbs(to - 5 * kPi / 6) < 1e-6))
    << from << " " << to;

  EXPECT_EQ(digest(drawing), before) << "the input drawing is unchanged";
  JxTest::RunResult checked;
  const QString read = run.python(
    QStringLiteral("import sys, ezdxf\n"
                   "doc = ezdxf.readfile(sys.argv[1])\n"
                   "msp = doc.modelspace()\n"
                   "def one(kind):\n"
                   "    return msp.query(kind)[0]\n"
                   "print('radius', one('ARC').dxf.radius)\n"
                   "print('edges', one('3DFACE').dxf.invisible)\n"
                   "print('vertex 2', tuple(one('LWPOLYLINE').get_points('xy'))[2])\n"
                   "print('text', one('TEXT').dxf.text)\n"
                   "print('attribute', one('INSERT').get_attrib_text('NO'))\n"
                   "kinds = [e.dxftype() for e in ezdxf.readfile(sys.argv[2]).modelspace()]\n"
                   "print('kept', [e.dxftype() for e in msp][:len(kinds)] == kinds)\n"
                   "a = doc.audit()\n"
                   "print('audit', len(a.errors), len(a.fixes))\n"
                   "import subprocess\n"
                   "cli = subprocess.run([sys.executable, '-m', 'ezdxf', 'audit', sys.argv[1]], capture_output=True,"
                   " text=True)\n"
                   "print('cli', cli.returncode, 'No errors found.' in cli.stdout)\n"),
    {saved, drawing}, &checked);
  EXPECT_TRUE(checked.ended()) << checked.describe();
  for (const char* line : {"radius 6.0\n", "edges 3\n", "vertex 2 (25.0, 90.0)\n", "text changed\n", "attribute 43\n",
                           "kept True\n", "audit 0 0\n", "cli 0 True\n"})
    EXPECT_TRUE(read.contains(QString::fromLatin1(line))) << line << "\n" << qPrintable(read) << qPrintable(checked.err);
}

} // namespace
