/*
 * Keeps an OLE object placed in a drawing: its bytes and version in the base frame, its corners
 * and settings in the derived one, and moves them through the DXF and DWG filers. The current size
 * is stored nowhere but in the corners; width, height and the percent scales are worked out from
 * them, the scales against the original sizes. A frame therefore has to be placed before it can be
 * resized or scaled.
 */
#include "OdDbOle2Frame.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include <OdGeMatrix3d.h>
#include <algorithm>
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbOleFrame, OdDbEntity, KIT_RX_CREATOR(OdDbOleFrame), L"OLEFRAME", nullptr)
KIT_RX_DEFINE_DXF(OdDbOle2Frame, OdDbOleFrame, KIT_RX_CREATOR(OdDbOle2Frame), L"OLE2FRAME", nullptr)

bool OdDbOleFrame::dxfInDataField(OdDbDxfFiler* pFiler, int code)
{
  // Both frame classes send the groups they don't know here; false tells them that the group isn't
  // part of the data either.
  switch (code) {
  case 90: pFiler->rdInt32(); return true; // the length follows from the chunks
  case 310: {
    std::vector<OdUInt8> chunk;
    pFiler->rdBinaryChunk(chunk);
    // Chunks are joined in the order they arrive, so both readers empty m_data first; otherwise a
    // second read would append to the old bytes.
    m_data.insert(m_data.end(), chunk.begin(), chunk.end());
    return true;
  }
  case 1: pFiler->rdString(); return true; // "OLE", the end of the data
  default: return false;
  }
}

// Cuts the data into pieces of at most 127 bytes: 300 bytes go out as 127, 127 and 46. Empty data
// gives length 0 and no chunk, but still the closing string.
void OdDbOleFrame::dxfOutData(OdDbDxfFiler* pFiler) const
{
  pFiler->wrInt32(90, OdInt32(m_data.size()));
  for (size_t pos = 0; pos < m_data.size(); pos += 127)
    pFiler->wrBinaryChunk(310, m_data.data() + pos, OdUInt32(std::min<size_t>(127, m_data.size() - pos)));
  pFiler->wrString(1, L"OLE");
}

OdResult OdDbOleFrame::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  m_data.clear();
  dxfInSubclass(pFiler, L"AcDbOleFrame", [&](int code) {
    if (code == 70) {
      m_version = pFiler->rdInt16();
      return true;
    }
    return dxfInDataField(pFiler, code);
  });
  return eOk;
}

void OdDbOleFrame::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbOleFrame");
  pFiler->wrInt16(70, m_version);
  dxfOutData(pFiler);
}

OdResult OdDbOleFrame::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // The fields must stand in the same order as in dwgOutFields.
  rdAll(pFiler, m_version, m_data);
  return res;
}

void OdDbOleFrame::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_version, m_data);
}

namespace {
bool sameCorner(const OdGePoint3d& a, const OdGePoint3d& b) { return (a - b).length() <= 1e-12; }
} // namespace

// Refuses a rectangle whose top or left edge has no length, before anything is changed, since
// later resizing divides by those lengths.
OdResult OdDbOle2Frame::setPosition(const OdRectangle3d& rect)
{
  if (sameCorner(rect.upLeft, rect.upRight) || sameCorner(rect.upLeft, rect.lowLeft))
    return eInvalidInput;
  assertWriteEnabled();
  m_rect = rect;
  // A frame placed for the first time takes its sizes as those it was made with.
  if (!(m_originalWidth > 0) || !(m_originalHeight > 0)) {
    // Later placements keep these sizes, so they show up as a scale: placed 10 wide at first and
    // then 15 wide, the frame reports a scaleWidth of 150.
    m_originalWidth = wcsWidth();
    m_originalHeight = wcsHeight();
  }
  return eOk;
}

// Measured along the top edge, not along x, so it also holds for a rotated frame.
double OdDbOle2Frame::wcsWidth() const { return (m_rect.upRight - m_rect.upLeft).length(); }
double OdDbOle2Frame::wcsHeight() const { return (m_rect.upLeft - m_rect.lowLeft).length(); }

// Stretches the edges from the upper left corner, which stays put. With the aspect locked, a 10 by
// 4 frame set to width 20 becomes 20 by 8; unlocked, 20 by 4.
OdResult OdDbOle2Frame::setWcsWidth(double width)
{
  const double old = wcsWidth();
  if (!(width > 0) || !std::isfinite(width) || old <= 0)
    return eInvalidInput;
  assertWriteEnabled();
  const OdGeVector3d across = (m_rect.upRight - m_rect.upLeft) * (width / old);
  OdGeVector3d down = m_rect.lowLeft - m_rect.upLeft;
  if (m_lockAspect)
    down *= width / old;
  m_rect.upRight = m_rect.upLeft + across;
  m_rect.lowLeft = m_rect.upLeft + down;
  // The fourth corner is rebuilt from the two edges, which keeps the frame a parallelogram.
  m_rect.lowRight = m_rect.upLeft + across + down;
  return eOk;
}

OdResult OdDbOle2Frame::setWcsHeight(double height)
{
  const double old = wcsHeight();
  if (!(height > 0) || !std::isfinite(height) || old <= 0)
    return eInvalidInput;
  assertWriteEnabled();
  OdGeVector3d across = m_rect.upRight - m_rect.upLeft;
  const OdGeVector3d down = (m_rect.lowLeft - m_rect.upLeft) * (height / old);
  if (m_lockAspect)
    across *= height / old;
  m_rect.upRight = m_rect.upLeft + across;
  m_rect.lowLeft = m_rect.upLeft + down;
  m_rect.lowRight = m_rect.upLeft + across + down;
  return eOk;
}

