// A table style's values per row kind (background fill, text colour,
// borders by line, margins) through the APITEST probe in the program run
// headless on a drawing ezdxf writes: each kind's values set and read back
// without touching the other kinds, the saved TABLESTYLE groups read by
// ezdxf (audit clean), the drawing opened again; and a table whose style
// fills its rows drawn into a picture with the fills behind the texts.
#include "VqApiProbeRun.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

class TableStyleRowsRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  QString drawing(QString const& extra = QString())
  {
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.new('R2010')\n"
                          "doc.modelspace().add_line((0, 0), (1, 1))\n"
                          "%1\n"
                          "doc.saveas('rows.dxf')\n")
             .arg(extra));
    return run.filePath(QStringLiteral("rows.dxf"));
  }

  JxTest::ProgramRun run;
};

// One row kind's values: its background (a palette index, or a true
// colour when red is not negative), text colour, one border line type
// with its colour and weight, hidden, and the two margins.
struct RowKind {
  int kind;
  int fillIndex, red, green, blue;
  const char* fillRgb;   // the palette colour of fillIndex
  int textIndex;
  int line, lineIndex, weight;
  const char* horizontal;
  const char* vertical;
};

const RowKind kRows[] = {
  {1, 1, -1, 0, 0, "255 0 0", 2, 1, 3, 50, "0.11", "0.12"},
  {2, 0, 10, 200, 30, "", 4, 8, 5, 35, "0.21", "0.22"},
  {3, 6, -1, 0, 0, "255 0 255", 1, 18, 140, 13, "0.31", "0.32"},
};

// The probe's calls that set one kind's values; colours in $10 on.
QString setCalls(RowKind const& r)
{
  const QString k = QString::number(r.kind);
  QString calls;
  if (r.red >= 0)
    calls += QStringLiteral("$10 = app.GetColorByIndex 1\n$10.SetRGBColor %1 %2 %3\n").arg(r.red).arg(r.green).arg(r.blue);
  else
    calls += QStringLiteral("$10 = app.GetColorByIndex %1\n").arg(r.fillIndex);
  calls += QStringLiteral("$3.SetBackgroundColor %1 $10\n").arg(k);
  calls += QStringLiteral("$11 = app.GetColorByIndex %1\n$3.SetTextColor %2 $11\n").arg(r.textIndex).arg(k);
  calls += QStringLiteral("$12 = app.GetColorByIndex %1\n$3.SetBordersColor %2 %3 $12\n").arg(r.lineIndex).arg(k).arg(r.line);
  calls += QStringLiteral("$3.SetBordersLineWeight %1 %2 %3\n").arg(k).arg(r.line).arg(r.weight);
  calls += QStringLiteral("$3.SetBordersVisibility %1 %2 0\n").arg(k).arg(r.line);
  calls += QStringLiteral("$3.SetHorizontalMargin %1 %2\n$3.SetVerticalMargin %1 %3\n").arg(k, r.horizontal, r.vertical);
  return calls;
}

// The calls that read one kind's values of the style in $3 (or another)
// back, and the probe's answers.
QString readCalls(RowKind const& r, QString const& style = QStringLiteral("$3"))
{
  const QString k = QString::number(r.kind);
  // A true colour's index is whatever it was made from: not asked.
  return QStringLiteral("$20 = $3.GetBackgroundColor %1\n$20.GetRGB\n%3"
                        "$21 = $3.GetTextColor %1\n$21.GetColorIndex\n"
                        "$22 = $3.GetBordersColor %1 %2\n$22.GetColorIndex\n"
                        "$3.GetBordersLineWeight %1 %2\n"
                        "$3.GetBordersVisibility %1 %2\n"
                        "$3.GetBordersVisibility %1 4\n"
                        "$3.GetHorizontalMargin %1\n$3.GetVerticalMargin %1\n")
    .arg(k)
    .arg(r.line)
    .arg(r.red >= 0 ? QString() : QStringLiteral("$20.GetColorIndex\n"))
    .replace(QStringLiteral("$3."), style + QLatin1Char('.'));
}

