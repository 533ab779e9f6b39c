#pragma once
// Keeps the main selection in step with the commands: a command that took
// the pick-first selection empties it when it has ended (unless it is a
// command defined from LISP, marked to keep it, or one nested outside LISP),
// and after every command the set adds again (its remove mode off). The
// end is heard with the command and its context from the kit's command
// stack, so that the drawing the command ran in is the one whose
// selection goes, whichever drawing is active.
#include <CJxEditorReactor.h>
#include <OdEdCommand.h>

class CJxGripUpdateReactorImpl : public CJxEditorReactor {
public:
  CJxGripUpdateReactorImpl() { m_commands.m_owner = this; }
  // The reactor to add to the kit's command stack alongside this one.
  OdEdCommandStackReactor* GetCommandStackReactor() { return &m_commands; }
  void commandEnded(OdEdCommand* command, OdEdCommandContext* context);

private:
  struct Commands : OdEdCommandStackReactor {
    CJxGripUpdateReactorImpl* m_owner = nullptr;
    void addRef() override {}
    void release() override {}
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override
    {
      m_owner->commandEnded(command, context);
    }
  };
  Commands m_commands;
};
