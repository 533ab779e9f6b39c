/*
 * Keeps a hatch's boundary loops, fill pattern, gradient and seed points, and files them as DXF
 * and DWG. Loops are 2D, in the plane of m_normal at height m_elevation, and are either polylines
 * with bulges or lists of edge curves; entities are flattened into that plane, and extents are
 * carried back to the world. Pattern lines are stored with angle and scale already applied, so a
 * new angle or scale reworks them. DWG items must be read in just the order written, while DXF
 * goes by group code, with a fixed order inside loops and pattern lines.
 */
#include "OdDbHatch.h"
#include "OdCmEntityColor.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbEllipse.h"
#include "OdDbFiling.h"
#include "OdDbHostAppServices.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "OdGeEllipArc3d.h"
#include "OdGeMatrix3d.h"
#include "OdError.h"
#include <algorithm>
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbHatch, OdDbEntity, KIT_RX_CREATOR(OdDbHatch), L"HATCH", nullptr)

namespace {
const double kPi = 3.14159265358979323846;

// Bits of a spline edge saying which optional items its file held.
enum SplineItems { kFitCount = 1, kStartTangent = 2, kEndTangent = 4 };

// The spline items a file gave, kept beside the edge they belong to.
struct SplineFileItems : OdGeNurbCurve2d {
  using OdGeNurbCurve2d::OdGeNurbCurve2d;
  // Stands for a fit count without tangents until the maker of the edge sets it; the DXF reader,
  // the DWG reader and transformBy each do so.
  int items = kFitCount;
  // A copy must keep the derived type, or the dynamic_cast in splineItems would miss its flags.
  OdGeCurve2d* copy() const override { return new SplineFileItems(*this); }
};

// Gives the flags of the optional items to write. The caller must have found the edge to be a
// kNurbCurve2d, since the second cast is unchecked. A plain spline carries no flags: its fit count
// is then written in any case, and its tangents just when it has fit points.
int splineItems(const OdGeCurve2d* edge)
{
  const SplineFileItems* s = dynamic_cast<const SplineFileItems*>(edge);
  if (s)
    return s->items;
  const OdGeNurbCurve2d* n = static_cast<const OdGeNurbCurve2d*>(edge);
  return kFitCount | (n->fitPoints().empty() ? 0 : kStartTangent | kEndTangent);
}

// Turns v counterclockwise by a radians: (1, 0) by a quarter turn gives (0, 1).
OdGeVector2d rotated(const OdGeVector2d& v, double a)
{
  return OdGeVector2d(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}

// Reads the next item when it has the code; otherwise leaves it.
bool next(OdDbDxfFiler* f, int code)
{
  // At the end of the file or of the subclass nothing is taken, so an optional item there counts
  // as absent and a required one makes requireNext throw.
  if (f->atEOF() || f->atSubclassMarker())
    return false;
  if (f->nextItem() == code)
    return true;
  f->pushBackItem();
  return false;
}

// The throw leaves the nested readers at once; dxfInFields catches it and returns its code.
void requireNext(OdDbDxfFiler* f, int code)
{
  if (!next(f, code))
    throw OdError(eBadDxfFile);
}

// A count of a file: not negative, not absurd.
int count(OdInt32 n)
{
  // The limit is 16777216 items, so a damaged count is refused before a loop starts on it. A
  // negative count would otherwise pass for an empty list.
  if (n < 0 || n > (1 << 24))
    throw OdError(eBadDxfFile);
  return int(n);
}

// Reads one boundary edge, whose type code the caller has already taken. The items must come in
// the fixed order below. An unknown type throws, since the reader could not tell where its items
// end and the next edge begins.
std::shared_ptr<OdGeCurve2d> dxfInEdge(OdDbDxfFiler* f, int edgeType)
{
  switch (edgeType) {
  case OdDbHatch::kLine: {
    requireNext(f, 10);
    const OdGePoint2d a = f->rdPoint2d();
    requireNext(f, 11);
    return std::make_shared<OdGeLineSeg2d>(a, f->rdPoint2d());
  }
  case OdDbHatch::kCirArc: {
    requireNext(f, 10);
    const OdGePoint2d c = f->rdPoint2d();
    requireNext(f, 40);
    const double r = f->rdDouble();
    requireNext(f, 50);
    const double s = f->rdAngle();
    requireNext(f, 51);
    const double e = f->rdAngle();
    requireNext(f, 73);
    const bool ccw = f->rdInt16() != 0;
    // The file's flag says counterclockwise and the curve takes clockwise, hence the negation. The
    // file's angles count from the x axis, which is therefore the reference vector.
    return std::make_shared<OdGeCircArc2d>(c, r, s, e, OdGeVector2d(1, 0), !ccw);
  }
  case OdDbHatch::kEllArc: {
    requireNext(f, 10);
    const OdGePoint2d c = f->rdPoint2d();
    requireNext(f, 11);
    const OdGeVector2d major = f->rdVector2d();
    requireNext(f, 40);
    const double ratio = f->rdDouble();
    requireNext(f, 50);
    const double s = f->rdAngle();
    requireNext(f, 51);
    const double e = f->rdAngle();
    requireNext(f, 73);
    const bool ccw = f->rdInt16() != 0;
    const double len = major.length();
    // The vector holds both direction and length: (3, 4) gives a radius of 5 along (0.6, 0.8), and
    // a ratio of 0.5 then makes the minor radius 2.5. A zero vector falls back to the x axis, as
    // it cannot be divided by its length.
    const OdGeVector2d x = len > 0 ? OdGeVector2d(major.x / len, major.y / len) : OdGeVector2d(1, 0);
    // The side the minor axis lies on carries the sense of the arc: for x = (1, 0) it is (0, 1)
    // when counterclockwise and (0, -1) when clockwise.
    const OdGeVector2d y = ccw ? OdGeVector2d(-x.y, x.x) : OdGeVector2d(x.y, -x.x);
    return std::make_shared<OdGeEllipArc2d>(c, x, y, len, len * ratio, s, e);
  }
  case OdDbHatch::kSpline: {
    requireNext(f, 94);
    const int degree = f->rdInt32();
    requireNext(f, 73);
    const bool rational = f->rdInt16() != 0;
    requireNext(f, 74);
    const bool periodic = f->rdInt16() != 0;
    requireNext(f, 95);
    const int knots = count(f->rdInt32());
    requireNext(f, 96);
    const int points = count(f->rdInt32());
    OdGeDoubleArray k, w;
    OdGePoint2dArray p;
    for (int i = 0; i < knots; ++i) {
      requireNext(f, 40);
      k.append(f->rdDouble());
    }
    for (int i = 0; i < points; ++i) {
      requireNext(f, 10);
      p.append(f->rdPoint2d());
      // A weight may follow its point. In a rational spline a missing one becomes 1, which keeps
      // the weights as many as the points.
      if (next(f, 42))
        w.append(f->rdDouble());
      else if (rational)
        w.append(1.0);
    }
    auto edge = std::make_shared<SplineFileItems>(degree, k, p, w, periodic);
    // Cleared first, because the flags are to name just the items met below. dxfOutEdge then
    // writes the same set again, and a tangent the file did not have is not turned into a zero
    // one.
    edge->items = 0;
    OdGePoint2dArray fit;
    OdGeVector2d st, et;
    if (next(f, 97)) {
      edge->items |= kFitCount;
      const int n = count(f->rdInt32());
      for (int i = 0; i < n; ++i) {
        requireNext(f, 11);
        fit.append(f->rdPoint2d());
      }
    }
    if (next(f, 12)) {
      edge->items |= kStartTangent;
      st = f->rdVector2d();
    }
    if (next(f, 13)) {
      edge->items |= kEndTangent;
      et = f->rdVector2d();
    }
    edge->setFitData(fit, st, et);
    return edge;
  }
  }
  throw OdError(eBadDxfFile);
}

// Counterpart of dxfInEdge: the items go out in the order it requires them, so the two must change
// together.
void dxfOutEdge(OdDbDxfFiler* f, const OdGeCurve2d* edge)
{
  switch (edge->type()) {
  case OdGe::kLineSeg2d: {
    const OdGeLineSeg2d* l = static_cast<const OdGeLineSeg2d*>(edge);
    f->wrInt16(72, OdDbHatch::kLine);
    f->wrPoint2d(10, l->startPoint());
    f->wrPoint2d(11, l->endPoint());
    break;
  }
  case OdGe::kCircArc2d: {
    const OdGeCircArc2d* a = static_cast<const OdGeCircArc2d*>(edge);
    // The file has no place for a reference vector, so its direction is folded into the angles. A
    // clockwise arc counts the other way, hence the sign: with the reference at 90 degrees and a
    // start of 10, the start becomes 100 counterclockwise and -80 clockwise.
    const double ref = std::atan2(a->refVec().y, a->refVec().x);
    const double turn = a->isClockWise() ? -ref : ref;
    f->wrInt16(72, OdDbHatch::kCirArc);
    f->wrPoint2d(10, a->center());
    f->wrDouble(40, a->radius());
    f->wrAngle(50, a->startAng() + turn);
    f->wrAngle(51, a->endAng() + turn);
    f->wrInt16(73, a->isClockWise() ? 0 : 1);
    break;
  }
  case OdGe::kEllipArc2d: {
    const OdGeEllipArc2d* e = static_cast<const OdGeEllipArc2d*>(edge);
    const OdGeVector2d x = e->majorAxis();
    const bool ccw = !e->isClockWise();
    // Scales the axis until its length is the major radius, whether or not it is a unit vector:
    // (2, 0) with radius 6 gives 3, and (6, 0) is written.
    const double len = x.length() > 0 ? e->majorRadius() / x.length() : e->majorRadius();
    f->wrInt16(72, OdDbHatch::kEllArc);
    f->wrPoint2d(10, e->center());
    f->wrVector2d(11, OdGeVector2d(x.x * len, x.y * len));
    // A zero major radius cannot be divided by, so the ratio is then written as 1.
    f->wrDouble(40, e->majorRadius() > 0 ? e->minorRadius() / e->majorRadius() : 1.0);
    f->wrAngle(50, e->startAng());
    f->wrAngle(51, e->endAng());
    f->wrInt16(73, ccw ? 1 : 0);
    break;
  }
  case OdGe::kNurbCurve2d: {
    const OdGeNurbCurve2d* s = static_cast<const OdGeNurbCurve2d*>(edge);
    const int items = splineItems(edge);
    f->wrInt16(72, OdDbHatch::kSpline);
    f->wrInt32(94, s->degree());
    f->wrInt16(73, s->isRational() ? 1 : 0);
    f->wrInt16(74, s->isPeriodic() ? 1 : 0);
    f->wrInt32(95, OdInt32(s->knots().size()));
    f->wrInt32(96, OdInt32(s->controlPoints().size()));
    for (double k : s->knots())
      f->wrDouble(40, k);
    for (unsigned i = 0; i < s->controlPoints().size(); ++i) {
      f->wrPoint2d(10, s->controlPoints()[i]);
      if (s->isRational())
        f->wrDouble(42, s->weights()[i]);
    }
    // The flags decide, not the lists: a file that gave a fit count of zero gets its zero back.
    if (items & kFitCount) {
      f->wrInt32(97, OdInt32(s->fitPoints().size()));
      for (const OdGePoint2d& p : s->fitPoints())
        f->wrPoint2d(11, p);
    }
    if (items & kStartTangent)
      f->wrVector2d(12, s->startTangent());
    if (items & kEndTangent)
      f->wrVector2d(13, s->endTangent());
    break;
  }
  default:
    break;
  }
}

// Edges in the plane of the matrix (world to plane) from one entity.
void edgesOf(const OdDbEntity* ent, const OdGeMatrix3d& toPlane, std::vector<std::shared_ptr<OdGeCurve2d>>& edges,
             int depth = 0)
{
  // The z found in the plane's coordinates is dropped, so an entity off the plane is projected
  // onto it along the normal.
  auto flat = [&](const OdGePoint3d& p) {
    const OdGePoint3d q = toPlane * p;
    return OdGePoint2d(q.x, q.y);
  };
  auto flatVec = [&](const OdGeVector3d& v) {
    const OdGeVector3d q = toPlane * v;
    return OdGeVector2d(q.x, q.y);
  };
  if (const OdDbLine* l = OdDbLine::cast(ent)) {
    edges.push_back(std::make_shared<OdGeLineSeg2d>(flat(l->startPoint()), flat(l->endPoint())));
  } else if (const OdDbArc* a = OdDbArc::cast(ent)) {
    // The arc's own plane may face the other way.
    const OdGeMatrix3d arcPlane = OdGeMatrix3d::planeToWorld(a->normal());
    // The arc's angles count from the x axis of its own plane, so that axis is brought into the
    // hatch's plane as the reference vector.
    const OdGeVector2d ref = flatVec(arcPlane * OdGeVector3d(1, 0, 0));
    // A negative z means that the two normals are opposed: what runs counterclockwise there runs
    // clockwise here.
    const bool flipped = (toPlane * a->normal()).z < 0;
    // An end below the start means that the arc passes zero: 350 to 10 degrees becomes 350 to 370,
    // which keeps the end after the start.
    edges.push_back(std::make_shared<OdGeCircArc2d>(flat(a->center()), a->radius(), a->startAngle(),
                                                    a->endAngle() < a->startAngle() ? a->endAngle() + 2 * kPi
                                                                                    : a->endAngle(),
                                                    ref, flipped));
  } else if (const OdDbCircle* c = OdDbCircle::cast(ent)) {
    edges.push_back(std::make_shared<OdGeCircArc2d>(flat(c->center()), c->radius()));
  } else if (const OdDbEllipse* e = OdDbEllipse::cast(ent)) {
    const OdGeVector2d x = flatVec(e->majorAxis()), y = flatVec(e->minorAxis());
    const double rx = x.length(), ry = y.length();
    // An ellipse seen edge-on loses the length of an axis in the plane. It gives no edge, as that
    // axis could not be made a unit vector.
    if (rx > 0 && ry > 0) {
      double end = e->endParam();
      if (end < e->startParam())
        end += 2 * kPi;
      edges.push_back(std::make_shared<OdGeEllipArc2d>(flat(e->center()), OdGeVector2d(x.x / rx, x.y / rx),
                                                       OdGeVector2d(y.x / ry, y.y / ry), rx, ry, e->startParam(), end));
    }
  } else if (const OdDbSpline* s = OdDbSpline::cast(ent)) {
    int degree;
    bool rational, closed, periodic;
    std::vector<OdGePoint3d> points;
    std::vector<double> knots, weights;
    double pt, kt;
    s->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pt, kt);
    OdGePoint2dArray p;
    for (const OdGePoint3d& q : points)
      p.append(flat(q));
    OdGeDoubleArray k(knots.begin(), knots.end()), w;
    if (rational)
      w.assign(weights.begin(), weights.end());
    edges.push_back(std::make_shared<OdGeNurbCurve2d>(degree, k, p, w, periodic));
  } else if (depth < 16) {
    // Other entities are taken apart and their parts tried in turn. The depth limit ends the
    // recursion for parts that keep exploding into more parts; an entity that does not explode
    // adds no edge.
    std::vector<OdDbEntityPtr> parts;
    if (ent->explode(parts) == eOk)
      for (const OdDbEntityPtr& part : parts)
        edgesOf(part.get(), toPlane, edges, depth + 1);
  }
}
} // namespace

