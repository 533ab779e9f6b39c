// Multilines: the geometry of their elements from the style's offsets, the
// scale and the justification, and their filing.
#include "OdDbMline.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include "OdDbMlineStyle.h"
#include "OdDbLine.h"
#include "OdError.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include <algorithm>
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbMline, OdDbEntity, KIT_RX_CREATOR(OdDbMline), L"MLINE", nullptr)

OdDbObjectId OdDbMline::style() const { assertReadEnabled(); return m_styleId; }
double OdDbMline::scale() const { assertReadEnabled(); return m_scale; }
Mline::MlineJustification OdDbMline::justification() const
{
  assertReadEnabled();
  return Mline::MlineJustification(m_justification);
}
bool OdDbMline::closedMline() const { assertReadEnabled(); return (m_flags & 2) != 0; }
bool OdDbMline::supressStartCaps() const { assertReadEnabled(); return (m_flags & 4) != 0; }
bool OdDbMline::supressEndCaps() const { assertReadEnabled(); return (m_flags & 8) != 0; }
OdGeVector3d OdDbMline::normal() const { assertReadEnabled(); return m_normal; }
int OdDbMline::numVertices() const { assertReadEnabled(); return int(m_vertices.size()); }
// The reference shows the live list: appendSeg, removeLastSeg or a filer can invalidate its
// elements, so don't hold it across edits.
const std::vector<OdDbMline::Vertex>& OdDbMline::vertices() const { assertReadEnabled(); return m_vertices; }

OdGePoint3d OdDbMline::vertexAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || index >= int(m_vertices.size()))
    throw OdError(eInvalidIndex);
  return m_vertices[size_t(index)].position;
}

// The stored name belonged to the former style, so it is cleared. recompute then takes the offsets
// from the new style; the distances it stores are copies and do not follow a later change to the
// style by themselves.
void OdDbMline::setStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
  m_styleName = OdString();
  recompute();
}

// NaN and infinities are refused before the object is touched, since they would spread into each
// element distance. Zero and negative scales pass; a negative one puts the elements on the
// opposite side.
void OdDbMline::setScale(double scale)
{
  if (!std::isfinite(scale))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_scale = scale;
  recompute();
}

void OdDbMline::setJustification(Mline::MlineJustification justification)
{
  // The check relies on kTop and kBottom being the lowest and highest values of the enum.
  if (justification < Mline::kTop || justification > Mline::kBottom)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_justification = OdInt16(justification);
  recompute();
}

void OdDbMline::setClosedMline(bool closed)
{
  assertWriteEnabled();
  m_flags = withBits(m_flags, 2, closed);
  recompute();
}

