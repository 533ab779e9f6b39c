#include "OdDbMText.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbGeometry.h"
#include <algorithm>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbMText, OdDbEntity, KIT_RX_CREATOR(OdDbMText), L"MTEXT", nullptr)

void OdDbMText::setLocation(const OdGePoint3d& location) { assertWriteEnabled(); m_location = location; }
void OdDbMText::setContents(const OdString& contents) { assertWriteEnabled(); m_contents = contents; }
void OdDbMText::setTextHeight(double height) { assertWriteEnabled(); m_height = height; }
void OdDbMText::setWidth(double width) { assertWriteEnabled(); m_width = width; }
void OdDbMText::setDefinedHeight(double height) { assertWriteEnabled(); m_definedHeight = height; }
void OdDbMText::setAttachment(AttachmentPoint attachment) { assertWriteEnabled(); m_attachment = OdInt16(attachment); }
void OdDbMText::setFlowDirection(FlowDirection direction) { assertWriteEnabled(); m_flow = OdInt16(direction); m_written |= kHas72; }
void OdDbMText::setDirection(const OdGeVector3d& direction) { assertWriteEnabled(); m_direction = direction; m_hasDirection = true; m_written |= kHas11; }
OdDbObjectId OdDbMText::textStyle() const
{
  if (m_styleId.isNull())
    if (const OdDbDatabase* db = database())
      return db->getTextStyleStandardId();
  return m_styleId;
}

void OdDbMText::setTextStyle(const OdDbObjectId& styleId) { assertWriteEnabled(); m_styleId = styleId; }
void OdDbMText::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }
void OdDbMText::setLineSpacingStyle(OdInt16 style) { assertWriteEnabled(); m_spacingStyle = style; m_written |= kHas73; }
void OdDbMText::setLineSpacingFactor(double factor) { assertWriteEnabled(); m_spacingFactor = factor; m_written |= kHas44; }

double OdDbMText::rotation() const
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  const double dx = m_direction.x * x.x + m_direction.y * x.y + m_direction.z * x.z;
  const double dy = m_direction.x * y.x + m_direction.y * y.y + m_direction.z * y.z;
  return OdDbGeometry::normalizeAngle(std::atan2(dy, dx));
}

void OdDbMText::setRotation(double angle)
{
  assertWriteEnabled();
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  m_direction = x * std::cos(angle) + y * std::sin(angle);
  m_hasDirection = true;
  m_written |= kHas11;
}

void OdDbMText::getBoundingPoints(std::vector<OdGePoint3d>& points) const
{
  const OdGeVector3d n = OdDbGeometry::unit(m_normal);
  OdGeVector3d x = m_hasDirection ? m_direction : OdGeVector3d();
  if (x.length() <= 0) {
    OdGeVector3d ay;
    OdDbGeometry::ocsAxes(m_normal, x, ay);
  }
  x = OdDbGeometry::unit(x);
  const OdGeVector3d y = OdDbGeometry::cross(n, x);
  const double w = m_actualWidth > 0 ? m_actualWidth : m_width;
  const double h = m_actualHeight > 0 ? m_actualHeight : m_height;
  const int a = m_attachment >= 1 && m_attachment <= 9 ? m_attachment : 1;
  const int col = (a - 1) % 3, row = (a - 1) / 3;
  const OdGePoint3d topLeft = m_location - x * (w * col / 2.0) + y * (h * row / 2.0);
  points = {topLeft, topLeft + x * w, topLeft - y * h, topLeft + x * w - y * h};
}

