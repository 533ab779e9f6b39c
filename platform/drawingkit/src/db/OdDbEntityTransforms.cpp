// Moving, turning, scaling and mirroring entities by a matrix.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbFace.h"
#include "OdDbGeometry.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdDbPoint.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbSolid.h"
#include "OdDbSpline.h"
#include "OdDbStub.h"
#include "OdDbText.h"
#include "OdDbXline.h"
#include <cmath>

namespace {

using OdDbGeometry::cross;
using OdDbGeometry::unit;

double dot(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The way back from OdDbGeometry::ocsToWcs for the same normal: x and y lie in the plane, z is the
// distance along the normal.
OdGePoint3d toOcs(const OdGePoint3d& p, const OdGeVector3d& normal)
{
  return OdGeMatrix3d::worldToPlane(normal) * p;
}

// What the matrix does to the plane of a normal: the new normal (the image
// of the old one), whether the plane's turning sense is reversed (a
// mirror), and the scale along the plane when that is the same in every
// direction.
struct PlaneMap {
  OdGeVector3d normal;
  bool reversed = false;
  bool uniform = false;
  // Taken from the plane's x axis, so it speaks for the whole plane only when uniform is true.
  double scale = 1;
  double normalScale = 1;  // how much lengths along the normal change
};

// Maps the plane's two axes and its normal as vectors and compares the images. Mirroring x to -x
// in the XY plane gives X = (-1,0,0), Y = (0,1,0), N = (0,0,1): the turn X x Y points to -z
// against a normal of +z, so reversed is true, while scale and normalScale both stay 1.
PlaneMap mapPlane(const OdGeMatrix3d& m, const OdGeVector3d& normal)
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(normal, x, y);
  const OdGeVector3d n = unit(normal);
  const OdGeVector3d X = m * x, Y = m * y, N = m * n;
  PlaneMap r;
  const OdGeVector3d turn = cross(X, Y);
  // When the matrix flattens the normal to nothing, the image of the plane itself supplies the new
  // one.
  r.normal = N.length() > 1e-300 ? unit(N) : unit(turn);
  r.reversed = dot(turn, r.normal) < 0;
  const double lx = X.length(), ly = Y.length();
  r.scale = lx;
  // The axes' images must be equally long and perpendicular, within a tolerance relative to their
  // size. Scaling by 2 and 2 is uniform with scale 2; 2 and 3 is not, and neither is a shear that
  // keeps both lengths.
  r.uniform = lx > 0 && std::fabs(lx - ly) <= 1e-10 * std::max(lx, ly) && std::fabs(dot(X, Y)) <= 1e-10 * lx * ly;
  // The part of the image of the normal off the new plane.
  r.normalScale = turn.length() > 0 ? dot(N, unit(turn)) * (r.reversed ? -1 : 1) : N.length();
  return r;
}

// The angle of a world direction in the plane of a normal.
double angleIn(const OdGeVector3d& dir, const OdGeVector3d& normal)
{
  // The direction need not have unit length, and its part along the normal drops out. The axes
  // come from the normal alone, so an angle means something only together with its normal; a
  // changed normal calls for measuring the angle again.
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(normal, x, y);
  return OdDbGeometry::normalizeAngle(std::atan2(dot(dir, y), dot(dir, x)));
}

// The world direction of an angle in the plane of a normal.
OdGeVector3d directionOf(double angle, const OdGeVector3d& normal)
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(normal, x, y);
  return x * std::cos(angle) + y * std::sin(angle);
}

// Runs f on each live sub-entity of type V, both those held by id and those still waiting in the
// sequence as plain entities, as in a copy that is in no drawing. Handling only one of the two
// would leave part of such a polyline or mesh behind.
template <class V, class F> void forEachVertex(const OdDbSequence& seq, F f)
{
  for (OdDbStub* s : seq.items()) {
    if (!s->hasObject() || s->isErased())
      continue;
    // Each stored vertex is opened for writing on its own, since f changes it; the pointer holds
    // it until the end of the pass.
    OdDbObjectPtr o = OdDbObjectId(s).safeOpenObject(OdDb::kForWrite);
    if (V* v = dynamic_cast<V*>(o.get()))
      f(v);
  }
  for (OdDbEntity* e : seq.waiting())
    if (V* v = dynamic_cast<V*>(e))
      f(v);
}

} // namespace

// Kinds of entity without their own transformBy refuse every matrix.
OdResult OdDbEntity::transformBy(const OdGeMatrix3d&) { return eNotApplicable; }