// Appends to curves and keeps what is there already; a null entity adds nothing.
void OdDbHatch::planarCurves(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane,
                             std::vector<std::shared_ptr<OdGeCurve2d>>& curves)
{
  if (entity)
    edgesOf(entity, worldToPlane, curves);
}

OdDbHatch::OdDbHatch() = default;
OdDbHatch::~OdDbHatch() = default;

void OdDbHatch::setElevation(double elevation) { assertWriteEnabled(); m_elevation = elevation; }
void OdDbHatch::setNormal(const OdGeVector3d& normal)
{
  // The negated test refuses a NaN length as well as zero. The normal is stored with the length it
  // came with.
  if (!(normal.length() > 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal;
}
void OdDbHatch::setAssociative(bool associative) { assertWriteEnabled(); m_associative = associative; }
void OdDbHatch::setHatchStyle(HatchStyle style) { assertWriteEnabled(); m_style = OdInt16(style); }

void OdDbHatch::setHatchObjectType(HatchObjectType type)
{
  assertWriteEnabled();
  m_gradient = type == kGradientObject;
  // The defaults go in just when there are no colours, so switching the type to and fro keeps
  // colours set before.
  if (m_gradient && m_gradientColors.empty()) {
    // A new gradient runs from colour 5 to colour 2.
    m_gradientColors = {OdCmColor::fromIndex(5), OdCmColor::fromIndex(2)};
    m_gradientValues = {0.0, 1.0};
  }
}

namespace {
// The true colour (0xRRGGBB) of a palette index.
OdUInt32 paletteRGB(OdInt16 index)
{
  // The lookup gives red in the low byte, so the two outer bytes change places: 0x0000FF becomes
  // 0xFF0000.
  const OdUInt32 v = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

const OdChar* const kGradientNames[] = {L"LINEAR",        L"CYLINDER",         L"INVCYLINDER",
                                        L"SPHERICAL",     L"INVSPHERICAL",     L"HEMISPHERICAL",
                                        L"INVHEMISPHERICAL", L"CURVED",        L"INVCURVED"};
} // namespace

void OdDbHatch::setGradient(GradientPatternType type, const OdString& name)
{
  // The name is compared without regard to case but is stored as the caller spelled it.
  if (type != kPreDefinedGradient ||
      std::none_of(std::begin(kGradientNames), std::end(kGradientNames),
                   [&](const OdChar* known) { return name.iCompare(known) == 0; }))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_gradientType = OdInt16(type);
  m_gradientName = name;
}

void OdDbHatch::setGradientAngle(double angle)
{
  if (!std::isfinite(angle))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_gradientAngle = angle;
}

void OdDbHatch::setGradientShift(double shift)
{
  if (!std::isfinite(shift))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_gradientShift = shift;
}

void OdDbHatch::setGradientOneColorMode(bool oneColor) { assertWriteEnabled(); m_gradientOneColor = oneColor; }

void OdDbHatch::setShadeTintValue(double tint)
{
  if (!std::isfinite(tint))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_gradientTint = tint;
}

void OdDbHatch::getGradientColors(OdArray<OdCmColor>& colors, OdGeDoubleArray& values) const
{
  colors = m_gradientColors;
  values = m_gradientValues;
}

void OdDbHatch::setGradientColors(unsigned count, const OdCmColor* colors, const double* values)
{
  // A count of zero clears both lists and needs no arrays; otherwise both arrays must be given.
  // Two is also the most that dxfInFields accepts.
  if (count > 2 || (count && (!colors || !values)))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_gradientColors.clear();
  m_gradientValues.clear();
  for (unsigned i = 0; i < count; ++i) {
    m_gradientColors.append(colors[i]);
    m_gradientValues.append(values[i]);
  }
}

OdInt32 OdDbHatch::loopTypeAt(int index) const
{
  if (index < 0 || index >= numLoops())
    throw OdError(eInvalidIndex);
  return m_loops[size_t(index)].type;
}

// Serves polyline loops, while the overload below serves edge loops; each refuses the other kind,
// so a caller can test the kPolyline bit of loopTypeAt first. The outputs are written on success
// alone.
OdResult OdDbHatch::getLoopAt(int index, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const
{
  if (index < 0 || index >= numLoops())
    return eInvalidIndex;
  const Loop& l = m_loops[size_t(index)];
  if (!l.polyline)
    return eInvalidInput;
  loopType = l.type;
  vertices = l.vertices;
  bulges = l.bulges;
  // A loop may be stored without bulges, but the caller gets one for each vertex, so zeros stand
  // in.
  if (bulges.size() != vertices.size())
    bulges.assign(vertices.size(), 0.0);
  return eOk;
}

OdResult OdDbHatch::getLoopAt(int index, OdInt32& loopType, EdgeArray& edges) const
{
  if (index < 0 || index >= numLoops())
    return eInvalidIndex;
  const Loop& l = m_loops[size_t(index)];
  if (l.polyline)
    return eInvalidInput;
  loopType = l.type;
  edges.clear();
  // The curves stay the hatch's. Callers must not delete them or hand them to appendLoop, which
  // would make a second owner, and must not use them after the loop is removed or the hatch
  // transformed.
  for (const auto& e : l.edges)
    edges.append(e.get());
  return eOk;
}

void OdDbHatch::appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
  if (!bulges.empty() && bulges.size() != vertices.size())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  Loop l;
  // The kPolyline bit and l.polyline must agree: callers see the bit through loopTypeAt, while the
  // methods here branch on the flag.
  l.type = loopType | kPolyline;
  l.polyline = true;
  l.vertices = vertices;
  l.bulges = bulges;
  l.hasBulges = std::any_of(bulges.begin(), bulges.end(), [](double b) { return b != 0; });
  m_loops.push_back(std::move(l));
}

// Takes ownership of the curves: each must have been made with new and have no other owner. Null
// entries are dropped.
void OdDbHatch::appendLoop(OdInt32 loopType, const EdgeArray& edges)
{
  assertWriteEnabled();
  Loop l;
  l.type = loopType & ~kPolyline;
  for (OdGeCurve2d* e : edges)
    if (e)
      l.edges.emplace_back(e);
  m_loops.push_back(std::move(l));
}

// Builds a loop from entities and keeps their ids with it. A single polyline stays a polyline
// loop; otherwise edgesOf turns the entities into edges. The loop is put together aside, so a
// failure leaves m_loops as it was.
void OdDbHatch::appendLoop(OdInt32 loopType, const OdDbObjectIdArray& ids)
{
  // The world's own plane needs no turning.
  const bool world = m_normal.x == 0 && m_normal.y == 0 && m_normal.z > 0;
  const OdGeMatrix3d toPlane = world ? OdGeMatrix3d() : OdGeMatrix3d::worldToPlane(m_normal);
  Loop l;
  l.type = loopType & ~kPolyline;
  l.ids = ids;
  if (ids.size() == 1) {
    OdDbObjectPtr obj = ids[0].openObject();
    if (const OdDbPolyline* pl = OdDbPolyline::cast(obj.get())) {
      l.type |= kPolyline;
      l.polyline = true;
      l.closed = pl->isClosed();
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        OdGePoint3d p;
        pl->getPointAt(i, p);
        const OdGePoint3d q = toPlane * p;
        l.vertices.append(OdGePoint2d(q.x, q.y));
        // Seen from the other side an arc turns the other way.
        l.bulges.append((toPlane * pl->normal()).z < 0 ? -pl->getBulgeAt(i) : pl->getBulgeAt(i));
      }
      l.hasBulges = std::any_of(l.bulges.begin(), l.bulges.end(), [](double b) { return b != 0; });
    }
  }
  if (!l.polyline)
    for (const OdDbObjectId& id : ids) {
      OdDbObjectPtr obj = id.openObject();
      if (const OdDbEntity* ent = OdDbEntity::cast(obj.get()))
        edgesOf(ent, toPlane, l.edges);
    }
  // An id that does not open as an entity is passed over, so the loop is refused just when no id
  // at all gave an edge.
  if (!l.polyline && l.edges.empty())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_loops.push_back(std::move(l));
}

void OdDbHatch::removeLoopAt(int index)
{
  if (index < 0 || index >= numLoops())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_loops.erase(m_loops.begin() + index);
}

OdResult OdDbHatch::getAssocObjIdsAt(int index, OdDbObjectIdArray& ids) const
{
  if (index < 0 || index >= numLoops())
    return eInvalidIndex;
  ids = m_loops[size_t(index)].ids;
  return eOk;
}

// Replaces the ids alone; the loop's geometry is not built anew from them.
OdResult OdDbHatch::setAssocObjIdsAt(int index, const OdDbObjectIdArray& ids)
{
  if (index < 0 || index >= numLoops())
    return eInvalidIndex;
  assertWriteEnabled();
  m_loops[size_t(index)].ids = ids;
  return eOk;
}

// The reference points into m_seeds, so it must not be kept across a call that adds, removes or
// reads seeds.
const OdGePoint2d& OdDbHatch::getSeedPointAt(unsigned index) const
{
  if (index >= m_seeds.size())
    throw OdError(eInvalidIndex);
  return m_seeds[index];
}

void OdDbHatch::appendSeedPoint(const OdGePoint2d& point) { assertWriteEnabled(); m_seeds.append(point); }

void OdDbHatch::removeSeedPointAt(unsigned index)
{
  if (index >= m_seeds.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_seeds.removeAt(index);
}

void OdDbHatch::setPatternAngle(double angle)
{
  assertWriteEnabled();
  // The lines turn with the pattern.
  const double by = angle - m_patternAngle;
  for (OdHatchPatternLine& l : m_lines) {
    // The line's angle already contains the old pattern angle, so just the difference is added:
    // going from 30 to 45 degrees adds 15.
    l.m_dLineAngle += by;
    l.m_basePoint = rotated(l.m_basePoint, by);
    l.m_patternOffset = rotated(l.m_patternOffset, by);
  }
  m_patternAngle = angle;
}

void OdDbHatch::setPatternScale(double scale)
{
  // Zero must be refused because the next change divides by the scale kept here. The negated test
  // also catches NaN, and the second one infinity.
  if (!(scale > 0) || !std::isfinite(scale))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // The lines carry the old scale already, so they grow by the quotient: from 2 to 6 a dash
  // becomes three times as long.
  const double by = scale / m_patternScale;
  for (OdHatchPatternLine& l : m_lines) {
    l.m_basePoint = OdGeVector2d(l.m_basePoint.x * by, l.m_basePoint.y * by);
    l.m_patternOffset = OdGeVector2d(l.m_patternOffset.x * by, l.m_patternOffset.y * by);
    for (double& d : l.m_dashes)
      d *= by;
  }
  m_patternScale = scale;
}

void OdDbHatch::setPatternSpace(double space) { assertWriteEnabled(); m_patternSpace = space; }
void OdDbHatch::setPatternDouble(bool isDouble) { assertWriteEnabled(); m_patternDouble = isDouble; }
void OdDbHatch::setOriginPoint(const OdGePoint2d& origin) { assertWriteEnabled(); m_origin = origin; }

OdResult OdDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                           double& offsetY, OdGeDoubleArray& dashes) const
{
  if (index < 0 || index >= numPatternDefinitions())
    return eInvalidIndex;
  // These are the stored values, with the pattern's angle and scale applied, not those of the
  // pattern's definition.
  const OdHatchPatternLine& l = m_lines[unsigned(index)];
  angle = l.m_dLineAngle;
  baseX = l.m_basePoint.x;
  baseY = l.m_basePoint.y;
  offsetX = l.m_patternOffset.x;
  offsetY = l.m_patternOffset.y;
  dashes = l.m_dashes;
  return eOk;
}

// Derives the lines to draw from a definition given at scale 1 and angle 0. Each vector is scaled
// first and turned after: with scale 2 and a quarter turn, an offset of (0, 3) becomes (0, 6) and
// then (-6, 0). The origin is added to the base point alone, since the offset is a step between
// lines and not a place.
void OdDbHatch::setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                           const OdHatchPattern& pattern, const OdGePoint2d& origin)
{
  if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(angle))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_patternType = OdInt16(type);
  m_patternName = name;
  // The name decides, in any letter case. A solid fill keeps no lines, so the definition passed in
  // goes unused.
  m_solid = name.iCompare(L"SOLID") == 0;
  m_patternAngle = angle;
  m_patternScale = scale;
  m_origin = origin;
  m_lines.clear();
  if (m_solid)
    return;
  for (const OdHatchPatternLine& src : pattern) {
    OdHatchPatternLine l;
    l.m_dLineAngle = src.m_dLineAngle + angle;
    const OdGeVector2d base = rotated(OdGeVector2d(src.m_basePoint.x * scale, src.m_basePoint.y * scale), angle);
    l.m_basePoint = OdGeVector2d(base.x + origin.x, base.y + origin.y);
    l.m_patternOffset = rotated(OdGeVector2d(src.m_patternOffset.x * scale, src.m_patternOffset.y * scale), angle);
    for (double d : src.m_dashes)
      l.m_dashes.append(d * scale);
    m_lines.append(l);
  }
}

