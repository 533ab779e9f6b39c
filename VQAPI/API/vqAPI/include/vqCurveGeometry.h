#pragma once
// vqCurveGeometry: the exact geometry of a line segment, a circle or a
// circular arc, taken from the kit entity, with the queries the curve
// objects answer (parameter range, points, derivatives, distances along the
// curve, closest points and area). A line is parameterised by the distance
// from its start point; circles and arcs by the angle from the x axis of
// their plane, counter-clockwise about the normal: 0 to 2 pi for a circle,
// the start angle (taken into [0, 2 pi)) to the start angle plus the sweep
// for an arc, whose equal angles make a full turn. The plane's axes follow
// the drawing files' arbitrary-axis rule.
#include <OdGePoint3d.h>
#include <QList>

class OdDbArc;
class OdDbCircle;
class OdDbLine;

class vqCurveGeometry
{
public:
  explicit vqCurveGeometry(OdDbLine const& line);
  explicit vqCurveGeometry(OdDbCircle const& circle);
  explicit vqCurveGeometry(OdDbArc const& arc);

  double startParam() const { return m_t0; }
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
  // The area the curve encloses: 0 for a segment, the area between chord
  // and arc for an arc.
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
  double m_t0 = 0;        // the arc's start and end parameters
  double m_t1 = 0;

  void setPlane(OdGeVector3d const& normal);
};
