// Drawings written by other programs, opened by the program headless as a
// user would open them and saved over themselves (_QSAVE, _EXIT): every
// entity, the block and the header variables come back in what ezdxf reads
// of the saved file, and a recovery that could not keep an object says so
// in its report file (AUDITCTL 1, set in a run before).
#include "JxProgramRun.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// DXF pairs as a writer lays them out: group codes right-aligned in three
// places (dxflib) or not, lines ended by LF or CRLF.
class Pairs {
public:
  Pairs& operator()(int code, const char* value)
  {
    m_pairs.emplace_back(code, value);
    return *this;
  }
  Pairs& operator+=(const Pairs& more)
  {
    m_pairs.insert(m_pairs.end(), more.m_pairs.begin(), more.m_pairs.end());
    return *this;
  }
  QByteArray write(bool rightAligned, bool crlf) const
  {
    QByteArray out;
    for (const auto& [code, value] : m_pairs) {
      QByteArray c = QByteArray::number(code);
      if (rightAligned && c.size() < 3)
        c.prepend(QByteArray(3 - c.size(), ' '));
      out += c + (crlf ? "\r\n" : "\n") + QByteArray::fromStdString(value) + (crlf ? "\r\n" : "\n");
    }
    return out;
  }

private:
  std::vector<std::pair<int, std::string>> m_pairs;
};

Pairs operator+(Pairs a, const Pairs& b) { return a += b; }

// The parts of an R12 drawing as a dxflib-based program writes it.
Pairs headerStart() { return Pairs()(999, "dxflib 2.0.4.8")(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(9, "$HANDSEED")(5, "FFFF"); }
Pairs headerRest()
{
  return Pairs()(9, "$INSUNITS")(70, "4")(9, "$EXTMIN")(10, "0.0")(20, "0.0")(30, "0.0")(9, "$EXTMAX")(10, "100.0")(
    20, "50.0")(30, "0.0")(9, "$LTSCALE")(40, "2.5");
}
Pairs endsec() { return Pairs()(0, "ENDSEC"); }
Pairs tablesStart()
{
  return Pairs()(0, "SECTION")(2, "TABLES")(0, "TABLE")(2, "LTYPE")(70, "1")(0, "LTYPE")(2, "CONTINUOUS")(70, "0")(
    3, "Solid line")(72, "65")(73, "0")(40, "0.0")(0, "ENDTAB")(0, "TABLE")(2, "LAYER")(70, "2")(0, "LAYER")(2, "0")(
    70, "0")(62, "7")(6, "CONTINUOUS");
}
Pairs tablesEnd()
{
  return Pairs()(0, "LAYER")(2, "walls")(70, "0")(62, "1")(6, "CONTINUOUS")(0, "ENDTAB")(0, "TABLE")(2, "STYLE")(70, "1")(
           0, "STYLE")(2, "STANDARD")(70, "0")(40, "0.0")(41, "1.0")(50, "0.0")(71, "0")(42, "2.5")(3, "txt")(4, "")(
           0, "ENDTAB") +
         endsec();
}
Pairs blocks()
{
  return Pairs()(0, "SECTION")(2, "BLOCKS")(0, "BLOCK")(8, "0")(2, "box")(70, "0")(10, "0.0")(20, "0.0")(30, "0.0")(
           3, "box")(1, "")(0, "LINE")(8, "0")(10, "0.0")(20, "0.0")(30, "0.0")(11, "1.0")(21, "0.0")(31, "0.0")(
           0, "LINE")(8, "0")(10, "1.0")(20, "0.0")(30, "0.0")(11, "1.0")(21, "1.0")(31, "0.0")(0, "ENDBLK")(8, "0") +
         endsec();
}
Pairs entities()
{
  return Pairs()(0, "SECTION")(2, "ENTITIES")(0, "LINE")(8, "walls")(62, "256")(6, "BYLAYER")(10, "0.0")(20, "0.0")(
           30, "0.0")(11, "100.0")(21, "0.0")(31, "0.0")(0, "LINE")(8, "walls")(10, "100.0")(20, "0.0")(30, "0.0")(
           11, "100.0")(21, "50.0")(31, "0.0")(0, "ARC")(8, "0")(10, "50.0")(20, "25.0")(30, "0.0")(40, "10.0")(
           50, "0.0")(51, "90.0")(0, "INSERT")(8, "0")(2, "box")(10, "5.0")(20, "5.0")(30, "0.0")(41, "2.0")(42, "2.0")(
           43, "1.0")(50, "30.0") +
         endsec() + Pairs()(0, "EOF");
}
// The HEADER ended after $HANDSEED and the program's own variables after it.
Pairs dxflib() { return headerStart() + endsec() + headerRest() + endsec() + tablesStart() + tablesEnd() + blocks() + entities(); }
// What ezdxf reads of the saved drawing.
const char* const kReadBack = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
def p(v): return '(%g,%g,%g)' % (v[0], v[1], v[2])
for e in doc.modelspace():
    t = e.dxftype()
    if t == 'LINE': print('LINE', p(e.dxf.start), p(e.dxf.end), e.dxf.layer)
    elif t == 'ARC': print('ARC', p(e.dxf.center), '%g %g %g' % (e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle))
    elif t == 'INSERT': print('INSERT', e.dxf.name, p(e.dxf.insert), '%g %g' % (e.dxf.xscale, e.dxf.rotation))
    else: print(t)
box = doc.blocks.get('box')
print('box', None if box is None else ' '.join(e.dxftype() for e in box))
print('walls', 'walls' in doc.layers)
print('INSUNITS', doc.header.get('$INSUNITS'), 'LTSCALE', '%g' % doc.header.get('$LTSCALE', 0))
print('version', doc.dxfversion)
print('audit errors', len(doc.audit().errors))
)";