QStringList readAnswers(RowKind const& r)
{
  QStringList a{QStringLiteral("GetBackgroundColor 1 @32")};
  if (r.red >= 0)
    a << QStringLiteral("GetRGB 1 %1 %2 %3").arg(r.red).arg(r.green).arg(r.blue);
  else
    a << QStringLiteral("GetRGB 1 %1").arg(QLatin1String(r.fillRgb))
      << QStringLiteral("GetColorIndex 1 %1").arg(r.fillIndex);
  a << QStringLiteral("GetTextColor 1 @32") << QStringLiteral("GetColorIndex 1 %1").arg(r.textIndex)
    << QStringLiteral("GetBordersColor 1 @32") << QStringLiteral("GetColorIndex 1 %1").arg(r.lineIndex)
    << QStringLiteral("GetBordersLineWeight 1 %1").arg(r.weight) << QStringLiteral("GetBordersVisibility 1 0")
    << QStringLiteral("GetBordersVisibility 1 1") << QStringLiteral("GetHorizontalMargin 1 %1").arg(r.horizontal)
    << QStringLiteral("GetVerticalMargin 1 %1").arg(r.vertical);
  return a;
}

const QString kOpen = QStringLiteral("$1 = app.GetActiveDocument\n"
                                     "$2 = $1.GetTableStyleManager\n");

// Each kind's values are its own: set one kind after the other, read all
// back, save; ezdxf reads the groups of each cell style (data, title,
// header in the file) and the true colour kept beside its nearest index;
// the program reads every value back from the saved drawing.
TEST_F(TableStyleRowsRun, RowKindsKeepTheirOwnValuesThroughASave)
{
  const QString saved = run.filePath(QStringLiteral("saved.dxf"));
  QString calls = kOpen + QStringLiteral("$3 = $2.CreateTableStyle \"Sched\"\n");
  QStringList expected{QStringLiteral("GetActiveDocument 1 @2"), QStringLiteral("GetTableStyleManager 1 @92"),
                       QStringLiteral("CreateTableStyle 1 @91 1")};
  // Before any change every kind reads the drawing's one pair of margins.
  calls += QStringLiteral("$3.GetHorizontalMargin 2\n$3.SetHorizontalMargin 0 1\n$3.GetVerticalMargin 5\n"
                          "$3.SetBackgroundColor 1 null\n$3.GetBordersVisibility 3 0\n$3.GetBordersLineWeight 4 1\n");
  expected << QStringLiteral("GetHorizontalMargin 1 1.5") << QStringLiteral("SetHorizontalMargin 0")
           << QStringLiteral("GetVerticalMargin 0 0") << QStringLiteral("SetBackgroundColor 0")
           << QStringLiteral("GetBordersVisibility 0 0") << QStringLiteral("GetBordersLineWeight 0 0");
  for (RowKind const& r : kRows) {
    calls += setCalls(r);
    expected << QStringLiteral("GetColorByIndex 1 @32");
    if (r.red >= 0)
      expected << QStringLiteral("SetRGBColor 1");
    expected << QStringLiteral("SetBackgroundColor 1") << QStringLiteral("GetColorByIndex 1 @32")
             << QStringLiteral("SetTextColor 1") << QStringLiteral("GetColorByIndex 1 @32")
             << QStringLiteral("SetBordersColor 1") << QStringLiteral("SetBordersLineWeight 1")
             << QStringLiteral("SetBordersVisibility 1") << QStringLiteral("SetHorizontalMargin 1")
             << QStringLiteral("SetVerticalMargin 1");
  }
  for (RowKind const& r : kRows) {
    calls += readCalls(r);
    expected << readAnswers(r);
  }
  calls += QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(saved);
  expected << QStringLiteral("SaveAs 1 0");
  const QStringList lines = probe(drawing(), calls);
  EXPECT_TRUE(lines == expected) << lines.join(QLatin1Char('\n')).toStdString();

  const QStringList facts = python(
    QStringLiteral("import ezdxf\n"
                   "from ezdxf import recover\n"
                   "doc, auditor = recover.readfile('%1')\n"
                   "h = doc.rootdict['ACAD_TABLESTYLE']['Sched'].dxf.handle\n"
                   "lines = open('%1', encoding='utf-8').read().split('\\n')\n"
                   "pairs = [(int(lines[i]), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]\n"
                   "at = [i for i in range(len(pairs) - 1) if pairs[i] == (0, 'TABLESTYLE') and pairs[i + 1] == (5, h)][0]\n"
                   "end = next(i for i in range(at + 1, len(pairs)) if pairs[i][0] == 0)\n"
                   "tags = pairs[at:end]\n"
                   "print('margins', [v for c, v in tags if c in (40, 41)])\n"
                   "cells, cur = [], None\n"
                   "for c, v in tags:\n"
                   "    if c == 7:\n"
                   "        cur = {}\n"
                   "        cells.append(cur)\n"
                   "    elif cur is not None and c < 1000:\n"
                   "        cur[c] = v\n"
                   "for cell in cells:\n"
                   "    print('cell', [cell[c] for c in (62, 63, 283)], [cell[c] for c in range(274, 280)],\n"
                   "          [cell[c] for c in range(284, 290)], [cell[c] for c in range(64, 70)])\n"
                   "x = doc.rootdict['ACAD_TABLESTYLE']['Sched'].get_xdata('TESSARINE_TABLESTYLE')\n"
                   "print('rgb', [v for c, v in x if c == 1071])\n"
                   "print('errors', len(auditor.errors), [e.message for e in auditor.errors])\n")
      .arg(saved));
  // 10,200,30 is kept as the nearest palette index, 102, with its true
  // colour (0x0AC81E).
  const QStringList want{
    QStringLiteral("margins ['0.31', '0.32']"),
    QStringLiteral("cell ['1', '6', '1'] ['-2', '13', '-2', '-2', '13', '-2'] ['1', '0', '1', '1', '0', '1'] "
                   "['0', '140', '0', '0', '140', '0']"),
    QStringLiteral("cell ['2', '1', '1'] ['50', '-2', '-2', '-2', '-2', '-2'] ['0', '1', '1', '1', '1', '1'] "
                   "['3', '0', '0', '0', '0', '0']"),
    QStringLiteral("cell ['4', '102', '1'] ['-2', '-2', '-2', '35', '-2', '-2'] ['1', '1', '1', '0', '1', '1'] "
                   "['0', '0', '0', '5', '0', '0']"),
    QStringLiteral("rgb [706590]"),
    QStringLiteral("errors 0 []")};
  EXPECT_TRUE(facts == want) << facts.join(QLatin1Char('\n')).toStdString();

  // Read again, and in a new style made from it as the current one.
  QString again = kOpen + QStringLiteral("$3 = $2.GetTableStyle \"Sched\"\n");
  QStringList againExpected;
  for (RowKind const& r : kRows) {
    again += readCalls(r);
    againExpected << readAnswers(r);
  }
  again += QStringLiteral("$3.Activate\n$4 = $2.CreateTableStyle \"Copy\"\n");
  againExpected << QStringLiteral("Activate 1") << QStringLiteral("CreateTableStyle 1 @91 1");
  for (RowKind const& r : kRows) {
    again += readCalls(r, QStringLiteral("$4"));
    againExpected << readAnswers(r);
  }
  const QStringList reread = probe(saved, again);
  EXPECT_TRUE(reread.mid(3) == againExpected) << reread.join(QLatin1Char('\n')).toStdString();
}

