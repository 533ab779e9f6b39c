#include "vqDimensionStyleUserData_o.h"

vqDimensionStyleUserData_o::vqDimensionStyleUserData_o(vqObject* parent)
{
  setVqType(vqDimensionStyleUserDataType);
  if (parent)
    setVqParent(parent);
}
