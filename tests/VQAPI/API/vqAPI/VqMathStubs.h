/*
 * Calls that only hand back stored values answer 1 and fill the caller's out-parameters, while the
 * calculating and transforming ones answer 0 and leave theirs unwritten. A line is built from two
 * of the points here and lends them by address, so a position set on a lent point shows in the
 * line at once. Nothing is allocated for the caller.
 */
#pragma once
// Math values that hold their coordinates and do nothing else, standing for
// the points, vectors and lines a caller hands to the module's objects.
#include <vqMathLine.h>
#include <vqMathPoint.h>
#include <vqMathVector.h>

class HeldPoint final : public vqMathPoint
{
public:
  HeldPoint(double x, double y, double z)
    : x(x), y(y), z(z)
  {
    // Code holding a plain vqObject compares this id before it casts down, so it has to match the
    // interface the class derives from.
    setVqType(vqMathPointType);
  }
  // Identity, not position: two points both at (1, 2, 3) answer 0, and so does null.
  int IsSame(vqMathPoint* other) override { return other == this; }
  // All three pointers are written without a check, so none may be null.
  int GetPosition(double* px, double* py, double* pz) override
  {
    *px = x;
    *py = y;
    *pz = z;
    return 1;
  }
  int SetPosition(double nx, double ny, double nz) override
  {
    x = nx;
    y = ny;
    z = nz;
    return 1;
  }
  int Add(vqMathPoint*) override { return 0; }
  int Subtract(vqMathPoint*) override { return 0; }
  int ScalePoint(vqMathPoint*, double) override { return 0; }
  int TransformBy(vqMathTransform*) override { return 0; }
  // The out-pointer keeps what the caller put in it, so it needs a starting value before it is
  // read.
  int ConvertToVector(vqMathVector**) override { return 0; }
  double x, y, z;
};

class HeldVector final : public vqMathVector
{
public:
  HeldVector(double x, double y, double z)
    : x(x), y(y), z(z)
  {
    setVqType(vqMathVectorType);
  }
  int IsSame(vqMathVector* other) override { return other == this; }
  int GetCoordinates(double* px, double* py, double* pz) override
  {
    *px = x;
    *py = y;
    *pz = z;
    return 1;
  }
  // Refuses, unlike the point's SetPosition: the values given at construction stay.
  int SetCoordinates(double, double, double) override { return 0; }
  int Add(vqMathVector*) override { return 0; }
  int Subtract(vqMathVector*) override { return 0; }
  int ScaleVector(double) override { return 0; }
  int CrossProduct(vqMathVector*, vqMathVector**) override { return 0; }
  int DotProduct(vqMathVector*, double*) override { return 0; }
  // The 0 is the status, not a length; the double is not written.
  int GetLength(double*) override { return 0; }
  int Normalise() override { return 0; }
  int TransformBy(vqMathTransform*) override { return 0; }
  int AngleOnPlane(vqMathPlane*, double*) override { return 0; }
  int AngleTo(vqMathVector*, double*) override { return 0; }
  int IsCodirectionalTo(vqMathVector*, double, bool*) override { return 0; }
  int IsParallelTo(vqMathVector*, double, bool*) override { return 0; }
  int IsPerpendicularTo(vqMathVector*, double, bool*) override { return 0; }
  int Negate() override { return 0; }
  int ConvertToPoint(vqMathPoint**) override { return 0; }
  double x, y, z;
};

// A segment that hands out its own two points.
class HeldLine final : public vqMathLine
{
public:
  // HeldLine(0, 0, 0, 3, 4, 0) runs from (0, 0, 0) to (3, 4, 0).
  HeldLine(double x1, double y1, double z1, double x2, double y2, double z2)
    : start(x1, y1, z1), end(x2, y2, z2)
  {
    setVqType(vqMathLineType);
  }
  int IsSame(vqMathLine* other) override { return other == this; }
  // The pointer leads to a member: it is valid only while the line lives and must not be deleted
  // by the caller.
  int get_StartPoint(vqMathPoint** p) override
  {
    *p = &start;
    return 1;
  }
  // The ends are not replaced through the line; SetPosition on a lent point moves them.
  int put_StartPoint(vqMathPoint*) override { return 0; }
  int get_EndPoint(vqMathPoint** p) override
  {
    *p = &end;
    return 1;
  }
  int put_EndPoint(vqMathPoint*) override { return 0; }
  int GetType(vqMathLineType_e*) override { return 0; }
  int GetDirection(vqMathVector**) override { return 0; }
  int GetLength(double*) override { return 0; }
  int IsParallelToLine(vqMathLine*, double, bool*) override { return 0; }
  int IsPerpendicularToLine(vqMathLine*, double, bool*) override { return 0; }
  int TransformBy(vqMathTransform*) override { return 0; }
  // No intersection is worked out, and the out-pointer stays unset even for lines that cross.
  int IntersectWithLinearObject(vqMathLine*, vqMathPoint**) override { return 0; }
  int IntersectWithPlane(vqMathPlane*, vqMathPoint**) override { return 0; }
  int GetClosestPointTo(vqMathPoint*, vqMathPoint**) override { return 0; }
  int GetClosestPointToLinearObject(vqMathLine*, vqMathPoint**, vqMathPoint**) override { return 0; }
  int GetClosestPointToCircArc(vqMathCircArc*, vqMathPoint**, vqMathPoint**) override { return 0; }
  int GetClosestPointToEllipArc(vqMathEllipArc*, vqMathPoint**, vqMathPoint**) override { return 0; }
  HeldPoint start, end;
};
