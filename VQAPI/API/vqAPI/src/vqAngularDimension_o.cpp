/*
 * Presents two database classes, the two-line and the three-point angular dimension, as one
 * object. Each point method names the matching member function of both classes, and read or write
 * picks one by the actual class of the dimension. A null member pointer means that this class does
 * not offer the point, and the call then returns 0. Methods return 1 on success.
 */
#include "vqAngularDimension_o.h"

vqAngularDimension_o::vqAngularDimension_o(vqObject* parent, OdDbObjectId const& id)
  : vqDimensionKind_o(parent, id)
{
  setVqType(vqAngularDimensionType);
}

vqAngularDimension_o::vqAngularDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension)
  : vqDimensionKind_o(parent, OdDbObjectPtr(dimension.get()))
{
  setVqType(vqAngularDimensionType);
}

// 2 (two lines) stays in the value when the dimension is of neither kind.
int vqAngularDimension_o::get_Type(vqAngularDimensionType_e* type)
{
  if (!type)
    return 0;
  // Two-line until the kind is known; a failed call leaves that.
  *type = vqAngularDimensionType_2Line;
  OdSmartPtr<OdDbDimension> d = dimension();
  if (d.isNull())
    return 0;
  // The class is tested at run time, since the wrapper can be built on a dimension of either kind.
  if (d->isKindOf(TwoLine::desc())) {
    *type = vqAngularDimensionType_2Line;
    return 1;
  }
  if (!d->isKindOf(ThreePoint::desc()))
    return 0;
  *type = vqAngularDimensionType_3Point;
  return 1;
}

// All three outputs are required, and they are zeroed before the dimension is looked up, so a call
// that fails after that leaves 0, 0, 0 and not old values.
int vqAngularDimension_o::read(double* x, double* y, double* z, ReadTwo two, ReadThree three)
{
  if (!x || !y || !z)
    return 0;
  *x = *y = *z = 0;
  OdSmartPtr<OdDbDimension> d = dimension();
  if (d.isNull())
    return 0;
  OdGePoint3d p;
  if (d->isKindOf(TwoLine::desc()) && two)
    p = (static_cast<TwoLine*>(d.get())->*two)();
  else if (d->isKindOf(ThreePoint::desc()) && three)
    p = (static_cast<ThreePoint*>(d.get())->*three)();
  else
    return 0;
  *x = p.x;
  *y = p.y;
  *z = p.z;
  return 1;
}

// Settles the kind first and refuses with 0 before any change is started, if the dimension is
// missing, of another class, or has no setter for this point.
int vqAngularDimension_o::write(OdGePoint3d const& point, WriteTwo two, WriteThree three)
{
  OdSmartPtr<OdDbDimension> d = dimension();
  const bool isTwo = !d.isNull() && d->isKindOf(TwoLine::desc());
  const bool isThree = !d.isNull() && !isTwo && d->isKindOf(ThreePoint::desc());
  // Lets go of the dimension before changeKind runs, so the access used for the test is not still
  // held during the change.
  d.release();
  if (!(isTwo && two) && !(isThree && three))
    return 0;
  // The check above guarantees that the pointer for the chosen kind is set; when isTwo is false
  // here, isThree must be true, so both casts match the object.
  return changeKind([&](OdDbDimension& dim) {
    if (isTwo)
      (static_cast<TwoLine&>(dim).*two)(point);
    else
      (static_cast<ThreePoint&>(dim).*three)(point);
  });
}

int vqAngularDimension_o::GetArcPoint(double* x, double* y, double* z)
{
  return read(x, y, z, &TwoLine::arcPoint, &ThreePoint::arcPoint);
}

int vqAngularDimension_o::SetArcPoint(double x, double y, double z)
{
  return write(OdGePoint3d(x, y, z), &TwoLine::setArcPoint, &ThreePoint::setArcPoint);
}

int vqAngularDimension_o::GetLine1Point(double* x, double* y, double* z)
{
  return read(x, y, z, &TwoLine::xLine1Start, &ThreePoint::xLine1Point);
}

int vqAngularDimension_o::SetLine1Point(double x, double y, double z)
{
  return write(OdGePoint3d(x, y, z), &TwoLine::setXLine1Start, &ThreePoint::setXLine1Point);
}

int vqAngularDimension_o::GetLine2Point(double* x, double* y, double* z)
{
  return read(x, y, z, &TwoLine::xLine2Start, &ThreePoint::xLine2Point);
}

int vqAngularDimension_o::SetLine2Point(double x, double y, double z)
{
  return write(OdGePoint3d(x, y, z), &TwoLine::setXLine2Start, &ThreePoint::setXLine2Point);
}

// A three-point dimension keeps a single point per line, so its end point reads the same as
// GetLine1Point.
int vqAngularDimension_o::GetLine1EndPoint(double* x, double* y, double* z)
{
  return read(x, y, z, &TwoLine::xLine1End, &ThreePoint::xLine1Point);
}

// With null for the three-point kind, only a two-line dimension accepts an end point; for the
// other this returns 0 and changes nothing.
int vqAngularDimension_o::SetLine1EndPoint(double x, double y, double z)
{
  return write(OdGePoint3d(x, y, z), &TwoLine::setXLine1End, nullptr);
}

int vqAngularDimension_o::GetLine2EndPoint(double* x, double* y, double* z)
{
  return read(x, y, z, &TwoLine::xLine2End, &ThreePoint::xLine2Point);
}

int vqAngularDimension_o::SetLine2EndPoint(double x, double y, double z)
{
  return write(OdGePoint3d(x, y, z), &TwoLine::setXLine2End, nullptr);
}

// Only the three-point kind stores a centre. For a two-line dimension the outputs are zeroed and
// the result is 0.
int vqAngularDimension_o::GetCenterPoint(double* x, double* y, double* z)
{
  return read(x, y, z, nullptr, &ThreePoint::centerPoint);
}

int vqAngularDimension_o::SetCenterPoint(double x, double y, double z)
{
  return write(OdGePoint3d(x, y, z), nullptr, &ThreePoint::setCenterPoint);
}
