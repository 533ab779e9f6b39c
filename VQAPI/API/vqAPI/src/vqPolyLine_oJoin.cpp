// The polyline's edits beyond its own vertices: splitting it in two,
// fitting a curve or spline and taking the fit away, and joining a line, an
// arc or another polyline onto one of its ends. A change of form (fitting
// needs the old-style polyline, Decurve and the polyline join give back the
// lightweight one) keeps the object id, the handle and the API object.
#include "vqPolyLine_o.h"
#include "vqCircleArc_o.h"
#include "vqDocument_o.h"
#include "vqLine_o.h"
#include <CJxDatabase.h>
#include <OdDb2dVertex.h>
#include <OdDbArc.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdError.h>
#include <OdGeContext.h>
#include <cmath>

namespace {

// A full turn in radians, used to bring a negative arc sweep into the positive range.
const double kTwoPi = 6.283185307179586;

// True for vertices that were drawn or that serve as spline control points, false for the points a
// fit generates. Split advances its vertex index only on these, so an index means the same with or
// without a fit.
bool isPlacedVertex(OdDb2dVertex const& v)
{
  const OdDb::Vertex2dType t = v.vertexType();
  return t == OdDb::k2dVertex || t == OdDb::k2dSplineCtlVertex;
}

// Makes an old-style polyline (open for write) lightweight under its id:
// straightened, simple, then converted.
OdDbPolylinePtr toLightweight(OdDb2dPolyline* old)
{
  // The fit has to go first: straightening drops the generated vertices, so that only the placed
  // ones reach the lightweight polyline.
  old->straighten();
  old->convertToPolyType(OdDb::k2dSimplePoly);
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  OdDbEntity* source = old;
  // With true the new polyline takes over the id of the old one, so the pointer passed in must not
  // be used after this call. Callers carry on with the object reopened from the id.
  if (light->convertFrom(source, true) != eOk)
    return OdDbPolylinePtr();
  return OdDbPolyline::cast(light->objectId().openObject(OdDb::kForWrite).get());
}

// One vertex of a lightweight polyline. The bulge and the two widths describe the segment that
// leaves this vertex, not the one that arrives; the bulge is the tangent of a quarter of the arc's
// angle, 0 for a straight segment.
struct Vertex {
  OdGePoint2d point;
  double bulge = 0, start = 0, end = 0;
};

// Takes a copy, so the polyline can be cut down or erased afterwards without losing the data.
std::vector<Vertex> verticesOf(OdDbPolyline const& p)
{
  std::vector<Vertex> out(p.numVerts());
  for (unsigned i = 0; i < p.numVerts(); ++i) {
    p.getPointAt(i, out[i].point);
    out[i].bulge = p.getBulgeAt(i);
    p.getWidthsAt(i, out[i].start, out[i].end);
  }
  return out;
}

} // namespace

// Gives the old-style polyline under the id, open for write. One that is old-style already comes
// back unchanged; a lightweight one is converted and replaced under the same id. A null id, an
// object that can't be opened, any other type or a failed conversion gives a null pointer.
OdDb2dPolylinePtr vqPolyLine_o::ConvertTo2D(OdDbObjectId const& id)
{
  if (id.isNull())
    return OdDb2dPolylinePtr();
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (object.isNull())
    return OdDb2dPolylinePtr();
  if (OdDb2dPolyline* old = OdDb2dPolyline::cast(object.get()).get())
    return old;
  OdDbPolyline* light = OdDbPolyline::cast(object.get()).get();
  if (!light)
    return OdDb2dPolylinePtr();
  OdDb2dPolylinePtr old = OdDb2dPolyline::createObject();
  if (light->convertTo(old.get(), true) != eOk)
    return OdDb2dPolylinePtr();
  // The reference to the former object is dropped before the id is opened again, which then yields
  // the old-style polyline that has taken its place.
  object.release();
  return OdDb2dPolyline::cast(id.openObject(OdDb::kForWrite).get());
}

