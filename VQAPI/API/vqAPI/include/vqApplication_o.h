#pragma once
// vqApplication_o: the API application object (type id 1), one per process
// while the automation interface runs, and the root of the API object tree:
// documents, service objects and every other application-level API object
// are its children and die with it. It owns the add-in manager, the
// document-manager listener, the module's commands and the hidden LISP
// command, and fires the application's events to its one event sink.
#include "vqAddinMgr.h"
#include "vqApplication_x.h"
#include "vqCommandHelp.h"
#include "vqCommandsBuiltin.h"
#include "vqCommandScript.h"
#include "vqDocumentManagerReactorImpl.h"
#include "vqOdEditorReactor.h"
#include "vqToolbarItemRegistry.h"
#include <vqApplication_d.h>
#include <vqApplicationEvents.h>
#include <CJxDatabase.h>
#include <OdRxObject.h>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <array>

class CJxDocument;
class QImage;
class QWidget;
class vqCommandMessage_o;
class vqMathUtility_o;
class vqDocument_o;
class vqEventQueuer;
class vqLispFakeCommand;
class vqToolbarItem_o;
class CJxUIGroup;
class CJxUIItemDefinition;
class CJxUIToolbarItem;
class CJxUIToolbarItemCollection;
class QDomElement;
class vqCommand_o;
class vqContextMenuItem_o;
class vqMenuItem_o;
class vqUserCommand_o;
class CJxUI;
class CJxUIGroup;
class CJxUIItemDefinition;
class CJxUIItemDefinitionCollection;
class CJxUIMenuItem;
class CJxUIMenuItemCollection;

class vqApplication_o : public vqApplication_d, public vqApplication_x
{
public:
  // Makes the one object (reported when one exists already).
  static void CreateVqApp_o();
  // Deletes the object with everything it owns.
  static void DeleteVqApp_o();
  static vqApplication_o* GetVqApplication() { return _instance; }

  // A UUID as its 36-character upper-case text without braces; any other
  // text (the null UUID among them) unchanged.
  static QString FixUuid(QString const& text);

  vqAddinMgr& getAddinMgr() { return m_AddinMgr; }
  vqApplicationEvents* GetEventSink() const { return m_pEvents; }
  vqLispFakeCommand* getLispFakeCommand() const { return m_pLispFakeCommand; }
  bool isAddinListGenerated() const { return m_bAddinListGenerated; }
  void setAddinListGenerated() { m_bAddinListGenerated = true; }
  bool isUIBlocked() const { return m_bIsUIBlocked; }

  // The API document of a host document, made on first need; null for null.
  vqDocument_o* getDocument(CJxDocument* document);
  // The API document of an open document whose drawing it is; with create,
  // else a new database-only one; null for null.
  vqDocument_o* getDocument(OdSmartPtr<CJxDatabase> const& database, bool create);
  // The API document of a host document when there is one; never makes one.
  vqDocument_o* findDocument(CJxDocument* document) const;
  // Whether the object is still one of this application's API documents.
  bool isLiveDocument(vqDocument_o* document) const;
  // A new drawing from a template of the template folder.
  bool vqNewDocument(QString const& templateName, vqDocument** document);
  // The window of the active document; null without one.
  static QWidget* GetActiveDocumentWindow();

  void RegisterVqapiCommands();
  void UnRegisterVqapiCommands();

  // Fires the idle notification on the sink; true.
  int FireOnIdleNotification();
  // The editor reactor, registered with the kit's editor while the object
  // lives.
  vqOdEditorReactor* GetEditorReactor() const { return m_pEditorReactor; }

  // vqApplication_x
  bool addinLoadingStarted() override;
  bool addinLoadingFinished() override;