// Looks the definition up before changing anything, so a failed lookup leaves the old pattern in
// place. SOLID has no definition to fetch and therefore works without a database or its services.
// The present angle, scale and origin are kept.
OdResult OdDbHatch::setPattern(HatchPatternType type, const OdString& name)
{
  OdDbDatabase* db = database();
  OdDbHostAppServices* services = db ? db->appServices() : nullptr;
  OdHatchPattern pattern;
  if (name.iCompare(L"SOLID") != 0) {
    if (!services || !services->patternManager())
      return eNotApplicable;
    const OdResult res =
      services->patternManager()->retrievePattern(type, name, db ? int(db->getMEASUREMENT()) : 0, pattern);
    if (res != eOk)
      return res;
  }
  setPattern(type, name, m_patternAngle, m_patternScale, pattern, m_origin);
  return eOk;
}

// The box lies in the hatch's own plane and has no elevation; without any loop it stays invalid,
// which both callers test for.
OdGeExtents2d OdDbHatch::loopsExtents() const
{
  OdGeExtents2d box;
  for (const Loop& l : m_loops) {
    if (l.polyline) {
      for (unsigned i = 0; i < l.vertices.size(); ++i) {
        box.addPoint(l.vertices[i]);
        const double b = i < l.bulges.size() ? l.bulges[i] : 0;
        OdGeCircArc2d arc;
        // A bulged segment reaches beyond its end points, so the box of its arc is added: a bulge
        // of 1 from (0, 0) to (2, 0) is a half circle that goes one unit away from the chord. The
        // modulo joins the last vertex to the first, whatever l.closed says.
        if (b != 0 && OdGeCircArc2d::fromBulge(l.vertices[i], l.vertices[(i + 1) % l.vertices.size()], b, arc))
          box.addExt(arc.boundBlock());
      }
    } else {
      for (const auto& e : l.edges)
        box.addExt(e->boundBlock());
    }
  }
  return box;
}

