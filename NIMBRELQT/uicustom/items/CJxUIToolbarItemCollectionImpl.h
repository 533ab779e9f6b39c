#pragma once
// An ordered list of toolbar items: the toolbars of a group or a workspace,
// or the entries of a toolbar. It owns its items except runtime ones. A
// group member's collection gives new items "TTB" uids and takes an item it
// removes out of every workspace too.
#include "CJxUICollectionImpl.h"
#include <CJxUIToolbarItemCollection.h>
#include <OdArray.h>

class CJxUIGroupImpl;
class CJxUIToolbarItemImpl;
class CJxUIXmlElement;

class CJxUIToolbarItemCollectionImpl
  : public CJxUICollectionImpl<CJxUIToolbarItemCollection, CJxUIToolbarItemImpl> {
public:
  explicit CJxUIToolbarItemCollectionImpl(CJxUIToolbarItemImpl* owner = nullptr);
  // Copies of the other's items, in a collection that is no group member.
  CJxUIToolbarItemCollectionImpl(const CJxUIToolbarItemCollectionImpl& other);
  ~CJxUIToolbarItemCollectionImpl() override;
  // Appends copies of the other's items; leaves this no group member.
  CJxUIToolbarItemCollectionImpl& operator=(const CJxUIToolbarItemCollectionImpl& other);

  bool InsertAfter(const CJxUIToolbarItem* after, CJxUIToolbarItem* item) override;
  bool Add(CJxUIToolbarItem* item) override;
  bool Remove(CJxUIToolbarItem* item) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CJxUIToolbarItem* GetItem(unsigned int index) const override;
  void Clear(bool destroy) override;
  bool Has(const CJxUIToolbarItem* item) const override;
  void SetOwnerGroup(CJxUIGroup* group) override;
  CJxString GetCollectionPrefix() const override { return CJxString(L"TTB"); }

  CJxUIToolbarItemImpl* GetItemImpl(unsigned int index) const;
  // Inserts at the index, at the end beyond it; false for null or an item
  // already here.
  bool InternalAdd(CJxUIToolbarItem* item, unsigned int index);
  void SetIsGroupMember(bool member) { m_groupMember = member; }
  bool GetIsGroupMember() const { return m_groupMember; }
  CJxUIToolbarItemImpl* GetOwnerItem() const { return m_owner; }
  // The first item of that name (exact comparison); null for none.
  CJxUIToolbarItemImpl* FindByName(const CJxString& name) const;
  // Every child "toolbar" element, in order, as items of the group;
  // obsolete ones are dropped.
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group, bool topLevel);
  // Every item but the runtime ones, in order.
  bool SaveXML(CJxUIXmlElement& element, bool topLevel);
  // Appends the patch records that turn the base into this collection;
  // true when it wrote any.
  bool CreateDiff(CJxUIXmlElement& element, CJxUIToolbarItemCollectionImpl* base, bool topLevel);
  // Replays the records directly under the element.
  void ApplyDiff(const CJxUIXmlElement& element, bool topLevel);

private:
  void AppendCopies(const CJxUIToolbarItemCollectionImpl& other);

  OdArray<CJxUIToolbarItemImpl*> m_items;
  bool m_groupMember = false;
  CJxUIToolbarItemImpl* m_owner;
};
