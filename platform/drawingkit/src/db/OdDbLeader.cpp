/*
 * Keeps a leader: a path of vertices and, optionally, a text, tolerance frame or block it points
 * to. Attaching registers the leader as a persistent reactor on the annotation, and a later move
 * of the annotation then carries the last vertex along. To tell a move from other changes, the
 * leader remembers where it last saw the annotation, so code that moves either one must keep that
 * place current. A mask records which optional DXF groups to write, so that a leader read from a
 * file gives back the groups it came with.
 */
#include "OdDbLeader.h"
#include "OdDbAnnotationStyle.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdDbFcf.h"
#include "OdDbBlockReference.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbLeader, OdDbEntity, KIT_RX_CREATOR(OdDbLeader), L"LEADER", nullptr)

namespace {
// Group 76 is a 16-bit count.
const size_t kMaxVertices = 32767;
} // namespace

// An index out of range throws here, while setVertexAt answers the same case with false.
OdGePoint3d OdDbLeader::vertexAt(int index) const
{
  if (index < 0 || size_t(index) >= m_vertices.size())
    throw OdError(eInvalidIndex);
  return m_vertices[size_t(index)];
}

// The limit keeps the count written as group 76 within 16 bits. A full leader is refused before
// write access is asked for.
bool OdDbLeader::appendVertex(const OdGePoint3d& point)
{
  if (m_vertices.size() >= kMaxVertices)
    return false;
  assertWriteEnabled();
  m_vertices.push_back(point);
  return true;
}

bool OdDbLeader::setVertexAt(int index, const OdGePoint3d& point)
{
  if (index < 0 || size_t(index) >= m_vertices.size())
    return false;
  assertWriteEnabled();
  m_vertices[size_t(index)] = point;
  return true;
}

// Two vertices are the least a path needs, so a leader with two or fewer keeps them.
bool OdDbLeader::removeLastVertex()
{
  if (m_vertices.size() <= 2)
    return false;
  assertWriteEnabled();
  m_vertices.pop_back();
  return true;
}

void OdDbLeader::setPlane(const OdGePlane& plane)
{
  OdGePoint3d origin;
  OdGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  // The normal is derived from the plane's axes. Its length is near zero when the axes are
  // parallel or one has no length, and such a plane is refused before any field changes.
  const OdGeVector3d n = u.crossProduct(v);
  if (n.length() < 1e-12 || u.length() < 1e-12)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n.normal();
  m_horizontal = u.normal();
}

// Each of these four setters also marks its group in m_written; without the mark, dxfOutFields
// would leave the group out for a leader whose file did not have it.
void OdDbLeader::enableArrowHead() { assertWriteEnabled(); m_arrowHead = 1; m_written |= kHas71; }
void OdDbLeader::disableArrowHead() { assertWriteEnabled(); m_arrowHead = 0; m_written |= kHas71; }
void OdDbLeader::setToSplineLeader() { assertWriteEnabled(); m_pathType = 1; m_written |= kHas72; }
void OdDbLeader::setToStraightLeader() { assertWriteEnabled(); m_pathType = 0; m_written |= kHas72; }

void OdDbLeader::setDimensionStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
}

// Only a leader without a style takes the database's current one; a style set beforehand stays.
void OdDbLeader::subAppendedToDatabase()
{
  if (m_styleId.isNull())
    if (OdDbDatabase* db = database())
      m_styleId = db->getDIMSTYLE();
}

// These read through the style at each call and keep nothing in the leader, so there is no copy
// here to refresh when the leader gets another style.
double OdDbLeader::dimscale() const { return annotationStyleOf(m_styleId, database()).scale; }
double OdDbLeader::dimasz() const { return annotationStyleOf(m_styleId, database()).asz; }
double OdDbLeader::dimgap() const { return annotationStyleOf(m_styleId, database()).gap; }
double OdDbLeader::dimtxt() const { return annotationStyleOf(m_styleId, database()).txt; }
OdInt16 OdDbLeader::dimtad() const { return annotationStyleOf(m_styleId, database()).tad; }
OdDbObjectId OdDbLeader::dimtxsty() const { return annotationStyleOf(m_styleId, database()).txsty; }

