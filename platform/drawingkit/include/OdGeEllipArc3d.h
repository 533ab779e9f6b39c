#pragma once
// An elliptical arc in space: c + R cos t X + r sin t Y for the parameter t
// from the start to the end angle, X and Y the unit major and minor axes,
// R and r the major and minor radii. A full ellipse runs from 0 to 2 pi.
// Its length and closest points are asked of the geometry extension
// (CJxGeExtension), the host's if it installed one.
#include "OdGeCurve3d.h"
#include "OdGeVector2d.h"
#include "OdGeCurve2d.h"

class OdGeLinearEnt3d;
class OdGePlanarEnt;
class OdGePlane;

class ODKIT_API OdGeEllipArc3d : public OdGeCurve3d {
public:
  // The unit circle about the origin in the XY plane.
  OdGeEllipArc3d() = default;
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAng = 0, double endAng = 6.28318530717958647692);
  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAng = 0,
                      double endAng = 6.28318530717958647692);
  OdGeEllipArc3d& setAngles(double startAng, double endAng);

  OdGePoint3d center() const { return m_center; }
  // Unit vectors (the minor axis at right angles to the major one where the
  // arc was given a vector of no length).
  OdGeVector3d majorAxis() const { return m_major; }
  OdGeVector3d minorAxis() const { return m_minor; }
  OdGeVector3d normal() const;
  // As given: a host's geometry may meet a negative radius or radii given
  // the other way round, and measures the arc all the same.
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  double startAng() const { return m_start; }
  double endAng() const { return m_end; }
  bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;

  // The length of the arc (asks the geometry extension's ellipsePerimeter);
  // the second form the length between two parameters, either way round.
  // An error of the measure raises OdError(eInvalidInput) with its text.
  double length() const;
  double length(double fromParam, double toParam) const;

  OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kEllipArc3d || OdGeCurve3d::isKindOf(kind);
  }
  OdGeEntity3d* copy() const override { return new OdGeEllipArc3d(*this); }
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Any affine map: the image's axes are found again (the parameters shift
  // with them), so the image is measured as the ellipse it is.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& matrix) override;
  OdGePoint3d evalPoint(double param) const override;
  // The parameter of the closest point that the geometry extension finds
  // (getClosestPointTo), within the start and end angles.
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  using OdGeCurve3d::getClosestPointTo;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;

  // The parameter of a point of the arc's plane, in [startAng, startAng +
  // 2 pi) (the point taken in the frame of the axes scaled by the radii).
  double paramOfPointInPlane(const OdGePoint3d& point) const;

  OdGeEllipArc3d& setCenter(const OdGePoint3d& center)
  {
    m_center = center;
    return *this;
  }
  // New axes, made unit and at right angles as the constructor does.
  OdGeEllipArc3d& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
  OdGeEllipArc3d& setMajorRadius(double radius)
  {
    m_majorRadius = radius;
    return *this;
  }
  OdGeEllipArc3d& setMinorRadius(double radius)
  {
    m_minorRadius = radius;
    return *this;
  }
  OdGePoint3d startPoint() const { return evalPoint(m_start); }
  OdGePoint3d endPoint() const { return evalPoint(m_end); }
  // The plane of the arc: its centre and its two axes.
  void getPlane(OdGePlane& plane) const;
  // Against a linear entity: the pair of least distance, searched over the
  // arc's parameter against the entity within its own bounds; another curve
  // raises OdError with eNotImplementedYet.
  void getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                         const OdGeTol& tol = OdGeContext::gTol) const override;
  // Where the arc meets the line or the plane: the number of points (0 to
  // 2), in the order found; false with a count of 0 when they do not meet.
  bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // The arc's point nearest the plane (the first crossing when it crosses
  // it; its start point when it runs parallel to it) and the plane's point
  // under it.
  OdGePoint3d closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                  const OdGeTol& tol = OdGeContext::gTol) const;

private:
  void fixAxes();
  OdGePoint3d m_center;
  OdGeVector3d m_major{1, 0, 0}, m_minor{0, 1, 0};
  double m_majorRadius = 1, m_minorRadius = 1;
  double m_start = 0, m_end = 6.28318530717958647692;
};

// The same in the plane.
class ODKIT_API OdGeEllipArc2d : public OdGeCurve2d {
public:
  OdGeEllipArc2d() = default;
  OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAng = 0, double endAng = 6.28318530717958647692);
  OdGePoint2d center() const { return m_center; }
  OdGeVector2d majorAxis() const { return m_major; }
  OdGeVector2d minorAxis() const { return m_minor; }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  double startAng() const { return m_start; }
  double endAng() const { return m_end; }
  // Whether the arc runs clockwise: its minor axis is the major one turned
  // clockwise.
  bool isClockWise() const { return m_major.x * m_minor.y - m_major.y * m_minor.x < 0; }
  OdGePoint2d evalPoint(double param) const override;
  OdGe::EntityId type() const override { return OdGe::kEllipArc2d; }
  OdGeCurve2d* copy() const override { return new OdGeEllipArc2d(*this); }
  void getInterval(double& start, double& end) const override { start = m_start; end = m_end; }
  // The arc in the XY plane of space, for measures shared with it.
  OdGeEllipArc3d to3d() const;
  // Through the geometry extension, as in space.
  double length() const;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

private:
  OdGePoint2d m_center;
  OdGeVector2d m_major{1, 0}, m_minor{0, 1};
  double m_majorRadius = 1, m_minorRadius = 1;
  double m_start = 0, m_end = 6.28318530717958647692;
};
