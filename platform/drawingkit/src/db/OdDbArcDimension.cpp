/*
 * Implements two dimension kinds that add a few values to the common dimension data: the arc
 * length dimension and the large radial one. For DXF they answer which group codes the subclass
 * holds, needs and keeps in its own members, and read or write those members one item at a time;
 * for DWG they append them after the base class's data. The arc symbol setting is not a member: it
 * lives as a style override in the ACAD extended data, with the dimension style and then the
 * drawing header as fallbacks.
 */
#include "OdDbArcDimension.h"
#include "OdDbDatabase.h"
#include "OdDbDimStyleTableRecord.h"
#include "OdResBuf.h"
#include "OdDbDwgFiler.h"
#include "OdError.h"
#include "OdDbDxfFiler.h"
#include "OdDbRadialDimensionLarge.h"
#include "OdGeMatrix3d.h"

KIT_RX_DEFINE_DXF(OdDbArcDimension, OdDbDimension, KIT_RX_CREATOR(OdDbArcDimension), L"ARC_DIMENSION",
                  L"ObjectDBX Classes")
KIT_RX_DEFINE_DXF(OdDbRadialDimensionLarge, OdDbDimension, KIT_RX_CREATOR(OdDbRadialDimensionLarge),
                  L"LARGE_RADIAL_DIMENSION", L"ObjectDBX Classes")

void OdDbArcDimension::setLeader2Point(const OdGePoint3d& point) { assertWriteEnabled(); m_leader2 = point; }
void OdDbArcDimension::setIsPartial(bool partial) { assertWriteEnabled(); m_partial = partial; }
void OdDbArcDimension::setHasLeader(bool hasLeader) { assertWriteEnabled(); m_hasLeader = hasLeader; }
namespace {

// Names DIMARCSYM within the override pairs; arcSymbolItem searches for this number and
// setArcSymbolType writes it.
const int kArcSymbolCode = 90;

// The value item of DIMARCSYM in the DSTYLE part of ACAD's data, or null.
// The part holds pairs: a 1070 naming the variable, then its value.
OdResBufPtr arcSymbolItem(const OdResBufPtr& head)
{
  OdResBufPtr rb = head;
  while (!rb.isNull() && !(rb->restype() == 1000 && rb->getString() == OdString(L"DSTYLE")))
    rb = rb->next();
  // The part's name must be followed by a brace item. The tests run left to right, so rb is known
  // to be non-null before its type is read.
  if (rb.isNull() || (rb = rb->next()).isNull() || rb->restype() != 1002)
    return OdResBufPtr();
  // Each round consumes a name and its value, the second step being the assignment at the end of
  // the body. For the items 40, 2.5, 90, 1 the first round skips 40 and 2.5, and the second finds
  // 90 and returns the item holding 1. Stepping in pairs keeps a value that happens to be 90 from
  // being taken for a name. The closing brace has type 1002 and ends the loop.
  for (rb = rb->next(); !rb.isNull() && rb->restype() == 1070; rb = rb->next()) {
    OdResBufPtr value = rb->next();
    // A name without a value, at the end of the chain or right before a brace, counts as no
    // override.
    if (value.isNull() || value->restype() == 1002)
      return OdResBufPtr();
    if (rb->getInt16() == kArcSymbolCode)
      return value;
    rb = value;
  }
  return OdResBufPtr();
}

} // namespace

OdInt16 OdDbArcDimension::arcSymbolType() const
{
  // The dimension's own override wins, then its style, then the drawing's header value; a
  // dimension with none of these answers 0.
  if (OdResBufPtr item = arcSymbolItem(xData(L"ACAD")))
    return item->getInt16();
  if (OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(dimensionStyle().openObject().get()))
    return style->dimarcsym();
  if (OdDbDatabase* db = database())
    return db->getDIMARCSYM();
  return 0;
}

void OdDbArcDimension::setArcSymbolType(OdInt16 type)
{
  // Accepts 0, 1 and 2, and rejects anything else before the extended data is touched.
  if (type < 0 || type > 2)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  OdResBufPtr head = xData(L"ACAD");
  if (head.isNull())
    head = OdResBuf::newRb(1001, OdString(L"ACAD"));
  // An existing override is changed in place, so no second pair for the same variable is added.
  if (OdResBufPtr item = arcSymbolItem(head)) {
    item->setInt16(type);
  } else {
    OdResBufPtr code = OdResBuf::newRb(1070, kArcSymbolCode);
    code->setInt16(kArcSymbolCode);
    OdResBufPtr value = OdResBuf::newRb(1070, int(type));
    value->setInt16(type);
    code->setNext(value.get());
    // Into the DSTYLE part before its closing brace, or a new part.
    OdResBufPtr close;
    bool inStyle = false;
    OdResBufPtr before;
    // The pointer before trails rb by one item, and break skips the loop's step, so it ends on the
    // item just ahead of the closing brace. With ACAD, DSTYLE, { and } it stops at {, and the new
    // pair goes in between the braces.
    for (OdResBufPtr rb = head; !rb.isNull(); before = rb, rb = rb->next()) {
      if (rb->restype() == 1000 && rb->getString() == OdString(L"DSTYLE"))
        inStyle = true;
      else if (inStyle && rb->restype() == 1002 && rb->getString() == OdString(L"}")) {
        close = rb;
        break;
      }
    }
    if (!close.isNull()) {
      // Relinking before cuts it off from the brace, but close still holds that item and the chain
      // behind it, so the tail can be joined on after the value.
      before->setNext(code.get());
      value->setNext(close.get());
    } else {
      // Without a part to extend, a complete one is built as name, opening brace, pair and closing
      // brace, then hung on the end of the chain so that existing ACAD data stays in front.
      OdResBufPtr name = OdResBuf::newRb(1000, OdString(L"DSTYLE"));
      OdResBufPtr open = OdResBuf::newRb(1002, OdString(L"{"));
      OdResBufPtr end = OdResBuf::newRb(1002, OdString(L"}"));
      name->setNext(open.get());
      open->setNext(code.get());
      value->setNext(end.get());
      head->last()->setNext(name.get());
    }
  }
  setXData(head.get());
}

