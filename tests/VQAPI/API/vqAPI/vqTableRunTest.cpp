// A table built cell by cell through the APITEST probe in the program run
// headless on a drawing ezdxf writes: the answers, the CSV file to the
// byte, the saved drawing as ezdxf reads it (audit clean, the table's
// block with its grid and texts) and a second start on the saved drawing.
#include "VqApiProbeRun.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixture that joins three views of one drawing: Python code writes it or inspects it with ezdxf,
// the probe opens it in the program and answers a script of calls, and the test compares the text
// lines. Both helpers work through the same run, so a file one step saves is there for the next to
// open. The order matters: the drawing must exist before the first probe, and the saved copy
// before it is read back.
class TableRun : public ::testing::Test {
protected:
  // A fatal assertion raised in here makes gtest skip the test body, so no test goes on with a
  // half prepared run.
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // gtest builds a new fixture for each test, so the tests share no run object, while all the
  // steps within one test do.
  JxTest::ProgramRun run;
};

struct Expected {
  // The leading '$' decides: "TotalRowCount" is sent as "$4.TotalRowCount", but
  // "$5.SetColorByIndex 3" goes out unchanged.
  const char* call;    // after "$4." (the table), or a whole line when it starts with '$'
  const char* answer;
};

TEST_F(TableRun, ATableBuiltCellByCellIsSavedAndReadBack)
{
  const QStringList made = python(QStringLiteral("import ezdxf\n"
                                                 "doc = ezdxf.new('R2010', units=4)\n"
                                                 "doc.modelspace().add_text('Label', dxfattribs={'insert': (1, 2)})\n"
                                                 "doc.saveas('in.dxf')\n"
                                                 "print('made')\n"));
  // Stops here if the script failed, since the probe would have no drawing to open.
  ASSERT_EQ(made, QStringList{QStringLiteral("made")});
  const QString csv = run.filePath(QStringLiteral("t.csv"));
  // The order of the entries is part of the test. Row 3 is refused while the table has rows 0 to
  // 2, and the CSV file is written before the insertion, so it holds three rows. InsertRow 3 then
  // appends a fourth, and later entries may address it. Alignment 12 is answered with 1 yet reads
  // back as 1, unlike 5, which reads back as itself. $5 must be fetched and given its index before
  // it is passed to SetBordersColor.
  const Expected calls[] = {
    {"SetText 0 0 \"T\"", "SetText 1"},
    {"SetText 1 0 \"a\"", "SetText 1"},
    {"SetText 1 1 \"b\"", "SetText 1"},
    {"SetText 2 0 \"c\"", "SetText 1"},
    {"SetText 2 1 \"x,y\"", "SetText 1"},
    {"SetText 3 0 \"no row\"", "SetText 0"},
    {"GetText -1 0", "GetText 0 \"\""},
    {"GetText 2 1", "GetText 1 \"x,y\""},
    {"SaveAsCSVFile \"@CSV@\"", "SaveAsCSVFile 1 1"},
    {"InsertRow 0 0", "InsertRow 0 0"},
    {"InsertRow 3 2.5", "InsertRow 1 1"},
    {"TotalRowCount", "TotalRowCount 1 4"},
    {"SetRowHeightAt 1 3", "SetRowHeightAt 1"},
    {"GetRowHeight 1", "GetRowHeight 1 3"},
    {"GetRowHeight 0", "GetRowHeight 1 2"},
    {"SetCellType -1 1 2", "SetCellType 1"},
    {"GetCellType 3 1", "GetCellType 1 2"},
    {"GetCellType 3 0", "GetCellType 1 3"},
    {"SetAlignment 3 12", "SetAlignment 1"},
    {"GetAlignment 3", "GetAlignment 1 1"},
    {"SetAlignment 3 5", "SetAlignment 1"},
    {"GetAlignment 3", "GetAlignment 1 5"},
    {"$5 = $4.get_Color", "get_Color 1 @32"},
    {"$5.SetColorByIndex 3", "SetColorByIndex 1"},
    {"SetBordersColor 2 3 $5", "SetBordersColor 0"},
    {"SetBordersColor 2 63 $5", "SetBordersColor 1"},
  };
  QString text = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetModel\n$3 = $2.GetSketchManager\n"
                                "$4 = $3.InsertTable 0 0 3 2 2 10 1 3 3\n");
  for (Expected const& c : calls) {
    const QString call = QString::fromLatin1(c.call).replace(QStringLiteral("@CSV@"), csv);
    text += (call.startsWith(QLatin1Char('$')) ? call : QStringLiteral("$4.") + call) + QLatin1Char('\n');
  }
  text += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(run.filePath(QStringLiteral("out.dxf")));
  const QStringList lines = probe(run.filePath(QStringLiteral("in.dxf")), text);
  const int n = int(sizeof calls / sizeof calls[0]);
  // Four opening lines, n calls and the final SaveAs make n + 5. It is an assertion because the
  // checks below index into the list.
  ASSERT_EQ(lines.size(), n + 5) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[3], QStringLiteral("InsertTable 1 @89"));
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(lines[i + 4], QString::fromLatin1(calls[i].answer)) << calls[i].call;
  EXPECT_EQ(lines.last(), QStringLiteral("SaveAs 1 0"));

  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file is opened without text translation, so the line ends are compared too. Only the text
  // with a comma in it is quoted, and two empty lines follow the last row.
  EXPECT_EQ(file.readAll(), QByteArray("T\na, b\nc, \"x,y\"\n\n\n"));

  // The table and its block as another reader sees them: four rows, the
  // texts in their cells (row 1 now 3 high), the header lines green.
  const QStringList read = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('out.dxf')\n"
    "auditor = doc.audit()\n"
    "print('audit', len(auditor.errors))\n"
    "t = doc.modelspace().query('ACAD_TABLE')[0]\n"
    "tags = [(x.code, x.value) for x in t.xtags.get_subclass('AcDbTable')]\n"
    "first = lambda code: next(v for c, v in tags if c == code)\n"
    "print('size', first(91), first(92), [round(v, 6) for c, v in tags if c == 141])\n"
    "name = next(x.value for x in t.xtags.get_subclass('AcDbBlockReference') if x.code == 2)\n"
    "block = doc.blocks.get(name)\n"
    "print('block', block.name.startswith('*T'), len(block.query('LINE')) > 0)\n"
    "for m in sorted(block.query('MTEXT'), key=lambda m: (-m.dxf.insert.y, m.dxf.insert.x)):\n"
    "    print('text', m.text, round(m.dxf.insert.x, 3), round(m.dxf.insert.y, 3))\n"
    "print('green', sum(1 for l in block.query('LINE') if l.dxf.color == 3))\n"
    "print('handle', t.dxf.handle)\n"));
  // Enough for the indexes up to 7 used next; the exact count is left until the texts have been
  // compared, so that a wrong text is reported first.
  ASSERT_GE(read.size(), 8) << read.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(read[0], QStringLiteral("audit 0"));
  // Row 1 was set to 3 and the appended row was inserted with 2.5; the other two keep 2.
  EXPECT_EQ(read[1], QStringLiteral("size 4 2 [2.0, 3.0, 2.0, 2.5]"));
  EXPECT_EQ(read[2], QStringLiteral("block True True"));
  // Each text sits at the middle of its cell. The title is centred over both columns, at 20 / 2 =
  // 10, and the others at 5 and 15. Downwards, row 1 is centred at 2 + 3 / 2 = 3.5 and row 2 at 2
  // + 3 + 2 / 2 = 6.
  EXPECT_EQ(read.mid(3, 5), (QStringList{QStringLiteral("text T 10.0 -1.0"), QStringLiteral("text a 5.0 -3.5"),
                                         QStringLiteral("text b 15.0 -3.5"), QStringLiteral("text c 5.0 -6.0"),
                                         QStringLiteral("text x,y 15.0 -6.0")}));
  // Three facts, five texts, the green count and the handle: a text drawn for the empty fourth row
  // would make it eleven.
  ASSERT_EQ(read.size(), 10) << read.join(QLatin1Char('\n')).toStdString();
  EXPECT_NE(read[8], QStringLiteral("green 0"));
  // Everything after the first space of "handle ...", needed to find the same table in the second
  // start.
  const QString handle = read[9].section(QLatin1Char(' '), 1);

  // A second start on the saved drawing finds the table as it was left.
  const QStringList again =
    probe(run.filePath(QStringLiteral("out.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetObjectByHandle \"%1\"\n$2.TotalRowCount\n"
                         "$2.GetText 2 1\n$2.GetRowHeight 1\n$2.GetText 0 0\n")
            .arg(handle));
  // Two lines to reach the table, then four reads.
  ASSERT_EQ(again.size(), 6) << again.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(again.mid(2), (QStringList{QStringLiteral("TotalRowCount 1 4"), QStringLiteral("GetText 1 \"x,y\""),
                                       QStringLiteral("GetRowHeight 1 3"), QStringLiteral("GetText 1 \"T\"")}));
}

