#include "vqDimensionStyleManager_o.h"
#include "vqDocument_o.h"

vqDimensionStyleManager_o::vqDimensionStyleManager_o(vqDocument_o* document)
{
  setVqType(vqDimensionStyleManagerType);
  if (document)
    setVqParent(document);
}
