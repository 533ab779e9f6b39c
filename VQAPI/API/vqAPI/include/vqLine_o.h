#pragma once
// vqLine_o: the API object of a line segment (type id 21), over a kit line
// in a drawing (opened anew by its id for every call) or over a temporary
// line that belongs to no drawing. The first point is the line's start
// point, the second its end point; the curve queries take the line's exact
// geometry, parameterised by the distance from its start.
#include "vqCurveQueries.h"
#include "vqEntityImpl.h"
#include <OdDbLine.h>
#include <vqLine_d.h>

class vqLine_o : public vqEntityImpl<vqLine, vqLine_d, OdDbLine>
{
public:
  vqLine_o(vqObject* parent, OdDbObjectId const& id);
  vqLine_o(vqObject* parent, OdSmartPtr<OdDbLine> const& line);

  int GetFirstPoint(double* x, double* y, double* z) override;
  int SetFirstPoint(double x, double y, double z) override;
  int GetSecondPoint(double* x, double* y, double* z) override;
  int SetSecondPoint(double x, double y, double z) override;
  // A new math vector under the application object holding the line's
  // normal, as the kit keeps it.
  int GetNormal(vqMathVector** normal) override;
  // The normal taken from the math vector's coordinates; a zero vector is
  // refused.
  int SetNormal(vqMathVector* normal) override;
  // A new bounded math line from the start point to the end point, under
  // the application object.
  int get_MathLine(vqMathLine** mathLine) override;
  // The segment from the math line's start point to its end point.
  int put_MathLine(vqMathLine* mathLine) override;
  int get_Thickness(double* thickness) override;
  int put_Thickness(double thickness) override;

  int GetLength(double* length) override;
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

  // The queries the interface does not carry.
  int GetArea(double* area);
  int GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz);

  // The line's geometry; empty when the line does not open.
  std::optional<vqCurveGeometry> Geometry();

private:
  OdDbLinePtr line(bool forWrite);
  // Applies a change to the line opened for write; a kit refusal gives 0.
  template <class Change>
  int change(Change&& apply);
};
