#pragma once
// What every collection of the user-interface model adds to its interface:
// its owner group and the making of uids, the collection's prefix, an
// underscore and the group's counter of that collection kind (PMI_1,
// TTB_12). A collection without a group makes braced UUIDs.
#include "JxUIManager.h"
#include <CJxString.h>

class CJxUIAcceleratorsCollection;
class CJxUIGroup;
class CJxUIItemDefinitionCollection;
class CJxUIMenuItemCollection;
class CJxUIToolbarItemCollection;
class CJxUITempOverrideKeysCollection;
class CJxUIImageItemCollection;
class CJxUITabletMenusCollection;

// The group's counter of new uids for a kind of collection; the pointer only
// picks the kind. The group must be a CJxUIGroupImpl.
int& GetNextUIDIndex(CJxUIGroup* group, CJxUIMenuItemCollection*);
int& GetNextUIDIndex(CJxUIGroup* group, CJxUIToolbarItemCollection*);
int& GetNextUIDIndex(CJxUIGroup* group, CJxUIAcceleratorsCollection*);
int& GetNextUIDIndex(CJxUIGroup* group, CJxUITempOverrideKeysCollection*);
// One counter serves a group's image menus at every depth.
int& GetNextUIDIndex(CJxUIGroup* group, CJxUIImageItemCollection*);
int& GetNextUIDIndex(CJxUIGroup* group, CJxUITabletMenusCollection*);
// Definitions are never given generated uids; this counter is not used.
int& GetNextUIDIndex(CJxUIGroup* group, CJxUIItemDefinitionCollection*);

template <class Interface, class Item>
class CJxUICollectionImpl : public Interface {
public:
  ~CJxUICollectionImpl() override { m_ownerGroup = nullptr; }
  virtual void SetOwnerGroup(CJxUIGroup* group) { m_ownerGroup = group; }
  virtual CJxString GetCollectionPrefix() const { return CJxString(); }
  CJxUIGroup* GetOwnerGroup() const { return m_ownerGroup; }

  // A new uid; advances the group's counter.
  CJxString CreateNextUID()
  {
    if (!m_ownerGroup)
      return JxCreateUniqueID();
    int& counter = GetNextUIDIndex(m_ownerGroup, static_cast<Interface*>(nullptr));
    const int n = counter++;
    return GetCollectionPrefix() + CJxString(L"_") + CJxString(QString::number(n));
  }

  // Gives an item without uid the first new uid that no item of this
  // collection bears; an item with a uid keeps it.
  void CheckItemUID(Item* item)
  {
    if (!item || !item->GetUID().empty())
      return;
    for (;;) {
      const CJxString candidate = CreateNextUID();
      bool taken = false;
      for (unsigned int i = 0; i < this->GetCount() && !taken; ++i)
        if (auto* other = this->GetItem(i))
          taken = other->GetUID().compare(candidate) == 0;
      if (!taken) {
        item->SetUID(candidate);
        return;
      }
    }
  }

protected:
  CJxUIGroup* m_ownerGroup = nullptr;
};
