#pragma once
// Listener of the profile manager: switches, resets, loads and saves of the
// profiles. Every notice is empty by default. The notices sent before a
// profile is loaded or saved carry its settings store, so that a listener
// can read or write groups of its own in the same file.
#include "CJxString.h"

class CJxSettings;

class CJxProfileManagerReactor {
public:
  virtual ~CJxProfileManagerReactor() {}

  virtual void currentProfileWillChange(const CJxString& name) {}
  virtual void currentProfileChanged(const CJxString& name) {}
  virtual void currentProfileWillBeReset(const CJxString& name) {}
  virtual void currentProfileReset(const CJxString& name) {}
  virtual void currentProfileWillBeSaved(const CJxString& name, CJxSettings* settings) {}
  virtual void currentProfileWillBeLoaded(const CJxString& name, CJxSettings* settings) {}
  virtual void currentProfileSaved(const CJxString& name) {}
  virtual void currentProfileLoaded(const CJxString& name) {}
  virtual void profileWillReset(const CJxString& name) {}
  virtual void profileReset(const CJxString& name) {}
  virtual void profileWillBeSaved(const CJxString& name, CJxSettings* settings) {}
  virtual void profileWillBeLoaded(const CJxString& name, CJxSettings* settings) {}
  virtual void profileSaved(const CJxString& name) {}
  virtual void profileLoaded(const CJxString& name) {}
};
