// Command options, coordinate systems and block definitions of a document
// through the APITEST probe in real headless runs on drawings ezdxf
// writes. What the program saved is read back, and audited, by ezdxf.
#include "VqApiProbeRun.h"
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <ostream>

// Each test gets a drawing built by Python, adds numbered API calls to a head that fetches common
// objects, runs the program on them and compares the printed answers with literal text. Answers
// come one per call in call order, so tests index them by script position, and an inserted call
// shifts every later index. Later calls name earlier results as $n, so order matters. Where a test
// saves, Python reopens the file, which pins disk as well as memory. This printer stands in
// QString's global namespace, where googletest's argument lookup finds it, and makes failures show
// readable text.
void PrintTo(QString const& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The drawing of every case: a line (0,0,0)-(10,0,0) on WALLS, a circle
// at (5,5) of radius 2, an empty layer UNUSED, a text at (30,4) turned by
// 90 degrees, a light-weight polyline (40,0)-(50,0) then a half circle up
// to (60,0), and a block B (a line and a variable and a constant attribute
// definition) inserted twice. Prints the handles of the line, the circle,
// the text and the polyline.
const char* const kDrawing =
  "import ezdxf\n"
  "doc = ezdxf.new('R2010')\n"
  "doc.layers.add('WALLS')\n"
  "doc.layers.add('UNUSED')\n"
  "msp = doc.modelspace()\n"
  "line = msp.add_line((0, 0, 0), (10, 0, 0), dxfattribs={'layer': 'WALLS'})\n"
  "circle = msp.add_circle((5, 5), 2)\n"
  "text = msp.add_text('T', dxfattribs={'insert': (30, 4), 'rotation': 90, 'height': 1})\n"
  "pline = msp.add_lwpolyline([(40, 0, 0, 0, 0), (50, 0, 0, 0, 1), (60, 0, 0, 0, 0)], format='xyseb')\n"
  "b = doc.blocks.new('B')\n"
  "b.add_line((0, 0), (1, 0))\n"
  "b.add_attdef('TAG', (0, 1), dxfattribs={'height': 0.5})\n"
  "b.add_attdef('FIX', (0, 2), dxfattribs={'height': 0.5, 'flags': 2})\n"
  "msp.add_blockref('B', (100, 0))\n"
  "msp.add_blockref('B', (200, 0))\n"
  "doc.views.new('V1', dxfattribs={'target': (10, 20, 0), 'width': 8, 'height': 4})\n"
  "doc.saveas('start.dxf')\n"
  "print(line.dxf.handle, circle.dxf.handle, text.dxf.handle, pline.dxf.handle)\n";

// A zero printed with its sign ("-0") reads as the zero it is.
const QRegularExpression negativeZero(QStringLiteral("(?<![\\d.])-0(?![\\d.])"));

// Numbers as they read to nine places ("6.1e-17" is 0).
QString rounded(QString const& numbers)
{
  QStringList parts;
  for (QString const& n : numbers.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const double v = std::round(n.toDouble() * 1e9) / 1e9;
    // A tiny negative such as -6.1e-17 rounds to -0.0, which would print as "-0". It compares
    // equal to 0, so the choice here replaces it with a plain 0.0. Twelve significant digits are
    // enough for the nine places kept above on the small coordinates used in these tests.
    parts << QString::number(v == 0 ? 0.0 : v, 'g', 12);
  }
  return parts.join(QLatin1Char(' '));
}

// Fixture for every test in the file. It owns one run directory with start.dxf in it, and its
// helpers form the usual path: probe() runs the program and returns the answers, then python() or
// header() reads back what was saved to out(). googletest builds a new instance per test, so
// neither handles nor files named here carry over from one test to the next through these members.
class SystemsRun : public ::testing::Test {
protected:
  // Prepares the run and writes start.dxf through Python before each test body. The body is
  // skipped by googletest when an assertion in here fails fatally, so tests may index h without
  // checking it again.
  void SetUp() override
  {
    VqApiProbe::Install(run);
    // A fatal assertion inside Install returns from Install alone, not from this function. Without
    // this check SetUp would go on and start Python on a run that was not set up, hiding the first
    // cause behind later failures.
    if (HasFatalFailure())
      return;
    // The script prints once, so exactly one line must come back. A Python error that prints
    // nothing, or any extra output, stops the test here and not later as a puzzling handle lookup.
    const QStringList handles = python(QString::fromLatin1(kDrawing));
    ASSERT_EQ(handles.size(), 1);
    // The order is the one of the script's print call: line, circle, text, polyline. probe()
    // relies on it when it fills the handles into $2 to $5.
    h = handles[0].split(QLatin1Char(' '));
    ASSERT_EQ(h.size(), 4);
  }

  // Runs the calls on the drawing; the probe's lines without their mark.
  // The calls start with the document as $1, the line as $2, the circle as
  // $3, the text as $4, the polyline as $5 and the coordinate-system
  // manager as $6.
  QStringList probe(QString const& calls, QString const& drawing = QStringLiteral("start.dxf"))
  {
    // Six calls, each answered by one line, which is why probe() later drops six lines. Adding or
    // removing a call here means changing that number too, and the first free result name for the
    // tests, $7. The four handles are filled in before the test's own calls are appended, so a
    // percent sign in those calls is not taken for a place marker.
    const QString head = QStringLiteral("$1 = app.GetActiveDocument\n"
                                        "$2 = $1.GetObjectByHandle \"%1\"\n"
                                        "$3 = $1.GetObjectByHandle \"%2\"\n"
                                        "$4 = $1.GetObjectByHandle \"%3\"\n"
                                        "$5 = $1.GetObjectByHandle \"%4\"\n"
                                        "$6 = $1.GetCustomCoordinateSystemManager\n")
                           .arg(h[0], h[1], h[2], h[3]);
    // The calls reach the APITEST command through this environment variable, so it has to be set
    // before the program starts. A test that probes twice sets it again for its second run, which
    // then sees the new calls.
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), head + calls));
    // The script runs the probe and then leaves the program. Nothing saves the drawing on the way
    // out, so a test that wants a file has to end its calls with a SaveAs of its own.
    const JxTest::RunResult r = run.runScript(run.filePath(drawing), QStringLiteral("APITEST\n_EXIT\n"));
    EXPECT_TRUE(r.ended()) << r.describe();
    QStringList lines;
    // The program prints other text as well, so lines without the mark are passed over. The mark
    // with its space is 8 characters: "APITEST GetOrigin 1 10 -0 0" is kept as "GetOrigin 1 10 0
    // 0". Normalising the zero here lets the tests compare whole lines, while "-0.5" keeps its
    // sign because a point follows the zero.
    for (QString const& l : r.out.split(QLatin1Char('\n')))
      if (l.startsWith(QLatin1String("APITEST ")))
        lines << l.mid(8).trimmed().replace(negativeZero, QStringLiteral("0"));
    // Fatal assertions need a function that returns void, so this one records the failure and goes
    // on. With fewer than six lines, mid(6) gives an empty list. That is why callers assert the
    // size themselves before they index.
    EXPECT_GE(lines.size(), 6) << r.describe();
    return lines.mid(6);
  }

  // Runs the code and returns what it printed, one list entry per line. Relative file names in the
  // code lie in the run's directory: the setup script saves 'start.dxf' and probe() opens that
  // same file through run.filePath.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // Header variables of a saved drawing, one line each, after the audit's
  // error count.
  QStringList header(QString const& file, QStringList const& names)
  {
    // show() brings values to one text form: a point becomes its coordinates rounded to six places
    // and joined by spaces, such as "5.0 6.0 7.0". Strings have a length too, so they are excluded
    // by type; otherwise "WALLS" would be taken apart letter by letter and round() would fail on
    // it.
    QString code = QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "def show(v):\n"
                                  "    return ' '.join(str(round(c, 6)) for c in v) if hasattr(v, '__len__') and "
                                  "not isinstance(v, str) else str(v)\n")
                     .arg(file);
    // One print per name keeps the answers in the order asked for. A variable absent from the
    // header prints as "-", so a missing one shows up as a difference from an expected value and
    // does not stop the script.
    for (QString const& name : names)
      code += QStringLiteral("print('%1', show(doc.header.get('$%1', '-')))\n").arg(name);
    // The list has one entry more than the names, since the audit count comes first. Expected
    // lists therefore begin with "errors 0", which makes each comparison also a check that ezdxf
    // finds the saved file sound.
    return python(code);
  }

  // One fixed name per run directory: the SaveAs calls write it, header() and python() read it,
  // and a second probe() opens it again as "out.dxf". A test that saves twice and needs both
  // results has to use names of its own.
  QString out() { return run.filePath(QStringLiteral("out.dxf")); }

  // Holds the directory, the environment and the program runs of one test. Its environment lasts
  // between runs, so a value set for one run is still there in the next until it is replaced.
  JxTest::ProgramRun run;
  // Handles put into the head of every probe() script. A test that opens a drawing with other
  // entities can assign its own four handles here before it probes; $2 to $5 then mean those
  // entities.
  QStringList h;
};