// What ezdxf reads of a drawing saved with all it had, in the version of
// its file (AC1009 for the R12 files dxflib writes).
QString everyEntity(const char* version)
{
  return QStringLiteral("LINE (0,0,0) (100,0,0) walls\n"
                        "LINE (100,0,0) (100,50,0) walls\n"
                        "ARC (50,25,0) 10 0 90\n"
                        "INSERT box (5,5,0) 2 30\n"
                        "box LINE LINE\n"
                        "walls True\n"
                        "INSUNITS 4 LTSCALE 2.5\n"
                        "version %1\n"
                        "audit errors 0\n")
    .arg(QLatin1String(version));
}

const QString kAskRecovery = QStringLiteral("Drawing file requires recovery.\nDo you want to proceed?");

struct Foreign {
  const char* name;
  std::function<QByteArray(const JxTest::ProgramRun&)> make;
  bool recovered;          // the strict read refuses it and recovery reads it
  QStringList lines;       // lines of the recovery's report file
  const char* version;     // the version of the file, which the save keeps
};

// Asks for the report file of a recovery (AUDITCTL 1) in a run before, so
// that the drawing's open has it.
void askForReportFiles(const JxTest::ProgramRun& run)
{
  const JxTest::RunResult r = run.runScript(QString(), QStringLiteral("AUDITCTL\n1\n_EXIT\n"));
  EXPECT_TRUE(r.ended()) << r.describe();
}

