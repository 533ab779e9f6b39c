// Toolbars and toolbar buttons as add-ins see them: names, enabling,
// visibility through the toolbar's widget, inserting buttons and writing a
// toolbar's place into the position file.
#include "vqToolbarItem_o.h"
#include "vqApplication_o.h"
#include "vqUiText.h"
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <QAction>
#include <QDomDocument>
#include <QDomElement>
#include <QToolBar>

namespace {

// Null when the system services or their UI manager cannot be had, so callers check the result
// before they use it.
CJxUI* uiManager()
{
  CJxSystemServices* hub = GetJxSystemServices();
  return hub ? hub->GetJxUI() : nullptr;
}

// Without an application object nothing counts as blocked.
bool uiBlocked()
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  return app && app->GetIsUIBlocked();
}

// Skips the redraw while the application reports its UI as blocked. put_Name() does not come
// through here and updates the UI even then.
void refresh()
{
  CJxUI* ui = uiManager();
  if (ui && !uiBlocked())
    ui->Update(false);
}

// A disabled button carries a leading "~" in its name; separators are left
// alone. True when the name changed.
bool enableButton(CJxUIToolbarItem* item, bool enabled)
{
  if (!item || item->IsSeparator())
    return false;
  const QString name = vqUiText(item->GetName());
  const bool disabled = name.startsWith(QLatin1Char('~'));
  // Already in the wanted state, so the name stays as it is. Without this test a second disabling
  // would turn "~Open" into "~~Open", and one enabling would no longer undo it.
  if (enabled == !disabled)
    return false;
  item->SetName(enabled ? name.mid(1) : QLatin1Char('~') + name);
  return true;
}

// The first toolbar below collection (or the collection's own items) that
// holds item, searched among the toolbars that carry the add-in's id.
CJxUIToolbarItemCollection* holderOf(CJxUIToolbarItemCollection* collection, CJxUIToolbarItem* item)
{
  if (!collection)
    return nullptr;
  // The collection itself is asked before its items are descended into. The recursion ends at
  // items whose child collection is null.
  if (collection->Has(item))
    return collection;
  for (unsigned i = 0; i < collection->GetCount(); ++i) {
    CJxUIToolbarItem* child = collection->GetItem(i);
    if (CJxUIToolbarItemCollection* found = child ? holderOf(child->GetChildren(), item) : nullptr)
      return found;
  }
  return nullptr;
}

// Sets the attribute unless it holds the value already; true when it
// changed. An unchanged place leaves the document as it was written.
bool updateAttribute(QDomElement& element, QString const& name, QString const& value)
{
  // The null test tells a missing attribute from one that holds an empty text; only the latter can
  // already equal the value.
  const QDomAttr held = element.attributeNode(name);
  if (!held.isNull() && held.value() == value)
    return false;
  element.setAttribute(name, value);
  return true;
}

// Integer form of the same rule: the document is touched only when the stored text differs from
// the decimal form of value.
bool updateAttribute(QDomElement& element, QString const& name, int value)
{
  // Compared in decimal on the stack: the text is made only for a change.
  char16_t digits[12];
  // Digits are filled in from the end of the buffer. For -45, '5' goes to index 11, '4' to 10 and
  // '-' to 9, so the compared text is the 3 characters from at. The longest int, -2147483648,
  // needs 11.
  int at = 12;
  // Negated as unsigned, because the smallest int has no positive int counterpart and negating it
  // as a signed number would overflow.
  unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  // The body runs at least once, so 0 gives the text "0" and not an empty one.
  do {
    digits[--at] = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0)
    digits[--at] = u'-';
  const QDomAttr held = element.attributeNode(name);
  if (!held.isNull() && QStringView(held.value()) == QStringView(digits + at, 12 - at))
    return false;
  element.setAttribute(name, value);
  return true;
}

} // namespace

