#pragma once
// Whether an entity's graphics (what it looks like in the plane of the
// view, CJxEntityGraphics) lie inside a window or a polygon, meet one, or
// meet a fence; and how far they lie from a point. Every test works on the
// entity's own geometry, never its box alone: lines and polylines as
// drawn, arcs and ellipses exactly (their crossings with the region's
// edges solved, not flattened), texts as the rectangles their glyphs
// fill, filled shapes as their areas. Points on an edge of the region
// count as inside. Rays and infinite lines meet what they pass through,
// and never lie inside anything.
#include "CJxEntityGraphics.h"
#include <QPointF>
#include <vector>

class CJxSelectionGeometry {
public:
  enum Kind { kRectangle, kPolygon, kFence };
  // What the graphics are tested against, in the plane of the view.
  struct Region {
    Kind kind = kRectangle;
    std::vector<QPointF> points;   // the corners, vertices or fence points
    CJxSpatialIndex::Box box;      // around the points
  };
  static Region Rectangle(const QPointF& corner1, const QPointF& corner2);
  // A polygon (closed by itself) of at least three points; fewer make a
  // region nothing lies in or meets.
  static Region Polygon(const std::vector<QPointF>& points);
  // A fence of at least two points (one alone is a fence of one point).
  static Region Fence(const std::vector<QPointF>& points);

  // Every part of the graphics inside the window or polygon (never for a
  // fence, nor for graphics that hold a ray or an infinite line).
  static bool Inside(const CJxEntityGraphics& graphics, const Region& region);
  // Some part of the graphics inside the window or polygon or on its edge;
  // for a fence, some part on the fence.
  static bool Meets(const CJxEntityGraphics& graphics, const Region& region);
  // The distance from the point to the nearest part of the graphics (0
  // inside a filled shape or a text's rectangle).
  static double Distance(const CJxEntityGraphics& graphics, const QPointF& point);
};
