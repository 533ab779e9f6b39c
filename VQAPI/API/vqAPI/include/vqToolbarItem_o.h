#pragma once
// vqToolbarItem_o: a toolbar (type id 18) or a toolbar button (type id 19)
// of the user-interface model as add-ins see it. One object carries both
// faces; at each call the UI item's children tell a toolbar from a button.
// The objects live in vqApplication_o::m_ToolbarItems.
#include <vqToolbarItem_d.h>
#include <vqToolbar_d.h>
#include <QDomElement>
#include <QHash>
#include <QString>
#include <QVector>
#include <set>

class CJxUIToolbarItem;
class QAction;
class QToolBar;

// The "toolbar" elements below one owner element of the position file, in
// document order, found by UID: writing many toolbars into one owner looks
// each up once instead of walking the owner again.
class vqToolbarElementIndex
{
public:
  explicit vqToolbarElementIndex(QDomElement const& owner);
  // The first element whose UID is name or that has no UID; null if none.
  QDomElement find(QString const& name) const;
  // An element appended to the owner, or one that received a UID.
  void note(QDomElement const& element);

private:
  QVector<QDomElement> m_elements;
  QHash<QString, int> m_first;
  std::set<int> m_withoutUid;
};

class vqToolbarItem_o : public vqToolbar_d, public vqToolbarItem_d
{
public:
  explicit vqToolbarItem_o(CJxUIToolbarItem* item);

  // vqToolbar
  int IsSame(vqToolbar* other) override;
  int GetToolbarItems(QList<vqToolbarItem*>* items) override;
  int InsertToolbarItem(QString const& apiUuid, vqToolbarItemType_e type, long position, QString const& name,
                        QString const& userCmdId, vqToolbarItem** item) override;
  int Remove() override;
  int GetApiID(QString* id) override;
  int get_Name(QString* name) override;
  int put_Name(QString const& name) override;
  int get_Visible(bool* visible) override;
  int put_Visible(bool visible) override;
  // vqToolbarItem
  int IsSame(vqToolbarItem* other) override;
  int GetType(vqToolbarItemType_e* type) override;
  int get_Enabled(bool* enabled) override;
  int put_Enabled(bool enabled) override;

  CJxUIToolbarItem* GetUIItem() const { return m_pItem; }
  void SetUIItem(CJxUIToolbarItem* item) { m_pItem = item; }
  QToolBar* GetQToolBar() const { return m_pQToolBar; }
  void SetQToolBar(QToolBar* toolbar) { m_pQToolBar = toolbar; }
  vqUIState_e GetUiState() const { return m_uiState; }
  void SetUiState(vqUIState_e state) { m_uiState = state; }
  void SetVqToolbarType(vqToolbarItemType_e type) { m_type = type; }
  bool GetVqEnabled() const { return m_bEnabled; }
  void SetVqEnabled(bool enabled) { m_bEnabled = enabled; }
  QString const& GetVqApiUuid() const { return m_apiId; }
  void SetVqApiUuid(QString const& uuid) { m_apiId = uuid; }
  bool is_same(QToolBar* toolbar) const { return toolbar && toolbar == m_pQToolBar; }
  bool is_same(CJxUIToolbarItem* item) const { return item && item == m_pItem; }
  // Writes this toolbar's "toolbar" element below the owner element of the
  // position file; true when the element was made or any value changed.
  bool SaveVqToolbarPosition(QDomElement& owner);
  bool SaveVqToolbarPosition(QDomElement& owner, vqToolbarElementIndex& index);

private:
  bool isToolbar() const;
  // The action of a button in its toolbar's widget; null when unknown.
  QAction* GetQAction() const;

  vqToolbarItemType_e m_type = vqToolbarItemType_e(0);
  QString m_apiId;
  bool m_bEnabled = true;
  vqUIState_e m_uiState = vqUIState_Frame;
  CJxUIToolbarItem* m_pItem = nullptr;
  QToolBar* m_pQToolBar = nullptr;
};
