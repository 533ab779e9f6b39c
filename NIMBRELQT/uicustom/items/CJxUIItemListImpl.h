#pragma once
// The ordered list that menu and toolbar item collections share: adding at a
// place (a group member's collection gives new items uids), taking out (a
// group member's item out of every workspace too), finding and emptying. It
// is made for those two kinds of item only (CJxUIItemListImpl.cpp).
#include "CJxUICollectionImpl.h"
#include <CJxUIMenuItemCollection.h>
#include <CJxUIToolbarItemCollection.h>
#include <OdArray.h>

template <class Interface, class ItemInterface, class Item>
class CJxUIItemListImpl : public CJxUICollectionImpl<Interface, Item> {
public:
  explicit CJxUIItemListImpl(Item* owner) : m_owner(owner) {}

  bool InsertAfter(const ItemInterface* after, ItemInterface* item) override;
  bool Add(ItemInterface* item) override { return InternalAdd(item, GetCount()); }
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  ItemInterface* GetItem(unsigned int index) const override;
  bool Has(const ItemInterface* item) const override;
  void SetOwnerGroup(CJxUIGroup* group) override;
  // Takes every item out; with destroy, destroys those that are not runtime
  // ones after giving back their definitions.
  void Clear(bool destroy) override;

  Item* GetItemImpl(unsigned int index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  // Inserts at the index, at the end beyond it; false for null or an item
  // already here.
  bool InternalAdd(ItemInterface* item, unsigned int index);
  void SetIsGroupMember(bool member) { m_groupMember = member; }
  bool GetIsGroupMember() const { return m_groupMember; }
  Item* GetOwnerItem() const { return m_owner; }
  // The first item of that name (exact comparison); null for none.
  Item* FindByName(const CJxString& name) const;

protected:
  // Takes the item out; with releaseDefinition it gives back its definition
  // first. False when it is not here.
  bool RemoveItem(ItemInterface* item, bool releaseDefinition);

  OdArray<Item*> m_items;
  bool m_groupMember = false;
  Item* m_owner;
};

class CJxUIMenuItemImpl;
class CJxUIToolbarItemImpl;
extern template class CJxUIItemListImpl<CJxUIMenuItemCollection, CJxUIMenuItem, CJxUIMenuItemImpl>;
extern template class CJxUIItemListImpl<CJxUIToolbarItemCollection, CJxUIToolbarItem, CJxUIToolbarItemImpl>;

// Destroys the item through the manager, or plainly without one.
void JxDestroyUIItem(CJxUIMenuItemImpl* item);
void JxDestroyUIItem(CJxUIToolbarItemImpl* item);
