// Small geometry of the host interface: where two lines or segments cross,
// the angle and the distance between two points, the point at an angle and
// a distance from another, and a point (or a displacement) carried between
// the world, the current user system, the display system of the view, the
// paper-space display and an entity's own system given by its normal.
#include "CJxAPIImpl.h"
#include <OdDbHatch.h>
#include <CJxDatabase.h>
#include <JxResBufCodes.h>
#include <OdDb2dPolyline.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdAbstractViewPE.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDimension.h>
#include <OdDbEllipse.h>
#include <OdDbEntity.h>
#include <OdDbLayout.h>
#include <OdDbLine.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdDbText.h>
#include <OdDbVertex.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <OdGeContext.h>
#include <OdGeLine3d.h>
#include <OdGeLineSeg3d.h>
#include <OdGeMatrix3d.h>
#include <OdResBuf.h>
#include <cmath>
#include <limits>

namespace {
// Serves two purposes: the length below which a vector is taken to have no direction, and the
// coordinate difference below which krt_angle treats two points as level or upright.
const double kNormalTol = 1e-10;
const double kPi = 3.14159265358979323846;

// The segment p-q as a linear entity: a line (unbounded) or a segment.
bool crossing(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, const OdGePoint3d& p4,
              bool onSegments, OdGePoint3d& out)
{
  // Parallel pairs are refused before intersecting, so collinear segments that overlap give no
  // crossing either. For (0,0)-(1,0) and (2,-1)-(2,1) the segments do not meet, while the
  // unbounded lines cross at (2,0).
  if (onSegments) {
    const OdGeLineSeg3d a(p1, p2), b(p3, p4);
    return !a.isParallelTo(b) && a.intersectWith(b, out);
  }
  const OdGeLine3d a(p1, p2), b(p3, p4);
  return !a.isParallelTo(b) && a.intersectWith(b, out);
}

// Whether p lies on the segment a-b: within the tolerance of the segment
// and, with the flag, between its ends by the sum of the distances.
bool pointOnSegment(const OdGePoint3d& p, const OdGePoint3d& a, const OdGePoint3d& b, bool onSegments)
{
  const double tol = OdGeContext::gTol.equalPoint();
  const OdGeLineSeg3d seg(a, b);
  if (seg.distanceTo(p) > tol)
    return false;
  // Between the ends the two partial distances add up to the whole length: for a=(0,0), b=(10,0)
  // and p=(4,0), 10 - (6 + 4) is 0. Anywhere else the way through p is longer.
  return !onSegments || std::fabs(a.distanceTo(b) - (p.distanceTo(b) + p.distanceTo(a))) <= tol;
}

bool isCode(int type) { return type == kRtShort; }
// SystemNormal reads any buffer that is not a 3D point as an entity name, so other types have to
// be stopped here before the wrong member of the value union is read.
bool isSystemBuffer(int type) { return type == kRtShort || type == kRtEntName || type == kRtPoint3d; }
} // namespace

int CJxAPIImpl::krt_inters(const double* p1, const double* p2, const double* p3, const double* p4, int onSegments,
                           double* out)
{
  ResetVUDUZEZ();
  if (!p1 || !p2 || !p3 || !p4 || !out)
    return kRtError;
  const OdGePoint3d a = GetPoint3D(p1), b = GetPoint3D(p2), c = GetPoint3D(p3), d = GetPoint3D(p4);
  // A pair of equal points has no direction and cannot be intersected as a line. Such a pair is
  // treated as a single point, and the branches below ask whether that point lies on the other
  // pair.
  const bool firstDegenerate = a.isEqualTo(b), secondDegenerate = c.isEqualTo(d);
  OdGePoint3d at;
  if (firstDegenerate && secondDegenerate) {
    if (!a.isEqualTo(c))
      return kRtError;
    at = a;
  } else if (firstDegenerate) {
    if (!pointOnSegment(a, c, d, onSegments != 0))
      return kRtError;
    at = a;
  } else if (secondDegenerate) {
    if (!pointOnSegment(c, a, b, onSegments != 0))
      return kRtError;
    at = c;
  } else if (!crossing(a, b, c, d, onSegments != 0, at)) {
    return kRtError;
  }
  // Reached only with a crossing found, so out keeps its old contents on every failure.
  GetPointKRT(at, out);
  return kRtNormal;
}

