#include "vqCommand_o.h"
#include <OdEdCommand.h>
#include <OdError.h>
#include <memory>
#include <vector>

namespace {
// Kit commands taken off the stack: the host may still hold one it ran
// (the command to repeat, the history), so they stay, detached, until the
// process ends; a detached one fails at once.
std::vector<std::unique_ptr<vqJxCommand>>& retired()
{
  static std::vector<std::unique_ptr<vqJxCommand>> commands;
  return commands;
}
} // namespace

vqJxCommand::vqJxCommand(CJxString const& globalName, CJxString const& localName, vqCommand_o* command)
  : m_pCommand(command)
{
  SetGlobalName(globalName);
  SetLocalName(localName);
  AddFlags(0x40000002);
}

int vqJxCommand::Execute(CJxCommandContext*)
{
  if (!m_pCommand)
    return kError;
  if (vqCommandEvents* events = m_pCommand->GetEventSink())
    events->ExecuteNotify();
  // Ends normally, with or without a hook: the host fails every other
  // answer, 5000 among them.
  return kNormal;
}

vqCommand_o::vqCommand_o(vqObject* parent)
{
  if (parent)
    setVqParent(parent);
  setVqType(vqCommandType);
}

vqCommand_o::~vqCommand_o() { unregisterKitCommand(); }

void vqCommand_o::unregisterKitCommand()
{
  if (!m_pJxCommand)
    return;
  vqJxCommand* command = m_pJxCommand;
  m_pJxCommand = nullptr;
  command->detach();
  if (OdEdCommandStack* stack = odedRegCmds()) {
    // Only our own command of that name leaves the stack.
    OdEdCommandPtr found = stack->lookupCmd(command->globalName(), OdEdCommandStack::kGlobal | OdEdCommandStack::kUndefinedName,
                                            command->groupName());
    if (found.get() == command) {
      try {
        stack->removeCmd(command->groupName(), command->globalName());
      } catch (const OdError&) {
      }
    }
  }
  retired().emplace_back(command);
}

int vqCommand_o::IsSame(vqCommand* other)
{
  if (!other)
    return 0;
  QString name;
  other->GetName(&name);
  return name == m_name.toQString();
}

int vqCommand_o::RegisterEvents(vqCommandEvents* events)
{
  m_pEvents = events;
  return 1;
}

int vqCommand_o::UnRegisterEvents(vqCommandEvents*) { return 0; }

int vqCommand_o::GetApiID(QString* id)
{
  if (!id)
    return 0;
  *id = m_apiId.toQString();
  return 1;
}

int vqCommand_o::GetName(QString* name)
{
  if (!name)
    return 0;
  *name = m_name.toQString();
  return 1;
}

int vqCommand_o::get_LastError(vqRunCommandError_e* error)
{
  if (!error)
    return 0;
  *error = m_lastError;
  return 1;
}

int vqCommand_o::put_LastError(vqRunCommandError_e error)
{
  m_lastError = error;
  return 1;
}

int vqCommand_o::GetGlobalName(QString* name)
{
  if (!name)
    return 0;
  *name = m_globalName.toQString();
  return 1;
}
