// The commands that add-ins define: creation, removal one by one and by
// add-in.
#include "vqApplication_o.h"
#include "vqCommand_o.h"
#include <OdEdCommand.h>
#include <OdError.h>

namespace {

// Shared by both creation calls: the object of the add-in and names, made
// when missing, then registered unless the stack knows the global name.
int createCommand(vqApplication_o* app, QList<vqCommand_o*>& list, QString const& apiUuid,
                  QString const& globalName, QString const& localName, bool withGlobalName,
                  vqCreateCommandError_e* error, vqCommand** command)
{
  if (!error || !command)
    return 0;
  *command = nullptr;
  *error = vqCreateCommand_Succeeded;
  const QString uuid = app->NoteAddinUuid(apiUuid);
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack)
    return 0;
  vqCommand_o* object = nullptr;
  for (vqCommand_o* candidate : list)
    if (candidate->apiId().toQString() == uuid && candidate->name().toQString() == localName &&
        (!withGlobalName || candidate->globalName().toQString() == globalName)) {
      object = candidate;
      break;
    }
  if (!object) {
    object = new vqCommand_o(app);
    object->setApiId(CJxString(uuid));
    object->setName(CJxString(localName));
    if (withGlobalName)
      object->setGlobalName(CJxString(globalName));
    list.append(object);
  }
  if (!stack->lookupCmd(CJxString(globalName).toOdString(), 3, OdString()).isNull()) {
    *error = vqCreateCommand_CommandNameExisted;
    return 0;
  }
  auto* kit = new vqJxCommand(CJxString(globalName), CJxString(localName), object);
  try {
    stack->addCommand(kit);
  } catch (const OdError&) {
    delete kit;
    return 0;
  }
  object->setKitCommand(kit);
  *command = object;
  return 1;
}

} // namespace

int vqApplication_o::CreateCommand(QString const& apiUuid, QString const& name, vqCreateCommandError_e* error,
                                   vqCommand** command)
{
  return createCommand(this, m_CommandList, apiUuid, name, name, false, error, command);
}

int vqApplication_o::CreateCommand2(QString const& apiUuid, QString const& globalName, QString const& localName,
                                    vqCreateCommandError_e* error, vqCommand** command)
{
  return createCommand(this, m_CommandList, apiUuid, globalName, localName, true, error, command);
}

int vqApplication_o::RemoveCommand(vqCommand* command)
{
  if (!odedRegCmds() || !command)
    return 1;
  // The object itself: matching by kit command would take an unregistered
  // command of another add-in for it.
  vqCommand_o* given = dynamic_cast<vqCommand_o*>(command);
  for (int i = m_CommandList.size() - 1; i >= 0; --i) {
    vqCommand_o* object = m_CommandList[i];
    if (object != given)
      continue;
    m_CommandList.removeAt(i);
    delete object; // takes the kit command off the stack
    break;
  }
  return 1;
}

void vqApplication_o::RemoveCommands(QString const& uuid)
{
  if (!odedRegCmds())
    return;
  for (int i = m_CommandList.size() - 1; i >= 0; --i) {
    vqCommand_o* object = m_CommandList[i];
    if (object->apiId().toQString() != uuid)
      continue;
    m_CommandList.removeAt(i);
    delete object;
  }
}
