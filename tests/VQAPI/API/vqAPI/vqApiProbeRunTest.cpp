// The program run headless on drawings that ezdxf writes, with the APITEST
// probe as its start-up add-in: nested custom data read through the client
// wrappers, block instances and circles with an extrusion read and written
// in world coordinates, and a command name that is no command. What the
// program saved is read back by ezdxf.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class ProbeRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    VqApiProbe::Install(run);
    if (HasFatalFailure())
      return;
  }

  // Runs the calls on the drawing through the probe; the probe's lines
  // without their "APITEST " mark.
  QStringList probe(QString const& drawing, QString const& calls, JxTest::RunResult* result = nullptr,
                    QString const& script = QStringLiteral("APITEST\n_EXIT\n"))
  {
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
    const JxTest::RunResult r = run.runScript(drawing, script);
    if (result)
      *result = r;
    EXPECT_TRUE(r.ended()) << r.describe();
    QStringList lines;
    for (QString const& line : r.out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }

  // What ezdxf prints, as lines.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // The numbers after the method's name and status of a probe line.
  static QList<double> numbers(QString const& line)
  {
    QList<double> values;
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 2; i < words.size(); ++i)
      values << words[i].toDouble();
    return values;
  }

  JxTest::ProgramRun run;
};

// A line whose extended data nests a level between control braces: the
// top object holds three items, the middle one an object of its own with
// one item; after an item is added inside, the data written back and saved
// reads in ezdxf with the nesting kept.
TEST_F(ProbeRun, NestedCustomDataOfADrawingReadsAsATreeAndIsWrittenBack)
{
  const QStringList handle = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.appids.new('AUDIT')\n"
    "line = doc.modelspace().add_line((0, 0), (1, 1))\n"
    "line.set_xdata('AUDIT', [(1000, 'a'), (1002, '{'), (1000, 'inner'), (1002, '}'), (1000, 'after')])\n"
    "doc.saveas('nested.dxf')\n"
    "print(line.dxf.handle)\n"));
  ASSERT_EQ(handle.size(), 1);
  const QStringList lines = probe(run.filePath(QStringLiteral("nested.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = $2.GetCustomData \"AUDIT\"\n"
                                                 "$3.GetDataCount\n"
                                                 "$3.GetStringData 0\n"
                                                 "$3.GetDataType 1\n"
                                                 "$3.GetStringData 2\n"
                                                 "$4 = $3.GetCustomData 1\n"
                                                 "$4.GetDataCount\n"
                                                 "$4.GetStringData 0\n"
                                                 "$4.InsertStringData 1 1000 \"added\"\n"
                                                 "$2.SetCustomData \"AUDIT\" $3\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(handle[0], run.filePath(QStringLiteral("back.dxf"))));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 21 @21"),
                             QStringLiteral("GetCustomData 1 @42"),
                             QStringLiteral("GetDataCount 1 3"),
                             QStringLiteral("GetStringData 1 \"a\""),
                             QStringLiteral("GetDataType 1 9"), // vqCustomDataType_CustomData
                             QStringLiteral("GetStringData 1 \"after\""),
                             QStringLiteral("GetCustomData 1 @42"),
                             QStringLiteral("GetDataCount 1 1"),
                             QStringLiteral("GetStringData 1 \"inner\""),
                             QStringLiteral("InsertStringData 1"),
                             QStringLiteral("SetCustomData 1"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('back.dxf')\n"
                                  "line = doc.modelspace().query('LINE')[0]\n"
                                  "print([tuple(t) for t in line.get_xdata('AUDIT')])\n")),
            QStringList{QStringLiteral("[(1000, 'a'), (1002, '{'), (1000, 'inner'), (1000, 'added'), (1002, '}'), "
                                       "(1000, 'after')]")});
}

