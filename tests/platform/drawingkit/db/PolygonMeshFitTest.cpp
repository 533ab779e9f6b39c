// Fitted polygon meshes: each surface type appends M density by N density
// fitted points computed from the grid, open directions ending on the
// grid's corners and every type keeping a plane grid on its plane; closed
// directions wrap; the simple type takes the fitted points away again.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolygonMesh.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Grid {
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
  OdDbPolygonMeshPtr mesh;

  // A 3 by 4 grid on the tilted plane z = 2x - y + 1.
  Grid()
  {
    mesh = OdDbPolygonMesh::createObject();
    mesh->setMSize(3);
    mesh->setNSize(4);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    space->appendOdDbEntity(mesh);
    for (int m = 0; m < 3; ++m)
      for (int n = 0; n < 4; ++n) {
        OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
        const double x = 10 * n + (m == 1 ? 3 : 0), y = 5 * m;
        v->setPosition(OdGePoint3d(x, y, 2 * x - y + 1));
        mesh->appendVertex(v);
      }
  }
  // The points of the given vertex type, in order.
  std::vector<OdGePoint3d> points(int type)
  {
    std::vector<OdGePoint3d> all;
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
      OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::cast(it->entity().get());
      if (!v.isNull() && v->vertexType() == type)
        all.push_back(v->position());
    }
    return all;
  }
};

TEST(PolygonMeshFit, EveryTypeFitsTheGridOnItsPlane)
{
  for (OdInt16 type : {5, 6, 8}) {
    Grid g;
    g.db->setSURFU(5);
    g.db->setSURFV(7);
    g.mesh->setPolyMeshType(type);
    EXPECT_EQ(g.mesh->polyMeshType(), type);
    EXPECT_EQ(g.mesh->mSurfaceDensity(), 5);
    EXPECT_EQ(g.mesh->nSurfaceDensity(), 7);
    EXPECT_EQ(g.points(0).size(), 0u) << type;
    EXPECT_EQ(g.points(1).size(), 12u) << "the grid's vertices are its control points";
    const std::vector<OdGePoint3d> fitted = g.points(2);
    ASSERT_EQ(fitted.size(), 35u) << type;
    for (const OdGePoint3d& p : fitted)
      EXPECT_NEAR(p.z, 2 * p.x - p.y + 1, 1e-9) << type;
    // Open both ways: the surface starts and ends on the grid's corners.
    EXPECT_LT(fitted.front().distanceTo(OdGePoint3d(0, 0, 1)), 1e-9) << type;
    EXPECT_LT(fitted.back().distanceTo(OdGePoint3d(30, 10, 51)), 1e-9) << type;
  }
}

TEST(PolygonMeshFit, ClosureWrapsAndTheSimpleTypeTakesThePointsAway)
{
  Grid g;
  g.mesh->makeMClosed();
  g.mesh->setPolyMeshType(6);
  const std::vector<OdGePoint3d> fitted = g.points(2);
  ASSERT_EQ(fitted.size(), 36u); // SURFU and SURFV of a new drawing: 6
  // Around M the first row of fitted points lies between the first and the
  // last rows of the grid, not on the first.
  EXPECT_GT(fitted.front().y, 0);
  EXPECT_LT(fitted.front().y, 10);
  g.mesh->setNSurfaceDensity(3);
  EXPECT_EQ(g.points(2).size(), 18u) << "a new density fits again";
  EXPECT_THROW(g.mesh->setNSurfaceDensity(201), OdError);
  EXPECT_THROW(g.mesh->setPolyMeshType(4), OdError);
  g.mesh->setPolyMeshType(0);
  EXPECT_EQ(g.points(2).size(), 0u);
  EXPECT_EQ(g.points(0).size(), 12u);
}

} // namespace