// Options of every kind read and set; an integer is cut to the stored width
// and the variable judges the result; a colour past 256 and a number the
// variable refuses give InvalidValue and write nothing; options without a
// variable answer NoVariable.
TEST_F(SystemsRun, CommandOptionsReadAndSetTheDrawingsVariables)
{
  // A call without its "$1." and the full answer line expected for it. In these answers the first
  // number is 1 even for refused values; the last one tells the outcome: 1 for done, 2 for no
  // variable, 4 for an invalid value.
  struct Case {
    const char* call;
    const char* answer;
  };
  // All rows run in one session on one document, so each sees what the earlier ones set. The cut
  // is to 16 bits, also for the Int8 calls: 65538 is 65536 + 2 and reads back as 2, 65539 reads
  // back as 3, but 300 stays 300 and is refused. 70000 is cut to 4464, which is refused too. A
  // read placed after a set proves the value took hold, so rows must not be reordered freely.
  const Case cases[] = {
    {"SetCommandOptionInt16 48 257", "SetCommandOptionInt16 1 4"},
    {"SetCommandOptionInt16 48 -1", "SetCommandOptionInt16 1 4"},
    {"SetCommandOptionInt16 48 1", "SetCommandOptionInt16 1 1"},
    {"GetCommandOptionInt16 48", "GetCommandOptionInt16 1 1 1"},
    {"GetCommandOptionInt8 4", "GetCommandOptionInt8 1 8 1"},
    {"SetCommandOptionInt8 4 300", "SetCommandOptionInt8 1 4"},
    {"SetCommandOptionInt8 4 65538", "SetCommandOptionInt8 1 1"},
    {"GetCommandOptionInt8 4", "GetCommandOptionInt8 1 2 1"},
    {"SetCommandOptionInt8 4 3", "SetCommandOptionInt8 1 1"},
    {"GetCommandOptionInt8 0", "GetCommandOptionInt8 1 0 2"},
    {"SetCommandOptionInt8 5 1", "SetCommandOptionInt8 1 2"},
    {"SetCommandOptionInt16 120 65539", "SetCommandOptionInt16 1 1"},
    {"GetCommandOptionInt16 120", "GetCommandOptionInt16 1 3 1"},
    {"SetCommandOptionInt16 120 70000", "SetCommandOptionInt16 1 4"},
    {"SetCommandOptionDouble 37 -1", "SetCommandOptionDouble 1 4"},
    {"SetCommandOptionDouble 37 0", "SetCommandOptionDouble 1 4"},
    {"SetCommandOptionDouble 29 -2.5", "SetCommandOptionDouble 1 4"},
    {"SetCommandOptionDouble 37 0.35", "SetCommandOptionDouble 1 1"},
    {"GetCommandOptionDouble 37", "GetCommandOptionDouble 1 0.35 1"},
    {"SetCommandOptionPoint3D 12 5 6 7", "SetCommandOptionPoint3D 1 1"},
    {"GetCommandOptionPoint3D 12", "GetCommandOptionPoint3D 1 5 6 7 1"},
    {"GetCommandOptionPoint2D 6", "GetCommandOptionPoint2D 1 0.5 0.5 1"},
    {"SetCommandOptionBool 27 1", "SetCommandOptionBool 1 1"},
    {"GetCommandOptionBool 27", "GetCommandOptionBool 1 1 1"},
    {"SetCommandOptionString 29 \"WALLS\"", "SetCommandOptionString 1 1"},
    {"GetCommandOptionString 29", "GetCommandOptionString 1 \"WALLS\" 1"},
    {"SetCommandOptionString 29 \"NOSUCH\"", "SetCommandOptionString 1 4"},
    {"SetCommandOptionString 50 \"NOSTYLE\"", "SetCommandOptionString 1 4"},
    {"SetCommandOptionString 59 \"x\"", "SetCommandOptionString 1 2"},
  };
  QString calls;
  for (Case const& c : cases)
    calls += QStringLiteral("$1.") + QString::fromLatin1(c.call) + QLatin1Char('\n');
  // Saving comes last, after both the accepted and the refused sets, and adds the one answer
  // beyond the table that the size check below counts.
  calls += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(out());
  const QStringList lines = probe(calls);
  ASSERT_EQ(lines.size(), int(sizeof cases / sizeof cases[0]) + 1) << lines.join(QLatin1Char('\n')).toStdString();
  // Answer i belongs to row i because each row became exactly one script line. The size was
  // asserted first, so the indexing stays in range, and the call is printed on failure since the
  // answers alone do not show the argument.
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_EQ(lines[int(i)], QString::fromLatin1(cases[i].answer)) << cases[i].call;
  EXPECT_EQ(lines.last(), QStringLiteral("SaveAs 1 0"));
  // The file shows the last accepted value of each variable. CECOLOR is 1 although 257 and -1 were
  // tried, CLAYER is still WALLS after the unknown layer NOSUCH, and DIMTZIN is 3 after 300 was
  // refused, 2 accepted and then replaced.
  EXPECT_EQ(header(out(), {QStringLiteral("CECOLOR"), QStringLiteral("DIMTZIN"), QStringLiteral("DIMTXT"),
                           QStringLiteral("INSBASE"), QStringLiteral("ORTHOMODE"), QStringLiteral("CLAYER"),
                           QStringLiteral("LUPREC")}),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("CECOLOR 1"), QStringLiteral("DIMTZIN 3"),
                         QStringLiteral("DIMTXT 0.35"), QStringLiteral("INSBASE 5.0 6.0 7.0"),
                         QStringLiteral("ORTHOMODE 1"), QStringLiteral("CLAYER WALLS"), QStringLiteral("LUPREC 3")}));
}

// The line of the drawing picked near its far end puts the origin there
// with X back along it; three points give the plane through them; equal
// points and a pick beside the entity are refused; the previous system is
// the one before the last move. The result reaches the saved drawing.
TEST_F(SystemsRun, TheCurrentSystemFollowsEntitiesPointsAndAxes)
{
  // Three refusals come first, a pick with four numbers, one 30 units off the line and one at the
  // circle's centre, so that the first accepted move also shows that they left nothing behind. The
  // pick at x = 8 is 2 from the far end and 8 from the start, so (10,0,0) becomes the origin.
  // Points $9, $10 and $12 all have x = 1 and are collinear; $11 leaves that line and gives the
  // plane.
  const QStringList lines = probe(QStringLiteral("$6.AlignActiveCustomCoordinateSystemByEntity $2 [8 0 0 1]\n"
                                                 "$6.AlignActiveCustomCoordinateSystemByEntity $2 [8 30 0]\n"
                                                 "$6.AlignActiveCustomCoordinateSystemByEntity $3 [5 5 0]\n"
                                                 "$6.AlignActiveCustomCoordinateSystemByEntity $2 [8 0 0]\n"
                                                 "$7 = $6.GetActiveCustomCoordinateSystem\n"
                                                 "$7.GetOrigin\n"
                                                 "$7.GetXAxisDirection\n"
                                                 "$7.GetYAxisDirection\n"
                                                 "$7.GetName\n"
                                                 "$8 = app.GetMathUtility\n"
                                                 "$9 = $8.CreatePoint 1 2 0\n"
                                                 "$10 = $8.CreatePoint 1 5 0\n"
                                                 "$11 = $8.CreatePoint -3 2 0\n"
                                                 "$12 = $8.CreatePoint 1 9 0\n"
                                                 "$6.AlignActiveCustomCoordinateSystemXYPlane $9 $10 $12\n"
                                                 "$6.AlignActiveCustomCoordinateSystemXYPlane $9 $10 $11\n"
                                                 "$13 = $6.GetPreviousCustomCoordinateSystem\n"
                                                 "$13.GetOrigin\n"
                                                 "$13.GetName\n"
                                                 "$6.AlignActiveCustomCoordinateSystemZAxis 1 1 1 1 1 1\n"
                                                 "$13.GetOrigin\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out()));
  // Answers of the first ten calls in script order. With X turned to (-1,0,0), Y becomes (0,-1,0),
  // so Z still points up. The unnamed active system answers GetName with 0 and an empty name.
  const QStringList expected{
    QStringLiteral("AlignActiveCustomCoordinateSystemByEntity 0"),
    QStringLiteral("AlignActiveCustomCoordinateSystemByEntity 0"),
    QStringLiteral("AlignActiveCustomCoordinateSystemByEntity 0"),
    QStringLiteral("AlignActiveCustomCoordinateSystemByEntity 1"),
    QStringLiteral("GetActiveCustomCoordinateSystem 1 @81"),
    QStringLiteral("GetOrigin 1 10 0 0"),
    QStringLiteral("GetXAxisDirection 1 -1 0 0"),
    QStringLiteral("GetYAxisDirection 1 0 -1 0"),
    QStringLiteral("GetName 0 \"\""),
    QStringLiteral("GetMathUtility 1 @0"),
  };
  ASSERT_EQ(lines.size(), 22) << lines.join(QLatin1Char('\n')).toStdString();
  // The answer of GetMathUtility is left out of the comparison. The four CreatePoint answers that
  // follow it are not checked directly either; a point that went wrong would show in the plane
  // built from it.
  for (int i = 0; i < expected.size(); ++i)
    if (i != 9)
      EXPECT_EQ(lines[i], expected[i]) << i;
  // Collinear points make no plane.
  EXPECT_EQ(lines[14], QStringLiteral("AlignActiveCustomCoordinateSystemXYPlane 0"));
  // Accepted: the origin is (1,2,0), X runs to (1,5,0) and is therefore (0,1,0), and the third
  // point, 4 units towards negative x, makes Y (-1,0,0). These are the values the header check at
  // the end reads from the file.
  EXPECT_EQ(lines[15], QStringLiteral("AlignActiveCustomCoordinateSystemXYPlane 1"));
  // The refused plane just before left no trace in the history: the system before the last
  // accepted move is still the one taken from the line, with its origin at its far end.
  EXPECT_EQ(lines[17], QStringLiteral("GetOrigin 1 10 0 0"));
  EXPECT_EQ(lines[18], QStringLiteral("GetName 1 \"Previous\""));
  // Equal points: refused, the history as it was.
  EXPECT_EQ(lines[19], QStringLiteral("AlignActiveCustomCoordinateSystemZAxis 0"));
  // Asked again through the same object as before. Had the refused call been entered in the
  // history, the previous origin would now be (1,2,0).
  EXPECT_EQ(lines[20], QStringLiteral("GetOrigin 1 10 0 0"));
  EXPECT_EQ(lines[21], QStringLiteral("SaveAs 1 0"));
  EXPECT_EQ(header(out(), {QStringLiteral("UCSORG"), QStringLiteral("UCSXDIR"), QStringLiteral("UCSYDIR")}),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("UCSORG 1.0 2.0 0.0"),
                         QStringLiteral("UCSXDIR 0.0 1.0 0.0"), QStringLiteral("UCSYDIR -1.0 0.0 0.0")}));
}

