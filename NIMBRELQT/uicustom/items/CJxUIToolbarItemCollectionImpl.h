#pragma once
// An ordered list of toolbar items: the toolbars of a group or a workspace,
// or the entries of a toolbar. It owns its items except runtime ones. A
// group member's collection gives new items "TTB" uids and takes an item it
// removes out of every workspace too.
#include "CJxUIItemListImpl.h"
#include <CJxUIToolbarItemCollection.h>

class CJxUIGroupImpl;
class CJxUIToolbarItemImpl;
class CJxUIXmlElement;

class CJxUIToolbarItemCollectionImpl
  : public CJxUIItemListImpl<CJxUIToolbarItemCollection, CJxUIToolbarItem, CJxUIToolbarItemImpl> {
public:
  explicit CJxUIToolbarItemCollectionImpl(CJxUIToolbarItemImpl* owner = nullptr);
  // Copies of the other's items, in a collection that is no group member.
  CJxUIToolbarItemCollectionImpl(const CJxUIToolbarItemCollectionImpl& other);
  ~CJxUIToolbarItemCollectionImpl() override;
  // Appends copies of the other's items; leaves this no group member.
  CJxUIToolbarItemCollectionImpl& operator=(const CJxUIToolbarItemCollectionImpl& other);

  // Takes the item out and gives back its definition at once: a toolbar
  // item taken out is not kept for another place.
  bool Remove(CJxUIToolbarItem* item) override;
  CJxString GetCollectionPrefix() const override { return CJxString(L"TTB"); }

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
};
