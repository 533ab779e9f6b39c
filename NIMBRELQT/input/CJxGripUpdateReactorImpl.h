#pragma once
// Keeps the main selection in step with the commands: a command that took
// the pick-first selection empties it when it has ended (unless it is a
// command defined from LISP, marked to keep it, or one nested outside LISP),
// and after every command the set adds again (its remove mode off).
#include <CJxEditorReactor.h>

class CJxGripUpdateReactorImpl : public CJxEditorReactor {
public:
  void commandEnded(const OdString& name) override;
};
