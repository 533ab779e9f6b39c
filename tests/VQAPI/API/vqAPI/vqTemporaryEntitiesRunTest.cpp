// Temporary-entity mode through the APITEST probe in the program run
// headless on drawings ezdxf writes: every insert of the sketch manager
// hands out its object and leaves the drawing as it was; a temporary
// polygon mesh, 3D polyline and poly-face mesh are read and changed through
// the entities they hold, and keep what they hold when they are copied,
// moved or added to the drawing, which ezdxf then reads back.
#include "VqApiProbeRun.h"
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

void PrintTo(QString const& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// A call of the probe and the line it answers.
struct Call {
  const char* call;
  const char* answer;
};

// The calls one after another, and the answers they are to give.
QString callsOf(std::initializer_list<Call> calls)
{
  QString text;
  for (Call const& c : calls)
    text += QString::fromUtf8(c.call) + QLatin1Char('\n');
  return text;
}

QStringList answersOf(std::initializer_list<Call> calls)
{
  QStringList answers;
  for (Call const& c : calls)
    answers << QString::fromUtf8(c.answer);
  return answers;
}

// Where the lines differ first, for a message that reads.
std::string firstDifference(QStringList const& got, QStringList const& wanted)
{
  for (int i = 0; i < std::max(got.size(), wanted.size()); ++i)
    if (got.value(i) != wanted.value(i))
      return QStringLiteral("line %1: got \"%2\", wanted \"%3\"").arg(i).arg(got.value(i), wanted.value(i)).toStdString();
  return std::string();
}

class TemporaryEntitiesRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    VqApiProbe::Install(run);
    if (HasFatalFailure())
      return;
    // The drawing (R2010, millimetres) with the block TAG of one attribute
    // definition and the shape style SHAPES; the block file Bolt.dxf, the
    // drawing Plan.dxf to refer to and the picture photo.png.
    python(QStringLiteral(
      "import ezdxf, os, struct\n"
      "for name, end in (('Bolt.dxf', (5, 0)), ('Plan.dxf', (100, 0))):\n"
      "    d = ezdxf.new('R2010', units=4)\n"
      "    d.modelspace().add_line((0, 0), end)\n"
      "    d.saveas(name)\n"
      "shapes = [(1, b'BOX\\x00' + bytes([1, 0x14, 0x10, 0x1c, 0x18, 0]))]\n"
      "head = b'AutoCAD-86 shapes 1.0\\r\\n\\x1a' + struct.pack('<HHH', 1, 1, len(shapes))\n"
      "index = b''.join(struct.pack('<HH', n, len(d)) for n, d in shapes)\n"
      "open('marks.shx', 'wb').write(head + index + b''.join(d for n, d in shapes))\n"
      "doc = ezdxf.new('R2010', units=4)\n"
      "doc.styles.new('SHAPES', dxfattribs={'font': os.path.abspath('marks.shx'), 'flags': 1})\n"
      "b = doc.blocks.new('TAG')\n"
      "b.add_line((0, 0), (1, 0))\n"
      "b.add_attdef('NO', (1, 2), text='0', dxfattribs={'height': 1})\n"
      "doc.modelspace().add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)\n"
      "doc.saveas('main.dxf')\n"));
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(run.filePath(QStringLiteral("photo.png"))));
  }

  QStringList probe(QString const& calls)
  {
    return VqApiProbe::Calls(run, run.filePath(QStringLiteral("main.dxf")), calls);
  }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  JxTest::ProgramRun run;
};

// The entities of the drawing's model space, as (handle, type) pairs, of
// the drawing saved before temporary-entity mode and the one saved after.
const char* kSpaces = "import ezdxf\n"
                      "def space(name):\n"
                      "    return sorted((e.dxf.handle, e.dxftype()) for e in ezdxf.readfile(name).modelspace())\n"
                      "before, after = space('before.dxf'), space('after.dxf')\n"
                      "print(len(before), [t for h, t in after if (h, t) not in before], "
                      "[t for h, t in before if (h, t) not in after])\n";

