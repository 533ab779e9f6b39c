// Exploding entities into simpler ones: polylines into lines and arcs,
// block references into their block's entities placed as they place them.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbCurveGeom.h"
#include "OdDbEntityCopy.h"
#include "OdDbGeometry.h"
#include "OdDbLine.h"
#include "OdDbObjectIterator.h"
#include "OdDbPolyline.h"
#include "OdDbStub.h"
#include "OdError.h"
#include "OdRxOverrule.h"
#include <cmath>

namespace {

double dot(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Lines and arcs of the segments between the points (world coordinates),
// with the properties of the polyline.
void explodeSegments(const OdDbEntity* from, const std::vector<OdGePoint3d>& pts, const std::vector<double>& bulges,
                     bool closed, const OdGeVector3d& normal, double thickness, std::vector<OdDbEntityPtr>& out)
{
  // Expects bulges to be as long as pts, bulges[i] belonging to the segment that starts at point
  // i. Fewer than two points add nothing.
  const size_t n = pts.size();
  if (n < 2)
    return;
  const OdGeVector3d un = OdDbGeometry::unit(normal);
  OdGeVector3d ox, oy;
  OdDbGeometry::ocsAxes(un, ox, oy);
  // Open polylines have n - 1 segments, closed ones n: four points give 0-1, 1-2 and 2-3, and
  // closing adds 3-0 through the remainder below.
  for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
    const OdGePoint3d& a = pts[i];
    const OdGePoint3d& b = pts[(i + 1) % n];
    // Coinciding neighbours have no direction to draw along and give no part.
    if (a.isEqualTo(b, OdGeTol(1e-12)))
      continue;
    const OdDbCurveGeoms::PolySegment s = OdDbCurveGeoms::polySegment(a, b, bulges[i], un);
    if (!s.isArc) {
      OdDbLinePtr l = OdDbLine::createObject();
      l->setPropertiesFrom(from);
      l->setStartPoint(a);
      l->setEndPoint(b);
      l->setNormal(un);
      l->setThickness(thickness);
      out.push_back(l);
      continue;
    }
    // Measures a world point's angle about the segment's centre on the same plane axes the arc
    // will use for its normal.
    auto angle = [&](const OdGePoint3d& p) {
      return OdDbGeometry::normalizeAngle(std::atan2(dot(p - s.center, oy), dot(p - s.center, ox)));
    };
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setPropertiesFrom(from);
    arc->setNormal(un);
    // An arc keeps its centre in plane coordinates, while the segment's centre is in world
    // coordinates.
    arc->setCenter(OdGeMatrix3d::worldToPlane(un) * s.center);
    arc->setRadius(s.radius);
    // Arcs run counter-clockwise: a clockwise segment runs from its end.
    arc->setStartAngle(angle(s.sweep > 0 ? a : b));
    // A clockwise quarter from (0,1) to (1,0) about the origin has a at 90 degrees and b at 0, so
    // the arc is stored from 0 to 90.
    arc->setEndAngle(angle(s.sweep > 0 ? b : a));
    arc->setThickness(thickness);
    out.push_back(arc);
  }
}

} // namespace

// The common entry: an overrule registered for this entity takes the call over entirely, otherwise
// the class's own subExplode answers. Calling subExplode directly would pass the overrule by.
OdResult OdDbEntity::explode(std::vector<OdDbEntityPtr>& entitySet) const
{
  if (OdDbTransformOverrule* overrule = OdRxOverrule::find<OdDbTransformOverrule>(this))
    return overrule->explode(this, entitySet);
  return subExplode(entitySet);
}

// Entities with no simpler parts keep this answer and leave the list as it is.
OdResult OdDbEntity::subExplode(std::vector<OdDbEntityPtr>&) const { return eNotApplicable; }

// All parts are made before the first is appended, so a refused explode leaves the block
// untouched. The exploded entity itself is not erased here; that is up to the caller. New ids are
// added behind those already in pIds, in the order of the parts.
OdResult OdDbEntity::explodeToBlock(OdDbBlockTableRecord* pBlock, OdDbObjectIdArray* pIds)
{
  if (!pBlock)
    return eNullObjectPointer;
  std::vector<OdDbEntityPtr> parts;
  const OdResult res = explode(parts);
  if (res != eOk)
    return res;
  for (const OdDbEntityPtr& e : parts) {
    const OdDbObjectId id = pBlock->appendOdDbEntity(e);
    if (pIds)
      pIds->push_back(id);
  }
  return eOk;
}

