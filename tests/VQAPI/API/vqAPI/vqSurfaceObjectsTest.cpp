// Faces, both kinds of mesh, solids, traces, shapes and rich lines of a
// drawing made by ezdxf, through the interface objects of a started
// application: their own values read and changed by index, the refusals
// (bad corners, fit types and justifications outside their enumerations,
// indexes out of range, zero normals), the locked and erased cases, and
// what ezdxf reads back from the saved drawing.
#include "VqApiDrawing.h"
#include "VqMathStubs.h"
#include <vqFace.h>
#include <vqPolyFaceMesh.h>
#include <vqPolygonMesh.h>
#include <vqRichLine.h>
#include <vqShape.h>
#include <vqSolid.h>
#include <vqTrace.h>
#include <vector>

// The static members of the shared application need a definition in one source file of the
// program, or it doesn't link. They start as null and false and belong to the class, so the tests
// of this program share them.
CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

// Writes the drawing to the path given as argument and prints one "name:handle" pair per entity,
// which is where handles["face"] and the like come from. Each entity is made twice, on layer 0
// and, with "locked" added to its name, on the locked layer. Checks below rest on these
// coordinates: the polygon mesh, for instance, has x = 40 + 5n and y = 100 + 5m, so a change here
// has to be followed there.
const char kDrawing[] = R"(import os, struct, sys, ezdxf
# A compiled shape file beside the drawing: BOX, number 40000 (top bit set).
box = b'BOX\0' + bytes([0x01, 0x14, 0x00])
with open(os.path.join(os.path.dirname(sys.argv[1]), 'sym.shx'), 'wb') as f:
    f.write(b'AutoCAD-86 shapes 1.0\r\n\x1a' + struct.pack('<HHHHH', 40000, 40000, 1, 40000, len(box)) + box)
doc = ezdxf.new('R2010')
doc.layers.add('LOCKED').lock()
doc.styles.new('SYM', dxfattribs={'font': 'sym.shx', 'flags': 1})
msp = doc.modelspace()
out = {}
for suffix, layer in [('', '0'), ('locked', 'LOCKED')]:
    a = {'layer': layer}
    out['face' + suffix] = msp.add_3dface([(0, 0, 0), (10, 0, 0), (10, 10, 0), (0, 10, 0)], dxfattribs=a)
    pf = msp.add_polyface(dxfattribs=a)
    pf.append_face([(0, 100, 0), (10, 104, 0), (25, 108, 0)])
    out['polyface' + suffix] = pf
    pm = msp.add_polymesh(size=(3, 4), dxfattribs=a)
    for m in range(3):
        for n in range(4):
            pm.set_mesh_vertex((m, n), (40 + 5 * n, 100 + 5 * m, 0))
    out['polymesh' + suffix] = pm
    corners = [(50, 100), (60, 100), (70, 110), (80, 110)]
    out['solid' + suffix] = msp.add_solid(corners, dxfattribs=a)
    out['trace' + suffix] = msp.add_trace(corners, dxfattribs=a)
    out['shape' + suffix] = msp.add_shape('BOX', (0, 200), 2, dxfattribs=a)
    out['mline' + suffix] = msp.add_mline([(0, 300), (10, 300), (20, 300)], dxfattribs=a)
doc.saveas(sys.argv[1])
print(' '.join(k + ':' + e.dxf.handle for k, e in out.items()))
)";

class SurfaceObjects : public VqApiDrawing
{
protected:
  // The drawing is made and opened again for each test, so a test may change or erase its entities
  // freely.
  void SetUp() override { open(kDrawing); }
  // T and type have to name the same kind of object. The tests check the pointer for null before
  // they use it.
  template <class T>
  T* get(const char* name, vqObjectType_e type)
  {
    return object<T>(QString::fromLatin1(name), type);
  }
};

// n counts from 1 to 4 as in the method names and picks the getter from a table, hence n - 1.
// There is no check of the range, so a caller must stay within it.
OdGePoint3d corner(vqFace* f, int n)
{
  // The point starts far from any corner of the drawing, so a getter that answers success but
  // leaves a coordinate unset fails the comparison.
  OdGePoint3d p(1e9, 1e9, 1e9);
  int (vqFace::*get[])(double*, double*, double*) = {&vqFace::GetVertex1Coordinate, &vqFace::GetVertex2Coordinate,
                                                      &vqFace::GetVertex3Coordinate, &vqFace::GetVertex4Coordinate};
  EXPECT_TRUE((f->*get[n - 1])(&p.x, &p.y, &p.z));
  return p;
}

