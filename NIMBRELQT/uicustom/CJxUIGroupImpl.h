#pragma once
// A UI group: the content of one customisation file, its command definitions
// and the menus, context menus, toolbars and shortcut keys that refer to
// them, with its name, id (a braced UUID until a file names one) and file
// name. The base group lists the files of the other groups as its partial
// files.
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIButtonImpl.h"
#include "CJxUIDoubleClickActionImpl.h"
#include "CJxUIImageItemImpl.h"
#include "CJxUIItemDefinitionCollectionImpl.h"
#include "CJxUIMenuItemCollectionImpl.h"
#include "CJxUITabletMenuImpl.h"
#include "CJxUITempOverrideKeyImpl.h"
#include "CJxUIToolbarItemCollectionImpl.h"
#include <CJxUIGroup.h>
#include <OdArray.h>
#include <map>
#include <memory>
#include <set>

class CJxUIItemDefinitionImpl;
class CJxUIXmlElement;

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
  CJxUIDoubleClickActionsCollection* GetDoubleClickActions() override { return &m_doubleClickActions; }
  CJxUIButtonsCollection* GetMouseButtons() override { return static_cast<CJxUIGroup*>(this)->GetMouseClicks(); }
  CJxUIButtonsCollection* GetMouseClicks() override { return &m_mouseClicks[0]; }
  CJxUIButtonsCollection* GetMouseShiftClicks() override { return &m_mouseClicks[1]; }
  CJxUIButtonsCollection* GetMouseCtrlClicks() override { return &m_mouseClicks[2]; }
  CJxUIButtonsCollection* GetMouseCtrlShiftClicks() override { return &m_mouseClicks[3]; }
  CJxUIAcceleratorsCollection* GetAccelerators() override { return &m_accelerators; }
  CJxUITabletMenusCollection* GetTabletMenus() override { return &m_tabletMenus; }
  CJxUIButtonsCollection* GetTabletClicks() override { return &m_tabletClicks[0]; }
  CJxUIButtonsCollection* GetTabletShiftClicks() override { return &m_tabletClicks[1]; }
  CJxUIButtonsCollection* GetTabletCtrlClicks() override { return &m_tabletClicks[2]; }
  CJxUIButtonsCollection* GetTabletCtrlShiftClicks() override { return &m_tabletClicks[3]; }
  CJxUITempOverrideKeysCollection* GetTempOverrideKeys() override { return &m_tempOverrideKeys; }
  CJxUIImageItemCollection* GetImageItems() override { return &m_imageItems; }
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
  CJxUIAcceleratorsCollectionImpl* GetAcceleratorsImpl() { return &m_accelerators; }
  // The double-click actions and the mouse buttons, without Shift or Ctrl,
  // with Shift, with Ctrl and with both, made through the manager.
  CJxUIDoubleClickActionsCollectionImpl* GetDoubleClickActionsImpl() { return &m_doubleClickActions; }
  CJxUIButtonsCollectionImpl* GetMouseClicksImpl() { return &m_mouseClicks[0]; }
  CJxUIButtonsCollectionImpl* GetMouseShiftClicksImpl() { return &m_mouseClicks[1]; }
  CJxUIButtonsCollectionImpl* GetMouseCtrlClicksImpl() { return &m_mouseClicks[2]; }
  CJxUIButtonsCollectionImpl* GetMouseCtrlShiftClicksImpl() { return &m_mouseClicks[3]; }
  // The tablet buttons in the same four kinds: stored, imported and
  // patched only.
  CJxUIButtonsCollectionImpl* GetTabletClicksImpl(int kind) { return &m_tabletClicks[kind & 3]; }
  CJxUIButtonsCollectionImpl* GetMouseClicksImpl(int kind) { return &m_mouseClicks[kind & 3]; }
  // The temporary override keys, the top-level image menus and the tablet
  // menus.
  CJxUITempOverrideKeysCollectionImpl* GetTempOverrideKeysImpl() { return &m_tempOverrideKeys; }
  CJxUIImageItemCollectionImpl* GetImageItemsImpl() { return &m_imageItems; }
  CJxUITabletMenusCollectionImpl* GetTabletMenusImpl() { return &m_tabletMenus; }
  void SetBaseGroup(bool base) { m_baseGroup = base; }
  void SetRuntimeGroup(bool runtime) { m_runtimeGroup = runtime; }
  // The path of the group's file in its XML form, set when it is loaded.
  CJxString GetXMLPath() const { return m_xmlPath; }
  // True once a file that exists failed to load into the group: the group
  // is then not written over that file.
  bool IsLoadFailed() const { return m_loadFailed; }

  const OdArray<CJxString>& GetPartialFiles() const { return m_partialFiles; }
  // Appends the file unless it is listed already.
  void AddPartialFile(const CJxString& file);
  // Removes the first equal entry.
  void RemovePartialFile(const CJxString& file);

  // Registers the menu item under the alias, replacing an earlier one.
  void AddAlias(const CJxString& alias, CJxUIMenuItem* item) { m_aliases[alias] = item; }
  // The item of the alias; for a dotted name, of its last part.
  CJxUIMenuItem* ResolveAlias(const CJxString& name) const;

  // Reads the group from its file by the file's suffix: false, changing
  // nothing, when there is no file. A file of another kind (CUI, CUIX, a
  // legacy menu or image-menu file) is imported and its XML form written
  // beside it, named by its complete base name; an import that brings
  // nothing, or a group whose name the manager holds already, writes
  // nothing and answers false. A file of that name that no import of this
  // file wrote is kept as "<name>.bak" first. The XML form an import of the
  // file wrote is read in its place, keeping the group's id and changes,
  // until the file is changed after it.
  bool Load(const CJxString& path);
  // The name of the file an import wrote this group's XML form from, kept
  // in the XML form as a comment; empty for a group of its own file.
  const QString& GetImportedFrom() const { return m_importedFrom; }
  // Imports a CUI file: false, changing nothing, when it does not parse.
  bool LoadCUI(const CJxString& path);
  // Imports a "MenuGroup" element or a CUI file's document element: the
  // group's name, the command definitions and every root of its sub-groups.
  bool LoadCUI(const CJxUIXmlElement& element);
  // Imports the top-level CUI entries of a CUIX archive, read in memory;
  // false only without a current profile.
  bool LoadCUIX(const CJxString& path);
  // Writing CUI is not supported.
  bool SaveCUI(CJxUIXmlElement&) { return false; }
  // Whether a CUI menu of these aliases is a context menu: none of them is
  // "POP" (any case) with a number from 1 to 499.
  static bool IsContextMenu(const OdArray<CJxString>& aliases);
  // Whether the group holds anything a file can bring.
  bool IsEmpty() const;
  // Reads a customisation file; a file that is not well-formed XML is
  // reported ("Xml error: ...") and leaves the group as it was. The user's
  // copy of the predefined file gets its ".bak" and ".original" copies of
  // the shipped file once.
  virtual bool LoadXML(const CJxString& path);
  // The same for a file read already (read tells whether it parsed), so
  // that several files can be read at once.
  bool LoadReadXML(const CJxString& path, const class CJxUIXmlDocument& document, bool read);
  // Reads the document element of a customisation file.
  bool LoadXML(const CJxUIXmlElement& element);
  // Writes the group as a customisation file through a temporary file; on
  // failure it is reported, the file as it was is kept, and false returned.
  virtual bool SaveXML(const CJxString& path);
  // Fills the root element: the partial files, then "group" with its
  // collections, "definitions" last.
  bool SaveXML(CJxUIXmlElement& root);
  // Writes the differences of this group (the modified one) against the
  // base group as a patch file; false, with nothing in its place, when it
  // cannot be written.
  bool CreatePatchFile(CJxUIGroupImpl* base, const CJxString& path);
  // Changes this group by a patch file: one that cannot be opened changes
  // nothing; one that does not parse is reported and changes nothing. The
  // caller saves the group.
  void ApplyPatchFile(const CJxString& path);
  // The element a collection of the patch frame is read from and written
  // to, in the order of the frame.
  static const char* const kPatchSections[13];

  // Whether the path is the user's copy of the predefined customisation
  // file (its name, below the user's data folder of this version).
  static bool IsPredefinedGroup(const CJxString& path);
  // Copies the shipped customisation file of the language in use to the
  // target, unless the target exists.
  static void CreateBackUp(const CJxString& target);

  // The group's counter of new uids of each collection kind.
  enum CounterKind { kMenuItems, kToolbarItems, kButtons, kTempOverrideKeys, kAccelerators, kTabletMenus,
                     kDoubleClickActions, kImageItems, kCounterKinds };
  int& GetNextUIDIndex(CounterKind kind) { return m_uidCounters[kind]; }
  // While a file is read: an item keeps the uid the file gives it, also
  // one that other items of the file bear; an item given a uid here (the
  // file gave it none) gets another one while an item read before has it
  // or the file gives it to any item. Fresh uids are none the file holds.
  template <class Item> void DeduplicateLoadedUID(CounterKind kind, Item* item, const CJxString& prefix, bool fromFile)
  {
    if (!m_loading || !item || item->GetUID().empty())
      return;
    CJxString uid = item->GetUID();
    std::set<CJxString>& seen = m_loadedUids[kind];
    const std::set<CJxString>& reserved = m_fileUids[kind];
    if (fromFile || (!seen.count(uid) && !reserved.count(uid))) {
      seen.insert(uid);
      return;
    }
    do
      uid = prefix + CJxString(L"_") + CJxString(QString::number(m_uidCounters[kind]++));
    while (seen.count(uid) || reserved.count(uid));
    seen.insert(uid);
    item->SetUID(uid);
  }