// One object serves as both toolbar and toolbar item. Each base keeps a type of its own, hence the
// two qualified calls.
vqToolbarItem_o::vqToolbarItem_o(CJxUIToolbarItem* item)
  : m_pItem(item)
{
  vqToolbar::setVqType(vqToolbarType);
  vqToolbarItem::setVqType(vqToolbarItemType);
}

// Children, a widget or a missing parent each make the item a toolbar. A plain button inside a
// toolbar has a parent, no children and no widget, so it is none; a nested item with buttons of
// its own counts as one.
bool vqToolbarItem_o::isToolbar() const
{
  if (!m_pItem)
    return false;
  // A toolbar without buttons yet is still one: it stands in no toolbar,
  // and the host may have made its widget.
  CJxUIToolbarItemCollection* children = m_pItem->GetChildren();
  return (children && children->GetCount() > 0) || m_pQToolBar || !m_pItem->GetParent();
}

// As soon as one side has a widget only the widgets are compared, so a toolbar with a widget
// differs from one without. A null or foreign object is never the same.
int vqToolbarItem_o::IsSame(vqToolbar* other)
{
  auto* o = dynamic_cast<vqToolbarItem_o*>(other);
  if (!o)
    return 0;
  if (m_pQToolBar || o->m_pQToolBar)
    return o->m_pQToolBar == m_pQToolBar;
  // Before the host has built the widget the toolbar is its UI item.
  return m_pItem && o->m_pItem == m_pItem;
}

// Compares the UI items alone. Two objects that have both lost their item are not the same.
int vqToolbarItem_o::IsSame(vqToolbarItem* other)
{
  auto* o = dynamic_cast<vqToolbarItem_o*>(other);
  return o && m_pItem && o->m_pItem == m_pItem;
}

int vqToolbarItem_o::GetType(vqToolbarItemType_e* type)
{
  if (!type || !m_pItem)
    return 0;
  *type = m_type;
  return 1;
}

// Needs no UI item, unlike the other getters here, because the id is kept in this object.
int vqToolbarItem_o::GetApiID(QString* id)
{
  if (!id)
    return 0;
  *id = m_apiId;
  return 1;
}

int vqToolbarItem_o::get_Name(QString* name)
{
  if (!name || !m_pItem)
    return 0;
  *name = vqUiText(m_pItem->GetName());
  return 1;
}

// The item is renamed before the UI manager is looked up, so a result of 0 for a missing manager
// still leaves the new name in place.
int vqToolbarItem_o::put_Name(QString const& name)
{
  if (!m_pItem)
    return 0;
  m_pItem->SetName(name);
  CJxUI* ui = uiManager();
  if (!ui)
    return 0;
  ui->Update(false);
  return 1;
}

int vqToolbarItem_o::get_Enabled(bool* enabled)
{
  if (!enabled || !m_pItem)
    return 0;
  *enabled = m_bEnabled;
  return 1;
}

// For a toolbar the state is handed down to its children by recursion, so nested toolbars are
// covered too; for a button it becomes the "~" mark in the name. m_bEnabled is set in both cases
// and is what get_Enabled() reports.
int vqToolbarItem_o::put_Enabled(bool enabled)
{
  if (!m_pItem)
    return 0;
  m_bEnabled = enabled;
  if (isToolbar()) {
    vqApplication_o* app = vqApplication_o::GetVqApplication();
    if (app)
      app->addinLoadingStarted();
    CJxUIToolbarItemCollection* children = m_pItem->GetChildren();
    // The lookup is told not to make objects, so only children that already have an API object are
    // reached; the others keep their state.
    for (unsigned i = 0; i < children->GetCount(); ++i)
      if (vqToolbarItem_o* child = vqApplication_o::FindToolbarItem(children->GetItem(i), false))
        child->put_Enabled(enabled);
    // Closes what addinLoadingStarted() opened before the loop; the two calls must stay paired.
    if (app)
      app->addinLoadingFinished();
    return 1;
  }
  if (enableButton(m_pItem, enabled))
    refresh();
  return 1;
}

