// The program run headless with the APITEST probe on drawings that ezdxf
// writes: dictionaries and records, groups, purging, the drawing's
// properties, highlight sets and exports through a document. What the
// program saved is read back by ezdxf (and audited), and properties by a
// second start of the program.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

// Texts as they read, in failure messages.
void PrintTo(QString const& text, std::ostream* os)
{
  *os << '"' << text.toStdString() << '"';
}

namespace {

// The drawing of these runs: a line on WALLS, a circle, an empty layer
// UNUSED, a block UNB nothing inserts whose one line is on ONLYBLK (which
// nothing else uses), and a sheet S1 with a viewport. Prints the handles
// of the line and the circle.
const char* const kDrawing =
  "import ezdxf\n"
  "doc = ezdxf.new('R2010')\n"
  "doc.layers.add('WALLS')\n"
  "doc.layers.add('UNUSED')\n"
  "doc.layers.add('ONLYBLK')\n"
  "doc.appids.new('\\u00c4PP\\u03a9')\n"
  "msp = doc.modelspace()\n"
  "line = msp.add_line((0, 0, 0), (10, 0, 0), dxfattribs={'layer': 'WALLS'})\n"
  "circle = msp.add_circle((5, 5), 2)\n"
  "doc.blocks.new('UNB').add_line((0, 0), (1, 1), dxfattribs={'layer': 'ONLYBLK'})\n"
  "s1 = doc.layouts.new('S1')\n"
  "s1.add_viewport(center=(100, 100), size=(100, 80), view_center_point=(25, 25), view_height=50)\n"
  "doc.saveas('start.dxf')\n"
  "print(line.dxf.handle, circle.dxf.handle)\n";

class ContentsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    VqApiProbe::Install(run);
    if (HasFatalFailure())
      return;
    const QStringList handles = python(QString::fromLatin1(kDrawing));
    ASSERT_EQ(handles.size(), 1);
    const QStringList h = handles[0].split(QLatin1Char(' '));
    ASSERT_EQ(h.size(), 2);
    line = h[0];
    circle = h[1];
  }

  // Runs the calls on the drawing through the probe; the probe's lines
  // without their "APITEST " mark. The calls start with the document as
  // $1, the line as $2, the circle as $3 and the layer WALLS as $4.
  QStringList probe(QString const& calls, QString const& drawing = QStringLiteral("start.dxf"))
  {
    const QString head = QStringLiteral("$1 = app.GetActiveDocument\n"
                                        "$2 = $1.GetObjectByHandle \"%1\"\n"
                                        "$3 = $1.GetObjectByHandle \"%2\"\n"
                                        "$9 = $1.GetLayerManager\n"
                                        "$4 = $9.GetLayer \"WALLS\"\n")
                           .arg(line, circle);
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), head + calls));
    const JxTest::RunResult r = run.runScript(run.filePath(drawing), QStringLiteral("APITEST\n_EXIT\n"));
    EXPECT_TRUE(r.ended()) << r.describe();
    QStringList lines;
    for (QString const& l : r.out.split(QLatin1Char('\n')))
      if (l.startsWith(QLatin1String("APITEST ")))
        lines << l.mid(8).trimmed();
    EXPECT_GE(lines.size(), 5) << r.describe();
    return lines.mid(5);
  }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // ezdxf's audit of a saved drawing: its own and its command line's.
  QString audit(QString const& file)
  {
    return python(QStringLiteral("import ezdxf, subprocess, sys\n"
                                 "doc = ezdxf.readfile('%1')\n"
                                 "auditor = doc.audit()\n"
                                 "cli = subprocess.run([sys.executable, '-m', 'ezdxf', 'audit', '%1'],"
                                 " capture_output=True, text=True)\n"
                                 "print(len(auditor.errors), cli.returncode, 'No errors found.' in cli.stdout)\n")
                    .arg(file))
      .join(QLatin1Char('\n'));
  }

  JxTest::ProgramRun run;
  QString line, circle;
};

