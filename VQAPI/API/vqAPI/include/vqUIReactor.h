#pragma once
// The listener of the user-interface manager. It builds the API's own
// entries once (Add-Ins..., Load application... and the Macro submenu of
// the Tools menu, the two help entries and the Macro toolbar in a run-time
// group of its own), merges the entries into the Tools and Help menus each
// time they are about to show, and keeps the API's menu, toolbar and
// user-command objects in step with the model: a destroyed item or
// definition leaves its objects without a UI item, a new toolbar widget
// reaches the add-in's toolbar object, and a toolbar shown or hidden
// updates its recorded state.
#include <CJxUIReactor.h>
#include <QList>
#include <QString>

class CJxUIGroup;
class CJxUIItemDefinition;
class CJxUIMenuItemCollection;
class QDomElement;

class vqUIReactor : public CJxUIReactor
{
public:
  vqUIReactor();

  void CreateVqUIElements();
  void DeleteVqUIElements();
  void SaveMacroRecordingToolbar();
  bool LoadMacroRecordingToolbar(CJxUIToolbarItem* toolbar);
  // True when the macro toolbar's element changed.
  bool SaveToolbarPositionToBaseGroup(QDomElement& element);
  CJxUIToolbarItem* macroToolbar() const { return m_pMacroToolbar; }

  void OnToolbarItemAboutToDestroy(CJxUIToolbarItem* item) override;
  void OnItemDefinitionAboutToDestroy(CJxUIItemDefinition* definition) override;
  void OnMenuItemAboutToDestroy(CJxUIMenuItem* item) override;
  void OnToolbarVisibilityChanged(CJxUIToolbarItem* item, bool visible) override;
  void OnToolbarWidgetCreated(CJxUIToolbarItem* item, QToolBar* toolbar) override;
  void OnSubMenuAboutToShow(CJxUIMenuItem* menu) override;

  // The add-in id under which the macro toolbar's place is stored.
  static char const* const MacroUuid;
  // Merges the items after the entry whose definition is the anchor; without
  // the anchor at the beginning or the end. Nothing held already is added.
  static void AddVQAPIMenus(CJxUIMenuItemCollection* collection, QList<CJxUIMenuItem*> const& items,
                            QString const& anchor, bool atBeginning);

private:
  CJxUIMenuItem* m_pToolsSeparator = nullptr;
  CJxUIMenuItem* m_pAddInsItem = nullptr;
  CJxUIMenuItem* m_pLoadApplicationItem = nullptr;
  CJxUIMenuItem* m_pMacroMenu = nullptr;
  CJxUIMenuItem* m_pRecordMenuItem = nullptr;
  CJxUIMenuItem* m_pStopMenuItem = nullptr;
  CJxUIGroup* m_pMacroGroup = nullptr;
  CJxUIToolbarItem* m_pRecordButton = nullptr;
  CJxUIToolbarItem* m_pStopButton = nullptr;
  CJxUIToolbarItem* m_pMacroToolbar = nullptr;
  CJxUIMenuItem* m_pApiHelpItem = nullptr;
  CJxUIMenuItem* m_pPremiumHelpItem = nullptr;
  // The definitions made for the entries and buttons, destroyed with them:
  // an entry in a group that keeps definitions of its own runs that group's
  // copy, which is the group's.
  QList<CJxUIItemDefinition*> m_madeDefinitions;
};
