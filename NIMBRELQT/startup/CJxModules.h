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

// The LISP engine, loaded from its library beside the program.
class CJxLISPModule {
public:
  ~CJxLISPModule() { Unload(); }
  bool Load();
  void Unload();
  bool IsLoaded() const { return m_handle != nullptr; }
  void* Handle() const { return m_handle; }
private:
  void* m_handle = nullptr;
};
