#include "vqDrawingProperties_o.h"
#include "vqDocument_o.h"

vqDrawingProperties_o::vqDrawingProperties_o(vqDocument_o* document)
{
  setVqType(vqDrawingPropertiesType);
  if (document)
    setVqParent(document);
}
