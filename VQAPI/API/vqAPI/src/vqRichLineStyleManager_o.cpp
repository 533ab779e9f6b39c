#include "vqRichLineStyleManager_o.h"
#include "vqDocument_o.h"

vqRichLineStyleManager_o::vqRichLineStyleManager_o(vqDocument_o* document)
{
  setVqType(vqRichLineStyleManagerType);
  if (document)
    setVqParent(document);
}
