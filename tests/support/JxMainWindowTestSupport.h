#pragma once
// A main window that a test builds for itself, as a first start leaves it:
// the window's constructor docks the command window and the option toolbar
// without showing them, and the start-up layout, with nothing kept, shows
// both, the command window a few history lines high. Tests that type at the
// command line or measure the drawing's window need that window, not the
// bare constructed one.
#include "CJxDockWidgetImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxFirstStartLayout.h"

inline CJxMainWindowImpl* ShownAsAtFirstStart(CJxMainWindowImpl* window)
{
  window->ShowCommandWindow(true);
  window->ShowOptionToolbar(true);
  if (auto* dock = dynamic_cast<CJxDockWidgetImpl*>(window->GetDockWidget(window->GetCommandWindow())))
    GiveCommandWindowFirstHeight(window, dock);
  return window;
}

inline CJxMainWindowImpl* NewMainWindowAsAtFirstStart()
{
  return ShownAsAtFirstStart(new CJxMainWindowImpl(nullptr, Qt::WindowFlags()));
}
