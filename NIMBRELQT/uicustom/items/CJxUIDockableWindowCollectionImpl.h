#pragma once
// The dock window entries of a workspace, in insertion order; it owns them.
#include <CJxUIDockableWindowCollection.h>
#include <OdArray.h>
#include <CJxString.h>

class CJxUIDockableWindow;
class CJxUIDockableWindowImpl;
class CJxUIXmlElement;

class CJxUIDockableWindowCollectionImpl : public CJxUIDockableWindowCollection {
public:
  CJxUIDockableWindowCollectionImpl() = default;
  ~CJxUIDockableWindowCollectionImpl() override;
  CJxUIDockableWindowCollectionImpl(const CJxUIDockableWindowCollectionImpl&) = delete;
  CJxUIDockableWindowCollectionImpl& operator=(const CJxUIDockableWindowCollectionImpl&) = delete;

  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CJxUIDockableWindow* GetItem(unsigned int index) const override;
  void UpdateCurrentState() override;

  CJxUIDockableWindowImpl* GetItemImpl(unsigned int index) const;
  // The first entry of that object name.
  CJxUIDockableWindowImpl* GetByObjectName(const CJxString& objectName) const;
  // Appends the entry and takes it over.
  bool Add(CJxUIDockableWindow* entry);
  // Appends the "window" children of the element.
  bool LoadXML(const CJxUIXmlElement& element);
  bool SaveXML(CJxUIXmlElement& element);
  // Binds the entries to the main window's dock widgets, making entries for
  // the docks that have none.
  void Synchronize();
  // Records keyed by "objectname": "changed" and "added", then "removed".
  bool CreateDiff(CJxUIXmlElement& parent, CJxUIDockableWindowCollectionImpl* base);
  void ApplyDiff(const CJxUIXmlElement& element);

private:
  OdArray<CJxUIDockableWindowImpl*> m_items;
};
