#pragma once
// vqLineStyleManager_o: the line styles of one document (type id 102), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqLineStyleManager_d.h>

class vqDocument_o;

class vqLineStyleManager_o : public vqLineStyleManager_d
{
public:
  explicit vqLineStyleManager_o(vqDocument_o* document);
};