// The rules per kind of entity: the origin and the axes (normalised) each
// gives when picked at the point.
TEST_F(SystemsRun, EachKindOfEntityGivesItsFrame)
{
  // The entity by its name in the probe's head, the pick, and the frame as "origin | X | Y",
  // written the way rounded() prints numbers.
  struct Case {
    const char* entity;
    const char* point;
    const char* frame;
  };
  // Picks on both sides of a segment's middle show the choice of its end: on the piece from 40 to
  // 50, x = 43 gives the origin 40 and x = 47 gives 50 with X reversed. A bulge of 1 runs
  // counterclockwise, so the half circle from (50,0) to (60,0) passes below through (55,-5). Its
  // frame sits at the centre (55,0) with X = (0,-1,0), the direction from there to the pick.
  const Case cases[] = {
    {"$2", "[2 0 0]", "0 0 0 | 1 0 0 | 0 1 0"},
    {"$2", "[8 0 0]", "10 0 0 | -1 0 0 | 0 -1 0"},
    {"$3", "[7 5 0]", "5 5 0 | 1 0 0 | 0 1 0"},
    {"$4", "[29.6 4.4 0]", "30 4 0 | 0 1 0 | -1 0 0"},
    {"$5", "[43 0 0]", "40 0 0 | 1 0 0 | 0 1 0"},
    {"$5", "[47 0 0]", "50 0 0 | -1 0 0 | 0 -1 0"},
    {"$5", "[55 -5 0]", "55 0 0 | 0 -1 0 | 1 0 0"},
  };
  // Fetched once, before any alignment. The object follows the active system, so the same $7
  // reports a new frame after each call below; it is not a copy of the system at the time it was
  // fetched.
  QString calls = QStringLiteral("$7 = $6.GetActiveCustomCoordinateSystem\n");
  for (Case const& c : cases)
    calls += QStringLiteral("$6.AlignActiveCustomCoordinateSystemByEntity %1 %2\n"
                            "$7.GetOrigin\n$7.GetXAxisDirection\n$7.GetYAxisDirection\n")
               .arg(QString::fromLatin1(c.entity), QString::fromLatin1(c.point));
  // One answer for fetching $7 and four for each case: the alignment, the origin, X and Y. Each
  // case replaces the frame left by the one before, so a failed alignment would show as the
  // previous case's frame.
  const QStringList lines = probe(calls);
  ASSERT_EQ(lines.size(), 1 + 4 * int(sizeof cases / sizeof cases[0])) << lines.join(QLatin1Char('\n')).toStdString();
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const int at = 1 + 4 * int(i);
    EXPECT_EQ(lines[at], QStringLiteral("AlignActiveCustomCoordinateSystemByEntity 1")) << i;
    // The cuts remove the call's name and result: "GetOrigin 1 " has 12 characters,
    // "GetXAxisDirection 1 " and its Y twin have 20. Rounding is needed because axes made from
    // angles, such as the text's 90 degrees, can carry a remainder near 1e-17.
    const QString frame = rounded(lines[at + 1].mid(12)) + QStringLiteral(" | ") + rounded(lines[at + 2].mid(20)) +
                          QStringLiteral(" | ") + rounded(lines[at + 3].mid(20));
    EXPECT_EQ(frame, QString::fromLatin1(cases[i].frame)) << cases[i].entity << ' ' << cases[i].point;
  }
}

// A dimension gives its text's position and the world's axes turned by its
// horizontal rotation (group 51, as ezdxf writes it); none is a rotation
// of 0.
TEST_F(SystemsRun, ADimensionGivesItsTextsFrameTurnedByItsHorizontalRotation)
{
  // The two dimensions lie on opposite sides, at y = 5 and y = -5, so each can be picked without
  // the other. Just the first gets a rotation, set after render(). Their text positions are
  // printed by ezdxf and serve as the expected origins, so no layout numbers are written into the
  // test.
  const QStringList made = python(QStringLiteral("import ezdxf\n"
                                                 "doc = ezdxf.new('R2010')\n"
                                                 "msp = doc.modelspace()\n"
                                                 "a = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)).render()\n"
                                                 "b = msp.add_linear_dim(base=(0, -5), p1=(0, 0), p2=(10, 0)).render()\n"
                                                 "a.dimension.dxf.horizontal_direction = 30\n"
                                                 "doc.saveas('dims.dxf')\n"
                                                 "for d in (a.dimension, b.dimension):\n"
                                                 "    t = d.dxf.text_midpoint\n"
                                                 "    print(d.dxf.handle, t.x, t.y, t.z)\n"));
  ASSERT_EQ(made.size(), 2) << made.join(QLatin1Char('\n')).toStdString();
  // Turning the world's axes by 30 degrees gives X = (cos, sin, 0) = (0.866025404, 0.5, 0) and Y =
  // (-sin, cos, 0) = (-0.5, 0.866025404, 0). The expected text is written with 17 digits and then
  // passed through rounded(), like the program's answer, so both sides have lost the same digits.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const struct {
    const char* pick;
    QString axes;
  } cases[] = {
    {"[5 5 0]", rounded(QStringLiteral("%1 %2 0").arg(c, 0, 'g', 17).arg(s, 0, 'g', 17)) + QStringLiteral(" | ") +
                  rounded(QStringLiteral("%1 %2 0").arg(-s, 0, 'g', 17).arg(c, 0, 'g', 17))},
    {"[5 -5 0]", QStringLiteral("1 0 0 | 0 1 0")},
  };
  QString calls = QStringLiteral("$7 = $6.GetActiveCustomCoordinateSystem\n");
  // The dimension is fetched by its own handle as $8. The head still carries the handles of
  // start.dxf, which mean nothing for this drawing; that does no harm, as $2 to $5 are not used
  // here and their answers are dropped.
  for (int i = 0; i < 2; ++i)
    calls += QStringLiteral("$8 = $1.GetObjectByHandle \"%1\"\n"
                            "$6.AlignActiveCustomCoordinateSystemByEntity $8 %2\n"
                            "$7.GetOrigin\n$7.GetXAxisDirection\n$7.GetYAxisDirection\n")
               .arg(made[i].section(QLatin1Char(' '), 0, 0), QString::fromLatin1(cases[i].pick));
  // One answer for the active system and five for each of the two dimensions make 11.
  const QStringList lines = probe(calls, QStringLiteral("dims.dxf"));
  ASSERT_EQ(lines.size(), 11) << lines.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < 2; ++i) {
    // The block of five begins with the object lookup, so the alignment stands at at + 1 and the
    // frame in the three lines after it. For the second dimension at is 6. Its expected origin is
    // the printed line without the handle, hence section 1 onward.
    const int at = 1 + 5 * i;
    EXPECT_EQ(lines[at + 1], QStringLiteral("AlignActiveCustomCoordinateSystemByEntity 1")) << i;
    EXPECT_EQ(rounded(lines[at + 2].mid(12)), rounded(made[i].section(QLatin1Char(' '), 1))) << i;
    EXPECT_EQ(rounded(lines[at + 3].mid(20)) + QStringLiteral(" | ") + rounded(lines[at + 4].mid(20)), cases[i].axes)
      << i;
  }
}

