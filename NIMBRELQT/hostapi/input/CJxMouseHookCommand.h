#pragma once
// The one mouse hook of the application (a function of an add-in that
// hears the buttons pressed in the drawing area, those of its mask) and
// the hidden command "_MOUSEHOOK" that the main tracker starts for such a
// press: it reads the button and the two points and calls the hook.
#include <CJxCommand.h>
#include <OdGePoint3d.h>
#include <krt_resbuf.h>

class CKRTMouseReactor {
public:
  virtual ~CKRTMouseReactor() = default;
  // Stores the hook and its mask (0 to 7: 1 left, 2 right, 4 middle).
  static void Set(krt_mousehookfn hook, int mask);
  static krt_mousehookfn GetHook();
  static int GetButton();
  // Calls the hook for a button it wants with the point and the point in
  // the view's system: its answer; 5100 when it wants no such button.
  static int CallMouseHook(int code, const OdGePoint3d& point, const OdGePoint3d& viewPoint);
  // Drops the hook when it lies in the loaded library of that base address.
  static void RemoveHookOfLibrary(const void* base);

private:
  krt_mousehookfn m_hook = nullptr;
  int m_mask = 0;
};

extern CKRTMouseReactor* s_pKRTMouseReactor;

class CJxMouseHookCommand : public CJxCommand {
public:
  CJxMouseHookCommand();
  ~CJxMouseHookCommand() override;
  int Execute(CJxCommandContext* context) override;

  // Made at start-up and registered with the command stack; removed and
  // destroyed at shut-down.
  static void Create();
  static void Destroy();
};

extern CJxMouseHookCommand* s_pCommandMouseHook;
