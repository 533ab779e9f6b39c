/*
 * Keeps the data common to the kinds of dimension and files it to DXF and DWG, with hooks such as
 * subclassHolds, ownsItem and subclassNeeds telling what a kind adds. DXF reading notes each code
 * it takes, in m_order for the common subclass and in m_subOrder for the kind's; writing consults
 * both, so that items that were read go out again even at their default values. Extents come from
 * the block's graphics or, failing that, from the points. The angles of a radial dimension's
 * extension arc live in extended data rather than in fields.
 */
#include "OdDbDimension.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDimStyleTableRecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbStub.h"
#include "OdDbObjectOpen.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"
#include "OdDbRegAppTable.h"
#include "OdResBuf.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbDimension, OdDbEntity, KIT_RX_NO_CREATOR)

OdDbDimension::OdDbDimension(int kind) : m_flags(OdInt16(kind)) {}

// A null id is accepted and clears the reference; any other must lead to a block record already in
// memory. The check comes before assertWriteEnabled, so a wrong id throws with the dimension
// unchanged.
void OdDbDimension::setDimBlockId(const OdDbObjectId& blockId, bool)
{
  OdDbStub* s = static_cast<OdDbStub*>(blockId);
  if (s && (!s->object || !s->object->isKindOf(OdDbBlockTableRecord::desc())))
    throw OdError(eWrongObjectType);
  assertWriteEnabled();
  m_blockId = blockId;
}

void OdDbDimension::setDimensionStyle(const OdDbObjectId& styleId)
{
  OdDbStub* s = static_cast<OdDbStub*>(styleId);
  if (s && (!s->object || !s->object->isKindOf(OdDbDimStyleTableRecord::desc())))
    throw OdError(eWrongObjectType);
  assertWriteEnabled();
  m_styleId = styleId;
}

// These setters change only their own field. The block's graphics and m_measurement stay as they
// were until recomputeDimBlock runs.
void OdDbDimension::setDimLinePoint(const OdGePoint3d& point) { assertWriteEnabled(); m_defPoint = point; }
void OdDbDimension::setTextPosition(const OdGePoint3d& point) { assertWriteEnabled(); m_textPosition = point; }
void OdDbDimension::setDimensionText(const OdString& text) { assertWriteEnabled(); m_text = text; }
// Bit 128 says the text was placed by hand, and the rest of m_flags must survive: 32 becomes 160
// here, and useDefaultTextPosition brings it back to 32.
void OdDbDimension::useSetTextPosition() { assertWriteEnabled(); m_flags = OdInt16(m_flags | 128); }
void OdDbDimension::useDefaultTextPosition() { assertWriteEnabled(); m_flags = OdInt16(m_flags & ~128); }
void OdDbDimension::setTextRotation(double angle) { assertWriteEnabled(); m_textRotation = angle; }
void OdDbDimension::setHorizontalRotation(double angle) { assertWriteEnabled(); m_horizontal = angle; }
void OdDbDimension::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }
// The point is chosen by its DXF group code, 12 to 16, not by an index from 0.
void OdDbDimension::setSubPoint(int code, const OdGePoint3d& point) { assertWriteEnabled(); subPoint(code) = point; }
void OdDbDimension::setFlagBits(int bits, bool on)
{
  assertWriteEnabled();
  m_flags = OdInt16(on ? (m_flags | bits) : (m_flags & ~bits));
}

// Takes one item of the kind's subclass, or returns false and reads nothing if the kind does not
// hold the code. Items the kind stores itself are tried first, so it can give a code such as 40
// its own meaning.
bool OdDbDimension::readSubclassItem(OdDbDxfFiler* pFiler, int code)
{
  if (!subclassHolds(code))
    return false;
  if (ownsItem(code))
    readOwnItem(pFiler, code);
  else if (code >= 12 && code <= 16)
    subPoint(code) = pFiler->rdPoint3d();
  else if (code == 40)
    m_leaderLength = pFiler->rdDouble();
  else if (code == 50)
    m_rotation = pFiler->rdAngle();
  else if (code == 52)
    m_oblique = pFiler->rdAngle();
  else
    return false;
  noteField(m_subOrder, code);
  return true;
}