namespace {

// Where an annotation stands, and the size of a text; false for an object
// of no annotation's kind.
bool placeOf(const OdDbObject* object, OdGePoint3d& place, double& height, double& width)
{
  // Only texts have a size to report; frames and blocks leave both at 0.
  height = width = 0;
  if (const OdDbMText* text = OdDbMText::cast(object).get()) {
    // The measured size is preferred, the nominal one used when none is known: a measured height
    // of 0 with a text height of 2.5 gives 2.5.
    height = text->actualHeight() > 0 ? text->actualHeight() : text->textHeight();
    width = text->actualWidth() > 0 ? text->actualWidth() : text->width();
    place = text->location();
  } else if (const OdDbFcf* frame = OdDbFcf::cast(object).get()) {
    place = frame->location();
  } else if (const OdDbBlockReference* ref = OdDbBlockReference::cast(object).get()) {
    place = ref->position();
  } else {
    return false;
  }
  return true;
}

} // namespace

// Needs the leader to be in a database already, because the annotation refers back to it by object
// id. The checks come before any change, and a previous annotation is detached first.
OdResult OdDbLeader::attachAnnotation(const OdDbObjectId& annoId)
{
  if (!database())
    return eNoDatabase;
  OdDbObjectPtr object;
  // Opened for write because the reactor is added to the annotation itself.
  if (annoId.isNull() || annoId.openObject(object, OdDb::kForWrite) != eOk)
    return eInvalidInput;
  OdInt16 type = kNoAnno;
  if (object->isKindOf(OdDbMText::desc()))
    type = kMText;
  else if (object->isKindOf(OdDbFcf::desc()))
    type = kFcf;
  else if (object->isKindOf(OdDbBlockReference::desc()))
    type = kBlockRef;
  if (type == kNoAnno || object->database() != database())
    return eInvalidInput;
  assertWriteEnabled();
  // Attaching the same annotation again skips the detaching; a different one must first lose its
  // link, or it would go on notifying this leader.
  if (!m_annotation.isNull() && m_annotation != annoId)
    detachAnnotation();
  object->addPersistentReactor(objectId());
  m_annotation = annoId;
  m_annoType = type;
  // Seen where it stands: closing it is no move to follow.
  double height = 0, width = 0;
  m_annoPlaceKnown = placeOf(object.get(), m_annoPlace, height, width);
  // Let go before evaluateLeader, which opens the annotation again to measure it.
  object.release();
  return evaluateLeader();
}

// Undoes the link on both sides and clears what was known of the annotation. The path is left
// alone, and having no annotation is a success.
OdResult OdDbLeader::detachAnnotation()
{
  if (m_annotation.isNull())
    return eOk;
  assertWriteEnabled();
  OdDbObjectPtr object;
  // An annotation that cannot be opened does not stop the detaching; the leader's own side is
  // cleared all the same.
  if (m_annotation.openObject(object, OdDb::kForWrite) == eOk)
    object->removePersistentReactor(objectId());
  m_annotation = OdDbObjectId();
  m_annoType = kNoAnno;
  m_written = kAll;
  m_hookLine = 0;
  m_annoHeight = m_annoWidth = 0;
  m_annoOffset = OdGeVector3d();
  m_annoPlaceKnown = false;
  return eOk;
}


// Called when a watched object changes. Only the leader's own annotation counts, and a notice
// about an erased one must not drag the path.
void OdDbLeader::modified(const OdDbObject* pObject)
{
  if (!pObject || m_annotation.isNull() || pObject->objectId() != m_annotation || m_vertices.empty() ||
      !m_hasOffsets || pObject->isErased())
    return;
  OdGePoint3d place;
  double height = 0, width = 0;
  if (!placeOf(pObject, place, height, width))
    return;
  // With no remembered place, as after reading DXF, it is rebuilt from the stored offset. A last
  // vertex (10, 0) and offset (2, 0) give (12, 0); a text now at (15, 1) has moved by (3, 1), so
  // the vertex goes to (13, 1).
  const OdGePoint3d seen = m_annoPlaceKnown ? m_annoPlace : lastVertex() + m_annoOffset;
  // A change that leaves the annotation in place, such as new text, does not touch the leader.
  if (place.isEqualTo(seen))
    return;
  // setVertexAt demands write access, so the leader is upgraded first, and only once a move is
  // certain.
  upgradeOpen();
  setVertexAt(numVertices() - 1, lastVertex() + (place - seen));
  // Remembered so that a second notice for the same place moves nothing. The offset needs no
  // update, since vertex and annotation moved by the same amount.
  m_annoPlace = place;
  m_annoPlaceKnown = true;
}

