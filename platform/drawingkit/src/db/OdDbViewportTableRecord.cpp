/*
 * Holds the settings of one viewport configuration entry: its corners, snap, grid, icon and zoom
 * options on top of the view fields it inherits. The setters assert write access and store one
 * value each, without adjusting related fields. In DXF the view width isn't a group of its own but
 * is rebuilt from height and aspect ratio after reading. DWG filing goes through the abstract view
 * record first and then files the fields declared here, in an order that both directions share.
 */
#include "OdDbViewportTableRecord.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbViewportTableRecord, OdDbAbstractViewTableRecord, KIT_RX_CREATOR(OdDbViewportTableRecord), L"VPORT", nullptr)

void OdDbViewportTableRecord::setLowerLeftCorner(const OdGePoint2d& p) { assertWriteEnabled(); m_lowerLeft = p; }
void OdDbViewportTableRecord::setUpperRightCorner(const OdGePoint2d& p) { assertWriteEnabled(); m_upperRight = p; }
void OdDbViewportTableRecord::setSnapBase(const OdGePoint2d& p) { assertWriteEnabled(); m_snapBase = p; }
void OdDbViewportTableRecord::setSnapIncrements(const OdGeVector2d& v) { assertWriteEnabled(); m_snapIncrements = v; }
void OdDbViewportTableRecord::setGridIncrements(const OdGeVector2d& v) { assertWriteEnabled(); m_gridIncrements = v; }
void OdDbViewportTableRecord::setSnapAngle(double v) { assertWriteEnabled(); m_snapAngle = v; }
void OdDbViewportTableRecord::setSnapEnabled(bool v) { assertWriteEnabled(); m_snapOn = v; }
void OdDbViewportTableRecord::setGridEnabled(bool v) { assertWriteEnabled(); m_gridOn = v; }
// The style is kept as a number, 1 for isometric and 0 for not, while the DXF reader stores
// whatever number group 77 holds.
void OdDbViewportTableRecord::setIsometricSnapEnabled(bool v) { assertWriteEnabled(); m_snapStyle = v ? 1 : 0; }
void OdDbViewportTableRecord::setSnapPair(OdInt16 v) { assertWriteEnabled(); m_snapPair = v; }
void OdDbViewportTableRecord::setCircleSides(OdInt16 v) { assertWriteEnabled(); m_circleSides = v; }
void OdDbViewportTableRecord::setFastZoomsEnabled(bool v) { assertWriteEnabled(); m_fastZoom = v; }
void OdDbViewportTableRecord::setUcsIconSetting(OdInt16 v) { assertWriteEnabled(); m_ucsIcon = v; }
void OdDbViewportTableRecord::setUcsPerViewport(bool v) { assertWriteEnabled(); m_ucsPerViewport = v; }
void OdDbViewportTableRecord::setGridMajor(OdInt16 v) { assertWriteEnabled(); m_gridMajor = v; }
// Stores the ratio only and leaves m_width alone. dxfOutFields uses this value just when m_height
// is 0, and otherwise works the ratio out from width and height.
void OdDbViewportTableRecord::setAspectRatio(double v) { assertWriteEnabled(); m_aspectRatio = v; }

OdResult OdDbViewportTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  // The call goes to the symbol table record and passes over the abstract view record, whose items
  // are read below under this class's own marker.
  OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Remembers whether a height arrived, because the width may be recomputed only from a height
  // that this read supplied.
  bool heightRead = false;
  const bool complete = dxfInSubclass(pFiler, L"AcDbViewportTableRecord", [&](int code) {
    switch (code) {
    // Some codes mean something else here than in a view record: 72 is the number of circle sides
    // here and the UCS association there. Each class therefore takes such codes in its own switch
    // and hands only the rest to dxfInViewItem.
    case 10: m_lowerLeft = pFiler->rdPoint2d(); break;
    case 11: m_upperRight = pFiler->rdPoint2d(); break;
    case 12: m_center = pFiler->rdPoint2d(); break;
    case 13: m_snapBase = pFiler->rdPoint2d(); break;
    case 14: m_snapIncrements = pFiler->rdVector2d(); break;
    case 15: m_gridIncrements = pFiler->rdVector2d(); break;
    case 16: m_viewDirection = pFiler->rdVector3d(); break;
    case 17: m_target = pFiler->rdPoint3d(); break;
    case 40: m_height = pFiler->rdDouble(); heightRead = true; break;
    case 41: m_aspectRatio = pFiler->rdDouble(); break;
    // Groups 40 and 45 both set the height; if both are present, the later one wins.
    case 45: m_height = pFiler->rdDouble(); heightRead = true; break;
    case 50: m_snapAngle = pFiler->rdAngle(); break;
    case 51: m_viewTwist = pFiler->rdAngle(); break;
    case 72: m_circleSides = pFiler->rdInt16(); break;
    case 73: m_fastZoom = pFiler->rdInt16() != 0; break;
    case 74: m_ucsIcon = pFiler->rdInt16(); break;
    case 75: m_snapOn = pFiler->rdInt16() != 0; break;
    case 76: m_gridOn = pFiler->rdInt16() != 0; break;
    case 77: m_snapStyle = pFiler->rdInt16(); break;
    case 78: m_snapPair = pFiler->rdInt16(); break;
    case 65: m_ucsPerViewport = pFiler->rdInt16() != 0; break;
    case 61: m_gridMajor = pFiler->rdInt16(); break;
    default: return dxfInViewItem(pFiler, code);
    }
    return true;
  });
  // The width is worked out after the loop because height and ratio may come in either order.
  // Height 10 with ratio 1.5 gives a width of 15. If no height was read or dxfInSubclass returned
  // false, the width keeps its value.
  if (complete && heightRead)
    m_width = m_height * m_aspectRatio;
  return eOk;
}

void OdDbViewportTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbViewportTableRecord");
  dxfOutNameAndFlags(pFiler);
  pFiler->wrPoint2d(10, m_lowerLeft);
  pFiler->wrPoint2d(11, m_upperRight);
  pFiler->wrPoint2d(12, m_center);
  pFiler->wrPoint2d(13, m_snapBase);
  pFiler->wrVector2d(14, m_snapIncrements);
  pFiler->wrVector2d(15, m_gridIncrements);
  pFiler->wrVector3d(16, m_viewDirection);
  pFiler->wrPoint3d(17, m_target);
  // Height 10 and width 15 go out as 10 and 1.5, which dxfInFields turns back into 15. A height of
  // 0 can't be divided by, so the stored ratio is written in that case.
  pFiler->wrDouble(40, m_height);
  // The format keeps no view width: a reader takes it as the height times
  // this ratio, so the ratio written is the view's own.
  pFiler->wrDouble(41, m_height != 0 ? m_width / m_height : m_aspectRatio);
  pFiler->wrDouble(42, m_lensLength);
  pFiler->wrDouble(43, m_frontClip);
  pFiler->wrDouble(44, m_backClip);
  pFiler->wrAngle(50, m_snapAngle);
  pFiler->wrAngle(51, m_viewTwist);
  pFiler->wrInt16(71, m_viewMode);
  pFiler->wrInt16(72, m_circleSides);
  pFiler->wrInt16(73, m_fastZoom ? 1 : 0);
  pFiler->wrInt16(74, m_ucsIcon);
  pFiler->wrInt16(75, m_snapOn ? 1 : 0);
  pFiler->wrInt16(76, m_gridOn ? 1 : 0);
  pFiler->wrInt16(77, m_snapStyle);
  pFiler->wrInt16(78, m_snapPair);
  pFiler->wrInt16(281, m_renderMode);
  pFiler->wrInt16(65, m_ucsPerViewport ? 1 : 0);
  // The UCS fields are written unconditionally, whereas a view record writes them only when a UCS
  // is associated.
  dxfOutUcsFields(pFiler);
  pFiler->wrInt16(61, m_gridMajor);
}

OdResult OdDbViewportTableRecord::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbAbstractViewTableRecord::dwgInFields(pFiler);
  // The order differs from that of the DXF groups and must match dwgOutFields exactly. View fields
  // such as m_center and m_height aren't in this list, so the base class has to file them in the
  // call before.
  rdAll(pFiler, m_lowerLeft, m_upperRight, m_snapBase, m_snapIncrements, m_gridIncrements, m_snapAngle, m_aspectRatio,
        m_circleSides, m_snapPair, m_ucsIcon, m_snapStyle, m_gridMajor, m_snapOn, m_gridOn, m_fastZoom, m_ucsPerViewport);
  return res;
}

void OdDbViewportTableRecord::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  // The base part must come first because dwgInFields reads it first.
  OdDbAbstractViewTableRecord::dwgOutFields(pFiler);
  wrAll(pFiler, m_lowerLeft, m_upperRight, m_snapBase, m_snapIncrements, m_gridIncrements, m_snapAngle, m_aspectRatio,
        m_circleSides, m_snapPair, m_ucsIcon, m_snapStyle, m_gridMajor, m_snapOn, m_gridOn, m_fastZoom, m_ucsPerViewport);
}
