#pragma once
// Hears the switches of a drawing's current layout: the layout about to go
// and the one about to come (setCurrentLayout), then the one that came.
// Reactors are registered with the kit (odDbAddLayoutManagerReactor) and
// hear the layouts of every drawing.
#include "OdDbObjectId.h"
#include "OdString.h"
#include "OdTypes.h"

class ODKIT_API OdDbLayoutManagerReactor {
public:
  virtual ~OdDbLayoutManagerReactor();
  virtual void layoutToBeActivated(const OdString& name, const OdDbObjectId& id) {}
  virtual void layoutToBeDeactivated(const OdString& name, const OdDbObjectId& id) {}
  virtual void layoutActivated(const OdString& name, const OdDbObjectId& id) {}
};

ODKIT_API void odDbAddLayoutManagerReactor(OdDbLayoutManagerReactor* reactor);
ODKIT_API void odDbRemoveLayoutManagerReactor(OdDbLayoutManagerReactor* reactor);
