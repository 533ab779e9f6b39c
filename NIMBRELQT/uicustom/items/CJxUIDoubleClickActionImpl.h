#pragma once
// A double-click action: the command definition run when a single selected
// object of a class is double-clicked, the class named by its DXF name or
// by one of the special names of block references ("ATTBLOCKREF", "XREF",
// "CLOUD", ...). Its collection finds the action of a name; the group owns
// both and destroys them with itself.
#include <CJxString.h>
#include <memory>
#include <vector>

class CJxUIGroup;
class CJxUIGroupImpl;
class CJxUIItemDefinition;
class CJxUIXmlElement;

class CJxUIDoubleClickActionImpl {
public:
  CJxUIDoubleClickActionImpl(const CJxString& uid, const CJxString& objectClass);
  // Gives back its use of the definition.
  ~CJxUIDoubleClickActionImpl();
  CJxUIDoubleClickActionImpl(const CJxUIDoubleClickActionImpl&) = delete;
  CJxUIDoubleClickActionImpl& operator=(const CJxUIDoubleClickActionImpl&) = delete;

  CJxString GetUID() const { return m_uid; }
  void SetUID(const CJxString& uid) { m_uid = uid; }
  CJxString GetObjectClass() const { return m_objectClass; }
  void SetObjectClass(const CJxString& objectClass) { m_objectClass = objectClass; }
  CJxString GetName() const { return m_name; }
  void SetName(const CJxString& name) { m_name = name; }
  // Counts a use of the new definition and gives back the old one's.
  void SetDefinition(CJxUIItemDefinition* definition);
  CJxUIItemDefinition* GetDefinition() const { return m_definition; }
  bool IsObsolete() const { return m_obsolete; }
  void SetObsolete(bool obsolete) { m_obsolete = obsolete; }
  bool IsRuntime() const { return false; }
  void SetOwnerGroup(CJxUIGroup* group) { m_ownerGroup = group; }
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

class CJxUIDoubleClickActionsCollectionImpl {
public:
  CJxUIDoubleClickActionsCollectionImpl() = default;
  ~CJxUIDoubleClickActionsCollectionImpl();
  CJxUIDoubleClickActionsCollectionImpl(const CJxUIDoubleClickActionsCollectionImpl&) = delete;
  CJxUIDoubleClickActionsCollectionImpl& operator=(const CJxUIDoubleClickActionsCollectionImpl&) = delete;

  void SetOwnerGroup(CJxUIGroup* group) { m_ownerGroup = group; }
  CJxUIGroup* GetOwnerGroup() const { return m_ownerGroup; }
  // Takes the action (once); one without uid gets "DCA_<n>" of the group.
  bool Add(CJxUIDoubleClickActionImpl* action);
  // Hands the action back to the caller, without its definition; false
  // when it is not here.
  bool Remove(CJxUIDoubleClickActionImpl* action);
  bool Has(const CJxUIDoubleClickActionImpl* action) const;
  unsigned int GetCount() const { return unsigned(m_items.size()); }
  CJxUIDoubleClickActionImpl* GetItem(unsigned int index) const;
  // The first action whose class name equals the name exactly; null for an
  // empty name.
  CJxUIDoubleClickActionImpl* GetItem(const CJxString& objectClass) const;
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