// Measures the annotation as it stands and refreshes size, offset and hook direction; the path is
// not moved. With no annotation or no vertices there is nothing to do, which counts as success.
OdResult OdDbLeader::evaluateLeader()
{
  if (m_annotation.isNull() || m_vertices.empty())
    return eOk;
  OdDbObjectPtr object;
  if (m_annotation.openObject(object, OdDb::kForRead) != eOk)
    return eInvalidInput;
  OdGePoint3d place;
  double height = 0, width = 0;
  if (!placeOf(object.get(), place, height, width))
    return eInvalidInput;
  assertWriteEnabled();
  m_annoHeight = height;
  m_annoWidth = width;
  // Its sign along the horizontal direction sets the hook direction below: with horizontal (1, 0,
  // 0), an offset of (-5, 0, 0) gives 0 and (5, 0, 0) gives 1. An offset straight up or down gives
  // 1.
  m_annoOffset = place - lastVertex();
  m_annoPlace = place;
  m_annoPlaceKnown = true;
  // The text on the side of the last vertex the path arrives from.
  m_hookDirection = m_annoOffset.dotProduct(m_horizontal) < 0 ? 0 : 1;
  m_hookLine = 0;
  m_hasOffsets = true;
  m_written = kAll;
  return eOk;
}

OdResult OdDbLeader::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Vertices are appended as they are read, so old ones must go first; the mask is reset so that
  // it ends up holding just the groups found.
  m_vertices.clear();
  m_written = 0;
  m_annoPlaceKnown = false;
  dxfInSubclass(pFiler, L"AcDbLeader", [&](int code) {
    switch (code) {
    case 3: pFiler->rdSymbolId(OdDb::kDimStyleTable, m_styleId); break;
    case 71: m_arrowHead = pFiler->rdInt16(); m_written |= kHas71; break;
    case 72: m_pathType = pFiler->rdInt16(); m_written |= kHas72; break;
    case 73: m_annoType = pFiler->rdInt16(); m_written |= kHas73; break;
    case 74: m_hookDirection = pFiler->rdInt16(); m_written |= kHas74; break;
    case 75: m_hookLine = pFiler->rdInt16(); m_written |= kHas75; break;
    case 40: m_annoHeight = pFiler->rdDouble(); m_written |= kHas40; break;
    case 41: m_annoWidth = pFiler->rdDouble(); m_written |= kHas41; break;
    case 76: break;   // the count follows from the vertices
    case 10: m_vertices.push_back(pFiler->rdPoint3d()); break;
    case 77: m_blockColor = pFiler->rdInt16(); m_hasBlockColor = true; break;
    case 340: m_annotation = pFiler->rdObjectId(); break;
    case 210: m_normal = pFiler->rdVector3d(); break;
    case 211: m_horizontal = pFiler->rdVector3d(); break;
    // Either offset sets the one flag they share, and both are then written back.
    case 212: m_blockOffset = pFiler->rdVector3d(); m_hasOffsets = true; break;
    case 213: m_annoOffset = pFiler->rdVector3d(); m_hasOffsets = true; break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

// Groups 71 to 75, 40 and 41 are written only when marked. The vertex count is taken from the path
// itself and comes before the points.
void OdDbLeader::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbLeader");
  pFiler->wrSymbolName(3, m_styleId);
  if (m_written & kHas71)
    pFiler->wrInt16(71, m_arrowHead);
  if (m_written & kHas72)
    pFiler->wrInt16(72, m_pathType);
  if (m_written & kHas73)
    pFiler->wrInt16(73, m_annoType);
  if (m_written & kHas74)
    pFiler->wrInt16(74, m_hookDirection);
  if (m_written & kHas75)
    pFiler->wrInt16(75, m_hookLine);
  if (m_written & kHas40)
    pFiler->wrDouble(40, m_annoHeight);
  if (m_written & kHas41)
    pFiler->wrDouble(41, m_annoWidth);
  pFiler->wrInt16(76, OdInt16(m_vertices.size()));
  for (const OdGePoint3d& p : m_vertices)
    pFiler->wrPoint3d(10, p);
  if (m_hasBlockColor)
    pFiler->wrInt16(77, m_blockColor);
  pFiler->wrObjectIdOpt(340, m_annotation);
  pFiler->wrVector3d(210, m_normal);
  pFiler->wrVector3d(211, m_horizontal);
  if (m_hasOffsets) {
    pFiler->wrVector3d(212, m_blockOffset);
    pFiler->wrVector3d(213, m_annoOffset);
  }
}

// The values are told apart by position alone, so this list and the one in dwgOutFields must
// change together. The mask and the remembered place travel too, unlike in DXF.
OdResult OdDbLeader::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  rdAll(pFiler, m_vertices, m_normal, m_horizontal, m_blockOffset, m_annoOffset, m_styleId, m_annotation, m_annoHeight,
        m_annoWidth, m_arrowHead, m_pathType, m_annoType, m_hookDirection, m_hookLine, m_blockColor, m_hasBlockColor,
        m_hasOffsets, m_written, m_annoPlace, m_annoPlaceKnown);
  return res;
}

void OdDbLeader::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_vertices, m_normal, m_horizontal, m_blockOffset, m_annoOffset, m_styleId, m_annotation, m_annoHeight,
        m_annoWidth, m_arrowHead, m_pathType, m_annoType, m_hookDirection, m_hookLine, m_blockColor, m_hasBlockColor,
        m_hasOffsets, m_written, m_annoPlace, m_annoPlaceKnown);
}

