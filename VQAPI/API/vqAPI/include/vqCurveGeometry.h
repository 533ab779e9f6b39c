#pragma once
// vqCurveGeometry: the exact geometry of a line segment or a circle, taken
// from the kit entity, with the queries the curve objects answer (parameter
// range, points, derivatives, distances along the curve, closest points and
// area). A line is parameterised by the distance from its start point, a
// circle by the angle from the x axis of its plane, counter-clockwise about
// its normal, from 0 to 2 pi; the plane's axes follow the drawing files'
// arbitrary-axis rule.
#include <OdGePoint3d.h>
#include <QList>

class OdDbCircle;
class OdDbLine;

class vqCurveGeometry
{
public:
  explicit vqCurveGeometry(OdDbLine const& line);
  explicit vqCurveGeometry(OdDbCircle const& circle);

  double startParam() const { return 0; }
  double endParam() const;
  OdGePoint3d pointAt(double param) const;
  OdGeVector3d firstDerivAt(double param) const;
  OdGeVector3d secondDerivAt(double param) const;
  // The distance along the curve from its start to the parameter.
  double distAt(double param) const;
  // The parameter at a distance from the start; false beyond either end.
  bool paramAtDist(double dist, double& param) const;
  // The parameter of a point of the curve; false for a point off it.
  bool paramAtPoint(OdGePoint3d const& point, double& param) const;
  // The curve's point closest to the given one; a line is taken as
  // unbounded when extend is set.
  OdGePoint3d closestPointTo(OdGePoint3d const& point, bool extend) const;
  // The area the curve encloses: 0 for a segment.
  double area() const;

  // The evaluations of the curve objects: the outputs are written, and the
  // derivatives appended, only when every step succeeds.
  bool evaluateAtParameter(double param, OdGePoint3d& point, double& dist, QList<double>& first,
                           QList<double>& second) const;
  bool evaluateAtPoint(OdGePoint3d const& point, double& param, double& dist, QList<double>& first,
                       QList<double>& second) const;
  bool evaluateAtDistance(double dist, OdGePoint3d& point, double& param, QList<double>& first,
                          QList<double>& second) const;

private:
  bool m_bCircle = false;
  OdGePoint3d m_origin;   // start point, or centre
  OdGeVector3d m_xAxis;   // unit direction, or the plane's x axis
  OdGeVector3d m_yAxis;   // the plane's y axis (circles)
  double m_length = 0;    // segment length, or radius
};
