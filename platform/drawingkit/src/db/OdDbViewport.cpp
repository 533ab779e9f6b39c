/*
 * Models a viewport on a paper sheet: a rectangle given by centre, width and height, and the view
 * of the model shown in it. The scale is the ratio of m_height to m_viewHeight, so the scale
 * setters change the view height and leave the rectangle alone. Lock, clipping and on/off state
 * share the bits of m_statusFlags. Filing has three forms: coded DXF fields, an R12 variant that
 * puts the view into extended data, and a DWG sequence without codes. odDbAddPaperViewport builds
 * the viewport numbered 1 that stands for the sheet itself.
 */
#include "OdDbViewport.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbLayout.h"
#include "OdDbObjectIterator.h"
#include "OdDbStructure.h"
#include "OdError.h"
#include "OdGeMatrix3d.h"
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbViewport, OdDbEntity, KIT_RX_CREATOR(OdDbViewport), L"VIEWPORT", nullptr)

void OdDbViewport::setCenterPoint(const OdGePoint3d& p) { assertWriteEnabled(); m_center = p; }
// Accepts only a move combined with an even, positive scale, because the rectangle has no rotation
// or skew to store. The images of the three unit axes show what the matrix does: each must stay on
// its own axis and have the same length s. Scaling by 2 passes and turns a width of 5 into 10,
// while a mirror in x (s = -1) or a quarter turn about z (s = 0) gives eNotApplicable with the
// fields unchanged.
OdResult OdDbViewport::transformBy(const OdGeMatrix3d& m)
{
  assertWriteEnabled();
  const OdGeVector3d x = m * OdGeVector3d(1, 0, 0), y = m * OdGeVector3d(0, 1, 0), z = m * OdGeVector3d(0, 0, 1);
  const double s = x.x;
  // The tolerance grows with the scale, so large factors aren't refused for rounding: it is 2e-10
  // for s = 1 and about 1e-7 for s = 1000.
  const double tol = 1e-10 * (std::fabs(s) + 1.0);
  const bool even = s > 0 && std::fabs(x.y) <= tol && std::fabs(x.z) <= tol && std::fabs(y.x) <= tol &&
                    std::fabs(y.y - s) <= tol && std::fabs(y.z) <= tol && std::fabs(z.x) <= tol &&
                    std::fabs(z.y) <= tol && std::fabs(z.z - s) <= tol;
  if (!even)
    return eNotApplicable;
  // m_viewHeight stays as it is, so the ratio of paper height to view height grows by s as well.
  m_center = m * m_center;
  m_width *= s;
  m_height *= s;
  return eOk;
}

void OdDbViewport::setWidth(double v) { assertWriteEnabled(); m_width = v; }

void OdDbViewport::setHeight(double v)
{
  assertWriteEnabled();
  // A resized viewport keeps its scale: the view grows with it.
  const double scale = customScale();
  // The scale is read before the height changes. With a scale of 0.5 and a new height of 10 the
  // view height becomes 20. If the scale or the new height isn't positive, the old view height
  // stays.
  m_height = v;
  if (scale > 0 && v > 0)
    m_viewHeight = v / scale;
}

double OdDbViewport::standardScaleFactor(int type)
{
  // The index is the StandardScaleType value, so the entries must keep the order of that enum and
  // end at k1ft_1ft. The first two entries are 0 because scale-to-fit and custom have no factor of
  // their own; index 4, for example, gives 1/4.
  static const double factors[] = {0, 0, 1, 1.0 / 2, 1.0 / 4, 1.0 / 5, 1.0 / 8, 1.0 / 10, 1.0 / 16, 1.0 / 20, 1.0 / 30,
                                   1.0 / 40, 1.0 / 50, 1.0 / 100, 2, 4, 8, 10, 100, 1.0 / 1536, 1.0 / 768, 1.0 / 384,
                                   1.0 / 192, 1.0 / 128, 1.0 / 96, 1.0 / 64, 1.0 / 48, 1.0 / 32, 1.0 / 24, 1.0 / 16,
                                   1.0 / 12, 1.0 / 8, 1.0 / 4, 1.0 / 2, 1};
  // A type outside the table gives 0 instead of an error, the same answer as for a type without a
  // factor, so a caller has to test for a positive result.
  return type >= 0 && type <= k1ft_1ft ? factors[type] : 0;
}

