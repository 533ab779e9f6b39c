#pragma once
// vqRay_o: the API object of a ray (type id 28), over a kit ray in a
// drawing (opened anew by its id for every call) or over a temporary one
// that belongs to no drawing. The kit keeps a base point and a unit
// direction; the API shows the base point and, as the through point, the
// point one unit along the direction. A through point on the base point
// gives no direction and is refused.
#include "vqEntityImpl.h"
#include "vqKitCurveQueries.h"
#include <OdDbRay.h>
#include <vqRay_d.h>

class vqRay_o : public vqEntityImpl<vqRay, vqRay_d, OdDbRay>
{
public:
  vqRay_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqRay_o(vqObject* parent, OdSmartPtr<OdDbRay> const& entity);

  int GetBasePoint(double* x, double* y, double* z) override;
  // Moves the base point; the direction stays.
  int SetBasePoint(double x, double y, double z) override;
  int GetThroughPoint(double* x, double* y, double* z) override;
  // Points the ray from its base point towards the point.
  int SetThroughPoint(double x, double y, double z) override;
  // A new math line, owned by the caller, under the application object.
  int get_MathLine(vqMathLine** line) override;
  // The ray from the math line's start through its end point; both points
  // change under one undo record, or neither does.
  int put_MathLine(vqMathLine* line) override;

  int GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz) override;
  int GetEndParams(double* start, double* end) override;
  // Every parameter from the start on is evaluated: the ray has no end.
  int EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist, QList<double>* first,
                          QList<double>* second) override;
  int EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                      QList<double>* second) override;
  int EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param, QList<double>* first,
                         QList<double>* second) override;

  // The queries the interface does not carry; length and area are refused
  // by the kit.
  bool IsPointOnCurve(double x, double y, double z);
  bool IsPointOnCurve(OdGePoint3d const& point) { return IsPointOnCurve(point.x, point.y, point.z); }
  int GetLength(double* length);
  int GetArea(double* area);
  int GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz);

  // The kit curve for the queries, read, erased ones too; null when it does
  // not open.
  OdDbCurvePtr Curve();

private:
  OdDbRayPtr read();
  template <class Apply>
  int change(Apply&& apply)
  {
    return vqKitCurveQueries<vqRay_o>::Change<OdDbRay>(*this, apply);
  }
};
