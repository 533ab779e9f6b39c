#pragma once
// What the macro parser needs of the user-interface manager above it for
// "$Pn=" sequences: the menu of a section popped up at the mouse cursor,
// and a section given the menu that a UI group registers under an alias
// (none when no group knows it). The UI manager implements it and
// registers who answers; without one the sequences do nothing.
#include <CJxString.h>

class CJxMacroMenuHook {
public:
  virtual void PopUpMenuSection(int section) = 0;
  virtual void AssignMenuSection(int section, const CJxString& alias) = 0;

  // The application's UI manager; null while there is none.
  static CJxMacroMenuHook* Get();
  static void SetProvider(CJxMacroMenuHook* (*provider)());

protected:
  ~CJxMacroMenuHook() = default;
};