void OdDbViewport::setCustomScale(double scale)
{
  // Written as a negation so that NaN is refused along with zero and negative values; the division
  // below needs a positive scale.
  if (!(scale > 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // A viewport 8 high at scale 0.25 shows 8 / 0.25 = 32 units of the model.
  m_viewHeight = m_height / scale;
  m_standardScale = kCustomScale;
}

void OdDbViewport::setStandardScale(StandardScaleType type)
{
  // The type is checked before anything is stored, so a bad value leaves the viewport as it was.
  if (type < kScaleToFit || type > k1ft_1ft)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_standardScale = OdInt16(type);
  const double factor = standardScaleFactor(type);
  // Scale-to-fit and custom have factor 0: the type is recorded, but the view height isn't
  // touched. The same holds for a viewport that has no height yet.
  if (factor > 0 && m_height > 0)
    m_viewHeight = m_height / factor;
}

// Only this one bit changes; the other switches kept in m_statusFlags stay.
void OdDbViewport::setLocked() { assertWriteEnabled(); m_statusFlags |= 0x4000; }
void OdDbViewport::setUnlocked() { assertWriteEnabled(); m_statusFlags &= ~0x4000; }

OdResult OdDbViewport::setShadePlot(ShadePlotType type)
{
  // A value out of range comes back as an error code, unlike in the scale setters, which throw.
  if (type < kAsDisplayed || type > kRendered)
    return eInvalidInput;
  assertWriteEnabled();
  m_shadePlot = OdInt16(type);
  return eOk;
}

void OdDbViewport::setUcsPerViewport(bool perViewport) { assertWriteEnabled(); m_ucsPerViewport = perViewport; }
void OdDbViewport::setNonRectClipEntityId(const OdDbObjectId& id) { assertWriteEnabled(); m_clipBoundary = id; }
void OdDbViewport::setNonRectClipOn() { assertWriteEnabled(); m_statusFlags |= 0x10000; }
void OdDbViewport::setNonRectClipOff() { assertWriteEnabled(); m_statusFlags &= ~0x10000; }
// Being on is kept in two places: the off bit 0x20000 must be clear and m_status must be positive.
// A status that is already positive is kept, since only zero or a negative value is replaced by 1.
void OdDbViewport::setOn() { assertWriteEnabled(); m_statusFlags &= ~0x20000; if (m_status <= 0) m_status = 1; }
// m_status isn't changed, so a later setOn finds the former positive value again.
void OdDbViewport::setOff() { assertWriteEnabled(); m_statusFlags |= 0x20000; }
void OdDbViewport::setViewCenter(const OdGePoint2d& p) { assertWriteEnabled(); m_viewCenter = p; }
void OdDbViewport::setViewTarget(const OdGePoint3d& p) { assertWriteEnabled(); m_viewTarget = p; }
void OdDbViewport::setViewDirection(const OdGeVector3d& v) { assertWriteEnabled(); m_viewDirection = v; }
void OdDbViewport::setViewHeight(double v) { assertWriteEnabled(); m_viewHeight = v; }
void OdDbViewport::setTwistAngle(double v) { assertWriteEnabled(); m_twist = v; }
void OdDbViewport::setLensLength(double v) { assertWriteEnabled(); m_lensLength = v; }
void OdDbViewport::setRenderMode(OdDb::RenderMode mode) { assertWriteEnabled(); m_renderMode = OdInt16(mode); }
// Replaces the whole word, including the bits for lock (0x4000), non-rectangular clipping
// (0x10000) and off (0x20000), so a caller that wants to change one switch has to merge in the
// current flags.
void OdDbViewport::setStatusFlags(OdInt32 flags) { assertWriteEnabled(); m_statusFlags = flags; }
void OdDbViewport::setPlotStyleSheet(const OdString& name) { assertWriteEnabled(); m_styleSheet = name; }
void OdDbViewport::setFrozenLayers(const std::vector<OdDbObjectId>& layers) { assertWriteEnabled(); m_frozenLayers = layers; }

void OdDbViewport::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  origin = m_ucsOrigin;
  xAxis = m_ucsX;
  yAxis = m_ucsY;
}

void OdDbViewport::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  assertWriteEnabled();
  m_ucsOrigin = origin;
  m_ucsX = xAxis;
  m_ucsY = yAxis;
}

