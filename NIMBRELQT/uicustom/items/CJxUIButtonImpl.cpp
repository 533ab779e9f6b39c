#include "CJxUIButtonImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxUIManager.h"
#include <QString>
#include <algorithm>

CJxUIButtonImpl::CJxUIButtonImpl(CJxUIItemDefinition* definition, int button, const CJxString& name)
  : m_name(name), m_button(button)
{
  SetDefinition(definition);
}

CJxUIButtonImpl::~CJxUIButtonImpl() { SetDefinition(nullptr); }

void CJxUIButtonImpl::SetDefinition(CJxUIItemDefinition* definition)
{
  if (auto* added = dynamic_cast<CJxUIItemDefinitionImpl*>(definition))
    added->AddRef();
  if (auto* dropped = dynamic_cast<CJxUIItemDefinitionImpl*>(m_definition))
    dropped->DelRef();
  m_definition = definition;
}

CJxUIButtonsCollectionImpl::~CJxUIButtonsCollectionImpl()
{
  for (CJxUIButtonImpl* button : m_items)
    delete button;
}

bool CJxUIButtonsCollectionImpl::Add(CJxUIButtonImpl* button)
{
  if (!button || std::find(m_items.begin(), m_items.end(), button) != m_items.end())
    return false;
  if (button->GetUID().empty()) {
    auto* group = dynamic_cast<CJxUIGroupImpl*>(m_ownerGroup);
    button->SetUID(group ? CJxString(QStringLiteral("MB_%1").arg(group->GetNextUIDIndex(CJxUIGroupImpl::kButtons)++))
                         : JxCreateUniqueID());
  }
  m_items.push_back(button);
  return true;
}

bool CJxUIButtonsCollectionImpl::Remove(CJxUIButtonImpl* button)
{
  auto it = std::find(m_items.begin(), m_items.end(), button);
  if (it == m_items.end())
    return false;
  m_items.erase(it);
  return true;
}

CJxUIButtonImpl* CJxUIButtonsCollectionImpl::GetItem(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

CJxUIButtonImpl* CJxUIButtonsCollectionImpl::GetButton(int number) const
{
  for (CJxUIButtonImpl* button : m_items)
    if (button->GetButton() == number)
      return button;
  return nullptr;
}