double CJxAPIImpl::krt_angle(const double* p1, const double* p2)
{
  ResetVUDUZEZ();
  if (!p1 || !p2)
    return std::numeric_limits<double>::quiet_NaN();
  // Near the axes the angle is the axis itself, so that a point a hair
  // below the X axis gives 0 or pi rather than almost a full turn.
  const double dx = p2[0] - p1[0], dy = p2[1] - p1[1];
  // This test comes first, so two coincident points give 0. Z plays no part in the angle.
  if (std::fabs(dy) < kNormalTol)
    return dx >= 0 ? 0.0 : kPi;
  if (std::fabs(dx) < kNormalTol)
    return dy >= 0 ? kPi / 2 : 3 * kPi / 2;
  // atan2 answers from -pi to pi, and negative results are moved up by a full turn. For dx=-1,
  // dy=-1 it gives -3pi/4, which becomes 5pi/4.
  double angle = std::fmod(std::atan2(dy, dx), 2 * kPi);
  if (angle < 0)
    angle += 2 * kPi;
  return angle;
}

double CJxAPIImpl::krt_distance(const double* p1, const double* p2)
{
  ResetVUDUZEZ();
  // There is no status code to return, so a missing point is reported as NaN, which callers must
  // test with isnan because it compares unequal to everything.
  if (!p1 || !p2)
    return std::numeric_limits<double>::quiet_NaN();
  return GetPoint3D(p1).distanceTo(GetPoint3D(p2));
}

