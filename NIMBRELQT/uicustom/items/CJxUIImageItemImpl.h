#pragma once
// An image menu: a dialog of picture entries, each an image of an image
// library that runs a command definition. An item is an image menu (a dialog
// title, no definition), an entry (a definition, a library and an image) or
// a separator; every item but a separator may hold further items. Its
// collection keeps a group's top-level image menus, or an item's children,
// in order, owns them, and gives "IMI" uids from one counter of the group.
#include "CJxUICollectionImpl.h"
#include "CJxUIItemImpl.h"
#include <CJxUIImageItem.h>
#include <CJxUIImageItemCollection.h>
#include <OdArray.h>
#include <memory>

class CJxUIGroupImpl;
class CJxUIImageItemImpl;
class CJxUIXmlElement;

class CJxUIImageItemCollectionImpl : public CJxUICollectionImpl<CJxUIImageItemCollection, CJxUIImageItemImpl> {
public:
  CJxUIImageItemCollectionImpl() = default;
  CJxUIImageItemCollectionImpl(const CJxUIImageItemCollectionImpl&) = delete;
  CJxUIImageItemCollectionImpl& operator=(const CJxUIImageItemCollectionImpl&) = delete;
  // Destroys every item, and with each its children.
  ~CJxUIImageItemCollectionImpl() override;

  bool Add(CJxUIImageItem* item) override;
  // Hands the item back without its definition; false when it is not here.
  bool Remove(CJxUIImageItem* item) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CJxUIImageItem* GetItem(unsigned int index) const override;
  void Clear(bool destroy) override;
  bool Has(const CJxUIImageItem* item) const override;
  void SetOwnerGroup(CJxUIGroup* group) override;
  CJxString GetCollectionPrefix() const override { return CJxString(L"IMI"); }

  CJxUIImageItemImpl* GetItemImpl(unsigned int index) const;
  // The first item of exactly that name; null for an empty name.
  CJxUIImageItemImpl* GetItem(const CJxString& name) const;
  // The first item of that name in any letter case.
  CJxUIImageItemImpl* Find(const CJxString& name) const;

  // The "imagemenu" elements directly below the element.
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& element) const;
  // Records keyed by "UID", with zero-based positions; separators, whose
  // uids are made anew at each load, are paired by position only and
  // removed by "index". False when no record was written.
  bool CreateDiff(CJxUIXmlElement& container, const CJxUIImageItemCollectionImpl* base) const;
  void ApplyDiff(const CJxUIXmlElement& container);

private:
  CJxUIImageItemImpl* FindByUID(const CJxString& uid) const;

  OdArray<CJxUIImageItemImpl*> m_items;
};

class CJxUIImageItemImpl : public CJxUIItemImpl<CJxUIImageItem> {
public:
  CJxUIImageItemImpl(const CJxString& name, const CJxString& uid);
  // Gives back its use of the definition; the children go with it.
  ~CJxUIImageItemImpl() override;
  CJxUIImageItemImpl(const CJxUIImageItemImpl&) = delete;
  CJxUIImageItemImpl& operator=(const CJxUIImageItemImpl&) = delete;

  const CJxString& GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  const CJxString& GetUITitleName() const override { return m_title; }
  void SetUITitleName(const CJxString& title) override { m_title = title; }
  const CJxString& GetImageLibFile() const override { return m_library; }
  void SetImageLibFile(const CJxString& file) override { m_library = file; }
  const CJxString& GetImageName() const override { return m_image; }
  void SetImageName(const CJxString& name) override { m_image = name; }
  // Counts a use of the new definition and gives back the old one's; a
  // definition of another group is replaced by the owner group's own.
  void SetDefinition(CJxUIItemDefinition* definition) override;
  CJxUIItemDefinition* GetDefinition() const override { return m_definition; }
  CJxUIImageItem* GetParent() const override { return m_parent; }
  void SetParent(CJxUIImageItemImpl* parent) { m_parent = parent; }
  CJxUIImageItemCollection* GetChildren() override { return &m_children; }
  CJxUIImageItemCollectionImpl* GetChildrenImpl() { return &m_children; }
  const CJxUIImageItemCollectionImpl* GetChildrenImpl() const { return &m_children; }
  bool IsSeparator() const override { return m_separator; }
  // Drops the definition and the name; the rest stays.
  void SetToSeparator() override;
  void SetOwnerGroup(CJxUIGroup* group) override;

  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& parent) const;
  // "name", "definition_ref", "dialog_title_name", "image", "imagelib"
  // where they differ, then the children's records nested in the record.
  bool CreateDiff(CJxUIXmlElement& record, const CJxUIImageItemImpl* base) const;
  void ApplyDiff(const CJxUIXmlElement& record);

private:
  CJxString m_name;
  CJxString m_title;
  CJxString m_library;
  CJxString m_image;
  CJxUIItemDefinition* m_definition = nullptr;
  CJxUIImageItemImpl* m_parent = nullptr;
  CJxUIImageItemCollectionImpl m_children;
  bool m_separator = false;
};
