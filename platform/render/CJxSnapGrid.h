#pragma once
// The snap lattice, the grid and ortho of a drawing as its variables set
// them: SNAPMODE, SNAPUNIT, SNAPBASE and SNAPANG, the isometric style of
// SNAPSTYL with the plane of SNAPISOPAIR, GRIDMODE, GRIDUNIT (SNAPUNIT where
// a spacing is 0), GRIDMAJOR, GRIDDISPLAY (bit 1: thinned out where too dense,
// bit 2: beyond the limits, as drawings of other programs set it), the limits and ORTHOMODE. Its points are
// those of the plane of the current coordinate system, in its x and y.
#include <OdGePoint3d.h>
#include <OdGeVector2d.h>
#include <vector>

class OdDbDatabase;

class CJxSnapGrid {
public:
  // Nothing on.
  CJxSnapGrid() = default;
  // The drawing's settings; the limits of the sheet's paper (PLIMMIN,
  // PLIMMAX) when paper is true, else the model's.
  explicit CJxSnapGrid(OdDbDatabase* db, bool paper = false);

  bool IsSnapOn() const { return m_snapOn; }
  bool IsGridOn() const { return m_gridOn; }
  bool IsOrthoOn() const { return m_orthoOn; }
  bool IsIsometric() const { return m_isometric; }

  // The lattice point nearest to the point.
  OdGePoint2d Snap(const OdGePoint2d& point) const;
  // The point on the horizontal or the vertical through the base (turned
  // by the snap angle; in the isometric style the two axes of the plane)
  // that lies nearer to the point, square below it.
  OdGePoint2d Ortho(const OdGePoint2d& base, const OdGePoint2d& point) const;
  // What the pointer gives at the point: on the lattice with snap, then on
  // the axis through the base with one. In the isometric style the distance
  // along the axis goes in steps of the lattice instead, so that a point
  // from a lattice point stays on the lattice.
  OdGePoint2d Constrain(const OdGePoint2d& point, bool snap, const OdGePoint2d* orthoBase) const;

  // One family of parallel grid lines: the points p with
  // normal . p = offset + k * spacing for every whole k; every major-th
  // line (k a multiple of major) is a major line.
  struct Family {
    OdGeVector2d direction, normal;
    double offset = 0, spacing = 0;
    bool operator==(const Family& o) const
    {
      return direction == o.direction && normal == o.normal && offset == o.offset && spacing == o.spacing;
    }
  };
  // The two families of the grid; none without a spacing.
  std::vector<Family> GridFamilies() const;
  int GridMajor() const { return m_gridMajor; }
  bool IsGridAdaptive() const { return (m_gridDisplay & 1) != 0; }
  bool IsGridBeyondLimits() const { return (m_gridDisplay & 2) != 0; }
  // The limits, in world x and y.
  OdGePoint2d LimitsMin() const { return m_limMin; }
  OdGePoint2d LimitsMax() const { return m_limMax; }

  // The grid lines of one family closer together than this many pixels
  // are too dense to show; the adaptive grid thins them out until they lie
  // at least kThinnedPixels apart.
  static constexpr double kMinimumPixels = 2.0;
  static constexpr double kThinnedPixels = 6.0;

private:
  // The axes of ortho: the snap angle's x and y, or the isometric plane's.
  void axes(OdGeVector2d& first, OdGeVector2d& second) const;

  bool m_snapOn = false, m_gridOn = false, m_orthoOn = false, m_isometric = false;
  int m_isoPair = 0;
  OdGePoint2d m_snapBase;
  double m_snapAngle = 0;
  OdGeVector2d m_snapUnit{0.5, 0.5};
  OdGeVector2d m_gridUnit{0.5, 0.5};
  int m_gridMajor = 5;
  int m_gridDisplay = 2;
  OdGePoint2d m_limMin, m_limMax;
};
