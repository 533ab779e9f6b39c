#pragma once
// vqEllipseArc_o: the API object of an ellipse or elliptical arc (type id
// 26), over a kit ellipse in a drawing (opened anew by its id for every
// call) or over a temporary ellipse that belongs to no drawing. Angles are
// radians, passed to and from the kit's start and end angles unchanged
// (no degrees, no angle base); the curve queries are the kit's, by the
// ellipse's own parameter.
#include "vqEntityImpl.h"
#include "vqKitCurveQueries.h"
#include <OdDbEllipse.h>
#include <vqEllipseArc_d.h>

class vqEllipseArc_o : public vqEntityImpl<vqEllipseArc, vqEllipseArc_d, OdDbEllipse>
{
public:
  vqEllipseArc_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqEllipseArc_o(vqObject* parent, OdSmartPtr<OdDbEllipse> const& entity);

  int GetCenter(double* x, double* y, double* z) override;
  int SetCenter(double x, double y, double z) override;
  int get_MajorRadius(double* radius) override;
  // Keeps the centre, normal, the line of the major axis, the minor radius
  // and both angles; a negative radius turns the axis round.
  int put_MajorRadius(double radius) override;
  int get_MinorRadius(double* radius) override;
  // The ratio of the value to the major radius; the major axis stays.
  int put_MinorRadius(double radius) override;
  int get_RadiusRatio(double* ratio) override;
  int put_RadiusRatio(double ratio) override;
  int get_StartAngle(double* angle) override;
  int put_StartAngle(double angle) override;
  int get_EndAngle(double* angle) override;
  int put_EndAngle(double angle) override;
  int GetStartPoint(double* x, double* y, double* z) override;
  int GetEndPoint(double* x, double* y, double* z) override;
  // A new math vector, owned by the caller, under the application object.
  int GetNormal(vqMathVector** normal) override;

  int GetLength(double* length) override;
  int GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz) override;
  int GetEndParams(double* start, double* end) override;
  int EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist, QList<double>* first,
                          QList<double>* second) override;
  int EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                      QList<double>* second) override;
  int EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param, QList<double>* first,
                         QList<double>* second) override;

  // The queries the interface does not carry.
  bool IsPointOnCurve(double x, double y, double z);
  bool IsPointOnCurve(OdGePoint3d const& point) { return IsPointOnCurve(point.x, point.y, point.z); }
  int GetArea(double* area);
  int GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz);

  // The kit curve for the queries, read, erased ones too; null when it does
  // not open.
  OdDbCurvePtr Curve();

private:
  OdDbEllipsePtr read();
  template <class Apply>
  int change(Apply&& apply)
  {
    return vqKitCurveQueries<vqEllipseArc_o>::Change<OdDbEllipse>(*this, apply);
  }
};
