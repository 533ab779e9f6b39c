/*
 * Gives add-ins access to the name, command string and id of a UI item definition. The object
 * keeps only a pointer to it, and vqUIReactor clears that pointer before the definition is
 * destroyed; from then on the calls return 0.
 */
#include "vqUserCommand_o.h"
#include <CJxUIItemDefinition.h>

vqUserCommand_o::vqUserCommand_o(CJxUIItemDefinition* definition)
  : m_pDefinition(definition)
{
  setVqType(vqUserCommandType);
}

// Two commands are the same when their definition ids match, so separate objects over one
// definition compare equal. A side without a definition never matches.
int vqUserCommand_o::IsSame(vqUserCommand* other)
{
  if (!other || !m_pDefinition)
    return 0;
  QString id;
  if (!other->GetID(&id))
    return 0;
  return id == m_pDefinition->GetId().toQString();
}

int vqUserCommand_o::GetApiID(QString* id)
{
  if (!id || !m_pDefinition)
    return 0;
  *id = m_apiId.toQString();
  return 1;
}

int vqUserCommand_o::get_Name(QString* name)
{
  if (!name || !m_pDefinition)
    return 0;
  *name = m_pDefinition->GetName().toQString();
  return 1;
}

int vqUserCommand_o::put_Name(QString const& name)
{
  if (!m_pDefinition)
    return 0;
  m_pDefinition->SetName(CJxString(name));
  return 1;
}

int vqUserCommand_o::get_CommandString(QString* command)
{
  if (!command || !m_pDefinition)
    return 0;
  *command = m_pDefinition->GetCommand().toQString();
  return 1;
}

int vqUserCommand_o::put_CommandString(QString const& command)
{
  if (!m_pDefinition)
    return 0;
  m_pDefinition->SetCommand(CJxString(command));
  return 1;
}

int vqUserCommand_o::GetID(QString* id)
{
  if (!id || !m_pDefinition)
    return 0;
  *id = m_pDefinition->GetId().toQString();
  return 1;
}
