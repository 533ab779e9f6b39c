// The dimension, line and text style managers and their styles through
// the APITEST probe in the program run headless on a drawing ezdxf
// writes: creation (a new dimension style equal to the current one), line
// types loaded from a line-type file beside the drawing (simple and with
// text), the names the styles refuse, the style properties' limits, the
// current styles; what was saved, as ezdxf reads it (audit clean).
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

// Each test here follows the same path: it has ezdxf write a drawing into the run's folder, hands
// the program a script of interface calls, compares the answer lines one by one, and mostly has
// ezdxf read back what SaveAs wrote. The answers show what a caller of the interface is told, the
// second reading shows what the drawing really holds. GoogleTest builds a new fixture object for
// each test, so a test must write for itself the files it needs.
class StyleRun : public ::testing::Test {
protected:
  // This runs before the test body, so the probe is in place before the first call of probe.
  void SetUp() override { VqApiProbe::Install(run); }

  // The script has one call per line; "$n =" keeps a result under a number for later lines, and
  // "$n" as an argument or before a dot uses it. Each call gives one answer line, in order, with
  // or without an assignment: the method's name, its return value, then the values it hands back,
  // an object as "@" and its type number or as null. "CreateDimensionStyle 1 @36 2" is thus a call
  // that succeeded, handed back a dimension style and set its status to 2.
  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  // Returns what the code prints, one list entry per line. The code works in the run's folder:
  // drawing() saves styles.dxf by its bare name and then finds it under run.filePath, so both
  // sides have to use the same file names.
  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // Only the drawing's path is returned; my.lin and notes.txt are side products that the tests
  // reach through run.filePath. A test that loads from my.lin therefore has to call this first,
  // even where it wouldn't need the drawing. A drawing made by ezdxf without its setup option has
  // none of the line types named in my.lin, so a load by name has to go to the file.
  QString drawing()
  {
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.new('R2010')\n"
                          "doc.modelspace().add_line((0, 0), (10, 0))\n"
                          "doc.saveas('styles.dxf')\n"));
    // The three entries are three cases: a plain pattern, a pattern with a text between its
    // dashes, and a name whose pattern line is missing. BROKEN has to stay last, since a further
    // entry behind it would put another line where its pattern is looked for.
    run.writeFile(QStringLiteral("my.lin"),
                  QStringLiteral(";; line types of the test\n"
                                 "*DASHDOT2X,Dash dot (2x) __ . __ . __\n"
                                 "A,1.0,-0.5,0.0,-0.5\n"
                                 "*GASLINE,Gas line ----GAS----\n"
                                 "A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n"
                                 "*BROKEN,no pattern follows\n"));
    // A readable file that holds no line type at all, for a load that must not depend on the
    // file's contents.
    run.writeFile(QStringLiteral("notes.txt"), QStringLiteral("just some text\n"));
    return run.filePath(QStringLiteral("styles.dxf"));
  }

  JxTest::ProgramRun run;
};

