/*
 * Edits and files a text entity placed by a position and, unless its alignment is the default, an
 * alignment point. Normal, thickness and oblique angle share one optional block, so whatever sets
 * one of them goes through setRare() with all three. The DXF code keeps the common text items
 * apart from the vertical mode, which is written in a second AcDbText part.
 */
#include "OdDbText.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbGeometry.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbText, OdDbEntity, KIT_RX_CREATOR(OdDbText), L"TEXT", nullptr)

void OdDbText::adjustAlignment(const OdDbDatabase*)
{
  // With default alignment the alignment point is made to follow the position; otherwise the
  // stored point stays.
  assertWriteEnabled();
  if (isDefaultAlignment())
    m_alignment = m_position;
}

void OdDbText::setPosition(const OdGePoint3d& position) { assertWriteEnabled(); m_position = position; }
// The flag makes DXF output write group 11 even when the alignment is the default.
void OdDbText::setAlignmentPoint(const OdGePoint3d& point) { assertWriteEnabled(); m_alignment = point; m_hasAlignmentPoint = true; }
void OdDbText::setTextString(const OdString& text) { assertWriteEnabled(); m_text = text; }
OdDbObjectId OdDbText::textStyle() const
{
  // The fallback to the database's standard style isn't stored: m_styleId stays null, and DXF
  // output then leaves out group 7. Without a database the null id is returned.
  if (m_styleId.isNull())
    if (const OdDbDatabase* db = database())
      return db->getTextStyleStandardId();
  return m_styleId;
}

void OdDbText::setTextStyle(const OdDbObjectId& styleId) { assertWriteEnabled(); m_styleId = styleId; }
void OdDbText::setHeight(double height) { assertWriteEnabled(); m_height = height; }
void OdDbText::setWidthFactor(double factor) { assertWriteEnabled(); m_widthFactor = factor; }
void OdDbText::setOblique(double angle) { assertWriteEnabled(); setRare(normal(), thickness(), angle); }
void OdDbText::setRotation(double angle) { assertWriteEnabled(); m_rotation = angle; }
void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode) { assertWriteEnabled(); m_horzMode = OdInt16(mode); }
void OdDbText::setVerticalMode(OdDb::TextVertMode mode) { assertWriteEnabled(); m_vertMode = OdInt16(mode); }
// Changes only bit 2 and leaves the rest, so mirrorInX(false) turns 6 into 4. mirrorInY() does the
// same with bit 4.
void OdDbText::mirrorInX(bool mirror) { assertWriteEnabled(); m_generation = OdInt16(mirror ? (m_generation | 2) : (m_generation & ~2)); }
void OdDbText::mirrorInY(bool mirror) { assertWriteEnabled(); m_generation = OdInt16(mirror ? (m_generation | 4) : (m_generation & ~4)); }
void OdDbText::setThickness(double value) { assertWriteEnabled(); setRare(normal(), value, oblique()); }
void OdDbText::setNormal(const OdGeVector3d& value) { assertWriteEnabled(); setRare(value, thickness(), oblique()); }

void OdDbText::setRare(const OdGeVector3d& normal, double thickness, double oblique)
{
  // With all three at their defaults no block is needed and an existing one is freed. One
  // differing value is enough to allocate it.
  if (normal == OdGeVector3d(0, 0, 1) && thickness == 0 && oblique == 0) {
    m_rare.reset();
    return;
  }
  if (!m_rare)
    m_rare.reset(new Rare);
  *m_rare = Rare{normal, thickness, oblique};
}

