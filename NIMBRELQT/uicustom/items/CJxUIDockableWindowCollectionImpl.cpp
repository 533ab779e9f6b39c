/*
 * Keeps one owned list of dockable window entries, identified by object name, and matches them
 * with the main frame's live dock widgets. LoadXML makes entries from a file, and Synchronize then
 * attaches the widgets to them and makes entries for docks that have none. State updates and
 * saving are passed on to the entries in list order. CreateDiff and ApplyDiff exchange changed,
 * added and removed records keyed by the same object name.
 */
#include "CJxUIDockableWindowCollectionImpl.h"
#include "JxUIManager.h"
#include <CJxDockWidget.h>
#include <CJxMainFrame.h>
#include "CJxUIDockableWindowImpl.h"
#include "CJxUIXmlElement.h"
#include <algorithm>

namespace {
// The key of diff records; the "window" elements that LoadXML reads spell theirs "object_name".
const QString kObjectName = QStringLiteral("objectname");
}

CJxUIDockableWindowCollectionImpl::~CJxUIDockableWindowCollectionImpl()
{
  for (CJxUIDockableWindowImpl* entry : m_items)
    delete entry;
}

CJxUIDockableWindow* CJxUIDockableWindowCollectionImpl::GetItem(unsigned int index) const { return GetItemImpl(index); }

CJxUIDockableWindowImpl* CJxUIDockableWindowCollectionImpl::GetItemImpl(unsigned int index) const
{
  return index < m_items.size() ? m_items[index] : nullptr;
}

void CJxUIDockableWindowCollectionImpl::UpdateCurrentState()
{
  for (CJxUIDockableWindowImpl* entry : m_items)
    entry->UpdateCurrentState();
}

CJxUIDockableWindowImpl* CJxUIDockableWindowCollectionImpl::GetByObjectName(const CJxString& objectName) const
{
  for (CJxUIDockableWindowImpl* entry : m_items)
    if (entry->GetObjectName() == objectName)
      return entry;
  return nullptr;
}

bool CJxUIDockableWindowCollectionImpl::Add(CJxUIDockableWindow* entry)
{
  // The list owns what it takes and its destructor deletes each pointer, so an entry must be added
  // just once. Null or an entry of another class is ignored, and the result is still true.
  if (auto* impl = dynamic_cast<CJxUIDockableWindowImpl*>(entry))
    m_items.push_back(impl);
  return true;
}

bool CJxUIDockableWindowCollectionImpl::LoadXML(const CJxUIXmlElement& element)
{
  // Appends without looking for an entry of the same name. Run after Synchronize, it could
  // therefore put a second entry beside one made for a dock, and GetByObjectName would find the
  // earlier one.
  for (const CJxUIXmlElement* window : element.GetChildElements(QStringLiteral("window"))) {
    const CJxString objectName(window->GetAttribute(QStringLiteral("object_name")));
    auto* entry = new CJxUIDockableWindowImpl(objectName);
    entry->LoadXML(*window, objectName, false);
    m_items.push_back(entry);
  }
  return true;
}

bool CJxUIDockableWindowCollectionImpl::SaveXML(CJxUIXmlElement& element)
{
  for (CJxUIDockableWindowImpl* entry : m_items)
    entry->SaveXML(element, false);
  return true;
}

void CJxUIDockableWindowCollectionImpl::Synchronize()
{
  CJxMainFrame* window = JxGetMainFrame();
  if (!window)
    return;
  // Entries whose dock is not in this list are kept as they are, so settings read for a window
  // that does not exist yet are not lost.
  for (CJxDockWidget* dock : window->GetDockWidgetList()) {
    if (!dock)
      continue;
    if (CJxUIDockableWindowImpl* entry = GetByObjectName(dock->GetObjectName()))
      entry->SetWidget(dock);
    else
      m_items.push_back(new CJxUIDockableWindowImpl(dock));
  }
}

bool CJxUIDockableWindowCollectionImpl::CreateDiff(CJxUIXmlElement& parent, CJxUIDockableWindowCollectionImpl* base)
{
  // A copy of the base list from which paired entries are struck; the rest become removed records.
  // Without a base every entry is written as added.
  OdArray<CJxUIDockableWindowImpl*> unmatched;
  if (base)
    unmatched = base->m_items;
  for (CJxUIDockableWindowImpl* entry : m_items) {
    CJxUIDockableWindowImpl* held = base ? base->GetByObjectName(entry->GetObjectName()) : nullptr;
    if (held) {
      // Attached to the parent before it is filled, then taken out if the entry reports no
      // difference.
      CJxUIXmlElement* changed = parent.AppendElement(QStringLiteral("changed"));
      changed->SetAttribute(kObjectName, entry->GetObjectName().toQString());
      if (!entry->CreateDiff(*changed, held))
        parent.TakeChild(changed);
      auto left = std::find(unmatched.begin(), unmatched.end(), held);
      if (left != unmatched.end())
        unmatched.erase(left);
    } else {
      CJxUIXmlElement* added = parent.AppendElement(QStringLiteral("added"));
      added->SetAttribute(kObjectName, entry->GetObjectName().toQString());
      entry->SaveXML(*added, false);
    }
  }
  for (CJxUIDockableWindowImpl* entry : unmatched)
    parent.AppendElement(QStringLiteral("removed"))->SetAttribute(kObjectName, entry->GetObjectName().toQString());
  // Tells whether the parent holds any record, so the caller should pass an element without
  // children if the result is to mean that something differs.
  return parent.HasChildren();
}

void CJxUIDockableWindowCollectionImpl::ApplyDiff(const CJxUIXmlElement& element)
{
  for (const CJxUIXmlElement* record : element.GetChildElements(QStringLiteral("removed")))
    if (CJxUIDockableWindowImpl* entry = GetByObjectName(CJxString(record->GetAttribute(kObjectName)))) {
      // The entry came from this list, so the search succeeds. It is unlinked before the delete so
      // that no dangling pointer stays for later lookups.
      m_items.erase(std::find(m_items.begin(), m_items.end(), entry));
      delete entry;
    }
  for (const CJxUIXmlElement* record : element.GetChildElements(QStringLiteral("changed")))
    if (CJxUIDockableWindowImpl* entry = GetByObjectName(CJxString(record->GetAttribute(kObjectName))))
      entry->ApplyDiff(*record);
  for (const CJxUIXmlElement* record : element.GetChildElements(QStringLiteral("added"))) {
    const CJxString objectName(record->GetAttribute(kObjectName));
    // The name comes from the record itself, so an entry is made even when the record has no
    // "window" element to read.
    auto* entry = new CJxUIDockableWindowImpl(objectName);
    if (const CJxUIXmlElement* window = record->GetFirstChildElement(QStringLiteral("window")))
      entry->LoadXML(*window, objectName, false);
    m_items.push_back(entry);
  }
}
