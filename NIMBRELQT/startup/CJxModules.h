#pragma once
// The three module objects that the program entry keeps on its stack.
#include <CJxString.h>

class CJxExtendedApi;

// The extended programming interface; nothing to do in this build.
class CJxExtendedApiModule {
public:
  bool Load() { return true; }
  void Initialize() {}
  void Uninitialize() {}
  void Unload() {}
  CJxExtendedApi* GetJxExtendedApi() { return nullptr; }
};

// The user-interface extension module; nothing to do in this build.
class CJxMFCUIImpl {
public:
  bool Load() { return true; }
  void Initialize() {}
  void Uninitialize() {}
  void Unload() {}
};

// The LISP engine's module is the command subsystem's.
#include "CJxLISPModule.h"
