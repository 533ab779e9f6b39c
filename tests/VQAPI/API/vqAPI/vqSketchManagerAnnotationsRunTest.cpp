// The sketch manager's annotation inserts through the APITEST probe in the
// program run headless on a drawing ezdxf writes (R2010, millimetres):
// what each insert answers, and what ezdxf reads back from the drawing the
// program saved (notes, tolerance frames, leaders with their note,
// attribute definitions, a table with its block, an area link), with
// ezdxf's audit finding nothing to fix.
#include "VqApiProbeRun.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class AnnotationRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  // Runs the calls through the probe; its lines without the "APITEST " mark.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // A new R2010 drawing in millimetres, with the extra lines of code run
  // on "doc" before it is saved under the name.
  QString drawing(QString const& name, QString const& extra = QString())
  {
    const QStringList made = python(QStringLiteral("import ezdxf\n"
                                                   "doc = ezdxf.new('R2010', units=4)\n"
                                                   "doc.header['$MEASUREMENT'] = 1\n"
                                                   "doc.header['$DIMASSOC'] = 2\n"
                                                   "doc.header['$FILLETRAD'] = 2.0\n"
                                                   "%1\n"
                                                   "doc.saveas('%2')\n"
                                                   "print('made')\n")
                                      .arg(extra, name));
    EXPECT_EQ(made, QStringList{QStringLiteral("made")});
    return run.filePath(name);
  }

  JxTest::ProgramRun run;
};

struct Expected {
  const char* call;    // the calls' text after "$3."
  const char* answer;  // the probe's line, or its start when it ends in '*'
};

bool answers(QString const& line, const char* expected)
{
  const QString e = QString::fromLatin1(expected);
  return e.endsWith(QLatin1Char('*')) ? line.startsWith(e.chopped(1)) : line == e;
}

