#pragma once
// The action macros of the user: loaded at the kit start, saved at its stop.
class CJxActionMacroManager {
public:
  virtual ~CJxActionMacroManager() = default;
};

class CJxActionMacroManagerImpl : public CJxActionMacroManager {
public:
  void Initialize() { m_initialized = true; }
  void Uninitialize() { m_initialized = false; }
  bool IsInitialized() const { return m_initialized; }
private:
  bool m_initialized = false;
};
