#pragma once
// The effects of the preference setters on the running program: the
// toolbars and the command window of the application's main window, and the
// windows and output texts of the open drawings. The application registers
// one for its main window.
#include "CJxPreferencesEffects.h"

class CJxPreferencesEffectsImpl : public CJxPreferencesEffects {
protected:
  void DoRefreshToolbars() override;
  void DoRefreshCommandWindow() override;
  void DoShowScrollBars(bool show) override;
  void DoShowLayoutTabs(bool show) override;
  void DoLimitOutputLines(int lines) override;
};
