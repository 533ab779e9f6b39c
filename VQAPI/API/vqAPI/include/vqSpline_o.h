#pragma once
// vqSpline_o: the API object of a spline (type id 66), over a kit spline in
// a drawing (opened anew by its id for every call) or over a temporary
// spline that belongs to no drawing: its fit tolerance, closed flag, and
// its control and fit points one at a time by index (from 0; world
// coordinates). The curve queries are the kit's, by knot value.
#include "vqEntityImpl.h"
#include "vqKitCurveQueries.h"
#include <OdDbSpline.h>
#include <vqSpline_d.h>

class vqSpline_o : public vqEntityImpl<vqSpline, vqSpline_d, OdDbSpline>
{
public:
  vqSpline_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqSpline_o(vqObject* parent, OdSmartPtr<OdDbSpline> const& entity);

  int get_FitTolerance(double* tolerance) override;
  int put_FitTolerance(double tolerance) override;
  int get_Closed(bool* closed) override;
  int GetControlPointsCount(long* count) override;
  // The point operations: success always ends equal to the result, and an
  // index outside 0 .. count - 1 gives 0 with nothing changed.
  int GetControlPointCoordinate(long index, double* x, double* y, double* z, bool* success) override;
  int SetControlPointCoordinate(long index, double x, double y, double z, bool* success) override;
  int GetFitPointsCount(long* count) override;
  int GetFitPointCoordinate(long index, double* x, double* y, double* z, bool* success) override;
  // The curve is drawn through the points again.
  int SetFitPointCoordinate(long index, double x, double y, double z, bool* success) override;

  int GetLength(double* length) override;
  int GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz) override;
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
  int GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz);

  // The kit curve for the queries, read, erased ones too; null when it does
  // not open.
  OdDbCurvePtr Curve();

private:
  OdDbSplinePtr read();
  template <class Apply>
  int change(Apply&& apply)
  {
    return vqKitCurveQueries<vqSpline_o>::Change<OdDbSpline>(*this, apply);
  }
};
