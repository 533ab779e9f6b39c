#pragma once
// The command definitions of a group, keyed by their ids (exact, ordered).
// It owns its definitions except runtime ones and destroys them through the
// manager, so that the UI reactors hear of it.
#include "CJxUICollectionImpl.h"
#include <CJxUIItemDefinitionCollection.h>
#include <map>

class CJxUIItemDefinitionImpl;

class CJxUIItemDefinitionCollectionImpl
  : public CJxUICollectionImpl<CJxUIItemDefinitionCollection, CJxUIItemDefinitionImpl> {
public:
  typedef std::map<CJxString, CJxUIItemDefinition*> Map;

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

private:
  Map m_definitions;
};
