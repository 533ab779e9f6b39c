// Raster images placed in a drawing: their fields in the order the file
// has them, the frame in drawing coordinates, extents and transforms.
#include "OdDbRasterImage.h"
#include "OdDbRasterImageDef.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include "OdError.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbRasterImage, OdDbEntity, KIT_RX_CREATOR(OdDbRasterImage), L"IMAGE", L"ISM")

OdDbObjectId OdDbRasterImage::imageDefId() const { assertReadEnabled(); return m_defId; }
// Links the image to a definition and takes over its pixel size, scaling the pixel vectors so that
// the picture covers the same area as before. Going from 100 to 200 pixels across turns a u vector
// of length 2 into 1.
void OdDbRasterImage::setImageDefId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_defId = id;
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(id.openObject().get());
  // The id is kept even when it opens no image definition; size and vectors then stay as they
  // were.
  if (def.isNull())
    return;
  const OdGeVector2d size = def->size();
  if (!(size.x > 0 && size.y > 0))
    return;
  // Without a former size there is no area to preserve, so the vectors stay unscaled.
  if (m_size.x > 0 && m_size.y > 0) {
    m_u *= m_size.x / size.x;
    m_v *= m_size.y / size.y;
  }
  m_size = size;
}
OdDbObjectId OdDbRasterImage::reactorId() const { assertReadEnabled(); return m_reactorId; }
void OdDbRasterImage::setReactorId(const OdDbObjectId& id) { assertWriteEnabled(); m_reactorId = id; }
OdGePoint3d OdDbRasterImage::origin() const { assertReadEnabled(); return m_origin; }
OdGeVector3d OdDbRasterImage::uPixel() const { assertReadEnabled(); return m_u; }
OdGeVector3d OdDbRasterImage::vPixel() const { assertReadEnabled(); return m_v; }
OdGeVector2d OdDbRasterImage::imageSize() const { assertReadEnabled(); return m_size; }
OdUInt16 OdDbRasterImage::displayOptions() const { assertReadEnabled(); return OdUInt16(m_display); }
void OdDbRasterImage::setDisplayOptions(OdUInt16 options) { assertWriteEnabled(); m_display = OdInt16(options); }
bool OdDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const { assertReadEnabled(); return (m_display & option) != 0; }
void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on)
{
  assertWriteEnabled();
  m_display = on ? OdInt16(m_display | option) : OdInt16(m_display & ~option);
}
bool OdDbRasterImage::isClipped() const { assertReadEnabled(); return m_clipping; }
void OdDbRasterImage::setClipped(bool clipped) { assertWriteEnabled(); m_clipping = clipped; }
bool OdDbRasterImage::isClipInverted() const { assertReadEnabled(); return m_clipInverted; }
OdUInt8 OdDbRasterImage::brightness() const { assertReadEnabled(); return OdUInt8(m_brightness); }
OdUInt8 OdDbRasterImage::contrast() const { assertReadEnabled(); return OdUInt8(m_contrast); }
OdUInt8 OdDbRasterImage::fade() const { assertReadEnabled(); return OdUInt8(m_fade); }
OdDbRasterImage::ClipBoundaryType OdDbRasterImage::clipBoundaryType() const
{
  assertReadEnabled();
  return ClipBoundaryType(m_boundaryType);
}
const std::vector<OdGePoint2d>& OdDbRasterImage::clipBoundary() const { assertReadEnabled(); return m_boundary; }

namespace {
OdResult setPercent(OdDbRasterImage* image, OdInt16& field, OdUInt8 value)
{
  // Values from 0 to 100 are accepted. A larger one is refused before the image is asked for write
  // access, so the field keeps its value.
  if (value > 100)
    return eInvalidInput;
  image->assertWriteEnabled();
  field = value;
  return eOk;
}
} // namespace

OdResult OdDbRasterImage::setBrightness(OdUInt8 value) { return setPercent(this, m_brightness, value); }
OdResult OdDbRasterImage::setContrast(OdUInt8 value) { return setPercent(this, m_contrast, value); }
OdResult OdDbRasterImage::setFade(OdUInt8 value) { return setPercent(this, m_fade, value); }

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const
{
  assertReadEnabled();
  origin = m_origin;
  // The members hold the step of a single pixel, so the whole edge is that step times the pixel
  // count; setOrientation divides by the same count.
  u = m_u * m_size.x;
  v = m_v * m_size.y;
}

