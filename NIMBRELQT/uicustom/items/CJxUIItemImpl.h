#pragma once
// What every item of the user-interface model adds to its interface: its
// uid, its owner group and the obsolete and runtime marks. A copy starts
// without uid and gets a fresh one when it joins a collection.
#include <CJxString.h>

class CJxUIGroup;
class CJxUIItemDefinition;

template <class Interface>
class CJxUIItemImpl : public Interface {
public:
  CJxUIItemImpl() = default;
  CJxUIItemImpl(const CJxUIItemImpl& other)
    : Interface(other), m_ownerGroup(other.m_ownerGroup), m_obsolete(other.m_obsolete), m_runtime(other.m_runtime)
  {
  }
  ~CJxUIItemImpl() override { m_ownerGroup = nullptr; }

  CJxString GetUID() const override { return m_uid; }
  void SetUID(const CJxString& uid) override { m_uid = uid; }
  bool IsObsolete() const override { return m_obsolete; }
  void SetObsolete(bool obsolete) override { m_obsolete = obsolete; }
  bool IsRuntime() const override { return m_runtime; }
  void SetOwnerGroup(CJxUIGroup* group) override { m_ownerGroup = group; }
  CJxUIGroup* GetOwnerGroup() const { return m_ownerGroup; }

protected:
  // Assignment is each item's own: the uid, owner and marks stay.
  CJxUIItemImpl& operator=(const CJxUIItemImpl&) { return *this; }

private:
  // Only the manager's runtime factories mark an item as made at run time.
  friend class CJxUIImpl;
  void SetRuntime() { m_runtime = true; }

  CJxString m_uid;
  CJxUIGroup* m_ownerGroup = nullptr;
  bool m_obsolete = false;
  bool m_runtime = false;
};

// The definition an item of the group should point to instead of the given
// one: the group's own definition of the same id, found or made as a copy,
// when the given one belongs to another group; the given one otherwise. A
// definition without a group is given the item's group.
CJxUIItemDefinition* JxDefinitionForGroup(CJxUIGroup* group, CJxUIItemDefinition* definition);
