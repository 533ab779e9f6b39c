#include "CJxUIToolbarItemCollectionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <CJxUIWorkspace.h>
#include <CJxUIWorkspaceIterator.h>
#include <algorithm>
#include <memory>

namespace {

void destroyItem(CJxUIToolbarItemImpl* item)
{
  if (CJxUI* ui = JxGetUI())
    ui->DestroyToolbarItem(item);
  else
    delete item;
}

} // namespace

CJxUIToolbarItemCollectionImpl::CJxUIToolbarItemCollectionImpl(CJxUIToolbarItemImpl* owner) : m_owner(owner) {}

CJxUIToolbarItemCollectionImpl::CJxUIToolbarItemCollectionImpl(const CJxUIToolbarItemCollectionImpl& other)
  : CJxUICollectionImpl(), m_owner(nullptr)
{
  AppendCopies(other);
}

CJxUIToolbarItemCollectionImpl::~CJxUIToolbarItemCollectionImpl()
{
  const OdArray<CJxUIToolbarItemImpl*> items = m_items;
  m_items.clear();
  for (CJxUIToolbarItemImpl* item : items) {
    if (item->IsRuntime())
      item->SetParent(nullptr);
    else
      destroyItem(item);
  }
}

CJxUIToolbarItemCollectionImpl& CJxUIToolbarItemCollectionImpl::operator=(const CJxUIToolbarItemCollectionImpl& other)
{
  if (this != &other && other.GetCount() > 0) {
    AppendCopies(other);
    m_groupMember = false;
  }
  return *this;
}

void CJxUIToolbarItemCollectionImpl::AppendCopies(const CJxUIToolbarItemCollectionImpl& other)
{
  for (CJxUIToolbarItemImpl* source : other.m_items) {
    auto* copy = new CJxUIToolbarItemImpl(*source);
    copy->SetParent(m_owner);
    m_items.push_back(copy);
  }
}

bool CJxUIToolbarItemCollectionImpl::InternalAdd(CJxUIToolbarItem* item, unsigned int index)
{
  auto* impl = dynamic_cast<CJxUIToolbarItemImpl*>(item);
  if (!impl || Has(impl))
    return false;
  if (m_groupMember && !impl->IsSeparator() && impl->GetUID().empty())
    CheckItemUID(impl);
  if (!impl->GetOwnerGroup() && m_ownerGroup)
    impl->SetOwnerGroup(m_ownerGroup);
  m_items.insert(m_items.begin() + std::min<size_t>(index, m_items.size()), impl);
  impl->SetParent(m_owner);
  return true;
}

bool CJxUIToolbarItemCollectionImpl::Add(CJxUIToolbarItem* item) { return InternalAdd(item, GetCount()); }

bool CJxUIToolbarItemCollectionImpl::InsertAfter(const CJxUIToolbarItem* after, CJxUIToolbarItem* item)
{
  if (!after)
    return InternalAdd(item, 0);
  auto it = std::find(m_items.begin(), m_items.end(), after);
  if (it == m_items.end())
    return false;
  return InternalAdd(item, unsigned(it - m_items.begin()) + 1);
}

bool CJxUIToolbarItemCollectionImpl::Remove(CJxUIToolbarItem* item)
{
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (it == m_items.end())
    return false;
  CJxUIToolbarItemImpl* impl = *it;
  m_items.erase(it);
  impl->SetDefinition(nullptr);
  impl->SetParent(nullptr);
  if (m_groupMember)
    if (CJxUI* ui = JxGetUI()) {
      std::unique_ptr<CJxUIWorkspaceIterator> workspaces(ui->CreateWorkspaceIterator(true));
      for (; !workspaces->Done(); workspaces->Next())
        if (CJxUIToolbarItemCollection* toolbars = workspaces->GetItem()->GetToolbars())
          toolbars->Remove(impl);
    }
  return true;
}

CJxUIToolbarItem* CJxUIToolbarItemCollectionImpl::GetItem(unsigned int index) const { return GetItemImpl(index); }

CJxUIToolbarItemImpl* CJxUIToolbarItemCollectionImpl::GetItemImpl(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

void CJxUIToolbarItemCollectionImpl::Clear(bool destroy)
{
  const OdArray<CJxUIToolbarItemImpl*> items = m_items;
  m_items.clear();
  for (CJxUIToolbarItemImpl* item : items) {
    item->SetParent(nullptr);
    if (destroy && !item->IsRuntime()) {
      item->SetDefinition(nullptr);
      destroyItem(item);
    }
  }
}

bool CJxUIToolbarItemCollectionImpl::Has(const CJxUIToolbarItem* item) const
{
  return item && std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

void CJxUIToolbarItemCollectionImpl::SetOwnerGroup(CJxUIGroup* group)
{
  m_ownerGroup = group;
  for (CJxUIToolbarItemImpl* item : m_items)
    item->SetOwnerGroup(group);
}

CJxUIToolbarItemImpl* CJxUIToolbarItemCollectionImpl::FindByName(const CJxString& name) const
{
  for (CJxUIToolbarItemImpl* item : m_items)
    if (item->GetName() == name)
      return item;
  return nullptr;
}

bool CJxUIToolbarItemCollectionImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group, bool topLevel)
{
  CJxUI* ui = JxGetUI();
  for (const CJxUIXmlElement* child : element.GetChildElements(QStringLiteral("toolbar"))) {
    CJxUIToolbarItem* made = ui ? ui->CreateToolbarItem(CJxUI::kToolbarButton, CJxString())
                                : new CJxUIToolbarItemImpl(CJxUI::kToolbarButton, CJxString());
    auto* item = static_cast<CJxUIToolbarItemImpl*>(made);
    item->SetOwnerGroup(group);
    item->LoadXML(*child, group, topLevel);
    const bool named = !item->GetUID().empty();
    if (item->IsObsolete() || !Add(item)) {
      destroyItem(item);
      continue;
    }
    if (group) {
      // A uid given here must not be one the file gives another item.
      if (!named)
        group->DeduplicateLoadedUID(CJxUIGroupImpl::kToolbarItems, item, GetCollectionPrefix());
      // The widget's name follows the uid the toolbar ends up with.
      if (topLevel)
        item->SetObjectName(group->GetId() + CJxString(L"_") + item->GetUID());
    }
  }
  return true;
}

bool CJxUIToolbarItemCollectionImpl::SaveXML(CJxUIXmlElement& element, bool topLevel)
{
  for (CJxUIToolbarItemImpl* item : m_items)
    item->SaveXML(element, topLevel);
  return true;
}