// A dictionary made in the named-objects dictionary with a record in it:
// found again by name and type, listed, renamed; names that a dictionary
// cannot hold, entities a block owns and names it does not hold answer as
// the table says. ezdxf finds the dictionary and the record saved.
TEST_F(ContentsRun, DictionariesKeepRecordsAndRefuseWhatTheyCannotHold)
{
  const QStringList lines = probe(QStringLiteral("$5 = $1.GetNamedObjectsDictionary\n"
                                                 "$6 = $5.CreateDictionary \"MYDICT\"\n"
                                                 "$7 = $6.CreateXRecord \"R1\"\n"
                                                 "$6.GetEntry \"R1\"\n"
                                                 "$5.GetEntry \"MYDICT\"\n"
                                                 "$6.GetEntry \"NONE\"\n"
                                                 "$6.GetEntry \"\"\n"
                                                 "$6.SetEntry \"a|b\" $7\n"
                                                 "$6.SetEntry \"LINE\" $2\n"
                                                 "$6.HasEntry \"r1\"\n"
                                                 "$6.RenameEntry \"R1\" \"x=y\"\n"
                                                 "$6.RenameEntry \"NONE\" \"OTHER\"\n"
                                                 "$6.RemoveEntry \"NONE\"\n"
                                                 "$6.GetNameOf $7\n"
                                                 "$6.CreateXRecord \"R2\"\n"
                                                 "$6.RenameEntry \"R2\" \"R3\"\n"
                                                 "$6.GetEntries\n"
                                                 "$6.CreateDictionary \"bad;name\"\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(run.filePath(QStringLiteral("dict.dxf"))));
  const QStringList expected{QStringLiteral("GetNamedObjectsDictionary 1 @98"),
                             QStringLiteral("CreateDictionary 1 @98"),
                             QStringLiteral("CreateXRecord 1 @99"),
                             QStringLiteral("GetEntry 1 99 @99"),
                             QStringLiteral("GetEntry 1 98 @98"),
                             QStringLiteral("GetEntry 1 0 null"),
                             QStringLiteral("GetEntry 0 0 null"),
                             QStringLiteral("SetEntry 0"),
                             QStringLiteral("SetEntry 0"),
                             QStringLiteral("HasEntry 1 1"),
                             QStringLiteral("RenameEntry 0 0"),
                             QStringLiteral("RenameEntry 1 0"),
                             QStringLiteral("RemoveEntry 1"),
                             QStringLiteral("GetNameOf 1 \"R1\""),
                             QStringLiteral("CreateXRecord 1 @99"),
                             QStringLiteral("RenameEntry 1 1"),
                             QStringLiteral("GetEntries 1 [99 99] [@99 @99]"),
                             QStringLiteral("CreateDictionary 0 null"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('dict.dxf')\n"
                                  "d = doc.rootdict.get('MYDICT')\n"
                                  "print(d.dxftype(), sorted(d.keys()), [d[k].dxftype() for k in sorted(d.keys())])\n"
                                  "print(len(doc.modelspace().query('LINE')))\n")),
            (QStringList{QStringLiteral("DICTIONARY ['R1', 'R3'] ['XRECORD', 'XRECORD']"), QStringLiteral("1")}));
  EXPECT_EQ(audit(QStringLiteral("dict.dxf")), QStringLiteral("0 0 True"));
}

// A record's brace group is made of both braces or of none: a lone
// opening or closing brace, inserted or set as a control string, is
// refused, and what is saved keeps its groups balanced as ezdxf reads
// them. A single opening brace under a text code opens a group from the
// next call on, and the next change writes it back with 1002 braces.
TEST_F(ContentsRun, RecordsRefuseALoneBraceOfEitherSide)
{
  const QStringList lines = probe(QStringLiteral("$5 = $1.GetNamedObjectsDictionary\n"
                                                 "$6 = $5.CreateXRecord \"BRACES\"\n"
                                                 "$6.InsertStringData 0 1 \"a\"\n"
                                                 "$6.InsertStringData 1 1002 \"{\"\n"
                                                 "$6.InsertStringData 1 1002 \"}\"\n"
                                                 "$6.InsertStringData 1 1002 \"x\"\n"
                                                 "$6.InsertStringData 1 1 \"}\"\n"
                                                 "$6.SetStringData 1 \"{\"\n"
                                                 "$6.SetStringData 0 \"}\"\n"
                                                 "$6.GetDataCount\n"
                                                 "$6.GetDataType 1\n"
                                                 "$6.GetStringData 1\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(run.filePath(QStringLiteral("braces.dxf"))));
  const QStringList expected{QStringLiteral("GetNamedObjectsDictionary 1 @98"),
                             QStringLiteral("CreateXRecord 1 @99"),
                             QStringLiteral("InsertStringData 1"),
                             QStringLiteral("InsertStringData 0"),
                             QStringLiteral("InsertStringData 0"),
                             QStringLiteral("InsertStringData 0"),
                             QStringLiteral("InsertStringData 1"),
                             QStringLiteral("SetStringData 1"),
                             QStringLiteral("SetStringData 1"),
                             QStringLiteral("GetDataCount 1 2"),
                             QStringLiteral("GetDataType 1 9"),
                             QStringLiteral("GetStringData 1 \"\""),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('braces.dxf')\n"
                                  "x = doc.rootdict.get('BRACES')\n"
                                  "print(' '.join('(%d %s)' % (t.code, t.value) for t in x.tags))\n")),
            QStringList{QStringLiteral("(1 }) (1002 {) (1002 })")});
  EXPECT_EQ(audit(QStringLiteral("braces.dxf")), QStringLiteral("0 0 True"));
}

// A named group of a line and a layer holds the line alone; a name that a
// dictionary cannot hold and a name in use are refused; an unnamed group
// takes a name of its own. The groups are listed and found by name.
TEST_F(ContentsRun, GroupsHoldTheirEntitiesAndRefuseBadOrTakenNames)
{
  const QStringList lines = probe(QStringLiteral("$5 = $1.CreateGroup \"G1\" 0 \"walls\" [$2 $4]\n"
                                                 "$5.GetEntitiesCount\n"
                                                 "$1.CreateGroup \"G*1\" 0 \"\" [$2]\n"
                                                 "$1.CreateGroup \"G1\" 0 \"\" [$3]\n"
                                                 "$6 = $1.CreateGroup \"*\" 1 \"\" [$3]\n"
                                                 "$6.get_Unnamed\n"
                                                 "$1.GetGroups\n"
                                                 "$7 = $1.GetGroup \"G1\"\n"
                                                 "$7.get_Name\n"
                                                 "$1.GetGroup \"NONE\"\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(run.filePath(QStringLiteral("groups.dxf"))));
  const QStringList expected{QStringLiteral("CreateGroup 1 @95"), QStringLiteral("GetEntitiesCount 1 1"),
                             QStringLiteral("CreateGroup 0 null"),     QStringLiteral("CreateGroup 0 null"),
                             QStringLiteral("CreateGroup 1 @95"), QStringLiteral("get_Unnamed 1 1"),
                             QStringLiteral("GetGroups 1 [@95 @95]"), QStringLiteral("GetGroup 1 @95"),
                             QStringLiteral("get_Name 1 \"G1\""), QStringLiteral("GetGroup 0 null"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('groups.dxf')\n"
                                  "for name, g in sorted(doc.groups):\n"
                                  "    print(name if not name.startswith('*') else '*', g.dxf.description,"
                                  " [e.dxftype() + ':' + e.dxf.layer for e in g])\n")),
            (QStringList{QStringLiteral("*  ['CIRCLE:0']"), QStringLiteral("G1 walls ['LINE:WALLS']")}));
  EXPECT_EQ(audit(QStringLiteral("groups.dxf")), QStringLiteral("0 0 True"));
}

// What Clean takes, by its bits, with and without what the removed ones
// alone used: each case a run of its own on the same drawing.
TEST_F(ContentsRun, CleanPurgesTheKindsItsBitsSelect)
{
  struct Case {
    const char* call;
    const char* layers; // of UNUSED, ONLYBLK, WALLS: which are left
    bool block;         // whether UNB is left
  };
  const Case cases[] = {
    {"Clean 4 0", "ONLYBLK WALLS", true},  // the block's layer is used by the block
    {"Clean 1 0", "ONLYBLK UNUSED WALLS", false},
    {"Clean 5 0", "ONLYBLK WALLS", false}, // one pass: the block's layer still counted
    {"Clean 5 1", "WALLS", false},         // passes until nothing goes
    {"Clean 16 1", "ONLYBLK UNUSED WALLS", true},
    {"Clean 0 1", "WALLS", false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.call);
    const QStringList lines =
      probe(QStringLiteral("$1.%1\n$1.SaveAs \"%2\" 8\n")
              .arg(QString::fromLatin1(c.call), run.filePath(QStringLiteral("clean.dxf"))));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Clean 1"), QStringLiteral("SaveAs 1 0")}));
    EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                    "doc = ezdxf.readfile('clean.dxf')\n"
                                    "names = {l.dxf.name for l in doc.layers}\n"
                                    "print(' '.join(n for n in ('ONLYBLK', 'UNUSED', 'WALLS') if n in names))\n"
                                    "print('UNB' in doc.blocks, len(doc.modelspace().query('LINE CIRCLE')))\n")),
              (QStringList{QString::fromLatin1(c.layers),
                           QStringLiteral("%1 2").arg(c.block ? QStringLiteral("True") : QStringLiteral("False"))}));
    EXPECT_EQ(audit(QStringLiteral("clean.dxf")), QStringLiteral("0 0 True"));
  }
}

