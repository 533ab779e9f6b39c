// Blocks, external references, pictures, faces, solids, traces, meshes,
// rich lines and shapes placed through the APITEST probe in real headless
// runs on drawings ezdxf writes (R2010, millimetres): the probe's answers,
// then the saved drawing read back and audited by ezdxf.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

// Places things in a drawing through scripted calls and compares both the answers and what ezdxf
// reads back. SetUp writes the input files into the run's folder, probe() starts the program on
// one of the drawings and filters its output down to the answers, and saved() audits saved.dxf and
// runs a test's own Python on it. A script must therefore save under that name before saved() is
// called. This function makes googletest print a QString as readable text in failures; it stands
// outside the unnamed namespace because googletest looks for it in the namespace of the argument's
// type.
void PrintTo(QString const& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Gives every test the same set of files, which the calls name by relative path. Several names are
// chosen for a rule: a dot inside the base name, one file name in two folders, and a folder that
// ends in .dxf.
class SketchInsertsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A fatal failure inside Install returns from Install alone, so SetUp has to ask for it and
    // stop before it writes files for a run that can't work.
    VqApiProbe::Install(run);
    if (HasFatalFailure())
      return;
    // The drawing; the block file Bolt.dxf (a line in millimetres); two
    // drawings named Plan.rev.dxf in two folders, and one named like the
    // drawing itself; a shape file of the shapes BOX (1) and ARROW (2),
    // compiled, named by the style SHAPES.
    python(QStringLiteral(
      "import ezdxf, os, struct\n"
      "def drawing(path, lines):\n"
      "    d = ezdxf.new('R2010', units=4)\n"
      "    for a, b in lines:\n"
      "        d.modelspace().add_line(a, b)\n"
      "    d.saveas(path)\n"
      "os.makedirs('plans', exist_ok=True)\n"
      "os.makedirs('other', exist_ok=True)\n"
      "os.makedirs('folder.dxf', exist_ok=True)\n"
      "drawing('Bolt.dxf', [((0, 0), (5, 0))])\n"
      "drawing('plans/Plan.rev.dxf', [((0, 0), (100, 0))])\n"
      "drawing('other/Plan.rev.dxf', [((0, 0), (0, 100))])\n"
      "drawing('other/main.dxf', [((0, 0), (1, 1))])\n"
      "open('plans/notes.txt', 'w').write('no drawing')\n"
      "shapes = [(1, b'BOX\\x00' + bytes([1, 0x14, 0x10, 0x1c, 0x18, 0])),\n"
      "          (2, b'ARROW\\x00' + bytes([1, 0x24, 0]))]\n"
      "head = b'AutoCAD-86 shapes 1.0\\r\\n\\x1a' + struct.pack('<HHH', 1, 2, len(shapes))\n"
      "index = b''.join(struct.pack('<HH', n, len(d)) for n, d in shapes)\n"
      "open('marks.shx', 'wb').write(head + index + b''.join(d for n, d in shapes))\n"
      "doc = ezdxf.new('R2010', units=4)\n"
      "doc.header['$DIMASSOC'] = 2\n"
      "doc.header['$FILLETRAD'] = 2.0\n"
      "doc.styles.new('SHAPES', dxfattribs={'font': os.path.abspath('marks.shx'), 'flags': 1})\n"
      "doc.saveas('main.dxf')\n"));
    // Width and height differ, so a picture placed with its sides swapped would show in the sizes
    // read back.
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // 4000 dots a metre: a pixel is 0.25 mm.
    photo.setDotsPerMeterX(4000);
    // Both axes carry the same resolution, so the pixels are square and the expected size follows
    // from one factor: 40 and 20 pixels of 0.25 mm give 10 and 5 mm.
    photo.setDotsPerMeterY(4000);
    ASSERT_TRUE(photo.save(run.filePath(QStringLiteral("photo.rev.png"))));
  }

  // Runs the program once on the drawing and returns the answers without their prefix, one per
  // call. The optional result hands out the whole run, so that a test can print its description
  // when a comparison fails.
  QStringList probe(QString const& calls, JxTest::RunResult* result = nullptr,
                    QString const& drawing = QStringLiteral("main.dxf"))
  {
    // The APITEST command finds its calls through this variable, which has to be set before the
    // program starts, since a process receives its environment at that moment.
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
    const JxTest::RunResult r = run.runScript(run.filePath(drawing), QStringLiteral("APITEST\n_EXIT\n"));
    // An EXPECT, since googletest's fatal assertions can't be used in a function that returns a
    // value. The answers printed up to then are still collected, which shows how far the script
    // came.
    EXPECT_TRUE(r.ended()) << r.describe();
    if (result)
      *result = r;
    // The program prints other text as well, so lines count as answers by their prefix, whose
    // length is the 8 cut off. Trimming also removes a carriage return at the end of the line.
    QStringList lines;
    for (QString const& line : r.out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }

  // Works in the run's folder like the program, so the files that SetUp and the tests write by
  // bare name are the ones the calls meet.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // The saved drawing, audited: "audit <errors> <cli says clean>" first.
  QStringList saved(QString const& body)
  {
    // The body is appended to this script and can use doc, msp and r. Here r returns a tuple, so
    // points print as "(10.0, 0.0, 0.0)"; adding 0.0 turns a negative zero into a plain one. The
    // command line's audit is judged by its message, so a sound drawing starts with "audit 0
    // True".
    return python(QStringLiteral("import ezdxf, subprocess, sys\n"
                                 "doc = ezdxf.readfile('saved.dxf')\n"
                                 "auditor = doc.audit()\n"
                                 "cli = subprocess.run([sys.executable, '-m', 'ezdxf', 'audit', 'saved.dxf'],\n"
                                 "                     capture_output=True, text=True)\n"
                                 "print('audit', len(auditor.errors), 'No errors found.' in cli.stdout)\n"
                                 "msp = doc.modelspace()\n"
                                 "r = lambda v: tuple(round(c, 9) + 0.0 for c in v)\n") +
                  body);
  }

  JxTest::ProgramRun run;
};

