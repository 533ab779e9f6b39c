#pragma once
// Curve functions of the kernel over the kit's entities and its geometry:
// the kit's entities as geometric curves, polylines as runs of arcs and
// lines, the extents of curves (tight or loose), the kind of an object, the
// tolerance that suits a size, closest points on elliptical arcs, and a
// B-spline curve of our own for splines.
#include "JxKernelExport.h"
#include <OdArray.h>
#include <OdGeCircArc3d.h>
#include <OdGeEllipArc3d.h>
#include <OdGeExtents3d.h>
#include <OdGeLineSeg3d.h>
#include <OdGeTol.h>
#include <memory>
#include <vector>

class OdDbArc;
class OdDbCircle;
class OdDbEllipse;
class OdDbObject;
class OdDbSpline;
class OdGePlane;
class OdRxObject;

namespace JxIntersect {
// Whether a curve counts as extended beyond its ends. An elliptical arc
// extended at either end runs on round its whole ellipse.
enum ExtendPoint { kExtendNone = 0, kExtendStart = 1, kExtendEnd = 2, kExtendBoth = 3 };
}

// A B-spline curve in space: order (degree + 1), knots, control points,
// and their weights when rational.
struct JXKERNEL_API CJxSislCurve {
  int order = 0;
  std::vector<double> knots;
  std::vector<OdGePoint3d> points;
  std::vector<double> weights;   // empty: not rational

  // The parameters the curve runs over.
  double StartParam() const { return knots[size_t(order - 1)]; }
  double EndParam() const { return knots[points.size()]; }
  // The point at a parameter inside the curve's run (de Boor).
  OdGePoint3d Evaluate(double t) const;
  // Whether the numbers make a curve: order 2 or more, enough points, one
  // knot more than points and order together, knots not decreasing, a run
  // of some length, weights above 0.
  bool IsValid() const;
};
typedef std::unique_ptr<CJxSislCurve> CJxSislCurveAutoPtr;

// One piece of an exploded polyline: kind 0 a circular arc, 1 a line.
struct CJxGeCurveSegment {
  enum Kind { kArc = 0, kLine = 1 };
  int kind = kLine;
  OdGeCircArc3d arc;
  OdGeLineSeg3d line;
};
typedef OdArray<CJxGeCurveSegment> CJxGeCurveSegments;

// An entity as a geometric curve; false for an entity that makes none.
JXKERNEL_API bool geConvertToGeObject(const OdDbArc* arc, OdGeCircArc3d& result, bool extend);
JXKERNEL_API bool geConvertToGeObject(const OdDbCircle* circle, OdGeCircArc3d& result);
JXKERNEL_API bool geConvertToGeObject(const OdDbEllipse* ellipse, OdGeEllipArc3d& result, bool extend);

namespace JxCurvesHelper {

// The kind of object, for the type group 2 the kit's extents ask: 2 line,
// 3 infinite line, 4 ray, 5 arc, 6 circle, 7 ellipse, 8 light-weight
// polyline, 9 2D polyline, 10 3D polyline, 11 spline, 28 block reference
// (arrays too); 1 point, 12 text, 13 note, 14 solid, 15 3D face, 16 trace,
// 17 shape, 18 dimension, 19 viewport, 20 polyface mesh, 21 polygon mesh,
// 22 attribute definition, 23 any other entity; 0 what is no entity, or
// another group.
JXKERNEL_API int GetDbObjectType(const OdRxObject* object, int typeGroup, const void* classMap, bool);

// The equal-point tolerance for geometry of the extents' size: the kit's
// tolerance grown with the largest coordinate beyond 1.
JXKERNEL_API OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents);

// The box of a curve: 1 when measured (extents set), 0 when it cannot be.
// Arcs, ellipses and lines are measured exactly either way.
JXKERNEL_API int GetGeObjectExtents(const OdGeCircArc3d& arc, OdGeExtents3d& extents, bool precise);
JXKERNEL_API int GetGeObjectExtents(const OdGeEllipArc3d& arc, OdGeExtents3d& extents, bool precise);
JXKERNEL_API int GetGeObjectExtents(const OdGeLineSeg3d& line, OdGeExtents3d& extents, bool precise);

// The segments of a light-weight, 2D or 3D polyline in order (a fitted 2D
// polyline by its fitted run); false for what is no polyline or cannot be
// exploded. The tolerance, context, mode, plane and planarity are the
// callers' (mode 55 asks for arcs and lines in world coordinates).
JXKERNEL_API bool ExplodePolylineToGeCurves(const OdDbObject* polyline, CJxGeCurveSegments& segments,
                                            const OdGeTol& tol, void* context, int mode, const OdGePlane* plane,
                                            bool* planar);

// A spline as a B-spline curve (one drawn through fit points only by the
// curve through them); false for what is no spline or has no curve.
JXKERNEL_API bool CreateSislObjectFromDbObject(const OdDbObject* object, CJxSislCurveAutoPtr& curve, bool);
// The box of a B-spline curve: the tightest with precise (its extreme
// points), else its control points' (which hold it); 1 or 0.
JXKERNEL_API int GetSislObjectExtents(const CJxSislCurve* curve, OdGeExtents3d& extents, bool precise);

// The point of the arc (the whole ellipse when extended) nearest to the
// point, which may lie off the arc's plane; its parameter too when asked
// (in the arc's range, or in [start, start + 2 pi) when extended). The
// arc's radii are taken as given: either may be negative and either the
// larger. Every point where the distance along the arc has a turning
// point is found (sign changes of its derivative over 1024 pieces of the
// range, then halving to machine precision) and the ends compared with
// them. False when the point or the arc is not finite; the tolerance is
// taken for the interface's sake (the answer is to machine precision).
JXKERNEL_API bool GetClosestPointTo(const OdGeEllipArc3d& arc, JxIntersect::ExtendPoint extend,
                                    const OdGePoint3d& point, OdGePoint3d& closest, const OdGeTol& tol,
                                    double* param = nullptr);
JXKERNEL_API bool GetClosestPointTo(const OdGeEllipArc2d& arc, JxIntersect::ExtendPoint extend,
                                    const OdGePoint2d& point, OdGePoint2d& closest, const OdGeTol& tol,
                                    double* param = nullptr);

// How many curves these functions measured since the start (for checks of
// what a cache saves).
JXKERNEL_API unsigned long MeasureCount();

} // namespace JxCurvesHelper