// Every insert of the sketch manager in temporary-entity mode answers true
// with an object of its class (an area link with its hyperlink too, a
// region in its list); the drawing saved afterwards holds the model space
// it held before, the boundary of the hatch by boundary included, which is
// as temporary as its hatch.
TEST_F(TemporaryEntitiesRun, EveryInsertHandsOutItsObjectAndTheDrawingStaysAsItWas)
{
  const std::initializer_list<Call> inserts = {
    {"$3.InsertLine 0 0 0 1 1 0", "InsertLine 1 @21"},
    {"$3.InsertCircle 0 0 0 1", "InsertCircle 1 @22"},
    {"$3.InsertCircleByDiameter 0 0 0 2", "InsertCircleByDiameter 1 @22"},
    {"$3.InsertCircleBy3Points $21 $22 $23", "InsertCircleBy3Points 1 @22"},
    {"$3.InsertPoint 1 2 3", "InsertPoint 1 @25"},
    {"$3.InsertArc 0 0 0 1 0 1", "InsertArc 1 @23"},
    {"$3.InsertArcBy3Points $21 $22 $23", "InsertArcBy3Points 1 @23"},
    {"$3.InsertArcByCenter2Points2 $21 $22 $23", "InsertArcByCenter2Points2 1 @23"},
    {"$3.InsertArcByCenter2Points [0 0 0] [1 0 0] [0 1 0]", "InsertArcByCenter2Points 1 @23"},
    {"$3.InsertRay 0 0 0 1 1 0", "InsertRay 1 @28"},
    {"$3.InsertInfiniteLine 0 0 0 1 1 0", "InsertInfiniteLine 1 @29"},
    {"$3.InsertEllipseDistanceToOtherAxis 0 0 10 0 2", "InsertEllipseDistanceToOtherAxis 1 @26"},
    {"$3.InsertEllipseRotation 0 0 10 0 0.5", "InsertEllipseRotation 1 @26"},
    {"$3.InsertEllipseArcDistanceToOtherAxis 0 0 10 0 2 0 1", "InsertEllipseArcDistanceToOtherAxis 1 @26"},
    {"$3.InsertEllipseArcRotation 0 0 10 0 0.5 0 1", "InsertEllipseArcRotation 1 @26"},
    {"$3.InsertPolyline2D [0 0 1 1] 0", "InsertPolyline2D 1 @27"},
    {"$3.InsertPolyline3D [0 0 0 1 1 1 2 0 0] 0", "InsertPolyline3D 1 @65"},
    {"$3.InsertSpline [0 0 0 1 1 0 2 0 0] 0 0 0 0 0 0 0", "InsertSpline 1 @66"},
    {"$3.InsertSimpleNote 0 0 0 1 0 \"A\"", "InsertSimpleNote 1 @24"},
    {"$3.InsertNote 0 10 0 10 0 0 [\"A\" \"B\"]", "InsertNote 1 @30"},
    {"$3.InsertNoteWithParameters 0 10 0 10 0 0 [\"A\"] 0 3 1 1 5 \"Standard\" 10", "InsertNoteWithParameters 1 @30"},
    {"$3.InsertTolerance [0 0 0] \"{\\Fgdt;j}\"", "InsertTolerance 1 @62"},
    {"$3.InsertLeader [0 0 0 5 5 0] 10 \"NOTE\"", "InsertLeader 1 @61"},
    {"$3.InsertAttributeDefinition \"T\" \"P\" \"D\" 0 0 0 \"Standard\" 1 1 0 0 0 0 0 0 0",
     "InsertAttributeDefinition 1 @8"},
    {"$3.InsertTable 0 0 2 2 1 1 1 2 3", "InsertTable 1 @89"},
    {"$3.AttachLinkToArea 0 0 0 10 5 0 \"http://example.org\" \"d\"", "AttachLinkToArea 1 @65 @64"},
    {"$3.InsertAngularDimension3Point [0 0 0] [10 0 0] [0 10 0] [5 5 0] \"\"", "InsertAngularDimension3Point 1 @52"},
    {"$3.InsertAngularDimensionArc $31 [70 70 0] \"\"", "InsertAngularDimensionArc 1 @52"},
    {"$3.InsertAngularDimension2Line $32 $33 [5 5 0] \"\"", "InsertAngularDimension2Line 1 @52"},
    {"$3.InsertAlignedDimension [0 0 0] [10 0 0] [5 5 0] \"\"", "InsertAlignedDimension 1 @54"},
    {"$3.InsertRotatedDimension [0 0 0] [10 0 0] [5 5 0] \"\" 0", "InsertRotatedDimension 1 @55"},
    {"$3.InsertLinearDimension [0 0 0] [10 0 0] [5 5 0] \"\"", "InsertLinearDimension 1 @55"},
    {"$3.InsertArcLengthDimension $31 [70 70 0] \"\"", "InsertArcLengthDimension 1 @56"},
    {"$3.InsertArcLengthDimensionPartial $31 [65 60 0] [60 65 0] [70 70 0] \"\"",
     "InsertArcLengthDimensionPartial 1 @56"},
    {"$3.InsertDiameterDimensionArc $31 [65 60 0] \"\"", "InsertDiameterDimensionArc 1 @57"},
    {"$3.InsertDiameterDimensionCircle $30 [55 50 0] \"\"", "InsertDiameterDimensionCircle 1 @57"},
    {"$3.InsertRadialDimensionArc $31 [65 60 0] \"\"", "InsertRadialDimensionArc 1 @58"},
    {"$3.InsertRadialDimensionCircle $30 [55 50 0] \"\"", "InsertRadialDimensionCircle 1 @58"},
    {"$3.InsertJoggedDimensionArc $31 [70 70 0] [65 60 0] [66 62 0] \"\"", "InsertJoggedDimensionArc 1 @59"},
    {"$3.InsertJoggedDimensionCircle $30 [60 60 0] [55 50 0] [57 52 0] \"\"", "InsertJoggedDimensionCircle 1 @59"},
    {"$3.InsertOrdinateDimension [1 1 0] [5 5 0] \"\" 0", "InsertOrdinateDimension 1 @60"},
    {"$3.InsertFace [0 0 0 1 0 0 1 1 0 0 1 0] 1 1 1 1", "InsertFace 1 @67"},
    {"$3.InsertSolid [0 0 0 2 0 0 0 2 0 2 2 0]", "InsertSolid 1 @68"},
    {"$3.InsertTrace [5 0 0 6 0 0 5 1 0 6 1 0]", "InsertTrace 1 @111"},
    {"$3.InsertPolygonMesh 2 3 [0 0 0 1 0 0 2 0 0 0 1 0 1 1 1 2 1 0]", "InsertPolygonMesh 1 @69"},
    {"$3.InsertPolyFaceMesh 4 [0 0 0 1 0 0 1 1 0 0 1 0] [4] [1 2 3 4]", "InsertPolyFaceMesh 1 @70"},
    {"$3.InsertRichLine [0 0 0 10 0 0 10 10 0] 2 1 \"Standard\" 0", "InsertRichLine 1 @39"},
    {"$3.InsertShape \"box\" 5 5 0 2 0", "InsertShape 1 @100"},
    {"$3.InsertBlock \"TAG\" 10 0 0 2 0", "InsertBlock 1 @7"},
    {"$3.InsertBlock2 \"TAG\" 20 0 0 1 2 1 0", "InsertBlock2 1 @7"},
    {"$3.InsertBlock \"Bolt.dxf\" 10 0 0 2 0", "InsertBlock 1 @7"},
    {"$3.InsertExternalReference \"Plan.dxf\" 50 0 0 1 0", "InsertExternalReference 1 @7"},
    {"$3.InsertPicture \"photo.png\" 0 50 0 1 0", "InsertPicture 1 @13"},
    {"$3.InsertHatchByBoundary [4] [20 0 30 0 30 10 20 10] \"SOLID\" 1 0", "InsertHatchByBoundary 1 @71"},
    {"$3.InsertHatchByEntities [$30] \"SOLID\" 1 0", "InsertHatchByEntities 1 @71"},
    {"$3.InsertHatchByInternalPoints [5 5] \"SOLID\" 1 0", "InsertHatchByInternalPoints 1 @71"},
    {"$3.InsertRegion [$30]", "InsertRegion 1 [@88]"},
  };
  // A circle, an arc and two lines in the drawing to dimension and hatch,
  // and three points.
  const std::initializer_list<Call> before = {
    {"$1 = app.GetActiveDocument", "GetActiveDocument 1 @2"},
    {"$2 = $1.GetModel", "GetModel 1 @3"},
    {"$3 = $2.GetSketchManager", "GetSketchManager 1 @12"},
    {"$20 = app.GetMathUtility", "GetMathUtility 1 @74"},
    {"$21 = $20.CreatePoint 0 0 0", "CreatePoint 1 @76"},
    {"$22 = $20.CreatePoint 1 1 0", "CreatePoint 1 @76"},
    {"$23 = $20.CreatePoint 2 0 0", "CreatePoint 1 @76"},
    {"$30 = $3.InsertCircle 50 50 0 5", "InsertCircle 1 @22"},
    {"$31 = $3.InsertArc 60 60 0 5 0 1.5", "InsertArc 1 @23"},
    {"$32 = $3.InsertLine 0 0 0 10 0 0", "InsertLine 1 @21"},
    {"$33 = $3.InsertLine 0 0 0 0 10 0", "InsertLine 1 @21"},
  };
  const QString saveBefore = QStringLiteral("$1.SaveAs \"%1\" 8\napp.put_TemporaryEntityMode 1\n")
                               .arg(run.filePath(QStringLiteral("before.dxf")));
  const QString saveAfter = QStringLiteral("app.put_TemporaryEntityMode 0\n$1.SaveAs \"%1\" 8\n")
                              .arg(run.filePath(QStringLiteral("after.dxf")));
  const QStringList lines = probe(callsOf(before) + saveBefore + callsOf(inserts) + saveAfter);
  const QStringList wanted = answersOf(before) + QStringList{QStringLiteral("SaveAs 1 0"),
                                                             QStringLiteral("put_TemporaryEntityMode 1")} +
                             answersOf(inserts) +
                             QStringList{QStringLiteral("put_TemporaryEntityMode 1"), QStringLiteral("SaveAs 1 0")};
  EXPECT_TRUE(lines == wanted) << firstDifference(lines, wanted) << "\n" << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(python(QString::fromLatin1(kSpaces)),
            QStringList{QStringLiteral("5 [] []")});
}

