// The program run headless with the APITEST probe on the drawing of every
// kind of entity that ezdxf writes (tests/VQAPI/API/vqInterface/
// entities_drawing.py): a block of a line and a circle lists them as a line
// and a circle; once the drawing is closed, a getter of each entity's own
// class, and of the attribute, external reference, group, hatch pattern and
// boundary loop, answers 2 through its wrapper.
#include "VqApiProbeRun.h"
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A getter of each class, by the order of the drawing's entities.
const char* const kGetters[] = {
  "get_Radius",            // arc
  "get_MajorRadius",       // ellipse
  "GetFirstPoint",         // infinite line
  "GetBasePoint",          // ray
  "GetControlPointsCount", // spline
  "get_Thickness",         // point
  "get_Edge1Visible",      // face
  "GetBoundingBox",        // solid
  "get_Thickness",         // trace
  "GetVerticesCount",      // polyline
  "get_Closed",            // 3D polyline
  "GetFacesCount",         // poly-face mesh
  "get_MDensity",          // polygon mesh
  "get_Text",              // note
  "get_Contents",          // simple note
  "GetID",                 // block instance
  "GetVerticesCount",      // leader
  "get_Text",              // tolerance
  "get_Scale",             // rich line
  "GetBoundaryLoopsCount", // hatch
  "GetPath",               // reference image
  "get_Rotation",          // external reference's instance
};

TEST(EntityWrappersRun, ABlockListsItsLineAndCircleAndEveryClassAnswers2OnceTheDrawingIsClosed)
{
  JxTest::ProgramRun run;
  VqApiProbe::Install(run);
  if (HasFatalFailure())
    return;
  const JxTest::RunResult made = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/entities_drawing.py"), run.filePath(QStringLiteral("."))},
    120000, run.filePath(QStringLiteral(".")));
  const QString out = made.out;
  const QStringList handles = out.trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(handles.size(), 23) << made.describe();
  const QString drawing = run.filePath(QStringLiteral("entities.dxf"));
  ASSERT_TRUE(QFileInfo::exists(drawing));

  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n");
  for (int i = 0; i < 22; ++i)
    calls += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(i + 2).arg(handles[i]);
  calls += QStringLiteral("$24 = $1.GetObjectByHandle \"%1\"\n"
                          "$24.GetEntities\n"
                          "$25 = $17.GetAttributeInstances\n"
                          "$26 = $1.GetExternalReferences\n"
                          "$27 = $1.GetGroup \"G1\"\n"
                          "$28 = $21.GetHatchPattern\n"
                          "$29 = $21.GetHatchBoundaryLoop 0\n"
                          "$1.GetPathName\n")
             .arg(handles[22]);
  calls += QStringLiteral("app.CloseDocument \"%1\" 0\n").arg(drawing);
  for (int i = 0; i < 22; ++i)
    calls += QStringLiteral("$%1.%2\n").arg(i + 2).arg(QString::fromLatin1(kGetters[i]));
  calls += QStringLiteral("$25[0].get_Value\n"
                          "$26[0].get_PathName\n"
                          "$27.GetEntitiesCount\n"
                          "$28.GetOrigin\n"
                          "$29.GetEdgesCount\n");
  run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
  const JxTest::RunResult r = run.runScript(drawing, QStringLiteral("APITEST\n_EXIT\n"), 300000);
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList lines;
  for (QString const& l : r.out.split(QLatin1Char('\n')))
    if (l.startsWith(QLatin1String("APITEST ")))
      lines << l.mid(8).trimmed();
  ASSERT_EQ(lines.size(), 1 + 22 + 8 + 1 + 22 + 5) << r.describe();
  for (int i = 1; i <= 22; ++i)
    EXPECT_TRUE(lines[i].startsWith(QStringLiteral("GetObjectByHandle 1 "))) << lines[i].toStdString();
  EXPECT_TRUE(lines[23].startsWith(QStringLiteral("GetObjectByHandle 1 6 @6"))) << lines[23].toStdString();
  EXPECT_EQ(lines[24], QStringLiteral("GetEntities 1 [21 22] [@21 @22]"));
  EXPECT_EQ(lines[25], QStringLiteral("GetAttributeInstances 1 [@10]"));
  EXPECT_EQ(lines[26], QStringLiteral("GetExternalReferences 1 [@9]"));
  EXPECT_EQ(lines[27], QStringLiteral("GetGroup 1 @95"));
  EXPECT_EQ(lines[28], QStringLiteral("GetHatchPattern 1 @72"));
  EXPECT_EQ(lines[29], QStringLiteral("GetHatchBoundaryLoop 1 @73"));
  EXPECT_EQ(lines[31], QStringLiteral("CloseDocument 1"));
  for (int i = 32; i < lines.size(); ++i)
    EXPECT_TRUE(lines[i].section(QLatin1Char(' '), 1, 1) == QLatin1String("2")) << lines[i].toStdString();
}

} // namespace
