#pragma once
// Long work of the libraries (a redraw, a regeneration) asks now and then
// whether the user did something meanwhile, to give the work up for what
// the user does. It says when it begins, so that only what the user does
// from then on counts: the application registers what begins its
// observation (the user-interface manager's ResetEvents).
#include "JxKernelExport.h"

class JXKERNEL_API CJxUserActivity {
public:
  typedef void (*BeginObservation)();
  // Registers what a beginning work calls (null: nothing).
  static void SetBeginObservation(BeginObservation begin);
  static BeginObservation GetBeginObservation();
  // A long work begins.
  static void WorkBegins();
};
