// The extents of entities for the kit: from the object manager's cache when
// it holds them, else from the entity's graphics node, else measured from
// the geometry with the kernel's curve functions (and kept for the next
// time). Every answer starts from the empty box.
#include "CJxDbExtensionImpl.h"
#include <CJxObjectManager.h>
#include <JxCurvesHelper.h>
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbCircle.h>
#include <OdDbEllipse.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbSpline.h>
#include <OdDbXline.h>
#include <OdGeContext.h>
#include <OdError.h>
#include <OdGsCache.h>
#include <cmath>

namespace {
// Lines, arcs, circles and planar polylines stand up by their thickness
// along their normal; one within the tolerance of their size does not.
void addThickness(OdGeExtents3d& extents, double thickness, const OdGeVector3d& normal)
{
  // An empty box has no real corners, and shifting them would turn it into a box that looks valid.
  if (thickness == 0 || !extents.isValidExtents())
    return;
  // The tolerance is fitted to the size of the box, so the same thickness may count on a small
  // entity and be ignored on a very large one.
  const OdGeTol tol = JxCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, extents);
  if (!(std::fabs(thickness) > tol.equalPoint()))
    return;
  const OdGeVector3d up = normal * thickness;
  // Both corners are copied before the box grows, as the first addPoint may already move them. A
  // box from (0,0,0) to (10,5,0) with thickness 3 along z gains (0,0,3) and (10,5,3) and ends at z
  // 3; a negative thickness grows it the other way.
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  extents.addPoint(lo + up).addPoint(hi + up);
}

// While an entity has changes in progress, the cache and the graphics node may still describe its
// former shape, so callers turn the cache off when this is true.
bool modified(const OdDbObject* object) { return object->isModified() || object->isModifiedGraphics(); }

// One use of the object manager's cache by a hook: the entry fetched or
// made, the kept extents answered, a measurement stored, and an entry this
// use made but did not fill taken away again.
class CacheUse {
public:
  // Ordinary and precise boxes are kept side by side in slots 0 and 1, each with its own flag, so
  // that one is never answered for the other.
  CacheUse(const OdDbObject* object, bool precise) : m_object(object), m_slot(precise ? 1 : 0)
  {
    // m_created tells whether the entry was made by this call, which decides in the destructor
    // whether it may be taken away again.
    m_entry = CJxObjectManager::GetObjectManager()->InsertObj(object, object->objectId(), nullptr, &m_created);
  }
  ~CacheUse()
  {
    // Runs on every way out of the measurement, also when it throws. An entry that was there
    // before is left alone, as it may hold data for other uses.
    if (m_created && !m_filled)
      CJxObjectManager::GetObjectManager()->ResetObj(m_object, m_object->objectId(), -1, nullptr);
  }
  bool Answer(OdGeExtents3d& extents) const
  {
    // An entry may exist without extents, or with only the other kind of box, so both the state
    // and this slot's flag must be set.
    if (!m_entry || !(m_entry->m_state & CJxObjectManagerEntry::kHoldsData) || !(m_entry->m_extents.m_flags & flag()))
      return false;
    // The kept box is copied out even when it turns out invalid and the answer is false; the
    // caller empties its box again before going on.
    extents = m_entry->m_extents.m_extents[m_slot];
    return extents.isValidExtents();
  }
  void Store(const OdGeExtents3d& extents)
  {
    // Without an entry the measurement is simply not kept; the caller still has it.
    if (!m_entry)
      return;
    m_entry->m_extents.m_extents[m_slot] = extents;
    m_entry->m_extents.m_flags |= flag();
    m_entry->m_state |= CJxObjectManagerEntry::kHoldsData;
    // Keeps the destructor from removing the entry just filled.
    m_filled = true;
  }

private:
  int flag() const { return m_slot == 1 ? CJxObjectExtents::kPrecise : CJxObjectExtents::kOrdinary; }
  // Not owned; the object must outlive this use, because the destructor needs it to find the
  // entry.
  const OdDbObject* m_object;
  int m_slot;
  CJxObjectManagerEntry* m_entry = nullptr;
  bool m_created = false;
  bool m_filled = false;
};