// The dimension style manager: a new style twice (the second answers the
// same object as existing), the list, a copy of the current style's
// settings; the line style manager: a load twice (both a success), a name
// the file lacks, a text file; description, rename and activation; the
// built-in Continuous refuses a new name, another style refuses the name
// Continuous; the text style manager and a text style's limits.
TEST_F(StyleRun, ManagersCreateLoadRenameAndActivate)
{
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // The order of the calls matters. DD2 is made current before its removal is tried, so the
  // removal meets a style in use, while GASLINE is not current and goes. DASHDOT2X is asked of
  // notes.txt only after my.lin has given it to the drawing. The accepted put_Angle 0.2 comes
  // after the limits, so that 0.2 is what gets saved. %1 is my.lin, %2 is notes.txt and %3 the
  // drawing to save; one arg call fills all three, so a percent sign in a path is not taken for a
  // marker.
  const QStringList lines = probe(
    drawing(), QStringLiteral("$1 = app.GetActiveDocument\n"
                              "$2 = $1.GetDimensionStyleManager\n"
                              "$3 = $2.CreateDimensionStyle \"Arch\"\n"
                              "$4 = $2.CreateDimensionStyle \"Arch\"\n"
                              "$3.IsSame $4\n"
                              "$5 = $2.GetDimensionStyles\n"
                              "$5[1].get_Name\n"
                              "$2.RemoveDimensionStyle \"Standard\"\n"
                              "$6 = $1.GetLineStyleManager\n"
                              "$7 = $6.LoadLineStyle \"DASHDOT2X\" \"%1\"\n"
                              "$6.LoadLineStyle \"dashdot2x\" \"%1\"\n"
                              "$6.LoadLineStyle \"NOPE\" \"%1\"\n"
                              "$6.LoadLineStyle \"DASHDOT2X\" \"%2\"\n"
                              "$6.LoadLineStyle \"BROKEN\" \"%1\"\n"
                              "$8 = $6.LoadLineStyle \"GASLINE\" \"%1\"\n"
                              "$7.get_Description\n"
                              "$7.put_Description \"Twice as long\"\n"
                              "$7.Rename \"DD2\"\n"
                              "$7.Rename \"\"\n"
                              "$7.Activate\n"
                              "$9 = $6.GetLineStyle \"Continuous\"\n"
                              "$9.Rename \"Solid\"\n"
                              "$7.Rename \"Continuous\"\n"
                              "$6.GetActiveLineStyle\n"
                              "$6.RemoveLineStyle \"DD2\"\n"
                              "$6.RemoveLineStyle \"GASLINE\"\n"
                              "$10 = $1.GetTextStyleManager\n"
                              "$11 = $10.CreateTextStyle \"Notes2\"\n"
                              "$10.CreateTextStyle \"notes2\"\n"
                              "$11.put_Angle 1.5\n"
                              "$11.put_Angle 0.2\n"
                              "$11.put_Angle -1.4835298641951802\n"
                              "$11.put_Angle 0.2\n"
                              "$11.put_Spacing 0\n"
                              "$11.put_Spacing 0.8\n"
                              "$11.put_Height -1\n"
                              "$11.put_Height 0\n"
                              "$11.put_Backwards 1\n"
                              "$11.put_Backwards 0\n"
                              "$11.get_Backwards\n"
                              "$11.put_UpsideDown 1\n"
                              "$11.put_Font \"romans.shx\"\n"
                              "$11.get_TextStyleFontType\n"
                              "$11.put_BigFont \"bigfont.shx\"\n"
                              "$11.get_TextStyleFontType\n"
                              "$11.SetFontParameters \"Arial\" 1 0 0 34\n"
                              "$11.GetFontParameters\n"
                              "$11.put_Font \"arial.ttf\"\n"
                              "$11.get_TextStyleFontType\n"
                              "$11.Activate\n"
                              "$11.Rename \"Standard\"\n"
                              "$12 = $10.GetTextStyle \"Standard\"\n"
                              "$12.Rename \"Plain\"\n"
                              "$10.GetActiveTextStyle\n"
                              "$1.SaveAs \"%3\" 8\n")
                .arg(run.filePath(QStringLiteral("my.lin")), run.filePath(QStringLiteral("notes.txt")), saved));
  // One entry for each script line, at the same place, so a call added above needs its answer
  // added here. The last number of Rename tells the cases apart: 1 is done, 2 is a name already
  // taken, 3 is a refusal for the name or the style itself, as with the empty name or a new name
  // for Continuous. An angle of 1.5 is refused and -1.4835298641951802, which is 85 degrees, still
  // passes. "dashdot2x" and "notes2" find the styles spelled otherwise, since names are compared
  // without regard to case.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetDimensionStyleManager 1 @37"),
                             QStringLiteral("CreateDimensionStyle 1 @36 1"),
                             QStringLiteral("CreateDimensionStyle 1 @36 2"),
                             QStringLiteral("IsSame 1"),
                             QStringLiteral("GetDimensionStyles 1 [@36 @36]"),
                             QStringLiteral("get_Name 1 \"Arch\""),
                             QStringLiteral("RemoveDimensionStyle 0 0"),
                             QStringLiteral("GetLineStyleManager 1 @102"),
                             QStringLiteral("LoadLineStyle 1 @101 1"),
                             QStringLiteral("LoadLineStyle 1 @101 1"),
                             QStringLiteral("LoadLineStyle 0 null 3"),
                             QStringLiteral("LoadLineStyle 1 @101 1"), // the drawing has it by now
                             QStringLiteral("LoadLineStyle 0 null 3"),
                             QStringLiteral("LoadLineStyle 1 @101 1"),
                             QStringLiteral("get_Description 1 \"Dash dot (2x) __ . __ . __\""),
                             QStringLiteral("put_Description 1"),
                             QStringLiteral("Rename 1 1"),
                             QStringLiteral("Rename 0 3"),
                             QStringLiteral("Activate 1"),
                             QStringLiteral("GetLineStyle 1 @101"),
                             QStringLiteral("Rename 0 3"),
                             QStringLiteral("Rename 0 2"),
                             QStringLiteral("GetActiveLineStyle 1 @101"),
                             QStringLiteral("RemoveLineStyle 0 0"), // current: in use
                             QStringLiteral("RemoveLineStyle 1 1"),
                             QStringLiteral("GetTextStyleManager 1 @34"),
                             QStringLiteral("CreateTextStyle 1 @35 1"),
                             QStringLiteral("CreateTextStyle 1 @35 2"),
                             QStringLiteral("put_Angle 0"),
                             QStringLiteral("put_Angle 1"),
                             QStringLiteral("put_Angle 1"),
                             QStringLiteral("put_Angle 1"),
                             QStringLiteral("put_Spacing 0"),
                             QStringLiteral("put_Spacing 1"),
                             QStringLiteral("put_Height 0"),
                             QStringLiteral("put_Height 1"),
                             QStringLiteral("put_Backwards 1"),
                             QStringLiteral("put_Backwards 1"),
                             QStringLiteral("get_Backwards 1 0"),
                             QStringLiteral("put_UpsideDown 1"),
                             QStringLiteral("put_Font 1"),
                             QStringLiteral("get_TextStyleFontType 1 2"),
                             QStringLiteral("put_BigFont 1"),
                             QStringLiteral("get_TextStyleFontType 1 3"),
                             QStringLiteral("SetFontParameters 1"),
                             QStringLiteral("GetFontParameters 1 \"Arial\" 1 0 0 34"),
                             QStringLiteral("put_Font 1"),
                             QStringLiteral("get_TextStyleFontType 1 1"),
                             QStringLiteral("Activate 1"),
                             QStringLiteral("Rename 0 2"),
                             QStringLiteral("GetTextStyle 1 @35"),
                             QStringLiteral("Rename 0 3"),
                             QStringLiteral("GetActiveTextStyle 1 @35"),
                             QStringLiteral("SaveAs 1 0")};
  // An EXPECT and not an ASSERT, so the saved drawing is still read when an answer differs, and
  // one run shows both sides of a failure.
  EXPECT_EQ(lines, expected);

  // The names are compared in upper case, so a leftover DASHDOT2X or GASLINE would show up in
  // whatever case it was written. Code 49 picks the dash lengths out of the pattern. For the font
  // face ezdxf gives the family, then the italic and the bold flag; the script set one of the two,
  // so they have to differ. Arch is compared with Standard key by key, which works only as long as
  // Standard stays in the drawing.
  const QStringList read = python(QStringLiteral(
    "import ezdxf, math\n"
    "from ezdxf.audit import Auditor\n"
    "doc = ezdxf.readfile('saved.dxf')\n"
    "a = Auditor(doc); a.run()\n"
    "print('errors', len(a.errors))\n"
    "lt = doc.linetypes.get('DD2')\n"
    "print('DD2', lt.dxf.description, [round(t.value, 6) for t in lt.pattern_tags.tags if t.code == 49])\n"
    "print('names', sorted(l.dxf.name for l in doc.linetypes if l.dxf.name.upper() in ('DD2', 'GASLINE', 'DASHDOT2X')))\n"
    "print('CELTYPE', doc.header['$CELTYPE'])\n"
    "print('TEXTSTYLE', doc.header['$TEXTSTYLE'])\n"
    "s = doc.styles.get('Notes2')\n"
    "print('Notes2', round(s.dxf.oblique, 2), s.dxf.width, s.dxf.generation_flags, s.dxf.font, "
    "s.dxf.bigfont)\n"
    "f = s.get_extended_font_data()\n"
    "print('face', f[0], f[1] != f[2])\n"
    "a1 = doc.dimstyles.get('Arch'); st = doc.dimstyles.get('Standard')\n"
    "keys = ['dimscale', 'dimasz', 'dimtxt', 'dimexo', 'dimdec', 'dimtad', 'dimblk']\n"
    "print('arch', all(a1.dxf.get(k) == st.dxf.get(k) for k in keys))\n"));
  // The numbers follow from the last accepted call of each property. The angle 0.2 was given in
  // radians and is stored in degrees, 0.2 * 180 / pi = 11.46. The generation flags are 4, upside
  // down alone, because Backwards was switched on and off again before and would have added 2. The
  // big font stays in the record although arial.ttf became the font after it.
  const QStringList wanted{QStringLiteral("errors 0"),
                           QStringLiteral("DD2 Twice as long [1.0, -0.5, 0.0, -0.5]"),
                           QStringLiteral("names ['DD2']"),
                           QStringLiteral("CELTYPE DD2"),
                           QStringLiteral("TEXTSTYLE Notes2"),
                           QStringLiteral("Notes2 11.46 0.8 4 arial.ttf bigfont.shx"),
                           QStringLiteral("face Arial True"),
                           QStringLiteral("arch True")};
  // Both lists are joined into one std::string, because GoogleTest prints differing texts of
  // several lines as a line by line difference.
  EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(), wanted.join(QLatin1Char('\n')).toStdString());
}

