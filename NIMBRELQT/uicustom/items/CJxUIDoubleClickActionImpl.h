#pragma once
// A double-click action: the command definition run when a single selected
// object of a class is double-clicked, the class named by its DXF name or
// by one of the special names of block references ("ATTBLOCKREF", "XREF",
// "CLOUD", ...). Its collection finds the action of a name; the group owns
// both and destroys them with itself.
#include <CJxString.h>
#include <CJxUIDoubleClickAction.h>
#include <CJxUIDoubleClickActionsCollection.h>
#include <memory>
#include <vector>

class CJxUIGroup;
class CJxUIGroupImpl;
class CJxUIItemDefinition;
class CJxUIXmlElement;

class CJxUIDoubleClickActionImpl : public CJxUIDoubleClickAction {
public:
  CJxUIDoubleClickActionImpl(const CJxString& uid, const CJxString& objectClass);
  // Gives back its use of the definition.
  ~CJxUIDoubleClickActionImpl() override;
  CJxUIDoubleClickActionImpl(const CJxUIDoubleClickActionImpl&) = delete;
  CJxUIDoubleClickActionImpl& operator=(const CJxUIDoubleClickActionImpl&) = delete;

  CJxString GetUID() const override { return m_uid; }
  void SetUID(const CJxString& uid) override { m_uid = uid; }
  CJxString GetObjectClass() const { return m_objectClass; }
  CJxString GetDxfClassName() const override { return m_objectClass; }
  void SetObjectClass(const CJxString& objectClass) { m_objectClass = objectClass; }
  CJxString GetName() const override { return m_name; }
  void SetName(const CJxString& name) override { m_name = name; }
  // Counts a use of the new definition and gives back the old one's.
  void SetDefinition(CJxUIItemDefinition* definition) override;
  CJxUIItemDefinition* GetDefinition() const override { return m_definition; }
  bool IsObsolete() const override { return m_obsolete; }
  void SetObsolete(bool obsolete) override { m_obsolete = obsolete; }
  bool IsRuntime() const override { return false; }
  void SetOwnerGroup(CJxUIGroup* group) override { m_ownerGroup = group; }
  CJxUIGroup* GetOwnerGroup() const { return m_ownerGroup; }

  // The "action" element: "uid", "name", "class", "definition_ref" and,
  // when set, "obsolete".
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& parent) const;
  // A CUI "DoubleClickAction": its name and the definition of its macro;
  // the class stays empty.
  bool LoadCUI(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  // "name", "class" and "definition_ref" where they differ from the base.
  bool CreateDiff(CJxUIXmlElement& record, const CJxUIDoubleClickActionImpl* base) const;
  void ApplyDiff(const CJxUIXmlElement& record);

private:
  CJxString m_uid;
  CJxString m_name;
  CJxUIGroup* m_ownerGroup = nullptr;
  CJxString m_objectClass;
  CJxUIItemDefinition* m_definition = nullptr;
  bool m_obsolete = false;
};

class CJxUIDoubleClickActionsCollectionImpl : public CJxUIDoubleClickActionsCollection {
public:
  CJxUIDoubleClickActionsCollectionImpl() = default;
  ~CJxUIDoubleClickActionsCollectionImpl() override;
  CJxUIDoubleClickActionsCollectionImpl(const CJxUIDoubleClickActionsCollectionImpl&) = delete;
  CJxUIDoubleClickActionsCollectionImpl& operator=(const CJxUIDoubleClickActionsCollectionImpl&) = delete;

  void SetOwnerGroup(CJxUIGroup* group) override { m_ownerGroup = group; }
  CJxUIGroup* GetOwnerGroup() const { return m_ownerGroup; }
  CJxString GetCollectionPrefix() const override { return CJxString(L"DCA"); }
  // Takes the action (once) when it is one of this program's; one without
  // uid gets "DCA_<n>" of the group.
  bool Add(CJxUIDoubleClickAction* action) override;
  // Hands the action back to the caller, without its definition; false
  // when it is not here.
  bool Remove(CJxUIDoubleClickAction* action) override;
  bool Has(const CJxUIDoubleClickAction* action) const;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  // Raises the kit's invalid-index error beyond the end.
  CJxUIDoubleClickActionImpl* GetItem(unsigned int index) const override;
  // The first action whose class name equals the name exactly; null for an
  // empty name.
  CJxUIDoubleClickActionImpl* GetItem(const CJxString& objectClass) const override;
  // The first action of that uid, or null.
  CJxUIDoubleClickActionImpl* FindByUID(const CJxString& uid) const;

  // The "action" elements directly below the element; obsolete ones are
  // dropped, a uid the file gave an earlier action is made anew.
  bool LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group);
  bool SaveXML(CJxUIXmlElement& element) const;
  // The "DoubleClickAction" elements of a CUI "DoubleClickRoot".
  bool LoadCUI(const CJxUIXmlElement& root, CJxUIGroupImpl* group);
  // Records keyed by "id": "changed" and "added" in this collection's
  // order, then "removed".
  bool CreateDiff(CJxUIXmlElement& container, const CJxUIDoubleClickActionsCollectionImpl* base) const;
  void ApplyDiff(const CJxUIXmlElement& container);

private:
  std::vector<CJxUIDoubleClickActionImpl*> m_items;
  CJxUIGroup* m_ownerGroup = nullptr;
};
