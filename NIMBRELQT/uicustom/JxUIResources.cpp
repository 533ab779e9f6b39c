#include "JxUIResources.h"
#include <QtGlobal>

// Outside any namespace, as the resource's initialiser demands.
static void initUIResources() { Q_INIT_RESOURCE(uiresources); }

void JxInitUIResources()
{
  static const bool done = (initUIResources(), true);
  (void)done;
}
