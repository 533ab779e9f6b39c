#pragma once
// vqShapeManager_o: the shapes of one document (type id 103), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqShapeManager_d.h>

class vqDocument_o;

class vqShapeManager_o : public vqShapeManager_d
{
public:
  explicit vqShapeManager_o(vqDocument_o* document);
};