// Every insert of the part and the refusals that matter, in one run; the
// saved drawing as ezdxf reads it.
TEST_F(AnnotationRun, InsertsAnnotationsThatAnotherReaderReadsBack)
{
  const Expected calls[] = {
    {"InsertNote 10 5 0 0 20 3 [\"A\" \"B\"]", "InsertNote 1 @30"},
    // A height of 0 is refused before anything else.
    {"InsertNoteWithParameters 10 5 0 0 20 3 [\"A\"] 0 0 1 1 5 \"Standard\" 10", "InsertNoteWithParameters 0 null"},
    // Spacing factors 1 and 4 are taken, 4.2 is not; a style the drawing
    // lacks leaves the current one.
    {"InsertNoteWithParameters 0 0 0 10 10 0 [\"F1\"] 0 3 5 1 5 \"Missing\" 12", "InsertNoteWithParameters 1 @30"},
    {"InsertNoteWithParameters 0 0 0 10 10 0 [\"F4\"] 0 3 5 1 20 \"Standard\" 12", "InsertNoteWithParameters 1 @30"},
    {"InsertNoteWithParameters 0 0 0 10 10 0 [\"F42\"] 0 3 5 1 21 \"Standard\" 12", "InsertNoteWithParameters 0 null"},
    {"InsertSimpleNote 1 2 0 2.5 0 \"Hi\"", "InsertSimpleNote 1 @24"},
    {"InsertSimpleNote 1 2 0 2.5 0 \"\"", "InsertSimpleNote 0 null"},
    {"InsertTolerance [50 50 0] \"{\\Fgdt;j}%%v0.05%%vA\"", "InsertTolerance 1 @62"},
    {"InsertTolerance [50 50 0] \"\"", "InsertTolerance 0 null"},
    {"InsertTolerance [50 50] \"A\"", "InsertTolerance 0 null"},
    // The repeated first vertex is dropped.
    {"InsertLeader [0 0 0 0 0 0 5 5 0 10 5 0] 20 \"NOTE\"", "InsertLeader 1 @61"},
    {"InsertLeader [30 0 0 25 5 0 20 5 0] 20 \"LEFT\"", "InsertLeader 1 @61"},
    {"InsertLeader [0 0 0 0 0 0] 20 \"X\"", "InsertLeader 0 null"},
    {"InsertLeader [0 0 0 1 1 0 2] 20 \"X\"", "InsertLeader 0 null"},
    {"InsertAttributeDefinition \"TAG\" \"Caption\" \"def\" 5 6 0 \"Standard\" 1 2.5 0 0 0 0 0 0 0",
     "InsertAttributeDefinition 1 @8"},
    // Below the last one: one and a half text heights lower.
    {"InsertAttributeDefinition \"TAG2\" \"\" \"\" 40 40 0 \"Standard\" 1 3 0 0 1 0 0 0 1",
     "InsertAttributeDefinition 1 @8"},
    {"InsertAttributeDefinition \"T3\" \"\" \"\" 0 0 0 \"Missing\" 1 2.5 0 0 0 0 0 0 0", "InsertAttributeDefinition 0 null"},
    {"InsertAttributeDefinition \"T4\" \"\" \"\" 0 0 0 \"Standard\" 16 2.5 0 0 0 0 0 0 0",
     "InsertAttributeDefinition 0 null"},
    {"InsertAttributeDefinition \"\" \"\" \"\" 0 0 0 \"Standard\" 1 2.5 0 0 0 0 0 0 0", "InsertAttributeDefinition 0 null"},
    {"InsertTable 100 50 3 2 8 30 1 2 3", "InsertTable 1 @89"},
    // A table without rows or columns is refused, nothing appended.
    {"InsertTable 100 50 0 2 8 30 1 2 3", "InsertTable 0 null"},
    {"InsertTable 100 50 2 0 8 30 1 2 3", "InsertTable 0 null"},
    {"InsertTable 100 50 -1 2 8 30 1 2 3", "InsertTable 0 null"},
    {"AttachLinkToArea 0 70 0 10 75 0 \"https://example.com/a\" \"Area A\"", "AttachLinkToArea 1 @65 @64"},
  };
  QString text = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetModel\n$3 = $2.GetSketchManager\n");
  for (Expected const& c : calls)
    text += QStringLiteral("$3.") + QString::fromLatin1(c.call) + QLatin1Char('\n');
  text += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(run.filePath(QStringLiteral("out.dxf")));
  const QStringList lines = probe(drawing(QStringLiteral("in.dxf")), text);
  const int n = int(sizeof calls / sizeof calls[0]);
  ASSERT_EQ(lines.size(), n + 4) << lines.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < n; ++i)
    EXPECT_TRUE(answers(lines[i + 3], calls[i].answer)) << calls[i].call << "\n gave " << lines[i + 3].toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("SaveAs 1 0"));

  const QStringList read = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('out.dxf')\n"
    "msp = doc.modelspace()\n"
    "r = lambda v: tuple(round(c, 6) + 0.0 for c in v)\n"
    "notes = [m for m in msp.query('MTEXT')]\n"
    "m = notes[0]\n"
    "print('note', r(m.dxf.insert), m.dxf.width, m.dxf.defined_height, m.dxf.attachment_point, repr(m.text))\n"
    "print('notes', sorted(x.text for x in notes))\n"
    "for x in notes:\n"
    "    if x.text in ('F1', 'F4'):\n"
    "        print('spacing', x.text, round(x.dxf.line_spacing_factor, 9), x.dxf.char_height, x.dxf.style)\n"
    "print('texts', [t.dxf.text for t in msp.query('TEXT')])\n"
    "t = msp.query('TOLERANCE')\n"
    "print('tolerance', len(t), t[0].dxf.content, r(t[0].dxf.insert), t[0].dxf.dimstyle)\n"
    "style = doc.dimstyles.get('Standard')\n"
    "gap = style.dxf.get('dimgap', 0.625)\n"
    "for l in msp.query('LEADER'):\n"
    "    a = doc.entitydb[l.dxf.annotation_handle]\n"
    "    dx = round(a.dxf.insert[0] - l.vertices[-1][0], 6)\n"
    "    dy = round(a.dxf.insert[1] - l.vertices[-1][1], 6)\n"
    "    above = style.dxf.get('dimtad', 0) != 0\n"
    "    row = (a.dxf.attachment_point - 1) // 3 == (2 if above else 1) and dy == (round(gap, 6) if above else 0)\n"
    "    print('leader', [r(v) for v in l.vertices], a.text, round(abs(dx) / gap, 6), dx < 0,\n"
    "          'LMR'[(a.dxf.attachment_point - 1) % 3], row, l.dxf.handle in a.get_reactors())\n"
    "for a in msp.query('ATTDEF'):\n"
    "    print('attdef', a.dxf.tag, r(a.dxf.insert), a.dxf.height, a.dxf.flags)\n"
    "tables = msp.query('ACAD_TABLE')\n"
    "print('tables', len(tables))\n"
    "tags = tables[0].xtags.get_subclass('AcDbBlockReference')\n"
    "block = doc.blocks.get(tags.get_first_value(2))\n"
    "lines = [e for e in block if e.dxftype() == 'LINE']\n"
    "xs = sorted({round(c, 6) for e in lines for c in (e.dxf.start[0], e.dxf.end[0])})\n"
    "ys = sorted({round(c, 6) for e in lines for c in (e.dxf.start[1], e.dxf.end[1])})\n"
    "print('table', block.name[:2], len(lines), xs, ys, r(tags.get_first_value(10)))\n"
    "p = [x for x in msp.query('POLYLINE') if x.dxf.layer == 'URLLAYER'][0]\n"
    "print('link', p.is_3d_polyline, p.is_closed, [r(v.dxf.location) for v in p.vertices],\n"
    "      doc.layers.get('URLLAYER').color, p.get_hyperlink()[:2])\n"
    "auditor = doc.audit()\n"
    "print('audit', len(auditor.errors), len(auditor.fixes))\n"));
  const QStringList expected{
    QStringLiteral("note (0.0, 20.0, 0.0) 10.0 15.0 1 'A\\\\PB'"),
    QStringLiteral("notes ['A\\\\PB', 'F1', 'F4', 'LEFT', 'NOTE']"),
    QStringLiteral("spacing F1 1.0 3.0 Standard"),
    QStringLiteral("spacing F4 4.0 3.0 Standard"),
    QStringLiteral("texts ['Hi']"),
    QStringLiteral("tolerance 1 {\\Fgdt;j}%%v0.05%%vA (50.0, 50.0, 0.0) Standard"),
    // The gap to the right of a path that ends going right, left-aligned;
    // to the left of one going left, right-aligned; in the middle of the
    // line, or the gap above it where DIMTAD says.
    QStringLiteral("leader [(0.0, 0.0, 0.0), (5.0, 5.0, 0.0), (10.0, 5.0, 0.0)] NOTE 1.0 False L True True"),
    QStringLiteral("leader [(30.0, 0.0, 0.0), (25.0, 5.0, 0.0), (20.0, 5.0, 0.0)] LEFT 1.0 True R True True"),
    QStringLiteral("attdef TAG (5.0, 6.0, 0.0) 2.5 0"),
    QStringLiteral("attdef TAG2 (5.0, 2.25, 0.0) 2.5 1"),
    QStringLiteral("tables 1"),
    // Three rows of 8 under (100, 50), two columns of 30; the first row
    // merged as the title: 8 lines across and 8 down.
    QStringLiteral("table *T 16 [0.0, 30.0, 60.0] [-24.0, -16.0, -8.0, 0.0] (100.0, 50.0, 0.0)"),
    QStringLiteral("link True True [(0.0, 70.0, 0.0), (10.0, 70.0, 0.0), (10.0, 75.0, 0.0), (0.0, 75.0, 0.0)] 1 "
                   "('https://example.com/a', 'Area A')"),
    QStringLiteral("audit 0 0"),
  };
  EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// A note keeps a width that is no whole number; an existing URLLAYER keeps