// dxfInFields appends a layer for each group 331, so without this the list would grow when data is
// read into a viewport that already has layers. The list is emptied only if the data has a 331
// group; otherwise the layers held now are kept.
void OdDbViewport::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbEntity::dxfInClearLists(pFiler);
  if (pFiler->holdsGroup(331))
    m_frozenLayers.clear();
}

OdResult OdDbViewport::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Each code goes to one field, in whatever order the codes arrive, and a field whose code is
  // absent keeps its value. The lambda returns false for codes it doesn't know.
  dxfInSubclass(pFiler, L"AcDbViewport", [&](int code) {
    switch (code) {
    case 10: m_center = pFiler->rdPoint3d(); break;
    case 40: m_width = pFiler->rdDouble(); break;
    case 41: m_height = pFiler->rdDouble(); break;
    case 68: m_status = pFiler->rdInt16(); break;
    case 69: m_number = pFiler->rdInt16(); break;
    case 12: m_viewCenter = pFiler->rdPoint2d(); break;
    case 13: m_snapBase = pFiler->rdPoint2d(); break;
    case 14: m_snapSpacing = pFiler->rdVector2d(); break;
    case 15: m_gridSpacing = pFiler->rdVector2d(); break;
    case 16: m_viewDirection = pFiler->rdVector3d(); break;
    case 17: m_viewTarget = pFiler->rdPoint3d(); break;
    case 42: m_lensLength = pFiler->rdDouble(); break;
    case 43: m_frontClip = pFiler->rdDouble(); break;
    case 44: m_backClip = pFiler->rdDouble(); break;
    case 45: m_viewHeight = pFiler->rdDouble(); break;
    case 50: m_snapAngle = pFiler->rdAngle(); break;
    case 51: m_twist = pFiler->rdAngle(); break;
    case 72: m_circleSides = pFiler->rdInt16(); break;
    case 331: {
      OdDbObjectId id = pFiler->rdObjectId();
      // A null id names no layer, so it isn't added to the list.
      if (!id.isNull())
        m_frozenLayers.push_back(id);
      break;
    }
    case 90: m_statusFlags = pFiler->rdInt32(); break;
    case 340: m_clipBoundary = pFiler->rdObjectId(); break;
    case 1: m_styleSheet = pFiler->rdString(); break;
    case 281: m_renderMode = pFiler->rdInt16(); break;
    case 71: m_ucsPerViewport = pFiler->rdInt16() != 0; break;
    case 74: m_ucsIcon = pFiler->rdInt16(); break;
    case 110: m_ucsOrigin = pFiler->rdPoint3d(); break;
    case 111: m_ucsX = pFiler->rdVector3d(); break;
    case 112: m_ucsY = pFiler->rdVector3d(); break;
    case 345: m_ucsId = pFiler->rdObjectId(); break;
    case 346: m_baseUcsId = pFiler->rdObjectId(); break;
    case 79: m_orthoType = pFiler->rdInt16(); break;
    case 146: m_elevation = pFiler->rdDouble(); break;
    case 170: m_shadePlot = pFiler->rdInt16(); break;
    case 75: m_standardScale = pFiler->rdInt16(); break;
    case 61: m_gridMajor = pFiler->rdInt16(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbViewport::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbViewport");
  pFiler->wrPoint3d(10, m_center);
  pFiler->wrDouble(40, m_width);
  pFiler->wrDouble(41, m_height);
  pFiler->wrInt16(68, m_status);
  pFiler->wrInt16(69, m_number);
  pFiler->wrPoint2d(12, m_viewCenter);
  pFiler->wrPoint2d(13, m_snapBase);
  pFiler->wrVector2d(14, m_snapSpacing);
  pFiler->wrVector2d(15, m_gridSpacing);
  pFiler->wrVector3d(16, m_viewDirection);
  pFiler->wrPoint3d(17, m_viewTarget);
  pFiler->wrDouble(42, m_lensLength);
  pFiler->wrDouble(43, m_frontClip);
  pFiler->wrDouble(44, m_backClip);
  pFiler->wrDouble(45, m_viewHeight);
  pFiler->wrAngle(50, m_snapAngle);
  pFiler->wrAngle(51, m_twist);
  pFiler->wrInt16(72, m_circleSides);
  // The list has no count in front of it: each frozen layer is a group 331 of its own, and the
  // reader collects them one by one.
  for (const OdDbObjectId& id : m_frozenLayers)
    pFiler->wrObjectId(331, id);
  pFiler->wrInt32(90, m_statusFlags);
  pFiler->wrObjectIdOpt(340, m_clipBoundary);
  pFiler->wrString(1, m_styleSheet);
  pFiler->wrInt16(281, m_renderMode);
  pFiler->wrInt16(71, m_ucsPerViewport ? 1 : 0);
  pFiler->wrInt16(74, m_ucsIcon);
  pFiler->wrPoint3d(110, m_ucsOrigin);
  pFiler->wrVector3d(111, m_ucsX);
  pFiler->wrVector3d(112, m_ucsY);
  pFiler->wrObjectIdOpt(345, m_ucsId);
  pFiler->wrObjectIdOpt(346, m_baseUcsId);
  pFiler->wrInt16(79, m_orthoType);
  pFiler->wrDouble(146, m_elevation);
  pFiler->wrInt16(170, m_shadePlot);
  pFiler->wrInt16(75, m_standardScale);
  // Group 61 goes out only for vAC21 and later.
  if (pFiler->dwgVersion() >= OdDb::vAC21)
    pFiler->wrInt16(61, m_gridMajor);
}

// Writes the R12 form, in which only the rectangle, status and number are plain groups. The view,
// the grid and snap settings and the frozen layers follow as extended data of the application
// ACAD. Nearly all of these items share the codes 1010, 1040 and 1070, so a reader can tell them
// apart only by position: none may be moved or left out.
void OdDbViewport::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrPoint3d(10, m_center);
  pFiler->wrDouble(40, m_width);
  pFiler->wrDouble(41, m_height);
  pFiler->wrInt16(68, m_status);
  pFiler->wrInt16(69, m_number);
  // Turns a status bit into the 0 or 1 that R12 keeps as a separate number.
  auto flag = [this](OdInt32 bit) { return OdInt16((m_statusFlags & bit) != 0 ? 1 : 0); };
  // The fields end here: what the filer keeps of the viewport from a file
  // goes out now, before the extended data (and only once).
  pFiler->setCurrentObject(nullptr);
  pFiler->wrString(1001, L"ACAD");
  pFiler->wrString(1000, L"MVIEW");
  pFiler->wrString(1002, L"{");
  pFiler->wrInt16(1070, 16);
  pFiler->wrPoint3d(1010, m_viewTarget);
  // The direction is a vector, but it is passed as a point because wrPoint3d writes group 1010.
  pFiler->wrPoint3d(1010, OdGePoint3d(m_viewDirection.x, m_viewDirection.y, m_viewDirection.z));
  pFiler->wrDouble(1040, m_twist);
  pFiler->wrDouble(1040, m_viewHeight);
  pFiler->wrDouble(1040, m_viewCenter.x);
  pFiler->wrDouble(1040, m_viewCenter.y);
  pFiler->wrDouble(1040, m_lensLength);
  pFiler->wrDouble(1040, m_frontClip);
  pFiler->wrDouble(1040, m_backClip);
  // The view mode (perspective, front and back clipping, the UCS followed,
  // the front clip not at the eye) and the switches, from the status flags.
  pFiler->wrInt16(1070, OdInt16(m_statusFlags & 0x1f));
  pFiler->wrInt16(1070, m_circleSides);
  pFiler->wrInt16(1070, flag(0x80));                        // fast zoom
  // Two switches are packed into one number: with 0x20 and 0x40 both set it is 1 + 2 = 3, with
  // 0x40 alone it is 2.
  pFiler->wrInt16(1070, OdInt16(flag(0x20) + 2 * flag(0x40)));   // UCS icon shown, at the origin
  pFiler->wrInt16(1070, flag(0x100));                       // snap
  pFiler->wrInt16(1070, flag(0x200));                       // grid
  pFiler->wrInt16(1070, flag(0x400));                       // isometric snap style
  // The two bits together number the plane: 0x2000 alone gives 2.
  pFiler->wrInt16(1070, OdInt16(flag(0x1000) + 2 * flag(0x2000)));   // isometric plane
  pFiler->wrDouble(1040, m_snapAngle);
  pFiler->wrDouble(1040, m_snapBase.x);
  pFiler->wrDouble(1040, m_snapBase.y);
  pFiler->wrDouble(1040, m_snapSpacing.x);
  pFiler->wrDouble(1040, m_snapSpacing.y);
  pFiler->wrDouble(1040, m_gridSpacing.x);
  pFiler->wrDouble(1040, m_gridSpacing.y);
  pFiler->wrInt16(1070, flag(0x800));   // hidden lines removed in plots
  // The inner braces enclose the frozen layers and are written even when there are none. Layers go
  // out by symbol name here, while dxfOutFields writes their ids.
  pFiler->wrString(1002, L"{");
  for (const OdDbObjectId& id : m_frozenLayers)
    if (!id.isNull())
      pFiler->wrSymbolName(1003, id);
  pFiler->wrString(1002, L"}");
  pFiler->wrString(1002, L"}");
}

OdResult OdDbViewport::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // The order must match dwgOutFields item for item, and it differs from the order of the DXF
  // groups. A field added to one list belongs at the same place in the other, or each value after
  // it is read wrongly.
  rdAll(pFiler, m_center, m_width, m_height, m_viewCenter, m_snapBase, m_snapSpacing, m_gridSpacing, m_viewDirection,
        m_viewTarget, m_lensLength, m_frontClip, m_backClip, m_viewHeight, m_snapAngle, m_twist, m_status, m_number,
        m_circleSides, m_renderMode, m_ucsIcon, m_orthoType, m_shadePlot, m_gridMajor, m_statusFlags, m_ucsPerViewport,
        m_elevation, m_ucsOrigin, m_ucsX, m_ucsY, m_styleSheet, m_frozenLayers, m_clipBoundary, m_ucsId, m_baseUcsId, m_standardScale);
  return res;
}

void OdDbViewport::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_center, m_width, m_height, m_viewCenter, m_snapBase, m_snapSpacing, m_gridSpacing, m_viewDirection,
        m_viewTarget, m_lensLength, m_frontClip, m_backClip, m_viewHeight, m_snapAngle, m_twist, m_status, m_number,
        m_circleSides, m_renderMode, m_ucsIcon, m_orthoType, m_shadePlot, m_gridMajor, m_statusFlags, m_ucsPerViewport,
        m_elevation, m_ucsOrigin, m_ucsX, m_ucsY, m_styleSheet, m_frozenLayers, m_clipBoundary, m_ucsId, m_baseUcsId, m_standardScale);
}

