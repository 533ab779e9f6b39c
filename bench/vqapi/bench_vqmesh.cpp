// Reading a mesh's points one index at a time through the automation
// interface, in one run of a started application: every point of a 100 by
// 100 polygon mesh and of a poly-face mesh of 10,000 faces (5,151 points)
// by GetVertexCoordinate through the interface library's forwarding
// objects, against one walk of the kit's vertex iterator over the same
// meshes reading each point's position. Goal: at most 5 times the walk
// (an index read does not walk from the start).
//
// Each figure is the median of paired rounds, by the thread's processor
// time, in one drawing that holds both meshes. Every pass checks the
// points it read.
//
//   bench_vqmesh [--rounds N] [--smoke]     (--smoke: 20 by 20 and 800 faces, one round)
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "JxBenchCheck.h"
#include "JxBenchApplication.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbFaceRecord.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolygonMesh.h>
#include <vqApplication.h>
#include <vqDocument.h>
#include <vqPolyFaceMesh.h>
#include <vqPolygonMesh.h>
#include <vqinterface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {


CJxDocumentManagerImpl& documents(CJxApplication* app)
{
  return *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
}

OdGePoint3d gridPoint(int i, int j) { return OdGePoint3d(i, j, (i * 7 + j) % 5); }

OdDbBlockTableRecordPtr modelSpace(CJxDatabase* db)
{
  return OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
}

// A polygon mesh of m by n points, row by row.
OdDbObjectId polygonMesh(CJxDatabase* db, int m, int n)
{
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  mesh->setDatabaseDefaults(db);
  mesh->setMSize(OdInt16(m));
  mesh->setNSize(OdInt16(n));
  const OdDbObjectId id = modelSpace(db)->appendOdDbEntity(mesh);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
      v->setPosition(gridPoint(i, j));
      mesh->appendVertex(v);
    }
  return id;
}

// A poly-face mesh of two triangles in each cell of a (cols + 1) by
// (rows + 1) grid of points.
OdDbObjectId polyFaceMesh(CJxDatabase* db, int cols, int rows)
{
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  mesh->setDatabaseDefaults(db);
  const OdDbObjectId id = modelSpace(db)->appendOdDbEntity(mesh);
  for (int i = 0; i <= rows; ++i)
    for (int j = 0; j <= cols; ++j) {
      OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
      v->setPosition(gridPoint(i, j));
      mesh->appendVertex(v);
    }
  auto corner = [&](int i, int j) { return OdInt16(i * (cols + 1) + j + 1); };
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      for (int t = 0; t < 2; ++t) {
        OdDbFaceRecordPtr f = OdDbFaceRecord::createObject();
        f->setVertexAt(0, corner(i, j));
        f->setVertexAt(1, t ? corner(i + 1, j + 1) : corner(i, j + 1));
        f->setVertexAt(2, t ? corner(i + 1, j) : corner(i + 1, j + 1));
        mesh->appendFaceRecord(f);
      }
  return id;
}

template <class T> T* apiObject(vqApplication* face, OdDbObjectId const& id, vqObjectType_e want)
{
  vqDocument* document = nullptr;
  vqObject* found = nullptr;
  vqObjectType_e type = vqObjectUndefinedType;
  if (!face->GetActiveDocument(&document) ||
      !document->GetObjectByHandle(QString::fromStdWString(id.getHandle().ascii().c_str()), &type, &found) ||
      type != want)
    return nullptr;
  return static_cast<T*>(found);
}

// Every point by index; the points in order are those of the grid.
template <class T> bool readByIndex(T* mesh, int points, std::function<OdGePoint3d(int)> const& expected)
{
  for (int k = 0; k < points; ++k) {
    double x = 0, y = 0, z = 0;
    bool success = false;
    if (!mesh->GetVertexCoordinate(k, &x, &y, &z, &success) || !success || OdGePoint3d(x, y, z) != expected(k))
      return false;
  }
  return true;
}