// Braces of extended data by what reads them: a closing control string at
// the top is a string item, a text "{" of any group code opens a level. A
// plain read and write back keeps both closing items in the saved drawing.
TEST_F(ProbeRun, BracesOfExtendedDataOutsideALevelReadAsItemsAndAreWrittenBack)
{
  const QStringList handle = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.appids.new('APP')\n"
    "line = doc.modelspace().add_line((0, 0), (1, 1))\n"
    "line.set_xdata('APP', [(1000, 'a'), (1002, '}'), (1000, 'b'), (1000, '{'), (1000, 'x'), (1002, '}'),"
    " (1000, 'y')])\n"
    "doc.saveas('braces.dxf')\n"
    "print(line.dxf.handle)\n"));
  ASSERT_EQ(handle.size(), 1);
  const QStringList lines = probe(run.filePath(QStringLiteral("braces.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = $2.GetCustomData \"APP\"\n"
                                                 "$3.GetDataCount\n"
                                                 "$3.GetDataType 0\n"
                                                 "$3.GetDataType 1\n"
                                                 "$3.GetStringData 1\n"
                                                 "$3.GetDataType 2\n"
                                                 "$3.GetDataType 3\n"
                                                 "$3.GetDataType 4\n"
                                                 "$4 = $3.GetCustomData 3\n"
                                                 "$4.GetDataCount\n"
                                                 "$4.GetStringData 0\n"
                                                 "$2.SetCustomData \"APP\" $3\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(handle[0], run.filePath(QStringLiteral("back.dxf"))));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 21 @21"),
                             QStringLiteral("GetCustomData 1 @42"),
                             QStringLiteral("GetDataCount 1 5"),
                             QStringLiteral("GetDataType 1 1"),
                             QStringLiteral("GetDataType 1 1"), // the closing item at the top
                             QStringLiteral("GetStringData 1 \"}\""),
                             QStringLiteral("GetDataType 1 1"),
                             QStringLiteral("GetDataType 1 9"), // "{" under the string code
                             QStringLiteral("GetDataType 1 1"),
                             QStringLiteral("GetCustomData 1 @42"),
                             QStringLiteral("GetDataCount 1 1"),
                             QStringLiteral("GetStringData 1 \"x\""),
                             QStringLiteral("SetCustomData 1"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  // The level is written with control braces.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('back.dxf')\n"
                                  "line = doc.modelspace().query('LINE')[0]\n"
                                  "print([tuple(t) for t in line.get_xdata('APP')])\n")),
            QStringList{QStringLiteral("[(1000, 'a'), (1002, '}'), (1000, 'b'), (1002, '{'), (1000, 'x'), "
                                       "(1002, '}'), (1000, 'y')]")});
}

// A selection filter of one entity type finds the entities of that type,
// hatches, rich lines and leaders as well as lines and circles.
TEST_F(ProbeRun, ASelectionFilterOfOneTypeFindsItsEntities)
{
  ASSERT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.new('R2010')\n"
                                  "msp = doc.modelspace()\n"
                                  "msp.add_line((0, 0), (10, 0))\n"
                                  "h = msp.add_hatch(color=2)\n"
                                  "h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)\n"
                                  "msp.add_mline([(0, 20), (10, 20), (10, 30)])\n"
                                  "msp.add_leader([(0, 40), (5, 45), (10, 45)])\n"
                                  "msp.add_circle((30, 0), 2)\n"
                                  "doc.saveas('kinds.dxf')\n"
                                  "print('saved')\n")),
            QStringList{QStringLiteral("saved")});
  struct Case {
    int type;
    const char* found;
  } const cases[] = {{71, "[71]"}, {39, "[39]"}, {61, "[61]"}, {21, "[21]"}, {22, "[22]"}};
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n"
                                 "$2 = $1.GetModel\n"
                                 "$3 = $2.GetSketchManager\n"
                                 "$4 = $1.GetSelectionManager\n"
                                 "$5 = $4.GetSelectionFilter\n");
  for (Case const& c : cases)
    calls += QStringLiteral("$5.Clear\n$5.put_Active 1\n$5.AddEntityType %1\n$3.GetEntities $5 []\n").arg(c.type);
  const QStringList lines = probe(run.filePath(QStringLiteral("kinds.dxf")), calls);
  QStringList found;
  for (QString const& line : lines)
    if (line.startsWith(QLatin1String("GetEntities ")))
      found << line.section(QLatin1Char(' '), 1, 2);
  QStringList expected;
  for (Case const& c : cases)
    expected << QStringLiteral("1 %1").arg(QString::fromLatin1(c.found));
  EXPECT_EQ(found, expected) << lines.join(QLatin1Char('\n')).toStdString();
}

