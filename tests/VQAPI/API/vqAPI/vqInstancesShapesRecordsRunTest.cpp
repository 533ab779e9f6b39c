// Block instances exploded, shapes given another style and records whose
// groups open with a brace of any text code, through the APITEST probe in
// the program run headless on a drawing ezdxf writes; what the program
// saved is read back by ezdxf.
#include "VqApiProbeRun.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <initializer_list>
#include <string>

void PrintTo(QString const& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// A call of the probe and the line it answers.
struct Call {
  QString call;
  QString answer;
};

QString callsOf(std::vector<Call> const& calls)
{
  QString text;
  for (Call const& c : calls)
    text += c.call + QLatin1Char('\n');
  return text;
}

QStringList answersOf(std::vector<Call> const& calls)
{
  QStringList answers;
  for (Call const& c : calls)
    answers << c.answer;
  return answers;
}

std::string firstDifference(QStringList const& got, QStringList const& wanted)
{
  for (int i = 0; i < std::max(got.size(), wanted.size()); ++i)
    if (got.value(i) != wanted.value(i))
      return QStringLiteral("line %1: got \"%2\", wanted \"%3\"").arg(i).arg(got.value(i), wanted.value(i)).toStdString();
  return std::string();
}

// The drawing: the block B3 (a line and a circle) inserted; the block RING
// (a circle) inserted squashed, which the kit does not explode; the
// external reference XA (XA.dxf beside it: a circle) inserted; the shape
// styles SHP (BOX 1, BIG 40000) and SHP2 (BOX 1, STAR 5) with the shapes
// BOX and BIG, which name their shapes alone; the records XR1 (1 "a",
// 1 "{", 40 2.5, 1002 "}", 70 5), XR4 (2 "{", 1 "in", 1002 "}", 40 1) and
// the empty NEWR. Prints the handles, a line each.
const char* const kDrawing =
  "import ezdxf, os, struct\n"
  "def shx(name, shapes):\n"
  "    head = b'AutoCAD-86 shapes 1.0\\r\\n\\x1a' + struct.pack('<HHH', shapes[0][0], shapes[-1][0], len(shapes))\n"
  "    index = b''.join(struct.pack('<HH', n, len(d)) for n, d in shapes)\n"
  "    open(name, 'wb').write(head + index + b''.join(d for n, d in shapes))\n"
  "box = bytes([1, 0x14, 0x10, 0x1c, 0x18, 0])\n"
  "shx('shp.shx', [(1, b'BOX\\x00' + box), (40000, b'BIG\\x00' + box)])\n"
  "shx('shp2.shx', [(1, b'BOX\\x00' + box), (5, b'STAR\\x00' + box)])\n"
  "xa = ezdxf.new('R2010')\n"
  "xa.modelspace().add_circle((0, 0), 1)\n"
  "xa.saveas('XA.dxf')\n"
  "doc = ezdxf.new('R2010')\n"
  "msp = doc.modelspace()\n"
  "b3 = doc.blocks.new('B3')\n"
  "b3.add_line((0, 0), (1, 0))\n"
  "b3.add_circle((0, 0), 1)\n"
  "doc.blocks.new('RING').add_circle((0, 0), 1)\n"
  "doc.add_xref_def('XA.dxf', 'XA')\n"
  "doc.styles.new('SHP', dxfattribs={'font': os.path.abspath('shp.shx'), 'flags': 1})\n"
  "doc.styles.new('SHP2', dxfattribs={'font': os.path.abspath('shp2.shx'), 'flags': 1})\n"
  "ents = [msp.add_blockref('B3', (10, 0)),\n"
  "        msp.add_blockref('RING', (20, 0), dxfattribs={'xscale': 2, 'yscale': 1}),\n"
  "        msp.add_blockref('XA', (30, 0)),\n"
  "        msp.add_shape('BOX', (1, 2), 2.5),\n"
  "        msp.add_shape('BIG', (5, 2), 2.5)]\n"
  "root = doc.rootdict\n"
  "xr1 = root.add_xrecord('XR1')\n"
  "xr1.reset([(1, 'a'), (1, '{'), (40, 2.5), (1002, '}'), (70, 5)])\n"
  "xr4 = root.add_xrecord('XR4')\n"
  "xr4.reset([(2, '{'), (1, 'in'), (1002, '}'), (40, 1.0)])\n"
  "newr = root.add_xrecord('NEWR')\n"
  "doc.saveas('main.dxf')\n"
  "for e in ents + [xr1, xr4, newr]:\n"
  "    print(e.dxf.handle)\n";

class InstancesShapesRecordsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    VqApiProbe::Install(run);
    if (HasFatalFailure())
      return;
    handles = python(QString::fromLatin1(kDrawing));
    ASSERT_EQ(handles.size(), 8) << handles.join(QLatin1Char('\n')).toStdString();
  }

  // The probe's answers to the calls after the active document ($1), the
  // drawing saved as saved.dxf at the end.
  void expectAnswers(std::vector<Call> const& calls)
  {
    std::vector<Call> all{{QStringLiteral("$1 = app.GetActiveDocument"), QStringLiteral("GetActiveDocument 1 @2")}};
    all.insert(all.end(), calls.begin(), calls.end());
    all.push_back({QStringLiteral("$1.SaveAs \"%1\" 8").arg(run.filePath(QStringLiteral("saved.dxf"))),
                   QStringLiteral("SaveAs 1 0")});
    const QStringList lines = VqApiProbe::Calls(run, run.filePath(QStringLiteral("main.dxf")), callsOf(all));
    const QStringList wanted = answersOf(all);
    EXPECT_TRUE(lines == wanted) << firstDifference(lines, wanted) << "\n"
                                 << lines.join(QLatin1Char('\n')).toStdString();
  }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  JxTest::ProgramRun run;
  QStringList handles;
};

