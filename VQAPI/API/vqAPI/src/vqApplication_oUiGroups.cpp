// What the add-in user-interface operations share: the noted add-in id,
// the add-in's run-time group and its name, the current UI state and
// definitions by id.
#include "vqApplication_o.h"
#include "vqAddin.h"
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinitionCollection.h>
#include <memory>

namespace {

CJxUI* uiManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxUI() : nullptr;
}

} // namespace

void vqApplication_o::SetLastPassedAddinUuid(QString const& uuid)
{
  m_LastPassedAddinUuid = uuid;
  m_AddinMgr.setCurrentAddinUuid(uuid);
}

QString vqApplication_o::GetGeneratedUiGroupName(QString const& uuid)
{
  auto found = m_GeneratedUiGroupNames.constFind(uuid);
  if (found != m_GeneratedUiGroupNames.constEnd())
    return *found;
  const QString name = QStringLiteral("Add-in group %1").arg(m_GeneratedUiGroupNames.size() + 1);
  m_GeneratedUiGroupNames.insert(uuid, name);
  return name;
}

bool vqApplication_o::GetUiGroupName(QString const& uuid, QString* name)
{
  if (vqAddin* addin = m_AddinMgr.findAddInByCLSID(uuid))
    *name = addin->getGroupName();
  else
    *name = GetGeneratedUiGroupName(uuid);
  return true;
}

CJxUIGroup* vqApplication_o::GetRuntimeUiGroup(QString const& uuid)
{
  QString name;
  GetUiGroupName(uuid, &name);
  CJxUI* ui = uiManager();
  if (!ui)
    return nullptr;
  if (CJxUIGroup* group = ui->GetGroup(name))
    return group;
  CJxUIGroup* group = ui->CreateRuntimeGroup(name);
  if (group)
    ui->AddGroup(group);
  return group;
}

vqUIState_e vqApplication_o::GetUIState()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocumentManager* documents = hub ? hub->GetJxDocumentManager() : nullptr;
  return documents && documents->GetActiveDocument() ? vqUIState_Document : vqUIState_Frame;
}

CJxUIItemDefinition* vqApplication_o::GetItemDefinition(QString const& id)
{
  CJxUI* ui = uiManager();
  if (!ui)
    return nullptr;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next()) {
    CJxUIItemDefinitionCollection* definitions = groups->GetItem()->GetUIItemDefinitions();
    if (CJxUIItemDefinition* found = definitions ? definitions->FindItem(id) : nullptr)
      return found;
  }
  CJxUIGroup* startUp = ui->GetStartUpGroup();
  CJxUIItemDefinitionCollection* definitions = startUp ? startUp->GetUIItemDefinitions() : nullptr;
  return definitions ? definitions->FindItem(id) : nullptr;
}

void vqApplication_o::RemoveAddinMenus(QString const&)
{
  // The menu, context-menu, user-command and command objects hook in here.
}
