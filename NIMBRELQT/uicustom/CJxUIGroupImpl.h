#pragma once
// A UI group: the content of one customisation file, its command definitions
// and the menus, context menus and toolbars that refer to them, with its
// name, id (a braced UUID until a file names one) and file name. The base
// group lists the files of the other groups as its partial files.
#include "CJxUIItemDefinitionCollectionImpl.h"
#include "CJxUIMenuItemCollectionImpl.h"
#include "CJxUIToolbarItemCollectionImpl.h"
#include <CJxUIGroup.h>
#include <OdArray.h>
#include <map>

class CJxUIItemDefinitionImpl;

class CJxUIGroupImpl : public CJxUIGroup {
public:
  // An empty group; its context menus give new items uids too.
  CJxUIGroupImpl();
  CJxUIGroupImpl(const CJxString& name, const CJxString& fileName);
  ~CJxUIGroupImpl() override;
  CJxUIGroupImpl(const CJxUIGroupImpl&) = delete;
  CJxUIGroupImpl& operator=(const CJxUIGroupImpl&) = delete;

  CJxString GetName() const override { return m_name; }
  CJxString GetFileName() const override { return m_fileName; }
  bool IsBaseGroup() const override { return m_baseGroup; }
  CJxUIItemDefinitionCollection* GetUIItemDefinitions() override { return &m_definitions; }
  CJxUIToolbarItemCollection* GetToolbars() override { return &m_toolbars; }
  CJxUIMenuItemCollection* GetMenus() override { return &m_menus; }
  CJxUIMenuItemCollection* GetContextMenus() override { return &m_contextMenus; }
  CJxUIRibbonTabCollection* GetRibbonTabs() override { return nullptr; }
  CJxUIRibbonPanelCollection* GetRibbonPanels() override { return nullptr; }
  CJxUIRibbonQuickAccessBarCollection* GetRibbonQuickAccessBars() override { return nullptr; }
  CJxUIItemDefinition* GetMiddleButtonDoubleClickAction() override;
  // Counts a use of the new definition and gives back the old one's.
  void SetMiddleButtonDoubleClickAction(CJxUIItemDefinition* definition) override;
  bool IsRuntimeGroup() const override { return m_runtimeGroup; }
  CJxUIRibbonSystemMenuItemCollection* GetRibbonSystemMenuItems() override { return nullptr; }

  CJxString GetId() const { return m_id; }
  void SetName(const CJxString& name) { m_name = name; }
  CJxUIItemDefinitionCollectionImpl* GetUIItemDefinitionsImpl() { return &m_definitions; }
  CJxUIMenuItemCollectionImpl* GetMenusImpl() { return &m_menus; }
  CJxUIToolbarItemCollectionImpl* GetToolbarsImpl() { return &m_toolbars; }
  CJxUIMenuItemCollectionImpl* GetContextMenusImpl() { return &m_contextMenus; }
  void SetBaseGroup(bool base) { m_baseGroup = base; }
  void SetRuntimeGroup(bool runtime) { m_runtimeGroup = runtime; }
  // The path of the group's file in its XML form, set when it is loaded.
  CJxString GetXMLPath() const { return m_xmlPath; }

  const OdArray<CJxString>& GetPartialFiles() const { return m_partialFiles; }
  // Appends the file unless it is listed already.
  void AddPartialFile(const CJxString& file);
  // Removes the first equal entry.
  void RemovePartialFile(const CJxString& file);

  // Registers the menu item under the alias, replacing an earlier one.
  void AddAlias(const CJxString& alias, CJxUIMenuItem* item) { m_aliases[alias] = item; }
  // The item of the alias; for a dotted name, of its last part.
  CJxUIMenuItem* ResolveAlias(const CJxString& name) const;

  // Reads the group from its file: false when the file does not exist;
  // otherwise the path becomes the group's, and the file is read by its
  // suffix. The readers of the customisation files are not part of the
  // model yet, so every file that exists answers false too.
  bool Load(const CJxString& path);
  virtual bool LoadXML(const CJxString& path);
  // Writes the group as a customisation file: not yet, the writer of the
  // customisation files is not part of the model; false, nothing written.
  virtual bool SaveXML(const CJxString& path);

  // The group's counter of new uids of each collection kind.
  enum CounterKind { kMenuItems, kToolbarItems, kButtons, kTempOverrideKeys, kAccelerators, kTabletMenus,
                     kDoubleClickActions, kImageItems, kCounterKinds };
  int& GetNextUIDIndex(CounterKind kind) { return m_uidCounters[kind]; }

private:
  void Initialize(bool contextMenusAreMembers);

  OdArray<CJxString> m_partialFiles;
  CJxUIItemDefinitionCollectionImpl m_definitions;
  CJxUIMenuItemCollectionImpl m_menus;
  CJxUIToolbarItemCollectionImpl m_toolbars;
  CJxUIMenuItemCollectionImpl m_contextMenus;
  CJxUIItemDefinitionImpl* m_middleButtonAction = nullptr;
  CJxString m_name;
  CJxString m_id;
  CJxString m_fileName;
  CJxString m_xmlPath;
  std::map<CJxString, CJxUIMenuItem*> m_aliases;
  bool m_baseGroup = false;
  bool m_runtimeGroup = false;
  int m_uidCounters[kCounterKinds];
};