OdResult OdDbDimension::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // False for input without subclass markers, where common items and the kind's stand in one run
  // and the codes unknown here must be offered to readSubclassItem.
  const bool marked = pFiler->atSubclassData(L"AcDbDimension");
  const bool complete = dxfInItems(pFiler, [&](int code) {
    switch (code) {
    case 280: m_version = pFiler->rdInt16(); break;
    case 2: pFiler->rdSymbolId(OdDb::kBlockTable, m_blockId); break;
    case 3: pFiler->rdSymbolId(OdDb::kDimStyleTable, m_styleId); break;
    case 10: m_defPoint = pFiler->rdPoint3d(); break;
    case 11: m_textPosition = pFiler->rdPoint3d(); break;
    case 12:
      // Without subclass markers the clone point of the kind's subclass
      // comes here too; the first one read is the common one.
      if (!marked && fieldRead(m_order, 12))
        return readSubclassItem(pFiler, code);
      m_clonePoint = pFiler->rdPoint3d();
      break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 71: m_attachment = pFiler->rdInt16(); break;
    case 72: m_spacingStyle = pFiler->rdInt16(); break;
    case 41: m_spacingFactor = pFiler->rdDouble(); break;
    case 42: m_measurement = pFiler->rdDouble(); break;
    case 73: m_flip73 = pFiler->rdInt16(); break;
    case 74: m_flip74 = pFiler->rdInt16(); break;
    case 75: m_flip75 = pFiler->rdInt16(); break;
    case 1: m_text = pFiler->rdString(); break;
    case 52:
      // The obliquing angle of a linear kind, where ezdxf and AutoCAD put
      // it (the reference names the kind's subclass, read below too).
      if (!subclassHolds(52))
        return !marked && readSubclassItem(pFiler, code);
      m_oblique = pFiler->rdAngle();
      break;
    case 53: m_textRotation = pFiler->rdAngle(); break;
    case 51: m_horizontal = pFiler->rdAngle(); break;
    case 210: m_normal = pFiler->rdVector3d(); break;
    default:
      // Without markers the kind's items stand among the common ones.
      return !marked && readSubclassItem(pFiler, code);
    }
    // Reached only by items stored as common ones. Those passed to readSubclassItem return earlier
    // and are noted in m_subOrder, which is how writing knows the subclass each belongs to.
    noteField(m_order, code);
    return true;
  });
  if (!complete)
    return eOk;
  pFiler->atSubclassData(subclassName());
  if (!dxfInItems(pFiler, [&](int code) { return readSubclassItem(pFiler, code); }))
    return eOk;
  if (const OdChar* second = secondSubclassName()) {
    pFiler->atSubclassData(second);
    dxfInItems(pFiler, [&](int code) { return readSubclassItem(pFiler, code); });
  }
  return eOk;
}

