#pragma once
// vqHatchBoundaryLoop_o: the read-only view of one boundary loop of a hatch
// (vqHatchBoundaryLoopType), by its index; a child of the hatch object,
// which it reads through on every call. Coordinates are in the hatch's own
// plane.
#include <OdGeCurve2d.h>
#include <memory>
#include <vqHatchBoundaryLoop_d.h>

class vqHatch_o;

class vqHatchBoundaryLoop_o : public vqHatchBoundaryLoop_d
{
public:
  vqHatchBoundaryLoop_o(vqHatch_o* parent, long index);

  int IsSame(vqHatchBoundaryLoop* other) override;
  // The kit's loop type bits.
  int get_Type(long* type) override;
  int get_IsPolyLine(bool* polyline) override;
  // One bulge per vertex when any is not 0, so that the loop can be built
  // again; none when all are 0.
  int GetPolyLineBoundaryLoopData(bool* hasBulge, bool* closed, QList<double>* coordinates,
                                  QList<double>* bulges) override;
  int GetEdgesCount(long* count) override;
  int GetEdgeType(long index, vqHatchEdgeType_e* type) override;
  int GetLineEdgeData(long index, double* startX, double* startY, double* endX, double* endY) override;
  // The flag receives whether the arc runs clockwise.
  int GetArcEdgeData(long index, double* centerX, double* centerY, double* radius, double* startAngle,
                     double* endAngle, bool* counterclockwiseFlag) override;
  int GetEllipseEdgeData(long index, double* centerX, double* centerY, double* majorX, double* majorY,
                         double* ratio, double* startAngle, double* endAngle, bool* counterclockwiseFlag) override;
  int GetSplineEdgeData(long index, long* degree, bool* rational, bool* periodic, QList<double>* knots,
                        QList<double>* controlPoints) override;

  long index() const { return m_index; }

private:
  // The edge at the index of an edge loop, as a copy; null when the loop
  // is no edge loop or has no such edge of that type.
  std::unique_ptr<OdGeCurve2d> edge(long index, vqHatchEdgeType_e type);
  vqHatch_o* hatchObject();
  long m_index;
};