// A temporary polygon mesh of 3 by 4: its grid counts, its vertices read
// and moved, its closure, densities and fitted surface, all on the mesh it
// holds; added to the drawing, it brings what it holds, which ezdxf reads
// back: the moved grid point, the closure, the densities and the cubic
// surface's 5 by 7 fitted points.
TEST_F(TemporaryEntitiesRun, ATemporaryPolygonMeshIsReadAndChangedDirectly)
{
  const std::initializer_list<Call> calls = {
    {"$1 = app.GetActiveDocument", "GetActiveDocument 1 @2"},
    {"$2 = $1.GetModel", "GetModel 1 @3"},
    {"$3 = $2.GetSketchManager", "GetSketchManager 1 @12"},
    {"app.put_TemporaryEntityMode 1", "put_TemporaryEntityMode 1"},
    {"$4 = $3.InsertPolygonMesh 3 4 [0 0 0 1 0 0 2 0 0 3 0 0 0 1 0 1 1 1 2 1 0 3 1 0 0 2 0 1 2 0 2 2 0 3 2 0]",
     "InsertPolygonMesh 1 @69"},
    {"app.IsTemporaryEntity $4", "IsTemporaryEntity 1 1"},
    {"$4.GetMVertexCount", "GetMVertexCount 1 3"},
    {"$4.GetNVertexCount", "GetNVertexCount 1 4"},
    {"$4.GetVerticesCount", "GetVerticesCount 1 12"},
    {"$4.GetVertexCoordinate 5", "GetVertexCoordinate 1 1 1 1 1"},
    {"$4.GetVertexCoordinate 11", "GetVertexCoordinate 1 3 2 0 1"},
    {"$4.GetVertexCoordinate 12", "GetVertexCoordinate 0 0 0 0 0"},
    {"$4.GetVertexCoordinate -1", "GetVertexCoordinate 0 0 0 0 0"},
    {"$4.SetVertexCoordinate 5 1 1 4", "SetVertexCoordinate 1 1"},
    {"$4.SetVertexCoordinate 12 9 9 9", "SetVertexCoordinate 0 0"},
    {"$4.GetVertexCoordinate 5", "GetVertexCoordinate 1 1 1 4 1"},
    {"$4.GetBoundingBox", "GetBoundingBox 1 0 0 0 3 2 4"},
    {"$4.put_MClosed 1", "put_MClosed 1"},
    {"$4.get_MClosed", "get_MClosed 1 1"},
    {"$4.get_NClosed", "get_NClosed 1 0"},
    {"$4.get_FitSmooth", "get_FitSmooth 1 0"},
    {"$4.put_FitSmooth 2", "put_FitSmooth 1"},
    {"$4.get_FitSmooth", "get_FitSmooth 1 2"},
    {"$4.put_MDensity 5", "put_MDensity 1"},
    {"$4.get_MDensity", "get_MDensity 1 5"},
    {"$4.put_NDensity 7", "put_NDensity 1"},
    {"$4.get_NDensity", "get_NDensity 1 7"},
    // The fitted points carry no index: the same twelve grid points.
    {"$4.GetVerticesCount", "GetVerticesCount 1 12"},
    {"$4.GetVertexCoordinate 11", "GetVertexCoordinate 1 3 2 0 1"},
    {"$4.SetVertexCoordinate 0 -1 0 0", "SetVertexCoordinate 1 1"},
    {"$4.GetVertexCoordinate 0", "GetVertexCoordinate 1 -1 0 0 1"},
    {"$4.put_FitSmooth 4", "put_FitSmooth 0"},
    {"$4.get_FitSmooth", "get_FitSmooth 1 2"},
    {"$3.AddTemporaryEntity $4", "AddTemporaryEntity 1"},
    {"app.put_TemporaryEntityMode 0", "put_TemporaryEntityMode 1"},
    {"app.IsTemporaryEntity $4", "IsTemporaryEntity 1 0"},
    {"$4.GetVertexCoordinate 5", "GetVertexCoordinate 1 1 1 4 1"},
  };
  const QStringList lines =
    probe(callsOf(calls) + QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(run.filePath(QStringLiteral("saved.dxf"))));
  const QStringList wanted = answersOf(calls) << QStringLiteral("SaveAs 1 0");
  EXPECT_TRUE(lines == wanted) << firstDifference(lines, wanted) << "\n" << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList facts =
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.readfile('saved.dxf')\n"
                          "m = [p for p in doc.modelspace().query('POLYLINE') if p.is_polygon_mesh][0]\n"
                          "grid = [v for v in m.vertices if not v.dxf.flags & 8]\n"
                          "print(m.dxf.m_count, m.dxf.n_count, m.dxf.m_smooth_density, m.dxf.n_smooth_density, "
                          "m.dxf.smooth_type, m.is_m_closed, m.is_n_closed)\n"
                          "print(len(grid), len(m.vertices) - len(grid))\n"
                          "print(tuple(grid[0].dxf.location), tuple(grid[5].dxf.location), tuple(grid[11].dxf.location))\n"));
  EXPECT_EQ(facts, (QStringList{QStringLiteral("3 4 5 7 6 True False"), QStringLiteral("12 35"),
                                QStringLiteral("(-1.0, 0.0, 0.0) (1.0, 1.0, 4.0) (3.0, 2.0, 0.0)")}));
}

