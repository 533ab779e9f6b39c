// Dimensions inserted through the interface in a headless run of the
// program, with the APITEST probe as its start-up add-in, on a drawing
// ezdxf made (R2010, millimetres, DIMASSOC 2): the probe's answers, and
// the saved drawing as ezdxf reads and audits it.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Drives whole program runs instead of calling functions: Python writes a DXF file, the probe
// makes a list of calls on it inside the program, and Python then prints what the saved file
// holds. The tests compare those printed lines with expected ones. The steps meet only through
// files and entity handles, so their order is fixed: handles printed by the first script are
// pasted into the calls and into the script that checks the result. Python code uses bare file
// names, while the calls get full paths from run.filePath().
class DimensionInsertRun : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for every test, so the probe has to be installed again into
  // each new run before the first call.
  void SetUp() override { VqApiProbe::Install(run); }

  // The calls are one per line, and the answers come back one line per call in the same order; the
  // tests rely on this when they compare whole lists or index into them.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // The handles the drawing's Python code prints on one line.
  QStringList handlesOf(QString const& code)
  {
    // Anything but exactly one printed line, such as no output from a failed script, gives an
    // empty list. Callers assert the size before they index the handles.
    const QStringList printed = python(code);
    return printed.size() == 1 ? printed[0].split(QLatin1Char(' ')) : QStringList();
  }

  // The calls on the drawing with the document as $1, the model as $2 and
  // its sketch manager as $3.
  QStringList sketch(QString const& drawing, QString const& calls)
  {
    // These three lines put three answers in front of those of the calls passed in, so expected
    // lists start with them and callers number their own variables from $4.
    return probe(drawing, QStringLiteral("$1 = app.GetActiveDocument\n"
                                         "$2 = $1.GetModel\n"
                                         "$3 = $2.GetSketchManager\n") +
                            calls);
  }

  // Shared by probe() and python(), which is how a script finds the file a call has saved and the
  // other way round.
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
  // Both lines run from x = 0 to 10, at y = 10 and y = 15, so they never meet and the angular
  // dimension has no vertex. The handles are printed in the order the calls take them: circle,
  // then the two lines.
  const QStringList h = handlesOf(QStringLiteral(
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
  // Stops the test here, because h[0] to h[2] are read without a further check.
  ASSERT_EQ(h.size(), 3);
  const QStringList lines =
    sketch(run.filePath(QStringLiteral("dims.dxf")),
           QStringLiteral("$4 = $1.GetObjectByHandle \"%1\"\n"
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
  // A refused call answers 0 and null, and the calls after it still run. The last insertion passes
  // a point of four values, [3 4 0 1], which is refused just as one of two values is. Rotated and
  // linear dimensions both answer @55, so only the saved angle tells them apart.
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
  // The lists are compared whole, so a missing, extra or reordered answer fails as well; the
  // message prints the answers as they came.
  EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('\n')).toStdString();

  // The mask 15 strips the flag bits that DXF adds to the dimension type, leaving the kind. The
  // circle is looked up by the handle it had before the run, so saving must keep handles. The last
  // value printed for an associated dimension checks that its record points back to that dimension
  // and to no other object.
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
  // The aligned dimension prints an empty angle, hence the two spaces after its 1. In the record,
  // the 2 under code 90 is the bit of reference 1 (1 << 1). The closing "4 1" counts four
  // dimensions and one association record: the three refused calls left neither behind.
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
  // The three values are the exit code, whether anything was reported as fixed, and whether an
  // error was mentioned once the phrases "No errors" and "0 errors" are taken out. Searching for
  // "rror" covers both "Error" and "error".
  EXPECT_EQ(audit, QStringList{QStringLiteral("0 False False")}) << audit.join(QLatin1Char('\n')).toStdString();
}

// The diameter, radius and jogged radius on an arc take the arc's angles
// as their extension arc, and on a circle a whole turn; the file keeps
// them in the extended data other programs read them from, and ezdxf
// finds them there, the application registered (audit clean). A second
// start keeps them.
TEST_F(DimensionInsertRun, CurveDimensionsKeepTheirExtensionArcs)
{
  // The arc is given in degrees, 30 to 120, while the extended data checked below holds radians.
  // Away from a full turn and from zero, its angles cannot be mistaken for the circle's.
  const QStringList h = handlesOf(QStringLiteral("import ezdxf\n"
                                                 "doc = ezdxf.new('R2010', units=4)\n"
                                                 "msp = doc.modelspace()\n"
                                                 "a = msp.add_arc((0, 0), 5, 30, 120)\n"
                                                 "c = msp.add_circle((50, 0), 5)\n"
                                                 "doc.saveas('curves.dxf')\n"
                                                 "print(a.dxf.handle, c.dxf.handle)\n"));
  ASSERT_EQ(h.size(), 2);
  const QStringList lines =
    sketch(run.filePath(QStringLiteral("curves.dxf")),
           QStringLiteral("$4 = $1.GetObjectByHandle \"%1\"\n"
                          "$5 = $1.GetObjectByHandle \"%2\"\n"
                          "$3.InsertDiameterDimensionArc $4 [2 8 0] \"\"\n"
                          "$3.InsertDiameterDimensionCircle $5 [58 4 0] \"\"\n"
                          "$3.InsertRadialDimensionArc $4 [1 7 0] \"\"\n"
                          "$3.InsertRadialDimensionCircle $5 [57 3 0] \"\"\n"
                          "$3.InsertJoggedDimensionArc $4 [0 -9 0] [0 -3 0] [1 6 0] \"\"\n"
                          "$3.InsertJoggedDimensionCircle $5 [50 -9 0] [50 -3 0] [54 4 0] \"\"\n"
                          "$1.SaveAs \"%3\" 8\n")
             .arg(h[0], h[1], run.filePath(QStringLiteral("saved.dxf"))));
  // The arc and circle calls of a pair answer with the same number after the @, so these lines
  // show only that the dimensions were made. Their extension arcs are checked in the file.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetModel 1 @3"),
                             QStringLiteral("GetSketchManager 1 @12"),
                             QStringLiteral("GetObjectByHandle 1 23 @23"),
                             QStringLiteral("GetObjectByHandle 1 22 @22"),
                             QStringLiteral("InsertDiameterDimensionArc 1 @57"),
                             QStringLiteral("InsertDiameterDimensionCircle 1 @57"),
                             QStringLiteral("InsertRadialDimensionArc 1 @58"),
                             QStringLiteral("InsertRadialDimensionCircle 1 @58"),
                             QStringLiteral("InsertJoggedDimensionArc 1 @59"),
                             QStringLiteral("InsertJoggedDimensionCircle 1 @59"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('\n')).toStdString();

  // What ezdxf finds in a file, the audit first.
  const auto read = [&](QString const& file) {
    // Jogged dimensions are stored as an entity type of their own, so the query has to name
    // LARGE_RADIAL_DIMENSION beside DIMENSION. Rounding to nine places hides the noise of writing
    // and reading decimals and leaves the integer codes as integers. A dimension without the data
    // prints None instead of stopping the script.
    return python(QStringLiteral("import ezdxf\n"
                                 "doc = ezdxf.readfile('%1')\n"
                                 "auditor = doc.audit()\n"
                                 "print('audit', len(auditor.errors), len(auditor.fixes))\n"
                                 "app = 'ACAD_DSTYLE_DIMRADIAL_EXTENSION'\n"
                                 "print('registered', app in doc.appids)\n"
                                 "for d in doc.modelspace().query('DIMENSION LARGE_RADIAL_DIMENSION'):\n"
                                 "    data = [t.value for t in d.get_xdata(app)] if d.has_xdata(app) else None\n"
                                 "    print(d.dxftype(), d.dxf.dimtype & 15, [round(v, 9) for v in data] if data else data)\n")
                    .arg(file));
  };
  // The value after 388 is the start angle and the one after 390 the end: 30 degrees is
  // 0.523598776 and 120 degrees 2.094395102, while a circle runs from 0 to 6.283185307. The rows
  // follow the order of the insert calls, arc before circle in each pair.
  const QStringList wanted{QStringLiteral("audit 0 0"), QStringLiteral("registered True"),
                           QStringLiteral("DIMENSION 3 [387, 1, 388, 0.523598776, 390, 2.094395102]"),
                           QStringLiteral("DIMENSION 3 [387, 1, 388, 0.0, 390, 6.283185307]"),
                           QStringLiteral("DIMENSION 4 [387, 1, 388, 0.523598776, 390, 2.094395102]"),
                           QStringLiteral("DIMENSION 4 [387, 1, 388, 0.0, 390, 6.283185307]"),
                           QStringLiteral("LARGE_RADIAL_DIMENSION 9 [387, 1, 388, 0.523598776, 390, 2.094395102]"),
                           QStringLiteral("LARGE_RADIAL_DIMENSION 9 [387, 1, 388, 0.0, 390, 6.283185307]")};
  const QStringList saved = read(QStringLiteral("saved.dxf"));
  EXPECT_EQ(saved, wanted) << saved.join(QLatin1Char('\n')).toStdString();

  // Opens the saved file and saves it under a new name with no other call, so whatever again.dxf
  // holds has passed through both reading and writing.
  const QStringList again = probe(run.filePath(QStringLiteral("saved.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(run.filePath(QStringLiteral("again.dxf"))));
  // Uses probe() directly, without the three opening calls of sketch(), so SaveAs is the second
  // answer. value(1) gives an empty string when there are fewer answers, which fails the
  // comparison instead of reading past the end.
  EXPECT_EQ(again.value(1), QStringLiteral("SaveAs 1 0"));
  EXPECT_EQ(read(QStringLiteral("again.dxf")), wanted);
}

} // namespace

// Entities of a second drawing given to the first drawing's sketch
// manager: every dimension measuring them, a region of them and a copy of
// them (in temporary entity mode, where copies go straight into the
// drawing) are refused and add nothing; b's sketch manager refuses a's
// circle likewise. At the exit both drawings are saved, the program ends
// well, and each file holds its own entities and no dimension.
TEST_F(DimensionInsertRun, EntitiesOfAnotherDrawingAreRefused)
{
  python(QStringLiteral("import ezdxf\n"
                        "for n in ('a', 'b'):\n"
                        "    ezdxf.new('R2010').saveas(n + '.dxf')\n"));
  // Keeps a call next to the answer it must get, so that a new case is one row and the calls and
  // the checks cannot drift apart.
  struct Refused {
    const char* call;
    const char* answer;
  };
  // The geometry itself would be valid: $14 has the same centre and radius as $4, and lines $16
  // and $17 meet at a right angle in the origin. Only the owning drawing is wrong. A refused
  // region answers with an empty list instead of null, and the last row turns the direction round
  // by giving the first drawing's circle to $13.
  const Refused refused[] = {
    {"$3.InsertDiameterDimensionCircle $14 [13 13 0] \"\"", "InsertDiameterDimensionCircle 0 null"},
    {"$3.InsertRadialDimensionCircle $14 [13 13 0] \"\"", "InsertRadialDimensionCircle 0 null"},
    {"$3.InsertJoggedDimensionCircle $14 [10 0 0] [10 3 0] [14 14 0] \"\"", "InsertJoggedDimensionCircle 0 null"},
    {"$3.InsertAngularDimensionArc $15 [30 20 0] \"\"", "InsertAngularDimensionArc 0 null"},
    {"$3.InsertArcLengthDimension $15 [30 20 0] \"\"", "InsertArcLengthDimension 0 null"},
    {"$3.InsertDiameterDimensionArc $15 [30 20 0] \"\"", "InsertDiameterDimensionArc 0 null"},
    {"$3.InsertRadialDimensionArc $15 [30 20 0] \"\"", "InsertRadialDimensionArc 0 null"},
    {"$3.InsertJoggedDimensionArc $15 [30 0 0] [30 3 0] [34 14 0] \"\"", "InsertJoggedDimensionArc 0 null"},
    {"$3.InsertAngularDimension2Line $16 $17 [5 5 0] \"\"", "InsertAngularDimension2Line 0 null"},
    {"$3.InsertRegion [$14]", "InsertRegion 0 []"},
    {"$13.InsertDiameterDimensionCircle $4 [13 13 0] \"\"", "InsertDiameterDimensionCircle 0 null"},
  };
  // Twelve calls, so the answers to the refused ones start at index 12. Variables from $11 on
  // belong to the second drawing. The closing Activate makes the first drawing the active one
  // before the refused calls, whichever one OpenDocument left active.
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                 "$2 = $1.GetModel\n"
                                 "$3 = $2.GetSketchManager\n"
                                 "$4 = $3.InsertCircle 10 10 0 5\n"
                                 "$11 = app.OpenDocument \"%1\" 0\n"
                                 "$12 = $11.GetModel\n"
                                 "$13 = $12.GetSketchManager\n"
                                 "$14 = $13.InsertCircle 10 10 0 5\n"
                                 "$15 = $13.InsertArc 30 10 0 5 0 3.14159265\n"
                                 "$16 = $13.InsertLine 0 0 0 10 0 0\n"
                                 "$17 = $13.InsertLine 0 0 0 0 10 0\n"
                                 "$1.Activate\n")
                    .arg(run.filePath(QStringLiteral("b.dxf")));
  // Appended after arg() has filled in the path, in table order, which the checks below depend on.
  for (Refused const& r : refused)
    calls += QLatin1String(r.call) + QLatin1Char('\n');
  // The mode is switched on for this one copy and off again straight after, so that nothing later
  // runs in it.
  calls += QStringLiteral("app.put_TemporaryEntityMode 1\n"
                          "$3.CopyEntities 40 0 0 [] [$14]\n"
                          "app.put_TemporaryEntityMode 0\n");
  JxTest::RunResult result;
  const QStringList lines = VqApiProbe::Calls(run, {}, run.filePath(QStringLiteral("a.dxf")), calls, &result);
  // Checked first, because the answers could all be there even if the program failed while closing
  // the drawings.
  ASSERT_TRUE(result.ended()) << result.describe();
  // With 11 rows this is 12 + 11 + 3 = 26. It has to stop the test on a mismatch, since the lines
  // are indexed below.
  ASSERT_EQ(lines.size(), 12 + int(std::size(refused)) + 3) << lines.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < int(std::size(refused)); ++i)
    EXPECT_EQ(lines[12 + i], QLatin1String(refused[i].answer)) << refused[i].call;
  // Index 24, between the answers of the two mode switches. The call itself reports success, so
  // the refusal shows only in the saved file, where the first drawing must still have a single
  // circle.
  EXPECT_EQ(lines[12 + int(std::size(refused)) + 1], QStringLiteral("CopyEntities 1"));

  // None of the calls above saves, so these files show what the program wrote at its exit. The
  // entity types are sorted to make the comparison independent of their order in the file.
  const QStringList saved = python(QStringLiteral(
    "import ezdxf\n"
    "for n in ('a', 'b'):\n"
    "    doc = ezdxf.readfile(n + '.dxf')\n"
    "    auditor = doc.audit()\n"
    "    kinds = sorted(e.dxftype() for e in doc.modelspace())\n"
    "    print(n, len(auditor.errors), ' '.join(kinds), len(doc.objects.query('DIMASSOC')))\n"));
  // The first drawing keeps just $4, the second its arc, circle and two lines. A dimension or
  // region that had slipped in would appear among the types, and a stray association record in the
  // final count.
  EXPECT_EQ(saved, (QStringList{QStringLiteral("a 0 CIRCLE 0"), QStringLiteral("b 0 ARC CIRCLE LINE LINE 0")}))
    << saved.join(QLatin1Char('\n')).toStdString();
}
