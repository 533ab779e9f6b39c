/*
 * Holds an M by N grid of vertices and can fit a smooth surface over it. Control points and fitted
 * points share one vertex list and differ by their vertex type. setPolyMeshType does the fitting:
 * it drops old fitted points, gathers the controls, and appends new points computed from
 * per-direction weights. Changes to closure or density run it again through refit, so the control
 * count must equal M times N by then.
 */
#include "OdDbPolygonMesh.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbMeshFiling.h"
#include "OdDbStub.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"
#include "OdDbDatabase.h"
#include "OdDbObjectIterator.h"
#include <algorithm>
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbPolygonMesh, OdDbEntity, KIT_RX_CREATOR(OdDbPolygonMesh))

void OdDbPolygonMesh::setMSize(OdInt16 size)
{
  // Two rows are the least that form a face, and fitting demands the same minimum.
  if (size < 2)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_mSize = size;
}

void OdDbPolygonMesh::setNSize(OdInt16 size)
{
  if (size < 2)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_nSize = size;
}

OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* pVertex) { return m_vertices.append(this, pVertex); }

OdResult OdDbPolygonMesh::erase(bool eraseIt)
{
  OdResult res = OdDbEntity::erase(eraseIt);
  if (res == eOk)
    m_vertices.eraseAll(eraseIt);
  return res;
}

OdResult OdDbPolygonMesh::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The head reuses its two count slots for the M and N sizes here.
  OdDbMeshHead head{m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_mSize,
                    m_nSize, m_mDensity, m_nDensity, m_smoothType, m_order};
  dxfInSubclass(pFiler, L"AcDbPolygonMesh", [&](int code) { return head.read(pFiler, code); });
  return eOk;
}

void OdDbPolygonMesh::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPolygonMesh");
  OdDbMeshHead head{const_cast<OdGePoint3d&>(m_elevation), const_cast<OdGeVector3d&>(m_normal),
                    const_cast<double&>(m_thickness), const_cast<double&>(m_startWidth), const_cast<double&>(m_endWidth),
                    const_cast<OdInt16&>(m_flags), const_cast<OdInt16&>(m_mSize), const_cast<OdInt16&>(m_nSize),
                    const_cast<OdInt16&>(m_mDensity), const_cast<OdInt16&>(m_nDensity), const_cast<OdInt16&>(m_smoothType),
                    const_cast<std::vector<OdInt16>&>(m_order)};
  head.write(pFiler, polylineFlags(), m_mSize, m_nSize);
}

OdResult OdDbPolygonMesh::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // Keep this order identical to the one in dwgOutFields; one swapped field shifts all that
  // follow.
  rdAll(pFiler, m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_mSize, m_nSize,
        m_mDensity, m_nDensity, m_smoothType, m_order);
  return res;
}

void OdDbPolygonMesh::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_elevation, m_normal, m_thickness, m_startWidth, m_endWidth, m_flags, m_mSize, m_nSize,
        m_mDensity, m_nDensity, m_smoothType, m_order);
}

OdResult OdDbPolygonMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (const OdDbEntity* e : m_vertices.liveEntities())
    if (const OdDbPolygonMeshVertex* v = dynamic_cast<const OdDbPolygonMeshVertex*>(e))
      extents.addPoint(v->position());
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}

// A fitted surface follows every change of its closure or densities.
void OdDbPolygonMesh::refit()
{
  // Passing the current type again rebuilds the fitted points. A plain mesh has none, so nothing
  // is done.
  if (m_smoothType != 0)
    setPolyMeshType(m_smoothType);
}

void OdDbPolygonMesh::makeMClosed() { assertWriteEnabled(); m_flags = OdInt16(m_flags | 1); refit(); }
void OdDbPolygonMesh::makeMOpen() { assertWriteEnabled(); m_flags = OdInt16(m_flags & ~1); refit(); }
void OdDbPolygonMesh::makeNClosed() { assertWriteEnabled(); m_flags = OdInt16(m_flags | 32); refit(); }
void OdDbPolygonMesh::makeNOpen() { assertWriteEnabled(); m_flags = OdInt16(m_flags & ~32); refit(); }