// A FIFO, a folder or a missing file named where a file is read is refused
// before anything opens it: the run ends, nothing is loaded or inserted.
TEST_F(StyleRun, PathsThatNameNoRegularFileAreRefused)
{
  // Called for my.lin as well, which the last call of the script loads from.
  const QString dxf = drawing();
  // Each pipe carries the extension its reader expects, so the refusal can't come from the file's
  // name but has to come from its kind.
  const QString fifo = run.filePath(QStringLiteral("pipe.lin"));
  const QString pictureFifo = run.filePath(QStringLiteral("pipe.png"));
  const QString drawingFifo = run.filePath(QStringLiteral("pipe.dxf"));
  const QString shapeFifo = run.filePath(QStringLiteral("pipe.shx"));
  // Opening a FIFO for reading waits until something writes to it, and nothing here does, so a
  // call that opened one would hang the program. The pipes have to exist before the run; without
  // the ASSERT a failed mkfifo would leave the path missing and the test would pass for another
  // reason. encodeName turns the path into the bytes the system call takes.
  for (QString const& f : {fifo, pictureFifo, drawingFifo, shapeFifo})
    ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0) << f.toStdString();
  // The folder is there and is named like a line-type file, so a check that merely asks whether
  // the path exists would let it through.
  const QString folder = run.filePath(QStringLiteral("folder.lin"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // The drawing pipe %5 is given to both InsertExternalReference and InsertBlock, since each of
  // them reads a drawing. The last call loads the same name from the regular my.lin: it shows that
  // the program is still answering after the refusals and that the manager still loads.
  const QStringList lines = probe(
    dxf, QStringLiteral("$1 = app.GetActiveDocument\n"
                        "$2 = $1.GetLineStyleManager\n"
                        "$2.LoadLineStyle \"DASHDOT2X\" \"%1\"\n"
                        "$2.LoadLineStyle \"DASHDOT2X\" \"%2\"\n"
                        "$3 = $1.GetShapeManager\n"
                        "$3.Load \"%3\"\n"
                        "$4 = $1.GetModel\n"
                        "$5 = $4.GetSketchManager\n"
                        "$5.InsertPicture \"%4\" 0 0 0 1 0\n"
                        "$5.InsertExternalReference \"%5\" 0 0 0 1 0\n"
                        "$5.InsertBlock \"%5\" 0 0 0 1 0\n"
                        "$2.LoadLineStyle \"DASHDOT2X\" \"%6\"\n")
             .arg(fifo, folder, shapeFifo, pictureFifo, drawingFifo, run.filePath(QStringLiteral("my.lin"))));
  // A refused path is answered like a name the file lacks in the test before, with null and status
  // 3. The inserts have no status of their own, their null object is the whole answer.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetLineStyleManager 1 @102"),
                             QStringLiteral("LoadLineStyle 0 null 3"),
                             QStringLiteral("LoadLineStyle 0 null 3"),
                             QStringLiteral("GetShapeManager 1 @103"),
                             QStringLiteral("Load 0"),
                             QStringLiteral("GetModel 1 @3"),
                             QStringLiteral("GetSketchManager 1 @12"),
                             QStringLiteral("InsertPicture 0 null"),
                             QStringLiteral("InsertExternalReference 0 null"),
                             QStringLiteral("InsertBlock 0 null"),
                             QStringLiteral("LoadLineStyle 1 @101 1")};
  EXPECT_EQ(lines, expected);
}