// Extended data of a drawing: handles read as their text, whether the
// handle names an object or not; integers given beyond their item's width
// keep its low bits, and the saved drawing holds those.
TEST_F(ProbeRun, HandlesAndIntegersOfADrawingsExtendedDataReadAndWriteAsItemsHoldThem)
{
  const QStringList handle = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.appids.new('AUDIT')\n"
    "line = doc.modelspace().add_line((0, 0), (1, 1))\n"
    "line.set_xdata('AUDIT', [(1005, line.dxf.handle), (1005, '1F'), (1070, 5), (1071, 7)])\n"
    "doc.saveas('handles.dxf')\n"
    "print(line.dxf.handle)\n"));
  ASSERT_EQ(handle.size(), 1);
  const QStringList lines = probe(run.filePath(QStringLiteral("handles.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = $2.GetCustomData \"AUDIT\"\n"
                                                 "$3.GetHandleData 0\n"
                                                 "$3.GetHandleData 1\n"
                                                 "$3.SetInteger16Data 2 70000\n"
                                                 "$3.GetInteger16Data 2\n"
                                                 "$3.SetInteger32Data 3 5000000000\n"
                                                 "$3.GetInteger32Data 3\n"
                                                 "$3.InsertInteger16Data 4 1070 -70000\n"
                                                 "$3.GetInteger16Data 4\n"
                                                 "$2.SetCustomData \"AUDIT\" $3\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(handle[0], run.filePath(QStringLiteral("back.dxf"))));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 21 @21"),
                             QStringLiteral("GetCustomData 1 @42"),
                             QStringLiteral("GetHandleData 1 \"%1\"").arg(handle[0]),
                             QStringLiteral("GetHandleData 1 \"1F\""),
                             QStringLiteral("SetInteger16Data 1"),
                             QStringLiteral("GetInteger16Data 1 4464"),
                             QStringLiteral("SetInteger32Data 1"),
                             QStringLiteral("GetInteger32Data 1 705032704"),
                             QStringLiteral("InsertInteger16Data 1"),
                             QStringLiteral("GetInteger16Data 1 -4464"),
                             QStringLiteral("SetCustomData 1"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('back.dxf')\n"
                                  "line = doc.modelspace().query('LINE')[0]\n"
                                  "print([tuple(t) for t in line.get_xdata('AUDIT')][1:])\n")),
            QStringList{QStringLiteral("[(1005, '1F'), (1070, 4464), (1071, 705032704), (1070, -4464)]")});
}

// Block instances, circles and arcs with an extrusion keep their insertion
// point or centre in their own plane; the interface reads and writes world
// coordinates. ezdxf writes the drawing from world points and prints what
// it computes; it reads the saved drawing back the same way.
TEST_F(ProbeRun, BlockInstancesCirclesAndArcsWithAnExtrusionWorkInWorldCoordinates)
{
  const QStringList handles = python(QStringLiteral(
    "import ezdxf, math\n"
    "from ezdxf.math import OCS, Vec3\n"
    "doc = ezdxf.new('R2010')\n"
    "block = doc.blocks.new('B')\n"
    "block.add_line((0, 0), (1, 0))\n"
    "msp = doc.modelspace()\n"
    "def insert(world, n):\n"
    "    return msp.add_blockref('B', OCS(n).from_wcs(world), dxfattribs={'extrusion': n})\n"
    "a = insert((3, 1, 2), (1, 0, 0))\n"
    "b = insert((-2, 5, 7), (1, 1, 1))\n"
    "n = Vec3(0, 1, 0)\n"
    "c = msp.add_circle(OCS(n).from_wcs((1, 2, 3)), 2, dxfattribs={'extrusion': n})\n"
    "m = Vec3(0, 0, -1)\n"
    "d = msp.add_arc(OCS(m).from_wcs((4, -1, 6)), 1.5, 10, 80, dxfattribs={'extrusion': m})\n"
    "doc.saveas('tilted.dxf')\n"
    "print(a.dxf.handle, b.dxf.handle, c.dxf.handle, d.dxf.handle)\n"));
  ASSERT_EQ(handles.size(), 1);
  const QStringList h = handles[0].split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 4);
  const QStringList lines =
    probe(run.filePath(QStringLiteral("tilted.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetObjectByHandle \"%1\"\n"
                         "$3 = $1.GetObjectByHandle \"%2\"\n"
                         "$4 = $1.GetObjectByHandle \"%3\"\n"
                         "$5 = $1.GetObjectByHandle \"%4\"\n"
                         "$2.GetPosition\n"
                         "$3.GetPosition\n"
                         "$4.GetCenter\n"
                         "$5.GetCenter\n"
                         // The circle's point nearest to one off its plane
                         // and outside it: (1, 2, 3) + 5 x + 3 n gives the
                         // centre plus 2 x (x the plane's first axis, -X).
                         "$4.GetClosestPointOn -4 5 3\n"
                         "$2.SetPosition 10 20 30\n"
                         "$2.GetPosition\n"
                         "$4.SetCenter 4 5 6\n"
                         "$4.GetCenter\n"
                         "$6 = app.GetMathUtility\n"
                         "$7 = $6.CreateVector 0 0 1\n"
                         "$3.SetNormal $7\n"
                         "$3.GetPosition\n"
                         "$5.SetNormal $7\n"
                         "$5.GetCenter\n"
                         "$1.SaveAs \"%5\" 8\n")
            .arg(h[0], h[1], h[2], h[3], run.filePath(QStringLiteral("moved.dxf"))));
  ASSERT_EQ(lines.size(), 21) << lines.join(QLatin1Char('\n')).toStdString();
  struct Expected {
    int line;
    const char* method;
    double x, y, z;
  };
  const Expected expected[] = {
    {5, "GetPosition", 3, 1, 2},  {6, "GetPosition", -2, 5, 7},        {7, "GetCenter", 1, 2, 3},
    {8, "GetCenter", 4, -1, 6},   {9, "GetClosestPointOn", -1, 2, 3},  {11, "GetPosition", 10, 20, 30},
    {13, "GetCenter", 4, 5, 6},   {17, "GetPosition", -2, 5, 7},       {19, "GetCenter", 4, -1, 6},
  };
  for (Expected const& e : expected) {
    SCOPED_TRACE(lines[e.line].toStdString());
    ASSERT_TRUE(lines[e.line].startsWith(QString::fromLatin1(e.method) + QStringLiteral(" 1 ")));
    const QList<double> at = numbers(lines[e.line]);
    ASSERT_EQ(at.size(), 3);
    EXPECT_NEAR(at[0], e.x, 1e-9);
    EXPECT_NEAR(at[1], e.y, 1e-9);
    EXPECT_NEAR(at[2], e.z, 1e-9);
  }
  for (int i : {10, 12, 16, 18})
    EXPECT_TRUE(lines[i].endsWith(QStringLiteral(" 1"))) << lines[i].toStdString();
  EXPECT_EQ(lines[20], QStringLiteral("SaveAs 1 0"));

  // ezdxf computes the world points of what was saved.
  EXPECT_EQ(python(QStringLiteral(
              "import ezdxf\n"
              "doc = ezdxf.readfile('moved.dxf')\n"
              "e = {x.dxf.handle: x for x in doc.modelspace()}\n"
              "r = lambda v: tuple(round(c, 9) + 0.0 for c in v)\n"
              "for h, attr in (('%1', 'insert'), ('%2', 'insert'), ('%3', 'center'), ('%4', 'center')):\n"
              "    x = e[h]\n"
              "    print(r(x.ocs().to_wcs(x.dxf.get(attr))), r(x.dxf.extrusion))\n")
              .arg(h[0], h[1], h[2], h[3])),
            (QStringList{QStringLiteral("(10.0, 20.0, 30.0) (1.0, 0.0, 0.0)"),
                         QStringLiteral("(-2.0, 5.0, 7.0) (0.0, 0.0, 1.0)"),
                         QStringLiteral("(4.0, 5.0, 6.0) (0.0, 1.0, 0.0)"),
                         QStringLiteral("(4.0, -1.0, 6.0) (0.0, 0.0, 1.0)")}));
}