// Three calls and so three answers: a test's own answers start at index 3, and its own names at
// $4.
const char* kOpen = "$1 = app.GetActiveDocument\n$2 = $1.GetModel\n$3 = $2.GetSketchManager\n";

// The extents a sketch manager gives are the drawing's EXTMIN and EXTMAX as
// its header holds them, for the model's manager and every sheet's alike,
// however far they lie from what the spaces hold.
TEST_F(SketchInsertsRun, TheBoundingBoxIsTheDrawingsHeaderExtents)
{
  python(QStringLiteral(
    "import ezdxf\n"
    "d = ezdxf.new('R2010')\n"
    "d.modelspace().add_line((0, 0), (30, 0))\n"
    "d.layouts.get('Layout1').add_circle((1, 1), 1)\n"
    "d.layouts.new('Sheet2')\n"
    "d.saveas('extents.dxf')\n"
    "text = open('extents.dxf').read()\n"
    "for name, values in (('EXTMIN', ('-123.5', '-7.25', '1.5')), ('EXTMAX', ('456.75', '89.5', '2.5'))):\n"
    "    at = text.index('$' + name + '\\n')\n"
    "    head, rest = text[:at], text[at:].split('\\n')\n"
    "    rest[2], rest[4], rest[6] = values\n"
    "    text = head + '\\n'.join(rest)\n"
    "open('extents.dxf', 'w').write(text)\n"));
  JxTest::RunResult r;
  // The answers wanted are at 3, 6 and 8: three of the opening, the model's box, then the sheets,
  // and for either sheet its sketch manager followed by its box.
  const QStringList lines = probe(QString::fromLatin1(kOpen) + QStringLiteral("$3.GetBoundingBox\n"
                                                                               "$4 = $1.GetSheets\n"
                                                                               "$5 = $4[1].GetSketchManager\n"
                                                                               "$5.GetBoundingBox\n"
                                                                               "$6 = $4[2].GetSketchManager\n"
                                                                               "$6.GetBoundingBox\n"),
                                  &r, QStringLiteral("extents.dxf"));
  const QString extents = QStringLiteral("GetBoundingBox 1 -123.5 -7.25 1.5 456.75 89.5 2.5");
  // Fatal, because the lines below read fixed positions of the list.
  ASSERT_EQ(lines.size(), 9) << r.describe();
  EXPECT_EQ(lines[3], extents);
  EXPECT_EQ(lines[6], extents);
  EXPECT_EQ(lines[8], extents);
}