// Line types whose dashes carry a text or a shape are loaded whole: the
// text with its style, the shape by its number in the shape file beside
// the line-type file (compiled or source) with a shape-file style record
// for it. A shape the file lacks, or a shape file that is not there, loads
// nothing. What is saved holds each complex dash's groups, as ezdxf reads
// them (audit clean).
TEST_F(StyleRun, LineTypesWithTextsAndShapesAreLoadedAndSaved)
{
  const QString dxf = drawing();
  // Two shape files, one in each form. marks.shx is the compiled form: a signature, the lowest and
  // highest number and the count, then a number and a length for each shape, then the shapes
  // themselves. The length covers the name with its closing zero and the bytes after it, so TRACK1
  // counts 7 + 3 = 10; a wrong length would shift every shape behind it. signs.shp is the source
  // form, where "*7,4,ZIG" gives the number 7, four bytes and the name.
  python(QStringLiteral("import struct\n"
                        "shapes = [(130, b'TRACK1\\x00' + bytes([1, 0x14, 0])),\n"
                        "          (131, b'BOX\\x00' + bytes([1, 0x14, 0x10, 0x1c, 0x18, 0]))]\n"
                        "head = b'AutoCAD-86 shapes 1.0\\r\\n\\x1a' + struct.pack('<HHH', 130, 131, len(shapes))\n"
                        "index = b''.join(struct.pack('<HH', n, len(d)) for n, d in shapes)\n"
                        "open('marks.shx', 'wb').write(head + index + b''.join(d for n, d in shapes))\n"
                        "open('signs.shp', 'w').write(';; signs\\n*7,4,ZIG\\n1,014,01C,0\\n')\n"));
  // Quotes make the bracket a text followed by its text style; a bare word is a shape followed by
  // its shape file. TRACKS turns its shape with A= and ZIGZAG with R=, which have to stay apart in
  // the saved flags. NOSHAPE names a file that is there with a shape it lacks, NOFILE a shape that
  // exists in marks.shx with a file that doesn't.
  run.writeFile(QStringLiteral("complex.lin"),
                QStringLiteral("*GAS_LINE,Gas line ----GAS----GAS--\n"
                               "A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n"
                               "*TRACKS,Tracks -|-|-|-\n"
                               "A,.15,[TRACK1,marks.shx,S=.25,A=90,X=.1],.15\n"
                               "*ZIGZAG,Zig zag /\\/\\/\n"
                               "A,.0001,-.2,[ZIG,signs.shp,S=.2,R=45],-.4\n"
                               "*NOSHAPE,A shape the file lacks\n"
                               "A,.5,[NONE,marks.shx],-.2\n"
                               "*NOFILE,A shape file that is not there\n"
                               "A,.5,[TRACK1,gone.shx],-.2\n"));
  const QString lin = run.filePath(QStringLiteral("complex.lin"));
  const QStringList lines = probe(dxf, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                      "$2 = $1.GetLineStyleManager\n"
                                                      "$2.LoadLineStyle \"GAS_LINE\" \"%1\"\n"
                                                      "$2.LoadLineStyle \"TRACKS\" \"%1\"\n"
                                                      "$2.LoadLineStyle \"ZIGZAG\" \"%1\"\n"
                                                      "$2.LoadLineStyle \"NOSHAPE\" \"%1\"\n"
                                                      "$2.LoadLineStyle \"NOFILE\" \"%1\"\n"
                                                      "$1.SaveAs \"%2\" 8\n")
                                         .arg(lin, run.filePath(QStringLiteral("complex.dxf"))));
  // The two failing loads answer null and 3, so a pattern that can't be resolved in full makes no
  // style, not even one with its plain dashes. The save behind them still succeeds.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetLineStyleManager 1 @102"),
                             QStringLiteral("LoadLineStyle 1 @101 1"),  QStringLiteral("LoadLineStyle 1 @101 1"),
                             QStringLiteral("LoadLineStyle 1 @101 1"),  QStringLiteral("LoadLineStyle 0 null 3"),
                             QStringLiteral("LoadLineStyle 0 null 3"),  QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);

  // Code 340 holds the handle of a style record, and handles are given out anew, so it is followed
  // to the record and printed by name, with "(shapes)" where flag 1 marks a shape file. The other
  // codes are printed as they come, which also checks their order within each dash. audit reports
  // what it mended on its own under fixes, so both counts have to be zero for a clean drawing.
  const QStringList read = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('complex.dxf')\n"
    "a = doc.audit()\n"
    "print('errors', len(a.errors), len(a.fixes))\n"
    "for name in ('GAS_LINE', 'TRACKS', 'ZIGZAG'):\n"
    "    lt = doc.linetypes.get(name)\n"
    "    out = []\n"
    "    for t in lt.pattern_tags.tags:\n"
    "        if t.code == 340:\n"
    "            s = doc.entitydb[t.value]\n"
    "            out.append('%s%s' % (s.dxf.name, '(shapes)' if s.dxf.flags & 1 else ''))\n"
    "        elif t.code in (49, 74, 75, 46, 50, 44, 45, 9):\n"
    "            out.append('%d=%s' % (t.code, round(t.value, 6) if isinstance(t.value, float) else t.value))\n"
    "    print(name, lt.dxf.description, ' '.join(out))\n"
    "print('missing', [n for n in ('NOSHAPE', 'NOFILE') if n in doc.linetypes])\n"));
  // The flags in 74 tell the kinds apart: 2 is a text, 4 a shape, and 1 is added when the angle is
  // absolute. TRACKS has A=90 and so 4 + 1 = 5, ZIGZAG has R=45 and so 4. 75 is the shape's number
  // in its file, 130 and 7, and 0 for a text, whose letters stand in 9. Offsets not given in the
  // file, such as Y of TRACKS, are written as 0.
  const QStringList wanted{
    QStringLiteral("errors 0 0"),
    QStringLiteral("GAS_LINE Gas line ----GAS----GAS-- 49=0.5 74=0 49=-0.2 74=2 75=0 Standard 46=0.1 50=0.0 44=-0.1 "
                   "45=-0.05 9=GAS 49=-0.25 74=0"),
    QStringLiteral("TRACKS Tracks -|-|-|- 49=0.15 74=5 75=130 marks.shx(shapes) 46=0.25 50=90.0 44=0.1 45=0.0 "
                   "49=0.15 74=0"),
    QStringLiteral("ZIGZAG Zig zag /\\/\\/ 49=0.0001 74=0 49=-0.2 74=4 75=7 signs.shp(shapes) 46=0.2 50=45.0 44=0.0 "
                   "45=0.0 49=-0.4 74=0"),
    QStringLiteral("missing []")};
  EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(), wanted.join(QLatin1Char('\n')).toStdString());
}

