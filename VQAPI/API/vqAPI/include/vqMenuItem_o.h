#pragma once
// vqMenuItem_o: a menu or menu entry of the user interface as add-ins see
// it (type id 17), one per UI menu item, kept in the application's
// registry; vqUIUtility: what menu and toolbar objects share.
#include <vqMenuItem_d.h>
#include <CJxString.h>
#include <QString>

class CJxUIMenuItem;
class CJxUIMenuItemCollection;

namespace vqUIUtility {
// A disabled item's name starts with "~": enabling takes one off, disabling
// puts one on unless it is there. False, and nothing changed, for a
// separator.
template <class T>
bool EnableJxUIItem(T* item, bool enable)
{
  if (!item || item->IsSeparator())
    return false;
  QString name = item->GetName().toQString();
  const bool disabled = name.startsWith(QLatin1Char('~'));
  if (enable && disabled)
    name.remove(0, 1);
  else if (!enable && !disabled)
    name.prepend(QLatin1Char('~'));
  item->SetName(CJxString(name));
  return true;
}

// Inserts the item as entry number position (from 1) of the collection;
// past the end it goes in front.
bool InsertAtPosition(CJxUIMenuItemCollection* collection, long position, CJxUIMenuItem* item);

// The kind of a menu item: a separator; a menu when it is one of the menu
// bar, was made as a menu or holds entries; a user-command entry otherwise.
vqMenuItemType_e MenuItemKind(CJxUIMenuItem* item, bool madeAsMenu);
} // namespace vqUIUtility

class vqMenuItem_o : public vqMenuItem_d
{
public:
  explicit vqMenuItem_o(CJxUIMenuItem* item);

  int IsSame(vqMenuItem* other) override;
  int GetType(vqMenuItemType_e* type) override;
  int GetMenuItems(QList<vqMenuItem*>* items) override;
  int InsertMenuItem(QString const& apiUuid, vqMenuItemType_e type, long position, QString const& name,
                     QString const& userCommandId, vqMenuItem** item) override;
  int get_Name(QString* name) override;
  int put_Name(QString const& name) override;
  int GetID(QString* id) override;
  int get_Enabled(bool* enabled) override;
  int put_Enabled(bool enabled) override;
  // Removes the menu with its entries; the object is gone afterwards.
  int Remove() override;
  int GetApiID(QString* id) override;

  CJxUIMenuItem* uiItem() const { return m_pItem; }
  // The UI model destroyed the item.
  void clearUiItem() { m_pItem = nullptr; }
  QString GetVqApiUuid() const { return m_apiId.toQString(); }
  void SetApiUuid(QString const& id) { m_apiId = CJxString(id); }
  vqUIState_e GetVqUIState() const { return m_state; }
  void SetVqUIState(vqUIState_e state) { m_state = state; }
  void SetVqEnabled(bool enabled) { m_enabled = enabled; }
  bool GetVqEnabled() const { return m_enabled; }

private:
  CJxString m_apiId;
  vqUIState_e m_state = vqUIState_e(1);
  bool m_enabled = true;
  // Inserted as a sub-menu: it is one while it still has no entries.
  bool m_madeAsMenu = false;
  CJxUIMenuItem* m_pItem;
};