// Special systems: made once, named, the orthographic table; named records
// saved (the model's system), found, renamed, made current and
// removed; a name in use is refused.
TEST_F(SystemsRun, NamedAndSpecialSystemsAreKeptAndActivated)
{
  // The order of the steps carries the test. The previous system is asked for before the first
  // move, while there is none. World is activated before the record $11 so that making the record
  // current is a real change, and the active object $12 is then asked for its name. SECOND is
  // renamed first and removed under the new name, while MYUCS, being current, has to survive its
  // removal.
  const QStringList lines =
    probe(QStringLiteral("$7 = $6.GetWorldCustomCoordinateSystem\n"
                         "$8 = $6.GetWorldCustomCoordinateSystem\n"
                         "$7.IsSame $8\n"
                         "$7.GetName\n"
                         "$6.GetDefaultCustomCoordinateSystem 7\n"
                         "$9 = $6.GetDefaultCustomCoordinateSystem 3\n"
                         "$9.GetName\n"
                         "$9.GetYAxisDirection\n"
                         "$9.GetZAxisDirection\n"
                         "$9.GetDefaultCustomCoordinateSystemFlag\n"
                         "$10 = $6.GetPreviousCustomCoordinateSystem\n"
                         "$10.GetOrigin\n"
                         "$10.Activate\n"
                         "$6.SetActiveCustomCoordinateSystemOrigin 3 4 5\n"
                         "$11 = $6.SaveActiveViewAs \"MYUCS\"\n"
                         "$6.SaveActiveViewAs \"MYUCS\"\n"
                         "$11.GetOrigin\n"
                         "$11.Rename \"MYUCS\"\n"
                         "$12 = $6.GetActiveCustomCoordinateSystem\n"
                         "$12.Rename \"X\"\n"
                         "$12.Activate\n"
                         "$7.Activate\n"
                         "$11.Activate\n"
                         "$12.GetName\n"
                         "$12.GetOrigin\n"
                         "$6.GetNamedCustomCoordinateSystemList\n"
                         "$13 = $6.SaveActiveViewAs \"SECOND\"\n"
                         "$13.Rename \"THIRD\"\n"
                         "$6.RemoveCustomCoordinateSystem \"THIRD\"\n"
                         "$6.RemoveCustomCoordinateSystem \"MYUCS\"\n"
                         "$6.GetNamedCustomCoordinateSystemList\n"
                         "$1.SaveAs \"%1\" 8\n")
            .arg(out()));
  // Where saving or renaming reports a last number, 1 means done and 2 a name in use, which holds
  // even for renaming MYUCS to its own name; 3 is the answer for renaming through the active
  // system. Selector 7 names no orthographic system and gives null. Front has Y = (0,0,1) and Z =
  // (0,-1,0), so its X is (1,0,0). The active object takes on the name and origin of the record
  // made current.
  const QStringList expected{
    QStringLiteral("GetWorldCustomCoordinateSystem 1 @81"),
    QStringLiteral("GetWorldCustomCoordinateSystem 1 @81"),
    QStringLiteral("IsSame 1"),
    QStringLiteral("GetName 1 \"World\""),
    QStringLiteral("GetDefaultCustomCoordinateSystem 0 null"),
    QStringLiteral("GetDefaultCustomCoordinateSystem 1 @81"),
    QStringLiteral("GetName 1 \"*FRONT*\""),
    QStringLiteral("GetYAxisDirection 1 0 0 1"),
    QStringLiteral("GetZAxisDirection 1 0 -1 0"),
    QStringLiteral("GetDefaultCustomCoordinateSystemFlag 1 1 3"),
    QStringLiteral("GetPreviousCustomCoordinateSystem 1 @81"),
    // A fresh drawing has no previous system.
    QStringLiteral("GetOrigin 0 0 0 0"),
    QStringLiteral("Activate 0"),
    QStringLiteral("SetActiveCustomCoordinateSystemOrigin 1"),
    QStringLiteral("SaveActiveViewAs 1 @81 1"),
    QStringLiteral("SaveActiveViewAs 0 null 2"),
    QStringLiteral("GetOrigin 1 3 4 5"),
    QStringLiteral("Rename 0 2"),
    QStringLiteral("GetActiveCustomCoordinateSystem 1 @81"),
    QStringLiteral("Rename 0 3"),
    QStringLiteral("Activate 0"),
    QStringLiteral("Activate 1"),
    QStringLiteral("Activate 1"),
    QStringLiteral("GetName 1 \"MYUCS\""),
    QStringLiteral("GetOrigin 1 3 4 5"),
    QStringLiteral("GetNamedCustomCoordinateSystemList 1 [\"MYUCS\"]"),
    QStringLiteral("SaveActiveViewAs 1 @81 1"),
    QStringLiteral("Rename 1 1"),
    QStringLiteral("RemoveCustomCoordinateSystem 1 1"),
    // The current system is MYUCS: it stays.
    QStringLiteral("RemoveCustomCoordinateSystem 0 0"),
    QStringLiteral("GetNamedCustomCoordinateSystemList 1 [\"MYUCS\"]"),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines, expected);
  // The file holds the one record that was left, at the origin the active system had when it was
  // saved. The duplicate save, the renamed record and the refused rename to X would each add or
  // change a name in this list.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print(len(doc.audit().errors), [u.dxf.name for u in doc.ucs],\n"
                                  "      tuple(doc.ucs.get('MYUCS').dxf.origin))\n")
                   .arg(out())),
            QStringList{QStringLiteral("0 ['MYUCS'] (3.0, 4.0, 5.0)")});
}