OdResult OdDbMText::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  m_hasDirection = false;
  // Which of the optional items the file has, to write back the same ones.
  if (pFiler->filerType() != OdDbFiler::kBagFiler) {
    m_written = 0;
    m_bgOrder.clear();
  }
  int lastCode = 0;
  int before = 0;
  auto background = [&](int code) {
    if (m_bgOrder.empty())
      m_bgPlace = before == 1 || before == 3 ? kBgAfterText : before == 7 ? kBgAfterStyle : kBgAtEnd;
    if (std::find(m_bgOrder.begin(), m_bgOrder.end(), code) == m_bgOrder.end())
      m_bgOrder.push_back(OdInt16(code));
  };
  bool columns = false;
  OdString chunks;
  bool haveText = false;
  bool haveRotation = false;
  double rotationAngle = 0;
  const bool complete = dxfInSubclass(pFiler, L"AcDbMText", [&](int code) {
    if (columns && code != 7 && code != 1 && code != 3) {
      // The column part (75 on) is kept as it came.
      pFiler->keepItem(true);
      return true;
    }
    before = lastCode;
    lastCode = code;
    switch (code) {
    case 90: background(code); m_bgFlags = pFiler->rdInt32(); break;
    case 63: background(code); m_bgColor = pFiler->rdInt16(); break;
    case 421: background(code); m_bgTrueColor = pFiler->rdInt32(); break;
    case 431: background(code); m_bgColorName = pFiler->rdString(); break;
    case 45: background(code); m_bgScale = pFiler->rdDouble(); break;
    case 441: background(code); m_bgTransparency = pFiler->rdInt32(); break;
    case 10: m_location = pFiler->rdPoint3d(); break;
    case 40: m_height = pFiler->rdDouble(); break;
    case 41: m_width = pFiler->rdDouble(); m_written |= kHas41; break;
    case 46: m_definedHeight = pFiler->rdDouble(); break;
    case 71: m_attachment = pFiler->rdInt16(); break;
    case 72: m_flow = pFiler->rdInt16(); m_written |= kHas72; break;
    case 3: chunks += pFiler->rdString(); haveText = true; break;
    case 1: chunks += pFiler->rdString(); haveText = true; break;
    case 7: pFiler->rdSymbolId(OdDb::kTextStyleTable, m_styleId); break;
    case 210: m_normal = pFiler->rdVector3d(); break;
    case 11: m_direction = pFiler->rdVector3d(); m_hasDirection = true; m_written |= kHas11; break;
    case 42: m_actualWidth = pFiler->rdDouble(); break;
    case 43: m_actualHeight = pFiler->rdDouble(); break;
    case 50:
      rotationAngle = pFiler->rdDouble();
      m_rotationRead = rotationAngle;
      haveRotation = true;
      m_written |= kHas50;
      break;
    case 73: m_spacingStyle = pFiler->rdInt16(); m_written |= kHas73; break;
    case 44: m_spacingFactor = pFiler->rdDouble(); m_written |= kHas44; break;
    case 75:
      columns = true;
      pFiler->keepItem(true);
      break;
    default: return false;
    }
    return true;
  });
  if (!complete)
    return eOk;
  // Items read into a text that has its contents leave them without 1 and 3.
  if (haveText || pFiler->filerType() != OdDbFiler::kBagFiler)
    m_contents = chunks;
  if (!m_hasDirection && haveRotation) {
    OdGeVector3d x, y;
    OdDbGeometry::ocsAxes(m_normal, x, y);
    m_direction = x * std::cos(rotationAngle) + y * std::sin(rotationAngle);
  }
  return eOk;
}

void OdDbMText::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbMText");
  pFiler->wrPoint3d(10, m_location);
  pFiler->wrDouble(40, m_height);
  if ((m_written & kHas41) || m_width != 0)
    pFiler->wrDouble(41, m_width);
  if (pFiler->dwgVersion() >= OdDb::vAC21 && m_definedHeight != 0)
    pFiler->wrDouble(46, m_definedHeight);
  pFiler->wrInt16(71, m_attachment);
  if (m_written & kHas72)
    pFiler->wrInt16(72, m_flow);
  // The text in pieces of 250 characters: all but the last under 3.
  const int chunk = 250;
  const int n = m_contents.getLength();
  int pos = 0;
  while (n - pos > chunk) {
    pFiler->wrString(3, m_contents.mid(pos, chunk));
    pos += chunk;
  }
  pFiler->wrString(1, m_contents.mid(pos));
  if (m_bgPlace == kBgAfterText)
    dxfOutBackground(pFiler);
  if (!m_styleId.isNull())
    pFiler->wrSymbolName(7, m_styleId);
  if (m_bgPlace == kBgAfterStyle)
    dxfOutBackground(pFiler);
  pFiler->wrVector3dOpt(210, m_normal);
  // A text read with a rotation and no direction writes its rotation back.
  if (m_written & kHas11)
    pFiler->wrVector3d(11, m_direction);
  pFiler->wrDoubleOpt(42, m_actualWidth);
  pFiler->wrDoubleOpt(43, m_actualHeight);
  if ((m_written & kHas50) && !(m_written & kHas11))
    pFiler->wrDouble(50, m_rotationRead);
  if (m_written & kHas73)
    pFiler->wrInt16(73, m_spacingStyle);
  if (m_written & kHas44)
    pFiler->wrDouble(44, m_spacingFactor);
  if (m_bgPlace == kBgAtEnd)
    dxfOutBackground(pFiler);
}