// The vertex at vertexIndex ends up in both pieces: with 5 vertices and index 2 the source keeps
// 0, 1, 2 and the new piece gets 2, 3, 4. Returns 0 for refused input or a kit error. Without an
// open layout block it returns 1 while *result stays false, so callers must look at both.
int vqPolyLine_o::Split(long vertexIndex, vqPolyLine** piece, bool* result)
{
  if (!piece || !result)
    return 0;
  *piece = nullptr;
  *result = false;
  // At index 0 the source would be left with a single vertex.
  if (vertexIndex <= 0)
    return 0;
  try {
    OdDbCurvePtr c = curve(true);
    if (c.isNull() || !c->isWriteEnabled())
      return 0;
    OdDbPolyline* light = OdDbPolyline::cast(c.get()).get();
    OdDb2dPolyline* old = OdDb2dPolyline::cast(c.get()).get();
    if (!light && !old)
      return 0;
    const std::vector<OdDbObjectId> placed = old ? vertices(*old, true) : std::vector<OdDbObjectId>();
    const long count = light ? long(light->numVerts()) : long(placed.size());
    // Both pieces keep two vertices at least.
    if (vertexIndex > count - 2)
      return 0;
    vqDocument_o* doc = GetvqDoc();
    CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
    OdDbBlockTableRecordPtr layout =
      db ? OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject(OdDb::kForWrite).get())
         : OdDbBlockTableRecordPtr();
    if (layout.isNull())
      return 1;
    doc->StartUndoRecord(CJxString(L"Split"));
    OdDbObjectId newId;
    if (light) {
      OdDbPolylinePtr cut = OdDbPolyline::createObject();
      cut->setDatabaseDefaults(db, true);
      cut->setPropertiesFrom(light, true);
      cut->setConstantWidth(light->getConstantWidth());
      // The piece lies in the source's plane, at its height and thickness.
      cut->setElevation(light->elevation());
      cut->setThickness(light->thickness());
      cut->setNormal(light->normal());
      const std::vector<Vertex> v = verticesOf(*light);
      unsigned k = 0;
      for (size_t i = size_t(vertexIndex); i < v.size(); ++i)
        cut->addVertexAt(k++, v[i].point, v[i].bulge, v[i].start, v[i].end);
      // In a closed polyline the segment from the last vertex back to the first belongs to the new
      // piece. Since both pieces end up open, it needs a copy of vertex 0 as its end: a closed
      // square cut at 2 gives 0, 1, 2 and 2, 3, 0. The bulge of that segment came along with the
      // last vertex.
      if (light->isClosed())
        cut->addVertexAt(k, v[0].point, v[0].bulge, v[0].start, v[0].end);
      cut->setClosed(false);
      cut->setPlinegen(light->hasPlinegen());
      newId = layout->appendOdDbEntity(cut.get());
      // Removing from the end keeps the remaining indices valid. It stops at vertexIndex + 1
      // vertices, so the split vertex stays as the source's new end.
      while (light->numVerts() > unsigned(vertexIndex) + 1)
        light->removeVertexAt(light->numVerts() - 1);
      // Left closed, the source would gain a segment from the split vertex back to its start.
      light->setClosed(false);
    } else {
      OdDb2dPolylinePtr cut = OdDb2dPolyline::createObject();
      cut->setDatabaseDefaults(db, true);
      cut->setPropertiesFrom(old, true);
      cut->setPolyType(old->polyType());
      cut->setElevation(old->elevation());
      cut->setThickness(old->thickness());
      cut->setNormal(old->normal());
      std::vector<OdDbObjectId> above;
      long running = 0;
      // running is the number of placed vertices passed so far. It is raised only after the tests,
      // so with plain vertices and index 2 the vertex 2 is copied and kept, while 3 and 4 are
      // copied and also noted for erasing.
      for (OdDbObjectId const& id : vertices(*old, false)) {
        OdDb2dVertexPtr v = OdDb2dVertex::cast(id.openObject().get());
        if (v.isNull())
          continue;
        if (running >= vertexIndex) {
          // The source still owns the vertex, so the piece gets a clone.
          cut->appendVertex(OdDb2dVertex::cast(v->clone()).get());
          if (running > vertexIndex)
            above.push_back(id);
        }
        if (isPlacedVertex(*v))
          ++running;
      }
      // As in the lightweight case, the closing segment needs a copy of the first vertex as its
      // end.
      if (old->isClosed() && !placed.empty()) {
        OdDb2dVertexPtr first = OdDb2dVertex::cast(placed.front().openObject().get());
        cut->appendVertex(OdDb2dVertex::cast(first->clone()).get());
      }
      if (old->isLinetypeGenerationOn())
        cut->setLinetypeGenerationOn();
      else
        cut->setLinetypeGenerationOff();
      // The new piece is in the drawing before a vertex leaves the source;
      // the vertices go within the one "Split" record, so that a single
      // undo gives the whole polyline back and takes the piece away.
      newId = layout->appendOdDbEntity(cut.get());
      for (OdDbObjectId const& id : above)
        if (OdDbObjectPtr v = id.openObject(OdDb::kForWrite))
          v->erase(true);
      old->makeOpen();
    }
    *piece = vqDocument_o::getVqObject<vqPolyLine_o>(newId, doc);
    *result = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

namespace {

// Shared body of Fit and Spline. The undo record starts before the conversion, so that the change
// of form and the fit are undone together. *result turns true only once the fitting call has
// returned without an exception.
template <class Fitting>
int fitBy(vqPolyLine_o& polyline, bool* result, wchar_t const* label, Fitting fitting)
{
  if (!result)
    return 0;
  *result = false;
  if (vqDocument_o* doc = polyline.GetvqDoc())
    doc->StartUndoRecord(CJxString(label));
  try {
    OdDb2dPolylinePtr old = vqPolyLine_o::ConvertTo2D(polyline.GetObjectId());
    if (old.isNull())
      return 0;
    fitting(*old);
    *result = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

} // namespace

int vqPolyLine_o::Fit(bool* result)
{
  // A curve fit runs arcs through the vertices.
  return fitBy(*this, result, L"PolylineFit", [](OdDb2dPolyline& p) { p.curveFit(); });
}

int vqPolyLine_o::Spline(bool* result)
{
  // Here the vertices become control points, which the curve generally passes by rather than
  // through.
  return fitBy(*this, result, L"PolylineSpline", [](OdDb2dPolyline& p) { p.splineFit(); });
}

// Works on old-style polylines only. A lightweight one carries no fit and gives 0, and so does a
// second call, since the first leaves a lightweight polyline behind.
int vqPolyLine_o::Decurve(bool* result)
{
  if (!result)
    return 0;
  *result = false;
  try {
    OdDbCurvePtr c = curve(true);
    OdDb2dPolyline* old = OdDb2dPolyline::cast(c.get()).get();
    if (!old || !old->isWriteEnabled())
      return 0;
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString(L"Decurve"));
    if (toLightweight(old).isNull())
      return 0;
    *result = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

namespace {

// Where the joined entity meets the polyline: its new vertex's end of the
// polyline and whether the new segment runs from the entity's start to its
// end. None: -1.
enum Meet { kNone = -1, kEndFromStart, kEndFromEnd, kStartFromStart, kStartFromEnd };

// p0 and p1 are the polyline's start and end, s and e those of the entity. The polyline's end is
// tried first, so an entity that touches both ends is added after the last vertex. Example: a
// polyline from (0,0) to (10,0) and a line from (10,0) to (10,5) give kEndFromStart, with (10,5)
// as the new last vertex.
Meet meeting(OdGePoint3d const& p0, OdGePoint3d const& p1, OdGePoint3d const& s, OdGePoint3d const& e)
{
  if (p1.isEqualTo(s, OdGeContext::gTol))
    return kEndFromStart; // new last vertex e
  if (p1.isEqualTo(e, OdGeContext::gTol))
    return kEndFromEnd; // new last vertex s
  if (p0.isEqualTo(s, OdGeContext::gTol))
    return kStartFromStart; // new first vertex e
  if (p0.isEqualTo(e, OdGeContext::gTol))
    return kStartFromEnd; // new first vertex s
  return kNone;
}

} // namespace

// The common body of the line and arc joins: the segment's bulge for the
// new segment in the direction from the entity's start to its end.
static int joinPiece(vqPolyLine_o& self, OdDbCurve* piece, double forwardBulge, wchar_t const* label, bool* result)
{
  // A closed polyline has no free end to join to and is refused.
  OdDbCurvePtr c = OdDbCurve::cast(self.GetObjectPtr(true, false).get());
  if (c.isNull() || !c->isWriteEnabled() || c->isClosed())
    return 0;
  OdGePoint3d s, e;
  if (piece->getStartPoint(s) != eOk || piece->getEndPoint(e) != eOk)
    return 0;
  vqDocument_o* doc = self.GetvqDoc();
  if (OdDbPolyline* light = OdDbPolyline::cast(c.get()).get()) {
    OdGePoint3d p0, p1;
    light->getStartPoint(p0);
    light->getEndPoint(p1);
    if (doc)
      doc->StartUndoRecord(CJxString(label));
    const Meet m = meeting(p0, p1, s, e);
    if (m == kNone)
      return 0;
    const unsigned n = light->numVerts();
    switch (m) {
    case kEndFromStart:
      light->addVertexAt(n, OdGePoint2d(e.x, e.y));
      // The bulge belongs to the vertex where a segment begins, here the former last one: with 3
      // vertices the new one gets index 3 and the bulge goes to index 2.
      light->setBulgeAt(n - 1, forwardBulge);
      break;
    case kEndFromEnd:
      light->addVertexAt(n, OdGePoint2d(s.x, s.y));
      // The new segment runs from the entity's end to its start, so the arc turns the other way
      // and the sign flips.
      light->setBulgeAt(n - 1, -forwardBulge);
      break;
    case kStartFromStart:
      light->addVertexAt(0, OdGePoint2d(e.x, e.y));
      // The new first vertex e begins the segment, which runs on to s, against the entity's
      // direction; hence the minus.
      light->setBulgeAt(0, -forwardBulge);
      break;
    default:
      light->addVertexAt(0, OdGePoint2d(s.x, s.y));
      // From s to e, the entity's own direction, so the bulge keeps its sign.
      light->setBulgeAt(0, forwardBulge);
      break;
    }
  } else if (OdDb2dPolyline* old = OdDb2dPolyline::cast(c.get()).get()) {
    std::vector<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = old->vertexIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    if (ids.empty())
      return 0;
    OdDb2dVertexPtr first = OdDb2dVertex::cast(ids.front().openObject(OdDb::kForWrite).get());
    OdDb2dVertexPtr last = OdDb2dVertex::cast(ids.back().openObject(OdDb::kForWrite).get());
    const Meet m = meeting(first->position(), last->position(), s, e);
    if (m == kNone)
      return 0;
    OdDb2dVertexPtr added = OdDb2dVertex::createObject();
    if (doc && doc->GetJxDatabase())
      added->setDatabaseDefaults(doc->GetJxDatabase(), true);
    const bool atEnd = m == kEndFromStart || m == kEndFromEnd;
    // The new vertex is the end of the entity that does not touch the polyline.
    added->setPosition(m == kEndFromStart || m == kStartFromStart ? e : s);
    if (atEnd) {
      // Same rule as for the lightweight polyline: at the end the former last vertex carries the
      // bulge, at the start the added one does.
      last->setBulge(m == kEndFromStart ? forwardBulge : -forwardBulge);
      old->appendVertex(added.get());
    } else {
      added->setBulge(m == kStartFromEnd ? forwardBulge : -forwardBulge);
      if (doc)
        doc->StartUndoRecord(CJxString());
      // A null id as the position puts the vertex before all the others.
      old->insertVertexAt(OdDbObjectId(), added.get());
    }
  } else {
    return 0;
  }
  // The joined entity goes only after its segment is in the polyline; the returns above leave it
  // in the drawing.
  piece->erase(true);
  *result = true;
  return 1;
}

int vqPolyLine_o::JoinLine(vqLine* line, bool* result)
{
  if (!result)
    return 0;
  *result = false;
  // The cast also turns a null argument into a null pointer, so the next test covers both that and
  // a foreign implementation.
  vqLine_o* other = dynamic_cast<vqLine_o*>(line);
  if (!other)
    return 0;
  try {
    OdDbLinePtr kit = OdDbLine::cast(other->GetObjectPtr(true, false).get());
    if (kit.isNull() || !kit->isWriteEnabled())
      return 0;
    return joinPiece(*this, kit.get(), 0.0, L"JoinLine", result);
  } catch (const OdError&) {
    return 0;
  }
}

int vqPolyLine_o::JoinCircleArc(vqCircleArc* arc, bool* result)
{
  if (!result)
    return 0;
  *result = false;
  vqCircleArc_o* other = dynamic_cast<vqCircleArc_o*>(arc);
  if (!other)
    return 0;
  try {
    OdDbArcPtr kit = OdDbArc::cast(other->GetObjectPtr(true, false).get());
    if (kit.isNull() || !kit->isWriteEnabled())
      return 0;
    // An arc runs counterclockwise from its start angle to its end angle, so one that crosses zero
    // gives a negative difference. From 270 to 90 degrees it is -180, which becomes 180 after
    // adding a full turn.
    double theta = kit->endAngle() - kit->startAngle();
    if (theta < 0)
      theta += kTwoPi;
    // Bulge of the arc from start to end, positive for counterclockwise: a half circle gives
    // tan(45°) = 1, a quarter circle about 0.414.
    return joinPiece(*this, kit.get(), std::tan(theta / 4), L"JoinCircleArc", result);
  } catch (const OdError&) {
    return 0;
  }
}

// This polyline keeps its identity and takes in the other's vertices; the other is erased. Both
// must be open and writable, and old-style ones are made lightweight first, as the join itself
// handles only that form.
int vqPolyLine_o::JoinPolyLine(vqPolyLine* polyline, bool* result)
{
  if (!result)
    return 0;
  *result = false;
  vqPolyLine_o* other = dynamic_cast<vqPolyLine_o*>(polyline);
  // A polyline joined to itself would erase itself. Two temporary
  // polylines both have a null id, so the kit objects are compared.
  if (!other || other == this || (!GetObjectId().isNull() && other->GetObjectId() == GetObjectId()))
    return 0;
  try {
    OdDbCurvePtr a = curve(true);
    if (a.isNull() || !a->isWriteEnabled() || a->isClosed())
      return 0;
    OdDbCurvePtr b = OdDbCurve::cast(other->GetObjectPtr(true, false).get());
    if (b.isNull() || b.get() == a.get() || !b->isWriteEnabled() || b->isClosed())
      return 0;
    OdDbPolylinePtr la = OdDbPolyline::cast(a.get());
    OdDbPolylinePtr lb = OdDbPolyline::cast(b.get());
    if (la.isNull()) {
      OdDb2dPolyline* old = OdDb2dPolyline::cast(a.get()).get();
      if (!old)
        return 0;
      // From here on la stands for the polyline; a still refers to the object it replaced and
      // isn't used again.
      la = toLightweight(old);
    }
    if (lb.isNull()) {
      OdDb2dPolyline* old = OdDb2dPolyline::cast(b.get()).get();
      if (!old)
        return 0;
      lb = toLightweight(old);
    }
    if (la.isNull() || lb.isNull())
      return 0;
    if (vqDocument_o* doc = GetvqDoc())
      doc->StartUndoRecord(CJxString(L"JoinPolyline"));
    return JoinSimplePolyLineToSimplePolyLine(la, lb, polyline, result) ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}

// Adds B's vertices to the end of A that B touches, reversing B where needed, then erases B. The
// shared vertex is not repeated, so 3 and 4 vertices give 6.
bool vqPolyLine_o::JoinSimplePolyLineToSimplePolyLine(OdSmartPtr<OdDbPolyline> a, OdSmartPtr<OdDbPolyline> b,
                                                      vqPolyLine*, bool* result)
{
  // A width of 0 counts as no constant width; the widths stored at the vertices then apply.
  const double aw = a->getConstantWidth(), bw = b->getConstantWidth();
  OdGePoint3d a0, a1, b0, b1;
  a->getStartPoint(a0);
  a->getEndPoint(a1);
  b->getStartPoint(b0);
  b->getEndPoint(b1);
  const std::vector<Vertex> v = verticesOf(*b);
  const size_t m = v.size();
  // B needs at least one segment; with fewer vertices m - 2 below would also wrap round, being
  // unsigned.
  if (m < 2)
    return false;
  // Ends that don't meet leave both polylines as they are.
  enum { kAfterForwards, kAfterBackwards, kBeforeBackwards, kBeforeForwards, kApart } join = kApart;
  // A's end is tested before its start, so a B that touches both is added at the end.
  if (a1.isEqualTo(b0, OdGeContext::gTol))
    join = kAfterForwards;
  else if (a1.isEqualTo(b1, OdGeContext::gTol))
    join = kAfterBackwards;
  else if (a0.isEqualTo(b0, OdGeContext::gTol))
    join = kBeforeBackwards;
  else if (a0.isEqualTo(b1, OdGeContext::gTol))
    join = kBeforeForwards;
  if (join == kApart)
    return false;
  // A's own segments keep their width: the constant width is cleared first
  // (which drops the vertex widths in the kit), then every vertex takes it.
  if (aw > 0 && aw != bw)
    a->setConstantWidth(0);
  if (aw != 0)
    for (unsigned i = 0; i < a->numVerts(); ++i)
      a->setWidthsAt(i, aw, aw);
  // Segment i of B, forwards or backwards.
  auto segment = [&](size_t i, bool forwards) {
    // Segment i runs from vertex i to i + 1. Backwards, a bulge of 0.5 with widths 1 to 3 becomes
    // -0.5 with widths 3 to 1. The point stays that of vertex i, so callers take the position from
    // v themselves.
    Vertex s = v[i];
    if (!forwards) {
      s.bulge = -s.bulge;
      std::swap(s.start, s.end);
    }
    // B's constant width is written to each of its segments, because A may have a different one.
    if (bw != 0)
      s.start = s.end = bw;
    return s;
  };
  // Changes a vertex A already has: its old end, from which B's first segment now leaves.
  auto set = [&](unsigned at, Vertex const& data) {
    a->setBulgeAt(at, data.bulge);
    a->setWidthsAt(at, data.start, data.end);
  };
  const unsigned n = a->numVerts();
  if (join == kAfterForwards) {
    set(n - 1, segment(0, true));
    for (size_t i = 1; i < m; ++i) {
      // The final vertex begins no segment and keeps its own data. With three vertices in B, A's
      // old end gets segment 0, v[1] gets segment 1 and v[2] its own values.
      const Vertex d = i + 1 < m ? segment(i, true) : v[m - 1];
      a->addVertexAt(a->numVerts(), v[i].point, d.bulge, d.start, d.end);
    }
  } else if (join == kAfterBackwards) {
    set(n - 1, segment(m - 2, false));
    // The test uses i before it is lowered, so the body sees m - 2 down to 0 without the unsigned
    // index wrapping. v[m - 1] is left out because it coincides with A's end.
    for (size_t i = m - 1; i-- > 0;) {
      Vertex d;
      if (i > 0) {
        // Going backwards, the segment leaving vertex i leads to i - 1, which is segment i - 1
        // reversed.
        d = segment(i - 1, false);
      } else {
        // B's first vertex becomes the last of A and begins no segment, so it gets no bulge.
        d.bulge = 0;
        d.start = bw != 0 ? bw : v[m - 1].end;
        d.end = bw != 0 ? bw : v[m - 1].start;
      }
      a->addVertexAt(a->numVerts(), v[i].point, d.bulge, d.start, d.end);
    }
  } else if (join == kBeforeBackwards) {
    // A then begins with B's last vertex, B running backwards into it.
    for (size_t i = 1; i < m; ++i) {
      // Each insertion at 0 pushes the earlier ones along: v[1], then v[2] gives v[2], v[1], A's
      // start. A's former first vertex needs no change, as its own segment still leaves from it.
      const Vertex d = segment(i - 1, false);
      a->addVertexAt(0, v[i].point, d.bulge, d.start, d.end);
    }
  } else {
    // Inserting from m - 2 down to 0 puts B in its own order before A, so the segments are taken
    // forwards; the last of them ends at A's start.
    for (size_t i = m - 1; i-- > 0;) {
      const Vertex d = segment(i, true);
      a->addVertexAt(0, v[i].point, d.bulge, d.start, d.end);
    }
  }
  b->erase(true);
  *result = true;
  return true;
}