// One walk of the kit's iterator, each point's position read.
bool walk(OdDbObjectIteratorPtr it, int points, std::function<OdGePoint3d(int)> const& expected)
{
  int k = 0;
  for (; !it->done(); it->step()) {
    OdDbVertexPtr v = OdDbVertex::cast(it->entity().get());
    if (v.isNull())
      return false;
    if (OdDbPolyFaceMeshVertex* p = OdDbPolyFaceMeshVertex::cast(v.get()).get()) {
      if (k >= points || p->position() != expected(k))
        return false;
      ++k;
    } else if (OdDbPolygonMeshVertex* p = OdDbPolygonMeshVertex::cast(v.get()).get()) {
      if (k >= points || p->position() != expected(k))
        return false;
      ++k;
    }
  }
  return k == points;
}

double timed(std::function<bool()> const& work, const char* what)
{
  const double start = JxBench::ThreadSeconds();
  const bool done = work();
  const double seconds = JxBench::ThreadSeconds() - start;
  return JxBench::Check(done, std::string(what) + ": a point was refused or read wrong") ? seconds : -1;
}


} // namespace

int main(int argc, char** argv)
{
  int rounds = 5, side = 100, cols = 100, rows = 50;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    side = 20;
    cols = 20;
    rows = 20;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  JxBenchApplication started("bench_vqmesh");
  CJxApplication* app = started.App();
  if (!JxBench::Check(started.Lisp().Load(), "the LISP engine's library is missing"))
    return JxBench::Status();
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  vqInterface_x* face = manager && manager->InitVqApi() ? getVqInterface() : nullptr;
  CJxDocument* host = documents(app).NewDocument(CJxString(), 0, OdString(), CJxString());
  int status = 0;
  if (!face || !host) {
    JxBench::Fail(!face ? "the automation interface did not start" : "no new drawing");
    status = 1;
  } else {
    vqApplication* forwarding = face->getVqApplicationI();
    CJxDatabase* db = host->GetJxDatabase();
    const OdDbObjectId gridId = polygonMesh(db, side, side);
    const OdDbObjectId facesId = polyFaceMesh(db, cols, rows);
    const int gridPoints = side * side, facePoints = (cols + 1) * (rows + 1);
    auto gridExpected = [&](int k) { return gridPoint(k / side, k % side); };
    auto faceExpected = [&](int k) { return gridPoint(k / (cols + 1), k % (cols + 1)); };
    auto* grid = apiObject<vqPolygonMesh>(forwarding, gridId, vqPolygonMeshType);
    auto* faces = apiObject<vqPolyFaceMesh>(forwarding, facesId, vqPolyFaceMeshType);
    if (!JxBench::Check(grid && faces, "the meshes are not reached through the interface"))
      status = 1;
    std::vector<double> api, kit, ratios;
    for (int r = 0; r < rounds && status == 0; ++r) {
      const double a = timed(
        [&] { return readByIndex(grid, gridPoints, gridExpected) && readByIndex(faces, facePoints, faceExpected); },
        "the points by index");
      const double k = timed(
        [&] {
          OdDbPolygonMeshPtr g = OdDbPolygonMesh::cast(gridId.openObject().get());
          OdDbPolyFaceMeshPtr f = OdDbPolyFaceMesh::cast(facesId.openObject().get());
          return !g.isNull() && !f.isNull() && walk(g->vertexIterator(), gridPoints, gridExpected) &&
                 walk(f->vertexIterator(), facePoints, faceExpected);
        },
        "the kit's walk");
      if (a < 0 || k < 0) {
        status = 1;
        break;
      }
      api.push_back(a);
      kit.push_back(k);
      ratios.push_back(a / k);
    }
    if (status == 0)
      JxBench::AtMost(std::to_string(gridPoints) + " polygon-mesh and " + std::to_string(facePoints) +
                        " poly-face points read by index through the interface",
                      JxBench::Median(api) * 1e3, "one walk of the kit's iterators", JxBench::Median(kit) * 1e3, 5,
                      JxBench::Median(ratios));
  }
  if (host)
    documents(app).CloseDocument(host);
  if (manager)
    manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
