#pragma once
// The manager of the dimension palette, one for the application: started
// once the main window exists and stopped before it goes. At its start it
// takes the current profile's dimension-palette preferences: whether the
// palette is on and the library of dimension styles it offers. This
// library has no palette window; the manager holds what it would show.
#include <CJxString.h>

class CJxDimPaleteManager {
public:
  static CJxDimPaleteManager* getInstance();
  // Again while started: nothing.
  void Initialize();
  void UnInitialize();
  bool IsInitialized() const { return m_initialized; }
  // As the preferences said at the start; off and empty while stopped.
  bool IsEnabled() const { return m_enabled; }
  const CJxString& GetLibraryPath() const { return m_libraryPath; }

private:
  CJxDimPaleteManager() = default;
  bool m_initialized = false;
  bool m_enabled = false;
  CJxString m_libraryPath;
};
