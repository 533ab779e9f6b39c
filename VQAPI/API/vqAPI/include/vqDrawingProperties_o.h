#pragma once
// vqDrawingProperties_o: the drawing properties of one document (type id 116), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqDrawingProperties_d.h>

class vqDocument_o;

class vqDrawingProperties_o : public vqDrawingProperties_d
{
public:
  explicit vqDrawingProperties_o(vqDocument_o* document);
};
