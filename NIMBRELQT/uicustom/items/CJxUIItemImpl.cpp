/*
 * Gives each group its own definition for an item, so that items of one group do not count on a
 * definition owned by another. Whenever no copy can be looked up or made, the definition passed in
 * comes back unchanged.
 */
#include "CJxUIItemImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinitionCollection.h>

CJxUIItemDefinition* JxDefinitionForGroup(CJxUIGroup* group, CJxUIItemDefinition* definition)
{
  auto* impl = dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
  if (!impl || !group)
    return definition;
  // The first group to ask adopts an unowned definition; a second group then goes on to the lookup
  // and copy below.
  if (!impl->GetOwnerGroup()) {
    impl->SetOwnerGroup(group);
    return definition;
  }
  if (impl->GetOwnerGroup() == group)
    return definition;
  CJxUIItemDefinitionCollection* own = group->GetUIItemDefinitions();
  if (!own)
    return definition;
  // Looking by id first lets a later call reuse the copy added below.
  if (CJxUIItemDefinition* found = own->FindItem(impl->GetId()))
    return found;
  CJxUI* ui = JxGetUI();
  CJxUIItemDefinition* copy = ui ? ui->CreateItemDefinition(impl->GetId(), impl->GetContext())
                                 : new CJxUIItemDefinitionImpl(impl->GetId(), impl->GetContext());
  if (!copy)
    return definition;
  copy->SetName(impl->GetName());
  copy->SetCommand(impl->GetCommand());
  copy->SetDescription(impl->GetDescription());
  CJxString resource;
  CJxString name = impl->GetLargeIconInfo(resource);
  copy->SetLargeIconInfo(name, resource);
  name = impl->GetSmallIconInfo(resource);
  copy->SetSmallIconInfo(name, resource);
  own->Add(copy);
  return copy;
}