// Finds the button's action by position: the parent's child with index i is taken to be action i
// of the parent's widget. The result is null until the parent has both an API object and a widget.
QAction* vqToolbarItem_o::GetQAction() const
{
  CJxUIToolbarItem* parent = m_pItem ? m_pItem->GetParent() : nullptr;
  vqToolbarItem_o* parentObject = vqApplication_o::FindToolbarItem(parent, false);
  if (!parentObject || !parentObject->m_pQToolBar || !parent->GetChildren())
    return nullptr;
  CJxUIToolbarItemCollection* siblings = parent->GetChildren();
  for (unsigned i = 0; i < siblings->GetCount(); ++i)
    if (siblings->GetItem(i) == m_pItem) {
      // The widget can hold fewer actions than the model has items, so the index is checked before
      // use.
      const QList<QAction*> actions = parentObject->m_pQToolBar->actions();
      return int(i) < actions.size() ? actions.at(int(i)) : nullptr;
    }
  return nullptr;
}

// A toolbar answers from its UI item, but only once it has a widget; a button answers from its
// action. Before that the call fails and *visible is left alone.
int vqToolbarItem_o::get_Visible(bool* visible)
{
  if (!visible || !m_pItem)
    return 0;
  if (isToolbar()) {
    if (!m_pQToolBar)
      return 0;
    *visible = m_pItem->IsVisible();
    return 1;
  }
  QAction* action = GetQAction();
  if (!action)
    return 0;
  *visible = action->isVisible();
  return 1;
}

// The UI item is changed first and the widget or action after it. A result of 0 for a missing
// widget or action therefore still leaves the new visibility in the UI model.
int vqToolbarItem_o::put_Visible(bool visible)
{
  if (!m_pItem)
    return 0;
  m_pItem->SetVisible(visible);
  if (isToolbar()) {
    if (!m_pQToolBar)
      return 0;
    m_pQToolBar->setVisible(visible);
    return 1;
  }
  QAction* action = GetQAction();
  if (!action)
    return 0;
  action->setVisible(visible);
  return 1;
}

// Fills the list in the order of the UI children and makes API objects where there are none yet. A
// toolbar without a child collection gives an empty list and success.
int vqToolbarItem_o::GetToolbarItems(QList<vqToolbarItem*>* items)
{
  if (!items || !m_pItem)
    return 0;
  items->clear();
  CJxUIToolbarItemCollection* children = m_pItem->GetChildren();
  if (!children)
    return 1;
  for (unsigned i = 0; i < children->GetCount(); ++i) {
    CJxUIToolbarItem* child = children->GetItem(i);
    // Stops with failure, and the list then holds the children that came before the empty one.
    if (!child)
      return 0;
    vqToolbarItem_o* object = vqApplication_o::FindToolbarItem(child, true);
    // Children take over the toolbar's UI state because Remove() picks the group to search by it.
    object->SetUiState(m_uiState);
    items->append(object);
  }
  return 1;
}

