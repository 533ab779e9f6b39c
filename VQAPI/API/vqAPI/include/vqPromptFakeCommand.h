#pragma once
// vqPromptFakeCommand: the hidden command inside which a prompt of the
// command message runs while no command is active, since the host takes
// input only inside a command. Kept out of the history and of undo.
#include <CJxCommand.h>
#include <CJxString.h>

class vqCommandMessage_o;
class vqPrompt;

class vqPromptFakeCommand : public CJxCommand
{
public:
  vqPromptFakeCommand(CJxString const& globalName, CJxString const& localName, vqCommandMessage_o* owner);
  ~vqPromptFakeCommand() override;

  void setPrompt(vqPrompt* prompt) { m_pPrompt = prompt; }
  vqPrompt* prompt() const { return m_pPrompt; }
  vqCommandMessage_o* owner() const { return m_pOwner; }
  // Runs the current prompt; 5100 whatever its answer.
  int Execute(CJxCommandContext* context) override;

private:
  vqPrompt* m_pPrompt = nullptr;
  vqCommandMessage_o* m_pOwner;
};