// A style removed from the drawing can't be made current: the add-in's
// object of it is gone, each kind's Activate answers so (status 2) and the
// current style stays what it was, in the program and in the saved drawing. A style renamed to its own name is told
// the name is taken and keeps it.
TEST_F(StyleRun, RemovedStylesAreNotMadeCurrentAndOwnNamesAreTaken)
{
  // One row for each kind of style, with the names that are put into a common script. The kinds
  // thus pass through the same eleven calls, and a new kind needs only a new row.
  struct Kind {
    const char* manager;  // the document's getter of the manager
    const char* make;     // how a style of the name is reached
    const char* remove;   // the manager's remover
    const char* active;   // the manager's getter of the current style
    const char* made;     // the probe's answer to make
    const char* current;  // the current style's name all along
    const char* saved;    // ezdxf's expression of the saved current name
  };
  // Line styles are fetched and not made, so their answer ends after the object, while the other
  // four carry status 1 for a new style. The current table style has no header variable: it is
  // kept in a dictionary of the drawing, and a missing dictionary or entry is read as Standard.
  const Kind kinds[] = {
    {"GetLineStyleManager", "GetLineStyle", "RemoveLineStyle", "GetActiveLineStyle", "GetLineStyle 1 @101", "ByLayer",
     "doc.header['$CELTYPE']"},
    {"GetRichLineStyleManager", "CreateRichLineStyle", "RemoveRichLineStyle", "GetActiveRichLineStyle",
     "CreateRichLineStyle 1 @40 1", "Standard", "doc.header['$CMLSTYLE']"},
    {"GetTableStyleManager", "CreateTableStyle", "RemoveTableStyle", "GetActiveTableStyle", "CreateTableStyle 1 @91 1",
     "Standard",
     "(lambda v: v['CTABLESTYLE'].dxf.value if v is not None and 'CTABLESTYLE' in v else 'Standard')"
     "(doc.rootdict.get('AcDbVariableDictionary'))"},
    {"GetTextStyleManager", "CreateTextStyle", "RemoveTextStyle", "GetActiveTextStyle", "CreateTextStyle 1 @35 1",
     "Standard", "doc.header['$TEXTSTYLE']"},
    {"GetDimensionStyleManager", "CreateDimensionStyle", "RemoveDimensionStyle", "GetActiveDimensionStyle",
     "CreateDimensionStyle 1 @36 1", "Standard", "doc.header['$DIMSTYLE']"},
  };
  // The line types Gone and Kept come with the drawing: line styles are
  // loaded, never made.
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.linetypes.add('Gone', pattern=[0.75, 0.5, -0.25])\n"
                        "doc.linetypes.add('Kept', pattern=[0.75, 0.5, -0.25])\n"
                        "doc.modelspace().add_line((0, 0), (1, 1))\n"
                        "doc.saveas('current.dxf')\n"));
  // Each kind gets a program run of its own on the same untouched current.dxf, so a style made or
  // removed in one pass can't reach the next.
  for (Kind const& k : kinds) {
    // Adds the manager's name to a failure, which would otherwise name only a line shared by all
    // rows.
    SCOPED_TRACE(k.manager);
    const QString saved = run.filePath(QStringLiteral("saved-%1.dxf").arg(QLatin1String(k.manager)));
    // $3 is fetched before the removal and used after it, so Activate is called on an object whose
    // style has gone. The current style is asked for only after that, and shows whether the
    // refused Activate had an effect. Kept is made after Gone is removed, and being unused it
    // takes its own name to be refused by Rename.
    const QStringList lines =
      probe(run.filePath(QStringLiteral("current.dxf")),
            QStringLiteral("$1 = app.GetActiveDocument\n"
                           "$2 = $1.%1\n"
                           "$3 = $2.%2 \"Gone\"\n"
                           "$2.%3 \"Gone\"\n"
                           "$3.Activate\n"
                           "$4 = $2.%4\n"
                           "$4.get_Name\n"
                           "$5 = $2.%2 \"Kept\"\n"
                           "$5.Rename \"Kept\"\n"
                           "$5.get_Name\n"
                           "$1.SaveAs \"%5\" 8\n")
              .arg(QLatin1String(k.manager), QLatin1String(k.make), QLatin1String(k.remove), QLatin1String(k.active),
                   saved));
    const QString current = QStringLiteral("get_Name 1 \"%1\"").arg(QLatin1String(k.current));
    // The list starts at the script's third answer. The answer of the current style's getter is
    // copied from the lines themselves, as its type number differs from kind to kind; the name
    // asked of that object on the next line is the real check. value(5) gives an empty string when
    // the run ended early, where an index would go out of range.
    const QStringList expected{QLatin1String(k.made),
                               QStringLiteral("%1 1 1").arg(QLatin1String(k.remove)),
                               QStringLiteral("Activate 2"),
                               lines.value(5),
                               current,
                               QLatin1String(k.made),
                               QStringLiteral("Rename 0 2"),
                               QStringLiteral("get_Name 1 \"Kept\""),
                               QStringLiteral("SaveAs 1 0")};
    // mid(2) drops the answers for the document and the manager, the latter again with a number of
    // its own for each kind.
    EXPECT_EQ(lines.mid(2).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    // The row's expression is printed by ezdxf and has to give the name the program answered, so
    // the saved variable and the interface are held to the same value.
    EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                    "doc = ezdxf.readfile('%1')\n"
                                    "print(%2)\n")
                       .arg(saved, QLatin1String(k.saved)))
                .join(QLatin1Char('\n'))
                .toStdString(),
              k.current);
  }
}