// A table inserted under a style that fills its title red and its data
// rows with a true colour, one data cell of its own green: drawn with the
// fills behind the grid and texts (one solid per filled cell in the
// table's block); the cells' own formats are written as the cell records'
// override groups and read back when the drawing is opened again.
TEST_F(TableStyleRowsRun, FillsAreDrawnAndCellFormatsSaved)
{
  const QString png = run.filePath(QStringLiteral("table.png"));
  const QString saved = run.filePath(QStringLiteral("table.dxf"));
  const QString calls = kOpen + QStringLiteral("$3 = $2.CreateTableStyle \"Filled\"\n"
                                               "$4 = app.GetColorByIndex 1\n"
                                               "$3.SetBackgroundColor 1 $4\n"
                                               "$5 = app.GetColorByIndex 1\n"
                                               "$5.SetRGBColor 40 160 255\n"
                                               "$3.SetBackgroundColor 3 $5\n"
                                               "$3.Activate\n"
                                               "$6 = $1.GetModel\n"
                                               "$7 = $6.GetSketchManager\n"
                                               "$8 = $7.InsertTable 0 30 3 2 10 40 1 3 3\n"
                                               "$8.SetText 0 0 \"Title\"\n"
                                               "$8.SetText 1 0 \"a\"\n"
                                               "$8.SetText 2 1 \"b\"\n"
                                               "$8.SetCellAlignment 1 0 9\n"
                                               "$8.SetCellTextHeight 1 0 3.5\n"
                                               "$10 = app.GetColorByIndex 3\n"
                                               "$8.SetCellBackgroundColor 2 0 $10\n"
                                               "$11 = app.GetColorByIndex 4\n"
                                               "$8.SetCellBordersColor 2 1 32 $11\n"
                                               "$8.SetCellBordersLineWeight 2 1 32 50\n"
                                               "$8.SetCellBordersVisibility 2 1 1 0\n"
                                               "$8.SetCellTextStyle 2 1 \"Narrow\"\n"
                                               "$9 = $1.GetDocumentExporter\n"
                                               "$9.ExportToPng \"%1\"\n"
                                               "$1.SaveAs \"%2\" 8\n")
                                  .arg(png, saved);
  const QStringList lines =
    probe(drawing(QStringLiteral("doc.set_modelspace_vport(height=40, center=(40, 15))\n"
                                 "doc.styles.new('Narrow', dxfattribs={'font': 'DejaVuSansCondensed.ttf'})")),
          calls);
  const QStringList tail{QStringLiteral("InsertTable 1 @89"),          QStringLiteral("SetText 1"),
                         QStringLiteral("SetText 1"),                  QStringLiteral("SetText 1"),
                         QStringLiteral("SetCellAlignment 1"),         QStringLiteral("SetCellTextHeight 1"),
                         QStringLiteral("GetColorByIndex 1 @32"),      QStringLiteral("SetCellBackgroundColor 1"),
                         QStringLiteral("GetColorByIndex 1 @32"),      QStringLiteral("SetCellBordersColor 1"),
                         QStringLiteral("SetCellBordersLineWeight 1"), QStringLiteral("SetCellBordersVisibility 1"),
                         QStringLiteral("SetCellTextStyle 1"),
                         QStringLiteral("GetDocumentExporter 1 @14"),  QStringLiteral("ExportToPng 1 1"),
                         QStringLiteral("SaveAs 1 0")};
  ASSERT_GE(lines.size(), tail.size()) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines.mid(lines.size() - tail.size()) == tail) << lines.join(QLatin1Char('\n')).toStdString();

  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  int red = 0, blue = 0, green = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
      blue += std::abs(c.red() - 40) < 20 && std::abs(c.green() - 160) < 20 && c.blue() > 230;
      green += c.red() < 60 && c.green() > 200 && c.blue() < 60;
    }
  // The title spans the width in one row; three data cells are blue, one
  // green: about the areas 2, 3 and 1.
  const int area = image.width() * image.height();
  EXPECT_GT(green, area / 100) << green << " of " << area;
  EXPECT_GT(red, green) << red << " against " << green;
  EXPECT_GT(blue, red) << blue << " against " << red;

  const QStringList facts = python(
    QStringLiteral("import ezdxf\n"
                   "from ezdxf import recover\n"
                   "doc, auditor = recover.readfile('%1')\n"
                   "t = doc.modelspace().query('ACAD_TABLE')[0]\n"
                   "block = [b for b in doc.blocks if b.name.startswith('*T')][0]\n"
                   "kinds = [e.dxftype() for e in block]\n"
                   "print('first', kinds[:4])\n"
                   "print('solids', [(e.dxf.color, e.dxf.get('true_color')) for e in block if e.dxftype() == 'SOLID'])\n"
                   "lines = open('%1', encoding='utf-8').read().split('\\n')\n"
                   "pairs = [(int(lines[i]), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]\n"
                   "at = pairs.index((0, 'ACAD_TABLE'))\n"
                   "end = next(i for i in range(at + 1, len(pairs)) if pairs[i][0] == 0)\n"
                   "keys = (7, 140, 170, 64, 63, 283, 69, 65, 66, 68, 279, 275, 276, 278, 289, 285, 286, 288)\n"
                   "cells = []\n"
                   "for c, v in pairs[at:end]:\n"
                   "    if c == 171:\n"
                   "        cells.append([])\n"
                   "    elif cells and c in keys:\n"
                   "        cells[-1].append((c, v))\n"
                   "print('cells', cells)\n"
                   "print('handle', t.dxf.handle)\n"
                   "print('errors', len(auditor.errors))\n")
      .arg(saved));
  ASSERT_EQ(facts.size(), 5) << facts.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(facts[0], QStringLiteral("first ['SOLID', 'SOLID', 'SOLID', 'SOLID']"));
  // The true colour 40,160,255 is 0x28A0FF, written with its nearest
  // palette index 140, not the index 1 its colour was made with.
  EXPECT_EQ(facts[1], QStringLiteral("solids [(1, None), (140, 2662655), (140, 2662655), (3, None), (140, 2662655)]"));
  EXPECT_EQ(facts[2], QStringLiteral("cells [[], [], [(140, '3.5'), (170, '9')], [], [(63, '3'), (283, '1')], "
                                     "[(7, 'Narrow'), (65, '4'), (275, '50'), (289, '0')]]"));
  EXPECT_EQ(facts[4], QStringLiteral("errors 0"));

  const QString handle = facts[3].mid(7);
  const QStringList again = probe(saved, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                        "$2 = $1.GetObjectByHandle \"%1\"\n"
                                                        "$2.GetCellAlignment 1 0\n"
                                                        "$2.GetCellTextHeight 1 0\n"
                                                        "$3 = $2.GetCellBackgroundColor 2 0\n"
                                                        "$3.GetColorIndex\n"
                                                        "$4 = $2.GetCellBordersColor 2 1 32\n"
                                                        "$4.GetColorIndex\n"
                                                        "$2.GetCellBordersLineWeight 2 1 32\n"
                                                        "$2.GetCellBordersVisibility 2 1 1\n"
                                                        "$2.GetCellBordersVisibility 2 1 4\n"
                                                        "$2.GetCellAlignment 2 1\n"
                                                        "$2.GetCellTextStyle 2 1\n"
                                                        "$2.GetCellTextStyle 2 0\n")
                                             .arg(handle));
  const QStringList againWant{QStringLiteral("GetCellAlignment 1 9"),
                              QStringLiteral("GetCellTextHeight 1 3.5"),
                              QStringLiteral("GetCellBackgroundColor 1 @32"),
                              QStringLiteral("GetColorIndex 1 3"),
                              QStringLiteral("GetCellBordersColor 1 @32"),
                              QStringLiteral("GetColorIndex 1 4"),
                              QStringLiteral("GetCellBordersLineWeight 1 50"),
                              QStringLiteral("GetCellBordersVisibility 1 0"),
                              QStringLiteral("GetCellBordersVisibility 1 1"),
                              QStringLiteral("GetCellAlignment 1 5"),
                              QStringLiteral("GetCellTextStyle 1 \"Narrow\""),
                              QStringLiteral("GetCellTextStyle 1 \"Standard\"")};
  EXPECT_TRUE(again.mid(2) == againWant) << again.join(QLatin1Char('\n')).toStdString();
}

