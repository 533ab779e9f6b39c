#pragma once
// vqPoint_o: a point of a document (vqPointType), over the kit's OdDbPoint:
// its position, thickness and normal, as the kit holds them (world
// coordinates, drawing units); the common entity members are the entity
// layer's. Reads see erased points too; every change asks the layer lock
// and starts one undo record.
#include "vqEntityImpl.h"
#include <OdDbPoint.h>
#include <vqPoint_d.h>

class vqPoint_o : public vqEntityImpl<vqPoint, vqPoint_d, OdDbPoint>
{
public:
  vqPoint_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary point, of no drawing.
  vqPoint_o(vqObject* parent, OdSmartPtr<OdDbPoint> const& point);

  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  // A new math point on every call; the caller owns it.
  int get_MathPoint(vqMathPoint** point) override;
  int put_MathPoint(vqMathPoint* point) override;
  int get_Thickness(double* thickness) override;
  int put_Thickness(double thickness) override;
  // A new math vector on every call; the caller owns it.
  int GetNormal(vqMathVector** normal) override;
  // A zero vector is refused before the point is touched.
  int SetNormal(vqMathVector* normal) override;

private:
  OdDbPointPtr point();
  template <class Change>
  int changePoint(Change&& apply);
};
