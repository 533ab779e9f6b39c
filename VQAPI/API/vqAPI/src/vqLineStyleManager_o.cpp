#include "vqLineStyleManager_o.h"
#include "vqDocument_o.h"

vqLineStyleManager_o::vqLineStyleManager_o(vqDocument_o* document)
{
  setVqType(vqLineStyleManagerType);
  if (document)
    setVqParent(document);
}