// A temporary 3D polyline and poly-face mesh hold their vertices: the
// polyline's are counted, read, moved, removed, straightened and fitted;
// the mesh's are counted and read. Copied in temporary-entity mode the
// copies go into the drawing with their vertices; moved, the temporary
// ones move with theirs; added to the drawing, they bring them along.
TEST_F(TemporaryEntitiesRun, TemporaryPolylinesAndFaceMeshesKeepTheirVertices)
{
  const std::initializer_list<Call> calls = {
    {"$1 = app.GetActiveDocument", "GetActiveDocument 1 @2"},
    {"$2 = $1.GetModel", "GetModel 1 @3"},
    {"$3 = $2.GetSketchManager", "GetSketchManager 1 @12"},
    {"app.put_TemporaryEntityMode 1", "put_TemporaryEntityMode 1"},
    {"$4 = $3.InsertPolyline3D [0 0 0 1 0 0 1 1 0 0 1 0 0 2 0] 0", "InsertPolyline3D 1 @65"},
    {"$4.GetVerticesCount", "GetVerticesCount 1 5"},
    {"$4.GetVertexCoordinate 2", "GetVertexCoordinate 1 1 1 0 1"},
    {"$4.SetVertexCoordinate 2 2 2 0", "SetVertexCoordinate 1 1"},
    {"$4.GetVertexCoordinate 2", "GetVertexCoordinate 1 2 2 0 1"},
    {"$4.GetLength", "GetLength 1 6.472135955"},
    {"$4.RemoveVertex 4", "RemoveVertex 1"},
    {"$4.RemoveVertex 4", "RemoveVertex 0"},
    {"$4.Straighten 0 2", "Straighten 1"},
    {"$4.GetVerticesCount", "GetVerticesCount 1 3"},
    {"$4.GetVertexCoordinate 1", "GetVertexCoordinate 1 2 2 0 1"},
    {"$4.put_FitSmooth 2", "put_FitSmooth 1"},
    {"$4.get_FitSmooth", "get_FitSmooth 1 2"},
    {"$4.GetVerticesCount", "GetVerticesCount 1 3"},
    {"$4.put_FitSmooth 0", "put_FitSmooth 1"},
    {"$4.GetBoundingBox", "GetBoundingBox 1 0 0 0 2 2 0"},
    {"$5 = $3.InsertPolyFaceMesh 4 [0 0 0 1 0 0 1 1 0 0 1 0] [4] [1 2 3 4]", "InsertPolyFaceMesh 1 @70"},
    {"$5.GetVerticesCount", "GetVerticesCount 1 4"},
    {"$5.GetFacesCount", "GetFacesCount 1 1"},
    {"$5.GetVertexCoordinate 2", "GetVertexCoordinate 1 1 1 0 1"},
    {"$6 = $3.InsertPolygonMesh 2 2 [0 0 0 1 0 0 0 1 0 1 1 0]", "InsertPolygonMesh 1 @69"},
    {"$3.CopyEntities 0 20 0 [] [$4 $5 $6]", "CopyEntities 1"},
    {"$3.MoveEntities 10 0 0 [$4 $5 $6]", "MoveEntities 1"},
    {"$4.GetVertexCoordinate 1", "GetVertexCoordinate 1 12 2 0 1"},
    {"$5.GetVertexCoordinate 2", "GetVertexCoordinate 1 11 1 0 1"},
    {"$6.GetVertexCoordinate 3", "GetVertexCoordinate 1 11 1 0 1"},
    {"$3.AddTemporaryEntity $4", "AddTemporaryEntity 1"},
    {"$3.AddTemporaryEntity $5", "AddTemporaryEntity 1"},
    {"$3.AddTemporaryEntity $6", "AddTemporaryEntity 1"},
    {"app.put_TemporaryEntityMode 0", "put_TemporaryEntityMode 1"},
  };
  const QStringList lines =
    probe(callsOf(calls) + QStringLiteral("$1.SaveAs \"%1\" 8\n").arg(run.filePath(QStringLiteral("saved.dxf"))));
  const QStringList wanted = answersOf(calls) << QStringLiteral("SaveAs 1 0");
  EXPECT_TRUE(lines == wanted) << firstDifference(lines, wanted) << "\n" << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList facts = python(
    QStringLiteral("import ezdxf\n"
                   "doc = ezdxf.readfile('saved.dxf')\n"
                   "r = lambda v: tuple(round(c, 9) + 0.0 for c in v)\n"
                   "for p in sorted(doc.modelspace().query('POLYLINE'), key=lambda p: (p.get_mode(), p.dxf.handle)):\n"
                   "    print(p.get_mode(), [r(v.dxf.location) for v in p.vertices if not v.is_face_record],\n"
                   "          len([v for v in p.vertices if v.is_face_record]))\n"));
  EXPECT_EQ(facts, (QStringList{
                     // The copies, then the temporary ones moved and added.
                     QStringLiteral("AcDb3dPolyline [(0.0, 20.0, 0.0), (2.0, 22.0, 0.0), (0.0, 21.0, 0.0)] 0"),
                     QStringLiteral("AcDb3dPolyline [(10.0, 0.0, 0.0), (12.0, 2.0, 0.0), (10.0, 1.0, 0.0)] 0"),
                     QStringLiteral("AcDbPolyFaceMesh [(0.0, 20.0, 0.0), (1.0, 20.0, 0.0), (1.0, 21.0, 0.0), "
                                    "(0.0, 21.0, 0.0)] 1"),
                     QStringLiteral("AcDbPolyFaceMesh [(10.0, 0.0, 0.0), (11.0, 0.0, 0.0), (11.0, 1.0, 0.0), "
                                    "(10.0, 1.0, 0.0)] 1"),
                     QStringLiteral("AcDbPolygonMesh [(0.0, 20.0, 0.0), (1.0, 20.0, 0.0), (0.0, 21.0, 0.0), "
                                    "(1.0, 21.0, 0.0)] 0"),
                     QStringLiteral("AcDbPolygonMesh [(10.0, 0.0, 0.0), (11.0, 0.0, 0.0), (10.0, 1.0, 0.0), "
                                    "(11.0, 1.0, 0.0)] 0"),
                   }));
}

