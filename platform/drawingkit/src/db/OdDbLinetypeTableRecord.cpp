#include "OdDbLinetypeTableRecord.h"
#include "OdDbAuditInfo.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, KIT_RX_CREATOR(OdDbLinetypeTableRecord), L"LTYPE", nullptr)

OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int index)
{
  if (index < 0 || index >= int(m_dashes.size()))
    throw OdError(eInvalidIndex);
  return m_dashes[size_t(index)];
}

const OdDbLinetypeTableRecord::Dash& OdDbLinetypeTableRecord::dash(int index) const
{
  if (index < 0 || index >= int(m_dashes.size()))
    throw OdError(eInvalidIndex);
  return m_dashes[size_t(index)];
}

void OdDbLinetypeTableRecord::setComments(const OdString& comments) { assertWriteEnabled(); m_comments = comments; }
void OdDbLinetypeTableRecord::setIsScaledToFit(bool v) { assertWriteEnabled(); m_scaledToFit = v; }
void OdDbLinetypeTableRecord::setPatternLength(double length) { assertWriteEnabled(); m_patternLength = length; }

void OdDbLinetypeTableRecord::setNumDashes(int count)
{
  if (count < 0 || count > 12)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_dashes.resize(size_t(count));
}

double OdDbLinetypeTableRecord::dashLengthAt(int i) const { return dash(i).length; }
void OdDbLinetypeTableRecord::setDashLengthAt(int i, double v) { assertWriteEnabled(); dash(i).length = v; }
OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int i) const { return dash(i).styleId; }
void OdDbLinetypeTableRecord::setShapeStyleAt(int i, OdDbObjectId id) { assertWriteEnabled(); dash(i).styleId = id; }
OdUInt16 OdDbLinetypeTableRecord::shapeNumberAt(int i) const { return OdUInt16(dash(i).shapeNumber); }
void OdDbLinetypeTableRecord::setShapeNumberAt(int i, OdUInt16 n)
{
  assertWriteEnabled();
  Dash& d = dash(i);
  d.shapeNumber = OdInt16(n);
  d.complexType = OdInt16(n ? ((d.complexType & ~2) | 4) : (d.complexType & ~4));
}
OdGeVector2d OdDbLinetypeTableRecord::shapeOffsetAt(int i) const { return dash(i).offset; }
void OdDbLinetypeTableRecord::setShapeOffsetAt(int i, const OdGeVector2d& v) { assertWriteEnabled(); dash(i).offset = v; }
double OdDbLinetypeTableRecord::shapeScaleAt(int i) const { return dash(i).scale; }
void OdDbLinetypeTableRecord::setShapeScaleAt(int i, double v) { assertWriteEnabled(); dash(i).scale = v; }
double OdDbLinetypeTableRecord::shapeRotationAt(int i) const { return dash(i).rotation; }
void OdDbLinetypeTableRecord::setShapeRotationAt(int i, double v) { assertWriteEnabled(); dash(i).rotation = v; }
bool OdDbLinetypeTableRecord::shapeIsUcsOrientedAt(int i) const { return (dash(i).complexType & 1) != 0; }
void OdDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int i, bool v)
{
  assertWriteEnabled();
  Dash& d = dash(i);
  d.complexType = OdInt16(v ? (d.complexType | 1) : (d.complexType & ~1));
}
OdString OdDbLinetypeTableRecord::textAt(int i) const { return dash(i).text; }
void OdDbLinetypeTableRecord::setTextAt(int i, const OdString& text)
{
  assertWriteEnabled();
  Dash& d = dash(i);
  d.text = text;
  d.complexType = OdInt16(text.isEmpty() ? (d.complexType & ~2) : ((d.complexType & ~4) | 2));
}

void OdDbLinetypeTableRecord::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbSymbolTableRecord::dxfInClearLists(pFiler);
  if (pFiler->holdsGroup(49))
    m_dashes.clear();
}

OdResult OdDbLinetypeTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbLinetypeTableRecord", [&](int code) {
    Dash* d = m_dashes.empty() ? nullptr : &m_dashes.back();
    switch (code) {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setFlagsRaw(pFiler->rdInt16()); break;
    case 3: m_comments = pFiler->rdString(); break;
    case 72: m_scaledToFit = pFiler->rdInt16() == 'A'; break;
    case 73: m_dashes.reserve(size_t(std::max<OdInt16>(0, std::min<OdInt16>(pFiler->rdInt16(), 64)))); break;
    case 40: m_patternLength = pFiler->rdDouble(); break;
    case 49: m_dashes.emplace_back(); m_dashes.back().length = pFiler->rdDouble(); break;
    case 74: if (d) d->complexType = pFiler->rdInt16(); break;
    case 75: if (d) d->shapeNumber = pFiler->rdInt16(); break;
    case 340: if (d) d->styleId = pFiler->rdObjectId(); break;
    case 46: if (d) d->scale = pFiler->rdDouble(); break;
    case 50: if (d) d->rotation = pFiler->rdAngle(); break;
    case 44: if (d) d->offset.x = pFiler->rdDouble(); break;
    case 45: if (d) d->offset.y = pFiler->rdDouble(); break;
    case 9: if (d) d->text = pFiler->rdString(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbLinetypeTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbLinetypeTableRecord");
  dxfOutNameAndFlags(pFiler);
  pFiler->wrString(3, m_comments);
  pFiler->wrInt16(72, 'A');
  pFiler->wrInt16(73, OdInt16(m_dashes.size()));
  pFiler->wrDouble(40, m_patternLength);
  for (const Dash& d : m_dashes) {
    pFiler->wrDouble(49, d.length);
    pFiler->wrInt16(74, d.complexType);
    if (d.complexType & 6) {
      pFiler->wrInt16(75, (d.complexType & 4) ? d.shapeNumber : OdInt16(0));
      pFiler->wrObjectId(340, d.styleId);
      pFiler->wrDouble(46, d.scale);
      pFiler->wrAngle(50, d.rotation);
      pFiler->wrDouble(44, d.offset.x);
      pFiler->wrDouble(45, d.offset.y);
      if (d.complexType & 2)
        pFiler->wrString(9, d.text);
    }
  }
}

// Found by argument-dependent look-up from the filing of the dash list.
static void wr(OdDbDwgFiler* f, const OdDbLinetypeTableRecord::Dash& d)
{
  wrAll(f, d.length, d.complexType, d.shapeNumber, d.styleId, d.scale, d.rotation, d.offset, d.text);
}
static void rd(OdDbDwgFiler* f, OdDbLinetypeTableRecord::Dash& d)
{
  rdAll(f, d.length, d.complexType, d.shapeNumber, d.styleId, d.scale, d.rotation, d.offset, d.text);
}

OdResult OdDbLinetypeTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dwgInFields(pFiler);
  rdAll(pFiler, m_comments, m_patternLength, m_scaledToFit, m_dashes);
  return res;
}

void OdDbLinetypeTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbSymbolTableRecord::dwgOutFields(pFiler);
  wrAll(pFiler, m_comments, m_patternLength, m_scaledToFit, m_dashes);
}

// A pattern's length is not negative.
void OdDbLinetypeTableRecord::audit(OdDbAuditInfo* pAuditInfo)
{
  OdDbSymbolTableRecord::audit(pAuditInfo);
  if (pAuditInfo && !(m_patternLength >= 0))
    pAuditInfo->reportError(dxfTypeName() + L" " + getName(), L"pattern length", L"0 or more", OdString());
}
