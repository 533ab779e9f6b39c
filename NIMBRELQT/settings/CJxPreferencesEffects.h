#pragma once
// What some preference setters do beyond storing their value: they bring the
// running user interface and the open drawings in line. The settings only
// call the entry points below; the effects themselves belong to the main
// window and the documents above, which register them (the application
// does, for its main window). Without registered effects, or without a main
// window or open drawings, the steps that need them do nothing.
class CJxPreferencesEffects {
public:
  virtual ~CJxPreferencesEffects();

  // The toolbars take the icon size of the current profile's display group.
  static void RefreshToolbars();
  // The command window takes the current profile's colours and font.
  static void RefreshCommandWindow();
  // Every open drawing window shows or hides its scroll bars.
  static void ShowScrollBars(bool show);
  // Every open drawing window shows or hides its layout tab bar; the status
  // bar shows its layout buttons while the tabs are hidden.
  static void ShowLayoutTabs(bool show);
  // The output text of every open drawing keeps at most that many lines,
  // bounded to 25..4096 as for a drawing opened later.
  static void LimitOutputLines(int lines);
  static int BoundedOutputLines(int lines);

  // The effects the entry points run from now on; null for none.
  static void Register(CJxPreferencesEffects* effects);
  static CJxPreferencesEffects* Get();

protected:
  virtual void DoRefreshToolbars() {}
  virtual void DoRefreshCommandWindow() {}
  virtual void DoShowScrollBars(bool) {}
  virtual void DoShowLayoutTabs(bool) {}
  virtual void DoLimitOutputLines(int) {}
};