private:
  // One "MenuRoot" of a CUI group, or the element that stands for it.
  void LoadCUISubGroup(const CJxUIXmlElement& element);
  // A "PopMenuRoot": pull-down and context menus, the unaliased ones
  // resolved into the menus that refer to them.
  void LoadMenus(const CJxUIXmlElement& root);
  // A "ToolbarRoot": the toolbars, flyouts tied to their targets by alias.
  void LoadToolbars(const CJxUIXmlElement& root);
  // Gives the entries an import made without uid the uids of the file.
  void NameImportedItems();
  // Reads a file of another kind into the group by its suffix.
  bool Import(const QString& path, const QString& suffix);
  void Initialize(bool contextMenusAreMembers);

  OdArray<CJxString> m_partialFiles;
  CJxUIItemDefinitionCollectionImpl m_definitions;
  CJxUIMenuItemCollectionImpl m_menus;
  CJxUIToolbarItemCollectionImpl m_toolbars;
  CJxUIMenuItemCollectionImpl m_contextMenus;
  CJxUIAcceleratorsCollectionImpl m_accelerators;
  CJxUIDoubleClickActionsCollectionImpl m_doubleClickActions;
  CJxUIButtonsCollectionImpl m_mouseClicks[4];
  CJxUIButtonsCollectionImpl m_tabletClicks[4];
  CJxUITabletMenusCollectionImpl m_tabletMenus;
  CJxUITempOverrideKeysCollectionImpl m_tempOverrideKeys;
  CJxUIImageItemCollectionImpl m_imageItems;
  CJxUIItemDefinitionImpl* m_middleButtonAction = nullptr;
  CJxString m_name;
  CJxString m_id;
  CJxString m_fileName;
  CJxString m_xmlPath;
  QString m_importedFrom;
  std::map<CJxString, CJxUIMenuItem*> m_aliases;
  bool m_baseGroup = false;
  bool m_runtimeGroup = false;
  bool m_loadFailed = false;
  bool m_loading = false;
  std::map<int, std::set<CJxString>> m_loadedUids;
  std::map<int, std::set<CJxString>> m_fileUids;
  int m_uidCounters[kCounterKinds];
};
