#pragma once
// vqShape_o: a shape of a shape file of a document (vqShapeType), over the
// kit's OdDbShape, or over a temporary one of no drawing: its position,
// normal, number, name, angles (radians, as the kit holds them), size,
// width factor, thickness and shape-file text style; the common entity
// members are the entity layer's. Reads see erased shapes too; changes are
// refused on a locked layer and for an erased shape.
#include "vqEntityImpl.h"
#include <OdDbShape.h>
#include <vqShape_d.h>

class vqShape_o : public vqEntityImpl<vqShape, vqShape_d, OdDbShape>
{
public:
  vqShape_o(vqObject* parent, OdDbObjectId const& id);
  vqShape_o(vqObject* parent, OdSmartPtr<OdDbShape> const& entity);

  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  // A new math vector on every call; the caller owns it.
  int GetNormal(vqMathVector** normal) override;
  // A zero vector is refused before the shape is touched.
  int SetNormal(vqMathVector* normal) override;
  // The kit's number, unsigned (0 to 65535); for a shape read from a file
  // (no style, no number) the number of its name in the drawing's shape
  // files.
  int GetShapeNumber(long* number) override;
  int get_Name(QString* name) override;
  int get_Rotation(double* angle) override;
  int put_Rotation(double angle) override;
  int get_Obliquing(double* angle) override;
  int put_Obliquing(double angle) override;
  int get_Size(double* size) override;
  int put_Size(double size) override;
  int get_WidthFactor(double* factor) override;
  int put_WidthFactor(double factor) override;
  int get_Thickness(double* thickness) override;
  int put_Thickness(double thickness) override;
  // The kit's style; for a shape read from a file, the shape-file style
  // whose file holds its name.
  int get_TextStyle(QString* style) override;
  // Only a shape-file style of exactly that name (letter case included).
  int put_TextStyle(QString const& style) override;

private:
  OdDbShapePtr shape();
  bool definition(OdDbShape const& s, OdDbObjectId* style, unsigned short* number);
  template <class Value>
  int read(Value* out, Value (OdDbShape::*get)() const);
  template <class Change>
  int changeShape(Change&& apply);
};
