#include "CJxUIDoubleClickActionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxUIManager.h"
#include <QString>
#include <algorithm>

CJxUIDoubleClickActionImpl::CJxUIDoubleClickActionImpl(const CJxString& uid, const CJxString& objectClass)
  : m_uid(uid), m_objectClass(objectClass)
{
}

CJxUIDoubleClickActionImpl::~CJxUIDoubleClickActionImpl() { SetDefinition(nullptr); }

void CJxUIDoubleClickActionImpl::SetDefinition(CJxUIItemDefinition* definition)
{
  if (auto* added = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    added->AddRef();
  if (auto* dropped = dynamic_cast<CJxUIItemDefinitionImpl*>(m_definition))
    dropped->DelRef();
  m_definition = definition;
}

CJxUIDoubleClickActionsCollectionImpl::~CJxUIDoubleClickActionsCollectionImpl()
{
  for (CJxUIDoubleClickActionImpl* action : m_items)
    delete action;
}

bool CJxUIDoubleClickActionsCollectionImpl::Add(CJxUIDoubleClickActionImpl* action)
{
  if (!action || Has(action))
    return false;
  if (action->GetUID().empty()) {
    auto* group = dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup);
    action->SetUID(group ? CJxString(QStringLiteral("DCA_%1").arg(
                             group->GetNextUIDIndex(CJxUIGroupImpl::kDoubleClickActions)++))
                         : JxCreateUniqueID());
  }
  m_items.push_back(action);
  return true;
}

bool CJxUIDoubleClickActionsCollectionImpl::Remove(CJxUIDoubleClickActionImpl* action)
{
  auto it = std::find(m_items.begin(), m_items.end(), action);
  if (it == m_items.end())
    return false;
  m_items.erase(it);
  return true;
}

bool CJxUIDoubleClickActionsCollectionImpl::Has(const CJxUIDoubleClickActionImpl* action) const
{
  return std::find(m_items.begin(), m_items.end(), action) != m_items.end();
}

CJxUIDoubleClickActionImpl* CJxUIDoubleClickActionsCollectionImpl::GetItem(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

CJxUIDoubleClickActionImpl* CJxUIDoubleClickActionsCollectionImpl::GetItem(const CJxString& objectClass) const
{
  if (objectClass.empty())
    return nullptr;
  for (CJxUIDoubleClickActionImpl* action : m_items)
    if (action->GetObjectClass().compare(objectClass) == 0)
      return action;
  return nullptr;
}
