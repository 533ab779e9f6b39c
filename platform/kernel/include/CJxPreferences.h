#pragma once
// The preferences of a profile: one accessor per option group.
class CJxPreferencesSystem;

class CJxPreferences {
public:
  virtual ~CJxPreferences() {}
  virtual CJxPreferencesSystem* System() = 0;
};