// Takes references and pictures through accepted and refused calls in one run, so the saved
// drawing also shows that the refused ones left nothing behind.
TEST_F(SketchInsertsRun, BlocksReferencesAndPicturesLandAndReadBack)
{
  JxTest::RunResult r;
  // The order matters: the first call reads Bolt from its file, and the second can then name it as
  // a block of the drawing. Plan.rev.dxf is attached twice from one folder and once from another
  // to show when a block is shared. The second picture is detached again while the first still
  // uses the same file.
  const QStringList lines = probe(
    QString::fromLatin1(kOpen) +
      QStringLiteral("$3.InsertBlock \"%1\" 10 0 0 2 0\n"
                     "$3.InsertBlock2 \"Bolt\" 20 0 0 1 2 1 0\n"
                     "$3.InsertExternalReference \"plans/Plan.rev.dxf\" 50 0 0 1 0\n"
                     "$3.InsertExternalReference \"plans/Plan.rev.dxf\" 60 0 0 1 0\n"
                     "$3.InsertExternalReference \"other/Plan.rev.dxf\" 70 0 0 1 0\n"
                     "$3.InsertExternalReference \"other/main.dxf\" 0 0 0 1 0\n"
                     "$3.InsertExternalReference \"folder.dxf\" 0 0 0 1 0\n"
                     "$3.InsertExternalReference \"plans/notes.txt\" 0 0 0 1 0\n"
                     "$3.InsertExternalReference \"plans/none.dxf\" 0 0 0 1 0\n"
                     "$4 = $3.InsertPicture \"photo.rev.png\" 0 50 0 1 0\n"
                     "$5 = $3.InsertPicture \"photo.rev.png\" 0 80 0 1 0\n"
                     "$3.InsertPicture \"missing.png\" 0 0 0 1 0\n"
                     "$3.InsertEmbeddedObjectFromFile \"photo.rev.png\" 0 0\n"
                     "$3.DetachReferenceImage $5\n"
                     "$1.SaveAs \"%2\" 8\n")
        .arg(run.filePath(QStringLiteral("Bolt.dxf")), run.filePath(QStringLiteral("saved.dxf"))),
    &r);
  // An accepted insert answers 1 and an @ number that depends on what was made: the same for
  // blocks and external references, another for pictures. A refused one answers 0 and null.
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetModel 1 @3"),
    QStringLiteral("GetSketchManager 1 @12"),
    QStringLiteral("InsertBlock 1 @7"),
    // The uniform scale of the definition Bolt read from the file: none is
    // asked for, so (1, 2, 1) is drawn.
    QStringLiteral("InsertBlock2 1 @7"),
    QStringLiteral("InsertExternalReference 1 @7"),
    QStringLiteral("InsertExternalReference 1 @7"),
    QStringLiteral("InsertExternalReference 1 @7"),
    // The drawing's own name, a folder, another suffix, no file.
    QStringLiteral("InsertExternalReference 0 null"),
    QStringLiteral("InsertExternalReference 0 null"),
    QStringLiteral("InsertExternalReference 0 null"),
    QStringLiteral("InsertExternalReference 0 null"),
    QStringLiteral("InsertPicture 1 @13"),
    QStringLiteral("InsertPicture 1 @13"),
    QStringLiteral("InsertPicture 0 null"),
    QStringLiteral("InsertEmbeddedObjectFromFile 0 null"),
    QStringLiteral("DetachReferenceImage 1 1"),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines, expected) << r.describe();

  // The size of an image is stored as the vector of a single pixel, so u_pixel is multiplied by
  // the 40 pixels of the width and v_pixel by the 20 of the height. The text of the body uses os,
  // which saved() does not import, hence the line put in front.
  const QStringList found = saved(QStringLiteral(
    "for i in msp.query('INSERT'):\n"
    "    b = doc.blocks.get(i.dxf.name)\n"
    "    print('insert', i.dxf.name, r(i.dxf.insert), r((i.dxf.xscale, i.dxf.yscale, i.dxf.zscale)),\n"
    "          b.block.is_xref, os.path.basename(b.block.dxf.xref_path) if b.block.is_xref else '')\n"
    "for i in msp.query('IMAGE'):\n"
    "    d = doc.entitydb[i.dxf.image_def_handle]\n"
    "    print('image', r(i.dxf.insert), r(i.dxf.image_size), r(i.dxf.u_pixel * 40), r(i.dxf.v_pixel * 20))\n"
    "images = doc.rootdict['ACAD_IMAGE_DICT']\n"
    "print('definitions', sorted(images.keys()), [os.path.basename(images[k].dxf.filename) for k in images.keys()])\n")
    .prepend(QStringLiteral("import os\n")));
  // Five inserts remain of the nine block and reference calls, and one image of the three picture
  // calls. The blank after False belongs to the text: print sets it before the empty path of a
  // block that is no external reference. The dictionary key drops just the last suffix, so
  // photo.rev.png becomes photo.rev.
  const QStringList wanted{
    QStringLiteral("audit 0 True"),
    QStringLiteral("insert Bolt (10.0, 0.0, 0.0) (2.0, 2.0, 2.0) False "),
    QStringLiteral("insert Bolt (20.0, 0.0, 0.0) (1.0, 2.0, 1.0) False "),
    QStringLiteral("insert Plan.rev (50.0, 0.0, 0.0) (1.0, 1.0, 1.0) True Plan.rev.dxf"),
    QStringLiteral("insert Plan.rev (60.0, 0.0, 0.0) (1.0, 1.0, 1.0) True Plan.rev.dxf"),
    // The same name in another folder: a block of its own.
    QStringLiteral("insert Plan.rev_2 (70.0, 0.0, 0.0) (1.0, 1.0, 1.0) True Plan.rev.dxf"),
    // The picture's file gives its resolution: 40 by 20 pixels of 0.25 mm
    // are 10 by 5 units of the drawing in millimetres at scale 1.
    QStringLiteral("image (0.0, 50.0, 0.0) (40.0, 20.0, 0.0) (10.0, 0.0, 0.0) (0.0, 5.0, 0.0)"),
    // The detached picture's definition stays: the other picture shows it.
    QStringLiteral("definitions ['photo.rev'] ['photo.rev.png']"),
  };
  EXPECT_EQ(found, wanted);
}