  // API methods: the object itself, its documents, commands and scripts.
  int IsSame(vqApplication* other) override;
  int RegisterEvents(vqApplicationEvents* events) override;
  int UnRegisterEvents(vqApplicationEvents* events) override;
  int GetActiveDocument(vqDocument** document) override;
  int GetDocuments(QList<vqDocument*>* documents) override;
  int OpenDocument(QString const& path, vqDocumentOpenOption_e option, vqDocument** document) override;
  int OpenDocument2(QString const& path, vqDocumentOpenOption_e option, vqEncoding_e encoding,
                    vqDocument** document) override;
  int CloseDocument(QString const& path, bool save) override;
  int NewDocument(QString const& templateName, vqDocument** document) override;
  int Recover(QString const& path, long* processed, long* errors, long* fixed, QList<QString*>* report,
              vqDocument** document) override;
  int RunCommand(QString const& text, bool hide, vqRunCommandError_e* error) override;
  int RunScript(QString const& path) override;
  int GetRunningCommand(QString* name) override;
  int AbortRunningCommand() override;
  int ExitApplication() override;
  int GetMessageFolder(QString* folder) override;
  int GetCommandMessage(vqCommandMessage** message) override;
  // The one math utility of the application, made on first use.
  int GetMathUtility(vqMathUtility** utility) override;
  vqMathUtility_o* GetMathUtility();
  // A new tracker under the application.
  // A new tracker, a child of the application, listed until it goes.
  int CreateTracker(vqTracker** tracker) override;
  QList<vqTracker*> const& GetTrackerList() const { return m_TrackerList; }
  // A tracker that goes leaves the list.
  void ForgetTracker(vqTracker* tracker) { m_TrackerList.removeAll(tracker); }
  int GetMainWindow(vqVQWindow** window) override;
  int RegisterOnIdleNotify() override;
  // New colour values, freed with the last wrapper that refers to them.
  int GetRGBColor(long red, long green, long blue, vqColor** color) override;
  int GetNamedColor(vqNamedColor_e named, vqColor** color) override;
  int GetColorByIndex(long index, vqColor** color) override;
  // While the flag is set, new entities are handed out without entering
  // the drawing.
  int get_TemporaryEntityMode(bool* mode) override
  {
    if (!mode)
      return 0;
    *mode = m_bTemporaryEntityMode;
    return 1;
  }
  int put_TemporaryEntityMode(bool mode) override
  {
    m_bTemporaryEntityMode = mode;
    return 1;
  }

  // Host services: version, main window, language, recent files, zoom.
  int GetVersion(QString* version) override;
  int get_Visible(bool* visible) override;
  int put_Visible(bool visible) override;
  int get_WindowState(vqWindowState_e* state) override;
  int put_WindowState(vqWindowState_e state) override;
  int GetHWND(long* handle) override;
  int GetLanguage(vqLanguage_e* language) override;
  int GetRecentFiles(QList<QString*>* files) override;
  int Zoom(vqZoomRange_e range, QList<double> const& lowerLeft, QList<double> const& upperRight) override;
  // Service objects, made on the first request and then kept.
  int GetSystemFiles(vqSystemFiles** files) override;
  int GetDrawingSupportFiles(vqDrawingSupportFiles** files) override;
  int GetInterfaceFiles(vqInterfaceFiles** files) override;
  int GetMacroManager(vqMacroManager** manager) override;
  int CreateColorPicker(bool onlyColorByIndex, bool enableByBlockAndLayer, vqColorPicker** picker) override;
  int CreateCustomPropertyControl(QString const& name, vqCustomPropertyControl** control) override;
  int CreateCustomPropertyControl2(QString const& name, vqCustomPropertyControlArea_e area, long allowedAreas,
                                   vqCustomPropertyControl** control) override;
  int GetPrintManager(vqPrintManager** manager) override;
  int GetApplicationOptions(vqApplicationOptions** options) override;
  int GetEntityHelper(vqEntityHelper** helper) override;
  // Whether the object wraps an entity that is in no drawing.
  int IsTemporaryEntity(vqObject* object, bool* temporary) override;
  // Line-style definition files.
  int CreateLineStyle(QString const& name, QString const& fileName, QString const& description,
                      QString const& pattern, bool* done) override;
  int GetLineStyleListFromFile(QString const& fileName, QList<QString*>* names,
                               QList<QString*>* descriptions) override;
  // A pattern of 2 to 12 numbers between commas.
  static bool verifyLineStylePattern(QString const& pattern);
  // Previews of drawing files and of entities of the active document.
  int GetPreviewBitmap(QString const& path, QList<unsigned char>* bytes, bool* done) override;
  int GetPreviewBitmapFile(QString const& path, QString const& bitmapFile, bool* done) override;
  int GetPreviewBitmapBytes(QString const& path, vqBitmapFormat_e format, long* width, long* height,
                            QList<unsigned char>* bytes, bool* done) override;
  int GetPreviewOfEntities(QList<vqObject*> const& entities, vqBitmapFormat_e format, vqPreviewRange_e range,
                           QString const& namedView, vqMathPoint* winMin, vqMathPoint* winMax, long width,
                           long height, QList<unsigned char>* bytes, bool* done) override;
  // Appends the picture's file image in the named format; false when the
  // writer fails.
  static bool ConvertImageToFormat(QImage const& image, char const* format, QList<unsigned char>* bytes);
  // Appends red, green, blue and alpha of every pixel, rows top down.
  static void ConvertImageToRGBA(QImage const& image, QList<unsigned char>* bytes);