// A shape file's text style record without a name, as other programs write
// it, is read and written back: found by its handle, a shape font, left out
// of the text styles; the saved drawing holds it as it was, the line type
// whose shapes it gives still pointing at it. A drawing holding one, put in
// another as a block, brings it along.
TEST_F(StyleRun, UnnamedShapeFileStyleRecordsAreKept)
{
  // One script writes both drawings: shapes.dxf with the unnamed record and the line type TRACK,
  // and host.dxf with neither. It prints only the record's handle, the one way to ask for a record
  // that has no name. The shape is given by its number, 132, so ezdxf needn't look into a shape
  // file for it. value(0) is empty when the script printed nothing.
  const QString handle = python(QStringLiteral("import ezdxf\n"
                                               "doc = ezdxf.new('R2010')\n"
                                               "s = doc.styles.add_shx('ltypeshp.shx')\n"
                                               "doc.linetypes.add('TRACK', length=1.8, description='track',\n"
                                               "    pattern='A,.5,-.2,[132,ltypeshp.shx,x=-.1,s=.1],-.1,1')\n"
                                               "doc.modelspace().add_line((0, 0), (5, 0), dxfattribs={'linetype': 'TRACK'})\n"
                                               "doc.saveas('shapes.dxf')\n"
                                               "host = ezdxf.new('R2010')\n"
                                               "host.modelspace().add_line((0, 0), (1, 1))\n"
                                               "host.saveas('host.dxf')\n"
                                               "print(s.dxf.handle)\n"))
                           .value(0);
  // The handle is part of the next script and of the wanted texts, so without it the rest would
  // fail for a misleading reason.
  ASSERT_FALSE(handle.isEmpty());
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  // The record is reached by its handle and then looked for in two ways that must not find it: in
  // the list of text styles and by its empty name.
  const QStringList lines = probe(run.filePath(QStringLiteral("shapes.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$2.get_Name\n"
                                                 "$2.get_Font\n"
                                                 "$2.get_TextStyleFontType\n"
                                                 "$3 = $1.GetTextStyleManager\n"
                                                 "$4 = $3.GetTextStyles\n"
                                                 "$3.GetTextStyle \"\"\n"
                                                 "$1.SaveAs \"%2\" 8\n")
                                    .arg(handle, saved));
  // GetObjectByHandle hands back the type number and the object, hence 35 twice. Type 2 is the
  // answer that romans.shx gets in the first test. The list holds a single style, Standard,
  // although the drawing has two style records.
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetObjectByHandle 1 35 @35"),
                             QStringLiteral("get_Name 1 \"\""),
                             QStringLiteral("get_Font 1 \"ltypeshp.shx\""),
                             QStringLiteral("get_TextStyleFontType 1 2"),
                             QStringLiteral("GetTextStyleManager 1 @34"),
                             QStringLiteral("GetTextStyles 1 [@35]"),
                             QStringLiteral("GetTextStyle 0 null"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

  // repr shows the empty name as '' instead of nothing. Codes 75 and 340 are the shape's number
  // and the handle of the record that gives its file.
  const QStringList read = python(QStringLiteral("import ezdxf\n"
                                                 "doc = ezdxf.readfile('%1')\n"
                                                 "a = doc.audit()\n"
                                                 "print('errors', len(a.errors), len(a.fixes))\n"
                                                 "for s in doc.styles:\n"
                                                 "    print(repr(s.dxf.name), s.dxf.flags, s.dxf.font, s.dxf.handle)\n"
                                                 "t = doc.linetypes.get('TRACK').pattern_tags.tags\n"
                                                 "print('shapes', [x.value for x in t if x.code in (75, 340)])\n")
                                    .arg(saved));
  // The handle ezdxf gave the record before the run is expected again in both places, on the
  // record and in the line type, so the save must not number it anew.
  const QStringList wanted{QStringLiteral("errors 0 0"), QStringLiteral("'Standard' 0 txt 29"),
                           QStringLiteral("'' 1 ltypeshp.shx %1").arg(handle),
                           QStringLiteral("shapes [132, '%1']").arg(handle)};
  EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(), wanted.join(QLatin1Char('\n')).toStdString());

  const QString inserted = run.filePath(QStringLiteral("inserted.dxf"));
  // A second run on the drawing that has no shape record yet, so whatever ezdxf finds there
  // afterwards has come with the inserted block.
  const QStringList insert = probe(run.filePath(QStringLiteral("host.dxf")),
                                   QStringLiteral("$1 = app.GetActiveDocument\n"
                                                  "$2 = $1.GetModel\n"
                                                  "$3 = $2.GetSketchManager\n"
                                                  "$3.InsertBlock \"%1\" 0 0 0 1 0\n"
                                                  "$1.SaveAs \"%2\" 8\n")
                                     .arg(run.filePath(QStringLiteral("shapes.dxf")), inserted));
  // The three getters before the insert are skipped, as only the insert and the save matter here.
  EXPECT_EQ(insert.mid(3).join(QLatin1Char('\n')).toStdString(), "InsertBlock 1 @7\nSaveAs 1 0");
  // In the host the record may get another handle, so the line type's pointer is compared with the
  // handle of the record found there and not with the one from shapes.dxf. The list printed before
  // it also shows that the record came along only once.
  const QStringList brought = python(QStringLiteral("import ezdxf\n"
                                                    "doc = ezdxf.readfile('%1')\n"
                                                    "a = doc.audit()\n"
                                                    "print('errors', len(a.errors), len(a.fixes))\n"
                                                    "s = [s for s in doc.styles if s.dxf.flags & 1]\n"
                                                    "print([(s.dxf.name, s.dxf.font) for s in s])\n"
                                                    "t = doc.linetypes.get('TRACK').pattern_tags.tags\n"
                                                    "print([x.value for x in t if x.code == 340] == [s[0].dxf.handle])\n")
                                       .arg(inserted));
  EXPECT_EQ(brought.join(QLatin1Char('\n')).toStdString(), "errors 0 0\n[('', 'ltypeshp.shx')]\nTrue");
}

// A record flagged as a shape file is a shape font whatever its file is
// named (or when it names none); a style whose font is a TrueType file is a
// TrueType style.
TEST_F(StyleRun, AShapeFileRecordIsAShapeFontWhateverItsFile)
{
  // Four handles are printed in the order of the checks below: three records with flag 1, with no
  // font, with a font named like a text file, and with a big font besides, then a plain TrueType
  // style without the flag.
  const QStringList handles = python(QStringLiteral("import ezdxf\n"
                                                    "doc = ezdxf.new('R2010')\n"
                                                    "rows = [('SHP2', '', ''), ('SHPX', 'shapes.txt', ''), ('SHPB', 'shapes.txt', 'big.shx')]\n"
                                                    "for name, font, big in rows:\n"
                                                    "    s = doc.styles.new(name, dxfattribs={'font': font, 'bigfont': big, 'flags': 1})\n"
                                                    "    print(s.dxf.handle)\n"
                                                    "print(doc.styles.new('TT', dxfattribs={'font': 'arial.ttf'}).dxf.handle)\n"
                                                    "doc.saveas('flagged.dxf')\n"));
  // The loop and the fixed places below count on four handles.
  ASSERT_EQ(handles.size(), 4);
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n");
  // $1 is the document, so the first handle goes to $2 and the last to $5. For i = 0 the lines are
  // a GetObjectByHandle kept in $2 and $2.get_TextStyleFontType; the number marker stands in both
  // and is filled in one go.
  for (int i = 0; i < handles.size(); ++i)
    calls += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n$%1.get_TextStyleFontType\n").arg(i + 2).arg(handles[i]);
  const QStringList lines = probe(run.filePath(QStringLiteral("flagged.dxf")), calls);
  // One answer for the document and two for each handle, 1 + 4 * 2 = 9. The font types are thus at
  // places 2, 4, 6 and 8. It is an ASSERT because a shorter list would be read beyond its end.
  ASSERT_EQ(lines.size(), 9) << lines.join(QLatin1Char('\n')).toStdString();
  // No font name at all: the flag alone decides.
  EXPECT_EQ(lines[2], QStringLiteral("get_TextStyleFontType 1 2"));
  EXPECT_EQ(lines[4], QStringLiteral("get_TextStyleFontType 1 2"));
  // The big font raises the answer from 2 to 3, as it does for romans.shx with bigfont.shx in the
  // first test.
  EXPECT_EQ(lines[6], QStringLiteral("get_TextStyleFontType 1 3"));
  // Without the flag the file's name decides, and a .ttf file gives 1.
  EXPECT_EQ(lines[8], QStringLiteral("get_TextStyleFontType 1 1"));
}

} // namespace
