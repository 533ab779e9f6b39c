#pragma once
// vqDimensionStyleManager_o: the dimension styles of one document (type id 37), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqDimensionStyleManager_d.h>

class vqDocument_o;

class vqDimensionStyleManager_o : public vqDimensionStyleManager_d
{
public:
  explicit vqDimensionStyleManager_o(vqDocument_o* document);
};
