// Polylines turned into smooth curves and back through the host interface
// (the kit's cubic B-spline fit; a Catmull-Rom style fit made here), and
// the whole current space erased. Erasing keeps the undo history: it is
// one undo step of the host call, which UNDO brings back.
#include "CJxAPIImpl.h"
#include "JxCatmullRom.h"
#include <CJxDatabase.h>
#include <OdDb2dPolyline.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbLayout.h>
#include <OdDbPolyline.h>
#include <OdError.h>

namespace {

// The common start: the object of the name opened for write; result is
// the answer when there is none.
OdDbObjectPtr openForWrite(const krt_name name, int& result)
{
  OdDbObjectId id;
  result = CJxAPI::GetObjectId(name, id);
  if (result != kRtNormal)
    return OdDbObjectPtr();
  result = kRtError;
  if (id.isNull())
    return OdDbObjectPtr();
  try {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull())
      result = kRtNormal;
    return object;
  } catch (const OdError&) {
    return OdDbObjectPtr();
  }
}

OdDbObjectId activeSpace(OdDbDatabase* db)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject().get());
  return layout.isNull() ? db->getModelSpaceId() : layout->getBlockTableRecordId();
}

} // namespace

int CJxAPIImpl::krt_poly2bspline(const krt_name name, int)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  int rc = kRtError;
  OdDbObjectPtr object = openForWrite(name, rc);
  if (rc != kRtNormal)
    return rc;
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(object.get());
  if (polyline.isNull())
    return kRtError;
  try {
    polyline->splineFit(OdDb::k2dCubicSplinePoly, GetJxDatabase()->getSPLINESEGS());
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_bspline2poly(const krt_name name)
{
  ResetVUDUZEZ();
  OdDbObjectId id;
  const int lookup = CJxAPI::GetObjectId(name, id);
  if (lookup != kRtNormal)
    return lookup;
  StartUndo();
  if (!GetJxDatabase())
    return kRtError;
  int rc = kRtError;
  OdDbObjectPtr object = openForWrite(name, rc);
  if (rc != kRtNormal)
    return rc;
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(object.get());
  if (polyline.isNull() || polyline->polyType() == OdDb::k2dSimplePoly)
    return kRtError;
  try {
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->entity(OdDb::kForWrite).get());
      if (vertex.isNull())
        continue;
      if (vertex->vertexType() == OdDb::k2dSplineFitVertex || vertex->vertexType() == OdDb::k2dCurveFitVertex)
        vertex->erase();
      else
        vertex->setVertexType(OdDb::k2dVertex);
    }
    polyline->setPolyType(OdDb::k2dSimplePoly);
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_catrom2poly_2d(const krt_name name)
{
  ResetVUDUZEZ();
  return krt_bspline2poly(name) == kRtNormal ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_poly2catrom_2d(const krt_name name, int density, double tension)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !(tension >= 0 && tension <= 1))
    return kRtError;
  OdDbObjectId id;
  const int lookup = CJxAPI::GetObjectId(name, id);
  if (lookup != kRtNormal)
    return lookup;
  if (id.isNull())
    return kRtError;
  StartUndo();
  int rc = kRtError;
  OdDbObjectPtr object = openForWrite(name, rc);
  if (rc != kRtNormal)
    return rc;
  // A light-weight polyline becomes an old-style one under the same id
  // (the same undo step takes it back).
  if (OdDbPolyline* light = OdDbPolyline::cast(object.get()).get()) {
    OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
    try {
      if (light->convertTo(old.get(), true) != eOk)
        return kRtError;
    } catch (const OdError&) {
      return kRtError;
    }
    object.release();
    object = openForWrite(name, rc);
    if (rc != kRtNormal)
      return rc;
  }
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(object.get());
  if (polyline.isNull())
    return kRtError;
  try {
    const bool closed = polyline->isClosed();
    std::vector<OdGePoint2d> p;
    if (closed)
      p.assign(2, OdGePoint2d());
    std::vector<OdDb2dVertexPtr> own;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->entity(OdDb::kForWrite).get());
      if (vertex.isNull())
        continue;
      if (vertex->vertexType() == OdDb::k2dSplineFitVertex || vertex->vertexType() == OdDb::k2dCurveFitVertex) {
        vertex->erase();
        continue;
      }
      vertex->setVertexType(OdDb::k2dVertex);
      own.push_back(vertex);
      p.emplace_back(vertex->position().x, vertex->position().y);
      if (!closed && p.size() == 1)
        p.push_back(p.back());
    }
    // Fewer than two vertices make no curve.
    if (own.size() < 2)
      return kRtError;
    if (!closed)
      p.push_back(p.back());
    polyline->setPolyType(OdDb::k2dSimplePoly);
    if (closed) {
      const size_t n = p.size();
      p[0] = p[n - 2];
      p[1] = p[n - 1];
      const OdGePoint2d p2 = p[2], p3 = p[3];
      p.push_back(p2);
      p.push_back(p3);
    }
    for (OdDb2dVertexPtr& vertex : own) {
      vertex->setVertexType(OdDb::k2dSplineCtlVertex);
      vertex->setStartWidth(0);
      vertex->setEndWidth(0);
    }
    const std::vector<OdGePoint2d> q = JxCatmullRom::Points(p, JxCatmullRom::Step(density), tension);
    std::vector<OdGePoint2d> generated;
    if (!closed)
      generated.push_back(p.front());
    for (size_t i = 0; i < q.size(); ++i) {
      if (i > 0 && q[i].isEqualTo(q[0]))
        break;
      generated.push_back(q[i]);
    }
    if (!closed)
      generated.push_back(p.back());
    for (const OdGePoint2d& g : generated) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(OdGePoint3d(g.x, g.y, 0));
      vertex->setVertexType(OdDb::k2dSplineFitVertex);
      if (polyline->appendVertex(vertex).isNull())
        return kRtError;
      polyline->setPolyType(OdDb::k2dFitCurvePoly);
    }
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_removeall()
{
  ResetVUDUZEZ();
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return kRtError;
  // No undo step: once the walk is through, the history goes, and nothing
  // brings the entities back.
  try {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(activeSpace(db).openObject().get());
    if (space.isNull())
      return kRtError;
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    for (const OdDbObjectId& id : ids) {
      OdDbObjectPtr entity = id.openObject(OdDb::kForWrite);
      if (entity.isNull())
        continue;
      if (entity->erase(true) != eOk)
        return kRtError;
    }
  } catch (const OdError&) {
    return kRtError;
  }
  db->clearUndo();
  return kRtNormal;
}

// The undo history is discarded: what was erased stays erased.
int CJxAPIImpl::krt_remdelall()
{
  ResetVUDUZEZ();
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return kRtError;
  db->clearUndo();
  return kRtNormal;
}