OdResult OdDbLine::transformBy(const OdGeMatrix3d& m)
{
  assertWriteEnabled();
  // The normal is made unit length first, so the length of its image is the factor for the
  // thickness: scaling by 2 turns a thickness of 3 into 6. The ends are world points and take any
  // matrix directly.
  const OdGeVector3d n = m * unit(m_normal);
  m_start = m * m_start;
  m_end = m * m_end;
  m_thickness *= n.length();
  m_normal = unit(n);
  return eOk;
}

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& m)
{
  assertWriteEnabled();
  const OdGeVector3d n = m * unit(m_normal);
  m_position = m * m_position;
  m_thickness *= n.length();
  m_normal = unit(n);
  return eOk;
}

OdResult OdDbRay::transformBy(const OdGeMatrix3d& m)
{
  // The direction is tested before anything is written: a matrix that flattens it to zero leaves
  // no ray, and the entity stays as it was. Its scale is dropped, since a ray has no length.
  const OdGeVector3d d = m * m_dir;
  if (d.length() <= 0)
    return eNotApplicable;
  assertWriteEnabled();
  m_base = m * m_base;
  m_dir = unit(d);
  return eOk;
}

OdResult OdDbXline::transformBy(const OdGeMatrix3d& m)
{
  const OdGeVector3d d = m * m_dir;
  if (d.length() <= 0)
    return eNotApplicable;
  assertWriteEnabled();
  m_base = m * m_base;
  m_dir = unit(d);
  return eOk;
}

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& m)
{
  const PlaneMap pm = mapPlane(m, m_normal);
  // A circle squeezed in one direction would be an ellipse, which this entity cannot hold, so it
  // is refused before any field changes.
  if (!pm.uniform)
    return eNotApplicable;
  assertWriteEnabled();
  // The centre is kept in plane coordinates: it goes to world with the old normal, through the
  // matrix, and back with the new one. The first step must come before m_normal is replaced.
  const OdGePoint3d c = m * OdDbGeometry::ocsToWcs(m_center, m_normal);
  m_normal = pm.normal;
  m_center = toOcs(c, m_normal);
  m_radius *= pm.scale;
  m_thickness *= pm.normalScale;
  return eOk;
}

OdResult OdDbArc::transformBy(const OdGeMatrix3d& m)
{
  const PlaneMap pm = mapPlane(m, m_normal);
  if (!pm.uniform)
    return eNotApplicable;
  // The ends are taken as world points while the old plane is still in place, because the new
  // normal can bring other axes and the old angles would then mean other directions.
  OdGePoint3d s, e;
  getStartPoint(s);
  getEndPoint(e);
  assertWriteEnabled();
  const OdGePoint3d c = m * OdDbGeometry::ocsToWcs(m_center, m_normal);
  s = m * s;
  e = m * e;
  m_normal = pm.normal;
  m_center = toOcs(c, m_normal);
  m_radius *= pm.scale;
  m_thickness *= pm.normalScale;
  // A mirrored arc runs the other way round: its ends change places.
  if (pm.reversed)
    std::swap(s, e);
  // For an arc from 0 to 90 degrees mirrored from x to -x, the ends land at 180 and 90 degrees;
  // after the swap it runs from 90 to 180.
  m_startAngle = angleIn(s - c, m_normal);
  m_endAngle = angleIn(e - c, m_normal);
  return eOk;
}

OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& m)
{
  const PlaneMap pm = mapPlane(m, m_normal);
  if (!pm.uniform)
    return eNotApplicable;
  assertWriteEnabled();
  // Centre and major axis are in world coordinates, unlike a circle's centre. The axis carries the
  // scale in its own length, and a uniform scale keeps the ellipse's proportions.
  m_center = m * m_center;
  m_majorAxis = m * m_majorAxis;
  m_normal = pm.normal;
  if (pm.reversed) {
    // The image runs with the parameter negated.
    const double s = m_startParam, e = m_endParam;
    // Parameters 0 to pi/2 become 3pi/2 to 2pi: the start is the old end negated and the sweep
    // keeps its size. The end is start plus sweep, so it may pass 2pi. A whole ellipse is set to 0
    // to 2pi directly instead of through a wrapped sweep.
    const bool whole = isClosed();
    m_startParam = whole ? 0.0 : OdDbGeometry::normalizeAngle(-e);
    m_endParam = whole ? OdDbGeometry::k2Pi : m_startParam + OdDbGeometry::normalizeAngle(e - s);
  }
  return eOk;
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& m)
{
  // Moving the control points moves the whole curve, so any matrix will do, uneven scales and
  // shears included.
  assertWriteEnabled();
  for (auto& p : m_controlPoints)
    p = m * p;
  for (auto& p : m_fitPoints)
    p = m * p;
  m_startTangent = m * m_startTangent;
  m_endTangent = m * m_endTangent;
  // A zero normal stays zero, as it has no direction to map.
  if (m_normal.length() > 0)
    m_normal = unit(m * m_normal);
  return eOk;
}

OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& m)
{
  const PlaneMap pm = mapPlane(m, m_normal);
  // Straight segments without width survive an uneven scale, since only their points move; bulges
  // stand for circular arcs and a width is one number for all directions, so those need a uniform
  // map.
  if (!pm.uniform && (hasBulges() || hasWidth()))
    return eNotApplicable;
  std::vector<OdGePoint3d> pts(m_vertices.size());
  for (unsigned i = 0; i < m_vertices.size(); ++i)
    getPointAt(i, pts[i]);
  // The plane's point above its own origin is carried along, and its height over the new plane is
  // the new elevation: elevation 2 moved by 5 along the normal gives 7.
  const OdGePoint3d origin = m * OdDbGeometry::ocsToWcs(OdGePoint3d(0, 0, m_elevation), m_normal);
  assertWriteEnabled();
  m_normal = pm.normal;
  m_elevation = toOcs(origin, m_normal).z;
  for (size_t i = 0; i < pts.size(); ++i) {
    const OdGePoint3d q = toOcs(m * pts[i], m_normal);
    m_vertices[i].point = OdGePoint2d(q.x, q.y);
  }
  // The sign of a bulge gives the turning direction, which a mirror reverses.
  if (pm.reversed)
    for (Vertex& v : m_vertices)
      v.bulge = -v.bulge;
  for (double& w : m_widths)
    w *= pm.scale;
  m_constantWidth *= pm.scale;
  m_thickness *= pm.normalScale;
  return eOk;
}

OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& m)
{
  const PlaneMap pm = mapPlane(m, m_normal);
  if (!pm.uniform)
    return eNotApplicable;
  assertWriteEnabled();
  // The vertices are mapped after the polyline's own plane has changed, so the lambda needs the
  // old normal and elevation to find where they were.
  const OdGeVector3d oldNormal = m_normal;
  const double oldElevation = m_elevation;
  const OdGePoint3d origin = m * OdDbGeometry::ocsToWcs(OdGePoint3d(0, 0, m_elevation), m_normal);
  m_normal = pm.normal;
  m_elevation = toOcs(origin, m_normal).z;
  m_startWidth *= pm.scale;
  m_endWidth *= pm.scale;
  m_thickness *= pm.normalScale;
  forEachVertex<OdDb2dVertex>(m_vertices, [&](OdDb2dVertex* v) {
    const OdGePoint3d p = v->position();
    const OdGePoint3d q = toOcs(m * OdDbGeometry::ocsToWcs(OdGePoint3d(p.x, p.y, oldElevation), oldNormal), m_normal);
    // The height is held once, in the polyline's elevation, so the vertex's z is set to 0.
    v->setPosition(OdGePoint3d(q.x, q.y, 0));
    v->setStartWidth(v->startWidth() * pm.scale);
    v->setEndWidth(v->endWidth() * pm.scale);
    if (pm.reversed)
      v->setBulge(-v->bulge());
    if (v->isTangentUsed()) {
      // A tangent is an angle in the plane, so it goes through a world direction: 0 mirrored from
      // x to -x becomes pi.
      const OdGeVector3d t = m * directionOf(v->tangent(), oldNormal);
      v->setTangent(angleIn(t, m_normal));
    }
  });
  return eOk;
}

OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& m)
{
  assertWriteEnabled();
  forEachVertex<OdDb3dPolylineVertex>(m_vertices, [&](OdDb3dPolylineVertex* v) { v->setPosition(m * v->position()); });
  return eOk;
}

// A mesh's points are points in space, its grid and fitted points alike.
OdResult OdDbPolygonMesh::transformBy(const OdGeMatrix3d& m)
{
  assertWriteEnabled();
  forEachVertex<OdDbPolygonMeshVertex>(sequence(), [&](OdDbPolygonMeshVertex* v) { v->setPosition(m * v->position()); });
  return eOk;
}

OdResult OdDbPolyFaceMesh::transformBy(const OdGeMatrix3d& m)
{
  assertWriteEnabled();
  forEachVertex<OdDbPolyFaceMeshVertex>(sequence(),
                                        [&](OdDbPolyFaceMeshVertex* v) { v->setPosition(m * v->position()); });
  return eOk;
}

