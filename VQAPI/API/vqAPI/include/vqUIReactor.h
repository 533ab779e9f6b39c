#pragma once
// The listener of the user-interface manager that keeps the API's toolbar
// objects in step with the model: a destroyed item leaves its objects
// without a UI item, a new toolbar widget reaches the add-in's toolbar
// object, and a toolbar shown or hidden updates its recorded state.
#include <CJxUIReactor.h>

class vqUIReactor : public CJxUIReactor
{
public:
  void OnToolbarItemAboutToDestroy(CJxUIToolbarItem* item) override;
  void OnToolbarVisibilityChanged(CJxUIToolbarItem* item, bool visible) override;
  void OnToolbarWidgetCreated(CJxUIToolbarItem* item, QToolBar* toolbar) override;
};
