/*
 * Files a text style's sizes, angle, flags and font file names as DXF and DWG, and reports bad
 * sizes in an audit. A typeface is held differently from the font files: setFont() packs it with
 * its style bits into the extended data of ACAD, and font() unpacks it from there. The two must
 * agree on the item order and on the layout of the flag word.
 */
#include "OdDbTextStyleTableRecord.h"
#include "OdResBuf.h"
#include "OdTtfDescriptor.h"
#include "OdDbAuditInfo.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, KIT_RX_CREATOR(OdDbTextStyleTableRecord), L"STYLE", nullptr)

void OdDbTextStyleTableRecord::setIsShapeFile(bool v) { setFlags(OdInt16(v ? (flags() | 1) : (flags() & ~1))); }
// Vertical text is bit 4 of the flags and a shape file bit 1. The other bits stay, so clearing
// this one turns 5 into 1.
void OdDbTextStyleTableRecord::setIsVertical(bool v) { setFlags(OdInt16(v ? (flags() | 4) : (flags() & ~4))); }
void OdDbTextStyleTableRecord::setTextSize(double size) { assertWriteEnabled(); m_textSize = size; }
void OdDbTextStyleTableRecord::setXScale(double xScale) { assertWriteEnabled(); m_xScale = xScale; }
void OdDbTextStyleTableRecord::setObliquingAngle(double angle) { assertWriteEnabled(); m_obliquingAngle = angle; }
void OdDbTextStyleTableRecord::setFlagBits(OdUInt8 bits) { assertWriteEnabled(); m_flagBits = bits; }
void OdDbTextStyleTableRecord::setPriorSize(double size) { assertWriteEnabled(); m_priorSize = size; }
void OdDbTextStyleTableRecord::setFileName(const OdString& name) { assertWriteEnabled(); m_fileName = name; }
void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& name) { assertWriteEnabled(); m_bigFontFileName = name; }

OdResult OdDbTextStyleTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbTextStyleTableRecord", [&](int code) {
    switch (code) {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setFlagsRaw(pFiler->rdInt16()); break;
    case 40: m_textSize = pFiler->rdDouble(); break;
    case 41: m_xScale = pFiler->rdDouble(); break;
    case 50: m_obliquingAngle = pFiler->rdAngle(); break;
    case 71: m_flagBits = OdUInt8(pFiler->rdInt16()); break;
    case 42: m_priorSize = pFiler->rdDouble(); break;
    case 3: m_fileName = pFiler->rdString(); break;
    case 4: m_bigFontFileName = pFiler->rdString(); break;
    // Tells the caller that the item was not taken here.
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbTextStyleTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTextStyleTableRecord");
  dxfOutNameAndFlags(pFiler);
  pFiler->wrDouble(40, m_textSize);
  pFiler->wrDouble(41, m_xScale);
  pFiler->wrAngle(50, m_obliquingAngle);
  pFiler->wrInt16(71, m_flagBits);
  pFiler->wrDouble(42, m_priorSize);
  pFiler->wrString(3, m_fileName);
  pFiler->wrString(4, m_bigFontFileName);
}

OdResult OdDbTextStyleTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbSymbolTableRecord::dwgInFields(pFiler);
  // This order differs from the DXF one and must match dwgOutFields() item by item.
  rdAll(pFiler, m_textSize, m_xScale, m_obliquingAngle, m_priorSize, m_fileName, m_bigFontFileName, m_flagBits);
  return res;
}

void OdDbTextStyleTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbSymbolTableRecord::dwgOutFields(pFiler);
  wrAll(pFiler, m_textSize, m_xScale, m_obliquingAngle, m_priorSize, m_fileName, m_bigFontFileName, m_flagBits);
}

// A style's fixed height is not negative and its width factor positive.
void OdDbTextStyleTableRecord::audit(OdDbAuditInfo* pAuditInfo)
{
  OdDbSymbolTableRecord::audit(pAuditInfo);
  // The base class check has run by now; without an info object there is nowhere to report.
  if (!pAuditInfo)
    return;
  const OdString name = dxfTypeName() + L" " + getName();
  // Both tests are negated so that NaN is reported as well. The values themselves are left as they
  // are.
  if (!(m_textSize >= 0))
    pAuditInfo->reportError(name, L"height", L"0 or more", OdString());
  if (!(m_xScale > 0))
    pAuditInfo->reportError(name, L"width factor", L"more than 0", OdString());
}

bool OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const
{
  // Cleared first, so a false return leaves an empty name, no bold or italic, and zeros.
  typeface.empty();
  bold = italic = false;
  charset = pitchAndFamily = 0;
  OdResBufPtr rb = xData(L"ACAD");
  // The chain starts with the application's name (1001).
  bool haveName = false;
  OdUInt32 flags = 0;
  for (rb = rb.isNull() ? rb : rb->next(); !rb.isNull(); rb = rb->next()) {
    // The first 1000 is the typeface and later ones are ignored. Of several 1071 items the last
    // one counts.
    if (rb->restype() == 1000 && !haveName) {
      typeface = rb->getString();
      haveName = true;
    } else if (rb->restype() == 1071) {
      flags = OdUInt32(rb->getInt32());
    }
  }
  // Without a name there is no font, even if a flag word was found.
  if (typeface.isEmpty())
    return false;
  bold = (flags & OdTtfDescriptor::kBold) != 0;
  italic = (flags & OdTtfDescriptor::kItalic) != 0;
  // The second byte is the character set and the lowest one pitch and family: 290, or 0x122, gives
  // character set 1 and pitch and family 34.
  charset = int((flags >> 8) & 0xFF);
  pitchAndFamily = int(flags & 0xFF);
  return true;
}

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitchAndFamily)
{
  assertWriteEnabled();
  // For an empty typeface the head stays alone in the chain, and font() then returns false.
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ACAD"));
  if (!typeface.isEmpty()) {
    // The masks keep each value within its own byte: 34 and character set 1 give 34 + 256 = 290,
    // while a character set of 256 would become 0.
    OdUInt32 flags = OdUInt32(pitchAndFamily & 0xFF) | (OdUInt32(charset & 0xFF) << 8);
    if (bold)
      flags |= OdTtfDescriptor::kBold;
    if (italic)
      flags |= OdTtfDescriptor::kItalic;
    OdResBufPtr face = OdResBuf::newRb(1000, typeface);
    OdResBufPtr word = OdResBuf::newRb(1071, int(OdInt32(flags)));
    face->setNext(word.get());
    head->setNext(face.get());
  }
  setXData(head.get());
}