void CJxAPIImpl::krt_polar(const double* point, double angle, double distance, double* out)
{
  ResetVUDUZEZ();
  if (!point || !out)
    return;
  // All three results are computed before out is written, so point and out may be the same array.
  // The angle is in radians from the X axis and Z is carried over: (1,2,3) at pi/2 and distance 5
  // gives (1,7,3).
  const double x = point[0] + distance * std::cos(angle), y = point[1] + distance * std::sin(angle), z = point[2];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

int CJxAPIImpl::krt_transA(const double* point, const krt_resbufA* from, const krt_resbufA* to, int displacement,
                           double* out)
{
  ResetVUDUZEZ();
  // The wide copies belong to this function and are released after the call, whatever it returned.
  // A missing buffer stays null and is refused by krt_transW.
  krt_resbufW* wideFrom = from ? ConvertToW(from, 0) : nullptr;
  krt_resbufW* wideTo = to ? ConvertToW(to, 0) : nullptr;
  const int rc = krt_transW(point, wideFrom, wideTo, displacement, out);
  krt_relrbW(wideFrom);
  krt_relrbW(wideTo);
  return rc;
}

int CJxAPIImpl::krt_transW(const double* point, const krt_resbufW* from, const krt_resbufW* to, int displacement,
                           double* out)
{
  ResetVUDUZEZ();
  if (!point || !out)
    return kRtError;
  // The point is read before out is zeroed on the next line, so both may be the same array. From
  // there on a failed conversion leaves (0,0,0) in out, not the old contents.
  OdGePoint3d p = GetPoint3D(point);
  GetPointKRT(OdGePoint3d(0, 0, 0), out);
  if (!from || !to || !isSystemBuffer(from->restype) || !isSystemBuffer(to->restype))
    return kRtError;
  const bool d = displacement != 0;
  int rc;
  // Each side is either a numeric system code or a buffer that gives a normal, and the argument
  // types pick one of four Transform overloads. Each of them changes p in place.
  if (isCode(from->restype) && isCode(to->restype))
    rc = Transform(from->resval.rint, to->resval.rint, d, p);
  else if (isCode(from->restype))
    rc = Transform(from->resval.rint, to, d, p);
  else if (isCode(to->restype))
    rc = Transform(from, to->resval.rint, d, p);
  else
    rc = Transform(from, to, d, p);
  if (rc == kRtError)
    return kRtError;
  GetPointKRT(p, out);
  return rc;
}

// --- the steps of a conversion

int CJxAPIImpl::UcsStep(bool toUcs, bool displacement, OdGePoint3d& p) const
{
  CJxDatabase* database = const_cast<CJxAPIImpl*>(this)->GetJxDatabase();
  OdGePoint3d origin;
  // WcsToUcs and UcsToWcs convert points, so the origin of the user system enters their result. A
  // displacement must not depend on it, and the origin is fetched here to cancel it out.
  if (displacement && database) {
    OdResBufPtr rb = database->getSysVar(L"UCSORG");
    if (!rb.isNull())
      origin = rb->getPoint3d();
  }
  double xyz[3];
  if (toUcs) {
    // Converting origin - p and negating the result removes the origin. With the origin at
    // (5,0,0), no rotation and a displacement of (1,2,0), v is (4,-2,0), which converts to
    // (-1,-2,0) and is negated to (1,2,0).
    const OdGePoint3d v = displacement ? OdGePoint3d(origin.x - p.x, origin.y - p.y, origin.z - p.z) : p;
    const int rc = WcsToUcs(v, xyz);
    if (rc != kRtNormal)
      return rc;
    p = GetPoint3D(xyz);
    if (displacement)
      p = OdGePoint3d(-p.x, -p.y, -p.z);
    return kRtNormal;
  }
  GetPointKRT(p, xyz);
  OdGePoint3d w;
  const int rc = UcsToWcs(xyz, w);
  if (rc != kRtNormal)
    return rc;
  // The way back adds the origin, so it is subtracted once: in the same system (1,2,0) converts to
  // (6,2,0) and comes out as (1,2,0) again.
  p = displacement ? OdGePoint3d(w.x - origin.x, w.y - origin.y, w.z - origin.z) : w;
  return kRtNormal;
}

OdGeMatrix3d CJxAPIImpl::WorldToDisplay() const
{
  // Looking straight down Z is the fallback when there is no database, no VIEWDIR value or a
  // vector too short to normalise.
  OdGeVector3d direction(0, 0, 1);
  if (CJxDatabase* database = const_cast<CJxAPIImpl*>(this)->GetJxDatabase()) {
    OdResBufPtr rb = database->getSysVar(L"VIEWDIR");
    if (!rb.isNull()) {
      const OdGePoint3d& v = rb->getPoint3d();
      if (OdGeVector3d(v.x, v.y, v.z).length() > kNormalTol)
        direction = OdGeVector3d(v.x, v.y, v.z).normal();
    }
  }
  // Built from the direction alone, so the view's target, twist and zoom have no effect. The
  // matrix only rotates about the world origin, which is why callers use it for points and
  // displacements alike.
  return OdGeMatrix3d::worldToPlane(direction);
}

bool CJxAPIImpl::IsModelLayoutActive() const
{
  CJxDatabase* database = const_cast<CJxAPIImpl*>(this)->GetJxDatabase();
  // Without a database the answer is true, which makes the paper-space conversions refuse.
  return !database || database->getActiveLayoutBTRId() == database->getModelSpaceId();
}

namespace {
// Whether the viewport shows the model in a window of the sheet: on, with
// a size and a view.
bool showsModel(const OdDbObjectId& id, const OdDbObjectId& paper)
{
  if (id.isNull() || id == paper)
    return false;
  OdDbViewportPtr vp = OdDbViewport::cast(id.openObject().get());
  // Number 1 is the sheet's own viewport. The size tests and the finite ratio protect the division
  // in eyeToPaper, where a tiny view height could otherwise overflow the scale.
  return !vp.isNull() && vp->number() != 1 && vp->isOn() && vp->width() > 0 && vp->height() > 0 &&
         vp->viewHeight() > 0 && std::isfinite(vp->height() / vp->viewHeight());
}

// From the viewport's eye system to the sheet: its view centre at its
// centre on the paper, at its scale (paper height over view height).
OdGeMatrix3d eyeToPaper(const OdDbViewport& vp)
{
  // With a height of 100 over a view height of 50 the scale is 2. A view centre of (10,5) and a
  // paper centre of (200,150) then give offsets of 180 and 140, so (10,5) lands on (200,150).
  const double s = vp.height() / vp.viewHeight();
  const OdGePoint3d centre = vp.centerPoint();
  const OdGePoint2d view = vp.viewCenter();
  OdGeMatrix3d m;
  // Depth is scaled like X and Y, so the matrix keeps an inverse for the way back from paper.
  for (int i = 0; i < 3; ++i)
    m.entry[i][i] = s;
  m.entry[0][3] = centre.x - s * view.x;
  m.entry[1][3] = centre.y - s * view.y;
  m.entry[2][3] = centre.z;
  return m;
}
} // namespace

// The viewport the model is shown through: the layout's active one, else
// the one the model is worked in through, else the first of the sheet that
// shows the model. Without one the identity.
OdGeMatrix3d CJxAPIImpl::GetConversionMatrixModelToPaper() const
{
  CJxDatabase* database = const_cast<CJxAPIImpl*>(this)->GetJxDatabase();
  if (!database)
    return OdGeMatrix3d();
  try {
    OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
    OdDbLayoutPtr layout = block.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(block->getLayoutId().openObject().get());
    if (layout.isNull())
      return OdGeMatrix3d();
    const OdDbObjectId paper = layout->overallVportId();
    OdDbObjectId chosen = layout->activeViewportId();
    if (!showsModel(chosen, paper))
      chosen = database->sheetViewportId();
    if (!showsModel(chosen, paper)) {
      chosen = OdDbObjectId();
      for (const OdDbObjectId& id : layout->getViewportArray())
        if (showsModel(id, paper)) {
          chosen = id;
          break;
        }
    }
    // At this point chosen has either passed showsModel or is null. A null one ends in the
    // identity, so eyeToPaper is never given a viewport without a usable scale.
    OdDbViewportPtr vp = OdDbViewport::cast(chosen.openObject().get());
    if (vp.isNull())
      return OdGeMatrix3d();
    // The right-hand matrix acts first: world to the viewport's eye system, then eye to sheet.
    return eyeToPaper(*vp) * OdAbstractViewPE::worldToEye(vp.get());
  } catch (const OdError&) {
    return OdGeMatrix3d();
  }
}

int CJxAPIImpl::Transform(int from, int to, bool displacement, OdGePoint3d& p)
{
  // Codes run from 0 to 3: world, current user system, display, paper-space display. Conversions
  // among the first three go through the world, so a new system needs only its steps to and from
  // there.
  if (!GetJxDatabase() || from < 0 || from > 3 || to < 0 || to > 3)
    return kRtError;
  if (from == to)
    return kRtNormal;
  int rc = kRtNormal;
  switch (from) {
  case 0:
    if (to == 2)
      p = WorldToDisplay() * p;
    else if (to == 1)
      rc = UcsStep(true, displacement, p);
    return rc;
  case 1:
    if (to == 3)
      return kRtNormal;
    rc = UcsStep(false, displacement, p);
    if (rc == kRtNormal && to == 2)
      p = WorldToDisplay() * p;
    return rc;
  case 2:
    if (to == 3) {
      // Display and paper differ only while a sheet is active, so in the model layout this pair is
      // an error.
      if (IsModelLayoutActive())
        return kRtError;
      p = GetConversionMatrixModelToPaper() * p;
      return kRtNormal;
    }
    p = WorldToDisplay().inverse() * p;
    return to == 1 ? UcsStep(true, displacement, p) : kRtNormal;
  default:
    // Paper-space display converts to display only; every other target is refused.
    if (to != 2 || IsModelLayoutActive())
      return kRtError;
    p = GetConversionMatrixModelToPaper().inverse() * p;
    return kRtNormal;
  }
}

int CJxAPIImpl::SystemNormal(const krt_resbufW* system, OdGeVector3d& normal)
{
  // The default has to be set first, because GetExtrusion succeeds without touching normal for
  // lines, points, vertices, blocks and entity types it does not list.
  normal = OdGeVector3d(0, 0, 1);
  if (system->restype == kRtPoint3d)
    return GetExtrusion(system->resval.rpoint, normal);
  return GetExtrusion(system->resval.rlname, normal);
}

int CJxAPIImpl::Transform(int from, const krt_resbufW* to, bool displacement, OdGePoint3d& p)
{
  if (!GetJxDatabase() || from < 0 || from > 3)
    return kRtError;
  int rc = kRtNormal;
  // The point is brought to the world before the target's normal is applied, since worldToPlane
  // expects world coordinates.
  if (from == 2)
    p = WorldToDisplay().inverse() * p;
  else if (from == 1)
    rc = UcsStep(false, displacement, p);
  if (rc != kRtNormal)
    return rc;
  OdGeVector3d normal;
  rc = SystemNormal(to, normal);
  if (rc != kRtNormal)
    return rc;
  p = OdGeMatrix3d::worldToPlane(normal) * p;
  return kRtNormal;
}

int CJxAPIImpl::Transform(const krt_resbufW* from, int to, bool displacement, OdGePoint3d& p)
{
  if (!GetJxDatabase() || to < 0 || to > 3)
    return kRtError;
  OdGeVector3d normal;
  int rc = SystemNormal(from, normal);
  if (rc != kRtNormal)
    return rc;
  // The reverse order of the overload above: out of the entity's system into the world, then on to
  // the target code.
  p = OdGeMatrix3d::planeToWorld(normal) * p;
  if (to == 2)
    p = WorldToDisplay() * p;
  else if (to == 1)
    return UcsStep(true, displacement, p);
  return kRtNormal;
}

// The displacement flag is unnamed because it makes no difference: both matrices are pure
// rotations about the world origin. Both normals are resolved before p is changed, so a failure
// leaves it as it was.
int CJxAPIImpl::Transform(const krt_resbufW* from, const krt_resbufW* to, bool, OdGePoint3d& p)
{
  if (!GetJxDatabase())
    return kRtError;
  OdGeVector3d first, second;
  int rc = SystemNormal(from, first);
  if (rc != kRtNormal)
    return rc;
  rc = SystemNormal(to, second);
  if (rc != kRtNormal)
    return rc;
  p = OdGeMatrix3d::worldToPlane(second) * (OdGeMatrix3d::planeToWorld(first) * p);
  return kRtNormal;
}

int CJxAPIImpl::GetExtrusion(const double* vector, OdGeVector3d& normal)
{
  if (!vector)
    return kRtError;
  const OdGeVector3d v = GetVector3D(vector);
  // A vector this short has no usable direction, and normalising it would divide by almost zero.
  // Longer ones are reduced to unit length: (0,0,5) becomes (0,0,1).
  if (v.length() <= kNormalTol)
    return kRtError;
  normal = v.normal();
  return kRtNormal;
}

int CJxAPIImpl::GetExtrusion(const krt_name entity, OdGeVector3d& normal)
{
  if (!GetJxDatabase())
    return kRtError;
  OdDbObjectId id;
  const int rc = GetObjectId(entity, id);
  if (rc != kRtNormal)
    return rc;
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForRead);
  // Only entities and block records have a system here. Any other object, or an id that does not
  // open, sets the error number as well as failing, while a failed name lookup above just passes
  // its code back.
  if (object.isNull() || (!object->isKindOf(OdDbEntity::desc()) && !object->isKindOf(OdDbBlockTableRecord::desc()))) {
    SetERRNO(2);
    return kRtError;
  }
  // A block is no entity: its own system is the world's.
  if (object->isKindOf(OdDbBlockTableRecord::desc()))
    return kRtNormal;
  if (object->isKindOf(OdDbLine::desc()) || object->isKindOf(OdDbPoint::desc()))
    return kRtNormal;
  // A vertex answers with the caller's default normal, not its owner's. The owner is opened only
  // to check that it exists and is an entity.
  if (OdDbVertex* vertex = OdDbVertex::cast(object.get())) {
    OdDbObjectPtr owner = vertex->ownerId().isNull() ? OdDbObjectPtr() : vertex->ownerId().openObject();
    if (owner.isNull() || !owner->isKindOf(OdDbEntity::desc())) {
      SetERRNO(2);
      return kRtError;
    }
    return kRtNormal;
  }
  // Zero length marks that no type below matched. The normal then stays as the caller set it and
  // the call still succeeds.
  OdGeVector3d n(0, 0, 0);
  if (OdDbCircle* e = OdDbCircle::cast(object.get()))
    n = e->normal();
  else if (OdDbArc* e = OdDbArc::cast(object.get()))
    n = e->normal();
  else if (OdDbEllipse* e = OdDbEllipse::cast(object.get()))
    n = e->normal();
  else if (OdDbPolyline* e = OdDbPolyline::cast(object.get()))
    n = e->normal();
  else if (OdDb2dPolyline* e = OdDb2dPolyline::cast(object.get()))
    n = e->normal();
  else if (OdDbText* e = OdDbText::cast(object.get()))
    n = e->normal();
  else if (OdDbDimension* e = OdDbDimension::cast(object.get()))
    n = e->normal();
  else if (OdDbHatch* e = OdDbHatch::cast(object.get()))
    n = e->normal();
  else if (OdDbBlockReference* e = OdDbBlockReference::cast(object.get()))
    n = e->normal();
  if (n.length() > kNormalTol)
    normal = n.normal();
  return kRtNormal;
}