// The box covers the path's vertices and not the annotation, which is an object of its own.
// Without vertices there is no box, and the result says so.
OdResult OdDbLeader::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  if (m_vertices.empty())
    return eInvalidExtents;
  for (const OdGePoint3d& p : m_vertices)
    extents.addPoint(p);
  return eOk;
}

OdResult OdDbLeader::transformBy(const OdGeMatrix3d& xform)
{
  // Worked out on copies first, so that a transform which flattens the normal or the horizontal
  // direction to nothing is refused with the leader unchanged.
  OdGeVector3d n = m_normal, h = m_horizontal, b = m_blockOffset, a = m_annoOffset;
  n.transformBy(xform);
  h.transformBy(xform);
  if (n.length() < 1e-12 || h.length() < 1e-12)
    return eNotApplicable;
  assertWriteEnabled();
  // The remembered place moves together with the path. For a move by (5, 0), a place of (12, 0)
  // becomes (17, 0); when the annotation then arrives there, modified sees no difference and does
  // not shift the last vertex a second time.
  for (OdGePoint3d& p : m_vertices)
    p.transformBy(xform);
  // The annotation is moved with it (after it: see odDbLeadersFirst).
  m_annoPlace.transformBy(xform);
  // The offsets keep the length the transform gives them, because they are distances; the normal
  // and the horizontal are directions and go back to unit length.
  b.transformBy(xform);
  a.transformBy(xform);
  m_normal = n.normal();
  m_horizontal = h.normal();
  m_blockOffset = b;
  m_annoOffset = a;
  return eOk;
}

// Gives one line per pair of neighbouring vertices, so four vertices make three lines, each with
// the leader's properties. A spline leader also comes out as straight pieces through its vertices,
// and the annotation is not part of the result.
OdResult OdDbLeader::subExplode(std::vector<OdDbEntityPtr>& entitySet) const
{
  if (m_vertices.size() < 2)
    return eNotApplicable;
  for (size_t i = 0; i + 1 < m_vertices.size(); ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(this);
    line->setStartPoint(m_vertices[i]);
    line->setEndPoint(m_vertices[i + 1]);
    entitySet.push_back(OdDbEntityPtr(line.get()));
  }
  return eOk;
}