// The lines of the report file of a recovery of drawing.dxf.
QStringList reportLines(const JxTest::ProgramRun& run)
{
  QFile f(run.filePath(QStringLiteral("drawing.adt")));
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

void PrintTo(const Foreign& c, std::ostream* os) { *os << c.name; }

const Foreign kForeign[] = {
  {"DxflibRightAlignedLf", [](const JxTest::ProgramRun&) { return dxflib().write(true, false); }, true,
   {QStringLiteral("DXF file: line 17: groups of the HEADER section after its ENDSEC, read into it")},
   "AC1009"},
  {"DxflibLeftAlignedCrlf", [](const JxTest::ProgramRun&) { return dxflib().write(false, true); }, true,
   {QStringLiteral("DXF file: line 17: groups of the HEADER section after its ENDSEC, read into it")},
   "AC1009"},
  {"SectionInsideTheLayerTable",
   [](const JxTest::ProgramRun&) {
     // The blocks stand between the layer table's records; what follows
     // them goes on with the table.
     return (headerStart() + headerRest() + endsec() + tablesStart() + blocks() + tablesEnd() + entities())
       .write(true, false);
   },
   true,
   {QStringLiteral("DXF file: the LAYER table has no ENDTAB, it ends there"),
    QStringLiteral("DXF file: line 83: the TABLES section has no ENDSEC, it ends there"),
    QStringLiteral("DXF file: line 143: the TABLES section goes on after the section inside it, read on")},
   "AC1009"},
  {"WrittenByEzdxf",
   [](const JxTest::ProgramRun& run) {
     run.python(QStringLiteral(
                  "import ezdxf\n"
                  "doc = ezdxf.new('R2000')\n"
                  "doc.header['$INSUNITS'] = 4\n"
                  "doc.header['$LTSCALE'] = 2.5\n"
                  "doc.layers.add('walls')\n"
                  "box = doc.blocks.new('box')\n"
                  "box.add_line((0, 0), (1, 0)); box.add_line((1, 0), (1, 1))\n"
                  "msp = doc.modelspace()\n"
                  "msp.add_line((0, 0), (100, 0), dxfattribs={'layer': 'walls'})\n"
                  "msp.add_line((100, 0), (100, 50), dxfattribs={'layer': 'walls'})\n"
                  "msp.add_arc((50, 25), 10, 0, 90)\n"
                  "msp.add_blockref('box', (5, 5), dxfattribs={'xscale': 2, 'yscale': 2, 'rotation': 30})\n"
                  "doc.saveas('made.dxf')\n"));
     QFile f(run.filePath(QStringLiteral("made.dxf")));
     return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
   },
   false,
   {},
   "AC1015"},
};

class ForeignDrawingRun : public ::testing::TestWithParam<Foreign> {
protected:
  JxTest::ProgramRun run;
};

TEST_P(ForeignDrawingRun, OpensAndSavesWithEveryEntity)
{
  ASSERT_TRUE(run.valid());
  const Foreign& c = GetParam();
  const QByteArray content = c.make(run);
  ASSERT_FALSE(content.isEmpty());
  const QString drawing = run.writeFile(QStringLiteral("drawing.dxf"), content);
  askForReportFiles(run);
  const JxTest::RunResult r = run.runScript(drawing, QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.err.contains(kAskRecovery), c.recovered) << r.describe();
  EXPECT_EQ(QFileInfo::exists(run.filePath(QStringLiteral("drawing.adt"))), c.recovered) << r.describe();
  const QStringList report = reportLines(run);
  for (const QString& line : c.lines) {
    EXPECT_TRUE(report.contains(line)) << line.toStdString() << "\n--- report:\n"
                                       << report.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(r.out.contains(line)) << "the report is not for the command line\n" << r.describe();
  }
  EXPECT_FALSE(report.join(QLatin1Char('\n')).contains(QStringLiteral("not in the drawing")))
    << report.join(QLatin1Char('\n')).toStdString();
  // The program saved its drawing over the file, and kept the file before.
  EXPECT_TRUE(QFileInfo::exists(run.filePath(QStringLiteral("drawing.bak")))) << r.describe();

  JxTest::RunResult read;
  const QString seen = run.python(QString::fromLatin1(kReadBack), {drawing}, &read);
  EXPECT_EQ(seen, everyEntity(c.version)) << read.describe() << "\n--- the program's run:\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Drawings, ForeignDrawingRun, ::testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.name); });

// A record no section takes is not kept: the recovery's report file says
// how many objects of the file the drawing lacks, and the drawing keeps
// every entity.
TEST(ForeignDrawingRecovery, SaysHowManyObjectsItDropped)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const Pairs lost = Pairs()(0, "LAYER")(2, "lost")(70, "0")(62, "3")(6, "CONTINUOUS");
  const QString drawing = run.writeFile(
    QStringLiteral("drawing.dxf"),
    (headerStart() + headerRest() + endsec() + tablesStart() + tablesEnd() + lost + blocks() + entities())
      .write(true, false));
  askForReportFiles(run);
  const JxTest::RunResult r = run.runScript(drawing, QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.err.contains(kAskRecovery)) << r.describe();
  const QStringList lines = reportLines(run);
  EXPECT_TRUE(lines.contains(QStringLiteral("DXF file: lines 125 to 134: groups outside any section, passed over")))
    << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("DXF file: 1 object of the file is not in the drawing, dropped")))
    << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("not in the drawing"))) << "the report is not for the command line\n"
                                                                    << r.describe();
  JxTest::RunResult read;
  const QString seen = run.python(QString::fromLatin1(kReadBack), {drawing}, &read);
  EXPECT_EQ(seen, everyEntity("AC1009")) << read.describe();
}

} // namespace