// A temporary table, of no drawing yet, takes a table style of the drawing
// and keeps it when it is added to the drawing; a null style is refused.
TEST_F(TemporaryEntitiesRun, ATemporaryTableTakesATableStyleOfTheDrawing)
{
  const std::initializer_list<Call> calls = {
    {"$1 = app.GetActiveDocument", "GetActiveDocument 1 @2"},
    {"$2 = $1.GetModel", "GetModel 1 @3"},
    {"$3 = $2.GetSketchManager", "GetSketchManager 1 @12"},
    {"$4 = $1.GetTableStyleManager", "GetTableStyleManager 1 @92"},
    {"$5 = $4.CreateTableStyle \"TS2\" null 0", "CreateTableStyle 1 @91 1"},
    {"app.put_TemporaryEntityMode 1", "put_TemporaryEntityMode 1"},
    {"$6 = $3.InsertTable 0 0 2 2 1 5 1 2 3", "InsertTable 1 @89"},
    {"$6.put_TableStyle null", "put_TableStyle 0"},
    {"$6.put_TableStyle $5", "put_TableStyle 1"},
    {"$7 = $6.get_TableStyle", "get_TableStyle 1 @91"},
    {"$7.get_Name", "get_Name 1 \"TS2\""},
    {"$3.AddTemporaryEntity $6", "AddTemporaryEntity 1"},
    {"app.put_TemporaryEntityMode 0", "put_TemporaryEntityMode 1"},
    {"$8 = $6.get_TableStyle", "get_TableStyle 1 @91"},
    {"$8.get_Name", "get_Name 1 \"TS2\""},
  };
  const QStringList lines = probe(callsOf(calls));
  const QStringList wanted = answersOf(calls);
  EXPECT_TRUE(lines == wanted) << firstDifference(lines, wanted) << "\n" << lines.join(QLatin1Char('\n')).toStdString();
}

