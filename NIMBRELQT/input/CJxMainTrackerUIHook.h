#pragma once
// What the main tracker needs of the user-interface manager above it: the
// context menu of a right click (or Enter in its place), the customisable
// mouse buttons, the double-click actions, the properties window's focus
// and the question whether the user did anything since a long redraw
// began. The UI manager implements
// it and registers who answers; without one a right click is left to the
// view and a double click runs no action.
class CJxHitTestInfoImpl;

class CJxMainTrackerUIHook {
public:
  // True when a menu was shown or Enter was sent.
  virtual bool DisplayContextMenu() = 0;
  // Button 2 right, 3 middle; modifiers 0 none, 1 Shift, 2 Ctrl, 3 both.
  virtual void ProcessMouseClick(int button, int modifiers) = 0;
  // True when a double-click action ran.
  virtual bool ProcessDoubleClick(CJxHitTestInfoImpl* info) = 0;
  // Whether the user did anything of the kinds asked since a long redraw
  // began (the rest of the input waits for the work's end).
  virtual bool CheckEvents(bool mouse, bool wheel, bool motion, bool keys) = 0;
  // A wheel turn over the drawing gives the properties window the focus.
  virtual void FocusPropertiesWindow() = 0;

  // The application's UI manager; null while there is none.
  static CJxMainTrackerUIHook* Get();
  static void SetProvider(CJxMainTrackerUIHook* (*provider)());

protected:
  ~CJxMainTrackerUIHook() = default;
};