// its colour; a drawing read back and saved again keeps every item of its
// table and table style, in their order.
TEST_F(AnnotationRun, ExistingLayersKeepTheirColourAndTablesComeBackAsRead)
{
  const QString in = drawing(QStringLiteral("styles.dxf"),
                             QStringLiteral("doc.layers.new('URLLAYER', dxfattribs={'color': 5})\n"));
  const QStringList lines =
    probe(in, QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetModel\n$3 = $2.GetSketchManager\n"
                             "$1.SaveAs \"%1\" 8\n"
                             "$3.InsertNote 0 10 0 10.75 0 0 []\n"
                             "$3.InsertTable 0 0 2 3 5 10 1 1 3\n"
                             "$3.AttachLinkToArea 0 0 0 10 5 0 \"x\" \"y\"\n"
                             "$1.SaveAs \"%2\" 8\n")
              .arg(run.filePath(QStringLiteral("before.dxf")), run.filePath(QStringLiteral("after.dxf"))));
  ASSERT_EQ(lines.size(), 8) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[4], QStringLiteral("InsertNote 1 @30"));
  EXPECT_EQ(lines[5], QStringLiteral("InsertTable 1 @89"));
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("AttachLinkToArea 1"))) << lines[6].toStdString();
  const QStringList read = python(QStringLiteral(
    "import ezdxf\n"
    "before = ezdxf.readfile('before.dxf')\n"
    "after = ezdxf.readfile('after.dxf')\n"
    "print(len(before.modelspace()), len(after.modelspace()))\n"
    "m = after.modelspace().query('MTEXT')[0]\n"
    "print(m.dxf.style, m.dxf.width, repr(m.text))\n"
    "print(after.layers.get('URLLAYER').color)\n"));
  EXPECT_EQ(read, (QStringList{QStringLiteral("0 3"), QStringLiteral("Standard 10.75 ''"), QStringLiteral("5")}));

  // The saved drawing read and saved once more: its table and table style
  // items come back as they were, in their order.
  const QStringList again = probe(run.filePath(QStringLiteral("after.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n$1.SaveAs \"%1\" 8\n")
                                    .arg(run.filePath(QStringLiteral("again.dxf"))));
  ASSERT_EQ(again.size(), 2);
  const QStringList same = python(QStringLiteral(
    "import ezdxf\n"
    "def items(name, kind, sub):\n"
    "    doc = ezdxf.readfile(name)\n"
    "    e = doc.modelspace().query('ACAD_TABLE')[0] if kind == 'ACAD_TABLE' else doc.objects.query(kind)[0]\n"
    "    return [(t.code, t.value) for t in e.xtags.get_subclass(sub) if t.code not in (5, 330, 340, 342, 343)]\n"
    "a = items('after.dxf', 'ACAD_TABLE', 'AcDbTable')\n"
    "b = items('again.dxf', 'ACAD_TABLE', 'AcDbTable')\n"
    "print(len(a) > 40, a == b)\n"
    "a = items('after.dxf', 'TABLESTYLE', 'AcDbTableStyle')\n"
    "b = items('again.dxf', 'TABLESTYLE', 'AcDbTableStyle')\n"
    "print(len(a) > 20, a == b)\n"));
  EXPECT_EQ(same, (QStringList{QStringLiteral("True True"), QStringLiteral("True True")}));
}