// The title and a custom property set twice: one pair with the second
// value, kept in the file (ezdxf sees the record) and read again by a
// second start; indexes out of range are refused.
TEST_F(ContentsRun, DrawingPropertiesAreKeptInTheFileAndReadAgain)
{
  const QStringList lines = probe(QStringLiteral("$5 = $1.GetDrawingProperties\n"
                                                 "$5.put_Title \"Plan\"\n"
                                                 "$5.put_Author \"Ann\"\n"
                                                 "$5.AddCustomProperty \"Client\" \"First\"\n"
                                                 "$5.AddCustomProperty \"Client\" \"Second\"\n"
                                                 "$5.AddCustomProperty \"Site\" \"North\"\n"
                                                 "$5.GetCustomPropertyCount\n"
                                                 "$5.HasCustomProperty \"client\"\n"
                                                 "$5.GetCustomProperty \"Missing\"\n"
                                                 "$5.RemoveCustomPropertyAt -1\n"
                                                 "$5.RemoveCustomPropertyAt 2\n"
                                                 "$5.SetCustomPropertyAt 1 \"South\"\n"
                                                 "$5.AddCustomProperty \"a=b\" \"c\"\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(run.filePath(QStringLiteral("props.dxf"))));
  const QStringList expected{QStringLiteral("GetDrawingProperties 1 @116"),
                             QStringLiteral("put_Title 1"),
                             QStringLiteral("put_Author 1"),
                             QStringLiteral("AddCustomProperty 1"),
                             QStringLiteral("AddCustomProperty 1"),
                             QStringLiteral("AddCustomProperty 1"),
                             QStringLiteral("GetCustomPropertyCount 1 2"),
                             QStringLiteral("HasCustomProperty 1 0"),
                             QStringLiteral("GetCustomProperty 1 \"\""),
                             QStringLiteral("RemoveCustomPropertyAt 0"),
                             QStringLiteral("RemoveCustomPropertyAt 0"),
                             QStringLiteral("SetCustomPropertyAt 1"),
                             QStringLiteral("AddCustomProperty 0"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('props.dxf')\n"
                                  "r = doc.rootdict.get('DWGPROPS')\n"
                                  "print(r.dxftype(), [v for c, v in r.tags if c in (2, 4) or c >= 300])\n")),
            QStringList{QStringLiteral("XRECORD ['Plan', 'Ann', 'Client=Second', 'Site=South']")});
  EXPECT_EQ(audit(QStringLiteral("props.dxf")), QStringLiteral("0 0 True"));
  const QStringList again = probe(QStringLiteral("$5 = $1.GetDrawingProperties\n"
                                                 "$5.get_Title\n"
                                                 "$5.GetCustomPropertyCount\n"
                                                 "$5.GetCustomPropertyAt 0\n"
                                                 "$5.GetCustomProperty \"Site\"\n"),
                                  QStringLiteral("props.dxf"));
  EXPECT_EQ(again, (QStringList{QStringLiteral("GetDrawingProperties 1 @116"), QStringLiteral("get_Title 1 \"Plan\""),
                                QStringLiteral("GetCustomPropertyCount 1 2"),
                                QStringLiteral("GetCustomPropertyAt 1 \"Client\" \"Second\""),
                                QStringLiteral("GetCustomProperty 1 \"South\"")}));
}

// A set of a line, a layer and a circle holds the two entities; members
// come and go; its highlighting is what was last put.
TEST_F(ContentsRun, HighlightSetsHoldEntitiesOnly)
{
  const QStringList lines = probe(QStringLiteral("$5 = $1.CreateHighlightSet [$2 $4 $3]\n"
                                                 "$5.GetEntities\n"
                                                 "$5.HasEntity $4\n"
                                                 "$5.RemoveEntities [$3 $4]\n"
                                                 "$5.HasEntity $3\n"
                                                 "$5.HasEntity $2\n"
                                                 "$5.put_Highlight 1\n"
                                                 "$5.get_Highlight\n"
                                                 "$5.put_Highlight 0\n"
                                                 "$5.get_Highlight\n"
                                                 "$6 = $1.CreateHighlightSet [$2]\n"
                                                 "$5.IsSame $6\n"));
  const QStringList expected{QStringLiteral("CreateHighlightSet 1 @113"),
                             QStringLiteral("GetEntities 1 [21 22] [@21 @22]"),
                             QStringLiteral("HasEntity 0 0"),
                             QStringLiteral("RemoveEntities 1"),
                             QStringLiteral("HasEntity 1 0"),
                             QStringLiteral("HasEntity 1 1"),
                             QStringLiteral("put_Highlight 1"),
                             QStringLiteral("get_Highlight 1 1"),
                             QStringLiteral("put_Highlight 1"),
                             QStringLiteral("get_Highlight 1 0"),
                             QStringLiteral("CreateHighlightSet 1 @113"),
                             QStringLiteral("IsSame 0")};
  EXPECT_EQ(lines, expected);
}

// PNG, PDF of a sheet, SVG, EMF and slides are written and read as such;
// STL, an unknown sheet (an attempt with no sheet: true, and nothing
// written) and a target that is a folder write nothing.
TEST_F(ContentsRun, ExportsAnswerTrueOnlyForFilesWritten)
{
  QDir().mkpath(run.filePath(QStringLiteral("folder.png")));
  const QStringList lines = probe(QStringLiteral("$5 = $1.GetDocumentExporter\n"
                                                 "$5.ExportToPng \"%1\"\n"
                                                 "$5.ExportToPdf \"%2\" [\"S1\"] 297 210\n"
                                                 "$5.ExportToSvg \"%3\"\n"
                                                 "$5.ExportToStl \"%4\"\n"
                                                 "$5.ExportToSld \"%5\"\n"
                                                 "$5.ExportToPdf \"%6\" [\"NOSHEET\"] 297 210\n"
                                                 "$5.ExportToPng \"%7\"\n"
                                                 "$5.ExportToTiff \"%8/out.tif\"\n"
                                                 "$5.ExportToJpg \"%8/out.jpg\"\n"
                                                 "$5.ExportToBmp \"%8/out.bmp\"\n"
                                                 "$5.ExportToEmf \"%8/out.emf\"\n")
                                    .arg(run.filePath(QStringLiteral("out.png")), run.filePath(QStringLiteral("out.pdf")),
                                         run.filePath(QStringLiteral("out.svg")), run.filePath(QStringLiteral("out.stl")),
                                         run.filePath(QStringLiteral("out.sld")),
                                         run.filePath(QStringLiteral("none.pdf")),
                                         run.filePath(QStringLiteral("folder.png")), run.filePath(QStringLiteral("."))));
  const QStringList expected{QStringLiteral("GetDocumentExporter 1 @14"), QStringLiteral("ExportToPng 1 1"),
                             QStringLiteral("ExportToPdf 1 1"),          QStringLiteral("ExportToSvg 1 1"),
                             QStringLiteral("ExportToStl 0 0"),            QStringLiteral("ExportToSld 1 1"),
                             QStringLiteral("ExportToPdf 1 0"),            QStringLiteral("ExportToPng 1 0"),
                             QStringLiteral("ExportToTiff 1 1"),         QStringLiteral("ExportToJpg 1 1"),
                             QStringLiteral("ExportToBmp 1 1"),          QStringLiteral("ExportToEmf 1 1")};
  EXPECT_EQ(lines, expected);
  for (const char* picture : {"out.png", "out.tif", "out.jpg", "out.bmp"}) {
    const QImage image(run.filePath(QString::fromLatin1(picture)));
    EXPECT_FALSE(image.isNull()) << picture;
    EXPECT_GT(image.width(), 0) << picture;
  }
  QFile pdf(run.filePath(QStringLiteral("out.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray pdfBytes = pdf.readAll();
  EXPECT_TRUE(pdfBytes.startsWith("%PDF-"));
  EXPECT_EQ(pdfBytes.count("/Type /Page\n") + pdfBytes.count("/Type /Page\r") + pdfBytes.count("/Type /Page/") +
              pdfBytes.count("/Type /Page "),
            1);
  QFile svg(run.filePath(QStringLiteral("out.svg")));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));
  for (const char* none : {"out.stl", "none.pdf"})
    EXPECT_FALSE(QFileInfo::exists(run.filePath(QString::fromLatin1(none)))) << none;
  EXPECT_TRUE(QFileInfo(run.filePath(QStringLiteral("folder.png"))).isDir());
  // No temporary file is left behind.
  EXPECT_EQ(QDir(run.filePath(QStringLiteral("."))).entryList({QStringLiteral("out.*"), QStringLiteral("none.*")},
                                                              QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{QStringLiteral("out.bmp"), QStringLiteral("out.emf"), QStringLiteral("out.jpg"),
                         QStringLiteral("out.pdf"), QStringLiteral("out.png"), QStringLiteral("out.sld"),
                         QStringLiteral("out.svg"), QStringLiteral("out.tif")}));
}

// The vector pictures hold the drawing: an enhanced metafile (its header
// record, signature, size and record count, its end record) and a slide
// (its header, vectors, colours and end record), each read record by
// record, show the line of length 10 and the circle of diameter 4 above
// its middle. A PDF of sheets none of which exists answers true, writes
// nothing and leaves the file there as it was.
TEST_F(ContentsRun, EmfAndSlidesHoldTheDrawingsGeometry)
{
  run.writeFile(QStringLiteral("kept.pdf"), QByteArray("kept"));
  const QStringList lines = probe(QStringLiteral("$5 = $1.GetDocumentExporter\n"
                                                 "$5.ExportToEmf \"%1\"\n"
                                                 "$5.ExportToSld \"%2\"\n"
                                                 "$5.ExportToPdf \"%3\" [\"NOSHEET\" \"NOPE\"] 297 210\n")
                                    .arg(run.filePath(QStringLiteral("out.emf")), run.filePath(QStringLiteral("out.sld")),
                                         run.filePath(QStringLiteral("kept.pdf"))));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("GetDocumentExporter 1 @14"), QStringLiteral("ExportToEmf 1 1"),
                                QStringLiteral("ExportToSld 1 1"), QStringLiteral("ExportToPdf 1 0")}));
  QFile kept(run.filePath(QStringLiteral("kept.pdf")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("kept"));
  // What both readers print of the shapes: the line found once, then the
  // circle's width, its centre's distance along the line from its start
  // and its height above the line, each over the line's length.
  const QString shapes = QStringLiteral(
    "def shapes(segments, up):\n"
    "    line = [s for s in segments if s[0][1] == s[-1][1] and abs(s[-1][0] - s[0][0]) > 50]\n"
    "    rest = [p for s in segments if s not in line for p in s]\n"
    "    (ax, ay), (bx, by) = line[0][0], line[0][-1]\n"
    "    n = abs(bx - ax)\n"
    "    xs = [p[0] for p in rest]; ys = [p[1] for p in rest]\n"
    "    cx = (max(xs) + min(xs)) / 2; cy = (max(ys) + min(ys)) / 2\n"
    "    return (len(line), round((max(xs) - min(xs)) / n, 1), round((cx - min(ax, bx)) / n, 1),\n"
    "            round((cy - ay) / n * (1 if up else -1), 1))\n");
  EXPECT_EQ(python(shapes + QStringLiteral(
                              "import struct\n"
                              "b = open('out.emf', 'rb').read()\n"
                              "kind, = struct.unpack_from('<I', b, 0)\n"
                              "sig, version, size, count = struct.unpack_from('<IIII', b, 40)\n"
                              "records, o = [], 0\n"
                              "while o + 8 <= len(b):\n"
                              "    t, n = struct.unpack_from('<II', b, o)\n"
                              "    records.append((t, b[o:o + n]))\n"
                              "    o += max(n, 8)\n"
                              "print(kind, hex(sig), size == len(b), count == len(records), records[-1][0])\n"
                              "segments = []\n"
                              "for t, r in records:\n"
                              "    if t in (4, 87):\n"
                              "        n, = struct.unpack_from('<I', r, 24)\n"
                              "        v = struct.unpack_from('<%d%s' % (2 * n, 'i' if t == 4 else 'h'), r, 28)\n"
                              "        segments.append(list(zip(v[0::2], v[1::2])))\n"
                              "print(*shapes(segments, False))\n")),
            (QStringList{QStringLiteral("1 0x464d4520 True True 14"), QStringLiteral("1 0.4 0.5 0.5")}));
  EXPECT_EQ(python(shapes + QStringLiteral(
                              "import struct\n"
                              "b = open('out.sld', 'rb').read()\n"
                              "hx, hy, aspect, fill, test = struct.unpack_from('<HHIHH', b, 19)\n"
                              "print(b[:17] == b'AutoCAD Slide\\r\\n\\x1a\\x00', b[17], b[18], hex(test),\n"
                              "      abs(aspect - (hx + 1) / (hy + 1) * 1e7) < 1e4)\n"
                              "segments, colours, o, end = [], [], 31, False\n"
                              "while o + 2 <= len(b) and not end:\n"
                              "    w, = struct.unpack_from('<H', b, o)\n"
                              "    if w >> 8 < 0x80:\n"
                              "        x0, y0, x1, y1 = struct.unpack_from('<4H', b, o)\n"
                              "        segments.append([(x0, y0), (x1, y1)]); o += 8\n"
                              "    elif w >> 8 == 0xFF:\n"
                              "        colours.append(w & 0xFF); o += 2\n"
                              "    elif w == 0xFC00:\n"
                              "        end = True; o += 2\n"
                              "    else:\n"
                              "        break\n"
                              "print(end, o == len(b), len(colours) >= 1, all(x <= hx and y <= hy for s in segments for x, y in s))\n"
                              "print(*shapes(segments, True))\n")),
            (QStringList{QStringLiteral("True 56 2 0x1234 True"), QStringLiteral("True True True True"),
                         QStringLiteral("1 0.4 0.5 0.5")}));
}

