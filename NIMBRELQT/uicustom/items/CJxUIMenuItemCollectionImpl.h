#pragma once
// An ordered list of menu items: the menus or context menus of a group, the
// menus of a workspace, or the children of a menu. It owns its items except
// runtime ones. A group member's collection gives new items "PMI" uids and
// takes an item it removes out of every workspace too.
#include "CJxUICollectionImpl.h"
#include <CJxUI.h>
#include <CJxUIMenuItemCollection.h>
#include <OdArray.h>

class CJxUIGroupImpl;
class CJxUIMenuItemImpl;
class CJxUIXmlElement;

class CJxUIMenuItemCollectionImpl : public CJxUICollectionImpl<CJxUIMenuItemCollection, CJxUIMenuItemImpl> {
public:
  explicit CJxUIMenuItemCollectionImpl(CJxUIMenuItemImpl* owner = nullptr);
  ~CJxUIMenuItemCollectionImpl() override;
  // Empties this collection and appends copies of the other's items, made
  // through the manager; afterwards the collection is no group member.
  CJxUIMenuItemCollectionImpl& operator=(const CJxUIMenuItemCollectionImpl& other);

  bool InsertAfter(const CJxUIMenuItem* after, CJxUIMenuItem* item) override;
  bool Add(CJxUIMenuItem* item) override;
  bool Remove(CJxUIMenuItem* item) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CJxUIMenuItem* GetItem(unsigned int index) const override;
  void Clear(bool destroy) override;
  bool Has(const CJxUIMenuItem* item) const override;
  void SetOwnerGroup(CJxUIGroup* group) override;
  CJxString GetCollectionPrefix() const override { return CJxString(L"PMI"); }

  CJxUIMenuItemImpl* GetItemImpl(unsigned int index) const;
  // The first item of that name (exact comparison); null for none.
  CJxUIMenuItemImpl* GetItem(const CJxString& name) const;
  CJxUIMenuItemImpl* Find(const CJxString& name) const { return GetItem(name); }
  // Inserts at the index, at the end beyond it; false for null or an item
  // already here.
  bool InternalAdd(CJxUIMenuItem* item, unsigned int index);
  void SetIsGroupMember(bool member) { m_groupMember = member; }
  bool GetIsGroupMember() const { return m_groupMember; }
  CJxUIMenuItemImpl* GetOwnerItem() const { return m_owner; }
  // The first menu of the kind; an object menu (5) by its class name and a
  // command menu (6) by its command, both ignoring case and never for an
  // empty name.
  CJxUIMenuItemImpl* GetContextMenu(CJxUI::_MenuType type, const CJxString& dxfName, const CJxString& command) const;

  // Every child "menu" element of the element, in order, as items of the
  // group; obsolete ones are dropped.
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  // Every item but the runtime ones, in order.
  bool SaveXML(CJxUIXmlElement& element);
  // The records that turn base into this collection: matched by uid (a
  // separator by its position), with "moved" records for new positions.
  bool CreateDiff(CJxUIXmlElement& element, CJxUIMenuItemCollectionImpl* base);
  void ApplyDiff(const CJxUIXmlElement& element);

private:
  OdArray<CJxUIMenuItemImpl*> m_items;
  bool m_groupMember = false;
  CJxUIMenuItemImpl* m_owner;
};
