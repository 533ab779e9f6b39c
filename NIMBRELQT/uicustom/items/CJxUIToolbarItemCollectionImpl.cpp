/*
 * Builds, copies, loads, saves and tears down a list of toolbar items. Loading and saving recurse:
 * the collection passes an element to an item, and the item passes its own element on to its child
 * collection. Items are created and destroyed through the CJxUI manager while there is one, and
 * with plain new and delete otherwise.
 */
#include "CJxUIToolbarItemCollectionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxUI.h>
#include <CJxUIWorkspace.h>
#include <CJxUIWorkspaceIterator.h>
#include <algorithm>
#include <memory>

void JxDestroyUIItem(CJxUIToolbarItemImpl* item)
{
  if (CJxUI* ui = JxGetUI())
    ui->DestroyToolbarItem(item);
  else
    delete item;
}

CJxUIToolbarItemCollectionImpl::CJxUIToolbarItemCollectionImpl(CJxUIToolbarItemImpl* owner) : CJxUIItemListImpl(owner) {}

CJxUIToolbarItemCollectionImpl::CJxUIToolbarItemCollectionImpl(const CJxUIToolbarItemCollectionImpl& other)
  : CJxUIItemListImpl(nullptr)
{
  AppendCopies(other);
}

CJxUIToolbarItemCollectionImpl::~CJxUIToolbarItemCollectionImpl()
{
  // The list is emptied before the first item goes, so code run by a destruction finds no dangling
  // pointers in it.
  const OdArray<CJxUIToolbarItemImpl*> items = m_items;
  m_items.clear();
  for (CJxUIToolbarItemImpl* item : items) {
    // A runtime item is not owned here, so just its link to the dying owner is cut.
    if (item->IsRuntime())
      item->SetParent(nullptr);
    else
      JxDestroyUIItem(item);
  }
}

CJxUIToolbarItemCollectionImpl& CJxUIToolbarItemCollectionImpl::operator=(const CJxUIToolbarItemCollectionImpl& other)
{
  // Assigning to itself would grow the array while AppendCopies walks it; an empty source changes
  // nothing, the group-member flag included.
  if (this != &other && other.GetCount() > 0) {
    AppendCopies(other);
    m_groupMember = false;
  }
  return *this;
}

void CJxUIToolbarItemCollectionImpl::AppendCopies(const CJxUIToolbarItemCollectionImpl& other)
{
  for (CJxUIToolbarItemImpl* source : other.m_items) {
    auto* copy = new CJxUIToolbarItemImpl(*source);
    // The copy constructor took over the source's parent.
    copy->SetParent(m_owner);
    m_items.push_back(copy);
  }
}

bool CJxUIToolbarItemCollectionImpl::Remove(CJxUIToolbarItem* item) { return RemoveItem(item, true); }

bool CJxUIToolbarItemCollectionImpl::LoadXML(const CJxUIXmlElement& element, CJxUIGroupImpl* group, bool topLevel)
{
  CJxUI* ui = JxGetUI();
  for (const CJxUIXmlElement* child : element.GetChildElements(QStringLiteral("toolbar"))) {
    CJxUIToolbarItem* made = ui ? ui->CreateToolbarItem(CJxUI::kToolbarButton, CJxString())
                                : new CJxUIToolbarItemImpl(CJxUI::kToolbarButton, CJxString());
    auto* item = static_cast<CJxUIToolbarItemImpl*>(made);
    // The group comes first because LoadXML sets the definition, and SetDefinition reads the owner
    // group.
    item->SetOwnerGroup(group);
    item->LoadXML(*child, group, topLevel);
    // Read before Add, which can give a new uid to an item without one.
    const bool named = !item->GetUID().empty();
    if (item->IsObsolete() || !Add(item)) {
      JxDestroyUIItem(item);
      continue;
    }
    if (group) {
      // A uid given here must not be one the file gives another item.
      if (!named)
        group->DeduplicateLoadedUID(CJxUIGroupImpl::kToolbarItems, item, GetCollectionPrefix(), false);
      // The widget's name follows the uid the toolbar ends up with.
      if (topLevel)
        item->SetObjectName(group->GetId() + CJxString(L"_") + item->GetUID());
    }
  }
  return true;
}

bool CJxUIToolbarItemCollectionImpl::SaveXML(CJxUIXmlElement& element, bool topLevel)
{
  for (CJxUIToolbarItemImpl* item : m_items)
    item->SaveXML(element, topLevel);
  return true;
}
