#pragma once
// A customisable mouse or tablet button: the command definition a click of
// a numbered button runs, with the modifiers its collection stands for
// (none, Shift, Ctrl, Ctrl and Shift). The group owns one collection per
// modifier kind for the mouse and one for the tablet, and destroys the
// buttons with itself. Of the mouse only numbers 2 (right) and 3 (middle)
// are asked for; the tablet's are read, written and patched only.
#include <CJxString.h>
#include <CJxUIButton.h>
#include <CJxUIButtonsCollection.h>
#include <unordered_set>
#include <vector>

class CJxUIGroup;
class CJxUIItemDefinition;
class CJxUIXmlElement;

class CJxUIButtonImpl : public CJxUIButton {
public:
  // Counts a use of the definition (null allowed); the text is not kept.
  CJxUIButtonImpl(CJxUIItemDefinition* definition, int button, const CJxString& name);
  ~CJxUIButtonImpl() override;
  CJxUIButtonImpl(const CJxUIButtonImpl&) = delete;
  CJxUIButtonImpl& operator=(const CJxUIButtonImpl&) = delete;

  CJxString GetUID() const override { return m_uid; }
  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  // Counts a use of the new definition and gives back the old one's.
  void SetDefinition(CJxUIItemDefinition* definition) override;
  CJxUIItemDefinition* GetDefinition() const override { return m_definition; }
  int GetButtonNumber() const override { return m_button; }
  bool IsObsolete() const override { return m_obsolete; }
  void SetObsolete(bool obsolete) override { m_obsolete = obsolete; }
  // Buttons are read from files; none is made at run time.
  bool IsRuntime() const override { return false; }
  void SetOwnerGroup(CJxUIGroup* group) override { m_ownerGroup = group; }
  void SetUID(const CJxString& uid) override { m_uid = uid; }

  int GetButton() const { return m_button; }
  CJxUIGroup* GetOwnerGroup() const { return m_ownerGroup; }

  // The "click" element: "UID", "name", "definition_ref", "button_num" and
  // "obsolete" (only when set).
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroup* group);
  bool SaveXML(CJxUIXmlElement& parent) const;
  // A CUI "ButtonItem" as button number: false when its macro names no
  // definition of the group.
  bool LoadCUI(const CJxUIXmlElement& element, CJxUIGroup* group, int number);
  bool SaveCUI(CJxUIXmlElement&) const { return false; }
  // Writes into the record what differs from the base button; true when
  // anything was written.
  bool CreateDiff(CJxUIXmlElement& record, const CJxUIButtonImpl* base) const;
  void ApplyDiff(const CJxUIXmlElement& record);

private:
  CJxString m_uid;
  CJxString m_name;
  int m_button;
  CJxUIItemDefinition* m_definition = nullptr;
  CJxUIGroup* m_ownerGroup = nullptr;
  bool m_obsolete = false;
};

class CJxUIButtonsCollectionImpl : public CJxUIButtonsCollection {
public:
  CJxUIButtonsCollectionImpl() = default;
  ~CJxUIButtonsCollectionImpl() override;
  CJxUIButtonsCollectionImpl(const CJxUIButtonsCollectionImpl&) = delete;
  CJxUIButtonsCollectionImpl& operator=(const CJxUIButtonsCollectionImpl&) = delete;

  // Takes the button (once); one without uid gets "MB_<n>" of the group,
  // one without owner group the collection's.
  bool Add(CJxUIButton* button) override;
  // Hands the button back, with its use of the definition given back.
  bool Remove(CJxUIButton* button) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  // Null beyond the end.
  CJxUIButtonImpl* GetItem(unsigned int index) const override;
  void SetOwnerGroup(CJxUIGroup* group) override { m_ownerGroup = group; }
  CJxString GetCollectionPrefix() const override { return CJxString(L"MB"); }
  void SetOwnerGorup(CJxUIGroup* group) override;
  CJxUIGroup* GetOwnerGroup() const { return m_ownerGroup; }
  // The first button of that number, or null.
  CJxUIButtonImpl* GetButton(int number) const;
  // The texts of the CUI "Alias" elements met by the import.
  const std::vector<CJxString>& GetAliases() const { return m_aliases; }

  // The "click" children of the container, obsolete ones dropped.
  bool LoadXML(const CJxUIXmlElement& container, CJxUIGroup* group);
  bool SaveXML(CJxUIXmlElement& container) const;
  // A CUI "ButtonGroup": the buttons whose command the group has are
  // numbered from 2 on without gaps. The result is the last item's.
  bool LoadCUI(const CJxUIXmlElement& buttonGroup, CJxUIGroup* group);
  bool SaveCUI(CJxUIXmlElement&) const { return false; }
  // The records keyed by "button_number" against the base collection.
  bool CreateDiff(CJxUIXmlElement& container, const CJxUIButtonsCollectionImpl* base) const;
  void ApplyDiff(const CJxUIXmlElement& container);

private:
  std::vector<CJxUIButtonImpl*> m_items;
  // The same buttons, to tell at once whether one is held.
  std::unordered_set<const CJxUIButtonImpl*> m_held;
  std::vector<CJxString> m_aliases;
  CJxUIGroup* m_ownerGroup = nullptr;
};
