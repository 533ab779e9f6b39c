#pragma once
// vqPrintManager_o: the print manager (type id 11), a child of the
// application object. Its operations answer 0 until printing through the
// automation interface is built.
#include <vqPrintManager_d.h>

class vqPrintManager_o : public vqPrintManager_d
{
public:
  explicit vqPrintManager_o(vqObject* parent);
};
