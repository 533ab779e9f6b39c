// The own members of the dimension kinds in a headless run of the program
// with the APITEST probe, on a drawing ezdxf made: the probe's answers, the
// saved drawing as ezdxf reads and audits it, and what a second start
// reads of the saved drawing.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

// Drives the whole program from outside and checks it against a second reader of the file format.
// A Python script makes kinds.dxf and prints the handles; these are put into a probe script that
// changes the dimensions, inserts a jogged one and saves saved.dxf. Python then audits and reads
// that file, and a new start of the program reads it once more. Each stage needs the output of the
// one before, so the stages sit in one test and a missing result stops it early.
class DimensionKindsRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  // Runs the program on the drawing with the given calls and returns the answer lines: the
  // member's name, its result, then any out-values.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  // Runs the code with Python and returns the lines it prints. Bare file names in the code end up
  // where run.filePath looks for them.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  JxTest::ProgramRun run;
};

TEST_F(DimensionKindsRun, MembersSavedAndReadAgain)
{
  // The order of the add calls fixes the handle list: 0 rotated, 1 aligned, 2 three-point angular,
  // 3 arc length, 4 diameter, 5 radius, 6 ordinate, 7 the circle. The indexes used further down
  // depend on it.
  const QStringList made = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010', setup=True)\n"
    "msp = doc.modelspace()\n"
    "out = []\n"
    "def add(d):\n"
    "    d.render()\n"
    "    out.append(d.dimension.dxf.handle)\n"
    "add(msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)))\n"
    "add(msp.add_aligned_dim(p1=(0, 20), p2=(10, 20), distance=2))\n"
    "add(msp.add_angular_dim_3p(base=(5, 45), center=(0, 40), p1=(10, 40), p2=(0, 50)))\n"
    "add(msp.add_arc_dim_3p(base=(40, 6), center=(40, 0), p1=(45, 0), p2=(40, 5)))\n"
    "add(msp.add_diameter_dim(center=(60, 0), radius=3, angle=45))\n"
    "add(msp.add_radius_dim(center=(80, 0), radius=2, angle=45))\n"
    "add(msp.add_ordinate_x_dim(feature_location=(3, 4), offset=(1, 2)))\n"
    "out.append(msp.add_circle((100, 0), 5).dxf.handle)\n"
    "doc.saveas('kinds.dxf')\n"
    "print(' '.join(out))\n"));
  ASSERT_EQ(made.size(), 1);
  const QStringList h = made[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 8);
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetModel\n$3 = $2.GetSketchManager\n");
  // Handle i becomes probe variable 10 + i, so the rotated dimension is $10, the ordinate one $16
  // and the circle $17.
  for (int i = 0; i < h.size(); ++i)
    calls += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(10 + i).arg(h[i]);
  // Variables from $20 on hold objects that the calls themselves return, clear of the range used
  // for handles. The save comes last so that the file holds the changes above it.
  calls += QStringLiteral(
    "$10.SetExtensionLine2Point 20 0 0\n"
    "$10.put_Rotation 0.5\n"
    "$10.put_ObliquingAngle 7\n"
    "$20 = $10.GetGeneralDimension\n"
    "$20.get_Measurement\n"
    "$11.GetExtensionLine1Point\n"
    "$11.put_ObliquingAngle 0.5\n"
    "$12.get_Type\n"
    "$12.GetCenterPoint\n"
    "$12.GetLine1Point\n"
    "$12.GetLine1EndPoint\n"
    "$12.SetLine1EndPoint 1 2 0\n"
    "$12.SetArcPoint 6 46 0\n"
    "$13.put_ArcSymbolType 1\n"
    "$13.get_ArcSymbolType\n"
    "$13.get_IsPartial\n"
    "$13.put_HasLeader 1\n"
    "$14.put_LeaderLength 3\n"
    "$14.get_LeaderLength\n"
    "$15.GetCenterPoint\n"
    "$21 = $3.InsertJoggedDimensionCircle $17 [103 4 0] [102 1 0] [101 2 0] \"\"\n"
    "$21.put_JogAngle 0.7\n"
    "$21.get_JogAngle\n"
    "$16.put_Measure 0\n"
    "$16.get_Measure\n"
    "$1.SaveAs \"%1\" 8\n")
    .arg(run.filePath(QStringLiteral("saved.dxf")));
  const QStringList lines = probe(run.filePath(QStringLiteral("kinds.dxf")), calls);
  // The measurement is 20 * cos(0.5) = 17.5516512378, the new second point seen along the turned
  // direction. SetLine1EndPoint answers 0 because a three-point dimension has no separate line
  // ends, although the reader before it answers with the line's point. Writing measure 0 reads
  // back as 2, the Y axis.
  const QStringList expected{
    QStringLiteral("SetExtensionLine2Point 1"),  QStringLiteral("put_Rotation 1"),
    QStringLiteral("put_ObliquingAngle 1"),      QStringLiteral("GetGeneralDimension 1 @53"),
    QStringLiteral("get_Measurement 1 17.5516512378"), QStringLiteral("GetExtensionLine1Point 1 0 20 0"),
    QStringLiteral("put_ObliquingAngle 1"),      QStringLiteral("get_Type 1 1"),
    QStringLiteral("GetCenterPoint 1 0 40 0"),   QStringLiteral("GetLine1Point 1 10 40 0"),
    QStringLiteral("GetLine1EndPoint 1 10 40 0"), QStringLiteral("SetLine1EndPoint 0"),
    QStringLiteral("SetArcPoint 1"),             QStringLiteral("put_ArcSymbolType 1"),
    QStringLiteral("get_ArcSymbolType 1 1"),     QStringLiteral("get_IsPartial 1 0"),
    QStringLiteral("put_HasLeader 1"),           QStringLiteral("put_LeaderLength 1"),
    QStringLiteral("get_LeaderLength 1 3"),      QStringLiteral("GetCenterPoint 1 80 0 0"),
    QStringLiteral("InsertJoggedDimensionCircle 1 @59"), QStringLiteral("put_JogAngle 1"),
    QStringLiteral("get_JogAngle 1 0.7"),        QStringLiteral("put_Measure 1"),
    QStringLiteral("get_Measure 1 2"),           QStringLiteral("SaveAs 1 0")};
  // The first 3 + 8 = 11 answers belong to the set-up calls and are skipped; the comparison covers
  // what follows them.
  ASSERT_GE(lines.size(), 3 + h.size());
  EXPECT_EQ(lines.mid(3 + h.size()), expected) << lines.join(QLatin1Char('\n')).toStdString();

  // Audits once in the process and once through the ezdxf command line, which reads the file
  // afresh. The file keeps angles in degrees, so 0.5 becomes 28.65 and 7 becomes 401.07. The
  // program gave the jogged dimension its handle, so it is looked up by type and its handle
  // printed for the second start.
  const QStringList saved = python(QStringLiteral(
    "import ezdxf, subprocess, sys\n"
    "doc = ezdxf.readfile('saved.dxf')\n"
    "print('audit', len(doc.audit().errors))\n"
    "r = subprocess.run([sys.executable, '-m', 'ezdxf', 'audit', 'saved.dxf'], capture_output=True, text=True)\n"
    "print('cli', r.returncode)\n"
    "e = doc.entitydb\n"
    "rot = e['%1']\n"
    "print(tuple(rot.dxf.defpoint3), round(rot.dxf.angle, 2), round(rot.dxf.oblique_angle, 2))\n"
    "print(e['%2'].dxftype(), e['%3'].dxf.dimtype & 64)\n"
    "j = [x for x in doc.modelspace() if x.dxftype() == 'LARGE_RADIAL_DIMENSION']\n"
    "print(len(j), j[0].dxf.handle if j else '')\n")
    .arg(h[0], h[3], h[6]));
  // Five lines: the two audits, the rotated dimension, the arc and ordinate pair, and the jogged
  // one.
  ASSERT_EQ(saved.size(), 5) << saved.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(saved.mid(0, 4), (QStringList{QStringLiteral("audit 0"), QStringLiteral("cli 0"),
                                          QStringLiteral("(20.0, 0.0, 0.0) 28.65 401.07"),
                                          QStringLiteral("ARC_DIMENSION 0")}))
    << saved.join(QLatin1Char('\n')).toStdString();
  const QStringList jog = saved[4].split(QLatin1Char(' '));
  // Guards jog[1], the handle that the second start looks up.
  ASSERT_EQ(jog.size(), 2);
  EXPECT_EQ(jog[0], QStringLiteral("1"));

  // A second start reads what the first wrote.
  const QStringList again = probe(run.filePath(QStringLiteral("saved.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$2.get_Rotation\n$2.get_ObliquingAngle\n$2.GetExtensionLine2Point\n"
                                                 "$3 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$3.get_ArcSymbolType\n$3.get_HasLeader\n"
                                                 "$4 = $1.GetObjectByHandle \"%3\"\n$4.get_JogAngle\n"
                                                 "$5 = $1.GetObjectByHandle \"%4\"\n$5.get_Measure\n"
                                                 "$6 = $1.GetObjectByHandle \"%5\"\n$6.get_LeaderLength\n")
                                    .arg(h[0], h[3], jog[1], h[6], h[4]));
  // Here the whole answer is compared, the document line included. The values are those of the
  // first run: the oblique angle comes back as 7 after its way through degrees, and the jogged
  // dimension shows the same 59 as when it was inserted.
  EXPECT_EQ(again, (QStringList{QStringLiteral("GetActiveDocument 1 @2"),
                                QStringLiteral("GetObjectByHandle 1 55 @55"), QStringLiteral("get_Rotation 1 0.5"),
                                QStringLiteral("get_ObliquingAngle 1 7"),
                                QStringLiteral("GetExtensionLine2Point 1 20 0 0"),
                                QStringLiteral("GetObjectByHandle 1 56 @56"), QStringLiteral("get_ArcSymbolType 1 1"),
                                QStringLiteral("get_HasLeader 1 1"),
                                QStringLiteral("GetObjectByHandle 1 59 @59"), QStringLiteral("get_JogAngle 1 0.7"),
                                QStringLiteral("GetObjectByHandle 1 60 @60"), QStringLiteral("get_Measure 1 2"),
                                QStringLiteral("GetObjectByHandle 1 57 @57"), QStringLiteral("get_LeaderLength 1 3")}))
    << again.join(QLatin1Char('\n')).toStdString();
}

} // namespace
