#pragma once
// vqTableStyleManager_o: the table styles of one document (type id 92), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqTableStyleManager_d.h>

class vqDocument_o;

class vqTableStyleManager_o : public vqTableStyleManager_d
{
public:
  explicit vqTableStyleManager_o(vqDocument_o* document);
};
