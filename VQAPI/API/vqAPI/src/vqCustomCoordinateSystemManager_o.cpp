#include "vqCustomCoordinateSystemManager_o.h"
#include "vqDocument_o.h"

vqCustomCoordinateSystemManager_o::vqCustomCoordinateSystemManager_o(vqDocument_o* document)
{
  setVqType(vqCustomCoordinateSystemManagerType);
  if (document)
    setVqParent(document);
}
