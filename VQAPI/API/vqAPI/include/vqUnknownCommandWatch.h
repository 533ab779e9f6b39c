#pragma once
// vqUnknownCommandWatch: watches one run of command-line text that the
// interface hands to the host for a command name that nothing recognises.
// The host's command processing then writes its message and still ends the
// run normally, so the run's result alone cannot tell an unknown name from
// a command that ran.
#include <OdEdCommand.h>

class vqUnknownCommandWatch
{
public:
  // Listens on the kit's command stack from now on, after every listener
  // there: when it is asked about a name, none before it supplied a command.
  vqUnknownCommandWatch();
  ~vqUnknownCommandWatch();
  vqUnknownCommandWatch(vqUnknownCommandWatch const&) = delete;
  vqUnknownCommandWatch& operator=(vqUnknownCommandWatch const&) = delete;

  // Whether a name of the run itself (not one inside a command the run
  // started) was no command.
  bool sawUnknownCommand() const { return m_reactor.unknown; }

private:
  class Reactor : public OdStaticRxObject<OdEdCommandStackReactor>
  {
  public:
    void commandWillStart(OdEdCommand*, OdEdCommandContext*) override { ++depth; }
    void commandEnded(OdEdCommand*, OdEdCommandContext*) override { leave(); }
    void commandCancelled(OdEdCommand*, OdEdCommandContext*) override { leave(); }
    void commandFailed(OdEdCommand*, OdEdCommandContext*) override { leave(); }
    OdEdCommandPtr unknownCommand(const OdString&, OdEdCommandContext*) override;

    int depth = 0;
    bool unknown = false;

  private:
    void leave()
    {
      if (depth > 0)
        --depth;
    }
  };

  Reactor m_reactor;
  OdEdCommandStackPtr m_stack;
};
