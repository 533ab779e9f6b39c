#pragma once
// Base of the family's commands; the general help.
#include "JxKernelExport.h"

class JXKERNEL_API CJxCommand {
public:
  // Opens the general help in the user's browser.
  static void OpenHelp();
};
