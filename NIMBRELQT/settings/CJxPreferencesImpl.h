#pragma once
// The preferences of a profile: the option groups, loaded and saved in
// their fixed order with the profile.
#include "CJxPreferencesSystemImpl.h"
#include <CJxPreferences.h>

class CJxSettingsImpl;

class CJxPreferencesImpl : public CJxPreferences {
public:
  CJxPreferencesImpl();
  ~CJxPreferencesImpl() override;

  CJxPreferencesSystemImpl* System() override { return &m_system; }

  void Load(CJxSettingsImpl* settings);
  void Save(CJxSettingsImpl* settings);
  // Applied when another profile becomes current.
  void Apply();

private:
  CJxPreferencesSystemImpl m_system;
};