  // Add-ins' commands, user commands, menus and context menus.
  int CreateCommand(QString const& apiUuid, QString const& name, vqCreateCommandError_e* error,
                    vqCommand** command) override;
  int CreateCommand2(QString const& apiUuid, QString const& globalName, QString const& localName,
                     vqCreateCommandError_e* error, vqCommand** command) override;
  int RemoveCommand(vqCommand* command) override;
  // Takes every command of the add-in off the stack and deletes it.
  void RemoveCommands(QString const& uuid);
  int CreateUserCommand(QString const& apiUuid, QString const& name, QString const& commandString,
                        QString const& description, QString const& smallIcon, QString const& largeIcon,
                        vqUIState_e state, vqCreateCommandError_e* error, vqUserCommand** command) override;
  int AddMenu(QString const& apiUuid, vqUIState_e state, long position, QString const& name,
              vqMenuItem** menu) override;
  int GetMenuItems(vqUIState_e state, QList<vqMenuItem*>* menus) override;
  int AddDefaultContextMenu(QString const& apiUuid, vqMenuItemType_e type, QString const& name,
                            QString const& userCommandId, vqContextMenuItem** item) override;
  int AddObjectContextMenu(QString const& apiUuid, vqMenuItemType_e type, QString const& name,
                           QString const& userCommandId, vqObjectType_e objectType,
                           vqContextMenuItem** item) override;
  int AddCommandContextMenu(QString const& apiUuid, vqMenuItemType_e type, QString const& name,
                            QString const& userCommandId, QString const& commandName,
                            vqContextMenuItem** item) override;
  int GetContextMenuItems(QList<vqContextMenuItem*>* items) override;

  static CJxUI* GetJxUI();
  // Normalises the add-in's UUID, notes it as the last one passed and tells
  // the add-in manager; the normalised text.
  QString NoteAddinUuid(QString const& uuid);
  void SetLastPassedAddinUuid(QString const& uuid);
  QString const& GetLastPassedAddinUuid() const { return m_LastPassedAddinUuid; }
  // The add-in's run-time group, made and registered on first use.
  CJxUIGroup* GetRuntimeUiGroup(QString const& uuid);
  bool GetUiGroupName(QString const& uuid, QString* name);
  QString GetGeneratedUiGroupName(QString const& uuid);
  static CJxUIGroup* vqGetBaseGroup();
  vqUIState_e GetUIState() const;
  bool GetIsUIBlocked() const { return m_bIsUIBlocked; }
  static CJxUIItemDefinition* GetItemDefinition(QString const& id);
  // The API object of a UI item; made and registered with create.
  static vqMenuItem_o* FindMenuItem(CJxUIMenuItem* item, bool create);
  static vqUserCommand_o* FindUserCommand(CJxUIItemDefinition* definition, bool create);
  void AddMenusFromGroup(CJxUIGroup* group, vqUIState_e state, QList<vqMenuItem*>* menus);
  // Removes one menu with everything below it: destroys its UI items and
  // deletes their objects.
  void RemoveMenu(vqMenuItem_o* menu);
  // Removes the add-in's items from the collection and, where they are
  // not the add-in's, from their children.
  void RemoveAddInItemsFromMenuCollection(QString const& uuid, CJxUIMenuItemCollection* collection);
  // Removes and destroys the add-in's definitions of the collection.
  void RemoveUserCommands(QString const& uuid, CJxUIItemDefinitionCollection* definitions);
  // Destroys the menus still recorded for the add-in.
  void DestroyAddinMenus(QString const& uuid);
  // Removes every context-menu entry the add-in added.
  void RemoveContextMenus(QString const& uuid);
  static QList<vqContextMenuItem_o*>& contextMenuItems() { return m_ContextMenuItemList; }
  static QList<vqMenuItem_o*>& menuItems() { return m_MenuItemList; }
  static QList<vqUserCommand_o*>& userCommands() { return m_UserCommandList; }
  QMap<QString, QList<CJxUIMenuItem*>>& addinMenuItems() { return m_AddinMenuItems; }

  // Cancels the running command of the active document.
  static bool AbortRunningCommandStatic();
  // Opens the help collection "vellmarkapi.qch" (premium:
  // "vellmarkpremium.qch") of the installation; false when there is none.
  static bool callAPIHelp();
  static bool callPremiumHelp();
  // ADDINS: runs the add-in manager dialog over the main window; false when
  // there is no application object.
  static bool callAddInsMenu();
  void showAddinMgrDlg();
  vqCommandDisableUI& disableUICommand() { return m_DisableUICommand; }
  vqCommandInspectorWidget& inspectorCommand() { return m_InspectorCommand; }

