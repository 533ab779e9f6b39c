#pragma once
// vqCircleArc_o: the API object of a circular arc (type id 23), over a kit
// arc in a drawing (opened anew by its id for every call) or over a
// temporary arc that belongs to no drawing. Angles are radians, passed to
// and from the kit unchanged; the curve queries take the arc's exact
// geometry, parameterised by the angle about its normal.
#include "vqCurveQueries.h"
#include "vqEntityImpl.h"
#include <OdDbArc.h>
#include <vqCircleArc_d.h>

class vqCircleArc_o : public vqEntityImpl<vqCircleArc, vqCircleArc_d, OdDbArc>
{
public:
  vqCircleArc_o(vqObject* parent, OdDbObjectId const& id);
  vqCircleArc_o(vqObject* parent, OdSmartPtr<OdDbArc> const& arc);

  int GetCenter(double* x, double* y, double* z) override;
  int SetCenter(double x, double y, double z) override;
  int get_Radius(double* radius) override;
  int put_Radius(double radius) override;
  int get_StartAngle(double* angle) override;
  int put_StartAngle(double angle) override;
  int get_EndAngle(double* angle) override;
  int put_EndAngle(double angle) override;
  // A new math vector under the application object holding the arc's
  // normal, as the kit keeps it.
  int GetNormal(vqMathVector** normal) override;
  // The normal taken from the math vector's coordinates; a zero vector is
  // refused.
  int SetNormal(vqMathVector* normal) override;
  int get_Thickness(double* thickness) override;
  int put_Thickness(double thickness) override;

  int GetLength(double* length) override;
  int GetArea(double* area) override;
  int GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz) override;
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
  int GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz);

  // The arc's geometry; empty when the arc does not open.
  std::optional<vqCurveGeometry> Geometry();

private:
  OdDbArcPtr arc(bool forWrite);
  // Applies a change to the arc opened for write; a kit refusal gives 0.
  template <class Change>
  int change(Change&& apply);
};