// Counts the pattern's parallel lines that cross the loops' box, without cutting them at the
// boundary or into dashes. The largest OdUInt64 stands for a count that is too high or for lines
// with no usable spacing.
OdUInt64 OdDbHatch::numHatchLines() const
{
  if (m_solid || m_lines.empty() || m_loops.empty())
    return 0;
  const OdGeExtents2d box = loopsExtents();
  if (!box.isValidExtents())
    return 0;
  const OdGePoint2d corners[4] = {box.minPoint(), box.maxPoint(), OdGePoint2d(box.minPoint().x, box.maxPoint().y),
                                  OdGePoint2d(box.maxPoint().x, box.minPoint().y)};
  double total = 0;
  for (const OdHatchPatternLine& l : m_lines) {
    // The lines' spacing across their direction, and the box's width there.
    const double nx = -std::sin(l.m_dLineAngle), ny = std::cos(l.m_dLineAngle);
    const double spacing = std::fabs(l.m_patternOffset.x * nx + l.m_patternOffset.y * ny);
    double lo = 1e300, hi = -1e300;
    for (const OdGePoint2d& c : corners) {
      // The signed distance from the family's base line to the corner, measured across the lines.
      const double d = (c.x - l.m_basePoint.x) * nx + (c.y - l.m_basePoint.y) * ny;
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    // With zero spacing the lines lie on one another and the division below would fail; the
    // negated test catches NaN too.
    if (!(spacing > 0) || !std::isfinite(spacing))
      return ~OdUInt64(0);
    // Line k lies k spacings from the base line, so the whole numbers between the two quotients
    // are counted: from 0.5 to 3.2 with spacing 1 these are 1, 2 and 3, as 3 - 1 + 1 says.
    total += std::floor(hi / spacing) - std::ceil(lo / spacing) + 1;
    // Stops well below the top of OdUInt64, about 1.8e19, because converting a double beyond that
    // range is undefined.
    if (total > 1e18)
      return ~OdUInt64(0);
  }
  return total > 0 ? OdUInt64(total) : 0;
}

// Starts on the value of code 92, whose kPolyline bit decides which of the two forms follows. The
// items of either form must come in the order dxfOutFields writes them; the list of ids at the end
// may be absent.
OdResult OdDbHatch::dxfInLoop(OdDbDxfFiler* f, Loop& l)
{
  l.type = f->rdInt32();
  l.polyline = (l.type & kPolyline) != 0;
  if (l.polyline) {
    requireNext(f, 72);
    l.hasBulges = f->rdInt16() != 0;
    requireNext(f, 73);
    l.closed = f->rdInt16() != 0;
    requireNext(f, 93);
    const int n = count(f->rdInt32());
    for (int i = 0; i < n; ++i) {
      requireNext(f, 10);
      l.vertices.append(f->rdPoint2d());
      // A vertex without its own 42 gets a zero, so bulges and vertices are equally many whatever
      // l.hasBulges says.
      l.bulges.append(next(f, 42) ? f->rdDouble() : 0.0);
    }
  } else {
    requireNext(f, 93);
    const int n = count(f->rdInt32());
    for (int i = 0; i < n; ++i) {
      requireNext(f, 72);
      l.edges.push_back(dxfInEdge(f, f->rdInt16()));
    }
  }
  if (next(f, 97)) {
    const int n = count(f->rdInt32());
    for (int i = 0; i < n; ++i) {
      requireNext(f, 330);
      l.ids.append(f->rdObjectId());
    }
  }
  return eOk;
}

OdResult OdDbHatch::dxfInFields(OdDbDxfFiler* f)
{
  OdResult res = OdDbEntity::dxfInFields(f);
  if (res != eOk)
    return res;
  // The lists are appended to while reading, so old entries must go first. The gradient is reset
  // as well, because dxfOutFields writes its items for a gradient alone and a plain hatch would
  // otherwise keep the old one.
  m_loops.clear();
  m_lines.clear();
  m_seeds.clear();
  m_gradient = false;
  m_gradientColors.clear();
  m_gradientValues.clear();
  try {
    dxfInSubclass(f, L"AcDbHatch", [&](int code) {
      switch (code) {
      case 10: m_elevation = f->rdPoint3d().z; return true;
      case 210: m_normal = f->rdVector3d(); return true;
      case 2: m_patternName = f->rdString(); return true;
      case 70: m_solid = f->rdInt16() != 0; return true;
      case 71: m_associative = f->rdInt16() != 0; return true;
      // The loops are read here in one go, because inside them a code such as 10 means a vertex,
      // while at this level it sets the elevation. Reading ends early when fewer loops follow than
      // the count says.
      case 91: {
        const int n = count(f->rdInt32());
        for (int i = 0; i < n && next(f, 92); ++i) {
          Loop l;
          dxfInLoop(f, l);
          m_loops.push_back(std::move(l));
        }
        return true;
      }
      case 75: m_style = f->rdInt16(); return true;
      case 76: m_patternType = f->rdInt16(); return true;
      case 52: m_patternAngle = f->rdAngle(); return true;
      case 41: m_patternScale = f->rdDouble(); return true;
      case 77: m_patternDouble = f->rdInt16() != 0; return true;
      case 78: {
        const int n = count(f->rdInt16());
        for (int i = 0; i < n && next(f, 53); ++i) {
          OdHatchPatternLine l;
          l.m_dLineAngle = f->rdAngle();
          requireNext(f, 43);
          l.m_basePoint.x = f->rdDouble();
          requireNext(f, 44);
          l.m_basePoint.y = f->rdDouble();
          requireNext(f, 45);
          l.m_patternOffset.x = f->rdDouble();
          requireNext(f, 46);
          l.m_patternOffset.y = f->rdDouble();
          requireNext(f, 79);
          const int dashes = count(f->rdInt16());
          for (int d = 0; d < dashes; ++d) {
            requireNext(f, 49);
            l.m_dashes.append(f->rdDouble());
          }
          m_lines.append(l);
        }
        return true;
      }
      // Noted as read, since dxfOutFields writes the pixel size just when this note is there.
      case 47: m_pixelSize = f->rdDouble(); noteField(m_read, 47); return true;
      case 98: {
        const int n = count(f->rdInt32());
        // The seeds must be taken here: a 10 left to the switch would overwrite the elevation.
        for (int i = 0; i < n && next(f, 10); ++i)
          m_seeds.append(f->rdPoint2d());
        return true;
      }
      case 450: m_gradient = f->rdInt32() != 0; return true;
      case 451: f->rdInt32(); return true;
      case 452: m_gradientOneColor = f->rdInt32() != 0; return true;
      case 453: f->rdInt32(); return true;
      case 460: m_gradientAngle = f->rdDouble(); return true;
      case 461: m_gradientShift = f->rdDouble(); return true;
      case 462: m_gradientTint = f->rdDouble(); return true;
      case 463:
        // Each colour starts with its value; its index and true colour follow.
        if (m_gradientColors.size() >= 2)
          throw OdError(eBadDxfFile);
        m_gradientValues.append(f->rdDouble());
        m_gradientColors.append(OdCmColor());
        return true;
      case 63:
        // A 63 ahead of the first 463 belongs to no gradient colour, so it is left untaken; the
        // same goes for 421.
        if (m_gradientColors.empty())
          return false;
        m_gradientColors.last().setColorIndex(f->rdInt16());
        return true;
      case 421: {
        if (m_gradientColors.empty())
          return false;
        const OdUInt32 rgb = OdUInt32(f->rdInt32());
        OdCmColor& c = m_gradientColors.last();
        // Taken before setRGB replaces the colour. When 63 gave 5 and 421 gives 0x0000FF, the
        // palette's own blue for 5, the colour goes back to index 5; a true colour that differs
        // from the palette's stays as RGB.
        const OdInt16 index = c.isByACI() ? c.colorIndex() : OdInt16(0);
        c.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
        // A colour given by index keeps it: the true colour is its palette's.
        if (index > 0 && index < 256 && paletteRGB(index) == (rgb & 0xFFFFFF))
          c.setColorIndex(index);
        return true;
      }
      case 470: m_gradientName = f->rdString(); return true;
      }
      return false;
    });
  } catch (const OdError& e) {
    // Fields read before the error keep their new values.
    return e.code();
  }
  return eOk;
}

void OdDbHatch::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbHatch");
  f->wrPoint3d(10, OdGePoint3d(0, 0, m_elevation));
  f->wrVector3d(210, m_normal);
  // A gradient is filed as a solid fill with the gradient's items: the
  // pattern it may keep in memory is no part of the file.
  const bool solid = m_solid || m_gradient;
  f->wrString(2, m_gradient ? OdString(L"SOLID") : m_patternName);
  f->wrInt16(70, solid ? 1 : 0);
  f->wrInt16(71, m_associative ? 1 : 0);
  f->wrInt32(91, OdInt32(m_loops.size()));
  for (const Loop& l : m_loops) {
    f->wrInt32(92, l.type);
    if (l.polyline) {
      f->wrInt16(72, l.hasBulges ? 1 : 0);
      f->wrInt16(73, l.closed ? 1 : 0);
      f->wrInt32(93, OdInt32(l.vertices.size()));
      for (unsigned i = 0; i < l.vertices.size(); ++i) {
        f->wrPoint2d(10, l.vertices[i]);
        // The bulges go out just when one of them counts; dxfInLoop puts a zero where a 42 is
        // absent.
        if (l.hasBulges)
          f->wrDouble(42, i < l.bulges.size() ? l.bulges[i] : 0.0);
      }
    } else {
      f->wrInt32(93, OdInt32(l.edges.size()));
      for (const auto& e : l.edges)
        dxfOutEdge(f, e.get());
    }
    f->wrInt32(97, OdInt32(l.ids.size()));
    for (const OdDbObjectId& id : l.ids)
      f->wrObjectId(330, id);
  }
  f->wrInt16(75, m_style);
  f->wrInt16(76, m_gradient ? OdInt16(kPreDefined) : m_patternType);
  // Tests solid, not m_solid, so that a gradient leaves out the angle, scale and lines it still
  // holds in memory.
  if (!solid) {
    f->wrAngle(52, m_patternAngle);
    f->wrDouble(41, m_patternScale);
    f->wrInt16(77, m_patternDouble ? 1 : 0);
    f->wrInt16(78, OdInt16(m_lines.size()));
    for (const OdHatchPatternLine& l : m_lines) {
      f->wrAngle(53, l.m_dLineAngle);
      f->wrDouble(43, l.m_basePoint.x);
      f->wrDouble(44, l.m_basePoint.y);
      f->wrDouble(45, l.m_patternOffset.x);
      f->wrDouble(46, l.m_patternOffset.y);
      f->wrInt16(79, OdInt16(l.m_dashes.size()));
      for (double d : l.m_dashes)
        f->wrDouble(49, d);
    }
  }
  if (fieldRead(m_read, 47))
    f->wrDouble(47, m_pixelSize);
  f->wrInt32(98, OdInt32(m_seeds.size()));
  for (const OdGePoint2d& p : m_seeds)
    f->wrPoint2d(10, p);
  if (!m_gradient)
    return;
  // Other readers take these items in this order, at the subclass's end.
  f->wrInt32(450, 1);
  f->wrInt32(451, 0);
  f->wrDouble(460, m_gradientAngle);
  f->wrDouble(461, m_gradientShift);
  f->wrInt32(452, m_gradientOneColor ? 1 : 0);
  f->wrDouble(462, m_gradientTint);
  f->wrInt32(453, OdInt32(m_gradientColors.size()));
  for (unsigned i = 0; i < m_gradientColors.size(); ++i) {
    const OdCmColor& c = m_gradientColors[i];
    // A missing value falls back to the colour's position: 0 for the first and 1 for the second,
    // the same ends as a new gradient has.
    f->wrDouble(463, i < m_gradientValues.size() ? m_gradientValues[i] : double(i));
    OdUInt32 rgb = c.rgb();
    // An indexed colour goes out as its index and its palette's true colour. dxfInFields knows
    // this pair by the match and restores the index.
    if (c.isByACI() && c.colorIndex() > 0 && c.colorIndex() < 256) {
      f->wrInt16(63, c.colorIndex());
      rgb = paletteRGB(c.colorIndex());
    }
    f->wrInt32(421, OdInt32(rgb & 0xFFFFFF));
  }
  f->wrString(470, m_gradientName);
}