bool OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
  // Without a size the divisions below have no meaning, and parallel or zero edges would span no
  // area. An edge of 200 over 100 pixels is stored as a step of 2.
  if (!(m_size.x > 0 && m_size.y > 0) || u.crossProduct(v).length() == 0)
    return false;
  assertWriteEnabled();
  m_origin = origin;
  m_u = u / m_size.x;
  m_v = v / m_size.y;
  return true;
}

void OdDbRasterImage::setImageSize(const OdGeVector2d& size)
{
  // Written as a negated test so that NaN is refused too. The pixel vectors are left alone, so a
  // new size here changes the area covered, unlike in setImageDefId.
  if (!(size.x > 0 && size.y > 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_size = size;
}

// A rectangle is given by two opposite corners. A polygon may have any number of points except
// none or two, and gets its first point added at the end if it is open: three corners are stored
// as four points.
OdResult OdDbRasterImage::setClipBoundary(ClipBoundaryType type, const std::vector<OdGePoint2d>& points)
{
  // A polygon of a single point is taken: it bounds no area, so the
  // picture is shown and saved whole, as with no boundary of its own.
  if ((type == kRect && points.size() != 2) || (type == kPoly && (points.empty() || points.size() == 2)) ||
      (type != kRect && type != kPoly))
    return eInvalidInput;
  assertWriteEnabled();
  m_boundaryType = OdInt16(type);
  m_boundary = points;
  // A polygon is kept closed.
  if (type == kPoly && m_boundary.front() != m_boundary.back())
    m_boundary.push_back(m_boundary.front());
  return eOk;
}

void OdDbRasterImage::setClipBoundaryToWholeImage()
{
  // An empty boundary stands for the picture's edge, which getVertices and dxfOutFields fill in.
  // Whether clipping is on is not changed.
  assertWriteEnabled();
  m_boundaryType = kRect;
  m_boundary.clear();
}

// Pixel (-0.5, -0.5) is the upper left corner: y runs down the picture.
OdGePoint3d OdDbRasterImage::pixelToWorld(const OdGePoint2d& p) const
{
  // The origin is the lower left corner, so y is turned over. For a picture of 4 by 3 pixels,
  // (-0.5, -0.5) gives origin + 3 * v, the upper left corner, and (3.5, 2.5) gives origin + 4 * u,
  // the lower right.
  return m_origin + m_u * (p.x + 0.5) + m_v * (m_size.y - p.y - 0.5);
}

void OdDbRasterImage::getVertices(std::vector<OdGePoint3d>& vertices) const
{
  assertReadEnabled();
  vertices.clear();
  // A picture of no pixels has no frame.
  if (!(m_size.x > 0 && m_size.y > 0))
    return;
  std::vector<OdGePoint2d> path;
  // The boundary counts only while clipping is on and it has at least two points; otherwise the
  // two corners of the whole picture are used.
  if (m_clipping && m_boundary.size() >= 2)
    path = m_boundary;
  else
    path = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(m_size.x - 0.5, m_size.y - 0.5)};
  // Two points are opposite corners and are spread into four, in order around the rectangle.
  if (path.size() == 2) {
    const OdGePoint2d a = path[0], b = path[1];
    path = {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y)};
  }
  for (const OdGePoint2d& p : path)
    vertices.push_back(pixelToWorld(p));
  // Closes the outline by repeating the first point, unless a polygon's own last point already
  // does so.
  if (!vertices.empty() && !vertices.front().isEqualTo(vertices.back()))
    vertices.push_back(vertices.front());
}

OdResult OdDbRasterImage::subGetGeomExtents(OdGeExtents3d& extents) const
{
  std::vector<OdGePoint3d> vertices;
  getVertices(vertices);
  // Collected in a local box, so extents is left alone when there are no vertices. With clipping
  // on, the box covers the clipped outline rather than the whole picture.
  OdGeExtents3d box;
  for (const OdGePoint3d& p : vertices)
    box.addPoint(p);
  if (!box.isValidExtents())
    return eInvalidExtents;
  extents = box;
  return eOk;
}

OdResult OdDbRasterImage::transformBy(const OdGeMatrix3d& xform)
{
  // The new vectors are worked out and tested before write access is asked for, so a transform
  // that flattens the picture leaves it unchanged.
  const OdGeVector3d u = xform * m_u, v = xform * m_v;
  if (u.crossProduct(v).length() == 0)
    return eNotApplicable;
  assertWriteEnabled();
  m_origin = xform * m_origin;
  m_u = u;
  m_v = v;
  return eOk;
}

