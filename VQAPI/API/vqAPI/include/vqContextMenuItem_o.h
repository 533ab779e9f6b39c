#pragma once
// vqContextMenuItem_o: an add-in's entry of the context menus (type id
// 112): for every default context menu, for the objects of one API type or
// while one command runs. Its helper, a UI context registered with the UI
// manager, hands the entry's menu item to the menu being built.
#include <vqContextMenuItem_d.h>
#include <CJxString.h>
#include <CJxUIContext.h>
#include <QStringList>

class CJxUIMenuItem;

class vqContextMenuItemHelper : public CJxUIContext
{
public:
  // The menu item by type: a named menu, a separator, or an entry of the
  // first group's definition of that id (none without one).
  vqContextMenuItemHelper(vqMenuItemType_e type, QString const& name, QString const& userCommandId);
  // Destroys the menu item.
  ~vqContextMenuItemHelper() override;
  void OnCommand(const CJxUIItemDefinition*) override {}
  CJxUIMenuItem* GetMenuContext(const CJxString&, const OdArray<OdDbObjectId>&) override { return m_pItem; }
  void OnUpdateMenu() override {}
  CJxUIMenuItem* menuItem() const { return m_pItem; }

private:
  CJxUIMenuItem* m_pItem = nullptr;
};

class vqContextMenuItem_o : public vqContextMenuItem_d
{
public:
  vqContextMenuItem_o(QString const& apiId, vqMenuItemType_e type, QString const& name,
                      QString const& userCommandId, vqContextMenuType_e contextType, vqObjectType_e objectType,
                      QString const& commandName);
  ~vqContextMenuItem_o() override;
  vqContextMenuItem_o(vqContextMenuItem_o const&) = delete;
  vqContextMenuItem_o& operator=(vqContextMenuItem_o const&) = delete;

  int IsSame(vqContextMenuItem* other) override;
  int GetID(QString* id) override;
  int GetType(vqMenuItemType_e* type) override;
  int GetContextType(vqContextMenuType_e* type) override;
  int GetObjectType(vqObjectType_e* type) override;
  int GetCommand(QString* name) override;
  // Removes the entry with its sub-entries; the object is gone afterwards.
  int Remove() override;
  int GetApiID(QString* id) override;
  int InsertMenuItem(QString const& apiUuid, vqMenuItemType_e type, long position, QString const& name,
                     QString const& userCommandId, vqContextMenuItem** item) override;
  int GetMenuItems(QList<vqContextMenuItem*>* items) override;
  int get_Name(QString* name) override;
  int put_Name(QString const& name) override;
  int get_Enabled(bool* enabled) override;
  int put_Enabled(bool enabled) override;

  QString GetVqApiUuid() const { return m_apiId.toQString(); }
  void SetApiUuid(QString const& id) { m_apiId = CJxString(id); }
  bool is_same(CJxUIMenuItem* item) const { return item && item == m_pItem; }
  CJxUIMenuItem* uiItem() const { return m_pItem; }
  vqContextMenuItemHelper* helper() const { return m_pHelper; }
  CJxUIMenuItem* parentUiItem() const { return m_pParentItem; }
  void setParentUiItem(CJxUIMenuItem* item) { m_pParentItem = item; }
  // The names the object type's entries are kept under with the UI manager:
  // the DXF names of its kit classes, in order, each once; empty for none.
  static QStringList getObjectTypeStrings(vqObjectType_e type);

private:
  CJxString m_apiId;
  CJxString m_commandName;
  vqContextMenuType_e m_contextType;
  vqObjectType_e m_objectType;
  // Made as a sub-menu: it is one while it still has no entries.
  bool m_madeAsMenu;
  CJxUIMenuItem* m_pItem = nullptr;
  vqContextMenuItemHelper* m_pHelper = nullptr;
  CJxUIMenuItem* m_pParentItem = nullptr;
};
