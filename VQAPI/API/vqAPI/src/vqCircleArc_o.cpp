#include "vqCircleArc_o.h"
#include "vqApplication_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdError.h>
#include <OdGeContext.h>
#include <cmath>
#include <vqMathVector.h>

vqCircleArc_o::vqCircleArc_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqCircleArcType);
}

vqCircleArc_o::vqCircleArc_o(vqObject* parent, OdSmartPtr<OdDbArc> const& arc)
  : vqEntityImpl(parent, OdDbObjectPtr(arc.get()))
{
  setVqType(vqCircleArcType);
}

OdDbArcPtr vqCircleArc_o::arc(bool forWrite)
{
  if (IsKitObjectGone())
    return OdDbArcPtr();
  // Reads see erased arcs too; changes open live ones only, and the
  // entity layer opens none on a locked layer for write.
  return OdDbArc::cast(GetObjectPtr(forWrite, !forWrite).get());
}

template <class Change>
int vqCircleArc_o::change(Change&& apply)
{
  // Through the entity layer: refused on a locked layer before anything is
  // recorded, then one undo record and the arc opened for write.
  return vqEntityImpl::change([&](OdDbEntity* e) {
    apply(*static_cast<OdDbArc*>(e));
    return true;
  });
}

std::optional<vqCurveGeometry> vqCircleArc_o::Geometry()
{
  OdDbArcPtr c = arc(false);
  if (c.isNull())
    return std::nullopt;
  return vqCurveGeometry(*c);
}

int vqCircleArc_o::GetCenter(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbArcPtr c = arc(false);
  if (c.isNull())
    return 0;
  // The kit keeps the centre in the plane of the normal.
  const OdGePoint3d p = vqUtility::OcsToWcs(c->center(), c->normal());
  *x = p.x;
  *y = p.y;
  *z = p.z;
  return 1;
}

int vqCircleArc_o::SetCenter(double x, double y, double z)
{
  return change([&](OdDbArc& c) { c.setCenter(vqUtility::WcsToOcs(OdGePoint3d(x, y, z), c.normal())); });
}

int vqCircleArc_o::get_Radius(double* radius)
{
  if (!radius)
    return 0;
  OdDbArcPtr c = arc(false);
  if (c.isNull())
    return 0;
  *radius = c->radius();
  return 1;
}

// A negative radius is stored with its sign dropped; the kit refuses 0.
int vqCircleArc_o::put_Radius(double radius)
{
  return change([&](OdDbArc& c) { c.setRadius(std::fabs(radius)); });
}

int vqCircleArc_o::get_StartAngle(double* angle)
{
  if (!angle)
    return 0;
  OdDbArcPtr c = arc(false);
  if (c.isNull())
    return 0;
  *angle = c->startAngle();
  return 1;
}

int vqCircleArc_o::put_StartAngle(double angle)
{
  return change([&](OdDbArc& c) { c.setStartAngle(angle); });
}

int vqCircleArc_o::get_EndAngle(double* angle)
{
  if (!angle)
    return 0;
  OdDbArcPtr c = arc(false);
  if (c.isNull())
    return 0;
  *angle = c->endAngle();
  return 1;
}

int vqCircleArc_o::put_EndAngle(double angle)
{
  return change([&](OdDbArc& c) { c.setEndAngle(angle); });
}

int vqCircleArc_o::get_Thickness(double* thickness)
{
  if (!thickness)
    return 0;
  OdDbArcPtr c = arc(false);
  if (c.isNull())
    return 0;
  *thickness = c->thickness();
  return 1;
}

int vqCircleArc_o::put_Thickness(double thickness)
{
  return change([&](OdDbArc& c) { c.setThickness(thickness); });
}

int vqCircleArc_o::GetLength(double* length) { return vqCurveQueries<vqCircleArc_o>::GetLength(*this, length); }

int vqCircleArc_o::GetArea(double* area) { return vqCurveQueries<vqCircleArc_o>::GetArea(*this, area); }

int vqCircleArc_o::GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz)
{
  return vqCurveQueries<vqCircleArc_o>::GetClosestPointOn(*this, x, y, z, extend, px, py, pz);
}

int vqCircleArc_o::GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz)
{
  return GetClosestPointOn(x, y, z, false, px, py, pz);
}

int vqCircleArc_o::GetEndParams(double* start, double* end)
{
  return vqCurveQueries<vqCircleArc_o>::GetEndParams(*this, start, end);
}

int vqCircleArc_o::EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist,
                                    QList<double>* first, QList<double>* second)
{
  return vqCurveQueries<vqCircleArc_o>::EvaluateAtParameter(*this, param, x, y, z, dist, first, second);
}

int vqCircleArc_o::EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                                QList<double>* second)
{
  return vqCurveQueries<vqCircleArc_o>::EvaluateAtPoint(*this, x, y, z, param, dist, first, second);
}

int vqCircleArc_o::EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param,
                                   QList<double>* first, QList<double>* second)
{
  return vqCurveQueries<vqCircleArc_o>::EvaluateAtDistance(*this, dist, x, y, z, param, first, second);
}

int vqCircleArc_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbArcPtr k = arc(false);
  if (k.isNull()) {
    NimbrelAssertFuncW(L"!pArc.isNull()", L"vqCircleArc_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqApplication_o::GetVqApplication(), k->normal()));
  return 1;
}

int vqCircleArc_o::SetNormal(vqMathVector* normal)
{
  if (!normal)
    return 0;
  OdGeVector3d n;
  if (normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  // The centre stays where it is in the world.
  return change([&](OdDbArc& e) {
    const OdGePoint3d center = vqUtility::OcsToWcs(e.center(), e.normal());
    e.setNormal(n);
    e.setCenter(vqUtility::WcsToOcs(center, n));
  });
}

bool vqCircleArc_o::IsPointOnCurve(double x, double y, double z)
{
  double px = 0, py = 0, pz = 0;
  if (GetClosestPointOn(x, y, z, false, &px, &py, &pz) != 1)
    return false;
  return OdGePoint3d(px, py, pz).isEqualTo(OdGePoint3d(x, y, z));
}
