#pragma once
// The boundary of one area around an internal point as the hatch boundary
// engine finds it: per loop, in eight parallel lists, its vertices and
// bulges in working-plane coordinates, the entities that bound it (the
// first gives the properties of a polyline made from it), its segments, a
// second id list of the engine, whether the vertices and bulges describe
// it exactly, its edges as planar curves, and whether it surrounds a text.
#include <AECGeSegment2D.h>
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <OdGeCurve2d.h>
#include <vector>

class CJxBoundaryData {
public:
  std::vector<OdArray<OdGePoint2d>> m_vertices;
  std::vector<OdArray<double>> m_bulges;
  std::vector<OdArray<OdDbObjectId>> m_sourceIds;
  std::vector<std::vector<AECGe::Segment2D>> m_segments;
  std::vector<OdArray<OdDbObjectId>> m_otherIds;
  std::vector<bool> m_isPolyline;
  std::vector<OdArray<OdGeCurve2d*>> m_curves;   // not owned
  std::vector<bool> m_isTextBox;

  // The same loops: as many vertex and bulge lists, each vertex within
  // 1e-10 of its fellow, each bulge within 1e-10. Nothing else counts.
  bool operator==(const CJxBoundaryData& other) const;
  bool operator!=(const CJxBoundaryData& other) const { return !(*this == other); }
};
