#pragma once
// A planar area bounded by a closed outer loop of lines and arcs, less
// the holes of its inner loops (the file's REGION). The kit describes the loop in its own modeller text, which it
// writes and reads as the group 1 and 3 lines of the subclass
// AcDbModelerGeometry (the files' character transform applied). A region a
// file gives with another modeller's data keeps that data as read and
// writes it back unchanged; it has no loops the kit knows of.
#include "OdDbEntity.h"
#include "OdDbModelerData.h"
#include "OdGePlane.h"
#include <string>
#include <vector>

class OdDbRegion;
typedef OdSmartPtr<OdDbRegion> OdDbRegionPtr;

class ODKIT_API OdDbRegion : public OdDbEntity, public OdDbModelerData {
  KIT_RX_DECLARE(OdDbRegion)
public:
  // One edge of a loop in world coordinates, in the loop's direction. An
  // arc is the part of the circle about center with the given normal from
  // startAngle to endAngle counter-clockwise (angles from the x axis of the
  // normal's plane); reversed arcs run from the end angle to the start.
  struct Edge {
    bool isArc = false;
    OdGePoint3d start, end;
    OdGePoint3d center;
    OdGeVector3d normal{0, 0, 1};
    double radius = 0;
    double startAngle = 0, endAngle = 0;
    bool reversed = false;
  };
  typedef std::vector<Edge> Loop;

  // Regions from curves (lines, arcs, circles, light-weight and 3D
  // polylines): the curves' ends chain into closed planar loops within
  // 1e-6; a loop that an odd number of loops of its plane hold is a hole
  // of the innermost of them, any other is the outer loop of a region of
  // its own (counter-clockwise about the normal, its holes clockwise).
  // consumed, when given, gets for each curve
  // whether it lies on a loop that made a region. eInvalidInput when no
  // loop closes.
  static OdResult createFromCurves(const std::vector<OdDbEntityPtr>& curves, std::vector<OdDbRegionPtr>& regions,
                                   std::vector<bool>* consumed = nullptr);

  const std::vector<Loop>& loops() const { return m_loops; }
  OdGeVector3d normal() const { return m_normal; }
  // The enclosed area (the loops' areas, outer less inner).
  double area() const;
  // The measures with a status: eNotApplicable for a region of another
  // modeller's data or of no loops, whose loops the kit does not know.
  OdResult getArea(double& area) const;
  // The length of every loop's edges.
  OdResult getPerimeter(double& perimeter) const;
  OdResult getNormal(OdGeVector3d& normal) const;
  // The plane of the loops: through the first edge's start, with the
  // region's normal.
  OdResult getPlane(OdGePlane& plane) const;
  // Whether the region's modeller data is another modeller's, kept as read.
  bool hasForeignModellerData() const { return m_foreign; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // Refuses a scaling that differs along the axes, and regions of another
  // modeller (eNotApplicable).
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // The loops' lines and arcs.
  OdResult subExplode(std::vector<OdDbEntityPtr>& entitySet) const override;

  // The modeller text of the loops, as lines (another modeller's text as
  // the file gave it, without the transform); and the loops read back from
  // such lines (false for text of another modeller).
  std::vector<std::string> modellerText() const override;
  // Loops of the kit's own text, else another modeller's text kept as given.
  void setModellerText(const std::vector<std::string>& lines) override;
  static bool parseModellerText(const std::vector<std::string>& lines, std::vector<Loop>& loops, OdGeVector3d& normal);
  // The files' character transform of modeller text, both ways (before
  // the text filing's own escapes).
  static std::string encodeLine(const std::string& plain);
  static std::string decodeLine(const std::string& coded);

private:
  std::vector<Loop> m_loops;
  OdGeVector3d m_normal{0, 0, 1};
  OdInt16 m_version = 1;
  bool m_foreign = false;
  std::vector<std::string> m_foreignLines; // as the file gave them (coded)
};