void OdDbMText::dxfOutBackground(OdDbDxfFiler* pFiler) const
{
  for (OdInt16 code : m_bgOrder)
    switch (code) {
    case 90: pFiler->wrInt32(90, m_bgFlags); break;
    case 63: pFiler->wrInt16(63, m_bgColor); break;
    case 421: pFiler->wrInt32(421, m_bgTrueColor); break;
    case 431: pFiler->wrString(431, m_bgColorName); break;
    case 45: pFiler->wrDouble(45, m_bgScale); break;
    case 441: pFiler->wrInt32(441, m_bgTransparency); break;
    }
}

// Each background setter makes sure its item is written.
namespace {
void needItem(std::vector<OdInt16>& order, OdInt16 code)
{
  if (std::find(order.begin(), order.end(), code) == order.end())
    order.push_back(code);
}
} // namespace

void OdDbMText::setBackgroundFill(bool enable)
{
  assertWriteEnabled();
  m_bgFlags = enable ? (m_bgFlags | 1) : (m_bgFlags & ~1);
  needItem(m_bgOrder, 90);
  if (enable) {
    needItem(m_bgOrder, 63);
    needItem(m_bgOrder, 45);
  }
}

void OdDbMText::setUseBackgroundColor(bool enable)
{
  assertWriteEnabled();
  m_bgFlags = enable ? (m_bgFlags | 2) : (m_bgFlags & ~2);
  needItem(m_bgOrder, 90);
}

void OdDbMText::setBackgroundFillColor(OdInt16 colorIndex, OdInt32 trueColor)
{
  if (colorIndex < 1 || colorIndex > 255)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_bgColor = colorIndex;
  needItem(m_bgOrder, 63);
  m_bgTrueColor = trueColor;
  if (trueColor)
    needItem(m_bgOrder, 421);
  else
    m_bgOrder.erase(std::remove(m_bgOrder.begin(), m_bgOrder.end(), OdInt16(421)), m_bgOrder.end());
}

void OdDbMText::setBackgroundScaleFactor(double scale)
{
  if (!(scale >= 1 && scale <= 5))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_bgScale = scale;
  needItem(m_bgOrder, 45);
}

void OdDbMText::setBackgroundTransparencyValue(OdInt32 value)
{
  assertWriteEnabled();
  m_bgTransparency = value;
  needItem(m_bgOrder, 441);
}

OdResult OdDbMText::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  rdAll(pFiler, m_location, m_normal, m_direction, m_contents, m_styleId, m_height, m_width, m_definedHeight,
        m_actualHeight, m_actualWidth, m_spacingFactor, m_attachment, m_flow, m_spacingStyle, m_hasDirection, m_written, m_rotationRead);
  rdAll(pFiler, m_bgColorName, m_bgScale, m_bgFlags, m_bgTrueColor, m_bgTransparency, m_bgColor, m_bgPlace);
  m_bgOrder.clear();
  const OdInt32 n = pFiler->rdInt32();
  for (OdInt32 i = 0; i < n && i < 16 && pFiler->filerStatus() == eOk; ++i)
    m_bgOrder.push_back(pFiler->rdInt16());
  return res;
}

void OdDbMText::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_location, m_normal, m_direction, m_contents, m_styleId, m_height, m_width, m_definedHeight,
        m_actualHeight, m_actualWidth, m_spacingFactor, m_attachment, m_flow, m_spacingStyle, m_hasDirection, m_written, m_rotationRead);
  wrAll(pFiler, m_bgColorName, m_bgScale, m_bgFlags, m_bgTrueColor, m_bgTransparency, m_bgColor, m_bgPlace);
  pFiler->wrInt32(OdInt32(m_bgOrder.size()));
  for (OdInt16 c : m_bgOrder)
    pFiler->wrInt16(c);
}

// A note covers its frame: the width across (or the measured width when the
// file gives one) and the measured height, else one line of text height,
// placed by the attachment point.
OdResult OdDbMText::subGetGeomExtents(OdGeExtents3d& extents) const
{
  std::vector<OdGePoint3d> corners;
  getBoundingPoints(corners);
  extents = OdGeExtents3d(m_location, m_location);
  for (OdGePoint3d const& p : corners)
    extents.addPoint(p);
  return eOk;
}