void OdDbDimension::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDimension");
  // For most optional items, read forces the item out; otherwise it is written only when it
  // differs from its default, such as 1 for 72 and 41 or the z axis for 210.
  writeFields(m_order, {280, 2, 3, 10, 11, 12, 70, 71, 72, 41, 42, 73, 74, 75, 1, 52, 53, 51, 210}, [&](int code, bool read) {
    switch (code) {
    case 280: if (read) pFiler->wrInt16(280, m_version); break;
    case 2: pFiler->wrSymbolName(2, m_blockId); break;
    case 3: pFiler->wrSymbolName(3, m_styleId); break;
    case 10: pFiler->wrPoint3d(10, m_defPoint); break;
    case 11: pFiler->wrPoint3d(11, m_textPosition); break;
    case 12: if (read || !(m_clonePoint == OdGePoint3d())) pFiler->wrPoint3d(12, m_clonePoint); break;
    case 70: pFiler->wrInt16(70, dimensionFlags()); break;
    case 71: pFiler->wrInt16(71, m_attachment); break;
    case 72: if (read || m_spacingStyle != 1) pFiler->wrInt16(72, m_spacingStyle); break;
    case 41: if (read || m_spacingFactor != 1.0) pFiler->wrDouble(41, m_spacingFactor); break;
    case 42: if (read || m_measurement != 0) pFiler->wrDouble(42, m_measurement); break;
    case 73: if (read || m_flip73 != 0) pFiler->wrInt16(73, m_flip73); break;
    case 74: if (read || m_flip74 != 0) pFiler->wrInt16(74, m_flip74); break;
    case 75: if (read || m_flip75 != 0) pFiler->wrInt16(75, m_flip75); break;
    case 1: if (read || !m_text.isEmpty()) pFiler->wrString(1, m_text); break;
    // Here unless it was read in the kind's subclass.
    case 52: if (subclassHolds(52) && (read || (m_oblique != 0 && !fieldRead(m_subOrder, 52)))) pFiler->wrAngle(52, m_oblique); break;
    case 53: if (read || m_textRotation != 0) pFiler->wrAngle(53, m_textRotation); break;
    case 51: if (read || m_horizontal != 0) pFiler->wrAngle(51, m_horizontal); break;
    case 210: if (read || !(m_normal == OdGeVector3d(0, 0, 1))) pFiler->wrVector3d(210, m_normal); break;
    }
  });
  pFiler->wrSubclassMarker(subclassName());
  writeFields(m_subOrder, {12, 13, 14, 15, 16, 17, 40, 41, 50, 52, 70, 71}, [&](int code, bool read) {
    if (!subclassHolds(code))
      return;
    if (ownsItem(code)) {
      writeOwnItem(pFiler, code, read, m_subOrder.empty());
      return;
    }
    // Groups 17, 41, 70 and 71 have no field here and go out only through writeOwnItem. A 52 that
    // was not read in this subclass has been dealt with among the common items.
    if (code == 17 || code == 41 || code == 70 || code == 71 || (code == 52 && !read))
      return;
    // A new dimension files what its kind needs; one that was read adds
    // to what it read only values that are set.
    const bool set = code <= 16 ? !(subPoint(code) == OdGePoint3d())
                     : (code == 40 ? m_leaderLength : code == 50 ? m_rotation : m_oblique) != 0;
    // With point 13 at the origin, a new dimension still writes it if its kind needs it, while one
    // read without a 13 leaves it out until the point is moved.
    if (!(read || (m_subOrder.empty() ? subclassNeeds(code) : set)))
      return;
    if (code >= 12 && code <= 16)
      pFiler->wrPoint3d(code, subPoint(code));
    else if (code == 40)
      pFiler->wrDouble(40, m_leaderLength);
    else if (code == 50)
      pFiler->wrAngle(50, m_rotation);
    else
      pFiler->wrAngle(52, m_oblique);
  });
  // The items have all gone out under the first marker. Reading uses the same function after
  // either marker, so it finds them there.
  if (const OdChar* second = secondSubclassName())
    pFiler->wrSubclassMarker(second);
}

OdResult OdDbDimension::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // The fields carry no tags, so this list and the one in dwgOutFields must change together. The
  // two order lists travel as well, which lets a copy filed this way write its DXF as the source
  // would.
  rdAll(pFiler, m_blockId, m_styleId, m_defPoint, m_textPosition, m_clonePoint, m_points[0], m_points[1], m_points[2],
        m_points[3], m_points[4], m_normal, m_text, m_spacingFactor, m_measurement, m_textRotation, m_horizontal,
        m_leaderLength, m_rotation, m_oblique, m_version, m_flags, m_attachment, m_spacingStyle, m_flip73, m_flip74,
        m_flip75, m_order, m_subOrder);
  return res;
}

void OdDbDimension::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_blockId, m_styleId, m_defPoint, m_textPosition, m_clonePoint, m_points[0], m_points[1], m_points[2],
        m_points[3], m_points[4], m_normal, m_text, m_spacingFactor, m_measurement, m_textRotation, m_horizontal,
        m_leaderLength, m_rotation, m_oblique, m_version, m_flags, m_attachment, m_spacingStyle, m_flip73, m_flip74,
        m_flip75, m_order, m_subOrder);
}