// A sheet's metafile shows the model through the viewport only: a line far
// longer than the viewport's view ends at the viewport's sides.
TEST_F(ContentsRun, ASheetsMetafileCutsTheModelToItsViewport)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.readfile('start.dxf')\n"
                        "doc.modelspace().add_line((-1000, 25), (1000, 25))\n"
                        "doc.layouts.set_active_layout('S1')\n"
                        "doc.header['$TILEMODE'] = 0\n"
                        "doc.saveas('sheet.dxf')\n"));
  const QStringList lines =
    probe(QStringLiteral("$5 = $1.GetDocumentExporter\n$5.ExportToEmf \"%1\"\n").arg(run.filePath(QStringLiteral("s.emf"))),
          QStringLiteral("sheet.dxf"));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("GetDocumentExporter 1 @14"), QStringLiteral("ExportToEmf 1 1")}));
  // The viewport's frame (a closed polyline of four sides) and the long
  // line (two points between its top and bottom): the line's ends are the
  // frame's left and right.
  EXPECT_EQ(python(QStringLiteral("import struct\n"
                                  "b = open('s.emf', 'rb').read()\n"
                                  "polylines, o = [], 0\n"
                                  "while o + 8 <= len(b):\n"
                                  "    t, n = struct.unpack_from('<II', b, o)\n"
                                  "    if t in (4, 87):\n"
                                  "        c, = struct.unpack_from('<I', b, o + 24)\n"
                                  "        v = struct.unpack_from('<%d%s' % (2 * c, 'i' if t == 4 else 'h'), b, o + 28)\n"
                                  "        polylines.append(list(zip(v[0::2], v[1::2])))\n"
                                  "    o += max(n, 8)\n"
                                  "frame = [p for p in polylines if len(p) == 5 and p[0] == p[-1]]\n"
                                  "x0 = min(x for x, y in frame[0]); x1 = max(x for x, y in frame[0])\n"
                                  "y0 = min(y for x, y in frame[0]); y1 = max(y for x, y in frame[0])\n"
                                  "line = [p for p in polylines if len(p) == 2 and p[0][1] == p[1][1] and y0 < p[0][1] < y1]\n"
                                  "print(len(frame), len(line), sorted(x for x, y in line[0]) == [x0, x1])\n")),
            QStringList{QStringLiteral("1 1 True")});
}

