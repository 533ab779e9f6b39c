// Polyline edits: segment kinds, vertices inserted in place, B-spline
// fitting of old-style polylines and straightening them again.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbCurveGeom.h"
#include "OdDbDatabase.h"
#include "OdDbPolyline.h"
#include "OdDbStub.h"
#include "OdError.h"
#include <cmath>

namespace {

// Points on the uniform B-spline of the frame (clamped at the ends of an
// open frame, periodic for a closed one), segs for each frame segment.
std::vector<OdGePoint3d> splinePoints(const std::vector<OdGePoint3d>& frame, int degree, bool closed, int segs)
{
  std::vector<OdGePoint3d> out;
  const int n = int(frame.size());
  if (n < 2)
    return frame;
  std::vector<OdGePoint3d> ctrl = frame;
  std::vector<double> knots;
  double u0, u1;
  int count;
  if (!closed) {
    const int d = std::min(degree, n - 1);
    degree = d;
    for (int i = 0; i <= d; ++i)
      knots.push_back(0);
    for (int i = 1; i < n - d; ++i)
      knots.push_back(i);
    for (int i = 0; i <= d; ++i)
      knots.push_back(n - d);
    u0 = 0;
    u1 = n - d;
    count = segs * (n - 1) + 1;
  } else {
    for (int i = 0; i < degree; ++i)
      ctrl.push_back(frame[size_t(i % n)]);
    for (size_t i = 0; i < ctrl.size() + size_t(degree) + 1; ++i)
      knots.push_back(double(i));
    u0 = degree;
    u1 = n + degree;
    count = segs * n;  // the last point would be the first again
  }
  const int steps = closed ? count : count - 1;
  for (int k = 0; k < count; ++k) {
    OdGeVector3d p[1];
    OdDbNurbs::derivatives(degree, ctrl, knots, {}, u0 + (u1 - u0) * k / steps, 0, p);
    out.push_back(OdGePoint3d(p[0].x, p[0].y, p[0].z));
  }
  return out;
}

int segmentsOf(const OdDbEntity* e, OdInt16 numSegs)
{
  if (numSegs > 0)
    return numSegs;
  const OdDbDatabase* db = e->database();
  const int fromDrawing = db ? db->getSPLINESEGS() : 8;
  return std::max(1, std::abs(fromDrawing));
}

template <class V> std::vector<OdDbObjectId> vertexIds(const OdDbSequence& seq)
{
  std::vector<OdDbObjectId> out;
  for (OdDbStub* s : seq.items())
    if (s->hasObject() && !s->isErased())
      out.push_back(OdDbObjectId(s));
  return out;
}

template <class Poly, class V> OdDbObjectId insertAfter(Poly* pl, const OdDbObjectId& after, V* vertex)
{
  if (!pl->isDBRO())
    throw OdError(eObjectNotInDatabase);
  OdDbStub* at = static_cast<OdDbStub*>(after);
  if (at) {
    bool found = false;
    for (OdDbStub* s : pl->sequence().items())
      found = found || (s == at && !s->isErased());
    if (!found)
      throw OdError(eInvalidInput);
  }
  const OdDbObjectId id = pl->appendVertex(vertex);
  pl->sequence().moveLastAfter(at);
  return id;
}

} // namespace

OdDbPolyline::SegType OdDbPolyline::segType(unsigned index) const
{
  const size_t n = m_points.size();
  if (n == 0)
    return kEmpty;
  checkIndex(index);
  if (n == 1)
    return kPoint;
  if (index + 1 >= n && !isClosed())
    return kEmpty;
  const OdGePoint2d& a = m_points[index];
  const OdGePoint2d& b = m_points[(index + 1) % n];
  if (a.isEqualTo(b, OdGeTol(1e-10)))
    return kCoincident;
  return std::fabs(m_bulges[index]) > 1e-12 ? kArc : kLine;
}

OdDbObjectId OdDb2dPolyline::insertVertexAt(const OdDbObjectId& indexVertexId, OdDb2dVertex* pNewVertex)
{
  return insertAfter(this, indexVertexId, pNewVertex);
}

OdDbObjectId OdDb3dPolyline::insertVertexAt(const OdDbObjectId& indexVertexId, OdDb3dPolylineVertex* pNewVertex)
{
  return insertAfter(this, indexVertexId, pNewVertex);
}

void OdDb2dPolyline::straighten()
{
  assertWriteEnabled();
  const bool curveFit = (m_flags & 2) != 0;
  for (const OdDbObjectId& id : vertexIds<OdDb2dVertex>(m_vertices)) {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(id.safeOpenObject(OdDb::kForWrite).get());
    if (!v)
      continue;
    if (v->vertexFlags() & (1 | 8))
      v->erase();
    else {
      v->setVertexType(OdDb::k2dVertex);
      if (curveFit) {
        v->setBulge(0);
        v->setVertexFlags(OdInt16(v->vertexFlags() & ~2));
      }
    }
  }
  m_flags &= OdInt16(~(2 | 4));
  m_curveType = 0;
}

void OdDb2dPolyline::splineFit(OdDb::Poly2dType type, OdInt16 numSegs)
{
  if (type != OdDb::k2dQuadSplinePoly && type != OdDb::k2dCubicSplinePoly)
    throw OdError(eInvalidInput);
  if (!isDBRO())
    throw OdError(eObjectNotInDatabase);
  straighten();
  std::vector<OdGePoint3d> frame;
  for (const OdDbObjectId& id : vertexIds<OdDb2dVertex>(m_vertices)) {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(id.safeOpenObject(OdDb::kForWrite).get());
    frame.push_back(v->position());
    v->setBulge(0);
    v->setVertexType(OdDb::k2dSplineCtlVertex);
  }
  const int degree = type == OdDb::k2dQuadSplinePoly ? 2 : 3;
  for (const OdGePoint3d& p : splinePoints(frame, degree, isClosed(), segmentsOf(this, numSegs))) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(p);
    v->setVertexType(OdDb::k2dSplineFitVertex);
    appendVertex(v);
  }
  setPolyType(type);
}

void OdDb3dPolyline::straighten()
{
  assertWriteEnabled();
  for (const OdDbObjectId& id : vertexIds<OdDb3dPolylineVertex>(m_vertices)) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(id.safeOpenObject(OdDb::kForWrite).get());
    if (!v)
      continue;
    if (v->vertexFlags() & 8)
      v->erase();
    else
      v->setVertexType(OdDb::k3dSimpleVertex);
  }
  setPolyType(OdDb::k3dSimplePoly);
}

void OdDb3dPolyline::splineFit(OdDb::Poly3dType type, OdInt16 numSegs)
{
  if (type != OdDb::k3dQuadSplinePoly && type != OdDb::k3dCubicSplinePoly)
    throw OdError(eInvalidInput);
  if (!isDBRO())
    throw OdError(eObjectNotInDatabase);
  straighten();
  std::vector<OdGePoint3d> frame;
  for (const OdDbObjectId& id : vertexIds<OdDb3dPolylineVertex>(m_vertices)) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(id.safeOpenObject(OdDb::kForWrite).get());
    frame.push_back(v->position());
    v->setVertexType(OdDb::k3dControlVertex);
  }
  const int degree = type == OdDb::k3dQuadSplinePoly ? 2 : 3;
  for (const OdGePoint3d& p : splinePoints(frame, degree, isClosed(), segmentsOf(this, numSegs))) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(p);
    v->setVertexType(OdDb::k3dFitVertex);
    appendVertex(v);
  }
  setPolyType(type);
}