// Covers both sides of inserting a block with attributes: the new reference gets its attributes
// from the definitions, and a reference that was there before is brought in line with them.
TEST_F(SketchInsertsRun, ABlockWithAttributeDefinitionsComesWithItsAttributesAndOthersStayInLine)
{
  // Tag.dxf: a line and the definition NO (default "0") at (1, 2); the
  // drawing already holds a reference of a block Tag whose attribute NO
  // reads 7, and an attribute OLD the block no longer defines.
  python(QStringLiteral("import ezdxf\n"
                        "d = ezdxf.new('R2010', units=4)\n"
                        "d.modelspace().add_line((0, 0), (5, 0))\n"
                        "d.modelspace().add_attdef('NO', (1, 2), text='0', dxfattribs={'height': 1})\n"
                        "d.saveas('Tag.dxf')\n"
                        "doc = ezdxf.readfile('main.dxf')\n"
                        "b = doc.blocks.new('Tag')\n"
                        "b.add_line((0, 0), (5, 0))\n"
                        "b.add_attdef('NO', (1, 2), text='0', dxfattribs={'height': 1})\n"
                        "i = doc.modelspace().add_blockref('Tag', (50, 0))\n"
                        "i.add_attrib('NO', '7', (51, 2))\n"
                        "i.add_attrib('OLD', 'gone', (51, 4))\n"
                        "doc.saveas('main.dxf')\n"));
  JxTest::RunResult r;
  // The block is inserted at (10, 0) with scale 2, which also has to reach the attribute's
  // position and height.
  const QStringList lines =
    probe(QString::fromLatin1(kOpen) + QStringLiteral("$3.InsertBlock \"Tag\" 10 0 0 2 0\n"
                                                      "$1.SaveAs \"%1\" 8\n")
                                         .arg(run.filePath(QStringLiteral("saved.dxf"))),
          &r);
  // Three answers of the opening, the insert and the save; fatal because lines[3] is read next.
  ASSERT_EQ(lines.size(), 5) << r.describe();
  EXPECT_EQ(lines[3], QStringLiteral("InsertBlock 1 @7"));
  // Sorted by x, so the new reference at 10 comes before the older one at 50, whatever their order
  // in the file.
  const QStringList found = saved(QStringLiteral(
    "for i in sorted(msp.query('INSERT'), key=lambda i: i.dxf.insert.x):\n"
    "    print(i.dxf.name, r(i.dxf.insert), [(a.dxf.tag, a.dxf.text, r(a.dxf.insert), a.dxf.height) for a in i.attribs])\n"));
  // The definition at (1, 2) with height 1 lands at 10 + 2 * 1 = 12 and 2 * 2 = 4 with height 2,
  // and carries the default text. The older reference keeps its own text 7 and its place, but
  // loses OLD, which has no definition in the block.
  const QStringList wanted{
    QStringLiteral("audit 0 True"),
    QStringLiteral("Tag (10.0, 0.0, 0.0) [('NO', '0', (12.0, 4.0, 0.0), 2.0)]"),
    QStringLiteral("Tag (50.0, 0.0, 0.0) [('NO', '7', (51.0, 2.0, 0.0), 1.0)]"),
  };
  EXPECT_EQ(found, wanted);
}