// A LISP function is defined once per name, whatever its letter case: the
// second definition answers the first function with error 1; removed, the
// name is free again.
TEST_F(ContentsRun, LispFunctionsAreDefinedOncePerName)
{
  const QStringList lines = probe(QStringLiteral("$5 = $1.CreateLispFunction \"probe\" \"myfun\"\n"
                                                 "$6 = $1.CreateLispFunction \"probe\" \"MYFUN\"\n"
                                                 "$5.IsSame $6\n"
                                                 "$1.RemoveLispFunction \"MyFun\"\n"
                                                 "$1.RemoveLispFunction \"myfun\"\n"
                                                 "$1.CreateLispFunction \"probe\" \"myfun\"\n"));
  const QStringList expected{QStringLiteral("CreateLispFunction 1 0 @104"), QStringLiteral("CreateLispFunction 0 1 @104"),
                             QStringLiteral("IsSame 1"),                     QStringLiteral("RemoveLispFunction 1"),
                             QStringLiteral("RemoveLispFunction 0"),         QStringLiteral("CreateLispFunction 1 0 @104")};
  EXPECT_EQ(lines, expected);
}

// The audit of a sound drawing counts the entities of every block and
// finds nothing; the registered applications keep their names as the
// drawing holds them, beyond 8 bits too.
TEST_F(ContentsRun, AuditCountsTheDrawingAndApplicationsKeepTheirNames)
{
  const QStringList count = python(QStringLiteral("import ezdxf\n"
                                                  "doc = ezdxf.readfile('start.dxf')\n"
                                                  "print(sum(len(b) for b in doc.blocks))\n"));
  ASSERT_EQ(count.size(), 1);
  const QStringList lines = probe(QStringLiteral("$1.ErrorCheck 0\n"
                                                 "$1.GetRegisteredApplications\n"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("ErrorCheck 1 %1 0 0 []").arg(count[0]));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("GetRegisteredApplications 1 [\"ACAD\""))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral("\"\u00c4PP\u03a9\""))) << lines[1].toStdString();
}

