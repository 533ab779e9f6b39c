#pragma once
// An ordered list of menu items: the menus or context menus of a group, the
// menus of a workspace, or the children of a menu. It owns its items except
// runtime ones. A group member's collection gives new items "PMI" uids and
// takes an item it removes out of every workspace too.
#include "CJxUIItemListImpl.h"
#include <CJxUI.h>
#include <CJxUIMenuItemCollection.h>

class CJxUIGroupImpl;
class CJxUIMenuItemImpl;
class CJxUIXmlElement;

class CJxUIMenuItemCollectionImpl
  : public CJxUIItemListImpl<CJxUIMenuItemCollection, CJxUIMenuItem, CJxUIMenuItemImpl> {
public:
  using CJxUIItemListImpl::GetItem;

  explicit CJxUIMenuItemCollectionImpl(CJxUIMenuItemImpl* owner = nullptr);
  ~CJxUIMenuItemCollectionImpl() override;
  // Empties this collection and appends copies of the other's items, made
  // through the manager; afterwards the collection is no group member.
  CJxUIMenuItemCollectionImpl& operator=(const CJxUIMenuItemCollectionImpl& other);

  // Takes the item out; it keeps its definition until it is destroyed.
  bool Remove(CJxUIMenuItem* item) override;
  CJxString GetCollectionPrefix() const override { return CJxString(L"PMI"); }

  // The first item of that name (exact comparison); null for none.
  CJxUIMenuItemImpl* GetItem(const CJxString& name) const;
  CJxUIMenuItemImpl* Find(const CJxString& name) const { return GetItem(name); }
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
};