namespace {
// Leads with the curve's OdGe type, where DXF uses the edge types of OdDbHatch; rdEdge chooses by
// that number. Each case must list its items just as rdEdge takes them.
void wrEdge(OdDbDwgFiler* f, const OdGeCurve2d* e)
{
  f->wrInt16(OdInt16(e->type()));
  switch (e->type()) {
  case OdGe::kLineSeg2d: {
    const OdGeLineSeg2d* l = static_cast<const OdGeLineSeg2d*>(e);
    wrAll(f, l->startPoint(), l->endPoint());
    break;
  }
  case OdGe::kCircArc2d: {
    const OdGeCircArc2d* a = static_cast<const OdGeCircArc2d*>(e);
    wrAll(f, a->center(), a->radius(), a->startAng(), a->endAng(), a->refVec(), a->isClockWise());
    break;
  }
  case OdGe::kEllipArc2d: {
    const OdGeEllipArc2d* a = static_cast<const OdGeEllipArc2d*>(e);
    wrAll(f, a->center(), a->majorAxis(), a->minorAxis(), a->majorRadius(), a->minorRadius(), a->startAng(),
          a->endAng());
    break;
  }
  case OdGe::kNurbCurve2d: {
    const OdGeNurbCurve2d* s = static_cast<const OdGeNurbCurve2d*>(e);
    std::vector<double> k(s->knots().begin(), s->knots().end()), w(s->weights().begin(), s->weights().end());
    std::vector<OdGePoint2d> p(s->controlPoints().begin(), s->controlPoints().end()),
      fit(s->fitPoints().begin(), s->fitPoints().end());
    // The flags travel along, so a later DXF still gets the same optional items as the file the
    // spline came from.
    wrAll(f, OdInt32(s->degree()), s->isPeriodic(), k, p, w, fit, s->startTangent(), s->endTangent(),
          OdInt32(splineItems(e)));
    break;
  }
  default:
    break;
  }
}

// An unknown type throws, because the extent of its data cannot be known and the items after it
// could not be found.
std::shared_ptr<OdGeCurve2d> rdEdge(OdDbDwgFiler* f)
{
  switch (f->rdInt16()) {
  case OdGe::kLineSeg2d: {
    OdGePoint2d a, b;
    rdAll(f, a, b);
    return std::make_shared<OdGeLineSeg2d>(a, b);
  }
  case OdGe::kCircArc2d: {
    OdGePoint2d c;
    double r, s, e;
    OdGeVector2d ref;
    bool cw;
    rdAll(f, c, r, s, e, ref, cw);
    return std::make_shared<OdGeCircArc2d>(c, r, s, e, ref, cw);
  }
  case OdGe::kEllipArc2d: {
    OdGePoint2d c;
    OdGeVector2d x, y;
    double rx, ry, s, e;
    rdAll(f, c, x, y, rx, ry, s, e);
    return std::make_shared<OdGeEllipArc2d>(c, x, y, rx, ry, s, e);
  }
  case OdGe::kNurbCurve2d: {
    OdInt32 degree, items;
    bool periodic;
    std::vector<double> k, w;
    std::vector<OdGePoint2d> p, fit;
    OdGeVector2d st, et;
    rdAll(f, degree, periodic, k, p, w, fit, st, et, items);
    auto s = std::make_shared<SplineFileItems>(degree, OdGeDoubleArray(k.begin(), k.end()),
                                               OdGePoint2dArray(p.begin(), p.end()),
                                               OdGeDoubleArray(w.begin(), w.end()), periodic);
    s->setFitData(OdGePoint2dArray(fit.begin(), fit.end()), st, et);
    s->items = items;
    return s;
  }
  }
  throw OdError(eInvalidFiler);
}
} // namespace