// Refused calls change nothing: the drawing saved after them holds the
// same objects, handle for handle, as the drawing saved without them.
TEST_F(ContentsRun, RefusedCallsLeaveTheSavedDrawingAsItWas)
{
  const QStringList plain = probe(QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(run.filePath(QStringLiteral("plain.dxf"))));
  EXPECT_EQ(plain, QStringList{QStringLiteral("SaveAs 1 0")});
  const QStringList refused = probe(QStringLiteral("$5 = $1.GetNamedObjectsDictionary\n"
                                                   "$5.CreateDictionary \"bad;name\"\n"
                                                   "$5.SetEntry \"a|b\" $2\n"
                                                   "$5.SetEntry \"LINE\" $2\n"
                                                   "$5.RenameEntry \"ACAD_GROUP\" \"x*y\"\n"
                                                   "$1.CreateGroup \"G*1\" 0 \"\" [$2]\n"
                                                   "$6 = $1.GetDrawingProperties\n"
                                                   "$6.AddCustomProperty \"a=b\" \"c\"\n"
                                                   "$6.RemoveCustomPropertyAt 0\n"
                                                   "$6.SetCustomPropertyAt -1 \"v\"\n"
                                                   "$7 = $1.GetDocumentExporter\n"
                                                   "$7.ExportToPdf \"%2\" [\"NOSHEET\"] 297 210\n"
                                                   "$1.SaveAs \"%1\" 8\n")
                                      .arg(run.filePath(QStringLiteral("refused.dxf")),
                                           run.filePath(QStringLiteral("none.pdf"))));
  ASSERT_EQ(refused.size(), 13);
  for (int i : {1, 2, 3, 4, 5, 7, 8, 9})
    EXPECT_TRUE(refused[i].split(QLatin1Char(' ')).value(1) == QLatin1String("0")) << refused[i].toStdString();
  EXPECT_EQ(refused[11], QStringLiteral("ExportToPdf 1 0")) << "attempted with no sheet, nothing written";
  EXPECT_EQ(refused.last(), QStringLiteral("SaveAs 1 0"));
  const QString objects = QStringLiteral("import ezdxf\n"
                                         "doc = ezdxf.readfile('%1')\n"
                                         "print(sorted((e.dxf.handle, e.dxftype()) for e in doc.entitydb.values()))\n");
  const QStringList before = python(objects.arg(QStringLiteral("plain.dxf")));
  EXPECT_FALSE(before.join(QString()).isEmpty());
  EXPECT_EQ(python(objects.arg(QStringLiteral("refused.dxf"))), before);
  EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("none.pdf"))));
}