// A cell's own margins and the table's are saved with the drawing and
// read back by a second start, each side on its own; the saved drawing
// passes ezdxf's audit, and what ezdxf saves of it again still holds them.
TEST_F(TableRun, CellMarginsAreSavedAndReadBack)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010', units=4)\n"
                        "doc.saveas('in.dxf')\n"));
  // The table's vertical margin is set after the cell's own 0.35 at 2 0, so the later reads also
  // show that the table's value does not overwrite a cell's.
  const QStringList lines = probe(run.filePath(QStringLiteral("in.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetModel\n"
                                                 "$3 = $2.GetSketchManager\n"
                                                 "$4 = $3.InsertTable 0 0 3 2 2 10 1 3 3\n"
                                                 "$4.SetCellHorizontalMargin 1 1 0.2\n"
                                                 "$4.SetCellVerticalMargin 2 0 0.35\n"
                                                 "$4.SetVerticalMargin 0.1\n"
                                                 "$4.GetCellVerticalMargin 1 1\n"
                                                 "$4.get_Handle\n"
                                                 "$1.SaveAs \"%1\" 8\n")
                                    .arg(run.filePath(QStringLiteral("out.dxf"))));
  ASSERT_EQ(lines.size(), 10) << lines.join(QLatin1Char('\n')).toStdString();
  // Cell 1 1 was given only a horizontal margin, so its vertical one comes from the table, 0.1.
  EXPECT_EQ(lines.mid(4, 4), (QStringList{QStringLiteral("SetCellHorizontalMargin 1"),
                                          QStringLiteral("SetCellVerticalMargin 1"),
                                          QStringLiteral("SetVerticalMargin 1"),
                                          QStringLiteral("GetCellVerticalMargin 1 0.1")}));
  EXPECT_EQ(lines[9], QStringLiteral("SaveAs 1 0"));
  // The handle is the part between the first pair of quotes in the answer.
  const QString handle = lines[8].section(QLatin1Char('"'), 1, 1);
  // With an empty handle the lookups below could not name the table, so the test ends here with
  // the answer shown.
  ASSERT_FALSE(handle.isEmpty()) << lines[8].toStdString();

  // Has to come before the loop below, which opens the again.dxf written here.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('out.dxf')\n"
                                  "print('audit', len(doc.audit().errors), len(doc.audit().fixes))\n"
                                  "doc.saveas('again.dxf')\n")),
            QStringList{QStringLiteral("audit 0 0")});
  // One script serves both files, which relies on ezdxf keeping an entity's handle when it saves.
  const QString reads = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetObjectByHandle \"%1\"\n"
                                       "$2.GetCellHorizontalMargin 1 1\n$2.GetCellVerticalMargin 1 1\n"
                                       "$2.GetCellHorizontalMargin 1 0\n$2.GetCellVerticalMargin 2 0\n"
                                       "$2.GetVerticalMargin\n$2.GetHorizontalMargin\n")
                          .arg(handle);
  const QStringList want{QStringLiteral("GetCellHorizontalMargin 1 0.2"),
                         QStringLiteral("GetCellVerticalMargin 1 0.1"),
                         QStringLiteral("GetCellHorizontalMargin 1 1.5"), // the style's
                         QStringLiteral("GetCellVerticalMargin 1 0.35"),
                         QStringLiteral("GetVerticalMargin 1 0.1"),
                         QStringLiteral("GetHorizontalMargin 1 1.5")};
  // A wrong value in out.dxf is only an EXPECT, so again.dxf is still checked; a wrong number of
  // lines ends the test.
  for (const char* file : {"out.dxf", "again.dxf"}) {
    const QStringList again = probe(run.filePath(QLatin1String(file)), reads);
    ASSERT_EQ(again.size(), 8) << file << "\n" << again.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(again.mid(2), want) << file;
  }
}

} // namespace
