#pragma once
// The tracker of the in-place text editor: while it is active it takes the
// events of the prompt's loop.
#include "JxKernelExport.h"
#include <OdResBuf.h>

class QObject;
class QEvent;
class QKeySequence;

class JXKERNEL_API CJxNoteEditorTracker {
public:
  virtual ~CJxNoteEditorTracker() = default;
  // True when the event was used; done and result are set when the editing ends.
  virtual bool eventFilter(QObject* watched, QEvent* event, bool& done, OdResBufPtr& result) = 0;
  // A shortcut key of the customisation pressed while the editor runs: the
  // editor has it in place of the key's command. An editor that binds no
  // keys of its own lets it pass.
  virtual void executeShortcut(const QKeySequence& keys) { (void)keys; }
};
