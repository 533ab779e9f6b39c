#pragma once
// What the host interface's menu command operations need of the
// user-interface manager above it: one request string handed to its menu
// command function, which answers a result code and may fill a result
// text. The UI manager registers who answers; without one there is no
// menu to act on.
#include <CJxString.h>

class CJxMenuCommandHook {
public:
  virtual int Menucmd(const CJxString& request, CJxString& result) = 0;

  // The application's UI manager; null while there is none.
  static CJxMenuCommandHook* Get();
  static void SetProvider(CJxMenuCommandHook* (*provider)());

protected:
  ~CJxMenuCommandHook() = default;
};
