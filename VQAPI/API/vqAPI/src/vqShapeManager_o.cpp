#include "vqShapeManager_o.h"
#include "vqDocument_o.h"

vqShapeManager_o::vqShapeManager_o(vqDocument_o* document)
{
  setVqType(vqShapeManagerType);
  if (document)
    setVqParent(document);
}
