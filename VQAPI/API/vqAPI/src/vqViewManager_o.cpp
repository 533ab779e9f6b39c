/*
 * Constructs the view manager as a child of its document.
 */
#include "vqViewManager_o.h"
#include "vqDocument_o.h"

vqViewManager_o::vqViewManager_o(vqDocument_o* document)
{
  setVqType(vqViewManagerType);
  if (document)
    setVqParent(document);
}
