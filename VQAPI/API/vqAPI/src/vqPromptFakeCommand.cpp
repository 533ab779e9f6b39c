/*
 * Wraps a prompt in a command, so that it can run where the host expects one.
 */
#include "vqPromptFakeCommand.h"
#include "vqPrompt.h"

vqPromptFakeCommand::vqPromptFakeCommand(CJxString const& globalName, CJxString const& localName,
                                         vqCommandMessage_o* owner)
  : m_pOwner(owner)
{
  SetGlobalName(globalName);
  SetLocalName(localName);
  // No history, no undo marker.
  AddFlags(0x1800000);
}

vqPromptFakeCommand::~vqPromptFakeCommand() = default;

int vqPromptFakeCommand::Execute(CJxCommandContext*)
{
  if (m_pPrompt)
    m_pPrompt->Execute();
  // A cancelled prompt also ends normally here; its outcome stays in the prompt.
  return kNormal;
}
