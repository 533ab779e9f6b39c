#pragma once
// vqJoggedDimension_o: the API object of a jogged radius dimension (vqJoggedDimensionType): its chord point, the
// true and the shown centre, the jog point and the jog angle (radians, as
// the kit keeps it).
// The members every dimension has and its general view are the dimension
// layers'.
#include "vqDimensionKind.h"
#include <OdDbRadialDimensionLarge.h>
#include <vqJoggedDimension_d.h>

class vqJoggedDimension_o : public vqDimensionKind_o<vqJoggedDimension, vqJoggedDimension_d, OdDbRadialDimensionLarge, OdDbRadialDimensionLarge>
{
public:
  vqJoggedDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqJoggedDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);

  int GetChordPoint(double* x, double* y, double* z) override;
  int SetChordPoint(double x, double y, double z) override;
  int GetCenterPoint(double* x, double* y, double* z) override;
  int SetCenterPoint(double x, double y, double z) override;
  int GetOverrideCenterPoint(double* x, double* y, double* z) override;
  int SetOverrideCenterPoint(double x, double y, double z) override;
  int GetJogPoint(double* x, double* y, double* z) override;
  int SetJogPoint(double x, double y, double z) override;
  int get_JogAngle(double* value) override;
  int put_JogAngle(double value) override;
};
