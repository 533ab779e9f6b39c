/*
 * Keeps an ordered array of item pointers and the links that go with membership: parent, owner
 * group and uid. Add and InsertAfter both end in InternalAdd, which sets those links, while
 * RemoveItem and Clear cut the parent link again. Taking an item out does not destroy it, except
 * in Clear when asked.
 */
#include "CJxUIItemListImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIToolbarItemCollection.h>
#include <CJxUIWorkspace.h>
#include <CJxUIWorkspaceIterator.h>
#include <algorithm>
#include <memory>

namespace {

// The workspace's collection of that kind of item; the pointer only picks it.
CJxUIMenuItemCollection* workspaceItems(CJxUIWorkspace* workspace, CJxUIMenuItemImpl*) { return workspace->GetMenus(); }
CJxUIToolbarItemCollection* workspaceItems(CJxUIWorkspace* workspace, CJxUIToolbarItemImpl*)
{
  return workspace->GetToolbars();
}

} // namespace

template <class Interface, class ItemInterface, class Item>
bool CJxUIItemListImpl<Interface, ItemInterface, Item>::InsertAfter(const ItemInterface* after, ItemInterface* item)
{
  // A null predecessor means the front. An item found at position 2 gets the new one at 3; an
  // unknown predecessor adds nothing.
  if (!after)
    return InternalAdd(item, 0);
  auto it = std::find(m_items.begin(), m_items.end(), after);
  if (it == m_items.end())
    return false;
  return InternalAdd(item, unsigned(it - m_items.begin()) + 1);
}

template <class Interface, class ItemInterface, class Item>
ItemInterface* CJxUIItemListImpl<Interface, ItemInterface, Item>::GetItem(unsigned int index) const
{
  return GetItemImpl(index);
}

template <class Interface, class ItemInterface, class Item>
bool CJxUIItemListImpl<Interface, ItemInterface, Item>::Has(const ItemInterface* item) const
{
  return item && std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

template <class Interface, class ItemInterface, class Item>
void CJxUIItemListImpl<Interface, ItemInterface, Item>::SetOwnerGroup(CJxUIGroup* group)
{
  this->m_ownerGroup = group;
  // Overwrites the group of every item, whereas InternalAdd only fills in a missing one.
  for (Item* item : m_items)
    item->SetOwnerGroup(group);
}

template <class Interface, class ItemInterface, class Item>
void CJxUIItemListImpl<Interface, ItemInterface, Item>::Clear(bool destroy)
{
  // Working on a copy with the list already empty keeps the loop valid if unlinking or destroying
  // an item reaches back into this collection.
  const OdArray<Item*> items = m_items;
  m_items.clear();
  for (Item* item : items) {
    item->SetParent(nullptr);
    if (destroy && !item->IsRuntime()) {
      item->SetDefinition(nullptr);
      JxDestroyUIItem(item);
    }
  }
}

template <class Interface, class ItemInterface, class Item>
bool CJxUIItemListImpl<Interface, ItemInterface, Item>::InternalAdd(ItemInterface* item, unsigned int index)
{
  // The cast also yields null for an item of another implementation, which is refused like a
  // duplicate.
  auto* impl = dynamic_cast<Item*>(item);
  if (!impl || Has(impl))
    return false;
  if (m_groupMember && !impl->IsSeparator() && impl->GetUID().empty())
    this->CheckItemUID(impl);
  if (!impl->GetOwnerGroup() && this->m_ownerGroup)
    impl->SetOwnerGroup(this->m_ownerGroup);
  // The index is capped at the size: 9 in a list of three inserts at 3, the end.
  m_items.insert(m_items.begin() + std::min<size_t>(index, m_items.size()), impl);
  impl->SetParent(m_owner);
  return true;
}

template <class Interface, class ItemInterface, class Item>
Item* CJxUIItemListImpl<Interface, ItemInterface, Item>::FindByName(const CJxString& name) const
{
  for (Item* item : m_items)
    if (item->GetName() == name)
      return item;
  return nullptr;
}

template <class Interface, class ItemInterface, class Item>
bool CJxUIItemListImpl<Interface, ItemInterface, Item>::RemoveItem(ItemInterface* item, bool releaseDefinition)
{
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (it == m_items.end())
    return false;
  // The typed pointer is saved first because erasing invalidates the iterator.
  Item* impl = *it;
  m_items.erase(it);
  if (releaseDefinition)
    impl->SetDefinition(nullptr);
  impl->SetParent(nullptr);
  // The item has already left this list, so a nested Remove that came back here would find nothing
  // and stop.
  if (m_groupMember)
    if (CJxUI* ui = JxGetUI()) {
      std::unique_ptr<CJxUIWorkspaceIterator> workspaces(ui->CreateWorkspaceIterator(true));
      for (; !workspaces->Done(); workspaces->Next())
        if (auto* items = workspaceItems(workspaces->GetItem(), impl))
          items->Remove(impl);
    }
  return true;
}

// The header declares these instantiations extern, so their code is generated here. Another kind
// of item needs its line in both places, and its own overloads of workspaceItems and
// JxDestroyUIItem.
template class CJxUIItemListImpl<CJxUIMenuItemCollection, CJxUIMenuItem, CJxUIMenuItemImpl>;
template class CJxUIItemListImpl<CJxUIToolbarItemCollection, CJxUIToolbarItem, CJxUIToolbarItemImpl>;
