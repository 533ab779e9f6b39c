#pragma once
// The command definitions of a group, keyed by their ids (exact, ordered).
// It owns its definitions except runtime ones and destroys them through the
// manager, so that the UI reactors hear of it.
#include "CJxUICollectionImpl.h"
#include <CJxUIItemDefinitionCollection.h>
#include <map>

class CJxUIItemDefinitionImpl;
class CJxUIXmlElement;

class CJxUIItemDefinitionCollectionImpl
  : public CJxUICollectionImpl<CJxUIItemDefinitionCollection, CJxUIItemDefinitionImpl> {
public:
  typedef std::map<CJxString, CJxUIItemDefinition*> Map;
  // Definitions a patch would replace: the held one, and its replacement
  // (null for one the patch removes).
  typedef std::map<CJxUIItemDefinitionImpl*, CJxUIItemDefinitionImpl*> Replaced;

  CJxUIItemDefinitionCollectionImpl() = default;
  CJxUIItemDefinitionCollectionImpl(const CJxUIItemDefinitionCollectionImpl&) = delete;
  CJxUIItemDefinitionCollectionImpl& operator=(const CJxUIItemDefinitionCollectionImpl&) = delete;
  ~CJxUIItemDefinitionCollectionImpl() override;

  // A definition without group gets this collection's group.
  bool Add(CJxUIItemDefinition* definition) override;
  CJxUIIterator<CJxUIItemDefinition>* CreateIterator() override;
  CJxUIItemDefinition* FindItem(const CJxString& id) override;
  bool Has(const CJxUIItemDefinition* definition) const override;

  // Takes the entry of the definition's id out; the definition lives on.
  bool Remove(const CJxUIItemDefinition* definition);
  // The first definition, in id order, whose command is exactly the text.
  CJxUIItemDefinition* FindByCommandName(const CJxString& command) const;
  unsigned int GetCount() const { return unsigned(m_definitions.size()); }
  const Map& GetMap() const { return m_definitions; }

  // Every "definition" element below: obsolete ones and those without an id
  // or with an id met before are dropped.
  bool LoadXML(const CJxUIXmlElement& element);
  // Appends "definitions" with every definition but the runtime ones, in id
  // order.
  bool SaveXML(CJxUIXmlElement& parent);
  // Every "MenuMacro" element below.
  bool LoadCUI(const CJxUIXmlElement& element);
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  // The records that turn base into this collection: "added" and "changed"
  // in id order, then "removed".
  bool CreateDiff(CJxUIXmlElement& element, CJxUIItemDefinitionCollectionImpl* base);
  // Applies the records; what a record would replace is reported in the
  // map and left in place.
  void ApplyDiff(const CJxUIXmlElement& element, Replaced& replaced);

private:
  Map m_definitions;
};