// Each instance's explosion: B3's goes into model space as its line and
// circle and the instance goes; the squashed circle the kit does not
// explode, the external reference's instance (whose entities are in its
// own drawing) and a temporary instance (which has no owner) answer true
// and leave the drawing as it was.
TEST_F(InstancesShapesRecordsRun, AnInstanceExplodesIntoItsOwnerOrStaysAsItWas)
{
  struct Case {
    const char* what;
    int handle;   // of handles; -1: a temporary instance of B3
    bool erased;
  };
  const Case cases[] = {
    {"B3, a line and a circle", 0, true},
    {"RING squashed", 1, false},
    {"the external reference XA", 2, false},
    {"a temporary B3", -1, false},
  };
  std::vector<Call> calls{{QStringLiteral("$2 = $1.GetModel"), QStringLiteral("GetModel 1 @3")},
                          {QStringLiteral("$3 = $2.GetSketchManager"), QStringLiteral("GetSketchManager 1 @12")}};
  for (Case const& c : cases) {
    if (c.handle < 0) {
      calls.push_back({QStringLiteral("app.put_TemporaryEntityMode 1"), QStringLiteral("put_TemporaryEntityMode 1")});
      calls.push_back({QStringLiteral("$4 = $3.InsertBlock \"B3\" 50 0 0 1 0"), QStringLiteral("InsertBlock 1 @7")});
    } else {
      calls.push_back({QStringLiteral("$4 = $1.GetObjectByHandle \"%1\" 0 null").arg(handles[c.handle]),
                       QStringLiteral("GetObjectByHandle 1 7 @7")});
    }
    calls.push_back({QStringLiteral("$4.Explode"), QStringLiteral("Explode 1")});
    calls.push_back({QStringLiteral("$4.get_Erased 0"), QStringLiteral("get_Erased 1 %1").arg(c.erased ? 1 : 0)});
    if (c.handle < 0)
      calls.push_back({QStringLiteral("app.put_TemporaryEntityMode 0"), QStringLiteral("put_TemporaryEntityMode 1")});
  }
  expectAnswers(calls);
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "msp = ezdxf.readfile('saved.dxf').modelspace()\n"
                                  "print(sorted(e.dxf.name if e.dxftype() == 'INSERT' else e.dxftype()\n"
                                  "             for e in msp if e.dxftype() != 'SHAPE'))\n")),
            QStringList{QStringLiteral("['CIRCLE', 'LINE', 'RING', 'XA']")});
}