// The print manager's style sheet is checked against the drawing printed
// (this one's plot styles depend on colour, so ".ctb"): a name of the other
// kind, with a folder or too short answers false and keeps the last one.
TEST_F(TableStyleRowsRun, PrintStyleSheetsFollowTheDrawingsKind)
{
  const QStringList lines = probe(drawing(), QStringLiteral("$1 = app.GetPrintManager\n"
                                                            "$1.put_UseAssignedPrintStyle 1\n"
                                                            "$1.put_StyleTable \"mono.ctb\"\n"
                                                            "$1.get_StyleTable\n"
                                                            "$1.put_StyleTable \"mono.stb\"\n"
                                                            "$1.put_StyleTable \"sub/grey.ctb\"\n"
                                                            "$1.put_StyleTable \".ctb\"\n"
                                                            "$1.get_StyleTable\n"
                                                            "$1.put_StyleTable \"\"\n"
                                                            "$1.get_StyleTable\n"));
  const QStringList expected{QStringLiteral("GetPrintManager 1 @*"),
                             QStringLiteral("put_UseAssignedPrintStyle 1"),
                             QStringLiteral("put_StyleTable 1"),
                             QStringLiteral("get_StyleTable 1 \"mono.ctb\""),
                             QStringLiteral("put_StyleTable 0"),
                             QStringLiteral("put_StyleTable 0"),
                             QStringLiteral("put_StyleTable 0"),
                             QStringLiteral("get_StyleTable 1 \"mono.ctb\""),
                             QStringLiteral("put_StyleTable 1"),
                             QStringLiteral("get_StyleTable 1 \"\"")};
  ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[0].startsWith(QLatin1String("GetPrintManager 1 @"))) << lines[0].toStdString();
  EXPECT_TRUE(lines.mid(1) == expected.mid(1)) << lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