// Takes the items in the very order in which dwgOutFields puts them. No codes mark them, so a
// change of order or type on one side alone would shift all that follows. This form also holds
// what the DXF leaves out: the pattern space, the origin and the gradient type.
OdResult OdDbHatch::dwgInFields(OdDbDwgFiler* f)
{
  OdResult res = OdDbEntity::dwgInFields(f);
  rdAll(f, m_normal, m_elevation, m_patternName, m_solid, m_associative, m_style, m_patternType, m_patternAngle,
        m_patternScale, m_patternSpace, m_patternDouble, m_pixelSize, m_origin, m_gradient);
  std::vector<OdGePoint2d> seeds;
  rd(f, seeds);
  m_seeds.assign(seeds.begin(), seeds.end());
  const OdInt32 lines = f->rdInt32();
  m_lines.clear();
  for (OdInt32 i = 0; i < lines; ++i) {
    OdHatchPatternLine l;
    std::vector<double> dashes;
    rdAll(f, l.m_dLineAngle, l.m_basePoint, l.m_patternOffset, dashes);
    l.m_dashes.assign(dashes.begin(), dashes.end());
    m_lines.append(l);
  }
  const OdInt32 loops = f->rdInt32();
  m_loops.clear();
  for (OdInt32 i = 0; i < loops; ++i) {
    Loop l;
    std::vector<OdGePoint2d> v;
    std::vector<double> b;
    std::vector<OdDbObjectId> ids;
    // Both kinds of loop share this record: an edge loop has no vertices or bulges, and a polyline
    // loop has an edge count of zero.
    rdAll(f, l.type, l.polyline, l.hasBulges, l.closed, v, b, ids);
    l.vertices.assign(v.begin(), v.end());
    l.bulges.assign(b.begin(), b.end());
    l.ids.assign(ids.begin(), ids.end());
    const OdInt32 edges = f->rdInt32();
    for (OdInt32 e = 0; e < edges; ++e)
      l.edges.push_back(rdEdge(f));
    m_loops.push_back(std::move(l));
  }
  // Carries the notes on optional DXF fields, so dxfOutFields still knows after a DWG trip whether
  // to write the pixel size.
  std::vector<OdInt16> read;
  rd(f, read);
  m_read = read;
  std::vector<OdCmColor> colors;
  std::vector<double> values;
  rdAll(f, m_gradientType, m_gradientName, m_gradientAngle, m_gradientShift, m_gradientOneColor, m_gradientTint,
        colors, values);
  m_gradientColors.assign(colors.begin(), colors.end());
  m_gradientValues.assign(values.begin(), values.end());
  return res;
}