void OdDbPolygonMesh::setMSurfaceDensity(OdInt16 density)
{
  // Values 0 and 1 can be stored on a plain mesh, but a fitted one cannot use them: the refit
  // replaces anything under 2 with the drawing's SURFU or SURFV, clamped to 2 to 200.
  if (density < 0 || density > 200)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_mDensity = density;
  refit();
}

void OdDbPolygonMesh::setNSurfaceDensity(OdInt16 density)
{
  if (density < 0 || density > 200)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_nDensity = density;
  refit();
}

namespace {

// The weights of the n control points at parameter t (0 to 1) of a curve
// of the given surface type: Bernstein for Bezier, a uniform B-spline of
// order 3 or 4 otherwise (clamped when open, periodic when closed).
std::vector<double> fitWeights(int n, bool closed, OdInt16 type, double t)
{
  std::vector<double> w(size_t(n), 0.0);
  if (n == 1) {
    w[0] = 1;
    return w;
  }
  // With n = 3 and t = 0.5 the weights are 0.25, 0.5 and 0.25.
  if (type == 8) {
    const int deg = n - 1;
    for (int i = 0; i <= deg; ++i) {
      double c = 1;
      // Builds the binomial coefficient step by step, without factorials that would soon grow
      // huge.
      for (int k = 1; k <= i; ++k)
        c = c * (deg - k + 1) / k;
      w[size_t(i)] = c * std::pow(t, i) * std::pow(1 - t, deg - i);
    }
    return w;
  }
  // The spans below exclude their upper end, so t = 1 would fall in none of them and give all zero
  // weights.
  if (!closed && t >= 1) {
    // The clamped end: the last control point alone.
    w[size_t(n - 1)] = 1;
    return w;
  }
  // Few control points lower the order: an open row of 2 gets order 2, a straight line.
  const int order = std::min(type == 5 ? 3 : 4, closed ? n + 1 : n);
  // A closed curve has order - 1 extra basis functions that run on past the last point and are
  // folded back at the end.
  const int count = closed ? n + order - 1 : n;
  std::vector<double> knots(size_t(count + order));
  // Open, n = 4 and order 3 gives 0 0 0 1 2 2 2; the repeated ends pull the curve onto the first
  // and last points. Closed, the knots are simply 0 to 8 and the usable range is 2 to 6, one span
  // per control point.
  for (int i = 0; i < count + order; ++i)
    knots[size_t(i)] = closed ? i : std::min(std::max(i - order + 1, 0), count - order + 1);
  const double lo = knots[size_t(order - 1)], hi = knots[size_t(count)];
  const double u = lo + t * (hi - lo);
  // Cox-de Boor, order 1 up.
  std::vector<double> b(size_t(count + order - 1), 0.0);
  for (int i = 0; i + 1 < count + order; ++i)
    b[size_t(i)] = knots[size_t(i)] <= u && u < knots[size_t(i + 1)] ? 1 : 0;
  // Works in place: going upwards, b[i + 1] still holds the value of the order below when b[i] is
  // replaced. Repeated knots give a zero width, whose term counts as 0 instead of dividing by it.
  for (int k = 2; k <= order; ++k)
    for (int i = 0; i + k < count + order; ++i) {
      const double d1 = knots[size_t(i + k - 1)] - knots[size_t(i)];
      const double d2 = knots[size_t(i + k)] - knots[size_t(i + 1)];
      b[size_t(i)] = (d1 > 0 ? (u - knots[size_t(i)]) / d1 * b[size_t(i)] : 0) +
                     (d2 > 0 ? (knots[size_t(i + k)] - u) / d2 * b[size_t(i + 1)] : 0);
    }
  // For a closed row with n = 4 and order 3, functions 4 and 5 add to points 0 and 1.
  for (int i = 0; i < count; ++i)
    w[size_t(i % n)] += b[size_t(i)];
  return w;
}

// The parameters of d fitted points along one direction (closed: around
// without repeating the first).
std::vector<double> fitParameters(int d, bool closed)
{
  std::vector<double> t;
  // Open with d = 5 gives 0, 0.25, 0.5, 0.75, 1; closed with d = 4 stops at 0.75, because 1 would
  // be the first point again.
  for (int i = 0; i < d; ++i)
    t.push_back(closed ? double(i) / d : (d > 1 ? double(i) / (d - 1) : 0));
  return t;
}

} // namespace

