#pragma once
// vqMathArcImpl: what the circular and the elliptical math arcs share over
// the kit arc they hold by value (OdGeCircArc3d, OdGeEllipArc3d): length,
// points, plane, closest points, intersections with a line or a plane, the
// transformation, centre and angles. Results are new math objects owned as
// vqMathResultParent says; a kit error is 0. Made for those two arcs only
// (vqMathArcImpl.cpp).
#include <OdGeCircArc3d.h>
#include <OdGeEllipArc3d.h>
#include <utility>
#include <vqMathCircArc_d.h>
#include <vqMathEllipArc_d.h>

template <class I, class Arc>
class vqMathArcImpl : public I
{
public:
  int GetLength(double* length) override;
  int GetNormal(vqMathVector** normal) override;
  int GetStartPoint(vqMathPoint** point) override;
  int GetEndPoint(vqMathPoint** point) override;
  int GetPlane(vqMathPlane** plane) override;
  int GetClosestPointTo(vqMathPoint* point, vqMathPoint** result) override;
  // The point on the other arc first, then the one on this arc.
  int GetClosestPointToCircArc(vqMathCircArc* arc, vqMathPoint** onOther, vqMathPoint** onThis) override;
  int GetClosestPointToEllipArc(vqMathEllipArc* arc, vqMathPoint** onOther, vqMathPoint** onThis) override;
  int GetClosestPointToPlane(vqMathPlane* plane, vqMathPoint** onPlane, vqMathPoint** onThis) override;
  // 1 with a count of 0 and no points when they do not meet.
  int IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point1, vqMathPoint** point2, long* count) override;
  int IntersectWithPlane(vqMathPlane* plane, vqMathPoint** point1, vqMathPoint** point2, long* count) override;
  int TransformBy(vqMathTransform* transform) override;
  int get_Center(vqMathPoint** center) override;
  int put_Center(vqMathPoint* center) override;
  int get_StartAngle(double* angle) override;
  // The end angle stays.
  int put_StartAngle(double angle) override;
  int get_EndAngle(double* angle) override;
  // The start angle stays.
  int put_EndAngle(double angle) override;

  Arc m_arc;

protected:
  template <class... A>
  explicit vqMathArcImpl(A&&... arc) : m_arc(std::forward<A>(arc)...)
  {
  }

  // Where the arc meets the kit line, plane or circular arc: 1 with the
  // count and new points at both of the kit's points whenever the kit says
  // they meet, or a count of 0 and no points; 0 for none given.
  template <class Other>
  int IntersectWith(const Other* other, vqMathPoint** point1, vqMathPoint** point2, long* count);
};

extern template class vqMathArcImpl<vqMathCircArc_d, OdGeCircArc3d>;
extern template class vqMathArcImpl<vqMathEllipArc_d, OdGeEllipArc3d>;

// The kit point and vector of interface ones; the origin and the null
// vector for objects of another module.
OdGePoint3d vqMathPointOf(vqMathPoint* point);
OdGeVector3d vqMathVectorOf(vqMathVector* vector);
