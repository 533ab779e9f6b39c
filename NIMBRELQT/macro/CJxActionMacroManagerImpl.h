#pragma once
// The action macros of the user: loaded at the kit start, saved at its stop.
class CJxActionMacroManager {
public:
  virtual ~CJxActionMacroManager() = default;
};

class CJxActionMacroManagerImpl : public CJxActionMacroManager {
public:
  // Registers the run-time classes of the action records and of the
  // modification attachment with the kit; Uninitialize removes them.
  void Initialize();
  void Uninitialize();
  bool IsInitialized() const { return m_initialized; }
private:
  bool m_initialized = false;
};
