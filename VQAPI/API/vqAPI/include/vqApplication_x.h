#pragma once
// The host side of the API application object: what the add-in manager
// tells it around each load.
class vqApplication_x
{
public:
  // An add-in is being loaded: menus and toolbars it adds don't refresh the
  // host's user interface meanwhile.
  virtual bool addinLoadingStarted() = 0;
  // Loading is over: the user interface is refreshed; false without a UI
  // manager.
  virtual bool addinLoadingFinished() = 0;

protected:
  ~vqApplication_x() = default;
};