// Pairs most inserts with a call whose numbers don't fit together, to show that the counts are
// checked before something is made.
TEST_F(SketchInsertsRun, FacesSolidsMeshesRichLinesAndShapesLandAndReadBack)
{
  JxTest::RunResult r;
  // The refusals by their numbers: the second face has 9 coordinates for four corners, the second
  // polygon mesh 15 where 2 by 3 points need 18, the second poly-face mesh names vertex 5 of 4,
  // and the second rich line has 7 values, which is no whole number of points. The shape is asked
  // for as "box" although the file holds BOX, so the case of the letters does not matter.
  const QStringList lines = probe(
    QString::fromLatin1(kOpen) +
      QStringLiteral("$3.InsertFace [0 0 0 1 0 0 1 1 0 0 1 0] 1 0 1 0\n"
                     "$3.InsertFace [0 0 0 1 0 0 1 1 0] 1 1 1 1\n"
                     "$3.InsertSolid [0 0 0 2 0 0 0 2 0 2 2 0]\n"
                     "$3.InsertTrace [5 0 0 6 0 0 5 1 0 6 1 0]\n"
                     "$3.InsertPolygonMesh 2 3 [0 0 0 1 0 0 2 0 0 0 1 0 1 1 1 2 1 0]\n"
                     "$3.InsertPolygonMesh 2 3 [0 0 0 1 0 0 2 0 0 0 1 0 1 1 1]\n"
                     "$3.InsertPolyFaceMesh 5 [0 0 0 2 0 0 3 2 0 1 3 0 -1 2 0] [5] [1 2 3 4 5]\n"
                     "$3.InsertPolyFaceMesh 4 [0 0 0 1 0 0 1 1 0 0 1 0] [4] [1 2 3 5]\n"
                     "$3.InsertPolyFaceMesh 4 [0 0 0 1 0 0 1 1 0 0 1 0] [3 3] [1 2 3 1 3 4]\n"
                     "$3.InsertPolyFaceMesh 4 [0 0 0 1 0 0 1 1 0] [3] [1 2 3]\n"
                     "$3.InsertRichLine [0 0 0 10 0 0 10 10 0] 2 1 \"Standard\" 0\n"
                     "$3.InsertRichLine [0 0 0 1 2 0 3] 2 1 \"Standard\" 0\n"
                     "$3.InsertShape \"box\" 5 5 0 2 0\n"
                     "$3.InsertShape \"none\" 5 5 0 2 0\n"
                     "$1.SaveAs \"%1\" 8\n")
        .arg(run.filePath(QStringLiteral("saved.dxf"))),
    &r);
  const QStringList expected{
    QStringLiteral("GetActiveDocument 1 @2"),
    QStringLiteral("GetModel 1 @3"),
    QStringLiteral("GetSketchManager 1 @12"),
    QStringLiteral("InsertFace 1 @67"),
    QStringLiteral("InsertFace 0 null"),
    QStringLiteral("InsertSolid 1 @68"),
    QStringLiteral("InsertTrace 1 @111"),
    QStringLiteral("InsertPolygonMesh 1 @69"),
    QStringLiteral("InsertPolygonMesh 0 null"),
    QStringLiteral("InsertPolyFaceMesh 1 @70"),
    QStringLiteral("InsertPolyFaceMesh 0 null"),
    QStringLiteral("InsertPolyFaceMesh 1 @70"),
    // Fewer coordinates than vertices.
    QStringLiteral("InsertPolyFaceMesh 0 null"),
    QStringLiteral("InsertRichLine 1 @39"),
    QStringLiteral("InsertRichLine 0 null"),
    QStringLiteral("InsertShape 1 @100"),
    QStringLiteral("InsertShape 0 null"),
    QStringLiteral("SaveAs 1 0"),
  };
  EXPECT_EQ(lines, expected) << r.describe();

  // A triangle's record may lack the fourth vertex; get() with 0 as default gives it the same form
  // as a face of four. The count of faces and of multilines shows that the refused calls added
  // none.
  const QStringList found = saved(QStringLiteral(
    "f = msp.query('3DFACE')\n"
    "print('faces', len(f), f[0].dxf.invisible)\n"
    "s = msp.query('SOLID')[0]\n"
    "print('solid', [r(s.dxf.get(k)) for k in ('vtx0', 'vtx1', 'vtx2', 'vtx3')])\n"
    "t = msp.query('TRACE')[0]\n"
    "print('trace', [r(t.dxf.get(k)) for k in ('vtx0', 'vtx1', 'vtx2', 'vtx3')])\n"
    "for p in msp.query('POLYLINE'):\n"
    "    if p.is_polygon_mesh:\n"
    "        print('mesh', p.dxf.m_count, p.dxf.n_count, [r(v.dxf.location) for v in p.vertices])\n"
    "    else:\n"
    "        print('pface', [tuple(v.dxf.get(k, 0) for k in ('vtx0', 'vtx1', 'vtx2', 'vtx3'))\n"
    "                        for v in p.vertices if v.is_face_record])\n"
    "m = msp.query('MLINE')\n"
    "print('mline', len(m), m[0].dxf.justification, m[0].dxf.style_name, [r(v.location) for v in m[0].vertices])\n"
    "print('shape', [(e.dxf.name, r(e.dxf.insert), e.dxf.size) for e in msp.query('SHAPE')])\n"));
  // A face record holds at most four vertices, so the face of five is split into 1 2 3 4 and 4 5
  // 1. A negative index hides the edge that starts there: -4 hides the edge from 4 to 1 in the
  // first part and -1 the same edge in the second, so the cut does not show. The two triangles
  // were given as separate faces and keep all their edges visible.
  const QStringList wanted{
    QStringLiteral("audit 0 True"),
    // Edges 1 and 3 (from 0) hidden: bits 2 and 8.
    QStringLiteral("faces 1 10"),
    QStringLiteral("solid [(0.0, 0.0, 0.0), (2.0, 0.0, 0.0), (0.0, 2.0, 0.0), (2.0, 2.0, 0.0)]"),
    QStringLiteral("trace [(5.0, 0.0, 0.0), (6.0, 0.0, 0.0), (5.0, 1.0, 0.0), (6.0, 1.0, 0.0)]"),
    QStringLiteral("mesh 2 3 [(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (2.0, 0.0, 0.0), (0.0, 1.0, 0.0), (1.0, 1.0, 1.0), "
                   "(2.0, 1.0, 0.0)]"),
    QStringLiteral("pface [(1, 2, 3, -4), (4, 5, -1, 0)]"),
    QStringLiteral("pface [(1, 2, 3, 0), (1, 3, 4, 0)]"),
    QStringLiteral("mline 1 1 Standard [(0.0, 0.0, 0.0), (10.0, 0.0, 0.0), (10.0, 10.0, 0.0)]"),
    QStringLiteral("shape [('box', (5.0, 5.0, 0.0), 2.0)]"),
  };
  EXPECT_EQ(found, wanted);
}

} // namespace