// A zero vector has no direction to normalise, so it is refused; any other length is reduced to 1,
// which the cross products in recompute build on.
void OdDbMline::setNormal(const OdGeVector3d& normal)
{
  if (normal.length() == 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
  recompute();
}

// Adds a vertex, not a whole segment: the first call only sets the start point. All vertices are
// recomputed, because the former last one now has a segment leaving it and may need a new miter.
void OdDbMline::appendSeg(const OdGePoint3d& point)
{
  assertWriteEnabled();
  Vertex v;
  v.position = point;
  m_vertices.push_back(v);
  m_flags = withBits(m_flags, 1, true);
  recompute();
}

void OdDbMline::moveVertexAt(int index, const OdGePoint3d& point)
{
  if (index < 0 || index >= int(m_vertices.size()))
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_vertices[size_t(index)].position = point;
  recompute();
}

// Hands back the removed position through lastPt. Removing the only vertex is allowed; recompute
// then returns at once.
void OdDbMline::removeLastSeg(OdGePoint3d& lastPt)
{
  if (m_vertices.empty())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  lastPt = m_vertices.back().position;
  m_vertices.pop_back();
  recompute();
}

// When the id doesn't open as a multiline style, two elements at 0.5 and -0.5 stand in. A style
// that opens but has no elements gives an empty list, which recompute has to cope with.
std::vector<double> OdDbMline::elementOffsets() const
{
  std::vector<double> offsets;
  OdDbMlineStylePtr styled = OdDbMlineStyle::cast(m_styleId.openObject().get());
  if (!styled.isNull())
    for (const OdDbMlineStyle::Element& e : styled->elements())
      offsets.push_back(e.offset);
  else
    offsets = {0.5, -0.5};
  return offsets;
}

namespace {
// Vectors of length 1e-12 or less give the fallback, so coincident vertices never cause a division
// by zero.
OdGeVector3d unitOr(const OdGeVector3d& v, const OdGeVector3d& fallback)
{
  const double l = v.length();
  return l > 1e-12 ? v / l : fallback;
}
} // namespace

// Rebuilds direction, miter and element distances of each vertex from the positions, normal,
// style, scale and justification. The setters call it after their change. The filers don't, so
// geometry read from a file stays as stored until the first edit, which replaces the line and fill
// values.
void OdDbMline::recompute()
{
  const size_t n = m_vertices.size();
  if (n == 0)
    return;
  const std::vector<double> offsets = elementOffsets();
  // The shift puts the outermost element on the reference line. With offsets 0.5 and -0.5, kTop
  // gives -0.5 and so 0 and -1; kBottom gives 0.5 and so 1 and 0. Any other justification leaves
  // the offsets as they are.
  double shift = 0;
  if (!offsets.empty() && m_justification == Mline::kTop)
    shift = -*std::max_element(offsets.begin(), offsets.end());
  else if (!offsets.empty() && m_justification == Mline::kBottom)
    shift = -*std::min_element(offsets.begin(), offsets.end());
  // Two vertices can't enclose anything, so the closed flag counts only from three up.
  // elementPoints applies the same limit and must stay in step.
  const bool closed = (m_flags & 2) != 0 && n > 2;
  std::vector<OdGeVector3d> dirs(n);
  for (size_t i = 0; i < n; ++i) {
    // The last vertex of an open multiline has no segment leaving it and repeats the direction
    // before it; a single vertex gets the x axis.
    const bool last = i + 1 == n;
    if (!last)
      dirs[i] = m_vertices[i + 1].position - m_vertices[i].position;
    else if (closed)
      dirs[i] = m_vertices[0].position - m_vertices[i].position;
    else
      dirs[i] = n > 1 ? dirs[i - 1] : OdGeVector3d(1, 0, 0);
    // A repeated point takes over the previous direction: (0,0), (5,0), (5,0) gives (1,0)
    // throughout.
    dirs[i] = unitOr(dirs[i], i > 0 ? dirs[i - 1] : OdGeVector3d(1, 0, 0));
  }
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = m_vertices[i];
    v.direction = dirs[i];
    // Normal cross direction points to the left of the segment, seen with the normal towards the
    // viewer. The y axis serves when the direction is parallel to the normal.
    const OdGeVector3d left = unitOr(m_normal.crossProduct(dirs[i]), OdGeVector3d(0, 1, 0));
    OdGeVector3d miter = left;
    // At a corner the miter halves the angle between the left sides of the two segments that meet.
    // The first vertex of an open multiline keeps its plain left side. If the path folds straight
    // back, the two sides cancel and left is used.
    if (i > 0 || closed) {
      const OdGeVector3d before = unitOr(m_normal.crossProduct(dirs[i > 0 ? i - 1 : n - 1]), left);
      if (i > 0 && i + 1 == n && !closed)
        miter = before;
      else
        miter = unitOr(before + left, left);
    }
    v.miter = miter;
    // The element's line lies at its offset from the reference line along
    // the left of the segment; along the miter that is farther.
    const double along = std::max(std::fabs(miter.dotProduct(left)), 1e-6);
    // For a right-angle corner along is about 0.707, so an offset of 0.5 at scale 1 lies about
    // 0.707 along the miter. The floor of 1e-6 keeps the division finite.
    v.lineParams.assign(offsets.size(), std::vector<double>());
    v.fillParams.assign(offsets.size(), std::vector<double>());
    // The first value is the distance along the miter, the one elementPoints uses. The fill lists
    // stay empty but match the line lists in number.
    for (size_t k = 0; k < offsets.size(); ++k)
      v.lineParams[k] = {(offsets[k] + shift) * m_scale / along, 0.0};
  }
}

// Returns one point per vertex, plus the first again when closed. An element without a stored
// distance, or an index out of range, yields the reference line itself instead of an error.
std::vector<OdGePoint3d> OdDbMline::elementPoints(int element) const
{
  assertReadEnabled();
  std::vector<OdGePoint3d> points;
  for (const Vertex& v : m_vertices) {
    const double t = element >= 0 && size_t(element) < v.lineParams.size() && !v.lineParams[size_t(element)].empty()
                         ? v.lineParams[size_t(element)][0]
                         : 0.0;
    points.push_back(v.position + v.miter * t);
  }
  if ((m_flags & 2) != 0 && points.size() > 2)
    points.push_back(points.front());
  return points;
}