// Leaders, their notes and tolerance frames that ezdxf writes are read and
// saved again with every value they had; the leader still names its note.
TEST_F(AnnotationRun, LeadersAndFramesOfAnotherWriterComeBackWhole)
{
  const QString in = drawing(
    QStringLiteral("theirs.dxf"),
    QStringLiteral("msp = doc.modelspace()\n"
                   "note = msp.add_mtext('Their note', dxfattribs={'insert': (12, 6), 'char_height': 2})\n"
                   "l = msp.add_leader([(0, 0), (6, 6), (11, 6)], dxfattribs={'has_arrowhead': 0, 'annotation_type': 0,\n"
                   "    'hookline_direction': 1, 'has_hookline': 1, 'text_height': 2, 'text_width': 9, 'color': 3})\n"
                   "l.dxf.annotation_handle = note.dxf.handle\n"
                   "l.dxf.leader_offset_annotation_placement = (1, 0, 0)\n"
                   "t = msp.new_entity('TOLERANCE', dxfattribs={'dimstyle': 'Standard', 'insert': (40, 30, 2),\n"
                   "    'content': '{\\\\Fgdt;n}%%v0.1^J%%vB', 'extrusion': (0, 0, -1), 'x_axis_vector': (0, 1, 0)})\n"));
  const QStringList lines = probe(in, QStringLiteral("$1 = app.GetActiveDocument\n$1.SaveAs \"%1\" 8\n")
                                        .arg(run.filePath(QStringLiteral("back.dxf"))));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1], QStringLiteral("SaveAs 1 0"));
  const QStringList same = python(QStringLiteral(
    "import ezdxf\n"
    "def read(name):\n"
    "    doc = ezdxf.readfile(name)\n"
    "    msp = doc.modelspace()\n"
    "    l = msp.query('LEADER')[0]\n"
    "    t = msp.query('TOLERANCE')[0]\n"
    "    keys = ('has_arrowhead', 'path_type', 'annotation_type', 'hookline_direction', 'has_hookline',\n"
    "            'text_height', 'text_width', 'color', 'dimstyle', 'leader_offset_annotation_placement')\n"
    "    note = doc.entitydb[l.dxf.annotation_handle]\n"
    "    return ([l.dxf.get(k) for k in keys], [tuple(v) for v in l.vertices], note.text,\n"
    "            [t.dxf.get(k) for k in ('dimstyle', 'insert', 'content', 'extrusion', 'x_axis_vector')])\n"
    "a, b = read('theirs.dxf'), read('back.dxf')\n"
    "print(a == b, b[2])\n"
    "if a != b: print(a); print(b)\n"
    "auditor = ezdxf.readfile('back.dxf').audit()\n"
    "print('audit', len(auditor.errors), len(auditor.fixes))\n"));
  EXPECT_EQ(same, (QStringList{QStringLiteral("True Their note"), QStringLiteral("audit 0 0")}))
    << same.join(QLatin1Char('\n')).toStdString();
}

} // namespace