// The cache protocol around a measurement: answers from the cache, then the
// graphics node (its 0 and 211 are answers), then measures and stores.
template <class Measure>
OdResult cached(CJxDbExtensionImpl& ext, const OdDbEntity* entity, OdGeExtents3d& extents, bool precise, bool useCache,
                Measure measure)
{
  // Turning the cache off skips the storing as well as the reading, so a box measured in the
  // middle of a change never lands in the cache.
  if (!useCache)
    return measure(extents);
  // Lives until the function returns, so each return below also settles whether a new entry stays.
  CacheUse use(entity, precise);
  if (use.Answer(extents))
    return eOk;
  extents = OdGeExtents3d();
  // An answer from the node is returned without being stored, and an entry made just above is then
  // removed again. An invalid box or no knowledge leads on to the measurement.
  const OdResult node = ext.GetSimplifiedExtents(entity, extents);
  if (node == eOk || node == eNullExtents)
    return node;
  // Emptied once more, since the node may have left an invalid box in it, and measurements add to
  // what they are given.
  extents = OdGeExtents3d();
  const OdResult result = measure(extents);
  // Failures are not kept, so the next call tries again.
  if (result == eOk)
    use.Store(extents);
  return result;
}

// A light-weight polyline in the plane of the world's z axis, the usual
// kind, measured segment by segment as its exploded lines and arcs would
// be, without making them. False: another plane (the general way then).
bool flatPolylineExtents(const OdDbPolyline* polyline, OdGeExtents3d& extents, OdResult& result)
{
  // Compared exactly: a normal of (0,0,-1), or one tilted ever so little, goes the general way.
  const OdGeVector3d normal = polyline->normal();
  if (normal.x != 0 || normal.y != 0 || normal.z != 1)
    return false;
  const unsigned n = polyline->numVerts();
  const double z = polyline->elevation();
  const OdGeVector3d up(0, 0, 1);
  auto at = [&](unsigned i) {
    OdGePoint2d p;
    polyline->getPointAt(i, p);
    return OdGePoint3d(p.x, p.y, z);
  };
  result = eOk;
  // A polyline of 4 vertices has 3 segments when open and 4 when closed, the last running from
  // vertex 3 back to 0 through the modulo below. Fewer than 2 vertices give no segment, and the
  // result is eInvalidExtents.
  const unsigned segments = n < 2 ? 0 : polyline->isClosed() ? n : n - 1;
  for (unsigned i = 0; i < segments; ++i) {
    const OdGePoint3d a = at(i), b = at((i + 1) % n);
    // Two vertices on one spot have no chord to take a direction from, so the segment is left out.
    if (a.isEqualTo(b, OdGeTol(1e-12)))
      continue;
    const double bulge = polyline->getBulgeAt(i);
    const OdGeVector3d chord = b - a;
    const double d = chord.length();
    OdGeExtents3d box;
    int measured = 0;
    // A bulge of nearly nothing is a straight line; letting it through would divide by a sine and
    // a tangent close to zero below.
    if (std::fabs(bulge) < 1e-12 || d <= 0) {
      measured = JxCurvesHelper::GetGeObjectExtents(OdGeLineSeg3d(a, b), box, false);
    } else {
      // The bulge is the tangent of a quarter of the arc's angle. From (0,0) to (2,0) with bulge
      // 1, sweep is pi, d is 2, the radius 1 and the centre (1,0); the arc runs below the chord
      // and its box goes from (0,-1) to (2,0).
      const double sweep = 4.0 * std::atan(bulge);
      const double radius = d / (2.0 * std::fabs(std::sin(sweep / 2)));
      // Points to the left of the chord. The signed tangent puts the centre on the proper side by
      // itself: with d 2 and a sweep of a quarter turn it lies 1 to the left of the chord's
      // middle, with the opposite bulge 1 to the right.
      const OdGeVector3d perp = OdGeMatrix3d::cross(up, chord * (1.0 / d));
      const OdGePoint3d centre = a + chord * 0.5 + perp * ((d / 2) / std::tan(sweep / 2));
      // From the first point, turning the way the bulge does.
      OdGeCircArc3d arc;
      // A negative bulge turns clockwise, which is expressed by flipping the normal, so that the
      // angles always run upward from 0. On failure the function returns true with eNotApplicable:
      // the polyline counts as handled and the general way is not tried.
      if (arc.set(centre, sweep > 0 ? up : -up, a - centre, radius, 0, std::fabs(sweep)) != eOk) {
        result = eNotApplicable;
        return true;
      }
      measured = JxCurvesHelper::GetGeObjectExtents(arc, box, false);
    }
    // 1 is the helper's sign of success. One segment that cannot be measured fails the whole
    // polyline, as a box without it would be too small.
    if (measured != 1) {
      result = eNotApplicable;
      return true;
    }
    extents.addExt(box);
  }
  // Reached with an empty box when there was no segment or when all of them had no length.
  if (!extents.isValidExtents())
    result = eInvalidExtents;
  return true;
}

