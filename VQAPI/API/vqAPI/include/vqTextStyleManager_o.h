#pragma once
// vqTextStyleManager_o: the text styles of one document (type id 34), a child of the
// document object, made once per document. Its operations answer 0 until
// they are built.
#include <vqTextStyleManager_d.h>

class vqDocument_o;

class vqTextStyleManager_o : public vqTextStyleManager_d
{
public:
  explicit vqTextStyleManager_o(vqDocument_o* document);
};