// A block made from the line and the circle, kept; from the line alone as
// a reference in its place; from the circle, which goes; read back by ezdxf with its base
// point and entities. A base point set on B moves both its inserts.
TEST_F(SystemsRun, BlocksAreMadeFromEntitiesAndMoveWithTheirBasePoint)
{
  // The last number of a creation call says what happens to the entities: 1 keeps them, 2 puts a
  // reference in their place, 3 takes them out. K comes first because R and E then remove the line
  // and the circle it needs. The shift is minus the base point, so R's line runs from -10 to 0 and
  // E's circle is centred on 0. B's inserts at 100 and 200 show its line at 99 and 199 once the
  // base point is 1.
  QStringList lines =
    probe(QStringLiteral("$7 = $1.CreateBlockDefinition \"K\" \"kept\" 0 0 0 [] [$2 $3] 1\n"
                         "$8 = $1.CreateBlockDefinition \"R\" \"\" 10 0 0 [] [$2] 2\n"
                         "$1.CreateBlockDefinition \"E\" \"\" 5 5 0 [] [$3] 3\n"
                         "$1.CreateBlockDefinition \"Q\" \"\" 0 0 0 [] [$6] 1\n"
                         "$8.GetBasePoint\n"
                         "$8.GetEntities\n"
                         "$8.GetBlockInstances\n"
                         "$7.GetBoundingBox\n"
                         "$9 = $1.GetBlockDefinition \"B\"\n"
                         "$9.GetBlockInstances\n"
                         "$9.GetAttributeDefinitions\n"
                         "$7.GetAttributeDefinitions\n"
                         "$9.SetBasePoint 1 0 0\n"
                         "$9.put_ApplyUniformScale 1\n"
                         "$9.get_ApplyUniformScale\n"
                         "$9.put_Explodable 0\n"
                         "$9.get_Explodable\n"
                         "$9.put_BlockInsertUnits 4\n"
                         "$9.get_BlockInsertUnits\n"
                         "$9.put_BlockInsertUnits 99\n"
                         "$10 = $9.GetHyperLink\n"
                         "$10.GetRawData\n"
                         "$10.SetFileOrWebPage \"https://example.org/b\" \"part\"\n"
                         "$10.put_Description \"Door\"\n"
                         "$9.SetHyperLink $10\n"
                         "$11 = $9.GetHyperLink\n"
                         "$11.GetRawData\n"
                         "$7.DeleteHyperLink\n"
                         "$12 = $1.CreateBlockDefinition \"*U\" \"\" 0 0 0 [] [$4] 1\n"
                         "$12.GetName\n"
                         "$1.SaveAs \"%1\" 8\n")
            .arg(out()));
  ASSERT_EQ(lines.size(), 31) << lines.join(QLatin1Char('\n')).toStdString();
  // An anonymous block gets a name of its own.
  EXPECT_EQ(lines[28], QStringLiteral("CreateBlockDefinition 1 @6"));
  // The number given to the anonymous block is not fixed by the test; it demands the prefix and,
  // in the next check, something more than the bare "*U" that was asked for.
  EXPECT_TRUE(lines[29].startsWith(QStringLiteral("GetName 1 \"*U"))) << lines[29].toStdString();
  EXPECT_NE(lines[29], QStringLiteral("GetName 1 \"*U\""));
  // The higher index goes first; removing 28 first would move the name to 28 and leave the save's
  // answer at 29. With both gone, the indices below 28 are unchanged and the save's answer closes
  // the list, so it can be compared in one piece with the answers from 12 on.
  lines.removeAt(29);
  lines.removeAt(28);
  EXPECT_EQ(lines[0], QStringLiteral("CreateBlockDefinition 1 @6"));
  EXPECT_EQ(lines[1], QStringLiteral("CreateBlockDefinition 1 @6"));
  EXPECT_EQ(lines[2], QStringLiteral("CreateBlockDefinition 1 @6"));
  // The manager is no entity.
  EXPECT_EQ(lines[3], QStringLiteral("CreateBlockDefinition 0 null"));
  // R was made with the base point (10,0,0), yet its own base point reads as the origin: the point
  // went into shifting the entities and is not stored in the block.
  EXPECT_EQ(lines[4], QStringLiteral("GetBasePoint 1 0 0 0"));
  EXPECT_EQ(lines[5], QStringLiteral("GetEntities 1 [21] [@21]"));
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("GetBlockInstances 1 [@"))) << lines[6].toStdString();
  EXPECT_EQ(lines[6].count(QLatin1Char('@')), 1);
  // The line gives x from 0 to 10 at y = 0, and the circle at (5,5) with radius 2 reaches up to y
  // = 7, so the box of both is (0,0) to (10,7).
  EXPECT_EQ(lines[7], QStringLiteral("GetBoundingBox 1 0 0 0 10 7 0"));
  // Each object is printed with an "@", so counting the signs counts the objects without fixing
  // their order or type. B has its two inserts here and, in the next line, both attribute
  // definitions, the constant one included.
  EXPECT_EQ(lines[9].count(QLatin1Char('@')), 2) << lines[9].toStdString();
  EXPECT_EQ(lines[10].count(QLatin1Char('@')), 2) << lines[10].toStdString();
  EXPECT_EQ(lines[11], QStringLiteral("GetAttributeDefinitions 0 []"));
  // Setters are followed by their getters, so stored values are read and not just accepted. The
  // unit 99 is refused after 4 was set, and the 4 is what ezdxf later finds in the file. A link
  // object is filled first and reaches the block with SetHyperLink; a second GetHyperLink then
  // returns its data. K never had a link, and deleting it still answers 1.
  EXPECT_EQ(lines.mid(12), QStringList({QStringLiteral("SetBasePoint 1"), QStringLiteral("put_ApplyUniformScale 1"),
                                        QStringLiteral("get_ApplyUniformScale 1 1"), QStringLiteral("put_Explodable 1"),
                                        QStringLiteral("get_Explodable 1 0"), QStringLiteral("put_BlockInsertUnits 1"),
                                        QStringLiteral("get_BlockInsertUnits 1 4"),
                                        QStringLiteral("put_BlockInsertUnits 0"),
                                        QStringLiteral("GetHyperLink 1 @64"),
                                        QStringLiteral("GetRawData 1 \"\" \"\" \"\""),
                                        QStringLiteral("SetFileOrWebPage 1"), QStringLiteral("put_Description 1"),
                                        QStringLiteral("SetHyperLink 1"), QStringLiteral("GetHyperLink 1 @64"),
                                        QStringLiteral("GetRawData 1 \"https://example.org/b\" \",part\" \"Door\""),
                                        QStringLiteral("DeleteHyperLink 1"), QStringLiteral("SaveAs 1 0")}));
  // ezdxf's view: K holds both entities and they stayed in the model; R
  // holds the line moved by its base point and one reference to it sits at
  // (10, 0) in place of the line; the inserts of B show its line moved by
  // the new base point.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "msp = doc.modelspace()\n"
                                  "k = doc.blocks.get('K')\n"
                                  "print('K', k.block.dxf.description if hasattr(k.block.dxf, 'description') else '',\n"
                                  "      sorted(e.dxftype() for e in k))\n"
                                  "r = doc.blocks.get('R')\n"
                                  "print('R', [(tuple(e.dxf.start), tuple(e.dxf.end)) for e in r])\n"
                                  "print('model', sorted(e.dxftype() for e in msp))\n"
                                  "print('R refs', [tuple(e.dxf.insert) for e in msp.query('INSERT[name==\"R\"]')])\n"
                                  "print('E', [(e.dxftype(), tuple(e.dxf.center)) for e in doc.blocks.get('E')])\n"
                                  "b = doc.blocks.get('B')\n"
                                  "print('B', tuple(b.block.dxf.base_point), b.block_record.dxf.units,\n"
                                  "      b.block_record.dxf.scale, b.block_record.dxf.explode)\n"
                                  "print('B link', b.block_record.get_xdata('PE_URL')[2].value)\n"

                                  "for ref in msp.query('INSERT[name==\"B\"]'):\n"
                                  "    for e in ref.virtual_entities():\n"
                                  "        if e.dxftype() == 'LINE':\n"
                                  "            print('B line', tuple(round(c, 6) for c in e.dxf.start))\n")
                   .arg(out())),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("K kept ['CIRCLE', 'LINE']"),
                         QStringLiteral("R [((-10.0, 0.0, 0.0), (0.0, 0.0, 0.0))]"),
                         QStringLiteral("model ['INSERT', 'INSERT', 'INSERT', 'LWPOLYLINE', 'TEXT']"),
                         QStringLiteral("R refs [(10.0, 0.0, 0.0)]"),
                         QStringLiteral("E [('CIRCLE', (0.0, 0.0, 0.0))]"), QStringLiteral("B (1.0, 0.0, 0.0) 4 1 0"),
                         QStringLiteral("B link https://example.org/b"),
                         QStringLiteral("B line (99.0, 0.0, 0.0)"), QStringLiteral("B line (199.0, 0.0, 0.0)")}));
}

// A list of entities holding a null element, wherever it stands, makes no
// block and takes nothing from the drawing, though the elements beside it
// are entities; an empty list still makes its empty block.
TEST_F(SystemsRun, ABlockIsRefusedAListHoldingANullElement)
{
  struct Case {
    const char* list;
    const char* answer;
  };
  // The null stands last, first, in the middle and alone, so a check of just one end of the list
  // would be found out. The empty list has to stay the last row: the checks further down tell the
  // one accepted case by its position.
  const Case cases[] = {
    {"[$2 null]", "CreateBlockDefinition 0 null"},
    {"[null $3]", "CreateBlockDefinition 0 null"},
    {"[$2 null $3]", "CreateBlockDefinition 0 null"},
    {"[null]", "CreateBlockDefinition 0 null"},
    {"[]", "CreateBlockDefinition 1 @6"},
  };
  const int n = int(sizeof cases / sizeof cases[0]);
  // names becomes "'N0', 'N1', " and so on, with a comma after the last entry too, which Python
  // accepts inside the tuple it is put into.
  QString calls, names;
  // Each block would take its entities out of the drawing.
  for (int i = 0; i < n; ++i)
    calls += QStringLiteral("$1.CreateBlockDefinition \"N%1\" \"\" 0 0 0 [] %2 3\n")
               .arg(i)
               .arg(QLatin1String(cases[i].list));
  // Asked after all creations, in a loop of its own. Answers 0 to n - 1 are therefore the
  // creations and n to 2n - 1 the questions about them, with the save at 2n; for the five rows
  // that makes 11 lines.
  for (int i = 0; i < n; ++i) {
    calls += QStringLiteral("$1.HasBlockDefinition \"N%1\"\n").arg(i);
    names += QStringLiteral("'N%1', ").arg(i);
  }
  calls += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(out());
  const QStringList lines = probe(calls);
  ASSERT_EQ(lines.size(), 2 * n + 1) << lines.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(lines[i], QString::fromLatin1(cases[i].answer)) << cases[i].list;
    // A refused creation could still have registered its name. This asks the document itself: the
    // call succeeds in each row, and the second number is 1 for the last row alone.
    EXPECT_EQ(lines[n + i], QString::fromLatin1(i < n - 1 ? "HasBlockDefinition 1 0" : "HasBlockDefinition 1 1"))
      << cases[i].list;
  }
  // One line and one circle are left in the model. The creations asked for their entities to be
  // taken out, so a count of 0 would mean that a refused call had removed the valid neighbours of
  // a null before it gave up.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "msp = doc.modelspace()\n"
                                  "print(len(doc.audit().errors), [b in doc.blocks for b in (%2)],\n"
                                  "      len(msp.query('LINE')), len(msp.query('CIRCLE')))\n")
                   .arg(out(), names)),
            QStringList{QStringLiteral("0 [False, False, False, False, True] 1 1")});
}

