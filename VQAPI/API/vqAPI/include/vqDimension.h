#pragma once
// vqDimension: what every API object over a dimension offers besides the
// entity members, whatever its kind: text position, rotation and override,
// style, measurement, associativity, elevation, normal and the per-object
// style overrides.
#include "vqEntity.h"

class vqDimensionStyle;
class vqDimensionStyleUserData;
class vqMathVector;

class vqDimension : public vqEntity
{
public:
  virtual int get_LineScale(double* scale) = 0;
  virtual int put_LineScale(double scale) = 0;
  virtual int GetTextPosition(double* x, double* y) = 0;
  virtual int SetTextPosition(double x, double y) = 0;
  virtual int get_TextRotation(double* angle) = 0;
  virtual int put_TextRotation(double angle) = 0;
  virtual int get_TextOverride(QString* text) = 0;
  virtual int put_TextOverride(QString const& text) = 0;
  virtual int get_DimensionStyle(QString* name) = 0;
  virtual int put_DimensionStyle(QString const& name) = 0;
  virtual int get_Measurement(double* value) = 0;
  virtual int GetDimensionStyleData(vqDimensionStyle** style) = 0;
  virtual int get_Related(bool* related) = 0;
  virtual int DropRelated() = 0;
  virtual int get_Elevation(double* value) = 0;
  virtual int put_Elevation(double value) = 0;
  virtual int IsUseDefaultPosition(bool* value) = 0;
  virtual int SetUseDefaultPosition() = 0;
  virtual int GetNormal(vqMathVector** normal) = 0;
  virtual int SetNormal(vqMathVector* normal) = 0;
  virtual int GetDimensionStyleUserData(vqDimensionStyleUserData** root) = 0;
};
