/*
 * Implements the solid, gradient and image view backgrounds on a common base, and finds or creates
 * the dictionary that holds them in a drawing. Colours are kept as packed 32-bit numbers and
 * turned into OdCmColor objects on request. Filing runs in layers: the base class handles its part
 * first, then the concrete class adds its own. DXF values are matched by group code within a
 * subclass, DWG values purely by position.
 */
#include "OdDbBackground.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbBackground, OdDbObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE_DXF(OdDbSolidBackground, OdDbBackground, KIT_RX_CREATOR(OdDbSolidBackground), L"SOLID_BACKGROUND",
                  L"SCENEOE")
KIT_RX_DEFINE_DXF(OdDbGradientBackground, OdDbBackground, KIT_RX_CREATOR(OdDbGradientBackground),
                  L"GRADIENT_BACKGROUND", L"SCENEOE")
KIT_RX_DEFINE_DXF(OdDbImageBackground, OdDbBackground, KIT_RX_CREATOR(OdDbImageBackground), L"IMAGE_BACKGROUND",
                  L"SCENEOE")

namespace {

// The key in the drawing's named objects dictionary, used for both lookup and creation so that the
// two agree.
const OdChar* const kBackgroundDictionary = L"ACAD_BACKGROUND";

OdCmColor unpacked(OdUInt32 packed)
{
  OdCmColor color;
  color.setColor(packed);
  return color;
}

} // namespace

// --- the common part

OdDbObjectId OdDbBackground::backgroundDictionary(OdDbDatabase* pDb, bool create)
{
  if (!pDb)
    return OdDbObjectId();
  // Opened for reading at first, so a plain lookup does not need write access to the drawing.
  OdDbDictionaryPtr nod = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject().get());
  if (nod.isNull())
    return OdDbObjectId();
  const OdDbObjectId existing = nod->getAt(kBackgroundDictionary);
  // Without create, a missing dictionary gives a null id, which callers have to expect.
  if (!existing.isNull() || !create)
    return existing;
  // The read access is given up before the same dictionary is opened again for writing.
  nod.release();
  nod = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  if (nod.isNull())
    return OdDbObjectId();
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  // Adding the new dictionary under its key yields the id that is returned, so the next call finds
  // it by getAt.
  return nod->setAt(kBackgroundDictionary, dict.get());
}

OdResult OdDbBackground::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbBackground", [&](int code) {
    // Version is the one item known here; false leaves any other code unread for the filer.
    if (code != 90)
      return false;
    m_version = pFiler->rdInt32();
    return true;
  });
  return eOk;
}

void OdDbBackground::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBackground");
  pFiler->wrInt32(90, m_version);
}

OdResult OdDbBackground::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  // The base version comes ahead of the values of the concrete classes, which call this method
  // before reading their own.
  rdAll(pFiler, m_version);
  return res;
}

void OdDbBackground::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  wrAll(pFiler, m_version);
}

// --- solid

OdCmColor OdDbSolidBackground::colorSolid() const
{
  assertReadEnabled();
  return unpacked(m_color);
}

void OdDbSolidBackground::setColorSolid(const OdCmColor& color)
{
  assertWriteEnabled();
  // Keeps just the packed number; anything else the colour object may carry is not stored.
  m_color = color.color();
}

OdResult OdDbSolidBackground::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbBackground::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbSolidBackground", [&](int code) {
    switch (code) {
    // Code 90 occurs in the base part and again in this one; the subclass markers keep the two
    // apart.
    case 90: m_version = pFiler->rdInt32(); break;
    // The group is read as a signed integer, while the packed colour is unsigned. The casts keep
    // the bits: 0xC2FF0000 is written as -1023475712 and comes back as 0xC2FF0000.
    case 91: m_color = OdUInt32(pFiler->rdInt32()); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbSolidBackground::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBackground::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSolidBackground");
  pFiler->wrInt32(90, m_version);
  pFiler->wrInt32(91, OdInt32(m_color));
}

OdResult OdDbSolidBackground::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbBackground::dwgInFields(pFiler);
  // Reads the part that follows the base class's data, in the order dwgOutFields wrote it.
  rdAll(pFiler, m_version, m_color);
  return res;
}

void OdDbSolidBackground::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbBackground::dwgOutFields(pFiler);
  wrAll(pFiler, m_version, m_color);
}

// --- gradient

OdCmColor OdDbGradientBackground::colorTop() const { assertReadEnabled(); return unpacked(m_top); }
OdCmColor OdDbGradientBackground::colorMiddle() const { assertReadEnabled(); return unpacked(m_middle); }
OdCmColor OdDbGradientBackground::colorBottom() const { assertReadEnabled(); return unpacked(m_bottom); }
void OdDbGradientBackground::setColorTop(const OdCmColor& c) { assertWriteEnabled(); m_top = c.color(); }
void OdDbGradientBackground::setColorMiddle(const OdCmColor& c) { assertWriteEnabled(); m_middle = c.color(); }
void OdDbGradientBackground::setColorBottom(const OdCmColor& c) { assertWriteEnabled(); m_bottom = c.color(); }
void OdDbGradientBackground::setHorizon(double v) { assertWriteEnabled(); m_horizon = v; }
void OdDbGradientBackground::setHeight(double v) { assertWriteEnabled(); m_height = v; }
void OdDbGradientBackground::setRotation(double v) { assertWriteEnabled(); m_rotation = v; }

