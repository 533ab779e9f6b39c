/*
 * Turns a polygon into a one-pixel raster image whose clip boundary hides what lies behind it, and
 * explodes that boundary into lines. setFrom gives the image its place and size from the polygon's
 * bounding box, then stores the polygon as the clip boundary; subExplode reads the frame back
 * through getVertices.
 */
#include "OdDbWipeout.h"
#include "OdDbLine.h"
#include "OdGeMatrix3d.h"
#include <algorithm>

KIT_RX_DEFINE_DXF(OdDbWipeout, OdDbRasterImage, KIT_RX_CREATOR(OdDbWipeout), L"WIPEOUT", L"WipeOut")

OdDbWipeout::OdDbWipeout()
{
  setDisplayOptions(kShow | kShowUnAligned | kClip);
  setClipped(true);
}

OdResult OdDbWipeout::setFrom(const std::vector<OdGePoint2d>& points, const OdGeVector3d& normal)
{
  if (points.size() < 3 || normal.length() < 1e-12)
    return eInvalidInput;
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const OdGePoint2d& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const double w = x1 - x0, h = y1 - y0;
  // Both sizes divide below. Written negated, the test refuses a NaN size too.
  if (!(w > 1e-12) || !(h > 1e-12))
    return eInvalidInput;
  // The picture of one pixel spans the points' box; the boundary is in
  // its pixels, (-0.5, -0.5) the upper left corner, closed as files keep
  // it (the first vertex again at the end).
  std::vector<OdGePoint2d> boundary;
  // With x from 2 to 6, x = 3 becomes (3 - 2) / 4 - 0.5 = -0.25. The y axis flips: y0 maps to 0.5,
  // y1 to -0.5.
  for (const OdGePoint2d& p : points)
    boundary.emplace_back((p.x - x0) / w - 0.5, 0.5 - (p.y - y0) / h);
  if (!boundary.front().isEqualTo(boundary.back()))
    boundary.push_back(boundary.front());
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal.normal());
  assertWriteEnabled();
  setImageSize(OdGeVector2d(1, 1));
  if (!setOrientation(toWorld * OdGePoint3d(x0, y0, 0), toWorld * OdGeVector3d(w, 0, 0),
                      toWorld * OdGeVector3d(0, h, 0)))
    return eInvalidInput;
  setDisplayOptions(kShow | kShowUnAligned | kClip);
  setClipped(true);
  return setClipBoundary(kPoly, boundary);
}

OdResult OdDbWipeout::subExplode(std::vector<OdSmartPtr<OdDbEntity>>& entitySet) const
{
  std::vector<OdGePoint3d> frame;
  getVertices(frame);
  if (frame.size() < 3)
    return eNotApplicable;
  // No line joins the last vertex to the first, so a closed outline needs its first vertex
  // repeated: four entries make a triangle's three lines.
  for (size_t i = 0; i + 1 < frame.size(); ++i) {
    if (frame[i].isEqualTo(frame[i + 1]))
      continue;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(this);
    line->setStartPoint(frame[i]);
    line->setEndPoint(frame[i + 1]);
    entitySet.push_back(OdSmartPtr<OdDbEntity>(line.get()));
  }
  return eOk;
}