// Returns the add-in's existing button when one with the same name and id is there, otherwise
// makes a new one. position counts from 1. *item is written only on success.
int vqToolbarItem_o::InsertToolbarItem(QString const& apiUuid, vqToolbarItemType_e type, long position,
                                       QString const& name, QString const& userCmdId, vqToolbarItem** item)
{
  if (!item || !m_pItem || position < 1)
    return 0;
  // A button carries the add-in's id as it was given; the same UUID in other
  // letters or without braces is another id and makes another button.
  const QString& uuid = apiUuid;
  CJxUIToolbarItemCollection* children = m_pItem->GetChildren();
  if (children) {
    for (unsigned i = 0; i < children->GetCount(); ++i) {
      CJxUIToolbarItem* child = children->GetItem(i);
      // Separators are told apart by place: one is reused only at the asked position, so position
      // 3 looks at index 2 alone. Buttons are matched wherever they stand.
      if (!child || (type == vqToolBarItemType_Separator && long(i) != position - 1))
        continue;
      if (vqUiText(child->GetName()) != name)
        continue;
      vqToolbarItem_o* object = vqApplication_o::FindToolbarItem(child, false);
      // The name alone is not enough, since a button of the same name may belong to the host or to
      // another add-in.
      if (object && object->m_apiId == uuid) {
        *item = object;
        return 1;
      }
    }
  }
  CJxUI* ui = uiManager();
  if (!ui || !children)
    return 0;
  CJxUIToolbarItem* created = ui->CreateRuntimeToolbarItem(CJxUI::kToolbarButton);
  if (!created)
    return 0;
  // Index of the item that the new one follows. Position 3 gives 1, so the new item lands at index
  // 2. With 3 children, position 5 gives 3, which is past the last index, and the item is
  // appended.
  const long after = position - 2;
  if (position == 1 || after >= long(children->GetCount()))
    children->Add(created);
  else
    children->InsertAfter(children->GetItem(unsigned(after)), created);
  if (type == vqToolBarItemType_Separator) {
    created->SetToSeparator();
  } else {
    created->SetName(name);
    CJxUIItemDefinition* definition = vqApplication_o::GetItemDefinition(userCmdId);
    // An unknown command undoes the insertion. The item leaves the collection before it is
    // destroyed, and no API object has been made for it at this point.
    if (!definition) {
      children->Remove(created);
      ui->DestroyRuntimeToolbarItem(created);
      return 0;
    }
    created->SetDefinition(definition);
  }
  vqToolbarItem_o* object = vqApplication_o::FindToolbarItem(created, true);
  // The id and the UI state must be set, as later calls of InsertToolbarItem() match by the id and
  // Remove() finds the group through both.
  object->SetVqApiUuid(uuid);
  object->SetVqToolbarType(type);
  object->SetUiState(m_uiState);
  refresh();
  *item = object;
  return 1;
}

// Takes the item out of the collection that really holds it, searched from the toolbars of the
// start-up group for frame items and of the add-in's runtime group otherwise. Nothing changes when
// the item is not found there.
int vqToolbarItem_o::Remove()
{
  CJxUI* ui = uiManager();
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!m_pItem || !ui || !app)
    return 0;
  // The add-in's group is known by its normalised UUID, whatever text the
  // button was given.
  CJxUIGroup* group = m_uiState == vqUIState_Frame ? ui->GetStartUpGroup()
                                                   : app->GetRuntimeUiGroup(vqApplication_o::FixUuid(m_apiId));
  CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
  CJxUIToolbarItemCollection* holder = holderOf(toolbars, m_pItem);
  if (!holder)
    return 0;
  holder->Remove(m_pItem);
  // The application drops this object last; refresh() after it is a free function and uses no
  // member.
  app->RemoveToolbar(this);
  refresh();
  return 1;
}

// Index over the toolbar elements below owner, which spares a search of the document for each
// saved toolbar. m_elements keeps document order, m_first maps a UID to its lowest index, and
// m_withoutUid holds the indices of elements without a UID.
vqToolbarElementIndex::vqToolbarElementIndex(QDomElement const& owner)
{
  // This takes in descendants at every depth, not just direct children.
  const QDomNodeList toolbars = owner.elementsByTagName(QStringLiteral("toolbar"));
  const int count = toolbars.count();
  m_elements.reserve(count);
  for (int i = 0; i < count; ++i)
    note(toolbars.at(i).toElement());
}

// Gives the earliest element that either carries name as its UID or has no UID at all. With UIDs
// "A", none and "B" at indices 0, 1 and 2, find("B") compares 2 with 1 and returns element 1. A
// null element means none fits.
QDomElement vqToolbarElementIndex::find(QString const& name) const
{
  int best = m_first.value(name, -1);
  if (!m_withoutUid.empty() && (best < 0 || *m_withoutUid.begin() < best))
    best = *m_withoutUid.begin();
  return best < 0 ? QDomElement() : m_elements.at(best);
}