OdResult OdDbRasterImage::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Group 14 appends one point at a time, so points from before the read must go first.
  m_boundary.clear();
  dxfInSubclass(pFiler, imageSubclass(), [&](int code) {
    switch (code) {
    case 90: m_classVersion = pFiler->rdInt32(); break;
    case 10: m_origin = pFiler->rdPoint3d(); break;
    case 11: m_u = pFiler->rdVector3d(); break;
    case 12: m_v = pFiler->rdVector3d(); break;
    case 13: { const OdGePoint2d p = pFiler->rdPoint2d(); m_size = OdGeVector2d(p.x, p.y); break; }
    case 340: m_defId = pFiler->rdObjectId(); break;
    case 70: m_display = pFiler->rdInt16(); break;
    case 280: m_clipping = pFiler->rdInt16() != 0; break;
    case 281: m_brightness = pFiler->rdInt16(); break;
    case 282: m_contrast = pFiler->rdInt16(); break;
    case 283: m_fade = pFiler->rdInt16(); break;
    case 360: m_reactorId = pFiler->rdObjectId(); break;
    case 71: m_boundaryType = pFiler->rdInt16(); break;
    // The count follows from the vertices.
    case 91: pFiler->rdInt32(); break;
    case 14: m_boundary.push_back(pFiler->rdPoint2d()); break;
    case 290: m_clipInverted = pFiler->rdBool(); m_hasClipMode = true; break;
    default: return false;
    }
    return true;
  });
  // The whole picture's edge, unclipped, is what is filed for a picture
  // without a boundary of its own: read it back as none.
  const std::vector<OdGePoint2d> whole{OdGePoint2d(-0.5, -0.5), OdGePoint2d(m_size.x - 0.5, m_size.y - 0.5)};
  // This has to wait until the groups are read, since it needs the size, the type and the clipping
  // flag together. A clipped image keeps the boundary even where it equals the whole edge.
  if (!m_clipping && m_boundaryType == kRect && m_boundary == whole)
    m_boundary.clear();
  return eOk;
}

void OdDbRasterImage::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(imageSubclass());
  pFiler->wrInt32(90, m_classVersion);
  pFiler->wrPoint3d(10, m_origin);
  pFiler->wrVector3d(11, m_u);
  pFiler->wrVector3d(12, m_v);
  pFiler->wrPoint2d(13, OdGePoint2d(m_size.x, m_size.y));
  pFiler->wrObjectId(340, m_defId);
  pFiler->wrInt16(70, m_display);
  pFiler->wrInt16(280, m_clipping ? 1 : 0);
  pFiler->wrInt16(281, m_brightness);
  pFiler->wrInt16(282, m_contrast);
  pFiler->wrInt16(283, m_fade);
  pFiler->wrObjectIdOpt(360, m_reactorId);
  // Without a boundary of its own the picture's edge is the boundary.
  std::vector<OdGePoint2d> boundary = m_boundary;
  OdInt16 type = m_boundaryType;
  // This also covers a polygon of a single point. Only the local copies change: a picture of 640
  // by 480 files the corners (-0.5, -0.5) and (639.5, 479.5) as a rectangle.
  if (boundary.size() < 2) {
    boundary = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(m_size.x - 0.5, m_size.y - 0.5)};
    type = kRect;
  }
  pFiler->wrInt16(71, type);
  // The count is taken after the substitution above, so it matches the group 14 points that
  // follow.
  pFiler->wrInt32(91, OdInt32(boundary.size()));
  for (const OdGePoint2d& p : boundary)
    pFiler->wrPoint2d(14, p);
  // The inverted clip flag is left out of files for versions before vAC24.
  if (pFiler->dwgVersion() >= OdDb::vAC24)
    pFiler->wrBool(290, m_clipInverted);
}

OdResult OdDbRasterImage::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  // The fields carry no tags here, so this list and the two ids after it must keep the order and
  // types of dwgOutFields; a field added to one has to be added to the other at the same place.
  rdAll(pFiler, m_classVersion, m_origin, m_u, m_v, m_size, m_display, m_clipping, m_brightness, m_contrast,
        m_fade, m_boundaryType, m_boundary, m_clipInverted, m_hasClipMode);
  m_defId = pFiler->rdHardPointerId();
  m_reactorId = pFiler->rdHardOwnershipId();
  return res;
}

void OdDbRasterImage::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_classVersion, m_origin, m_u, m_v, m_size, m_display, m_clipping, m_brightness, m_contrast,
        m_fade, m_boundaryType, m_boundary, m_clipInverted, m_hasClipMode);
  // The image merely points to its definition but owns its reactor, and filers that collect
  // references see the two as different kinds.
  pFiler->wrHardPointerId(m_defId);
  pFiler->wrHardOwnershipId(m_reactorId);
}