OdResult OdDbPolyline::subExplode(std::vector<OdDbEntityPtr>& entitySet) const
{
  std::vector<OdGePoint3d> pts(m_vertices.size());
  std::vector<double> bulges(m_vertices.size());
  for (unsigned i = 0; i < m_vertices.size(); ++i) {
    // Gives world points, as explodeSegments expects; the bulges need no conversion because they
    // are relative to their segment.
    getPointAt(i, pts[i]);
    bulges[i] = m_vertices[i].bulge;
  }
  if (pts.size() < 2)
    return eNotApplicable;
  explodeSegments(this, pts, bulges, isClosed(), m_normal, m_thickness, entitySet);
  return eOk;
}

OdResult OdDb2dPolyline::subExplode(std::vector<OdDbEntityPtr>& entitySet) const
{
  std::vector<OdGePoint3d> pts;
  std::vector<double> bulges;
  // Point and bulge are pushed together, so the two lists stay in step when a vertex is passed
  // over. The height comes from the polyline's elevation and not from the vertex.
  auto take = [&](const OdDbObject* o) {
    const OdDb2dVertex* v = dynamic_cast<const OdDb2dVertex*>(o);
    if (v && !(v->vertexFlags() & 16)) {
      const OdGePoint3d p = v->position();
      pts.push_back(OdDbGeometry::ocsToWcs(OdGePoint3d(p.x, p.y, m_elevation), m_normal));
      bulges.push_back(v->bulge());
    }
  };
  // Vertices held by id come first, then those still waiting, so a polyline in no drawing explodes
  // as well.
  for (OdDbStub* s : m_vertices.items())
    if (s->hasObject() && !s->isErased())
      take(s->object);
  for (const OdDbEntity* e : m_vertices.waiting())
    take(e);
  if (pts.size() < 2)
    return eNotApplicable;
  explodeSegments(this, pts, bulges, isClosed(), m_normal, m_thickness, entitySet);
  return eOk;
}

OdResult OdDb3dPolyline::subExplode(std::vector<OdDbEntityPtr>& entitySet) const
{
  std::vector<OdGePoint3d> pts;
  // These positions are already in world coordinates, so unlike the 2D polyline there is no plane
  // to convert from.
  auto take = [&](const OdDbObject* o) {
    const OdDb3dPolylineVertex* v = dynamic_cast<const OdDb3dPolylineVertex*>(o);
    if (v && !(v->vertexFlags() & 16))
      pts.push_back(v->position());
  };
  for (OdDbStub* s : m_vertices.items())
    if (s->hasObject() && !s->isErased())
      take(s->object);
  for (const OdDbEntity* e : m_vertices.waiting())
    take(e);
  if (pts.size() < 2)
    return eNotApplicable;
  // Straight segments in space: the plane's normal plays no part.
  std::vector<OdDbEntityPtr> lines;
  // Bulges of zero make every segment a line; there is no thickness to pass on.
  explodeSegments(this, pts, std::vector<double>(pts.size(), 0.0), isClosed(), OdGeVector3d(0, 0, 1), 0.0, lines);
  for (auto& l : lines)
    OdDbLine::cast(l.get())->setNormal(OdGeVector3d(0, 0, 1));
  entitySet.insert(entitySet.end(), lines.begin(), lines.end());
  return eOk;
}

OdResult OdDbBlockReference::subExplode(std::vector<OdDbEntityPtr>& entitySet) const
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject().get());
  if (!block)
    return eNotApplicable;
  // An external reference's entities are in its own drawing, not in the
  // block: its instance is not exploded, it would lose what it shows.
  if (block->isFromExternalReference())
    return eNotApplicable;
  // Parts are gathered here and reach entitySet only when every copy has been placed.
  std::vector<OdDbEntityPtr> parts;
  // Counts below 1 are treated as 1, so a plain reference is a grid of one cell. With 3 columns, 2
  // rows and 4 entities in the block the result is 24 copies, row by row.
  const int columns = std::max<int>(1, m_columns), rows = std::max<int>(1, m_rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const OdGeMatrix3d m = transformFrom(block->origin(), c, r);
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        if (!e)
          continue;
        // The matrix is applied to a copy, since the block's own entity is shared by all its
        // references. A nested block reference is copied as a reference, so one call opens one
        // level.
        OdDbEntityPtr copy = odDbCopyEntity(e);
        // A single refusal ends the whole explode: a circle in a block placed with scales 2 and 3
        // is enough, as circles need a uniform scale.
        if (copy->transformBy(m) != eOk)
          return eNotApplicable;  // nothing given
        parts.push_back(copy);
      }
    }
  // Added behind whatever the caller already had in the list.
  entitySet.insert(entitySet.end(), parts.begin(), parts.end());
  return eOk;
}