// A binary STL file read facet by facet: the count (-1 when the file is
// not binary STL of its size), the volume the facets enclose, whether every
// side is met by one other facet running it the other way, and the corners.
struct StlFile {
  int count = -1;
  double volume = 0;
  bool closed = false;
  std::vector<std::array<double, 3>> corners;
};

StlFile readStl(QString const& path)
{
  StlFile stl;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return stl;
  const QByteArray b = file.readAll();
  if (b.size() < 84)
    return stl;
  auto u32 = [&](int at) {
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
      v |= quint32(quint8(b[at + i])) << (8 * i);
    return v;
  };
  auto f32 = [&](int at) {
    const quint32 bits = u32(at);
    float f;
    std::memcpy(&f, &bits, 4);
    return double(f);
  };
  const int count = int(u32(80));
  if (b.size() != 84 + count * 50)
    return stl;
  stl.count = count;
  std::map<std::pair<std::array<double, 3>, std::array<double, 3>>, int> sides;
  for (int i = 0; i < count; ++i) {
    const int at = 84 + i * 50 + 12;
    std::array<double, 3> p[3];
    for (int v = 0; v < 3; ++v) {
      for (int k = 0; k < 3; ++k)
        p[v][size_t(k)] = f32(at + 12 * v + 4 * k);
      stl.corners.push_back(p[v]);
    }
    for (int v = 0; v < 3; ++v)
      ++sides[{p[v], p[(v + 1) % 3]}];
    stl.volume += (p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) - p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                   p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0])) / 6;
  }
  stl.closed = count > 0;
  for (const auto& side : sides) {
    auto back = sides.find({side.first.second, side.first.first});
    if (side.second != 1 || back == sides.end() || back->second != 1)
      stl.closed = false;
  }
  return stl;
}