// Type 0 returns to the plain grid, 5 and 6 fit B-splines of order 3 and 4, and 8 fits a Bezier
// surface.
void OdDbPolygonMesh::setPolyMeshType(OdInt16 type)
{
  if (type != 0 && type != 5 && type != 6 && type != 8)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // A mesh outside any drawing takes the densities a new drawing has.
  OdDbDatabase* db = database();
  const OdInt16 surfU = db ? db->getSURFU() : OdInt16(6), surfV = db ? db->getSURFV() : OdInt16(6);
  // The grid's own points, and the fitted ones of the type before.
  std::vector<OdDbPolygonMeshVertexPtr> controls;
  for (OdDbObjectIteratorPtr it = vertexIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::cast(it->entity(OdDb::kForWrite).get());
    if (v.isNull())
      continue;
    // Old fitted points must go, or they would be counted as controls and pile up with each refit.
    if (v->vertexType() == 2)
      v->erase();
    else
      controls.push_back(v);
  }
  const int m = m_mSize, n = m_nSize;
  if (type != 0 && (m < 2 || n < 2 || int(controls.size()) != m * n))
    throw OdError(eInvalidInput);
  if (type != 0) {
    // A mesh fitted for the first time takes the drawing's densities; one already fitted keeps its
    // own while they lie in 2 to 200.
    if (m_smoothType == 0 || m_mDensity < 2 || m_mDensity > 200)
      m_mDensity = std::min<OdInt16>(200, std::max<OdInt16>(2, surfU));
    if (m_smoothType == 0 || m_nDensity < 2 || m_nDensity > 200)
      m_nDensity = std::min<OdInt16>(200, std::max<OdInt16>(2, surfV));
  }
  m_smoothType = type;
  m_flags = OdInt16(type != 0 ? (m_flags | 4) : (m_flags & ~4));
  std::vector<OdGePoint3d> grid;
  for (OdDbPolygonMeshVertexPtr& v : controls) {
    v->setVertexType(type != 0 ? 1 : 0);
    // Positions are kept row by row, N running fastest: with n = 4, row 2 and column 1 is entry 9.
    grid.push_back(v->position());
  }
  controls.clear();
  if (type == 0)
    return;
  const std::vector<double> us = fitParameters(m_mDensity, isMClosed());
  const std::vector<double> vs = fitParameters(m_nDensity, isNClosed());
  // Appends density M times density N points, 36 for 6 by 6, in the same row order as the
  // controls.
  for (double u : us) {
    const std::vector<double> wu = fitWeights(m, isMClosed(), type, u);
    for (double v : vs) {
      const std::vector<double> wv = fitWeights(n, isNClosed(), type, v);
      // Each fitted point is the sum of all controls, each scaled by its M weight times its N
      // weight.
      OdGeVector3d sum(0, 0, 0);
      for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
          sum += grid[size_t(i * n + j)].asVector() * (wu[size_t(i)] * wv[size_t(j)]);
      OdDbPolygonMeshVertexPtr fitted = OdDbPolygonMeshVertex::createObject();
      fitted->setPosition(OdGePoint3d(sum.x, sum.y, sum.z));
      fitted->setVertexType(2);
      appendVertex(fitted.get());
    }
  }
}
