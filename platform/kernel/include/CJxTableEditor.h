#pragma once
// The in-place editing of a table's cells. The library that edits a table
// registers its editor for the drawing while the editing lasts; keys that
// the application would take for itself (the fixed function keys) are
// offered to it first.
#include "JxKernelExport.h"

class CJxDocument;
class QKeySequence;

class JXKERNEL_API CJxTableEditor {
public:
  virtual ~CJxTableEditor();
  // True when the editor took the key.
  virtual bool TakeShortcut(const QKeySequence& key) = 0;
  // True when the editor took the key last handed round itself, so that
  // the command line does not take it too.
  virtual bool SkipLastKeyboardInput() const { return false; }

  // The editor edits a table of the drawing from Begin to End; a second
  // Begin replaces the first.
  static void Begin(CJxDocument* document, CJxTableEditor* editor);
  static void End(CJxDocument* document, CJxTableEditor* editor);
  static bool IsInTableEdit(CJxDocument* document);
  // Offers the key to the drawing's table editor; false without one or
  // when it did not take the key.
  static bool ProcessShortcuts(CJxDocument* document, const QKeySequence& key);
  // Whether the drawing's table editor asks to skip the last key; false
  // without one.
  static bool GetSkipLastKeyboardInput(CJxDocument* document);
};
