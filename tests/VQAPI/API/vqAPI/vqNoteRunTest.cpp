// A note (an MText that ezdxf writes) through the APITEST probe in a real
// headless run: values outside the tables of justification, direction and
// line spacing style are refused with the module's assertion report, and
// the note's bounding box covers its frame wherever it is anchored.
#include "VqApiProbeRun.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(NoteRun, RefusedValuesAreReportedAndTheBoxCoversTheFrame)
{
  JxTest::ProgramRun run;
  VqApiProbe::Install(run);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const QStringList handle = VqApiProbe::Python(
    run, QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "m = doc.modelspace().add_mtext('p1', dxfattribs={'char_height': 3, 'insert': (0, 20), "
                        "'width': 30, 'attachment_point': 1})\n"
                        "doc.saveas('note.dxf')\n"
                        "print(m.dxf.handle)\n"));
  ASSERT_EQ(handle.size(), 1);
  struct Call {
    const char* call;
    const char* answer;
    int reports;  // the assertion reports it gives
  } const calls[] = {
    {"$3.GetBoundingBox", "GetBoundingBox 1 0 17 0 30 20 0", 0},
    {"$3.put_Justify 0", "put_Justify 0", 1},
    {"$3.put_Justify 10", "put_Justify 0", 1},
    {"$3.put_Direction 7", "put_Direction 0", 1},
    {"$3.put_LineSpacingStyle 5", "put_LineSpacingStyle 0", 1},
    // Nothing was written.
    {"$3.get_Justify", "get_Justify 1 1", 0},
    {"$3.get_Direction", "get_Direction 1 3", 0},
    {"$3.get_LineSpacingStyle", "get_LineSpacingStyle 1 1", 0},
    // Anchored at the middle, the frame stays where it was.
    {"$3.put_Justify 5", "put_Justify 1", 0},
    {"$3.GetPosition", "GetPosition 1 15 18.5 0", 0},
    {"$3.GetBoundingBox", "GetBoundingBox 1 0 17 0 30 20 0", 0},
  };
  QString text = QStringLiteral("$1 = app.GetActiveDocument\n$3 = $1.GetObjectByHandle \"%1\"\n").arg(handle.at(0));
  QStringList wanted;
  int reports = 0;
  for (const Call& c : calls) {
    text += QString::fromUtf8(c.call) + QLatin1Char('\n');
    wanted << QString::fromUtf8(c.answer);
    reports += c.reports;
  }
  // Shown assertions (-sa) are said on the error stream.
  JxTest::RunResult r;
  const QStringList lines =
    VqApiProbe::Calls(run, {QStringLiteral("-sa")}, run.filePath(QStringLiteral("note.dxf")), text, &r);
  ASSERT_GE(lines.size(), 2) << r.describe();
  EXPECT_EQ(lines.mid(2).join(QLatin1Char('\n')).toStdString(), wanted.join(QLatin1Char('\n')).toStdString());
  const QString report = QStringLiteral("Assertion failed: 0, file vqNote_o");
  EXPECT_EQ(r.err.count(report), reports) << r.describe();
}

// A multiline's justification outside the three is refused with the same
// assertion report; the stored one stays.
TEST(NoteRun, ARichLinesJustificationOutsideTheThreeIsReported)
{
  JxTest::ProgramRun run;
  VqApiProbe::Install(run);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const QStringList handle = VqApiProbe::Python(
    run, QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "m = doc.modelspace().add_mline([(0, 0), (10, 0)], dxfattribs={'justification': 1})\n"
                        "doc.saveas('mline.dxf')\n"
                        "print(m.dxf.handle)\n"));
  ASSERT_EQ(handle.size(), 1);
  JxTest::RunResult r;
  const QStringList lines = VqApiProbe::Calls(
    run, {QStringLiteral("-sa")}, run.filePath(QStringLiteral("mline.dxf")),
    QStringLiteral("$1 = app.GetActiveDocument\n$3 = $1.GetObjectByHandle \"%1\"\n"
                   "$3.put_Justification 7\n$3.put_Justification 0\n$3.get_Justification\n")
      .arg(handle.at(0)),
    &r);
  ASSERT_GE(lines.size(), 2) << r.describe();
  EXPECT_EQ(lines.mid(2).join(QLatin1Char('\n')).toStdString(),
            "put_Justification 0\nput_Justification 0\nget_Justification 1 2");
  EXPECT_EQ(r.err.count(QStringLiteral("Assertion failed: justification out of range, file vqRichLine_o")), 2)
    << r.describe();
}

} // namespace