// Must be called after an element is added or gets its UID, or later find() calls work with old
// data.
void vqToolbarElementIndex::note(QDomElement const& element)
{
  if (element.hasAttribute(QStringLiteral("UID"))) {
    const int known = m_first.value(element.attribute(QStringLiteral("UID")), -1);
    // Comparing DOM elements asks whether they are the same node, not whether their contents are
    // equal.
    if (known >= 0 && m_elements.at(known) == element)
      return;
  }
  // Starts at the last entry, so this checks only the element appended most recently.
  int at = m_elements.indexOf(element, qMax(0, m_elements.size() - 1));
  if (at < 0) {
    // Known elements only change their UID; look for it among those
    // without one before taking it for a new one.
    for (int i : m_withoutUid)
      if (m_elements.at(i) == element) {
        at = i;
        break;
      }
  }
  if (at < 0) {
    at = m_elements.size();
    m_elements.append(element);
  }
  if (!element.hasAttribute(QStringLiteral("UID"))) {
    m_withoutUid.insert(at);
    return;
  }
  // An element that has just received its UID must leave this set, or find() would go on offering
  // it for other names.
  m_withoutUid.erase(at);
  const QString uid = element.attribute(QStringLiteral("UID"));
  // With duplicate UIDs the lowest index wins, in whatever order the elements are noted.
  auto first = m_first.find(uid);
  if (first == m_first.end())
    m_first.insert(uid, at);
  else if (at < *first)
    *first = at;
}

// For a single toolbar. When several are saved, build one index and pass it to the other overload,
// as this one scans the document on each call.
bool vqToolbarItem_o::SaveVqToolbarPosition(QDomElement& owner)
{
  vqToolbarElementIndex index(owner);
  return SaveVqToolbarPosition(owner, index);
}

// Updates the toolbar's element or appends a new one, and returns true only if the document
// changed, so a caller can tell whether there is anything to write.
bool vqToolbarItem_o::SaveVqToolbarPosition(QDomElement& owner, vqToolbarElementIndex& index)
{
  if (!m_pItem)
    return false;
  const QString name = vqUiText(m_pItem->GetName());
  QDomElement element = index.find(name);
  bool changed = false;
  if (element.isNull()) {
    element = owner.ownerDocument().createElement(QStringLiteral("toolbar"));
    owner.appendChild(element);
    changed = true;
  }
  // The attribute holds the toolbar's name, the same text that find() is asked for; the item's own
  // UID only decides whether it is written.
  if (!m_pItem->GetUID().empty())
    changed |= updateAttribute(element, QStringLiteral("UID"), name);
  // Comes after the UID is set, so the index files the element under its final UID.
  index.note(element);
  changed |= updateAttribute(element, QStringLiteral("orientation"), int(m_pItem->GetOrientation()));
  changed |= updateAttribute(element, QStringLiteral("name"), name);
  // A toolbar without a recorded state gets no new attribute, and one already in the file stays as
  // it is.
  auto state = vqApplication_o::m_ToolbarStates.constFind(name);
  if (state != vqApplication_o::m_ToolbarStates.constEnd())
    changed |= updateAttribute(element, QStringLiteral("on_by_default"), *state ? 1 : 0);
  changed |= updateAttribute(element, QStringLiteral("def_x_location"), m_pItem->GetDefXLocation());
  changed |= updateAttribute(element, QStringLiteral("def_y_location"), m_pItem->GetDefYLocation());
  changed |= updateAttribute(element, QStringLiteral("rows"), m_pItem->GetRows());
  changed |= updateAttribute(element, QStringLiteral("dock_row"), m_pItem->GetDockRow());
  changed |= updateAttribute(element, QStringLiteral("dock_column"), m_pItem->GetDockColumn());
  changed |= updateAttribute(element, QStringLiteral("is_in_matrix"), m_pItem->IsInMatrixToolbar() ? 1 : 0);
  changed |= updateAttribute(element, QStringLiteral("matrix_index"), m_pItem->GetMatrixToolbarIndex());
  return changed;
}