void OdDbArcDimension::setArcStartParam(double param) { assertWriteEnabled(); m_startParam = param; }
void OdDbArcDimension::setArcEndParam(double param) { assertWriteEnabled(); m_endParam = param; }

bool OdDbArcDimension::subclassHolds(int code) const
{
  return (code >= 13 && code <= 17) || code == 40 || code == 41 || code == 70 || code == 71;
}

// The leader points, 16 and 17, are needed only when the dimension has a leader, so the answer
// depends on m_hasLeader and can change after setHasLeader.
bool OdDbArcDimension::subclassNeeds(int code) const
{
  return (code >= 13 && code <= 15) || code == 40 || code == 41 || code == 70 || code == 71 ||
         ((code == 16 || code == 17) && m_hasLeader);
}

// Codes 13 to 16 belong to the subclass but have no member here, so they are not claimed. This
// list must agree with the cases in readOwnItem and writeOwnItem.
bool OdDbArcDimension::ownsItem(int code) const
{
  return code == 17 || code == 40 || code == 41 || code == 70 || code == 71;
}

void OdDbArcDimension::readOwnItem(OdDbDxfFiler* pFiler, int code)
{
  switch (code) {
  case 17: m_leader2 = pFiler->rdPoint3d(); break;
  case 40: m_startParam = pFiler->rdDouble(); break;
  case 41: m_endParam = pFiler->rdDouble(); break;
  case 70: m_partial = pFiler->rdInt16() != 0; break;
  case 71: m_hasLeader = pFiler->rdInt16() != 0; break;
  }
}

void OdDbArcDimension::writeOwnItem(OdDbDxfFiler* pFiler, int code, bool read, bool fresh) const
{
  // An item is written if it was read, if it is needed and fresh is set, or if it is the second
  // leader point of a dimension with a leader. The last case covers a leader switched on later: 17
  // is written though read and fresh are both false, while 40 would be skipped.
  if (!read && !(fresh && subclassNeeds(code)) && !(code == 17 && m_hasLeader))
    return;
  switch (code) {
  case 17: pFiler->wrPoint3d(17, m_leader2); break;
  case 40: pFiler->wrDouble(40, m_startParam); break;
  case 41: pFiler->wrDouble(41, m_endParam); break;
  case 70: pFiler->wrInt16(70, m_partial ? 1 : 0); break;
  case 71: pFiler->wrInt16(71, m_hasLeader ? 1 : 0); break;
  }
}

OdResult OdDbArcDimension::transformBy(const OdGeMatrix3d& xform)
{
  const OdResult res = OdDbDimension::transformBy(xform);
  // The leader point moves only after the base class has succeeded, so a refused transform does
  // not shift it away from the rest of the dimension.
  if (res == eOk)
    m_leader2 = xform * m_leader2;
  return res;
}

OdResult OdDbArcDimension::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbDimension::dwgInFields(pFiler);
  m_leader2 = pFiler->rdPoint3d();
  m_startParam = pFiler->rdDouble();
  m_endParam = pFiler->rdDouble();
  m_partial = pFiler->rdBool();
  m_hasLeader = pFiler->rdBool();
  // An error from the base class takes precedence; otherwise the filer's status tells whether the
  // reads above succeeded.
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDbArcDimension::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbDimension::dwgOutFields(pFiler);
  pFiler->wrPoint3d(m_leader2);
  pFiler->wrDouble(m_startParam);
  pFiler->wrDouble(m_endParam);
  pFiler->wrBool(m_partial);
  pFiler->wrBool(m_hasLeader);
}

void OdDbRadialDimensionLarge::readOwnItem(OdDbDxfFiler* pFiler, int code)
{
  if (code == 40)
    m_jogAngle = pFiler->rdDouble();
}

// The two flags are ignored, so the jog angle is written whenever code 40 is asked for.
void OdDbRadialDimensionLarge::writeOwnItem(OdDbDxfFiler* pFiler, int code, bool, bool) const
{
  if (code == 40)
    pFiler->wrDouble(40, m_jogAngle);
}

OdResult OdDbRadialDimensionLarge::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbDimension::dwgInFields(pFiler);
  m_jogAngle = pFiler->rdDouble();
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDbRadialDimensionLarge::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbDimension::dwgOutFields(pFiler);
  pFiler->wrDouble(m_jogAngle);
}
