#include "CJxUIItemDefinitionCollectionImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIIteratorImpl.h"
#include "JxUIManager.h"
#include <CJxUI.h>

CJxUIItemDefinitionCollectionImpl::~CJxUIItemDefinitionCollectionImpl()
{
  Map definitions;
  definitions.swap(m_definitions);
  CJxUI* ui = JxGetUI();
  for (auto& entry : definitions) {
    if (!entry.second || entry.second->IsRuntime())
      continue;
    if (ui)
      ui->DestroyItemDefinition(entry.second);
    else
      delete entry.second;
  }
}

bool CJxUIItemDefinitionCollectionImpl::Add(CJxUIItemDefinition* definition)
{
  if (!definition || definition->GetId().empty() || m_definitions.count(definition->GetId()))
    return false;
  if (auto* impl = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    if (!impl->GetOwnerGroup() && m_ownerGroup)
      impl->SetOwnerGroup(m_ownerGroup);
  m_definitions[definition->GetId()] = definition;
  return true;
}

CJxUIIterator<CJxUIItemDefinition>* CJxUIItemDefinitionCollectionImpl::CreateIterator()
{
  return new CJxUIIteratorImpl<CJxUIItemDefinition, Map>(m_definitions);
}

CJxUIItemDefinition* CJxUIItemDefinitionCollectionImpl::FindItem(const CJxString& id)
{
  auto it = m_definitions.find(id);
  return it == m_definitions.end() ? nullptr : it->second;
}

bool CJxUIItemDefinitionCollectionImpl::Has(const CJxUIItemDefinition* definition) const
{
  for (const auto& entry : m_definitions)
    if (entry.second == definition)
      return true;
  return false;
}

bool CJxUIItemDefinitionCollectionImpl::Remove(const CJxUIItemDefinition* definition)
{
  return definition && m_definitions.erase(definition->GetId()) > 0;
}

CJxUIItemDefinition* CJxUIItemDefinitionCollectionImpl::FindByCommandName(const CJxString& command) const
{
  for (const auto& entry : m_definitions)
    if (entry.second && entry.second->GetCommand() == command)
      return entry.second;
  return nullptr;
}