void OdDbHatch::dwgOutFields(OdDbDwgFiler* f) const
{
  OdDbEntity::dwgOutFields(f);
  wrAll(f, m_normal, m_elevation, m_patternName, m_solid, m_associative, m_style, m_patternType, m_patternAngle,
        m_patternScale, m_patternSpace, m_patternDouble, m_pixelSize, m_origin, m_gradient);
  wr(f, std::vector<OdGePoint2d>(m_seeds.begin(), m_seeds.end()));
  f->wrInt32(OdInt32(m_lines.size()));
  for (const OdHatchPatternLine& l : m_lines)
    wrAll(f, l.m_dLineAngle, l.m_basePoint, l.m_patternOffset, std::vector<double>(l.m_dashes.begin(), l.m_dashes.end()));
  f->wrInt32(OdInt32(m_loops.size()));
  for (const Loop& l : m_loops) {
    wrAll(f, l.type, l.polyline, l.hasBulges, l.closed, std::vector<OdGePoint2d>(l.vertices.begin(), l.vertices.end()),
          std::vector<double>(l.bulges.begin(), l.bulges.end()),
          std::vector<OdDbObjectId>(l.ids.begin(), l.ids.end()));
    f->wrInt32(OdInt32(l.edges.size()));
    for (const auto& e : l.edges)
      wrEdge(f, e.get());
  }
  wr(f, m_read);
  wrAll(f, m_gradientType, m_gradientName, m_gradientAngle, m_gradientShift, m_gradientOneColor, m_gradientTint,
        std::vector<OdCmColor>(m_gradientColors.begin(), m_gradientColors.end()),
        std::vector<double>(m_gradientValues.begin(), m_gradientValues.end()));
}

