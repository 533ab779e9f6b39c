#pragma once
// Base of the family's commands; the general help.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxDocument;

class JXKERNEL_API CJxCommand {
public:
  // Opens the general help in the user's browser.
  static void OpenHelp();
  // The command-stack group of the commands built into the application.
  static CJxString GetBuiltInGroupName();
  // The command-stack group of the commands that the document's LISP
  // defines; every LISP group name contains "LISP".
  static CJxString GetLISPGroupName(const CJxDocument* document);
};
