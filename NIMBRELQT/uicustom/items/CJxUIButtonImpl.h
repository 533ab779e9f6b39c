#pragma once
// A customisable mouse button: the command definition a click of button
// number 2 (right) or 3 (middle) runs, with the modifiers its collection
// stands for (none, Shift, Ctrl, Ctrl and Shift). The group owns one
// collection per modifier kind and destroys the buttons with itself.
#include <CJxString.h>
#include <vector>

class CJxUIGroup;
class CJxUIItemDefinition;

class CJxUIButtonImpl {
public:
  // Counts a use of the definition (null allowed).
  CJxUIButtonImpl(CJxUIItemDefinition* definition, int button, const CJxString& name);
  ~CJxUIButtonImpl();
  CJxUIButtonImpl(const CJxUIButtonImpl&) = delete;
  CJxUIButtonImpl& operator=(const CJxUIButtonImpl&) = delete;

  CJxString GetUID() const { return m_uid; }
  void SetUID(const CJxString& uid) { m_uid = uid; }
  CJxString GetName() const { return m_name; }
  int GetButton() const { return m_button; }
  void SetDefinition(CJxUIItemDefinition* definition);
  CJxUIItemDefinition* GetDefinition() const { return m_definition; }
  bool IsObsolete() const { return m_obsolete; }
  void SetObsolete(bool obsolete) { m_obsolete = obsolete; }

private:
  CJxString m_uid;
  CJxString m_name;
  int m_button;
  CJxUIItemDefinition* m_definition = nullptr;
  bool m_obsolete = false;
};

class CJxUIButtonsCollectionImpl {
public:
  CJxUIButtonsCollectionImpl() = default;
  ~CJxUIButtonsCollectionImpl();
  CJxUIButtonsCollectionImpl(const CJxUIButtonsCollectionImpl&) = delete;
  CJxUIButtonsCollectionImpl& operator=(const CJxUIButtonsCollectionImpl&) = delete;

  void SetOwnerGroup(CJxUIGroup* group) { m_ownerGroup = group; }
  CJxUIGroup* GetOwnerGroup() const { return m_ownerGroup; }
  // Takes the button (once); one without uid gets "MB_<n>" of the group.
  bool Add(CJxUIButtonImpl* button);
  bool Remove(CJxUIButtonImpl* button);
  unsigned int GetCount() const { return unsigned(m_items.size()); }
  CJxUIButtonImpl* GetItem(unsigned int index) const;
  // The first button of that number, or null.
  CJxUIButtonImpl* GetButton(int number) const;

private:
  std::vector<CJxUIButtonImpl*> m_items;
  CJxUIGroup* m_ownerGroup = nullptr;
};
