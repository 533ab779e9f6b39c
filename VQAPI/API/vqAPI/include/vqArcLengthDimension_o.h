#pragma once
// vqArcLengthDimension_o: the API object of an arc-length dimension (vqArcLengthDimensionType): its arc, extension-line
// and centre points, its leader, the place of its arc symbol and whether
// it measures part of the arc.
// The members every dimension has and its general view are the dimension
// layers'.
#include "vqDimensionKind.h"
#include <OdDbArcDimension.h>
#include <vqArcLengthDimension_d.h>

class vqArcLengthDimension_o : public vqDimensionKind_o<vqArcLengthDimension, vqArcLengthDimension_d, OdDbDimension, OdDbArcDimension>
{
public:
  vqArcLengthDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqArcLengthDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);

  int GetArcPoint(double* x, double* y, double* z) override;
  int SetArcPoint(double x, double y, double z) override;
  int GetExtensionLine1Point(double* x, double* y, double* z) override;
  int SetExtensionLine1Point(double x, double y, double z) override;
  int GetExtensionLine2Point(double* x, double* y, double* z) override;
  int SetExtensionLine2Point(double x, double y, double z) override;
  int GetCenterPoint(double* x, double* y, double* z) override;
  int SetCenterPoint(double x, double y, double z) override;
  int get_HasLeader(bool* value) override;
  int put_HasLeader(bool value) override;
  int get_ArcSymbolType(vqArcSymbolType_e* value) override;
  int put_ArcSymbolType(vqArcSymbolType_e value) override;
  int get_IsPartial(bool* value) override;
  int put_IsPartial(bool value) override;
};