// A shape names its shape alone in the file: a new shape-file style keeps
// the number the shape reads, also where the style holds the shape under
// the same number (BOX) and where the shape was read from another style.
TEST_F(InstancesShapesRecordsRun, AShapeKeepsItsNumberUnderANewStyle)
{
  struct Case {
    int handle;
    const char* style;
    const char* number;
  };
  const Case cases[] = {{3, "SHP", "1"}, {4, "SHP", "40000"}, {4, "SHP2", "40000"}};
  std::vector<Call> calls;
  for (Case const& c : cases) {
    calls.push_back({QStringLiteral("$2 = $1.GetObjectByHandle \"%1\" 0 null").arg(handles[c.handle]),
                     QStringLiteral("GetObjectByHandle 1 100 @100")});
    calls.push_back({QStringLiteral("$2.GetShapeNumber 0"), QStringLiteral("GetShapeNumber 1 %1").arg(c.number)});
    calls.push_back({QStringLiteral("$2.put_TextStyle \"%1\"").arg(c.style), QStringLiteral("put_TextStyle 1")});
    calls.push_back({QStringLiteral("$2.get_TextStyle \"\""), QStringLiteral("get_TextStyle 1 \"%1\"").arg(c.style)});
    calls.push_back({QStringLiteral("$2.GetShapeNumber 0"), QStringLiteral("GetShapeNumber 1 %1").arg(c.number)});
  }
  expectAnswers(calls);
}

// A group opens with a single opening brace of any text code and closes
// with a 1002 one: it is one item of type 9, marker 1002; any change of its
// record writes it back with 1002 braces; a brace inserted as a text opens
// a group from the next call on. ezdxf reads the records back.
TEST_F(InstancesShapesRecordsRun, AGroupOpensWithABraceOfAnyTextCode)
{
  const QString xr1 = handles[5], xr4 = handles[6], newr = handles[7];
  expectAnswers({
    {QStringLiteral("$2 = $1.GetObjectByHandle \"%1\" 0 null").arg(xr1), QStringLiteral("GetObjectByHandle 1 99 @99")},
    {QStringLiteral("$2.GetDataCount 0"), QStringLiteral("GetDataCount 1 3")},
    {QStringLiteral("$2.GetDataType 1 0"), QStringLiteral("GetDataType 1 9")},
    {QStringLiteral("$2.GetDataMarker 1 0"), QStringLiteral("GetDataMarker 1 1002")},
    {QStringLiteral("$2.SetInteger16Data 2 6"), QStringLiteral("SetInteger16Data 1")},
    {QStringLiteral("$3 = $1.GetObjectByHandle \"%1\" 0 null").arg(xr4), QStringLiteral("GetObjectByHandle 1 99 @99")},
    {QStringLiteral("$3.GetDataCount 0"), QStringLiteral("GetDataCount 1 2")},
    {QStringLiteral("$3.SetDoubleData 1 5"), QStringLiteral("SetDoubleData 1")},
    {QStringLiteral("$4 = $1.GetObjectByHandle \"%1\" 0 null").arg(newr), QStringLiteral("GetObjectByHandle 1 99 @99")},
    {QStringLiteral("$4.InsertStringData 0 1 \"{\""), QStringLiteral("InsertStringData 1")},
    {QStringLiteral("$4.GetDataType 0 0"), QStringLiteral("GetDataType 1 9")},
    {QStringLiteral("$4.GetDataMarker 0 0"), QStringLiteral("GetDataMarker 1 1002")},
    {QStringLiteral("$4.InsertDoubleData 1 40 3"), QStringLiteral("InsertDoubleData 1")},
    {QStringLiteral("$4.GetDataCount 0"), QStringLiteral("GetDataCount 1 2")},
  });
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('saved.dxf')\n"
                                  "for h in ('%1', '%2', '%3'):\n"
                                  "    print([(t.code, t.value) for t in doc.entitydb[h].tags])\n")
                     .arg(xr1, xr4, newr)),
            (QStringList{QStringLiteral("[(1, 'a'), (1002, '{'), (40, 2.5), (1002, '}'), (70, 6)]"),
                         QStringLiteral("[(1002, '{'), (1, 'in'), (1002, '}'), (40, 5.0)]"),
                         QStringLiteral("[(1002, '{'), (1002, '}'), (40, 3.0)]")}));
}

} // namespace
