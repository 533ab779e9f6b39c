/*
 * Wraps a line entity for the API, covering its end points, thickness, normal and conversion to
 * and from a math line. Reads open the entity through line(), and setters pass a small lambda to
 * the class's own change, which forwards to the entity layer. Length, area, closest point and
 * evaluation queries are handed to the vqCurveQueries template with this object as the curve
 * source.
 */
#include "vqLine_o.h"
#include "vqApplication_o.h"
#include "vqMathLine_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdError.h>
#include <OdGeContext.h>
#include <vqMathLine.h>
#include <vqMathPoint.h>
#include <vqMathVector.h>

vqLine_o::vqLine_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqLineType);
}

vqLine_o::vqLine_o(vqObject* parent, OdSmartPtr<OdDbLine> const& line)
  : vqEntityImpl(parent, OdDbObjectPtr(line.get()))
{
  setVqType(vqLineType);
}

OdDbLinePtr vqLine_o::line(bool forWrite)
{
  // Tested before GetObjectPtr, so a wrapper whose kit object has gone yields a null pointer that
  // callers turn into 0.
  if (IsKitObjectGone())
    return OdDbLinePtr();
  // Reads see erased lines too; changes open live ones only, and the entity
  // layer opens none on a locked layer for write.
  return OdDbLine::cast(GetObjectPtr(forWrite, !forWrite).get());
}

template <class Change>
int vqLine_o::change(Change&& apply)
{
  // Through the entity layer: refused on a locked layer before anything is
  // recorded, then one undo record and the line opened for write.
  return vqEntityImpl::change([&](OdDbEntity* e) {
    apply(*static_cast<OdDbLine*>(e));
    return true;
  });
}

std::optional<vqCurveGeometry> vqLine_o::Geometry()
{
  // The geometry is built from the opened line, so a missing line has to be answered with nullopt
  // before the dereference.
  OdDbLinePtr l = line(false);
  if (l.isNull())
    return std::nullopt;
  return vqCurveGeometry(*l);
}

int vqLine_o::GetFirstPoint(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbLinePtr l = line(false);
  OdGePoint3d p;
  // The outputs are written only after the kit reports eOk, so a failed call leaves the caller's
  // values as they were.
  if (l.isNull() || l->getStartPoint(p) != eOk)
    return 0;
  *x = p.x;
  *y = p.y;
  *z = p.z;
  return 1;
}

int vqLine_o::SetFirstPoint(double x, double y, double z)
{
  return change([&](OdDbLine& l) { l.setStartPoint(OdGePoint3d(x, y, z)); });
}

int vqLine_o::GetSecondPoint(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbLinePtr l = line(false);
  OdGePoint3d p;
  if (l.isNull() || l->getEndPoint(p) != eOk)
    return 0;
  *x = p.x;
  *y = p.y;
  *z = p.z;
  return 1;
}

int vqLine_o::SetSecondPoint(double x, double y, double z)
{
  return change([&](OdDbLine& l) { l.setEndPoint(OdGePoint3d(x, y, z)); });
}

int vqLine_o::get_Thickness(double* thickness)
{
  if (!thickness)
    return 0;
  OdDbLinePtr l = line(false);
  if (l.isNull())
    return 0;
  *thickness = l->thickness();
  return 1;
}

int vqLine_o::put_Thickness(double thickness)
{
  return change([&](OdDbLine& l) { l.setThickness(thickness); });
}

int vqLine_o::GetLength(double* length) { return vqCurveQueries<vqLine_o>::GetLength(*this, length); }

int vqLine_o::GetArea(double* area) { return vqCurveQueries<vqLine_o>::GetArea(*this, area); }

int vqLine_o::GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz)
{
  return vqCurveQueries<vqLine_o>::GetClosestPointOn(*this, x, y, z, extend, px, py, pz);
}

int vqLine_o::GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz)
{
  // Without extension the answer stays within the segment between the two end points.
  return GetClosestPointOn(x, y, z, false, px, py, pz);
}

int vqLine_o::GetEndParams(double* start, double* end)
{
  return vqCurveQueries<vqLine_o>::GetEndParams(*this, start, end);
}

int vqLine_o::EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist, QList<double>* first,
                                  QList<double>* second)
{
  return vqCurveQueries<vqLine_o>::EvaluateAtParameter(*this, param, x, y, z, dist, first, second);
}

int vqLine_o::EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                              QList<double>* second)
{
  return vqCurveQueries<vqLine_o>::EvaluateAtPoint(*this, x, y, z, param, dist, first, second);
}

int vqLine_o::EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param, QList<double>* first,
                                 QList<double>* second)
{
  return vqCurveQueries<vqLine_o>::EvaluateAtDistance(*this, dist, x, y, z, param, first, second);
}

int vqLine_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  // *normal is already null at this point, so a caller that ignores the 0 finds no stale pointer.
  OdDbLinePtr k = line(false);
  if (k.isNull()) {
    NimbrelAssertFuncW(L"!pLine.isNull()", L"vqLine_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqApplication_o::GetVqApplication(), k->normal()));
  return 1;
}

int vqLine_o::SetNormal(vqMathVector* normal)
{
  if (!normal)
    return 0;
  OdGeVector3d n;
  // A vector of near zero length has no direction to normalize, so it is refused before the line
  // is opened for write. A vector (0,0,5) passes and is stored as (0,0,1).
  if (normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return change([&](OdDbLine& e) { e.setNormal(n); });
}

int vqLine_o::get_MathLine(vqMathLine** mathLine)
{
  if (!mathLine)
    return 0;
  OdDbLinePtr l = line(false);
  if (l.isNull())
    return 0;
  // The math line is built from copied coordinates, so changing it does not move the drawing's
  // line until it is given to put_MathLine.
  const OdGePoint3d a = l->startPoint();
  const OdGePoint3d b = l->endPoint();
  *mathLine = vqMathResult(new vqMathLine_o(vqApplication_o::GetVqApplication(), a.x, a.y, a.z, b.x, b.y, b.z,
                               vqMathLineType_Bounded));
  return 1;
}

int vqLine_o::put_MathLine(vqMathLine* mathLine)
{
  if (!mathLine)
    return 0;
  vqMathPoint* start = nullptr;
  vqMathPoint* end = nullptr;
  OdGePoint3d a, b;
  // Both points are read in full before the line is touched, so a failure on the second cannot
  // leave the line with only its start moved.
  if (mathLine->get_StartPoint(&start) != 1 || mathLine->get_EndPoint(&end) != 1 || !start || !end ||
      start->GetPosition(&a.x, &a.y, &a.z) != 1 || end->GetPosition(&b.x, &b.y, &b.z) != 1)
    return 0;
  // Setting both ends in one change keeps the move in a single undo record.
  return change([&](OdDbLine& l) {
    l.setStartPoint(a);
    l.setEndPoint(b);
  });
}

bool vqLine_o::IsPointOnCurve(double x, double y, double z)
{
  double px = 0, py = 0, pz = 0;
  // The search must not extend the line. For a line from (0,0,0) to (10,0,0), the point (12,0,0)
  // has (10,0,0) as its nearest and is reported as off the curve; on the extended line it would
  // match itself.
  if (GetClosestPointOn(x, y, z, false, &px, &py, &pz) != 1)
    return false;
  // The comparison uses the kit's default tolerance, so tiny rounding differences still count as
  // on the line.
  return OdGePoint3d(px, py, pz).isEqualTo(OdGePoint3d(x, y, z));
}