OdResult polylineExtents(const OdDbEntity* polyline, OdGeExtents3d& extents)
{
  // Tries the quick way first. Its answer is final when it returns true, even if the result is an
  // error.
  if (const OdDbPolyline* light = dynamic_cast<const OdDbPolyline*>(polyline)) {
    OdResult result = eOk;
    if (flatPolylineExtents(light, extents, result))
      return result;
  }
  CJxGeCurveSegments segments;
  if (!JxCurvesHelper::ExplodePolylineToGeCurves(polyline, segments, OdGeTol(0, 0), nullptr, 55, nullptr, nullptr))
    return eNotApplicable;
  // Pieces that are neither arc nor line add nothing to the box.
  for (const CJxGeCurveSegment& s : segments) {
    OdGeExtents3d box;
    int measured = 0;
    if (s.kind == CJxGeCurveSegment::kArc)
      measured = JxCurvesHelper::GetGeObjectExtents(s.arc, box, false);
    else if (s.kind == CJxGeCurveSegment::kLine)
      measured = JxCurvesHelper::GetGeObjectExtents(s.line, box, false);
    else
      continue;
    if (measured != 1)
      return eNotApplicable;
    extents.addExt(box);
  }
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}
// Light-weight and 2D polylines: the cache protocol over their segments,
// then their thickness.
template <class Polyline>
OdResult thickPolylineExtents(CJxDbExtensionImpl& ext, const Polyline* polyline, OdGeExtents3d& extents, bool useCache)
{
  // Emptied before the null test, so that the caller never sees an old box along with an error.
  extents = OdGeExtents3d();
  if (!polyline)
    return eNotApplicable;
  if (modified(polyline))
    useCache = false;
  // The thickness is added inside the measurement, so the stored box already contains it and a
  // later answer from the cache needs nothing more. Polylines use the ordinary slot, as they have
  // no precise variant.
  return cached(ext, polyline, extents, false, useCache, [&](OdGeExtents3d& out) {
    const OdResult r = polylineExtents(polyline, out);
    if (r == eOk)
      addThickness(out, polyline->thickness(), polyline->normal());
    return r;
  });
}

} // namespace

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbLine* line, OdGeExtents3d& extents)
{
  extents = OdGeExtents3d();
  if (!line)
    return eNotApplicable;
  // Two end points are quicker to read than a cache entry, so a line is measured on every call.
  extents.addPoint(line->startPoint()).addPoint(line->endPoint());
  addThickness(extents, line->thickness(), line->normal());
  return eOk;
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbXline* xline, OdGeExtents3d& extents, bool precise)
{
  extents = OdGeExtents3d();
  // An endless line has no true box, so the ordinary question is answered with eInvalidExtents.
  if (!xline || !precise)
    return eInvalidExtents;
  // The precise answer stands for the place and direction only: base point (1,2,0) and direction
  // (0,1,0) give the box from (1,2,0) to (1,3,0).
  extents.addPoint(xline->basePoint()).addPoint(xline->basePoint() + xline->unitDir());
  return eOk;
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbRay* ray, OdGeExtents3d& extents, bool precise)
{
  extents = OdGeExtents3d();
  if (!ray || !precise)
    return eInvalidExtents;
  // The base point and one unit along the direction, as for the endless line.
  extents.addPoint(ray->basePoint()).addPoint(ray->basePoint() + ray->unitDir());
  return eOk;
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbArc* arc, OdGeExtents3d& extents, bool precise, bool useCache)
{
  extents = OdGeExtents3d();
  if (!arc)
    return eNotApplicable;
  // An arc shrunk to a point is answered as its centre, before the cache and without thickness.
  // When the conversion fails, the arc's own centre serves instead.
  if (std::fabs(arc->radius()) <= 1e-10) {
    OdGeCircArc3d ge;
    extents.addPoint(geConvertToGeObject(arc, ge, false) ? ge.center() : arc->center());
    return eOk;
  }
  return cached(*this, arc, extents, precise, useCache, [&](OdGeExtents3d& out) {
    OdGeCircArc3d ge;
    if (!geConvertToGeObject(arc, ge, false) || JxCurvesHelper::GetGeObjectExtents(ge, out, precise) != 1)
      return eNotApplicable;
    // Tested before the thickness is added, so that an empty box is reported as such and not
    // stored.
    if (!out.isValidExtents())
      return eInvalidExtents;
    addThickness(out, arc->thickness(), arc->normal());
    return eOk;
  });
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbCircle* circle, OdGeExtents3d& extents, bool useCache)
{
  extents = OdGeExtents3d();
  if (!circle)
    return eNotApplicable;
  // A circle without a radius is a single point and skips the cache, as for an arc.
  if (std::fabs(circle->radius()) <= 1e-10) {
    extents.addPoint(circle->center());
    return eOk;
  }
  return cached(*this, circle, extents, false, useCache, [&](OdGeExtents3d& out) {
    OdGeCircArc3d ge;
    if (!geConvertToGeObject(circle, ge) || JxCurvesHelper::GetGeObjectExtents(ge, out, false) != 1)
      return eNotApplicable;
    if (!out.isValidExtents())
      return eInvalidExtents;
    addThickness(out, circle->thickness(), circle->normal());
    return eOk;
  });
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbEllipse* ellipse, OdGeExtents3d& extents, bool precise,
                                            bool useCache)
{
  extents = OdGeExtents3d();
  if (!ellipse)
    return eNotApplicable;
  // Tested here as well as in the entity overload, because this overload can also be called
  // directly.
  if (modified(ellipse))
    useCache = false;
  return cached(*this, ellipse, extents, precise, useCache, [&](OdGeExtents3d& out) {
    OdGeEllipArc3d ge;
    if (!geConvertToGeObject(ellipse, ge, false) || JxCurvesHelper::GetGeObjectExtents(ge, out, precise) != 1)
      return eNotApplicable;
    return out.isValidExtents() ? eOk : eInvalidExtents;
  });
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbPolyline* polyline, OdGeExtents3d& extents, bool useCache)
{
  return thickPolylineExtents(*this, polyline, extents, useCache);
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDb2dPolyline* polyline, OdGeExtents3d& extents, bool useCache)
{
  return thickPolylineExtents(*this, polyline, extents, useCache);
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDb3dPolyline* polyline, OdGeExtents3d& extents, bool useCache)
{
  extents = OdGeExtents3d();
  if (!polyline)
    return eNotApplicable;
  if (modified(polyline))
    useCache = false;
  // A 3D polyline gets no thickness, so the bare box of its segments is what is stored.
  return cached(*this, polyline, extents, false, useCache,
                [&](OdGeExtents3d& out) { return polylineExtents(polyline, out); });
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbSpline* spline, OdGeExtents3d& extents, bool precise,
                                            bool useCache)
{
  extents = OdGeExtents3d();
  if (!spline)
    return eNotApplicable;
  if (modified(spline))
    useCache = false;
  return cached(*this, spline, extents, precise, useCache, [&](OdGeExtents3d& out) {
    CJxSislCurveAutoPtr curve;
    // The spline is measured through a SISL curve made for this one call; if the curve cannot be
    // made or measured, nothing is stored.
    if (!JxCurvesHelper::CreateSislObjectFromDbObject(spline, curve, false) ||
        JxCurvesHelper::GetSislObjectExtents(curve.get(), out, precise) != 1)
      return eNotApplicable;
    return out.isValidExtents() ? eOk : eInvalidExtents;
  });
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbBlockReference* reference, OdGeExtents3d& extents, bool precise,
                                            bool useCache)
{
  extents = OdGeExtents3d();
  if (!reference)
    return eNotApplicable;
  // The cached boxes leave the attribute definitions out.
  if (useCache && !m_drawAttDefs && !modified(reference)) {
    // Asks the graphics node directly; the object manager's cache is not used for block references
    // here.
    const OdResult r = GetSimplifiedExtents(reference, extents);
    // eNotApplicable falls through to the measurement below. A good box and eNullExtents are
    // final; an invalid box is final only for the ordinary question, while the precise one goes on
    // to the geometry.
    if (r != eNotApplicable) {
      if (r != eInvalidExtents)
        return r;
      if (!precise)
        return eInvalidExtents;
      extents = OdGeExtents3d();
      return reference->subGetGeomExtents(extents);
    }
  }
  extents = OdGeExtents3d();
  if (precise)
    return reference->subGetGeomExtents(extents);
  // The drawn extents turn a kit error during measuring into no extents, whereas the precise
  // branch above lets such an error reach the caller.
  return GetDrawnExtents(reference, extents) ? eOk : eInvalidExtents;
}

