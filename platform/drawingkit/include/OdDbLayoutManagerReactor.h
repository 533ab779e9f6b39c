#pragma once
// Hears the layouts of the drawings: a switch of a drawing's current layout
// (the layout about to go and the one about to come, then the one that came
// and is shown) and a new name. Reactors are listed with the kit's layout
// manager (odDbLayoutManager, or odDbAddLayoutManagerReactor) and hear the
// layouts of every drawing; each looks at the layout's drawing itself.
#include "OdDbObjectId.h"
#include "OdString.h"
#include "OdTypes.h"

class ODKIT_API OdDbLayoutManagerReactor {
public:
  virtual ~OdDbLayoutManagerReactor();
  virtual void layoutToBeActivated(const OdString& /*name*/, const OdDbObjectId& /*id*/) {}
  virtual void layoutToBeDeactivated(const OdString& /*name*/, const OdDbObjectId& /*id*/) {}
  virtual void layoutActivated(const OdString& /*name*/, const OdDbObjectId& /*id*/) {}
  virtual void layoutSwitched(const OdString& /*name*/, const OdDbObjectId& /*id*/) {}
  virtual void layoutRenamed(const OdString& /*oldName*/, const OdString& /*newName*/, const OdDbObjectId& /*id*/) {}
};

ODKIT_API void odDbAddLayoutManagerReactor(OdDbLayoutManagerReactor* reactor);
ODKIT_API void odDbRemoveLayoutManagerReactor(OdDbLayoutManagerReactor* reactor);