// Without an original size there is nothing to compare with, and the scale reads as 100.
double OdDbOle2Frame::scaleWidth() const { return m_originalWidth > 0 ? 100.0 * wcsWidth() / m_originalWidth : 100.0; }
double OdDbOle2Frame::scaleHeight() const
{
  return m_originalHeight > 0 ? 100.0 * wcsHeight() / m_originalHeight : 100.0;
}

// Works through setWcsWidth, so a locked aspect changes the height scale too.
OdResult OdDbOle2Frame::setScaleWidth(double percent)
{
  if (!(m_originalWidth > 0))
    return eInvalidInput;
  return setWcsWidth(m_originalWidth * percent / 100.0);
}

OdResult OdDbOle2Frame::setScaleHeight(double percent)
{
  if (!(m_originalHeight > 0))
    return eInvalidInput;
  return setWcsHeight(m_originalHeight * percent / 100.0);
}

void OdDbOle2Frame::setLockAspect(bool lock) { assertWriteEnabled(); m_lockAspect = lock; }

OdResult OdDbOle2Frame::setOutputQuality(PlotQuality quality)
{
  if (quality < kMonochrome || quality > kHighGraphics)
    return eInvalidInput;
  assertWriteEnabled();
  m_quality = quality;
  return eOk;
}

OdString OdDbOle2Frame::getLinkPath() const { return m_type == kLink ? odDbOleLinkPath(m_data) : OdString(); }

// In the file a frame is upright: its upper left (10) and lower right (11)
// corners.
OdResult OdDbOle2Frame::dxfInFields(OdDbDxfFiler* pFiler)
{
  // Calls the entity's reader and not OdDbOleFrame's, because the data here lies under this
  // class's own subclass marker along with the other fields.
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  m_data.clear();
  OdGePoint3d ul, lr;
  dxfInSubclass(pFiler, L"AcDbOle2Frame", [&](int code) {
    switch (code) {
    case 70: m_version = pFiler->rdInt16(); break;
    case 3: m_userType = pFiler->rdString(); break;
    case 10: ul = pFiler->rdPoint3d(); break;
    case 11: lr = pFiler->rdPoint3d(); break;
    case 71: {
      const OdInt16 t = pFiler->rdInt16();
      // A number outside the known types becomes kUnknown instead of an enum value without a name.
      m_type = (t >= kLink && t <= kStatic) ? Type(t) : kUnknown;
      break;
    }
    case 72: m_tileMode = pFiler->rdInt16(); break;
    case 73: {
      const OdInt16 q = pFiler->rdInt16();
      m_quality = (q >= kMonochrome && q <= kHighGraphics) ? PlotQuality(q) : kLowGraphics;
      break;
    }
    default: return dxfInDataField(pFiler, code);
    }
    return true;
  });
  m_rect.upLeft = ul;
  m_rect.lowRight = lr;
  // The other two corners follow from the upright form: (0,5,0) and (8,1,0) give upper right
  // (8,5,0) and lower left (0,1,0).
  m_rect.upRight = OdGePoint3d(lr.x, ul.y, ul.z);
  m_rect.lowLeft = OdGePoint3d(ul.x, lr.y, lr.z);
  // The groups read above hold no original sizes, so the size read becomes the original and both
  // scales start at 100.
  m_originalWidth = wcsWidth();
  m_originalHeight = wcsHeight();
  return eOk;
}

void OdDbOle2Frame::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbOle2Frame");
  pFiler->wrInt16(70, m_version);
  pFiler->wrString(3, m_userType);
  pFiler->wrPoint3d(10, m_rect.upLeft);
  pFiler->wrPoint3d(11, m_rect.lowRight);
  pFiler->wrInt16(71, OdInt16(m_type));
  pFiler->wrInt16(72, m_tileMode);
  pFiler->wrInt16(73, OdInt16(m_quality));
  dxfOutData(pFiler);
}

OdResult OdDbOle2Frame::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbOleFrame::dwgInFields(pFiler);
  // The enums travel as 16-bit integers and are converted after the read.
  OdInt16 type = 0, quality = 0;
  rdAll(pFiler, m_rect.upLeft, m_rect.upRight, m_rect.lowLeft, m_rect.lowRight, m_originalWidth, m_originalHeight, type,
        quality, m_userType, m_tileMode, m_lockAspect);
  m_type = Type(type);
  m_quality = PlotQuality(quality);
  return res;
}

void OdDbOle2Frame::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbOleFrame::dwgOutFields(pFiler);
  wrAll(pFiler, m_rect.upLeft, m_rect.upRight, m_rect.lowLeft, m_rect.lowRight, m_originalWidth, m_originalHeight,
        OdInt16(m_type), OdInt16(m_quality), m_userType, m_tileMode, m_lockAspect);
}

OdResult OdDbOle2Frame::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  extents.addPoint(m_rect.upLeft).addPoint(m_rect.upRight).addPoint(m_rect.lowLeft).addPoint(m_rect.lowRight);
  return eOk;
}

OdResult OdDbOle2Frame::transformBy(const OdGeMatrix3d& m)
{
  // The moved corners are checked before they are stored, so a matrix that flattens an edge leaves
  // the frame as it was. The original sizes stay, so doubling a frame at scale 100 makes it 200.
  OdRectangle3d r{m * m_rect.upLeft, m * m_rect.upRight, m * m_rect.lowLeft, m * m_rect.lowRight};
  if (sameCorner(r.upLeft, r.upRight) || sameCorner(r.upLeft, r.lowLeft))
    return eInvalidInput;
  assertWriteEnabled();
  m_rect = r;
  return eOk;
}
