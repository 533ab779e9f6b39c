// Polyline edits: segment kinds, vertices inserted in place, B-spline
// fitting of old-style polylines and straightening them again.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbCurveGeom.h"
#include "OdDbDatabase.h"
#include "OdDbObjectIterator.h"
#include "OdDbPolyline.h"
#include "OdDbStub.h"
#include "OdError.h"
#include <cmath>

namespace {

// Points on the uniform B-spline of the frame (clamped at the ends of an
// open frame, periodic for a closed one), segs for each frame segment.
std::vector<OdGePoint3d> splinePoints(const std::vector<OdGePoint3d>& frame, int degree, bool closed, int segs)
{
  // Builds control points and knots, then samples the curve at even parameter steps. An open frame
  // of 4 points with degree 3 and 8 segments gets knots 0,0,0,0,1,1,1,1 and yields 8 * 3 + 1 = 25
  // points.
  std::vector<OdGePoint3d> out;
  const int n = int(frame.size());
  if (n < 2)
    return frame;
  std::vector<OdGePoint3d> ctrl = frame;
  std::vector<double> knots;
  double u0, u1;
  int count;
  if (!closed) {
    // A curve of degree d needs d + 1 control points, so a short frame lowers the degree: two
    // points give a straight line.
    const int d = std::min(degree, n - 1);
    degree = d;
    for (int i = 0; i <= d; ++i)
      knots.push_back(0);
    // The inner knots: 6 points at degree 3 give 1 and 2 between four 0s and four 3s, which makes
    // the n + d + 1 = 10 knots needed.
    for (int i = 1; i < n - d; ++i)
      knots.push_back(i);
    for (int i = 0; i <= d; ++i)
      knots.push_back(n - d);
    u0 = 0;
    u1 = n - d;
    count = segs * (n - 1) + 1;
  } else {
    // Repeating the first points makes the curve run on across the seam. The modulo serves frames
    // shorter than the degree: 2 points at degree 3 add points 0, 1 and 0.
    for (int i = 0; i < degree; ++i)
      ctrl.push_back(frame[size_t(i % n)]);
    for (size_t i = 0; i < ctrl.size() + size_t(degree) + 1; ++i)
      knots.push_back(double(i));
    // The first full span starts at knot number degree, and one turn is n long: 4 points at degree
    // 3 run from 3 to 7.
    u0 = degree;
    u1 = n + degree;
    count = segs * n;  // the last point would be the first again
  }
  // For an open frame the last k equals steps and lands exactly on u1; for a closed one it stops
  // one step short.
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
  // A positive argument wins. Otherwise the drawing's SPLINESEGS counts without its sign and as at
  // least 1, so -8 gives 8 and 0 gives 1; outside a drawing 8 is used.
  if (numSegs > 0)
    return numSegs;
  const OdDbDatabase* db = e->database();
  const int fromDrawing = db ? db->getSPLINESEGS() : 8;
  return std::max(1, std::abs(fromDrawing));
}

template <class V> std::vector<OdDbObjectId> vertexIds(const OdDbSequence& seq)
{
  // The ids are copied out first, so callers can erase or add vertices while they walk the result.
  std::vector<OdDbObjectId> out;
  for (OdDbStub* s : seq.items())
    if (s->hasObject() && !s->isErased())
      out.push_back(OdDbObjectId(s));
  return out;
}

// The vertices that are not erased, opened for write: by their ids in a
// drawing, as the polyline holds them outside one.
template <class V> std::vector<OdSmartPtr<V>> openVertices(const OdDbSequence& seq)
{
  std::vector<OdSmartPtr<V>> out;
  for (OdDbObjectIteratorPtr it = seq.iterator(); !it->done(); it->step()) {
    OdSmartPtr<V> v = V::cast(it->entity(OdDb::kForWrite).get());
    if (!v.isNull())
      out.push_back(v);
  }
  return out;
}

template <class Poly, class V> OdDbObjectId insertAfter(Poly* pl, const OdDbObjectId& after, V* vertex)
{
  // The position is checked before anything is appended, so a throw here leaves the sequence
  // unchanged. The new vertex first joins at the end and is then moved behind the given one; a
  // null id skips the search.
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
  const size_t n = m_vertices.size();
  // This comes before checkIndex, so an empty polyline answers kEmpty for any index instead of
  // having the index checked.
  if (n == 0)
    return kEmpty;
  checkIndex(index);
  if (n == 1)
    return kPoint;
  // The last vertex of an open polyline starts no segment. In a closed one it pairs with vertex 0
  // through the modulo below.
  if (index + 1 >= n && !isClosed())
    return kEmpty;
  const OdGePoint2d& a = m_vertices[index].point;
  const OdGePoint2d& b = m_vertices[(index + 1) % n].point;
  // Tested before the bulge, so a segment whose ends coincide is never reported as an arc.
  if (a.isEqualTo(b, OdGeTol(1e-10)))
    return kCoincident;
  return std::fabs(m_vertices[index].bulge) > 1e-12 ? kArc : kLine;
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
  // Read before the flags are cleared below. Only a curve fit has its bulges reset, so the arcs of
  // a simple polyline survive straightening.
  const bool curveFit = (m_flags & 2) != 0;
  for (const OdDbObjectId& id : vertexIds<OdDb2dVertex>(m_vertices)) {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(id.safeOpenObject(OdDb::kForWrite).get());
    if (!v)
      continue;
    // Vertices with either of these bits are dropped; the others go back to being plain vertices.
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
  // Both checks come before straighten, so a refused call leaves an earlier fit in place.
  if (type != OdDb::k2dQuadSplinePoly && type != OdDb::k2dCubicSplinePoly)
    throw OdError(eInvalidInput);
  if (!isDBRO())
    throw OdError(eObjectNotInDatabase);
  // An earlier fit is removed first, otherwise its generated vertices would be taken for part of
  // the frame.
  straighten();
  std::vector<OdGePoint3d> frame;
  for (const OdDbObjectId& id : vertexIds<OdDb2dVertex>(m_vertices)) {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(id.safeOpenObject(OdDb::kForWrite).get());
    frame.push_back(v->position());
    v->setBulge(0);
    v->setVertexType(OdDb::k2dSplineCtlVertex);
  }
  const int degree = type == OdDb::k2dQuadSplinePoly ? 2 : 3;
  // The points are all computed before the first append. Fit vertices go behind the control
  // vertices, which stay in the sequence so that straighten can bring the frame back.
  for (const OdGePoint3d& p : splinePoints(frame, degree, isClosed(), segmentsOf(this, numSegs))) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(p);
    v->setVertexType(OdDb::k2dSplineFitVertex);
    appendVertex(v);
  }
  setPolyType(type);
}

namespace {

double dot2(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y; }
double cross2(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.y - a.y * b.x; }

// The bulge of the arc from a along the unit tangent t to b (in the plane).
double bulgeFrom(const OdGePoint3d& a, const OdGeVector3d& t, const OdGePoint3d& b)
{
  // The angle between tangent and chord is half the arc's sweep, and a bulge is the tangent of a
  // quarter of it. From (0,0) along (1,0) to (1,1) the angle is 45 degrees, so the bulge is
  // tan(22.5) = 0.414, a quarter circle to the left.
  const OdGeVector3d c = b - a;
  const double half = std::atan2(cross2(t, c), dot2(t, c));  // half the sweep
  return std::tan(half / 2);
}

OdGeVector3d unit2(const OdGeVector3d& v)
{
  const double l = std::hypot(v.x, v.y);
  // A zero vector gets the x direction, which avoids a division by zero when points coincide.
  return l > 0 ? OdGeVector3d(v.x / l, v.y / l, 0) : OdGeVector3d(1, 0, 0);
}

} // namespace

void OdDb2dPolyline::curveFit()
{
  if (!isDBRO())
    throw OdError(eObjectNotInDatabase);
  // Starts from the bare frame, then puts one joining vertex into each segment, so that two arcs
  // replace it. With fewer than two vertices the polyline is left straightened.
  straighten();
  std::vector<OdDb2dVertexPtr> frame;
  for (const OdDbObjectId& id : vertexIds<OdDb2dVertex>(m_vertices))
    frame.push_back(OdDb2dVertex::cast(id.safeOpenObject(OdDb::kForWrite).get()));
  const size_t n = frame.size();
  if (n < 2)
    return;
  const bool closed = isClosed();
  std::vector<OdGePoint3d> p(n);
  for (size_t i = 0; i < n; ++i)
    p[i] = frame[i]->position();
  // Tangents: along the chord of the neighbours; at the ends of an open
  // polyline, mirrored from the next tangent about its segment.
  std::vector<OdGeVector3d> t(n);
  for (size_t i = 0; i < n; ++i) {
    const bool inner = closed || (i > 0 && i + 1 < n);
    // With two vertices both neighbours are the same point and would give no direction, so that
    // case takes the chord below.
    if (inner && n > 2)
      t[i] = unit2(p[(i + 1) % n] - p[(i + n - 1) % n]);
  }
  if (!closed || n == 2) {
    if (n == 2) {
      t[0] = t[1] = unit2(p[1] - p[0]);
    } else {
      auto mirror = [&](const OdGeVector3d& tn, const OdGeVector3d& chord) {
        const OdGeVector3d c = unit2(chord);
        // Reflects tn about the chord: for a chord along x, (0.6, 0.8) becomes (0.6, -0.8).
        return unit2(c * (2 * dot2(tn, c)) - tn);
      };
      t[0] = mirror(t[1], p[1] - p[0]);
      t[n - 1] = mirror(t[n - 2], p[n - 1] - p[n - 2]);
    }
  }
  const size_t segs = closed ? n : n - 1;
  for (size_t k = segs; k-- > 0;) {
    // A biarc from p[i] along t[i] to p[j] along t[j], working backwards so
    // the ids of the frame stay in place.
    const size_t i = k, j = (k + 1) % n;
    const OdGeVector3d v = p[j] - p[i];
    const OdGeVector3d sum = t[i] + t[j];
    const double tt = dot2(t[i], t[j]);
    double d;
    // d is the length for which p[i] + d * t[i] and p[j] - d * t[j] lie 2 * d apart, so the join
    // halfway between them touches both arcs. Parallel tangents turn the quadratic into a linear
    // equation: tangents (1,0) and v = (4,0) give d = 16 / 16 = 1.
    if (1 - tt < 1e-12)
      d = dot2(v, v) / (4 * std::max(1e-300, dot2(v, t[j])));
    else {
      const double vt = dot2(v, sum);
      // The positive root. From (0,0) along (1,0) to (1,1) along (0,1), d = (-2 + sqrt(8)) / 2 =
      // 0.414 and the join is (0.707, 0.293).
      d = (-vt + std::sqrt(vt * vt + 2 * (1 - tt) * dot2(v, v))) / (2 * (1 - tt));
    }
    const OdGePoint3d join = OdGePoint3d((p[i].x + d * t[i].x + p[j].x - d * t[j].x) / 2,
                                         (p[i].y + d * t[i].y + p[j].y - d * t[j].y) / 2, p[i].z);
    // Both arcs share this direction at the join, so the curve has no kink there.
    const OdGeVector3d tj = unit2(join - (p[i] + t[i] * d));
    frame[i]->setBulge(bulgeFrom(p[i], t[i], join));
    frame[i]->setTangent(std::atan2(t[i].y, t[i].x));
    frame[i]->setVertexFlags(OdInt16(frame[i]->vertexFlags() | 2));
    OdDb2dVertexPtr mid = OdDb2dVertex::createObject();
    mid->setPosition(join);
    mid->setVertexType(OdDb::k2dCurveFitVertex);
    mid->setBulge(bulgeFrom(join, tj, p[j]));
    mid->setTangent(std::atan2(tj.y, tj.x));
    mid->setVertexFlags(OdInt16(mid->vertexFlags() | 2));
    insertVertexAt(frame[i]->objectId(), mid);
  }
  if (!closed) {
    // The last vertex of an open polyline starts no arc, so the loop never sets its tangent.
    frame[n - 1]->setTangent(std::atan2(t[n - 1].y, t[n - 1].x));
    frame[n - 1]->setVertexFlags(OdInt16(frame[n - 1]->vertexFlags() | 2));
  }
  setPolyType(OdDb::k2dFitCurvePoly);
}

void OdDb3dPolyline::straighten()
{
  assertWriteEnabled();
  // openVertices has gathered the list before the first erase, so erasing does not disturb the
  // walk.
  for (OdDb3dPolylineVertexPtr const& v : openVertices<OdDb3dPolylineVertex>(m_vertices)) {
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
  // Unlike the 2D form this does not insist on a drawing, since openVertices also reaches vertices
  // that the polyline itself holds.
  straighten();
  std::vector<OdGePoint3d> frame;
  for (OdDb3dPolylineVertexPtr const& v : openVertices<OdDb3dPolylineVertex>(m_vertices)) {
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