// The extents are the flat rectangle around the centre; a clip boundary isn't considered. Centre
// (5, 4) with width 6 and height 4 gives (2, 2) to (8, 6).
OdResult OdDbViewport::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdGeVector3d half(m_width / 2, m_height / 2, 0);
  extents = OdGeExtents3d(m_center - half, m_center + half);
  return eOk;
}

// Returns the id of the block's viewport numbered 1 and creates it if there is none, so a second
// call on the same block adds nothing. A null database or block throws before the block is looked
// at.
OdDbObjectId odDbAddPaperViewport(OdDbDatabase* db, OdDbBlockTableRecord* block, const OdDbLayout& layout)
{
  if (!db || !block)
    throw OdError(eNullObjectPointer);
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject().get());
    if (!viewport.isNull() && viewport->number() == 1)
      return it->objectId();
  }
  OdGePoint2d low = layout.getLimMin(), high = layout.getLimMax();
  // The layout's limits are used only if they span a real area in both directions. Otherwise the
  // sheet starts at (0, 0) with the plot paper size, or with 12 by 9 if that size isn't positive
  // either. Paper of 297 by 210 gives a middle of (148.5, 105).
  if (!(high.x > low.x && high.y > low.y)) {
    double width = 0, height = 0;
    layout.getPlotPaperSize(width, height);
    low = OdGePoint2d(0, 0);
    high = width > 0 && height > 0 ? OdGePoint2d(width, height) : OdGePoint2d(12, 9);
  }
  const OdGePoint2d middle((low.x + high.x) / 2, (low.y + high.y) / 2);
  OdDbViewportPtr paper = OdDbViewport::createObject();
  paper->setDatabaseDefaults(db);
  // The layer is set after the database defaults, which would otherwise choose it.
  paper->setLayer(db->getLayerZeroId(), true);
  paper->m_number = 1;
  paper->setCenterPoint(OdGePoint3d(middle.x, middle.y, 0));
  paper->setWidth(high.x - low.x);
  paper->setHeight(high.y - low.y);
  paper->setViewCenter(middle);
  // This comes after setHeight, which may change the view height to keep a scale. View height and
  // height end up equal, and with the view centred on the same middle point the sheet is shown at
  // 1:1.
  paper->setViewHeight(high.y - low.y);
  paper->setOn();
  return block->appendOdDbEntity(paper.get());
}