// A model view shows a gradient background entered in the drawing's
// background dictionary, once, also when it is shown again after it was
// taken away; a sheet's kind of background is not a gradient's. ezdxf finds the view's background among the
// dictionary's entries.
TEST_F(SystemsRun, NamedViewsShowBackgroundsOfTheDrawing)
{
  // The wrong setter is tried first, on a view without a background, so the type read after the
  // right setter can come from that one alone. The same gradient object $11 is shown, removed and
  // shown again, which is what could leave a second dictionary entry in the file.
  const QStringList lines = probe(QStringLiteral("$7 = $1.GetViewManager\n"
                                                 "$8 = $7.GetModelNamedView \"V1\"\n"
                                                 "$8.GetBackgroundType\n"
                                                 "$8.GetGradientBackground\n"
                                                 "$9 = app.GetRGBColor 255 0 0\n"
                                                 "$10 = app.GetRGBColor 0 0 255\n"
                                                 "$11 = $7.CreateGradientBackground $9 $9 $10 1 1.5707963267949\n"
                                                 "$8.SetSolidBackground $11\n"
                                                 "$8.SetGradientBackground $11\n"
                                                 "$8.GetBackgroundType\n"
                                                 "$12 = $8.GetGradientBackground\n"
                                                 "$12.get_Angle\n"
                                                 "$8.GetSolidBackground\n"
                                                 "$8.RemoveBackground\n"
                                                 "$8.GetBackgroundType\n"
                                                 "$8.SetGradientBackground $11\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out()));
  // The type is 0 without a background and 2 with the gradient. With none, asking for the gradient
  // gives 0 and null; with a gradient shown, asking for a solid one succeeds and gives null. The
  // angle comes back cut to 12 significant digits.
  const QStringList expected{
    QStringLiteral("GetViewManager 1 @79"),
    QStringLiteral("GetModelNamedView 1 @84"),
    QStringLiteral("GetBackgroundType 1 0"),
    QStringLiteral("GetGradientBackground 0 null"),
    QStringLiteral("GetRGBColor 1 @32"),
    QStringLiteral("GetRGBColor 1 @32"),
    QStringLiteral("CreateGradientBackground 1 @118"),
    QStringLiteral("SetSolidBackground 0"),
    QStringLiteral("SetGradientBackground 1"),
    QStringLiteral("GetBackgroundType 1 2"),
    QStringLiteral("GetGradientBackground 1 @118"),
    QStringLiteral("get_Angle 1 1.57079632679"),
    QStringLiteral("GetSolidBackground 1 null"),
    QStringLiteral("RemoveBackground 1"),
    QStringLiteral("GetBackgroundType 1 0"),
    QStringLiteral("SetGradientBackground 1"),
    QStringLiteral("SaveAs 1 0"),
  };
  ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < expected.size(); ++i)
    if (i != 0)
      EXPECT_EQ(lines[i], expected[i]) << i;
  // The view refers to its background by handle, so the script looks for the dictionary entry with
  // that handle and prints its type. The length of 1 shows that showing the gradient a second time
  // added no further entry.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "v = doc.views.get('V1')\n"
                                  "handle = v.dxf.get('background_handle')\n"
                                  "d = doc.rootdict.get('ACAD_BACKGROUND')\n"
                                  "entry = [e.dxftype() for k, e in d.items() if e.dxf.handle == handle]\n"
                                  "print(entry)\n"
                                  "print(len(d))\n")
                   .arg(out())),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("['GRADIENT_BACKGROUND']"), QStringLiteral("1")}));
}

// What the calls change is undone with the command that made it: the
// options, the current system, a block made from the line that took the
// line's place. The saved drawing is the one ezdxf wrote.
TEST_F(SystemsRun, AnUndoTakesBackOptionsSystemsAndBlocks)
{
  // This test needs commands after APITEST, which probe() does not offer, so it writes the calls
  // and runs the program itself. The head fetches just the three objects used and keeps their
  // usual numbers.
  const QString head = QStringLiteral("$1 = app.GetActiveDocument\n"
                                      "$2 = $1.GetObjectByHandle \"%1\"\n"
                                      "$6 = $1.GetCustomCoordinateSystemManager\n")
                         .arg(h[0]);
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"),
                                 head + QStringLiteral("$1.SetCommandOptionDouble 37 0.35\n"
                                                       "$6.AlignActiveCustomCoordinateSystemZAxis 1 2 3 1 2 8\n"
                                                       "$1.CreateBlockDefinition \"R\" \"\" 0 0 0 [] [$2] 2\n")));
  // Reads start.dxf, the file the program saves over, so the same script describes the state
  // before and after. It covers each of the three changes: the text height, the system's origin,
  // and the block with the line and the inserts it would alter.
  const QString state = QStringLiteral("import ezdxf\n"
                                       "doc = ezdxf.readfile('start.dxf')\n"
                                       "print('errors', len(doc.audit().errors))\n"
                                       "print(doc.header.get('$DIMTXT'), tuple(doc.header.get('$UCSORG', (0, 0, 0))))\n"
                                       "print('R' in doc.blocks, len(doc.modelspace().query('LINE')),\n"
                                       "      len(doc.modelspace().query('INSERT')))\n");
  // Taken before the run, as the save in the script overwrites the file. "False 1 2" means no
  // block R, one line, and the two inserts of B; after creating R without an undo it would read
  // "True 0 3".
  const QStringList before = python(state);
  ASSERT_EQ(before.size(), 3);
  EXPECT_EQ(before[2], QStringLiteral("False 1 2"));
  // A single _U follows. All three calls were made inside one APITEST command, so one undo has to
  // take back all of them, and _QSAVE then writes the result over start.dxf for the comparison.
  const JxTest::RunResult r =
    run.runScript(run.filePath(QStringLiteral("start.dxf")), QStringLiteral("APITEST\n_U\n_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  // Guards the comparison below. Had the calls not run at all, the file would be unchanged as well
  // and the test would pass without having undone anything.
  EXPECT_TRUE(r.out.contains(QStringLiteral("APITEST CreateBlockDefinition 1 @6"))) << r.describe();
  EXPECT_EQ(python(state), before);
}

// On a sheet the current system is the sheet's: moved there while the
// model's stays; a record saved there holds the model's system; a second
// start finds the record again.
TEST_F(SystemsRun, OnASheetTheSheetsSystemMoves)
{
  // The model's system moves to (3,4,5) before the sheet is activated, and from then on the same
  // manager moves the sheet's. The step to (1,1,1) exists to give the sheet a previous system to
  // ask for; the last move returns to (7,8,9), so that this is the origin saved for the sheet.
  const QStringList lines = probe(QStringLiteral("$6.SetActiveCustomCoordinateSystemOrigin 3 4 5\n"
                                                 "$7 = $1.GetSheet \"Layout1\"\n"
                                                 "$7.Activate\n"
                                                 "$6.SetActiveCustomCoordinateSystemOrigin 7 8 9\n"
                                                 "$8 = $6.SaveActiveViewAs \"SHEETUCS\"\n"
                                                 "$8.GetOrigin\n"
                                                 "$6.SetActiveCustomCoordinateSystemOrigin 1 1 1\n"
                                                 "$9 = $6.GetPreviousCustomCoordinateSystem\n"
                                                 "$9.GetOrigin\n"
                                                 "$6.SetActiveCustomCoordinateSystemOrigin 7 8 9\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out()));
  ASSERT_EQ(lines.size(), 11) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[2], QStringLiteral("Activate 1"));
  EXPECT_EQ(lines[3], QStringLiteral("SetActiveCustomCoordinateSystemOrigin 1"));
  EXPECT_EQ(lines[4], QStringLiteral("SaveActiveViewAs 1 @81 1"));
  // The record is the model's system, not the sheet's.
  EXPECT_EQ(lines[5], QStringLiteral("GetOrigin 1 3 4 5"));
  // The sheet's history holds the sheet's systems.
  EXPECT_EQ(lines[8], QStringLiteral("GetOrigin 1 7 8 9"));
  // The sheet's system is saved as PUCSORG and the model's as UCSORG. The three moves made on the
  // sheet left the model's value at (3,4,5).
  EXPECT_EQ(header(out(), {QStringLiteral("PUCSORG"), QStringLiteral("UCSORG")}),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("PUCSORG 7.0 8.0 9.0"),
                         QStringLiteral("UCSORG 3.0 4.0 5.0")}));
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print(tuple(doc.ucs.get('SHEETUCS').dxf.origin))\n")
                   .arg(out())),
            QStringList{QStringLiteral("(3.0, 4.0, 5.0)")});
  // A new run on the saved file. The name is looked up in lower case and the record answers with
  // the spelling it was saved under, so names are matched without regard to case and kept as
  // written.
  const QStringList again = probe(QStringLiteral("$6.GetNamedCustomCoordinateSystemList\n"
                                                 "$7 = $6.GetNamedCustomCoordinateSystem \"sheetucs\"\n"
                                                 "$7.GetName\n"
                                                 "$7.GetOrigin\n"),
                                  QStringLiteral("out.dxf"));
  EXPECT_EQ(again, QStringList({QStringLiteral("GetNamedCustomCoordinateSystemList 1 [\"SHEETUCS\"]"),
                                QStringLiteral("GetNamedCustomCoordinateSystem 1 @81"),
                                QStringLiteral("GetName 1 \"SHEETUCS\""), QStringLiteral("GetOrigin 1 3 4 5")}));
}