// Through the probe (inside its command): a name that is no command answers
// a failure whose error is no cancellation, LISP typed through it is no
// unknown command, and the run goes on.
TEST_F(ProbeRun, RunCommandOfANameThatIsNoCommandAnswersAFailure)
{
  JxTest::RunResult r;
  const QStringList lines = probe(QString(),
                                  QStringLiteral("app.RunCommand \"_NOSUCH \" 1 0\n"
                                                 "app.RunCommand \"(* 101 42)\" 0 0\n"
                                                 "app.RunCommand \"NOSUCH\" 0 0\n"),
                                  &r);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("RunCommand 0 0"), QStringLiteral("RunCommand 1 0"),
                                QStringLiteral("RunCommand 0 0")}))
    << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Unrecognized command NOSUCH"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("4242"))) << r.describe();
}

} // namespace

// A zoom goes to the host as a command chain closed by an end item. The end
// item is no Enter: the zoom does not run again, and the script lines after
// the probe's command draw one line, which the saved drawing holds once
// beside the circle it had.
TEST_F(ProbeRun, TheEndItemOfACommandChainRepeatsNoCommand)
{
  ASSERT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.new('R2010')\n"
                                  "doc.modelspace().add_circle((0, 0), 3)\n"
                                  "doc.saveas('ended.dxf')\n"
                                  "print('saved')\n")),
            QStringList{QStringLiteral("saved")});
  JxTest::RunResult r;
  const QStringList lines = probe(run.filePath(QStringLiteral("ended.dxf")),
                                  QStringLiteral("app.Zoom 0\n"
                                                 "app.Zoom 1\n"),
                                  &r, QStringLiteral("APITEST\n_LINE\n0,0\n5,5\n\n_QSAVE\n_EXIT\n"));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Zoom 1"), QStringLiteral("Zoom 1")})) << r.describe();
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "for e in ezdxf.readfile('ended.dxf').modelspace():\n"
                                  "    if e.dxftype() == 'LINE':\n"
                                  "        print('LINE', tuple(e.dxf.start), tuple(e.dxf.end))\n"
                                  "    else:\n"
                                  "        print(e.dxftype())\n")),
            (QStringList{QStringLiteral("CIRCLE"), QStringLiteral("LINE (0.0, 0.0, 0.0) (5.0, 5.0, 0.0)")}))
    << r.describe();
}
