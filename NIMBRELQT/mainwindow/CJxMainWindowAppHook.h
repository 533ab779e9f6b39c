#pragma once
// What the main window needs of the application object above it: to be
// known as the application's main window from its construction to its
// destruction, and the application's start-up with the drawing its switches
// name once the window is up. The application implements it and registers
// itself; without an application (a window of a test alone) the window is
// nobody's and starts nothing.
class CJxMainWindowImpl;
class CJxString;

class CJxMainWindowAppHook {
public:
  virtual void SetMainFrameImpl(CJxMainWindowImpl* window) = 0;
  // The application's main window; null while it has none.
  virtual CJxMainWindowImpl* GetMainFrameImpl() const = 0;
  virtual void Startup(const CJxString& drawing) = 0;

  // The application; null while there is none.
  static CJxMainWindowAppHook* Get();
  static void SetProvider(CJxMainWindowAppHook* (*provider)());

protected:
  ~CJxMainWindowAppHook() = default;
};
