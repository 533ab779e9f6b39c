#pragma once
// The shortcut keys of a group, in their order (that of the file and of
// lookups). It owns its bindings from Add to Remove, runtime ones aside, and
// gives "MA" uids to bindings without one.
#include "CJxUICollectionImpl.h"
#include <CJxUIAcceleratorsCollection.h>
#include <OdArray.h>

class CJxUIAcceleratorImpl;
class CJxUIGroupImpl;
class CJxUIItemDefinition;
class CJxUIXmlElement;
class QKeySequence;

class CJxUIAcceleratorsCollectionImpl
  : public CJxUICollectionImpl<CJxUIAcceleratorsCollection, CJxUIAcceleratorImpl> {
public:
  CJxUIAcceleratorsCollectionImpl() = default;
  CJxUIAcceleratorsCollectionImpl(const CJxUIAcceleratorsCollectionImpl&) = delete;
  CJxUIAcceleratorsCollectionImpl& operator=(const CJxUIAcceleratorsCollectionImpl&) = delete;
  ~CJxUIAcceleratorsCollectionImpl() override;

  bool Add(CJxUIAccelerator* accelerator) override;
  // Takes the binding out, its definition and keys with it, and gives the
  // fixed function keys back where they are free.
  bool Remove(CJxUIAccelerator* accelerator) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CJxUIAccelerator* GetItem(unsigned int index) const override;
  CJxString GetCollectionPrefix() const override { return CJxString(L"MA"); }

  CJxUIAcceleratorImpl* GetItemImpl(unsigned int index) const;
  // The keys of the first binding of that very definition.
  bool ResolveDefinition(const CJxUIItemDefinition* definition, QKeySequence& keys) const;

  bool LoadXML(const CJxUIXmlElement& container, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& container);
  bool LoadCUI(const CJxUIXmlElement& root, CJxUIGroupImpl* group);
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  // Records keyed by uid: "changed" and "added" in this collection's order,
  // then "removed".
  bool CreateDiff(CJxUIXmlElement& container, CJxUIAcceleratorsCollectionImpl* base);
  void ApplyDiff(const CJxUIXmlElement& container);

private:
  OdArray<CJxUIAcceleratorImpl*> m_items;
};