// STL of a drawing with a box (first in the model) on BOX and a cylinder
// on CYL, both built by ezdxf: with nothing selected the model's first
// solid is written; with a previous selection (the cylinder) that one;
// with both selected, the cylinder first, the first of the selection
// although the previous one is the box. A folder that does not exist
// gives no file, and so do a folder and a link at the name (the link and
// the file it names stay as they were): each answers false. The drawing
// saved keeps both bodies as ezdxf wrote them. A body the module cannot
// write makes the export fail and leaves no file.
TEST_F(ContentsRun, StlHasTheSolidTheSelectionNames)
{
  ASSERT_TRUE(QDir().mkpath(run.filePath(QStringLiteral("folder.stl"))));
  run.writeFile(QStringLiteral("kept.txt"), QStringLiteral("kept\n"));
  ASSERT_TRUE(QFile::link(run.filePath(QStringLiteral("kept.txt")), run.filePath(QStringLiteral("link.stl"))));
  const QStringList made =
    python(QStringLiteral("import ezdxf\n"
                          "from ezdxf.acis import api as acis\n"
                          "from ezdxf.render import forms\n"
                          "doc = ezdxf.new('R2010')\n"
                          "doc.layers.add('BOX')\n"
                          "doc.layers.add('CYL')\n"
                          "msp = doc.modelspace()\n"
                          "msp.add_line((0, 0), (1, 1))\n"
                          "box = msp.add_3dsolid(dxfattribs={'layer': 'BOX'})\n"
                          "acis.export_dxf(box, [acis.body_from_mesh(forms.cube().scale(10, 20, 30).translate(20, 10, "
                          "15))])\n"
                          "cyl = msp.add_3dsolid(dxfattribs={'layer': 'CYL'})\n"
                          "acis.export_dxf(cyl, [acis.body_from_mesh(forms.cylinder(count=32, radius=5, top_center=(0, "
                          "0, 10)))])\n"
                          "doc.saveas('solids.dxf')\n"
                          "print('made')\n"));
  ASSERT_EQ(made, QStringList{QStringLiteral("made")});
  const double box = 6000, cylinder = 0.5 * 32 * 25 * std::sin(2 * 3.14159265358979323846 / 32) * 10;
  struct Case {
    const char* name;
    QString before; // typed before the probe runs
    double volume;
  };
  const QString cyl = QStringLiteral("(ssname (ssget \"X\" '((8 . \"CYL\"))) 0)");
  const QString boxEntity = QStringLiteral("(ssname (ssget \"X\" '((8 . \"BOX\"))) 0)");
  const std::vector<Case> cases = {
    {"nothing selected", QString(), box},
    {"previous selection", QStringLiteral("(ssget \"X\" '((8 . \"CYL\")))\n"), cylinder},
    {"both selected", QStringLiteral("(sssetfirst nil (ssadd %1 (ssadd %2)))\n").arg(boxEntity, cyl), cylinder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString out = run.filePath(QStringLiteral("solid.stl"));
    QFile::remove(out);
    run.env().insert(QStringLiteral("TESS_APITEST"),
                     run.writeFile(QStringLiteral("calls.txt"),
                                   QStringLiteral("$1 = app.GetActiveDocument\n"
                                                  "$5 = $1.GetDocumentExporter\n"
                                                  "$5.ExportToStl \"%1\"\n"
                                                  "$5.ExportToStl \"%2/nowhere/solid.stl\"\n"
                                                  "$5.ExportToStl \"%2/folder.stl\"\n"
                                                  "$5.ExportToStl \"%2/link.stl\"\n"
                                                  "$1.SaveAs \"%3\" 8\n")
                                     .arg(out, run.filePath(QStringLiteral(".")),
                                          run.filePath(QStringLiteral("saved.dxf")))));
    const JxTest::RunResult r =
      run.runScript(run.filePath(QStringLiteral("solids.dxf")), c.before + QStringLiteral("APITEST\n_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    QStringList lines;
    for (QString const& l : r.out.split(QLatin1Char('\n')))
      if (l.startsWith(QLatin1String("APITEST ")))
        lines << l.mid(8).trimmed();
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("GetDocumentExporter 1 @14"), QStringLiteral("ExportToStl 1 1"),
                                         QStringLiteral("ExportToStl 0 0"), QStringLiteral("ExportToStl 0 0"),
                                         QStringLiteral("ExportToStl 0 0"), QStringLiteral("SaveAs 1 0")}))
      << r.describe();
    const StlFile stl = readStl(out);
    EXPECT_GT(stl.count, 0);
    EXPECT_TRUE(stl.closed);
    EXPECT_NEAR(stl.volume, c.volume, c.volume * 0.005);
    // Every corner on a face of the solid written: the box from (15, 0, 0)
    // to (25, 20, 30), or the cylinder's prism (ezdxf keeps six digits).
    for (const std::array<double, 3>& p : stl.corners) {
      if (c.volume == box) {
        const bool onFace = std::fabs(p[0] - 15) < 1e-4 || std::fabs(p[0] - 25) < 1e-4 || std::fabs(p[1]) < 1e-4 ||
                            std::fabs(p[1] - 20) < 1e-4 || std::fabs(p[2]) < 1e-4 || std::fabs(p[2] - 30) < 1e-4;
        ASSERT_TRUE(onFace) << p[0] << " " << p[1] << " " << p[2];
      } else {
        ASSERT_NEAR(std::hypot(p[0], p[1]), 5, 1e-4);
        ASSERT_TRUE(std::fabs(p[2]) < 1e-4 || std::fabs(p[2] - 10) < 1e-4) << p[2];
      }
    }
    EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("nowhere"))));
    EXPECT_TRUE(QFileInfo(run.filePath(QStringLiteral("folder.stl"))).isDir());
    EXPECT_TRUE(QDir(run.filePath(QStringLiteral("folder.stl"))).isEmpty());
    EXPECT_TRUE(QFileInfo(run.filePath(QStringLiteral("link.stl"))).isSymLink());
    QFile kept(run.filePath(QStringLiteral("kept.txt")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept\n"));
  }
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "a = [list(s.sat) for s in ezdxf.readfile('solids.dxf').modelspace().query('3DSOLID')]\n"
                                  "b = [list(s.sat) for s in ezdxf.readfile('saved.dxf').modelspace().query('3DSOLID')]\n"
                                  "print(len(a), a == b)\n")),
            QStringList{QStringLiteral("2 True")});
  EXPECT_EQ(audit(QStringLiteral("saved.dxf")), QStringLiteral("0 0 True"));

  // A solid whose body has a spline face: the export is attempted (true)
  // and fails (false), and leaves no file.
  ASSERT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('solids.dxf')\n"
                                  "box = doc.modelspace().query('3DSOLID')[0]\n"
                                  "sat = list(box.sat)\n"
                                  "i = next(n for n, line in enumerate(sat) if line.startswith('plane-surface'))\n"
                                  "sat[i] = 'spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none 0 0 } "
                                  "I I I I #'\n"
                                  "box.sat = sat\n"
                                  "doc.saveas('spline.dxf')\n"
                                  "print('made')\n")),
            QStringList{QStringLiteral("made")});
  const QString refused = run.filePath(QStringLiteral("spline.stl"));
  run.env().insert(QStringLiteral("TESS_APITEST"),
                   run.writeFile(QStringLiteral("calls.txt"), QStringLiteral("$1 = app.GetActiveDocument\n"
                                                                             "$5 = $1.GetDocumentExporter\n"
                                                                             "$5.ExportToStl \"%1\"\n")
                                                                .arg(refused)));
  const JxTest::RunResult r = run.runScript(run.filePath(QStringLiteral("spline.dxf")), QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("APITEST ExportToStl 1 0"))) << r.describe();
  EXPECT_FALSE(QFileInfo::exists(refused));
}

} // namespace
