#pragma once
// The three module objects that the program entry keeps on its stack.
#include <CJxString.h>

class CJxExtendedApi;

// The extended programming interface; nothing to load in this build, so
// loading succeeds and there is no interface object. It only remembers
// whether it was marked initialised.
class CJxExtendedApiModule {
public:
  bool Load() { return true; }
  void Initialize() {}
  void Uninitialize() {}
  void Unload() {}
  bool IsInitialized() const { return m_initialized; }
  void SetIsInitialized(bool on) { m_initialized = on; }
  CJxExtendedApi* GetJxExtendedApi() { return nullptr; }

private:
  bool m_initialized = false;
};

// The user-interface extension module; nothing to do in this build: there
// is no extension object, so what would go to it answers 0 or null.
class CJxMFCUIImpl {
public:
  virtual ~CJxMFCUIImpl() = default;
  virtual bool Load() { return true; }
  virtual void Unload() {}
  virtual bool IsInitialized() const { return false; }
  virtual void Initialize() {}
  virtual void Uninitialize() {}
  virtual void* SetResourceHandle(void*) { return nullptr; }
  virtual int PreTranslateMessage(void**) { return 0; }
  virtual int OnIdle(int) { return 0; }
  virtual int IsIdleMessage(void**) { return 0; }
  virtual void* GetJxMFCUI() { return m_ui; }
private:
  void* m_ui = nullptr;
};

// The window-composition switch of another desktop; nothing to switch here.
class CJxWindowsAeroDisabler {
public:
  CJxWindowsAeroDisabler() = default;
  ~CJxWindowsAeroDisabler() = default;
};

// The LISP engine's module is the command subsystem's.
#include "CJxLISPModule.h"
