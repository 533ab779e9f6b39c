#pragma once
// The hatch boundary engine: the closed area around a point, with its
// islands, from the curves of a drawing's current space (lines, arcs,
// circles, ellipses, polylines, splines, and what block references and
// other entities explode into), and the closed edge lists of an entity
// that is no curve.
//
// The curves are flattened (arcs to a 256th of a turn) into segments that
// are cut where they cross; ends closer than the gap tolerance meet; the
// faces of the planar graph left once dangling pieces are taken away are
// walked with the area on their left. The area of the point is the
// smallest face that holds it; its islands are the outlines of the other
// pieces of the graph inside it. Loops come back with their exact pieces:
// lines and arcs as vertices and bulges, ellipses and splines also as
// curves (a spline cut short as the polyline of its points).
#include "CJxBoundaryData.h"
#include <OdGeMatrix3d.h>

class CJxDocument;
class OdDbEntity;

class CJxHatchEngine {
public:
  // The area around the point (world) in the plane of planeToWorld, from
  // the objects of the boundary set (the current space when empty). The
  // curves of the data are new and belong to the caller. False, with the
  // data empty, when no closed area holds the point.
  static bool CalculateBoundaryData(CJxDocument* document, const OdGePoint3d& point,
                                    const OdArray<OdDbObjectId>& boundarySet, const OdGeMatrix3d& planeToWorld,
                                    bool detectIslands, double gapTolerance, CJxBoundaryData& data);
  // The closed loops that the entity's curves make in the plane of
  // worldToPlane, each as its edges (new, the caller's); none for an entity
  // whose pieces close no loop.
  static void createEdgesArraysForBlkRef(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane,
                                         std::vector<OdArray<OdGeCurve2d*>>& edgeLists);
};