OdResult OdDbMline::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Emptied first, so that reading into a used object doesn't add to its former vertices.
  m_vertices.clear();
  // The element lists of the last vertex, the one being read, and how many
  // values of it are still to come.
  std::vector<double>* values = nullptr;
  dxfInSubclass(pFiler, L"AcDbMline", [&](int code) {
    switch (code) {
    case 2: m_styleName = pFiler->rdString(); break;
    case 340: m_styleId = pFiler->rdObjectId(); break;
    case 40: m_scale = pFiler->rdDouble(); break;
    case 70: m_justification = pFiler->rdInt16(); break;
    case 71: m_flags = pFiler->rdInt16(); break;
    // The counts and the start point are read only to move past them: each 11 adds a vertex, and
    // the first of them is the start.
    case 72: case 73: pFiler->rdInt16(); break;
    case 10: pFiler->rdPoint3d(); break;
    case 210: m_normal = pFiler->rdVector3d(); break;
    case 11: {
      Vertex v;
      v.position = pFiler->rdPoint3d();
      m_vertices.push_back(v);
      // Without this reset, a 41 or 42 arriving before the new vertex's own 74 or 75 would be
      // added to the previous vertex.
      values = nullptr;
      break;
    }
    case 12: case 13: case 74: case 75: case 41: case 42: {
      // Vertex data before the first 11 has nowhere to go, so the code is refused unread.
      if (m_vertices.empty())
        return false;
      Vertex& v = m_vertices.back();
      if (code == 12)
        v.direction = pFiler->rdVector3d();
      else if (code == 13)
        v.miter = pFiler->rdVector3d();
      else if (code == 74) {
        // The count is dropped; values are taken until another list or vertex begins. Both lists
        // grow together so that index k means the same element in each, and the pointer is set
        // last because growth can move the lists.
        pFiler->rdInt16();
        v.lineParams.emplace_back();
        v.fillParams.emplace_back();
        values = &v.lineParams.back();
      } else if (code == 75) {
        pFiler->rdInt16();
        // A 75 normally belongs to the element its 74 opened; a new pair is made only when the
        // vertex has none.
        if (v.fillParams.empty()) {
          v.lineParams.emplace_back();
          v.fillParams.emplace_back();
        }
        values = &v.fillParams.back();
      } else if (values) {
        // 41 and 42 are treated alike: the list opened last decides where the value goes.
        values->push_back(pFiler->rdDouble());
      } else {
        return false;
      }
      break;
    }
    default: return false;
    }
    noteField(m_order, code);
    return true;
  });
  return eOk;
}

void OdDbMline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbMline");
  // The stored name is a fallback; a style that opens supplies its current name, so a renamed
  // style is written correctly.
  OdString styleName = m_styleName;
  if (OdDbMlineStylePtr styled = OdDbMlineStyle::cast(m_styleId.openObject().get()))
    styleName = styled->name();
  // The file states one element count for all vertices, so the largest is used. With no vertices
  // to measure, the style supplies it.
  size_t elements = 0;
  for (const Vertex& v : m_vertices)
    elements = std::max(elements, v.lineParams.size());
  if (m_vertices.empty())
    elements = elementOffsets().size();
  pFiler->wrString(2, styleName);
  pFiler->wrObjectId(340, m_styleId);
  pFiler->wrDouble(40, m_scale);
  pFiler->wrInt16(70, m_justification);
  pFiler->wrInt16(71, m_flags);
  pFiler->wrInt16(72, OdInt16(m_vertices.size()));
  pFiler->wrInt16(73, OdInt16(elements));
  pFiler->wrPoint3d(10, m_vertices.empty() ? OdGePoint3d() : m_vertices.front().position);
  pFiler->wrVector3d(210, m_normal);
  for (const Vertex& v : m_vertices) {
    pFiler->wrPoint3d(11, v.position);
    pFiler->wrVector3d(12, v.direction);
    pFiler->wrVector3d(13, v.miter);
    // A vertex with fewer lists is padded with zero counts, so each one has as many 74 and 75
    // groups as 73 promised. none is const like the lists, which lets both references bind without
    // a copy.
    for (size_t k = 0; k < elements; ++k) {
      const std::vector<double> none;
      const std::vector<double>& line = k < v.lineParams.size() ? v.lineParams[k] : none;
      const std::vector<double>& fill = k < v.fillParams.size() ? v.fillParams[k] : none;
      pFiler->wrInt16(74, OdInt16(line.size()));
      for (double d : line)
        pFiler->wrDouble(41, d);
      pFiler->wrInt16(75, OdInt16(fill.size()));
      for (double d : fill)
        pFiler->wrDouble(42, d);
    }
  }
}

namespace {
void wrList(OdDbDwgFiler* f, const std::vector<std::vector<double>>& lists)
{
  f->wrInt32(OdInt32(lists.size()));
  for (const std::vector<double>& l : lists)
    wr(f, l);
}
void rdList(OdDbDwgFiler* f, std::vector<std::vector<double>>& lists)
{
  // A negative count is taken as an empty list; cast straight to size_t it would ask for a huge
  // allocation.
  const OdInt32 n = f->rdInt32();
  lists.assign(size_t(n > 0 ? n : 0), std::vector<double>());
  for (std::vector<double>& l : lists)
    rd(f, l);
}
} // namespace

