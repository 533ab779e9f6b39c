#include "vqTextStyleManager_o.h"
#include "vqDocument_o.h"

vqTextStyleManager_o::vqTextStyleManager_o(vqDocument_o* document)
{
  setVqType(vqTextStyleManagerType);
  if (document)
    setVqParent(document);
}