// The graphics of its block where it has one, else its points.
OdResult OdDbDimension::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // Starts as an empty box, so that the validity test below also catches a block whose entities
  // give no extents.
  extents = OdGeExtents3d();
  OdDbStub* s = static_cast<OdDbStub*>(m_blockId);
  const OdDbBlockTableRecord* block = s && s->hasObject() ? dynamic_cast<const OdDbBlockTableRecord*>(s->object) : nullptr;
  if (block)
    for (OdDbStub* e : block->entities()) {
      const OdDbEntity* ent = e->hasObject() && !e->isErased() ? dynamic_cast<const OdDbEntity*>(e->object) : nullptr;
      if (!ent)
        continue;
      // Read under the dimension's open, as drawing it reads its block.
      const OdDbKitRead read(ent);
      // A box for each entity, merged only on success, keeps a failed call from disturbing the
      // total.
      OdGeExtents3d x;
      if (ent->getGeomExtents(x) == eOk)
        extents.addExt(x);
    }
  if (!extents.isValidExtents()) {
    extents.addPoint(m_defPoint).addPoint(m_textPosition);
    // A point the kind does not hold would stretch the box to wherever it lies, by default the
    // origin.
    for (int code = 13; code <= 16; ++code)
      if (subclassHolds(code))
        extents.addPoint(subPoint(code));
  }
  return eOk;
}

namespace {

const OdChar kRadialExtensionApp[] = L"ACAD_DSTYLE_DIMRADIAL_EXTENSION";
// The dimension variables' codes the extended data names its values by.
const OdInt16 kExtArcOn = 387, kExtArcStart = 388, kExtArcEnd = 390;

} // namespace

// Steps over the leading application name, then goes two items at a time, so a value equal to a
// code is never taken for a name. With the pairs 387, 1; 388, 0.5; 390, 1.2, asking for the start
// passes the first pair and returns 0.5. Zero also means that no angle is stored.
double OdDbDimension::extArcAngle(bool end) const
{
  OdResBufPtr data = xData(OdString(kRadialExtensionApp));
  const OdInt16 wanted = end ? kExtArcEnd : kExtArcStart;
  // Pairs of a 1070 naming the value and the value itself.
  for (OdResBufPtr rb = data.isNull() ? data : data->next(); !rb.isNull() && !rb->next().isNull();
       rb = rb->next()->next())
    if (rb->restype() == 1070 && rb->getInt16() == wanted && rb->next()->restype() == 1040)
      return rb->next()->getDouble();
  return 0.0;
}

void OdDbDimension::setExtArcAngle(bool end, double angle)
{
  assertWriteEnabled();
  // The whole chain is rebuilt below, so the angle not being set is fetched first; if it was never
  // stored it is written as 0.
  const double start = end ? extArcAngle(false) : angle;
  const double last = end ? angle : extArcAngle(true);
  if (OdDbDatabase* db = database())
    if (!odDbRegisterApp(db, OdString(kRadialExtensionApp)))
      throw OdError(eInvalidRegApp);
  OdResBufPtr chain = OdResBuf::newRb(1001, OdString(kRadialExtensionApp));
  // Only a bare pointer to the last item; chain is what keeps the items alive.
  OdResBuf* tail = chain.get();
  const auto code = [&](OdInt16 value) {
    OdResBufPtr rb = OdResBuf::newRb(1070);
    rb->setInt16(value);
    tail = tail->setNext(rb.get());
  };
  code(kExtArcOn);
  // Not a name but the value of the item before, which is a 1070 too.
  code(1);
  code(kExtArcStart);
  tail = tail->setNext(OdResBuf::newRb(1040, start).get());
  code(kExtArcEnd);
  tail = tail->setNext(OdResBuf::newRb(1040, last).get());
  setXData(chain.get());
}

void OdDbDimension::subAppendedToDatabase()
{
  // Made outside a drawing, the extension arc names an application the
  // drawing may not have registered yet.
  if (!xData(OdString(kRadialExtensionApp)).isNull())
    odDbRegisterApp(database(), OdString(kRadialExtensionApp));
}
