#include "CJxUIMenuItemCollectionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <CJxUIWorkspace.h>
#include <CJxUIWorkspaceIterator.h>
#include <algorithm>
#include <memory>

namespace {

void destroyItem(CJxUIMenuItemImpl* item)
{
  if (CJxUI* ui = JxGetUI())
    ui->DestroyMenuItem(item);
  else
    delete item;
}

} // namespace

CJxUIMenuItemCollectionImpl::CJxUIMenuItemCollectionImpl(CJxUIMenuItemImpl* owner) : m_owner(owner) {}

CJxUIMenuItemCollectionImpl::~CJxUIMenuItemCollectionImpl()
{
  const OdArray<CJxUIMenuItemImpl*> items = m_items;
  m_items.clear();
  for (CJxUIMenuItemImpl* item : items) {
    if (item->IsRuntime())
      item->SetParent(nullptr);
    else
      destroyItem(item);
  }
}

CJxUIMenuItemCollectionImpl& CJxUIMenuItemCollectionImpl::operator=(const CJxUIMenuItemCollectionImpl& other)
{
  if (this == &other)
    return *this;
  Clear(true);
  CJxUI* ui = JxGetUI();
  for (CJxUIMenuItemImpl* source : other.m_items) {
    CJxUIMenuItem* made = ui ? ui->CreateMenuItem(source->GetType(), source->GetDxfName(), source->GetCommand(), CJxString())
                             : new CJxUIMenuItemImpl(source->GetType(), source->GetDxfName(), source->GetCommand(), CJxString());
    auto* copy = dynamic_cast<CJxUIMenuItemImpl*>(made);
    if (!copy) {
      delete made;
      continue;
    }
    *copy = *source;
    copy->SetParent(m_owner);
    m_items.push_back(copy);
  }
  m_groupMember = false;
  return *this;
}

bool CJxUIMenuItemCollectionImpl::InternalAdd(CJxUIMenuItem* item, unsigned int index)
{
  auto* impl = dynamic_cast<CJxUIMenuItemImpl*>(item);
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

bool CJxUIMenuItemCollectionImpl::Add(CJxUIMenuItem* item) { return InternalAdd(item, GetCount()); }

bool CJxUIMenuItemCollectionImpl::InsertAfter(const CJxUIMenuItem* after, CJxUIMenuItem* item)
{
  if (!after)
    return InternalAdd(item, 0);
  auto it = std::find(m_items.begin(), m_items.end(), after);
  if (it == m_items.end())
    return false;
  return InternalAdd(item, unsigned(it - m_items.begin()) + 1);
}

bool CJxUIMenuItemCollectionImpl::Remove(CJxUIMenuItem* item)
{
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (it == m_items.end())
    return false;
  CJxUIMenuItemImpl* impl = *it;
  impl->SetParent(nullptr);
  m_items.erase(it);
  if (m_groupMember)
    if (CJxUI* ui = JxGetUI()) {
      std::unique_ptr<CJxUIWorkspaceIterator> workspaces(ui->CreateWorkspaceIterator(true));
      for (; !workspaces->Done(); workspaces->Next())
        if (CJxUIMenuItemCollection* menus = workspaces->GetItem()->GetMenus())
          menus->Remove(impl);
    }
  return true;
}

CJxUIMenuItem* CJxUIMenuItemCollectionImpl::GetItem(unsigned int index) const { return GetItemImpl(index); }

CJxUIMenuItemImpl* CJxUIMenuItemCollectionImpl::GetItemImpl(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

CJxUIMenuItemImpl* CJxUIMenuItemCollectionImpl::GetItem(const CJxString& name) const
{
  for (CJxUIMenuItemImpl* item : m_items)
    if (item->GetName() == name)
      return item;
  return nullptr;
}

void CJxUIMenuItemCollectionImpl::Clear(bool destroy)
{
  const OdArray<CJxUIMenuItemImpl*> items = m_items;
  m_items.clear();
  for (CJxUIMenuItemImpl* item : items) {
    item->SetParent(nullptr);
    if (destroy && !item->IsRuntime()) {
      item->SetDefinition(nullptr);
      destroyItem(item);
    }
  }
}

bool CJxUIMenuItemCollectionImpl::Has(const CJxUIMenuItem* item) const
{
  return item && std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

void CJxUIMenuItemCollectionImpl::SetOwnerGroup(CJxUIGroup* group)
{
  m_ownerGroup = group;
  for (CJxUIMenuItemImpl* item : m_items)
    item->SetOwnerGroup(group);
}

CJxUIMenuItemImpl* CJxUIMenuItemCollectionImpl::GetContextMenu(CJxUI::_MenuType type, const CJxString& dxfName,
                                                               const CJxString& command) const
{
  for (CJxUIMenuItemImpl* item : m_items) {
    if (item->GetType() != type)
      continue;
    if (type == CJxUI::kCommandNameContext) {
      if (!command.empty() && item->GetCommand().equalNoCase(command))
        return item;
    } else if (type == CJxUI::kObjectContext) {
      if (!dxfName.empty() && item->GetDxfName().equalNoCase(dxfName))
        return item;
    } else {
      return item;
    }
  }
  return nullptr;
}