OdResult CJxDbExtensionImpl::getGeomExtents(const OdDbEntity* entity, OdGeExtents3d& extents, bool precise,
                                            bool useCache)
{
  extents = OdGeExtents3d();
  if (!entity)
    return eNotApplicable;
  // Decided once here and passed down, which also covers arcs and circles, whose own overloads do
  // not ask.
  if (modified(entity))
    useCache = false;
  // The casts below are unchecked, so the codes must stay in step with the types GetDbObjectType
  // gives them to.
  switch (JxCurvesHelper::GetDbObjectType(entity, 2, nullptr, false)) {
  case 2: return getGeomExtents(static_cast<const OdDbLine*>(entity), extents);
  case 3: return getGeomExtents(static_cast<const OdDbXline*>(entity), extents, precise);
  case 4: return getGeomExtents(static_cast<const OdDbRay*>(entity), extents, precise);
  case 5: return getGeomExtents(static_cast<const OdDbArc*>(entity), extents, precise, useCache);
  case 6: return getGeomExtents(static_cast<const OdDbCircle*>(entity), extents, useCache);
  case 7: return getGeomExtents(static_cast<const OdDbEllipse*>(entity), extents, precise, useCache);
  case 8: return getGeomExtents(static_cast<const OdDbPolyline*>(entity), extents, useCache);
  case 9: return getGeomExtents(static_cast<const OdDb2dPolyline*>(entity), extents, useCache);
  case 10: return getGeomExtents(static_cast<const OdDb3dPolyline*>(entity), extents, useCache);
  case 11: return getGeomExtents(static_cast<const OdDbSpline*>(entity), extents, precise, useCache);
  case 28: return getGeomExtents(static_cast<const OdDbBlockReference*>(entity), extents, precise, useCache);
  default: break;
  }
  if (useCache) {
    // For the remaining types any knowledge of the node is final, an invalid box included; only
    // eNotApplicable leads to the measurement.
    const OdResult r = GetSimplifiedExtents(entity, extents);
    if (r != eNotApplicable)
      return r;
  }
  extents = OdGeExtents3d();
  return GetDrawnExtents(entity, extents) ? eOk : eInvalidExtents;
}

