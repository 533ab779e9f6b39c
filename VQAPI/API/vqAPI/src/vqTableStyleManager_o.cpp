#include "vqTableStyleManager_o.h"
#include "vqDocument_o.h"

vqTableStyleManager_o::vqTableStyleManager_o(vqDocument_o* document)
{
  setVqType(vqTableStyleManagerType);
  if (document)
    setVqParent(document);
}
