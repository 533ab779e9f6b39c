// A leader through the APITEST probe in the program run headless on a
// drawing ezdxf writes: its vertices, shape and dimension style, and its
// annotation of each kind (a note, a tolerance, a block reference) made,
// replaced and removed; the saved drawing read back by ezdxf shows which
// annotation the leader holds, and that a replaced one stays in the drawing.
#include "VqApiProbeRun.h"
#include <gtest/gtest.h>

namespace {

// Each test works in the same steps: ezdxf writes leader.dxf and prints the handles, the probe
// opens that file and runs a script of API calls on it, and ezdxf reads the saved result back. The
// probe's answers show what the API reports, the second reading shows what really went into the
// file, and a test needs both to agree with its lists.
class LeaderRun : public ::testing::Test {
protected:
  // The probe has to be in place before the first call of probe or python, so it is installed
  // ahead of each test body.
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // A leader (0, 0) (10, 10) (20, 10) without annotation, a second one on
  // the locked layer LOCKED, a third on the sheet Layout1, and block
  // TAGBLK; the handles of the three leaders.
  QStringList drawing()
  {
    // The script saves under a bare name and the tests open run.filePath of that same name, so
    // both must mean the same folder. The handles come back on one line in the order first,
    // locked, sheet, and the tests index them as 0, 1 and 2. If the script prints nothing,
    // value(0) is an empty string and split gives a list of one empty entry, so the size check of
    // 3 in each test stops it before a missing handle is used.
    return python(QStringLiteral("import ezdxf\n"
                                 "doc = ezdxf.new('R2010')\n"
                                 "msp = doc.modelspace()\n"
                                 "doc.layers.add('LOCKED').lock()\n"
                                 "b = doc.blocks.new('TAGBLK')\n"
                                 "b.add_circle((0, 0), 4)\n"
                                 "a = msp.add_leader([(0, 0), (10, 10), (20, 10)])\n"
                                 "l = msp.add_leader([(0, 5), (10, 15)], dxfattribs={'layer': 'LOCKED'})\n"
                                 "p = doc.layout('Layout1').add_leader([(1, 1), (5, 5)])\n"
                                 "doc.saveas('leader.dxf')\n"
                                 "print(a.dxf.handle, l.dxf.handle, p.dxf.handle)\n"))
      .value(0)
      .split(QLatin1Char(' '));
  }