// Checks the return value and the separate ok together. The EXPECTs don't end the test, so after a
// failure the caller may go on with the 1e9 preset.
OdGePoint3d richVertex(vqRichLine* r, long i)
{
  OdGePoint3d p(1e9, 1e9, 1e9);
  bool ok = false;
  EXPECT_TRUE(r->GetVertexCoordinate(i, &p.x, &p.y, &p.z, &ok));
  EXPECT_TRUE(ok);
  return p;
}

// Reads the count and then the indexes 0 to n - 1. If the count can't be read, n stays 0 and the
// result is empty.
std::vector<OdGePoint3d> richVertices(vqRichLine* r)
{
  long n = 0;
  EXPECT_TRUE(r->GetVerticesCount(&n));
  std::vector<OdGePoint3d> all;
  for (long i = 0; i < n; ++i)
    all.push_back(richVertex(r, i));
  return all;
}

// Changes one edge and one corner and checks all four of each, since an edit that hit a neighbour
// would otherwise go unseen.
TEST_F(SurfaceObjects, FaceEdgesAndCornersByNumber)
{
  vqFace* f = get<vqFace>("face", vqFaceType);
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->put_Edge2Visible(false));
  ASSERT_TRUE(f->put_Edge2Visible(false)); // the same again changes nothing
  bool visible[4] = {};
  ASSERT_TRUE(f->get_Edge1Visible(&visible[0]));
  ASSERT_TRUE(f->get_Edge2Visible(&visible[1]));
  ASSERT_TRUE(f->get_Edge3Visible(&visible[2]));
  ASSERT_TRUE(f->get_Edge4Visible(&visible[3]));
  EXPECT_TRUE(visible[0] && !visible[1] && visible[2] && visible[3]);

  ASSERT_TRUE(f->SetVertex3Coordinate(1, 2, 3));
  EXPECT_EQ(corner(f, 3), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(corner(f, 1), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(corner(f, 2), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(corner(f, 4), OdGePoint3d(0, 10, 0));

  // One null pointer refuses the whole call before anything is written: x and y keep their 7.
  double x = 7, y = 7;
  EXPECT_FALSE(f->GetVertex1Coordinate(&x, &y, nullptr));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);

  // The file keeps the hidden edges as bits, the second edge being 2. ezdxf counts corners from 0,
  // so the third corner is vtx2.
  EXPECT_EQ(savedSays(QStringLiteral("f = d.entitydb['%1']\nprint(f.dxf.invisible, tuple(f.dxf.vtx2))")
                          .arg(handles["face"])),
            QStringLiteral("2 (1.0, 2.0, 3.0)"));
}

// Vertices and faces are read by index from 0, while the corners inside a face count the vertices
// from 1. Keep the two apart when adding cases.
TEST_F(SurfaceObjects, PolyFaceMeshReadsByIndexAndRefusesBadCorners)
{
  vqPolyFaceMesh* m = get<vqPolyFaceMesh>("polyface", vqPolyFaceMeshType);
  ASSERT_NE(m, nullptr);
  long vertices = 0, faces = 0;
  ASSERT_TRUE(m->GetVerticesCount(&vertices));
  ASSERT_TRUE(m->GetFacesCount(&faces));
  EXPECT_EQ(vertices, 3);
  EXPECT_EQ(faces, 1);

  OdGePoint3d p;
  bool ok = false;
  ASSERT_TRUE(m->GetVertexCoordinate(2, &p.x, &p.y, &p.z, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(p, OdGePoint3d(25, 108, 0));
  // The presets tell two refusals apart: a negative index leaves the point and ok as they were,
  // while an index at or past the count, here 3, clears both.
  p = OdGePoint3d(9, 9, 9);
  ok = true;
  EXPECT_FALSE(m->GetVertexCoordinate(-1, &p.x, &p.y, &p.z, &ok));
  EXPECT_EQ(p, OdGePoint3d(9, 9, 9));
  EXPECT_TRUE(ok);
  EXPECT_FALSE(m->GetVertexCoordinate(3, &p.x, &p.y, &p.z, &ok));
  EXPECT_FALSE(ok);
  EXPECT_EQ(p, OdGePoint3d(0, 0, 0));

  long c[4] = {9, 9, 9, 9};
  ASSERT_TRUE(m->GetFace(0, &c[0], &c[1], &c[2], &c[3], &ok));
  EXPECT_TRUE(ok);
  // The fourth corner of a triangle is 0, meaning none.
  EXPECT_EQ(std::vector<long>(c, c + 4), (std::vector<long>{1, 2, 3, 0}));
  EXPECT_FALSE(m->GetFace(1, &c[0], &c[1], &c[2], &c[3], &ok));
  EXPECT_FALSE(ok);

  // A corner's size must be between 1 and the vertex count, 3; its sign only hides the edge that
  // starts there. So -3 passes, while 4, -7 and -4 point at no vertex. 0 is allowed in the fourth
  // place but not in the first.
  struct Case {
    long corners[4];
    vqPolyFaceMeshEditResult_e result;
  } cases[] = {
      {{1, 2, 4, 0}, vqPolyFaceMeshEditResult_InvalidMeshVertexIndex},
      {{-7, 1, 2, 0}, vqPolyFaceMeshEditResult_InvalidMeshVertexIndex},
      {{0, 1, 2, 3}, vqPolyFaceMeshEditResult_InvalidMeshVertexIndex},
      {{1, 2, 3, -4}, vqPolyFaceMeshEditResult_InvalidMeshVertexIndex},
      {{3, 2, 1, 0}, vqPolyFaceMeshEditResult_OK},
      {{-3, 2, 1, 0}, vqPolyFaceMeshEditResult_OK},
  };
  long expectedFaces = 1;
  for (const Case& k : cases) {
    // AddFace returns success even for corners it refuses; the reason is in r alone. The preset -1
    // is none of the results, so an r left unset shows.
    vqPolyFaceMeshEditResult_e r = vqPolyFaceMeshEditResult_e(-1);
    ASSERT_TRUE(m->AddFace(k.corners[0], k.corners[1], k.corners[2], k.corners[3], &r));
    EXPECT_EQ(r, k.result) << k.corners[0] << " " << k.corners[1] << " " << k.corners[2] << " " << k.corners[3];
    // Adds 1 for an accepted case and 0 for a refused one, so a refused face that was stored all
    // the same is caught at once.
    expectedFaces += k.result == vqPolyFaceMeshEditResult_OK;
    ASSERT_TRUE(m->GetFacesCount(&faces));
    EXPECT_EQ(faces, expectedFaces);
  }
  // Face 0 came with the drawing and the two accepted cases are faces 1 and 2, so this is the one
  // made from -3, which keeps its sign.
  ASSERT_TRUE(m->GetFace(2, &c[0], &c[1], &c[2], &c[3], &ok));
  EXPECT_EQ(c[0], -3);

  // A vertex can't follow the faces, and the count stays 3. The call itself succeeds as AddFace
  // does; it fails only when there is no place for the result.
  vqPolyFaceMeshEditResult_e r = vqPolyFaceMeshEditResult_OK;
  ASSERT_TRUE(m->AddVertex(1, 1, 1, &r));
  EXPECT_EQ(r, vqPolyFaceMeshEditResult_VertexAfterFace);
  ASSERT_TRUE(m->GetVerticesCount(&vertices));
  EXPECT_EQ(vertices, 3);
  EXPECT_FALSE(m->AddVertex(1, 1, 1, nullptr));

  ASSERT_TRUE(m->SetVertexCoordinate(1, 11, 12, 13, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(savedSays(QStringLiteral("m = d.entitydb['%1']\nv = [x for x in m.vertices if x.is_poly_face_mesh_vertex]\n"
                                     "f = [x for x in m.vertices if x.is_face_record]\n"
                                     "print(len(v), len(f), tuple(v[1].dxf.location), f[2].dxf.vtx0)")
                          .arg(handles["polyface"])),
            QStringLiteral("3 3 (11.0, 12.0, 13.0) -3"));
}

// The grid is 3 by 4 and read as one row after the other. Fitting adds points to the mesh, and the
// test holds the grid's count and indexes against that.
TEST_F(SurfaceObjects, PolygonMeshGridFitAndClosure)
{
  vqPolygonMesh* m = get<vqPolygonMesh>("polymesh", vqPolygonMeshType);
  ASSERT_NE(m, nullptr);
  long mCount = 0, nCount = 0, all = 0;
  ASSERT_TRUE(m->GetMVertexCount(&mCount));
  ASSERT_TRUE(m->GetNVertexCount(&nCount));
  ASSERT_TRUE(m->GetVerticesCount(&all));
  EXPECT_EQ(mCount, 3);
  EXPECT_EQ(nCount, 4);
  EXPECT_EQ(all, 12);

  OdGePoint3d p;
  bool ok = false;
  // Index 11 is the last of 12: 2 * 4 + 3 is m = 2 and n = 3, which gives x = 40 + 15 and y = 100
  // + 10.
  ASSERT_TRUE(m->GetVertexCoordinate(11, &p.x, &p.y, &p.z, &ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(p, OdGePoint3d(55, 110, 0));
  // Unlike the polyface mesh, a bad index on either side clears ok and leaves the point untouched.
  for (long bad : {12L, -1L}) {
    p = OdGePoint3d(9, 9, 9);
    ok = true;
    EXPECT_FALSE(m->GetVertexCoordinate(bad, &p.x, &p.y, &p.z, &ok)) << bad;
    EXPECT_FALSE(ok);
    EXPECT_EQ(p, OdGePoint3d(9, 9, 9));
  }

  vqPolygonMeshFitSmooth_e type = vqPolygonMeshFitSmooth_e(-1);
  // The value 4 is not in the enumeration; the refusal must leave the type at None.
  EXPECT_FALSE(m->put_FitSmooth(vqPolygonMeshFitSmooth_e(4)));
  ASSERT_TRUE(m->get_FitSmooth(&type));
  EXPECT_EQ(type, vqPolygonMeshFitSmooth_None);

  // Every type fits; the grid is reached the same way after each, the
  // fitted points the kit adds never counted.
  for (vqPolygonMeshFitSmooth_e t : {vqPolygonMeshFitSmooth_Cubic, vqPolygonMeshFitSmooth_Qudratic,
                                     vqPolygonMeshFitSmooth_Bezier, vqPolygonMeshFitSmooth_Cubic}) {
    EXPECT_EQ(m->put_FitSmooth(t), 1) << t;
    ASSERT_TRUE(m->get_FitSmooth(&type));
    EXPECT_EQ(type, t);
    ASSERT_TRUE(m->GetVerticesCount(&all));
    EXPECT_EQ(all, 12);
    ASSERT_TRUE(m->GetVertexCoordinate(11, &p.x, &p.y, &p.z, &ok));
    EXPECT_EQ(p, OdGePoint3d(55, 110, 0));
    EXPECT_FALSE(m->GetVertexCoordinate(12, &p.x, &p.y, &p.z, &ok));
  }
  long density = 0;
  ASSERT_TRUE(m->get_MDensity(&density));
  EXPECT_EQ(density, 6); // SURFU of a new drawing

  ASSERT_TRUE(m->put_MClosed(true));
  bool mClosed = false, nClosed = true;
  ASSERT_TRUE(m->get_MClosed(&mClosed));
  ASSERT_TRUE(m->get_NClosed(&nClosed));
  EXPECT_TRUE(mClosed);
  EXPECT_FALSE(nClosed);
  ASSERT_TRUE(m->put_NDensity(8));
  EXPECT_FALSE(m->put_NDensity(201));
  // a density beyond 16 bits is refused whole, not cut to its low bits (8)
  EXPECT_FALSE(m->put_NDensity(65536 + 8));
  // The low 16 bits of this number would be 6, a valid density, so cutting it would go unnoticed
  // in the value.
  EXPECT_FALSE(m->put_MDensity(-65536 + 6));
  ASSERT_TRUE(m->get_NDensity(&density));
  EXPECT_EQ(density, 8);

  ASSERT_TRUE(m->SetVertexCoordinate(0, 1, 2, 3, &ok));
  EXPECT_TRUE(ok);
  // Closed in M only, cubic, the grid's points kept; the fitted points,
  // made again after each change (6 by 8 of them), lie inside the grid's
  // box.
  EXPECT_EQ(savedSays(QStringLiteral(
                          "m = d.entitydb['%1']\nprint(m.is_m_closed, m.is_n_closed, m.dxf.smooth_type, "
                          "m.dxf.m_count, m.dxf.n_count, tuple(m.get_mesh_vertex((0, 0)).dxf.location), "
                          "sum(1 for v in m.vertices if v.dxf.flags & 8 == 0), "
                          "sum(1 for v in m.vertices if v.dxf.flags & 8), "
                          "all(0 <= v.dxf.location.x <= 55 and 0 <= v.dxf.location.y <= 110 "
                          "for v in m.vertices if v.dxf.flags & 8))")
                          .arg(handles["polymesh"])),
            QStringLiteral("True False 6 3 4 (1.0, 2.0, 3.0) 12 48 True"));
}

// Solid and trace are made from the same corners and have the same methods, so one template serves
// both. An ASSERT in here ends only this function; the test goes on with the next entity.
template <class T>
void cornersThicknessAndNormal(T* e)
{
  ASSERT_NE(e, nullptr);
  OdGePoint3d p(1e9, 1e9, 1e9);
  ASSERT_TRUE(e->GetVertex3Coordinate(&p.x, &p.y, &p.z));
  EXPECT_EQ(p, OdGePoint3d(70, 110, 0)); // the kit's corner 2, not swapped
  ASSERT_TRUE(e->SetVertex4Coordinate(1, 2, 3));
  ASSERT_TRUE(e->GetVertex4Coordinate(&p.x, &p.y, &p.z));
  EXPECT_EQ(p, OdGePoint3d(1, 2, 3));
  // The third corner is read again, because setting the fourth must not move it.
  ASSERT_TRUE(e->GetVertex3Coordinate(&p.x, &p.y, &p.z));
  EXPECT_EQ(p, OdGePoint3d(70, 110, 0));
  EXPECT_FALSE(e->GetVertex1Coordinate(&p.x, nullptr, &p.z));

  // A normal without length gives no direction and is refused like a null one; the normal read
  // below is still the drawing's (0, 0, 1).
  HeldVector zero(0, 0, 0), up(0, 1, 0);
  EXPECT_FALSE(e->SetNormal(&zero));
  EXPECT_FALSE(e->SetNormal(nullptr));
  // GetNormal hands out a vector that the caller owns, hence the delete after use.
  vqMathVector* n = nullptr;
  ASSERT_TRUE(e->GetNormal(&n));
  OdGeVector3d v;
  ASSERT_TRUE(n->GetCoordinates(&v.x, &v.y, &v.z));
  EXPECT_EQ(v, OdGeVector3d(0, 0, 1));
  delete n;
  ASSERT_TRUE(e->put_Thickness(-2));
  double t = 0;
  ASSERT_TRUE(e->get_Thickness(&t));
  EXPECT_EQ(t, -2);
}

TEST_F(SurfaceObjects, SolidAndTraceCornersAsTheKitHoldsThem)
{
  cornersThicknessAndNormal(get<vqSolid>("solid", vqSolidType));
  cornersThicknessAndNormal(get<vqTrace>("trace", vqTraceType));
  // The vertices 3 and 4 of the interface are vtx2 and vtx3 in the file, in the same order and
  // without the crossing of a solid's last two corners.
  EXPECT_EQ(savedSays(QStringLiteral("for h in ['%1', '%2']:\n  e = d.entitydb[h]\n"
                                     "  print(tuple(e.dxf.vtx2), tuple(e.dxf.vtx3), e.dxf.thickness)")
                          .arg(handles["solid"], handles["trace"])),
            QStringLiteral("(70.0, 110.0, 0.0) (1.0, 2.0, 3.0) -2.0\n(70.0, 110.0, 0.0) (1.0, 2.0, 3.0) -2.0"));
}

// The shape's name, number and style are read first, before any change, and the refused styles
// leave SYM in place.
TEST_F(SurfaceObjects, ShapeNameStyleAndAnglesInRadians)
{
  vqShape* s = get<vqShape>("shape", vqShapeType);
  ASSERT_NE(s, nullptr);
  QString name;
  ASSERT_TRUE(s->get_Name(&name));
  EXPECT_EQ(name, QStringLiteral("BOX"));
  // Read from the file by name: number and style come from the shape file.
  long number = -1;
  // 40000 needs all 16 bits. Taken as a signed number of that size it would come out as 40000 -
  // 65536 = -25536.
  ASSERT_TRUE(s->GetShapeNumber(&number));
  EXPECT_EQ(number, 40000);
  QString style;
  ASSERT_TRUE(s->get_TextStyle(&style));
  EXPECT_EQ(style, QStringLiteral("SYM"));
  // A font style and a name in the wrong case are no shape-file style.
  EXPECT_FALSE(s->put_TextStyle(QStringLiteral("Standard")));
  EXPECT_FALSE(s->put_TextStyle(QStringLiteral("sym")));
  ASSERT_TRUE(s->put_TextStyle(QStringLiteral("SYM")));
  // Emptied first, so that the getter has to fill it and the earlier answer can't pass for the new
  // one.
  style.clear();
  ASSERT_TRUE(s->get_TextStyle(&style));
  EXPECT_EQ(style, QStringLiteral("SYM"));

  // 7 is more than a full turn and is kept as given, not brought below 2 pi. The file has it in
  // degrees: 7 * 180 / pi = 401.07.
  ASSERT_TRUE(s->put_Rotation(7));
  double angle = 0;
  ASSERT_TRUE(s->get_Rotation(&angle));
  EXPECT_EQ(angle, 7);
  HeldVector zero(0, 0, 0);
  EXPECT_FALSE(s->SetNormal(&zero));
  EXPECT_EQ(savedSays(QStringLiteral("print(round(d.entitydb['%1'].dxf.rotation, 2))").arg(handles["shape"])),
            QStringLiteral("401.07"));
}

// Each case makes one insert or delete on A, B, C and compares the whole list, so vertices that
// were lost, moved or swapped show as well.
TEST_F(SurfaceObjects, RichLineVertexEditsKeepTheOthers)
{
  const OdGePoint3d a(0, 300, 0), b(10, 300, 0), c(20, 300, 0), p(5, 300, 0);
  // The index of an insert is the vertex it goes behind: 0 puts P between A and B, 2 puts it at
  // the end. -1 does not mean before the first vertex but is refused, and so is 3, the count.
  struct Case {
    bool insert;
    long index;
    bool accepted;
    std::vector<OdGePoint3d> after;
  } cases[] = {
      {true, 0, true, {a, p, b, c}},  {true, 2, true, {a, b, c, p}}, {true, 3, false, {a, b, c}},
      {true, -1, false, {a, b, c}},   {false, 0, true, {b, c}},      {false, 2, true, {a, b}},
      {false, 3, false, {a, b, c}},   {false, -1, false, {a, b, c}},
  };
  vqRichLine* r = get<vqRichLine>("mline", vqRichLineType);
  ASSERT_NE(r, nullptr);
  for (const Case& k : cases) {
    // Back to A, B, C first.
    std::vector<OdGePoint3d> now = richVertices(r);
    bool ok = false;
    // A case may leave two, three or four vertices. Missing ones are added behind the last and
    // surplus ones deleted from the end, with the list read again each time as the count changes;
    // the loop further down then sets the right coordinates.
    for (; now.size() < 3; now = richVertices(r))
      ASSERT_TRUE(r->AddVertexAfter(long(now.size()) - 1, 0, 0, 0, &ok));
    for (; now.size() > 3; now = richVertices(r))
      ASSERT_TRUE(r->DeleteVertex(long(now.size()) - 1));
    for (long i = 0; i < 3; ++i)
      ASSERT_TRUE(r->SetVertexCoordinate(i, (i == 0 ? a : i == 1 ? b : c).x, 300, 0, &ok));
    // Preset to the opposite of the wanted answer, so an ok that is never written fails.
    ok = !k.accepted;
    const int done = k.insert ? r->AddVertexAfter(k.index, p.x, p.y, p.z, &ok) : r->DeleteVertex(k.index);
    EXPECT_EQ(done, k.accepted ? 1 : 0) << k.insert << " " << k.index;
    // DeleteVertex has no ok to fill, its return value is all there is to check.
    if (k.insert)
      EXPECT_EQ(ok, k.accepted);
    EXPECT_EQ(richVertices(r), k.after) << k.insert << " " << k.index;
  }
  bool ok = true;
  OdGePoint3d q;
  EXPECT_FALSE(r->GetVertexCoordinate(3, &q.x, &q.y, &q.z, &ok)); // the count itself
  EXPECT_FALSE(ok);
  // A null pointer is refused before ok is written, whereas the bad index above clears it.
  ok = true;
  EXPECT_FALSE(r->GetVertexCoordinate(0, &q.x, &q.y, nullptr, &ok));
  EXPECT_TRUE(ok);
}

// The vertex added first makes the count 4; the refused calls after it must leave that and the
// justification as they are.
TEST_F(SurfaceObjects, RichLineJustificationScaleAndClosure)
{
  vqRichLine* r = get<vqRichLine>("mline", vqRichLineType);
  ASSERT_NE(r, nullptr);
  bool ok = false;
  ASSERT_TRUE(r->AddVertexAfter(0, 5, 300, 0, &ok));
  EXPECT_FALSE(r->AddVertexAfter(9, 5, 300, 0, &ok));
  EXPECT_FALSE(r->DeleteVertex(9));
  // Neither 7 nor 0 belongs to the interface's enumeration. That makes 0 a fit preset for j below:
  // a getter that wrote nothing would not pass for Top.
  EXPECT_FALSE(r->put_Justification(vqRichLineJustification_e(7)));
  EXPECT_FALSE(r->put_Justification(vqRichLineJustification_e(0)));
  vqRichLineJustification_e j = vqRichLineJustification_e(0);
  ASSERT_TRUE(r->get_Justification(&j));
  EXPECT_EQ(j, vqRichLineJustification_Top);
  ASSERT_TRUE(r->put_Justification(vqRichLineJustification_Bottom));
  ASSERT_TRUE(r->get_Justification(&j));
  EXPECT_EQ(j, vqRichLineJustification_Bottom);
  // There are two pairs of methods for one scale. Each value is set through one and read through
  // the other, which shows that they share it.
  ASSERT_TRUE(r->put_Scale(2));
  double scale = 0;
  ASSERT_TRUE(r->get_ScaleRichLine(&scale));
  EXPECT_EQ(scale, 2);
  ASSERT_TRUE(r->put_ScaleRichLine(3));
  ASSERT_TRUE(r->get_Scale(&scale));
  EXPECT_EQ(scale, 3);
  ASSERT_TRUE(r->put_Closed(true));
  QString style;
  ASSERT_TRUE(r->get_RichLineStyle(&style));
  EXPECT_EQ(style.toUpper(), QStringLiteral("STANDARD"));
  HeldVector zero(0, 0, 0);
  EXPECT_FALSE(r->SetNormal(&zero));
  EXPECT_FALSE(r->GetNormal(nullptr));
  // The saved values are those of the last accepted calls: the scale is 3 and not 2, and the
  // vertex put behind index 0 is vertices[1].
  EXPECT_EQ(savedSays(QStringLiteral("m = d.entitydb['%1']\nprint(len(m.vertices), tuple(m.vertices[1].location), "
                                     "m.dxf.justification, m.dxf.scale_factor, m.is_closed)")
                          .arg(handles["mline"])),
            QStringLiteral("4 (5.0, 300.0, 0.0) 2 3.0 True"));
}

// On a locked layer every own change is refused and leaves the entity as
// it was; every reader still answers. An erased entity reads but does not
// change.
TEST_F(SurfaceObjects, LockedAndErasedEntitiesReadButDoNotChange)
{
  // The locked entities and those without a suffix are separate ones, so erasing in the second
  // pass has no bearing on the first.
  for (const char* suffix : {"locked", ""}) {
    const bool erase = suffix[0] == 0;
    const QString tag = QString::fromLatin1(erase ? "erased" : "locked");
    // The lambda returns a pointer into the byte array it has just stored, so the array has to
    // outlive the call that uses the pointer. There are seven slots for the seven entities; an
    // eighth name would need a larger array.
    QByteArray names[7];
    int at = 0;
    auto name = [&](const char* base) { return (names[at++] = QByteArray(base) + suffix).constData(); };
    vqFace* face = get<vqFace>(name("face"), vqFaceType);
    vqPolyFaceMesh* pf = get<vqPolyFaceMesh>(name("polyface"), vqPolyFaceMeshType);
    vqPolygonMesh* pm = get<vqPolygonMesh>(name("polymesh"), vqPolygonMeshType);
    vqSolid* solid = get<vqSolid>(name("solid"), vqSolidType);
    vqTrace* trace = get<vqTrace>(name("trace"), vqTraceType);
    vqShape* shape = get<vqShape>(name("shape"), vqShapeType);
    vqRichLine* rich = get<vqRichLine>(name("mline"), vqRichLineType);
    ASSERT_TRUE(face && pf && pm && solid && trace && shape && rich);
    // Erased through the objects themselves, which are then used further.
    if (erase) {
      ASSERT_TRUE(face->put_Erased(true));
      ASSERT_TRUE(pf->put_Erased(true));
      ASSERT_TRUE(pm->put_Erased(true));
      ASSERT_TRUE(solid->put_Erased(true));
      ASSERT_TRUE(trace->put_Erased(true));
      ASSERT_TRUE(shape->put_Erased(true));
      ASSERT_TRUE(rich->put_Erased(true));
    }
    bool ok = true;
    vqPolyFaceMeshEditResult_e r;
    HeldVector up(0, 1, 0);
    // The braces are evaluated from left to right, so "change 7" in a failure is the eighth line,
    // put_FitSmooth. Nearly all the values differ from the present ones; the style SYM is the one
    // the shape already has, and setting it is refused too.
    const int changes[] = {
        face->put_Edge1Visible(false),
        face->SetVertex1Coordinate(5, 5, 5),
        pf->SetVertexCoordinate(0, 5, 5, 5, &ok),
        pf->AddFace(1, 2, 3, 0, &r),
        pf->AddVertex(5, 5, 5, &r),
        pm->SetVertexCoordinate(0, 5, 5, 5, &ok),
        pm->put_MClosed(true),
        pm->put_FitSmooth(vqPolygonMeshFitSmooth_Cubic),
        pm->put_MDensity(9),
        solid->SetVertex1Coordinate(5, 5, 5),
        solid->SetNormal(&up),
        trace->SetVertex1Coordinate(5, 5, 5),
        trace->put_Thickness(4),
        shape->put_Rotation(1),
        shape->put_TextStyle(QStringLiteral("SYM")),
        shape->SetNormal(&up),
        rich->put_Justification(vqRichLineJustification_Bottom),
        rich->put_Scale(2),
        rich->put_Closed(true),
        rich->AddVertexAfter(0, 5, 5, 5, &ok),
        rich->DeleteVertex(0),
    };
    for (size_t i = 0; i < sizeof changes / sizeof *changes; ++i)
      EXPECT_EQ(changes[i], 0) << qPrintable(tag) << " change " << i;

    bool visible = false;
    EXPECT_TRUE(face->get_Edge1Visible(&visible));
    EXPECT_TRUE(visible) << qPrintable(tag);
    EXPECT_EQ(corner(face, 1), OdGePoint3d(0, 0, 0)) << qPrintable(tag);
    // The kit erases a mesh's vertices with it: only the locked meshes
    // still have theirs to read.
    OdGePoint3d p;
    // Three vertices and one face are checked in one number, 3 * 10 + 1 = 31.
    if (!erase) {
      long n = 0, faces = 0;
      EXPECT_TRUE(pf->GetVerticesCount(&n));
      EXPECT_TRUE(pf->GetFacesCount(&faces));
      EXPECT_EQ(n * 10 + faces, 31);
      EXPECT_TRUE(pf->GetVertexCoordinate(0, &p.x, &p.y, &p.z, &ok));
      EXPECT_EQ(p, OdGePoint3d(0, 100, 0));
      EXPECT_TRUE(pm->GetVertexCoordinate(0, &p.x, &p.y, &p.z, &ok));
      EXPECT_EQ(p, OdGePoint3d(40, 100, 0));
    }
    // Preset to a type the mesh doesn't have, so the getter has to write None. That it is None
    // also shows that the refused put_FitSmooth left nothing behind.
    vqPolygonMeshFitSmooth_e type = vqPolygonMeshFitSmooth_Bezier;
    EXPECT_TRUE(pm->get_FitSmooth(&type));
    EXPECT_EQ(type, vqPolygonMeshFitSmooth_None);
    EXPECT_TRUE(solid->GetVertex1Coordinate(&p.x, &p.y, &p.z));
    EXPECT_EQ(p, OdGePoint3d(50, 100, 0)) << qPrintable(tag);
    double value = -1;
    EXPECT_TRUE(trace->get_Thickness(&value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(shape->get_Rotation(&value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(rich->get_Scale(&value));
    EXPECT_EQ(value, 1);
    // Unlike the meshes, an erased rich line still has its vertices to read, so this check holds
    // in both passes.
    EXPECT_EQ(richVertices(rich).size(), 3u) << qPrintable(tag);
  }
}

} // namespace