// The sequence must mirror dwgOutFields exactly, down to line lists before fill lists. The derived
// vectors and distances are restored as filed, not recomputed.
OdResult OdDbMline::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  rdAll(pFiler, m_styleId, m_styleName, m_scale, m_justification, m_flags, m_normal, m_order);
  const OdInt32 n = pFiler->rdInt32();
  m_vertices.assign(size_t(n > 0 ? n : 0), Vertex());
  for (Vertex& v : m_vertices) {
    rdAll(pFiler, v.position, v.direction, v.miter);
    rdList(pFiler, v.lineParams);
    rdList(pFiler, v.fillParams);
  }
  return res;
}

void OdDbMline::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_styleId, m_styleName, m_scale, m_justification, m_flags, m_normal, m_order);
  pFiler->wrInt32(OdInt32(m_vertices.size()));
  for (const Vertex& v : m_vertices) {
    wrAll(pFiler, v.position, v.direction, v.miter);
    wrList(pFiler, v.lineParams);
    wrList(pFiler, v.fillParams);
  }
}

OdResult OdDbMline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  if (m_vertices.empty())
    return eInvalidExtents;
  // At least one pass is made: without element lists, elementPoints(0) returns the vertices, so
  // the extents still cover the reference line.
  const int elements = int(std::max<size_t>(1, m_vertices.front().lineParams.size()));
  for (int k = 0; k < elements; ++k)
    for (const OdGePoint3d& p : elementPoints(k))
      extents.addPoint(p);
  return eOk;
}

OdResult OdDbMline::transformBy(const OdGeMatrix3d& xform)
{
  assertWriteEnabled();
  // A uniform scale scales the spacing of the elements too.
  OdGeVector3d unit(1, 0, 0);
  // The factor is the length of the transformed x unit vector: doubling gives 2 and turns a scale
  // of 1 into 2, while a rotation or move gives 1. Only the x axis is measured, so a non-uniform
  // scale is judged by that axis alone.
  unit.transformBy(xform);
  const double factor = unit.length();
  for (Vertex& v : m_vertices)
    v.position.transformBy(xform);
  OdGeVector3d n = m_normal;
  n.transformBy(xform);
  // A normal that collapses to zero length is dropped and the former one kept, since it couldn't
  // be normalised.
  if (n.length() > 0)
    m_normal = n.normal();
  if (factor > 0)
    m_scale *= factor;
  // Must come last, as it derives everything from the new positions, normal and scale.
  recompute();
  return eOk;
}

// Makes a line for each element segment and for the caps. Two elements over three open vertices
// give 4 segments and up to 2 caps; closed, they give 6 segments and no caps, as elementPoints
// repeats the first point.
OdResult OdDbMline::subExplode(std::vector<OdSmartPtr<OdDbEntity>>& entitySet) const
{
  if (numVertices() < 2 || m_vertices.front().lineParams.empty())
    return eNotApplicable;
  std::vector<OdSmartPtr<OdDbEntity>> pieces;
  auto line = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    // Coincident ends would make a line of zero length, so they are skipped.
    if (a.isEqualTo(b))
      return;
    OdDbLinePtr piece = OdDbLine::createObject();
    piece->setPropertiesFrom(this);
    piece->setStartPoint(a);
    piece->setEndPoint(b);
    pieces.push_back(OdDbEntityPtr(piece.get()));
  };
  const int elements = int(m_vertices.front().lineParams.size());
  for (int k = 0; k < elements; ++k) {
    const std::vector<OdGePoint3d> points = elementPoints(k);
    for (size_t i = 0; i + 1 < points.size(); ++i)
      line(points[i], points[i + 1]);
  }
  // A cap joins the first and last elements, so it needs two of them and an open end. It is drawn
  // when the style asks for it and the multiline's own flag doesn't suppress it; if the style
  // can't be opened, both are asked for.
  if (elements >= 2 && !closedMline()) {
    // The style's flags: 16 a line across the start, 256 one across the end.
    OdInt16 flags = 16 | 256;
    OdDbMlineStylePtr lineStyle = OdDbMlineStyle::cast(style().openObject().get());
    if (!lineStyle.isNull())
      flags = lineStyle->flags();
    const std::vector<OdGePoint3d> first = elementPoints(0), last = elementPoints(elements - 1);
    if ((flags & 16) && !supressStartCaps())
      line(first.front(), last.front());
    if ((flags & 256) && !supressEndCaps())
      line(first.back(), last.back());
  }
  // Pieces are added after whatever the caller's set already holds.
  entitySet.insert(entitySet.end(), pieces.begin(), pieces.end());
  return eOk;
}