  // The test framework builds a new fixture for each test, so no test sees another's run, and each
  // has to call drawing() itself.
  JxTest::ProgramRun run;
};

// Vertices and shape, the dimension style by name, then the annotation
// kinds in turn on one leader: each new one takes the place of the one
// before, which is neither detached first nor erased; a name that is no block nor a drawing file is
// refused without a file search; the locked leader refuses a note and
// gets no stray text; the sheet's leader gets its note on the sheet.
TEST_F(LeaderRun, ShapeStyleVerticesAndEachKindOfAnnotation)
{
  const QStringList handles = drawing();
  ASSERT_EQ(handles.size(), 3);
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // A name such as $2 keeps the result of its call for later lines, so the order of the script
  // matters: $9 and $10 are taken while the tolerance and the block reference are still held,
  // because the leader no longer gives them out once they are replaced. The four values go in with
  // one arg call, which fills %1 to %4 in a single pass; text that is put in, such as a path with
  // a percent sign, is not searched for further places.
  const QStringList lines = probe(run.filePath(QStringLiteral("leader.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$2.GetVerticesCount\n"
                                                 "$2.GetVertexCoordinate 3\n"
                                                 "$2.GetVertexCoordinate -1\n"
                                                 "$2.GetVertexCoordinate 2\n"
                                                 "$2.SetVertexCoordinate 3 1 1 0\n"
                                                 "$2.GetAnnotationType\n"
                                                 "$2.RemoveAnnotation\n"
                                                 "$3 = app.GetMathUtility\n"
                                                 "$4 = $3.CreatePoint 21 10 0\n"
                                                 "$2.SetNoteAnnotation \"\" $4\n"
                                                 "$2.SetToleranceAnnotation \"{\\\\Fgdt;j}%%%%v0.1\" $4\n"
                                                 "$2.GetAnnotationType\n"
                                                 "$2.GetNoteAnnotation\n"
                                                 "$9 = $2.GetToleranceAnnotation\n"
                                                 "$2.SetBlockAnnotation \"TAGBLK\" $4\n"
                                                 "$2.GetAnnotationType\n"
                                                 "$10 = $2.GetBlockAnnotation\n"
                                                 "$9.get_Erased\n"
                                                 "$2.SetBlockAnnotation \"NOSUCH\" $4\n"
                                                 "$2.SetBlockAnnotation \"part.txt\" $4\n"
                                                 "$2.SetNoteAnnotation \"SEE NOTE\" $4\n"
                                                 "$2.GetAnnotationType\n"
                                                 "$2.GetToleranceAnnotation\n"
                                                 "$2.GetNoteAnnotation\n"
                                                 "$9.get_Erased\n"
                                                 "$10.get_Erased\n"
                                                 "$2.put_Type 4\n"
                                                 "$2.get_Type\n"
                                                 "$2.put_Type 0\n"
                                                 "$2.put_Type 5\n"
                                                 "$2.get_Type\n"
                                                 "$2.put_DimensionStyle \"NOSUCH\"\n"
                                                 "$2.get_DimensionStyle\n"
                                                 "$5 = $1.GetDimensionStyleManager\n"
                                                 "$6 = $5.CreateDimensionStyle \"Arch\"\n"
                                                 "$2.put_DimensionStyle \"Arch\"\n"
                                                 "$2.get_DimensionStyle\n"
                                                 "$7 = $1.GetObjectByHandle \"%2\"\n"
                                                 "$7.SetNoteAnnotation \"LOCKED\" $4\n"
                                                 "$7.put_Type 4\n"
                                                 "$7.GetAnnotationType\n"
                                                 "$8 = $1.GetObjectByHandle \"%3\"\n"
                                                 "$8.SetNoteAnnotation \"ON SHEET\" $4\n"
                                                 "$1.SaveAs \"%4\" 8\n")
                                    .arg(handles[0], handles[1], handles[2], saved));
  // One line answers each script line, in order: the method, its status, then any values. Vertices
  // count from 0, so of three vertices 2 is the last and gives 20 10 0, while 3 and -1 fail with
  // zeros. The annotation type runs 3 without annotation, 1 with the tolerance, 2 with the block
  // reference, 0 with the note. All three leaders answer @61, so that number does not tell one
  // object from another. Asked for a kind that is not held, GetNoteAnnotation answers 0 null but
  // GetToleranceAnnotation answers 1 null.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 61 @61"),
                             QStringLiteral("GetVerticesCount 1 3"),
                             QStringLiteral("GetVertexCoordinate 0 0 0 0"),
                             QStringLiteral("GetVertexCoordinate 0 0 0 0"),
                             QStringLiteral("GetVertexCoordinate 1 20 10 0"),
                             QStringLiteral("SetVertexCoordinate 0 0"),
                             QStringLiteral("GetAnnotationType 1 3"),
                             QStringLiteral("RemoveAnnotation 0"),
                             QStringLiteral("GetMathUtility 1 @74"),
                             QStringLiteral("CreatePoint 1 @76"),
                             QStringLiteral("SetNoteAnnotation 0"),
                             QStringLiteral("SetToleranceAnnotation 1"),
                             QStringLiteral("GetAnnotationType 1 1"),
                             QStringLiteral("GetNoteAnnotation 0 null"),
                             QStringLiteral("GetToleranceAnnotation 1 @62"),
                             QStringLiteral("SetBlockAnnotation 1"),
                             QStringLiteral("GetAnnotationType 1 2"),
                             QStringLiteral("GetBlockAnnotation 1 @7"),
                             QStringLiteral("get_Erased 1 0"),
                             QStringLiteral("SetBlockAnnotation 0"),
                             QStringLiteral("SetBlockAnnotation 0"),
                             QStringLiteral("SetNoteAnnotation 1"),
                             QStringLiteral("GetAnnotationType 1 0"),
                             QStringLiteral("GetToleranceAnnotation 1 null"),
                             QStringLiteral("GetNoteAnnotation 1 @30"),
                             QStringLiteral("get_Erased 1 0"),
                             QStringLiteral("get_Erased 1 0"),
                             QStringLiteral("put_Type 1"),
                             QStringLiteral("get_Type 1 4"),
                             QStringLiteral("put_Type 1"),
                             QStringLiteral("put_Type 1"),
                             QStringLiteral("get_Type 1 4"),
                             QStringLiteral("put_DimensionStyle 0"),
                             QStringLiteral("get_DimensionStyle 1 \"Standard\""),
                             QStringLiteral("GetDimensionStyleManager 1 @37"),
                             QStringLiteral("CreateDimensionStyle 1 @36 1"),
                             QStringLiteral("put_DimensionStyle 1"),
                             QStringLiteral("get_DimensionStyle 1 \"Arch\""),
                             QStringLiteral("GetObjectByHandle 1 61 @61"),
                             QStringLiteral("SetNoteAnnotation 0"),
                             QStringLiteral("put_Type 0"),
                             QStringLiteral("GetAnnotationType 1 3"),
                             QStringLiteral("GetObjectByHandle 1 61 @61"),
                             QStringLiteral("SetNoteAnnotation 1"),
                             QStringLiteral("SaveAs 1 0")};
  // The lists are compared whole, so an answer missing or added anywhere fails the test; the
  // message prints all answers received, to be held against the list above.
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

  // The saved drawing: the first leader a spline with an arrow in style
  // Arch holding the note SEE NOTE at (21, 10); the tolerance and the
  // reference it held before still in model space, bound to no leader; the
  // locked leader unchanged and alone; the sheet's note on the sheet.
  const QStringList facts = python(
    QStringLiteral("import ezdxf\n"
                   "from ezdxf import recover\n"
                   "doc, auditor = recover.readfile('%1')\n"
                   "msp = doc.modelspace()\n"
                   "a, l = msp.query('LEADER')\n"
                   "print('leader', a.dxf.path_type, a.dxf.has_arrowhead, a.dxf.dimstyle, a.dxf.annotation_type)\n"
                   "note = doc.entitydb[a.dxf.annotation_handle]\n"
                   "print('note', note.dxftype(), note.text, tuple(round(v, 6) for v in note.dxf.insert))\n"
                   "print('model', len(msp.query('MTEXT')), len(msp.query('TOLERANCE')), len(msp.query('INSERT')))\n"
                   "print('left', [e.dxftype() for e in msp.query('TOLERANCE INSERT') if a.dxf.handle in "
                   "(e.reactors.get() if e.reactors else [])])\n"
                   "print('locked', l.dxf.get('annotation_type', 3), l.dxf.path_type)\n"
                   "sheet = doc.layout('Layout1')\n"
                   "print('sheet', [m.text for m in sheet.query('MTEXT')])\n"
                   "print('errors', len(auditor.errors))\n")
      .arg(saved));
  // The script unpacks the model space leaders into exactly two names, so a third leader there, or
  // the sheet's one landing there, would break it. In the line model 1 1 1 the single MTEXT is SEE
  // NOTE: the empty text and the note refused by the locked leader left nothing behind, and the
  // sheet's note is not counted. The single INSERT is TAGBLK, so NOSUCH and part.txt made no
  // reference. The empty list after left means that neither replaced annotation still names the
  // first leader as a reactor. Locked 3 0 is a leader with no annotation and its path type
  // unchanged.
  const QStringList want{QStringLiteral("leader 1 1 Arch 0"),
                         QStringLiteral("note MTEXT SEE NOTE (21.0, 10.0, 0.0)"),
                         QStringLiteral("model 1 1 1"),
                         QStringLiteral("left []"),
                         QStringLiteral("locked 3 0"),
                         QStringLiteral("sheet ['ON SHEET']"),
                         QStringLiteral("errors 0")};
  EXPECT_TRUE(facts == want) << facts.join(QLatin1Char('\n')).toStdString();
}

// A block annotation named by a drawing file reads the file in as a block
// named after the file up to its first full stop, written in any case.
TEST_F(LeaderRun, ADrawingFileBecomesABlockNamedUpToItsFirstFullStop)
{
  const QStringList handles = drawing();
  ASSERT_EQ(handles.size(), 3);
  // The name is chosen to tell the rules apart: cut at the first full stop it gives Sub, cut at
  // the last it would give Sub.Part, and the ending Dxf in mixed case must still count as a
  // drawing file. The one line in the file is what the new block is later recognised by.
  python(QStringLiteral("import ezdxf\n"
                        "part = ezdxf.new('R2010')\n"
                        "part.modelspace().add_line((0, 0), (2, 0))\n"
                        "part.saveas('Sub.Part.Dxf')\n"));
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // The file is named by its full path, unlike NOSUCH and part.txt in the test before, and no
  // block of that name exists in the drawing beforehand.
  const QStringList lines =
    probe(run.filePath(QStringLiteral("leader.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetObjectByHandle \"%1\"\n"
                         "$3 = app.GetMathUtility\n"
                         "$4 = $3.CreatePoint 21 10 0\n"
                         "$2.SetBlockAnnotation \"%2\" $4\n"
                         "$2.GetBlockAnnotation\n"
                         "$1.SaveAs \"%3\" 8\n")
            .arg(handles[0], run.filePath(QStringLiteral("Sub.Part.Dxf")), saved));
  // The count is checked first and ends the test on a mismatch, since the next check picks its
  // lines by position: mid(4) skips the four answers that only fetch the document, the leader, the
  // utility and the point.
  ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines.mid(4), (QStringList{QStringLiteral("SetBlockAnnotation 1"), QStringLiteral("GetBlockAnnotation 1 @7"),
                                       QStringLiteral("SaveAs 1 0")}));
  // The reference is looked up in model space and its block by the name it carries, so the 1 after
  // Sub shows that the file's line arrived inside that block. The second print lists every block
  // with Sub in its name; a further block Sub.Part would show up there.
  const QStringList facts = python(QStringLiteral("import ezdxf\n"
                                                  "doc = ezdxf.readfile('%1')\n"
                                                  "ref = doc.modelspace().query('INSERT')[0]\n"
                                                  "print(ref.dxf.name, len(doc.blocks.get(ref.dxf.name).query('LINE')))\n"
                                                  "print(sorted(b.name for b in doc.blocks if 'Sub' in b.name))\n")
                                     .arg(saved));
  EXPECT_EQ(facts, (QStringList{QStringLiteral("Sub 1"), QStringLiteral("['Sub']")}));
}

// A leader's note keeps the leader as its reactor, and the leader names
// it (group 340): moving the note takes the leader's last vertex along.
// Copied with its note, the copy holds the copied note, which reacts to
// the copy alone; copied without it, the copy stays with the source's
// note, which then reacts to both and takes both along. A note moved with
// its leader, named first, moves the leader once. ezdxf reads each of
// these from the saved drawing.
TEST_F(LeaderRun, NotesTakeTheirLeadersAlongAndCopiesKeepTheirNotes)
{
  const QStringList handles = drawing();
  ASSERT_EQ(handles.size(), 3);
  const QString saved = run.filePath(QStringLiteral("moved.dxf"));
  // The steps build on one another. The note moves alone first, so that any change in the leader
  // comes from the note. Then the leader is copied once with its note and once without. The last
  // move comes after both copies, so it also shows which of them still follow the source's note,
  // and it lists the note $5 before the leader $2, the order in which the leader's end could be
  // shifted twice.
  const QStringList lines = probe(run.filePath(QStringLiteral("leader.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$3 = app.GetMathUtility\n"
                                                 "$4 = $3.CreatePoint 21 10 0\n"
                                                 "$2.SetNoteAnnotation \"SEE NOTE\" $4\n"
                                                 "$5 = $2.GetNoteAnnotation\n"
                                                 "$6 = $1.GetModel\n"
                                                 "$7 = $6.GetSketchManager\n"
                                                 "$7.MoveEntities 5 -5 0 [$5]\n"
                                                 "$2.GetVertexCoordinate 2\n"
                                                 "$2.GetVertexCoordinate 1\n"
                                                 "$7.CopyEntities 0 40 0 [] [$2 $5]\n"
                                                 "$7.CopyEntities 0 80 0 [] [$2]\n"
                                                 "$7.MoveEntities 0 -100 0 [$5 $2]\n"
                                                 "$2.GetVertexCoordinate 2\n"
                                                 "$2.GetVertexCoordinate 1\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(handles[0], saved));
  // Moving the note by 5 -5 takes the last vertex from 20 10 to 25 5, while vertex 1 stays at 10
  // 10. The final move by -100 then covers the whole leader: the last vertex goes from 5 to -95
  // and vertex 1 from 10 to -90. Were the end moved both by the note and with the leader, it would
  // read -195.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 61 @61"),
                             QStringLiteral("GetMathUtility 1 @74"),
                             QStringLiteral("CreatePoint 1 @76"),
                             QStringLiteral("SetNoteAnnotation 1"),
                             QStringLiteral("GetNoteAnnotation 1 @30"),
                             QStringLiteral("GetModel 1 @3"),
                             QStringLiteral("GetSketchManager 1 @12"),
                             QStringLiteral("MoveEntities 1"),
                             QStringLiteral("GetVertexCoordinate 1 25 5 0"),
                             QStringLiteral("GetVertexCoordinate 1 10 10 0"),
                             QStringLiteral("CopyEntities 1"),
                             QStringLiteral("CopyEntities 1"),
                             QStringLiteral("MoveEntities 1"),
                             QStringLiteral("GetVertexCoordinate 1 25 -95 0"),
                             QStringLiteral("GetVertexCoordinate 1 10 -90 0"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('\n')).toStdString();

  // The locked leader is left out, as it has no part in this test, and the other three are sorted
  // by the height of their first vertex, which a moving note does not change. For each leader the
  // script prints its last vertex, the place of its note, whether that note lists the leader as a
  // reactor, and how many leaders the note lists in all. Rounding to six places keeps small
  // floating point differences out of the comparison.
  const QStringList facts = python(
    QStringLiteral("import ezdxf\n"
                   "doc = ezdxf.readfile('%1')\n"
                   "print('errors', len(doc.audit().errors))\n"
                   "leaders = sorted((l for l in doc.modelspace().query('LEADER') if l.dxf.layer != 'LOCKED'),\n"
                   "                 key=lambda l: l.vertices[0][1])\n"
                   "notes = {m.dxf.handle: m for m in doc.modelspace().query('MTEXT')}\n"
                   "for l in leaders:\n"
                   "    n = notes.get(l.dxf.get('annotation_handle'))\n"
                   "    mine = [h for h in n.reactors if doc.entitydb[h].dxftype() == 'LEADER'] if n else []\n"
                   "    print(tuple(round(v, 6) for v in l.vertices[-1]), tuple(round(v, 6) for v in n.dxf.insert),\n"
                   "          l.dxf.handle in mine, len(mine))\n"
                   "print('notes', len(notes))\n")
      .arg(saved));
  // First vertices at heights -100, 40 and 80 give the order: source, copy with note, copy
  // without. The source ends at -95 beside its note, which lists 2 leaders. The copy made with its
  // note ends at 5 + 40 = 45, and its own note lists 1, so the last move passed it by. The copy
  // made alone ended at 5 + 80 = 85 and was not named in that move, yet its end is at 85 - 100 =
  // -15, because the shared note at -95 took it along. Notes 2 shows that copying the leader alone
  // made no third note.
  const QStringList want{QStringLiteral("errors 0"),
                         QStringLiteral("(25.0, -95.0, 0.0) (26.0, -95.0, 0.0) True 2"),
                         QStringLiteral("(25.0, 45.0, 0.0) (26.0, 45.0, 0.0) True 1"),
                         QStringLiteral("(25.0, -15.0, 0.0) (26.0, -95.0, 0.0) True 2"),
                         QStringLiteral("notes 2")};
  EXPECT_EQ(facts, want) << facts.join(QLatin1Char('\n')).toStdString();
}

} // namespace
