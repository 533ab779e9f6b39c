#pragma once
// vqMathPlane_o: an unbounded plane of the automation interface (type id
// 79) with an origin and two axes.
#include <OdGePlane.h>
#include <vqMathPlane_d.h>

class vqMathPlane_o : public vqMathPlane_d
{
public:
  explicit vqMathPlane_o(vqObject* parent);
  vqMathPlane_o(vqObject* parent, const OdGePlane& plane);
  ~vqMathPlane_o() override;

  int IsSame(vqMathPlane* other) override;
  int GetOrigin(vqMathPoint** origin) override;
  int GetNormal(vqMathVector** normal) override;
  int TransformBy(vqMathTransform* transform) override;
  int IsCoplanarTo(vqMathPlane* plane, double tolerance, bool* result) override;
  int IsParallelTo(vqMathPlane* plane, double tolerance, bool* result) override;
  int IsPerpendicularTo(vqMathPlane* plane, double tolerance, bool* result) override;
  int ReverseNormal() override;
  // 1 with no point (no line) when they do not meet.
  int IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point) override;
  int IntersectWithPlane(vqMathPlane* plane, vqMathLine** line) override;
  // The axes stay; the origin moves.
  int SetOrigin(vqMathPoint* point) override;
  // A plane through the same origin with the normal; the axes follow it.
  int SetNormal(vqMathVector* normal) override;
  // The foot of the perpendicular from the point.
  int GetClosestPointTo(vqMathPoint* point, vqMathPoint** result) override;

  OdGePlane m_plane;
};

// The kit plane of a math plane; null for none.
const OdGePlane* vqMathPlaneValue(vqMathPlane* plane);
