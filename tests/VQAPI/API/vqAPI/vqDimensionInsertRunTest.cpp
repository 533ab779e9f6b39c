// Dimensions inserted through the interface in a headless run of the
// program, with the APITEST probe as its start-up add-in, on a drawing
// ezdxf made (R2010, millimetres, DIMASSOC 2): the probe's answers, and
// the saved drawing as ezdxf reads and audits it.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class DimensionInsertRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  JxTest::ProgramRun run;
};

// Aligned, rotated at a quarter turn (in radians), linear and radius on a
// circle give dimensions of kinds 1, 0 at 90 degrees, 0 at 0 and 4; only
// the radius, which measures a curve, is associated: its "ACAD_DIMASSOC"
// record names the circle's centre (snap 3) as reference 1 and reacts to
// the dimension and the circle. An angle between parallel lines and a
// point of two values are refused and add nothing.
TEST_F(DimensionInsertRun, KindsAssociationAndRefusals)
{
  const QStringList handles = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010', units=4)\n"
    "doc.header['$DIMASSOC'] = 2\n"
    "doc.header['$FILLETRAD'] = 2.0\n"
    "msp = doc.modelspace()\n"
    "c = msp.add_circle((50, 0), 5)\n"
    "a = msp.add_line((0, 10), (10, 10))\n"
    "b = msp.add_line((0, 15), (10, 15))\n"
    "doc.saveas('dims.dxf')\n"
    "print(c.dxf.handle, a.dxf.handle, b.dxf.handle)\n"));
  ASSERT_EQ(handles.size(), 1);
  const QStringList h = handles[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 3);
  const QStringList lines =
    probe(run.filePath(QStringLiteral("dims.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetModel\n"
                         "$3 = $2.GetSketchManager\n"
                         "$4 = $1.GetObjectByHandle \"%1\"\n"
                         "$5 = $1.GetObjectByHandle \"%2\"\n"
                         "$6 = $1.GetObjectByHandle \"%3\"\n"
                         "$3.InsertAlignedDimension [0 0 0] [3 4 0] [1 1 0] \"\"\n"
                         "$3.InsertRotatedDimension [0 0 0] [3 4 0] [5 0 0] \"\" 1.5707963267948966\n"
                         "$3.InsertLinearDimension [0 0 0] [3 4 0] [0 6 0] \"\"\n"
                         "$3.InsertRadialDimensionCircle $4 [58 4 0] \"R<>\"\n"
                         "$3.InsertAngularDimension2Line $5 $6 [5 12 0] \"\"\n"
                         "$3.InsertAlignedDimension [0 0] [3 4 0] [1 1 0] \"\"\n"
                         "$3.InsertLinearDimension [0 0 0] [3 4 0 1] [1 1 0] \"\"\n"
                         "$1.SaveAs \"%4\" 8\n")
            .arg(h[0], h[1], h[2], run.filePath(QStringLiteral("saved.dxf"))));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetModel 1 @3"),
                             QStringLiteral("GetSketchManager 1 @12"),
                             QStringLiteral("GetObjectByHandle 1 22 @22"),
                             QStringLiteral("GetObjectByHandle 1 21 @21"),
                             QStringLiteral("GetObjectByHandle 1 21 @21"),
                             QStringLiteral("InsertAlignedDimension 1 @54"),
                             QStringLiteral("InsertRotatedDimension 1 @55"),
                             QStringLiteral("InsertLinearDimension 1 @55"),
                             QStringLiteral("InsertRadialDimensionCircle 1 @58"),
                             QStringLiteral("InsertAngularDimension2Line 0 null"),
                             QStringLiteral("InsertAlignedDimension 0 null"),
                             QStringLiteral("InsertLinearDimension 0 null"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('\n')).toStdString();

  const QStringList saved = python(QStringLiteral(
              "import ezdxf\n"
              "doc = ezdxf.readfile('saved.dxf')\n"
              "auditor = doc.audit()\n"
              "print('audit', len(auditor.errors), len(auditor.fixes))\n"
              "msp = doc.modelspace()\n"
              "circle = doc.entitydb['%1']\n"
              "for d in msp.query('DIMENSION'):\n"
              "    kind = d.dxf.dimtype & 15\n"
              "    angle = round(d.dxf.get('angle', 0.0), 9) if kind == 0 else ''\n"
              "    assoc = None\n"
              "    if d.has_extension_dict and 'ACAD_DIMASSOC' in d.get_extension_dict():\n"
              "        assoc = d.get_extension_dict()['ACAD_DIMASSOC']\n"
              "    if assoc is None:\n"
              "        print(kind, angle, d.dxf.defpoint2 if kind in (0, 1) else '')\n"
              "        continue\n"
              "    tags = assoc.xtags.get_subclass('AcDbDimAssoc')\n"
              "    values = [(t.code, t.value) for t in tags if t.code in (90, 72, 331, 73, 40)]\n"
              "    print(kind, assoc.dxftype(), values, assoc.dxf.handle in d.reactors,\n"
              "          assoc.dxf.handle in circle.reactors, [tuple(t.value) for t in tags if t.code == 10],\n"
              "          d.dxf.text, [t.value for t in tags if t.code == 330] == [d.dxf.handle])\n"
              "print(len(msp.query('DIMENSION')), len(doc.objects.query('DIMASSOC')))\n")
              .arg(h[0]));
  EXPECT_EQ(saved,
            (QStringList{QStringLiteral("audit 0 0"),
                         QStringLiteral("1  (0.0, 0.0, 0.0)"),
                         QStringLiteral("0 90.0 (0.0, 0.0, 0.0)"),
                         QStringLiteral("0 0.0 (0.0, 0.0, 0.0)"),
                         QStringLiteral("4 DIMASSOC [(90, 2), (72, 3), (331, '%1'), (73, 3), (40, 0.0)] "
                                        "True True [(50.0, 0.0, 0.0)] R<> True")
                           .arg(h[0]),
                         QStringLiteral("4 1")}))
    << saved.join(QLatin1Char('\n')).toStdString();
  // And as the command line's audit has it.
  const QStringList audit = python(QStringLiteral(
    "import subprocess, sys\n"
    "r = subprocess.run([sys.executable, '-m', 'ezdxf', 'audit', 'saved.dxf'], capture_output=True, text=True)\n"
    "print(r.returncode, 'fixed' in r.stdout, 'rror' in r.stdout.replace('No errors', '').replace('0 errors', ''))\n"));
  EXPECT_EQ(audit, QStringList{QStringLiteral("0 False False")}) << audit.join(QLatin1Char('\n')).toStdString();
}

} // namespace