// Every refused call above leaves the drawing as it was: nothing saved
// differs from what ezdxf wrote.
TEST_F(SystemsRun, RefusalsLeaveTheSavedDrawingUnchanged)
{
  // One refusal of each sort: a colour, a number for a variable, an axis between equal points, a
  // pick beside the line, and a block whose name holds a bar. The block asks for its circle to be
  // taken out, so a name checked too late would already have changed the drawing.
  const QStringList lines = probe(QStringLiteral("$1.SetCommandOptionInt16 48 257\n"
                                                 "$1.SetCommandOptionInt8 4 300\n"
                                                 "$6.AlignActiveCustomCoordinateSystemZAxis 1 1 1 1 1 1\n"
                                                 "$6.AlignActiveCustomCoordinateSystemByEntity $2 [8 30 0]\n"
                                                 "$1.CreateBlockDefinition \"a|b\" \"\" 0 0 0 [] [$3] 3\n"
                                                 "$1.IsDirty\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out()));
  ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('\n')).toStdString();
  // Index 5 follows the five refusals and comes before the save, since a save could itself reset
  // the mark. The last 0 says the document counts as unmodified.
  EXPECT_EQ(lines[5], QStringLiteral("IsDirty 1 0"));
  // Both files are read with the same names, so a variable missing from each gives "-" on both
  // sides and compares equal. The audit counts are compared along with the values.
  EXPECT_EQ(header(out(), {QStringLiteral("CECOLOR"), QStringLiteral("DIMTZIN"), QStringLiteral("UCSORG")}),
            header(run.filePath(QStringLiteral("start.dxf")),
                   {QStringLiteral("CECOLOR"), QStringLiteral("DIMTZIN"), QStringLiteral("UCSORG")}));
}

// A named view keeps a coordinate system of its own: an orthographic one,
// a named record, origin and axes of its own, or none; with its category,
// written to the VIEW record as ezdxf reads it and found again on a second
// start.
TEST_F(SystemsRun, NamedViewsKeepTheirCoordinateSystemAndCategory)
{
  // The view starts without a system, gets the orthographic one and then the record, so each
  // setting replaces another state. IsSame checks that the view hands back the record itself and
  // not merely a system with equal axes.
  const QStringList lines = probe(QStringLiteral("$7 = $1.GetViewManager\n"
                                                 "$8 = $7.GetModelNamedView \"V1\"\n"
                                                 "$9 = $8.GetNamedView\n"
                                                 "$9.GetCustomCoordinateSystem\n"
                                                 "$10 = $6.GetDefaultCustomCoordinateSystem 3\n"
                                                 "$9.SetCustomCoordinateSystem $10\n"
                                                 "$11 = $9.GetCustomCoordinateSystem\n"
                                                 "$11.GetName\n"
                                                 "$6.SetActiveCustomCoordinateSystemOrigin 3 4 5\n"
                                                 "$12 = $6.SaveActiveViewAs \"MYUCS\"\n"
                                                 "$9.SetCustomCoordinateSystem $12\n"
                                                 "$13 = $9.GetCustomCoordinateSystem\n"
                                                 "$13.IsSame $12\n"
                                                 "$9.put_Class \"Elevations\"\n"
                                                 "$9.get_Class\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(out()));
  const QStringList expected{
    QStringLiteral("GetViewManager 1 @82"),
    QStringLiteral("GetModelNamedView 1 @84"),
    QStringLiteral("GetNamedView 1 @83"),
    QStringLiteral("GetCustomCoordinateSystem 1 null"),
    QStringLiteral("GetDefaultCustomCoordinateSystem 1 @81"),
    QStringLiteral("SetCustomCoordinateSystem 1"),
    QStringLiteral("GetCustomCoordinateSystem 1 @81"),
    QStringLiteral("GetName 1 \"*FRONT*\""),
    QStringLiteral("SetActiveCustomCoordinateSystemOrigin 1"),
    QStringLiteral("SaveActiveViewAs 1 @81 1"),
    QStringLiteral("SetCustomCoordinateSystem 1"),
    QStringLiteral("GetCustomCoordinateSystem 1 @81"),
    QStringLiteral("IsSame 1"),
    QStringLiteral("put_Class 1"),
    QStringLiteral("get_Class 1 \"Elevations\""),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines, expected);
  // Prints four facts about the view: whether it has a system, whether the handle is MYUCS's, the
  // origin and the orthographic kind. The category is read from the view's extended data. Reading
  // MYUCS requires that the record exists, so this script fits just those files that still hold
  // it. The path is filled in at each use, as three files are compared.
  const QString view = QStringLiteral("import ezdxf\n"
                                      "doc = ezdxf.readfile('%1')\n"
                                      "print('errors', len(doc.audit().errors))\n"
                                      "v = doc.views.get('V1')\n"
                                      "u = doc.ucs.get('MYUCS')\n"
                                      "print(v.dxf.ucs, v.dxf.get('ucs_handle') == u.dxf.handle,\n"
                                      "      tuple(v.dxf.get('ucs_origin', (0, 0, 0))), v.dxf.get('ucs_ortho_type', 0))\n"
                                      "print(v.get_xdata('TESSARINE_VIEW') if v.has_xdata('TESSARINE_VIEW') else None)\n");
  // The orthographic type is 0 although Front was set first: the record took its place fully. The
  // handle matches, so the view points at the record, and the origin is the record's as well.
  EXPECT_EQ(python(view.arg(out())),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("1 True (3.0, 4.0, 5.0) 0"),
                         QStringLiteral("[DXFTag(1000, 'Elevations')]")}));

  // A second start finds the record and the category; the active system,
  // moved, becomes the view's own unnamed one, then the view keeps none.
  const QStringList again = probe(QStringLiteral("$7 = $1.GetViewManager\n"
                                                 "$8 = $7.GetModelNamedView \"V1\"\n"
                                                 "$9 = $8.GetNamedView\n"
                                                 "$10 = $9.GetCustomCoordinateSystem\n"
                                                 "$10.GetName\n"
                                                 "$9.get_Class\n"
                                                 "$6.SetActiveCustomCoordinateSystemOrigin 7 8 9\n"
                                                 "$11 = $6.GetActiveCustomCoordinateSystem\n"
                                                 "$9.SetCustomCoordinateSystem $11\n"
                                                 "$12 = $9.GetCustomCoordinateSystem\n"
                                                 "$12.GetOrigin\n"
                                                 "$12.GetName\n"
                                                 "$1.SaveAs \"%1\" 8\n"
                                                 "$9.RemoveCustomCoordinateSystem\n"
                                                 "$9.GetCustomCoordinateSystem\n"
                                                 "$9.put_Class \"\"\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(run.filePath(QStringLiteral("own.dxf")), run.filePath(QStringLiteral("none.dxf"))),
                                  QStringLiteral("out.dxf"));
  // The one session saves two files: own.dxf while the view has the unnamed system, at index 12,
  // and none.dxf at 16, after the system and the category have been removed. The size has to be
  // checked before the answers are picked out by index.
  ASSERT_EQ(again.size(), 17) << again.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(again[4], QStringLiteral("GetName 1 \"MYUCS\""));
  EXPECT_EQ(again[5], QStringLiteral("get_Class 1 \"Elevations\""));
  EXPECT_EQ(again[8], QStringLiteral("SetCustomCoordinateSystem 1"));
  EXPECT_EQ(again[10], QStringLiteral("GetOrigin 1 7 8 9"));
  EXPECT_EQ(again[13], QStringLiteral("RemoveCustomCoordinateSystem 1"));
  EXPECT_EQ(again[14], QStringLiteral("GetCustomCoordinateSystem 1 null"));
  // The view has a system, but its handle is no longer that of MYUCS; the origin (7,8,9) comes
  // from the active system it was given. The category was not touched in this half and is still
  // there.
  EXPECT_EQ(python(view.arg(run.filePath(QStringLiteral("own.dxf")))),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("1 False (7.0, 8.0, 9.0) 0"),
                         QStringLiteral("[DXFTag(1000, 'Elevations')]")}));
  // The origin prints as integers because the attribute is absent and the script's own default is
  // shown; a stored point would read (0.0, 0.0, 0.0). Setting an empty category leaves no extended
  // data, hence None.
  EXPECT_EQ(python(view.arg(run.filePath(QStringLiteral("none.dxf")))),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("0 False (0, 0, 0) 0"), QStringLiteral("None")}));
}