OdResult OdDbText::transformBy(const OdGeMatrix3d& m)
{
  // Both points and the baseline direction are worked out with this old normal before setRare puts
  // the new one in place.
  const OdGeVector3d n = normal();
  const PlaneMap pm = mapPlane(m, n);
  if (!pm.uniform)
    return eNotApplicable;
  assertWriteEnabled();
  const OdGePoint3d p = m * OdDbGeometry::ocsToWcs(m_position, n);
  const OdGePoint3d a = m * OdDbGeometry::ocsToWcs(m_alignment, n);
  OdGeVector3d dir = m * directionOf(m_rotation, n);
  setRare(pm.normal, thickness() * pm.normalScale, oblique());
  m_position = toOcs(p, pm.normal);
  m_alignment = toOcs(a, pm.normal);
  m_rotation = angleIn(dir, pm.normal);
  m_height *= pm.scale;
  return eOk;
}

OdResult OdDbMText::transformBy(const OdGeMatrix3d& m)
{
  const PlaneMap pm = mapPlane(m, m_normal);
  if (!pm.uniform)
    return eNotApplicable;
  assertWriteEnabled();
  // An explicit direction wins over the rotation. The result is stored as a direction either way,
  // so from here on the text has one even if it began with only an angle.
  const OdGeVector3d dir = m * (m_hasDirection ? unit(m_direction) : directionOf(rotation(), m_normal));
  m_location = m * m_location;
  m_normal = pm.normal;
  m_direction = unit(dir);
  m_hasDirection = true;
  m_written |= kHas11;
  m_height *= pm.scale;
  m_width *= pm.scale;
  m_definedHeight *= pm.scale;
  m_actualHeight *= pm.scale;
  m_actualWidth *= pm.scale;
  return eOk;
}

OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& m)
{
  // The block's axes as the reference places them.
  const OdGeVector3d xDir = directionOf(m_rotation, m_normal);
  const OdGeVector3d yDir = cross(unit(m_normal), xDir);
  const OdGeVector3d X = m * xDir, Y = m * yDir, N = m * unit(m_normal);
  // Each axis has its own scale, so uneven scaling is accepted while the three images stay
  // perpendicular. Scales 2 and 3 along x and y suit an unrotated reference, but one turned by 45
  // degrees would be sheared and is refused, as is any axis flattened to zero.
  if (X.length() <= 0 || Y.length() <= 0 || N.length() <= 0 || std::fabs(dot(unit(X), unit(Y))) > 1e-10 ||
      std::fabs(dot(unit(X), unit(N))) > 1e-10 || std::fabs(dot(unit(Y), unit(N))) > 1e-10)
    return eNotApplicable;  // a shear the reference cannot hold
  assertWriteEnabled();
  const OdGePoint3d p = m * OdDbGeometry::ocsToWcs(m_position, m_normal);
  const OdGeVector3d n = unit(N);
  const bool reversed = dot(cross(X, Y), n) < 0;
  m_normal = n;
  m_position = toOcs(p, n);
  m_rotation = angleIn(X, n);
  m_scale = OdGeScale3d(m_scale.sx * X.length() * (reversed ? -1 : 1), m_scale.sy * Y.length(), m_scale.sz * N.length());
  m_columnSpacing *= X.length();
  m_rowSpacing *= Y.length();
  if (m_attributes)
    forEachVertex<OdDbAttribute>(*m_attributes, [&](OdDbAttribute* a) { a->transformBy(m); });
  return eOk;
}

OdResult OdDbSolid::transformBy(const OdGeMatrix3d& m)
{
  // The uniform flag is not asked for: the corners are mapped one by one and carry no radius or
  // width.
  const PlaneMap pm = mapPlane(m, m_normal);
  assertWriteEnabled();
  const OdGeVector3d oldNormal = m_normal;
  m_normal = pm.normal;
  for (auto& p : m_points)
    p = toOcs(m * OdDbGeometry::ocsToWcs(p, oldNormal), m_normal);
  m_thickness *= pm.normalScale;
  return eOk;
}

OdResult OdDbFace::transformBy(const OdGeMatrix3d& m)
{
  assertWriteEnabled();
  for (OdUInt16 i = 0; i < 4; ++i) {
    OdGePoint3d p;
    // Corners are world points; one that cannot be read is left alone.
    if (getVertexAt(i, p) == eOk)
      setVertexAt(i, m * p);
  }
  return eOk;
}