bool OdDbText::dxfInTextItem(OdDbDxfFiler* pFiler, int code)
{
  switch (code) {
  case 39: setRare(normal(), pFiler->rdDouble(), oblique()); return true;
  case 10: m_position = pFiler->rdPoint3d(); return true;
  case 40: m_height = pFiler->rdDouble(); return true;
  case 1: m_text = pFiler->rdString(); return true;
  case 50: m_rotation = pFiler->rdAngle(); return true;
  case 41: m_widthFactor = pFiler->rdDouble(); return true;
  case 51: setRare(normal(), thickness(), pFiler->rdAngle()); return true;
  case 7: pFiler->rdSymbolId(OdDb::kTextStyleTable, m_styleId); return true;
  case 71: m_generation = pFiler->rdInt16(); return true;
  case 72: m_horzMode = pFiler->rdInt16(); return true;
  case 11: m_alignment = pFiler->rdPoint3d(); m_hasAlignmentPoint = true; return true;
  case 210: setRare(pFiler->rdVector3d(), thickness(), oblique()); return true;
  // Leaves the item to the caller. Group 73 also ends up here, and dxfInFields() takes it itself.
  default: return false;
  }
}

OdResult OdDbText::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Serves both AcDbText parts, so 73 is accepted in either one.
  auto item = [&](int code) {
    if (dxfInTextItem(pFiler, code))
      return true;
    if (code != 73)
      return false;
    m_vertMode = pFiler->rdInt16();
    return true;
  };
  // The text's part, then a second AcDbText part with the vertical mode.
  if (!dxfInSubclass(pFiler, L"AcDbText", item) || !dxfInSubclass(pFiler, L"AcDbText", item))
    return eOk;
  // No group 11 was read, so the alignment point takes the position.
  if (!m_hasAlignmentPoint)
    m_alignment = m_position;
  return eOk;
}

// With withVerticalMode false, both the second marker and group 73 are left out.
void OdDbText::dxfOutTextFields(OdDbDxfFiler* pFiler, bool withVerticalMode) const
{
  pFiler->wrSubclassMarker(L"AcDbText");
  pFiler->wrDoubleOpt(39, thickness());
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrDouble(40, m_height);
  pFiler->wrString(1, m_text.str());
  if (m_rotation != 0)
    pFiler->wrAngle(50, m_rotation);
  pFiler->wrDoubleOpt(41, m_widthFactor, 1.0);
  if (oblique() != 0)
    pFiler->wrAngle(51, oblique());
  if (!m_styleId.isNull())
    pFiler->wrSymbolName(7, m_styleId);
  pFiler->wrInt16Opt(71, m_generation);
  pFiler->wrInt16Opt(72, m_horzMode);
  // A point that was set or read is written even for default alignment, so it survives a round
  // trip.
  if (!isDefaultAlignment() || m_hasAlignmentPoint)
    pFiler->wrPoint3d(11, m_alignment);
  pFiler->wrVector3dOpt(210, normal());
  if (withVerticalMode) {
    pFiler->wrSubclassMarker(L"AcDbText");
    pFiler->wrInt16Opt(73, m_vertMode);
  }
}

void OdDbText::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  dxfOutTextFields(pFiler, true);
}

OdResult OdDbText::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // Read into locals and passed on in one call, so a block is allocated only if one of the three
  // values needs it.
  OdGeVector3d normal;
  double oblique = 0, thickness = 0;
  rdAll(pFiler, m_position, m_alignment, normal, m_text, m_styleId, m_height, m_widthFactor, oblique, m_rotation,
        thickness, m_horzMode, m_vertMode, m_generation, m_hasAlignmentPoint);
  setRare(normal, thickness, oblique);
  return res;
}

void OdDbText::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_position, m_alignment, normal(), m_text, m_styleId, m_height, m_widthFactor, oblique(), m_rotation,
        thickness(), m_horzMode, m_vertMode, m_generation, m_hasAlignmentPoint);
}

// Covers the placement points, not the drawn characters, so default aligned text gives a single
// point. The normal carries both points from the text's own plane to world coordinates.
OdResult OdDbText::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  const OdGeVector3d n = normal();
  extents.addPoint(OdDbGeometry::ocsToWcs(m_position, n));
  if (!isDefaultAlignment())
    extents.addPoint(OdDbGeometry::ocsToWcs(m_alignment, n));
  return eOk;
}
