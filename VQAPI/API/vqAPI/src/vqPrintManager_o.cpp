#include "vqPrintManager_o.h"

vqPrintManager_o::vqPrintManager_o(vqObject* parent)
{
  setVqType(vqPrintManagerType);
  if (parent)
    setVqParent(parent);
}
