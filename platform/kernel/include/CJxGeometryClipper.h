#pragma once
// Clips plane geometry against a boundary: the pieces of polylines and the
// areas of polygons that lie inside it, or outside it when the clip is
// inverted. CJxGeometryClipperImpl implements it (made through its class
// registration); CJxSystemServices::CreateGeometryClipper makes one.
#include "JxKernelExport.h"
#include <OdGePoint3d.h>
#include <OdRxObject.h>
#include <vector>

class JXKERNEL_API CJxGeometryClipper : public OdRxObject {
  KIT_RX_DECLARE(CJxGeometryClipper)
public:
  typedef std::vector<OdGePoint2d> Points;
  // An area of a clipped polygon: its outline and the outlines of its holes,
  // each closed (the last point repeats the first).
  struct Area {
    Points outline;
    std::vector<Points> holes;
  };

  // The boundary: a closed outline (the last point joins the first, in
  // either turn); inverted keeps what lies outside it. False, and no
  // boundary, for fewer than three distinct points or an outline that
  // crosses itself.
  virtual bool SetBoundary(const Points& outline, bool inverted = false) = 0;
  virtual bool HasBoundary() const = 0;
  virtual bool IsInverted() const = 0;
  // The pieces of the polyline that are kept (in no particular order);
  // without a boundary the polyline whole.
  virtual std::vector<Points> ClipPolyline(const Points& polyline) const = 0;
  // The areas of the polygon (a closed outline as the boundary's) that are
  // kept; none for a polygon that crosses itself; without a boundary the
  // polygon whole.
  virtual std::vector<Area> ClipPolygon(const Points& polygon) const = 0;
};
typedef OdSmartPtr<CJxGeometryClipper> CJxGeometryClipperPtr;