OdResult CJxDbExtensionImpl::GetSimplifiedExtents(const OdDbEntity* entity, OdGeExtents3d& extents)
{
  extents = OdGeExtents3d();
  OdGsCache* node = entity ? entity->gsNode() : nullptr;
  if (!node)
    return eNotApplicable;
  // Read into a box of its own, so that extents stays empty when the node answers nothing or says
  // the entity has none.
  OdGeExtents3d held;
  if (!node->extents(held))
    return eNotApplicable;
  // Known to have no extents, which is a full answer, unlike the eNotApplicable above that only
  // says the node cannot tell.
  if (node->extentsAreNull())
    return eNullExtents;
  extents = held;
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}

// The stand-in kit draws no graphics of its own: what drawing an entity
// reaches is its own measurement of the entity's geometry. Drawing reads
// the entity, which must be open for read (the kit raises eNotOpenForRead
// otherwise; the entities of a block or dimension it walks count as read
// under their owner's open). A failed measurement answers no extents.
bool CJxDbExtensionImpl::GetDrawnExtents(const OdDbEntity* entity, OdGeExtents3d& extents)
{
  extents = OdGeExtents3d();
  if (!entity)
    return false;
  // Stands outside the try block, so the error for an entity that is not open reaches the caller,
  // while errors raised during the measurement end as an empty box.
  entity->assertReadEnabled();
  try {
    // A failed measurement may have filled part of the box; it is emptied so that no half-measured
    // size gets out.
    if (entity->subGetGeomExtents(extents) != eOk)
      extents = OdGeExtents3d();
  } catch (const OdError&) {
    extents = OdGeExtents3d();
  }
  return extents.isValidExtents();
}