OdResult OdDbGradientBackground::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbBackground::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Takes the colours from top to bottom as 91 to 93, with the same signed-to-unsigned cast as the
  // solid background, then the three numbers that place them.
  dxfInSubclass(pFiler, L"AcDbGradientBackground", [&](int code) {
    switch (code) {
    case 90: m_version = pFiler->rdInt32(); break;
    case 91: m_top = OdUInt32(pFiler->rdInt32()); break;
    case 92: m_middle = OdUInt32(pFiler->rdInt32()); break;
    case 93: m_bottom = OdUInt32(pFiler->rdInt32()); break;
    case 140: m_horizon = pFiler->rdDouble(); break;
    case 141: m_height = pFiler->rdDouble(); break;
    case 142: m_rotation = pFiler->rdDouble(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbGradientBackground::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBackground::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbGradientBackground");
  pFiler->wrInt32(90, m_version);
  pFiler->wrInt32(91, OdInt32(m_top));
  pFiler->wrInt32(92, OdInt32(m_middle));
  pFiler->wrInt32(93, OdInt32(m_bottom));
  pFiler->wrDouble(140, m_horizon);
  pFiler->wrDouble(141, m_height);
  pFiler->wrDouble(142, m_rotation);
}

OdResult OdDbGradientBackground::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbBackground::dwgInFields(pFiler);
  // A new value must be added here and in dwgOutFields at the same place, because a mismatch would
  // shift all the values after it.
  rdAll(pFiler, m_version, m_top, m_middle, m_bottom, m_horizon, m_height, m_rotation);
  return res;
}

void OdDbGradientBackground::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbBackground::dwgOutFields(pFiler);
  wrAll(pFiler, m_version, m_top, m_middle, m_bottom, m_horizon, m_height, m_rotation);
}

// --- image

void OdDbImageBackground::setImageFilename(const OdString& v) { assertWriteEnabled(); m_fileName = v; }
// The three display switches are independent members: turning one on does not turn another off,
// and each is filed separately.
void OdDbImageBackground::setFitToScreen(bool v) { assertWriteEnabled(); m_fitToScreen = v; }
void OdDbImageBackground::setMaintainAspectRatio(bool v) { assertWriteEnabled(); m_maintainAspect = v; }
void OdDbImageBackground::setUseTiling(bool v) { assertWriteEnabled(); m_tiling = v; }
void OdDbImageBackground::setXOffset(double v) { assertWriteEnabled(); m_xOffset = v; }
void OdDbImageBackground::setYOffset(double v) { assertWriteEnabled(); m_yOffset = v; }
void OdDbImageBackground::setXScale(double v) { assertWriteEnabled(); m_xScale = v; }
void OdDbImageBackground::setYScale(double v) { assertWriteEnabled(); m_yScale = v; }

OdResult OdDbImageBackground::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbBackground::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Codes 140 to 142 carry offsets and a scale here but horizon, height and rotation in a
  // gradient, so they have meaning only under this subclass marker.
  dxfInSubclass(pFiler, L"AcDbImageBackground", [&](int code) {
    switch (code) {
    case 90: m_version = pFiler->rdInt32(); break;
    case 300: m_fileName = pFiler->rdString(); break;
    case 290: m_fitToScreen = pFiler->rdBool(); break;
    case 291: m_maintainAspect = pFiler->rdBool(); break;
    case 292: m_tiling = pFiler->rdBool(); break;
    case 140: m_xOffset = pFiler->rdDouble(); break;
    case 141: m_yOffset = pFiler->rdDouble(); break;
    case 142: m_xScale = pFiler->rdDouble(); break;
    case 143: m_yScale = pFiler->rdDouble(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

// The reader matches on codes, so the order of the groups after the marker may differ between
// files; the codes themselves must stay as dxfInFields expects them.
void OdDbImageBackground::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBackground::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbImageBackground");
  pFiler->wrInt32(90, m_version);
  pFiler->wrString(300, m_fileName);
  pFiler->wrBool(290, m_fitToScreen);
  pFiler->wrBool(291, m_maintainAspect);
  pFiler->wrBool(292, m_tiling);
  pFiler->wrDouble(140, m_xOffset);
  pFiler->wrDouble(141, m_yOffset);
  pFiler->wrDouble(142, m_xScale);
  pFiler->wrDouble(143, m_yScale);
}

OdResult OdDbImageBackground::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbBackground::dwgInFields(pFiler);
  // Unlike the DXF form, this one depends on sequence: version, file name, the three switches,
  // both offsets and then both scales, as dwgOutFields writes them.
  rdAll(pFiler, m_version, m_fileName, m_fitToScreen, m_maintainAspect, m_tiling, m_xOffset, m_yOffset, m_xScale,
        m_yScale);
  return res;
}

void OdDbImageBackground::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbBackground::dwgOutFields(pFiler);
  wrAll(pFiler, m_version, m_fileName, m_fitToScreen, m_maintainAspect, m_tiling, m_xOffset, m_yOffset, m_xScale,
        m_yScale);
}