OdResult OdDbHatch::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // Reset first, so a failure leaves an empty box and not the caller's old one.
  extents = OdGeExtents3d();
  const OdGeExtents2d box = loopsExtents();
  if (!box.isValidExtents())
    return eInvalidExtents;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  const OdGePoint2d lo = box.minPoint(), hi = box.maxPoint();
  const OdGePoint2d corners[4] = {lo, hi, OdGePoint2d(lo.x, hi.y), OdGePoint2d(hi.x, lo.y)};
  // With a tilted normal any corner may be the outermost along a world axis, so all four are
  // carried over. For a turned plane the result can be larger than the tightest box round the
  // boundary.
  for (const OdGePoint2d& c : corners)
    extents.addPoint(toWorld * OdGePoint3d(c.x, c.y, m_elevation));
  return eOk;
}

OdResult OdDbHatch::transformBy(const OdGeMatrix3d& xform)
{
  // Moves within the hatch's plane: the loops, seeds and pattern follow.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  // Read from right to left: plane to world, the transform itself, and back to the plane. The
  // product works directly on the loops' own coordinates.
  const OdGeMatrix3d inPlane = OdGeMatrix3d::worldToPlane(m_normal) * xform * toWorld;
  const OdGeVector3d z = inPlane * OdGeVector3d(0, 0, 1);
  const OdGeVector3d x = inPlane * OdGeVector3d(1, 0, 0), y = inPlane * OdGeVector3d(0, 1, 0);
  // The normal must stay as it is, and the plane's axes must keep their length and right angle.
  // The determinant keeps mirrors out: x = (-1, 0) with y = (0, 1) gives -1. As the normal does
  // not change, m_normal needs no update; a transform that fails here is refused before anything
  // is altered.
  const bool rigid = std::fabs(z.x) < 1e-12 && std::fabs(z.y) < 1e-12 && std::fabs(z.z - 1) < 1e-12 &&
                     std::fabs(x.length() - 1) < 1e-12 && std::fabs(y.length() - 1) < 1e-12 &&
                     std::fabs(x.x * y.x + x.y * y.y) < 1e-12 && x.x * y.y - x.y * y.x > 0;
  if (!rigid)
    return eNotImplementedYet;
  assertWriteEnabled();
  // The image of the x axis shows the angle: (0, 1) means a quarter turn.
  const double turn = std::atan2(x.y, x.x);
  // The product with a zero vector adds nothing, which leaves the translation. Its z runs along
  // the normal and goes to the elevation; its x and y act through move.
  const OdGeVector3d shift = inPlane * OdGeVector3d(0, 0, 0) + inPlane.translation();
  m_elevation += shift.z;
  auto move = [&](const OdGePoint2d& p) {
    const OdGePoint3d q = inPlane * OdGePoint3d(p.x, p.y, 0);
    return OdGePoint2d(q.x, q.y);
  };
  auto turnVec = [&](const OdGeVector2d& v) { return rotated(v, turn); };
  for (Loop& l : m_loops) {
    for (OdGePoint2d& p : l.vertices)
      p = move(p);
    for (auto& e : l.edges) {
      switch (e->type()) {
      case OdGe::kLineSeg2d: {
        auto* s = static_cast<OdGeLineSeg2d*>(e.get());
        s->set(move(s->startPoint()), move(s->endPoint()));
        break;
      }
      case OdGe::kCircArc2d: {
        auto* a = static_cast<OdGeCircArc2d*>(e.get());
        // The new arc is complete before the assignment lets go of the old one that a points to.
        // The angles stay, because they count from the reference vector, and that is turned.
        e = std::make_shared<OdGeCircArc2d>(move(a->center()), a->radius(), a->startAng(), a->endAng(),
                                            turnVec(a->refVec()), a->isClockWise());
        break;
      }
      case OdGe::kEllipArc2d: {
        auto* a = static_cast<OdGeEllipArc2d*>(e.get());
        e = std::make_shared<OdGeEllipArc2d>(move(a->center()), turnVec(a->majorAxis()), turnVec(a->minorAxis()),
                                             a->majorRadius(), a->minorRadius(), a->startAng(), a->endAng());
        break;
      }
      case OdGe::kNurbCurve2d: {
        auto* s = static_cast<OdGeNurbCurve2d*>(e.get());
        OdGePoint2dArray p, fit;
        for (const OdGePoint2d& q : s->controlPoints())
          p.append(move(q));
        for (const OdGePoint2d& q : s->fitPoints())
          fit.append(move(q));
        // Knots and weights are unaffected by a turn and a shift, so they are carried over as they
        // are. The flags have to be copied by hand, and e is replaced last, since s points to the
        // curve it holds.
        auto moved = std::make_shared<SplineFileItems>(s->degree(), s->knots(), p, s->weights(), s->isPeriodic());
        moved->setFitData(fit, turnVec(s->startTangent()), turnVec(s->endTangent()));
        moved->items = splineItems(s);
        e = moved;
        break;
      }
      default:
        break;
      }
    }
  }
  for (OdGePoint2d& p : m_seeds)
    p = move(p);
  m_origin = move(m_origin);
  for (OdHatchPatternLine& l : m_lines) {
    // The base point is a place, so it takes both turn and shift; the offset is a step between
    // lines and just turns.
    const OdGePoint2d b = move(OdGePoint2d(l.m_basePoint.x, l.m_basePoint.y));
    l.m_basePoint = OdGeVector2d(b.x, b.y);
    l.m_patternOffset = turnVec(l.m_patternOffset);
    l.m_dLineAngle += turn;
  }
  // Kept in step with the lines, so that a later setPatternAngle works out its difference from the
  // angle they really have.
  m_patternAngle += turn;
  return eOk;
}