// The previous system remembers which orthographic system it was: going
// back to it makes that system current again, kind and all.
TEST_F(SystemsRun, ThePreviousSystemKeepsItsOrthographicKind)
{
  // Activating World pushes orthographic system 5 into the history. $9 is then asked for its kind
  // before and after its own activation, and $10, fetched once, reports the active system each
  // time. An X axis of (0,-1,0) shows that the axes came back along with the kind.
  const QStringList lines = probe(QStringLiteral("$7 = $6.GetDefaultCustomCoordinateSystem 5\n"
                                                 "$7.Activate\n"
                                                 "$10 = $6.GetActiveCustomCoordinateSystem\n"
                                                 "$10.GetDefaultCustomCoordinateSystemFlag\n"
                                                 "$8 = $6.GetWorldCustomCoordinateSystem\n"
                                                 "$8.Activate\n"
                                                 "$9 = $6.GetPreviousCustomCoordinateSystem\n"
                                                 "$9.GetDefaultCustomCoordinateSystemFlag\n"
                                                 "$9.GetXAxisDirection\n"
                                                 "$9.Activate\n"
                                                 "$10.GetDefaultCustomCoordinateSystemFlag\n"
                                                 "$10.GetXAxisDirection\n"
                                                 "$9.GetDefaultCustomCoordinateSystemFlag\n"));
  // The flag answers with two numbers after the call's result: whether the system is an
  // orthographic one, and which. "1 1 5" is number 5 and "1 0 0" is none. In the last line $9 has
  // changed its meaning, since activating it exchanged the active system with the previous one.
  const QStringList expected{
    QStringLiteral("GetDefaultCustomCoordinateSystem 1 @81"),
    QStringLiteral("Activate 1"),
    QStringLiteral("GetActiveCustomCoordinateSystem 1 @81"),
    QStringLiteral("GetDefaultCustomCoordinateSystemFlag 1 1 5"),
    QStringLiteral("GetWorldCustomCoordinateSystem 1 @81"),
    QStringLiteral("Activate 1"),
    QStringLiteral("GetPreviousCustomCoordinateSystem 1 @81"),
    QStringLiteral("GetDefaultCustomCoordinateSystemFlag 1 1 5"),
    QStringLiteral("GetXAxisDirection 1 0 -1 0"),
    QStringLiteral("Activate 1"),
    QStringLiteral("GetDefaultCustomCoordinateSystemFlag 1 1 5"),
    QStringLiteral("GetXAxisDirection 1 0 -1 0"),
    // The world left for it is the previous one now.
    QStringLiteral("GetDefaultCustomCoordinateSystemFlag 1 0 0"),
  };
  EXPECT_EQ(lines, expected);
}

// Saving under a new name in the default format writes what the save
// command writes for the save-as setting: DXF of the drawing kit's default
// version for filter 0; filter 1 asks for DWG, which this kit does not
// write, so nothing is written.
TEST_F(SystemsRun, TheDefaultSaveFormatFollowsTheSaveAsSetting)
{
  // The format argument is 23 here and 8 in the other tests; the setting made by the script
  // decides what it means. The path stays open as a marker until the loop fills it in.
  const QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                       "$1.SaveAs \"%1\" 23\n");
  struct Case {
    int filter;
    const char* answer;
    const char* files;
  };
  // A name without its suffix gets the format's.
  const Case cases[] = {{0, "APITEST SaveAs 1 0", "dxf AC1027 0"}, {1, "APITEST SaveAs 0 ", "none"}};
  // Each row is a program run with a target name of its own, so a file written by the first cannot
  // be mistaken for a result of the second.
  for (const Case& c : cases) {
    const QString target = run.filePath(QStringLiteral("default%1").arg(c.filter));
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls.arg(target)));
    // The setting is changed in the same session, before APITEST runs, because the save has to see
    // it.
    const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("start.dxf")),
                                              QStringLiteral("SAVEFILTERINDEX %1\nAPITEST\n_EXIT\n").arg(c.filter));
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_TRUE(r.out.contains(QLatin1String(c.answer))) << c.filter << r.describe();
    // Looks for both suffixes, so a file in the wrong format would be found too. AC1027 differs
    // from start.dxf, which is R2010 and thus AC1024: the version comes from the default and not
    // from the drawing that was opened. With no file the script prints "none" and its second loop
    // has nothing to do.
    EXPECT_EQ(python(QStringLiteral("import ezdxf, os\n"
                                    "found = [s for s in ('dxf', 'dwg') if os.path.exists('%1.' + s)]\n"
                                    "if not found:\n"
                                    "    print('none')\n"
                                    "for s in found:\n"
                                    "    doc = ezdxf.readfile('%1.' + s)\n"
                                    "    print(s, doc.dxfversion, len(doc.audit().errors))\n")
                     .arg(target)),
              QStringList{QLatin1String(c.files)})
      << c.filter;
  }
}

// A sheet never given a viewport is exported with one showing the model:
// the export gives it one first, kept in the drawing.
TEST_F(SystemsRun, APdfOfASheetWithoutViewportShowsTheModel)
{
  // The export runs before the save, so a viewport made for it can be found in the saved drawing.
  // Python wrote the file and the script opens no sheet by itself.
  const QStringList lines = probe(QStringLiteral("$7 = $1.GetDocumentExporter\n"
                                                 "$7.ExportToPdf \"%1\" [\"Layout1\"] 297 210\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(run.filePath(QStringLiteral("sheet.pdf")), out()));
  EXPECT_EQ(lines, QStringList({QStringLiteral("GetDocumentExporter 1 @14"), QStringLiteral("ExportToPdf 1 1"),
                                QStringLiteral("SaveAs 1 0")}));
  QFile pdf(run.filePath(QStringLiteral("sheet.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // The five characters are the signature of a PDF file. The test checks that a PDF was written
  // and does not look at what its page shows.
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
  // Asks for at least one viewport and leaves the number open.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('%1')\n"
                                  "print('errors', len(doc.audit().errors))\n"
                                  "print(len(doc.layouts.get('Layout1').query('VIEWPORT')) > 0)\n")
                   .arg(out())),
            QStringList({QStringLiteral("errors 0"), QStringLiteral("True")}));
}

} // namespace

// Leaders and multilines: the segment under the pick decides, its vertex
// nearer the pick is the origin and X runs to its other vertex. A leader
// picked at its last vertex lies on no segment and is refused.
TEST_F(SystemsRun, LeadersAndMultilinesGiveTheFrameOfTheSegmentPicked)
{
  // This drawing replaces start.dxf for the test. The handles go through h, so $2 is the leader,
  // $3 the multiline and $4 the raised one. The separate line fills the fourth place, since the
  // head needs four handles; no case picks it.
  const QStringList handles = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "leader = msp.add_leader([(0, 0), (10, 0), (10, 10)])\n"
    "ml = msp.add_mline([(20, 0), (30, 0), (30, 10)], dxfattribs={'justification': 0, 'scale_factor': 1})\n"
    "raised = msp.add_mline([(40, 0, 5), (50, 0, 5)], dxfattribs={'justification': 0})\n"
    "other = msp.add_line((100, 100), (110, 100))\n"
    "doc.saveas('rich.dxf')\n"
    "print(leader.dxf.handle, ml.dxf.handle, raised.dxf.handle, other.dxf.handle)\n"));
  ASSERT_EQ(handles.size(), 1);
  h = handles[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 4);
  struct Case {
    const char* entity;
    const char* point;
    const char* frame; // empty: refused
  };
  // On the leader's second segment, from (10,0) to (10,10), a pick at y = 7 is nearer the upper
  // vertex: that is the origin, and X runs down as (0,-1,0). The refused pick comes straight after
  // this case, so the frame it has to leave alone is not the world's. The raised multiline shows
  // that the origin keeps its height of 5.
  const Case cases[] = {
    {"$2", "[2 0 0]", "0 0 0 | 1 0 0 | 0 1 0"},
    {"$2", "[8 0 0]", "10 0 0 | -1 0 0 | 0 -1 0"},
    {"$2", "[10 7 0]", "10 10 0 | 0 -1 0 | 1 0 0"},
    {"$2", "[10 10 0]", ""},
    {"$3", "[22 0 0]", "20 0 0 | 1 0 0 | 0 1 0"},
    {"$3", "[30 8 0]", "30 10 0 | 0 -1 0 | 1 0 0"},
    {"$4", "[48 0 5]", "50 0 5 | -1 0 0 | 0 -1 0"},
  };
  QString calls = QStringLiteral("$7 = $6.GetActiveCustomCoordinateSystem\n");
  for (Case const& c : cases)
    calls += QStringLiteral("$6.AlignActiveCustomCoordinateSystemByEntity %1 %2\n"
                            "$7.GetOrigin\n$7.GetXAxisDirection\n$7.GetYAxisDirection\n")
               .arg(QString::fromLatin1(c.entity), QString::fromLatin1(c.point));
  const QStringList lines = probe(calls, QStringLiteral("rich.dxf"));
  ASSERT_EQ(lines.size(), 1 + 4 * int(sizeof cases / sizeof cases[0])) << lines.join(QLatin1Char('\n')).toStdString();
  // The frame of a new drawing, expected should the first case be a refusal.
  QString before = QStringLiteral("0 0 0 | 1 0 0 | 0 1 0");
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const int at = 1 + 4 * int(i);
    const bool refused = !*cases[i].frame;
    // An empty frame text marks a refusal, so the same flag sets the expected result, 0 or 1, and
    // below it the frame to compare with.
    EXPECT_EQ(lines[at], QStringLiteral("AlignActiveCustomCoordinateSystemByEntity %1").arg(refused ? 0 : 1))
      << cases[i].entity << ' ' << cases[i].point;
    const QString frame = rounded(lines[at + 1].mid(12)) + QStringLiteral(" | ") + rounded(lines[at + 2].mid(20)) +
                          QStringLiteral(" | ") + rounded(lines[at + 3].mid(20));
    // A refusal leaves the system as it was.
    EXPECT_EQ(frame, refused ? before : QString::fromLatin1(cases[i].frame))
      << cases[i].entity << ' ' << cases[i].point;
    // Takes the frame the program reported, not the expected one, so a refusal after a failed case
    // is still judged by what the system really was before it.
    before = frame;
  }
}