  // Add-ins' toolbars (the menu side lives with the menu objects). The
  // registry holds one API object per UI toolbar item, made on first
  // request and deleted when its toolbar is removed.
  static vqToolbarItemRegistry m_ToolbarItems;
  // Toolbar name -> visible, written to the position file as on_by_default.
  static QHash<QString, bool> m_ToolbarStates;
  static bool m_bBlockToolbarStateUpdate;
  // Hides the add-ins' toolbars (runtime toolbars of runtime groups with a
  // recorded state) without changing what is recorded: the last document
  // closed.
  static void HideAddinToolbars();
  static vqToolbarItem_o* FindToolbarItem(CJxUIToolbarItem* item, bool create);
  static void InitializeDefaultToolbar(CJxUIToolbarItem* item, vqUIState_e state);
  static QString GetVqToolBarPositionPath();
  // Deletes the position file (a reset profile starts from the defaults).
  static void RemoveToolbarPositionFile();
  int AddToolbar(QString const& apiUuid, vqUIState_e state, QString const& name, vqToolbar** toolbar) override;
  int GetToolbars(vqUIState_e state, QList<vqToolbar*>* toolbars) override;
  void AddToolbarsFromGroup(CJxUIGroup* group, vqUIState_e state, QList<vqToolbar*>* toolbars);
  bool LoadVqApiToolbar(CJxUIToolbarItem* toolbar, vqUIState_e state);
  void SaveVqApiToolbars(QString const& uuid);
  // True when an element of the owner changed.
  bool SaveToolbarPositionToBaseGroup(QString const& uuid, QDomElement& element);
  int RemoveUserInterface(QString const& apiUuid) override;
  // What the removal takes of an add-in's interface, without storing its
  // toolbars' places first: menus, entries, user commands, commands and
  // toolbars. At the application's end, for what every add-in left.
  void TakeBackUserInterface(QString const& uuid);
  void RemoveAddInItemsFromToolbarCollection(QString const& uuid, CJxUIToolbarItemCollection* collection);
  void RemoveToolbar(vqToolbarItem_o* object);
  void RemoveLispFunctions(QString const& uuid);
  // What an add-in's removal takes besides its toolbars and LISP functions:
  // context menus and menus with their entries; then, after the toolbars,
  // its user commands and commands (a definition an entry or a button still
  // refers to is not given up).
  void RemoveAddinMenus(QString const& uuid);
  void RemoveAddinUserCommands(QString const& uuid);

private:
  QMap<QString, QList<CJxUIToolbarItem*>> m_AddinToolbarItems;

  vqApplication_o();
  ~vqApplication_o() override;
  vqApplication_o(vqApplication_o const&) = delete;
  vqApplication_o& operator=(vqApplication_o const&) = delete;

  // The built-in commands in the order they are registered and removed.
  std::array<OdEdCommand*, 7> builtInCommands();

  static vqApplication_o* _instance;

  vqApplicationEvents* m_pEvents = nullptr;
  vqAddinMgr m_AddinMgr;
  vqCommandMessage_o* m_pCommandMessage = nullptr;
  vqMathUtility_o* m_pMathUtility = nullptr;
  vqObject* m_pSystemFiles = nullptr;
  vqObject* m_pDrawingSupportFiles = nullptr;
  vqObject* m_pInterfaceFiles = nullptr;
  vqObject* m_pMacroManager = nullptr;
  vqObject* m_pMainWindow = nullptr;
  int m_nIdleEventCount = 1;
  QList<vqEventQueuer*> m_IdleQueuers;
  // The trackers CreateTracker made, in order of creation.
  QList<vqTracker*> m_TrackerList;
  OdStaticRxObject<vqDocumentManagerReactorImpl> m_DocumentManagerReactor;
  vqCommandScript m_ScriptCommand;
  vqCommandHelp m_HelpCommand;
  vqCommandAPIHelp m_APIHelpCommand;
  vqCommandPremiumHelp m_PremiumHelpCommand;
  vqCommandAddinMgr m_AddinMgrCommand;
  vqCommandDisableUI m_DisableUICommand;
  vqCommandInspectorWidget m_InspectorCommand;
  bool m_bAddinListGenerated = false;
  bool m_bIsUIBlocked = false;
  bool m_bTemporaryEntityMode = false;
  vqLispFakeCommand* m_pLispFakeCommand = nullptr;
  OdStaticRxObject<vqOdEditorReactor>* m_pEditorReactor = nullptr;
  vqLayoutManagerReactorImpl m_LayoutReactor;
  vqProfileManagerReactor m_ProfileReactor;
  // Add-ins' user interface.
  int addContextMenu(QString const& apiUuid, vqMenuItemType_e type, QString const& name,
                     QString const& userCommandId, int contextType, vqObjectType_e objectType,
                     QString const& commandName, vqContextMenuItem** item);
  // Deletes the objects of the UI registries as the application goes.
  void DeleteUiObjects();
  QList<vqCommand_o*> m_CommandList;
  QMap<QString, QList<CJxUIMenuItem*>> m_AddinMenuItems;
  QString m_LastPassedAddinUuid;
  QHash<QString, QString> m_GeneratedUiGroupNames;
  static QList<vqMenuItem_o*> m_MenuItemList;
  static QList<vqUserCommand_o*> m_UserCommandList;
  static QList<vqContextMenuItem_o*> m_ContextMenuItemList;
};
