#pragma once
// vqCircle_o: the API object of a circle (type id 22), over a kit circle in
// a drawing (opened anew by its id for every call) or over a temporary
// circle that belongs to no drawing. The curve queries take the circle's
// exact geometry, parameterised by the angle about its normal.
#include "vqCurveQueries.h"
#include "vqEntityImpl.h"
#include <OdDbCircle.h>
#include <vqCircle_d.h>

class vqCircle_o : public vqEntityImpl<vqCircle, vqCircle_d, OdDbCircle>
{
public:
  vqCircle_o(vqObject* parent, OdDbObjectId const& id);
  vqCircle_o(vqObject* parent, OdSmartPtr<OdDbCircle> const& circle);

  int GetCenter(double* x, double* y, double* z) override;
  int SetCenter(double x, double y, double z) override;
  int get_Radius(double* radius) override;
  int put_Radius(double radius) override;
  // A new math vector under the application object holding the circle's
  // normal, as the kit keeps it.
  int GetNormal(vqMathVector** normal) override;
  // The normal taken from the math vector's coordinates; a zero vector is
  // refused.
  int SetNormal(vqMathVector* normal) override;
  int get_Thickness(double* thickness) override;
  int put_Thickness(double thickness) override;

  int GetLength(double* length) override;
  int GetArea(double* area) override;
  int GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz) override;
  int GetEndParams(double* start, double* end) override;
  int EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist, QList<double>* first,
                          QList<double>* second) override;
  int EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                      QList<double>* second) override;
  int EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param, QList<double>* first,
                         QList<double>* second) override;

  // Whether the point lies on the curve (not on its extension) within the
  // kit's point tolerance.
  bool IsPointOnCurve(double x, double y, double z);
  bool IsPointOnCurve(OdGePoint3d const& point) { return IsPointOnCurve(point.x, point.y, point.z); }

  // The form the interface does not carry.
  int GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz);

  // The circle's geometry; empty when the circle does not open.
  std::optional<vqCurveGeometry> Geometry();

private:
  OdDbCirclePtr circle(bool forWrite);
  // Applies a change to the circle opened for write; a kit refusal gives 0.
  template <class Change>
  int change(Change&& apply);
};