// A temporary dimension, of no drawing, has no block to build: the changes
// that build the block again after them (the elevation, the default text
// position) answer true as the ones that do not, and the kind's own
// changes likewise; what each stored reads back.
TEST_F(TemporaryEntitiesRun, ATemporaryDimensionTakesEveryChange)
{
  const std::initializer_list<Call> calls = {
    {"$1 = app.GetActiveDocument", "GetActiveDocument 1 @2"},
    {"$2 = $1.GetModel", "GetModel 1 @3"},
    {"$3 = $2.GetSketchManager", "GetSketchManager 1 @12"},
    {"app.put_TemporaryEntityMode 1", "put_TemporaryEntityMode 1"},
    {"$4 = $3.InsertAlignedDimension [0 0 0] [10 0 0] [5 5 0] \"\"", "InsertAlignedDimension 1 @54"},
    {"$5 = $4.GetGeneralDimension", "GetGeneralDimension 1 @53"},
    {"$5.put_Elevation 2", "put_Elevation 1"},
    {"$5.get_Elevation", "get_Elevation 1 2"},
    {"$5.SetTextPosition 3 4", "SetTextPosition 1"},
    {"$5.IsUseDefaultPosition", "IsUseDefaultPosition 1 0"},
    {"$5.SetUseDefaultPosition", "SetUseDefaultPosition 1"},
    {"$5.IsUseDefaultPosition", "IsUseDefaultPosition 1 1"},
    {"$5.put_TextRotation 1", "put_TextRotation 1"},
    {"$4.SetExtensionLine1Point 1 2 3", "SetExtensionLine1Point 1"},
    {"$4.GetExtensionLine1Point", "GetExtensionLine1Point 1 1 2 3"},
  };
  const QStringList lines = probe(callsOf(calls));
  const QStringList wanted = answersOf(calls);
  EXPECT_TRUE(lines == wanted) << firstDifference(lines, wanted) << "\n" << lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
