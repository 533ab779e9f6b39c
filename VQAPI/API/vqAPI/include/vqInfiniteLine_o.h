#pragma once
// vqInfiniteLine_o: the API object of an infinite line (type id 29), over a
// kit infinite line in a drawing (opened anew by its id for every call) or
// over a temporary one that belongs to no drawing. The kit keeps a base
// point and a unit direction; the API shows the base point as the first
// point and the point one unit along the direction as the second. A second
// point on the first gives no direction and is refused.
#include "vqEntityImpl.h"
#include "vqKitCurveQueries.h"
#include <OdDbXline.h>
#include <vqInfiniteLine_d.h>

class vqInfiniteLine_o : public vqEntityImpl<vqInfiniteLine, vqInfiniteLine_d, OdDbXline>
{
public:
  vqInfiniteLine_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqInfiniteLine_o(vqObject* parent, OdSmartPtr<OdDbXline> const& entity);

  int GetFirstPoint(double* x, double* y, double* z) override;
  // Moves the base point; the direction stays.
  int SetFirstPoint(double x, double y, double z) override;
  int GetSecondPoint(double* x, double* y, double* z) override;
  // Points the line from its base point towards the point.
  int SetSecondPoint(double x, double y, double z) override;
  // A new math line, owned by the caller, under the application object.
  int get_MathLine(vqMathLine** line) override;
  // The line through the math line's start and end points, base point at
  // its start; both points change under one undo record, or neither does.
  int put_MathLine(vqMathLine* line) override;

  int GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz) override;
  int GetEndParams(double* start, double* end) override;
  // Every parameter is evaluated: the line has no ends.
  int EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist, QList<double>* first,
                          QList<double>* second) override;
  int EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                      QList<double>* second) override;

  // The queries the interface does not carry; length and area are refused
  // by the kit.
  bool IsPointOnCurve(double x, double y, double z);
  bool IsPointOnCurve(OdGePoint3d const& point) { return IsPointOnCurve(point.x, point.y, point.z); }
  int GetLength(double* length);
  int GetArea(double* area);
  int GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz);
  int EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param, QList<double>* first,
                         QList<double>* second);

  // The kit curve for the queries, read, erased ones too; null when it does
  // not open.
  OdDbCurvePtr Curve();

private:
  OdDbXlinePtr read();
  template <class Apply>
  int change(Apply&& apply)
  {
    return vqKitCurveQueries<vqInfiniteLine_o>::Change<OdDbXline>(*this, apply);
  }
};
