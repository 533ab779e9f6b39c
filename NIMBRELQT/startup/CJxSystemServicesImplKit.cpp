// Start and stop of the kit, module loading, and the hooks of the main
// window's life, the add-ins and idle time.
#include "CJxMouseHookCommand.h"
#include "AssertFunc.h"
#include <OdKit.h>
#include <CJxPlPreviewEngine.h>
#include <OdDbLayout.h>
#include <OdDbLayoutPaperPE.h>
#include <OdDbRasterImage.h>
#include <OdRxOverrule.h>
#include "CJxSystemServicesImpl.h"
#include "CJxHVExtensionImpl.h"
#include "CJxApplication.h"
#include "CJxStartupSwitches.h"
#include "CJxExecutionContextImpl.h"
#include "CJxCommandsHistoryImpl.h"
#include <CJxCommandContext.h>
#include "CJxHostAppServicesImpl.h"
#include "CJxMainWindowImpl.h"
#include "CJxDocumentWindowManager.h"
#include "CJxModules.h"
#include "CJxNetworkAccessManagerImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxVariableImpl.h"
#include "CJxProfileImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxUndoControllerImpl.h"
#include "CXeUndoControllerImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxCommandParser.h"
#include <CJxBitmapDeviceImpl.h>
#include <CJxDraggingPreview.h>
#include <CJxFileBuf.h>
#include <CJxGeometryClipperImpl.h>
#include <CJxSelectionSetImpl.h>
#include "CJxBagFilerImpl.h"
#include "CJxPreferencesImpl.h"
#include <CJxDriverBlacklist.h>
#include <CJxMessageBox.h>
#include <CJxTTFDatabase.h>
#include <CJxResources.h>
#include <CJxScaleList.h>
#include <CJxSetVarValidator.h>
#include "CJxSysVarTable.h"
#include <QDir>
#include <CJxUtils.h>
#include <OdEdCommand.h>
#include <OdError.h>
#include <OdKit.h>
#include <OdRxDynamicLinker.h>
#include <OdRxThreadPoolService.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

// The image menus' command of the user-interface manager.
void JxRegisterImageMenuCommand();
// Loading a LISP file or an add-in by hand (JxLoadApplicationCommand.cpp).
void JxRegisterLoadApplicationCommand();
void JxUnregisterLoadApplicationCommand();
// The About box (JxAboutCommand.cpp).
void JxRegisterAboutCommand();
void JxUnregisterAboutCommand();

// Optional hooks: the start and the stop each test their pointer for null before calling through
// it.
extern "C" void (*g_pRegisterCOM)();
extern "C" void (*g_pUnRegisterCOM)();

namespace {
// A value set by name passes the test its variable's row gives: a range or
// a list of values for numbers, an existing folder (or the empty text, the
// working folder) for a folder's text. Variables the table does not hold
// are the kit's to judge; UOSNAP's setter itself drops the values it does
// not keep (the 2 it reads when its three settings disagree comes back).
bool variableRule(const OdString& name, const OdResBuf* value, OdDbDatabase*)
{
  const CJxSysVarDescriptor* row = CJxSysVarTable::byKey(name);
  if (!row || name == OdString(L"UOSNAP"))
    return true;
  // Only three kinds of check can refuse a value; a row with another kind accepts everything.
  switch (row->check.kind) {
  case CJxSysVarDescriptor::CheckKind::Range:
  case CJxSysVarDescriptor::CheckKind::Values:
    // Integers and booleans are widened to double so that one accepts() serves every numeric kind.
    // A value that is not a number, such as a text, passes here without being compared.
    switch (value->kind()) {
    case OdResBuf::kInt16:
    case OdResBuf::kInt32:
    case OdResBuf::kInt64:
    case OdResBuf::kBool: return row->check.accepts(double(value->getInt64()));
    case OdResBuf::kDouble: return row->check.accepts(value->getDouble());
    default: return true;
    }
  case CJxSysVarDescriptor::CheckKind::Folder:
    // A relative path is looked up from the working folder, because QDir resolves it there.
    return value->kind() != OdResBuf::kString ||
           value->getString().isEmpty() || QDir(QString::fromStdWString(value->getString().c_str())).exists();
  default: return true;
  }
}
} // namespace

CJxNetworkAccessManager* CJxSystemServicesImpl::GetJxNetworkAccessManager() { return m_networkAccessManager; }

// Turns the linker's answer into a plain yes or no: a null module pointer means that the module
// did not load. Many callers drop the result, which makes their module optional.
bool CJxSystemServicesImpl::LoadModule(const wchar_t* name)
{
  return !odrxDynamicLinker()->loadModule(OdString(name), true).isNull();
}

// Does nothing when the kit offers no thread pool service. The start calls it only when bit 1 of
// the multithreading mode is set.
void CJxSystemServicesImpl::SetUpThreadPool()
{
  OdRxThreadPoolServicePtr pool = odrxThreadPoolService();
  if (!pool.isNull())
    pool->setUp();
}

bool CJxSystemServicesImpl::RequiredModulesLoaded(std::initializer_list<const wchar_t*> names)
{
  // The loop does not stop at the first failure. With three names of which the second fails, the
  // third is still loaded and the answer is false; an empty list answers true.
  bool all = true;
  for (const wchar_t* name : names)
    if (!LoadModule(name))
      all = false;
  return all;
}

// Starts the kit on the first call and only counts the later ones; each call must be paired with
// one UninitializeDWGDirect. The three module pointers are replaced on every call, also when the
// kit already runs.
void CJxSystemServicesImpl::InitializeDWGDirect(CJxExtendedApiModule* extended, CJxMFCUIImpl* ui, CJxLISPModule* lisp)
{
  m_extendedModule = extended;
  m_uiModule = ui;
  m_lispModule = lisp;
  if (m_kitStartCount == 0) {
    try {
      // Set before the kit starts and cleared only near the end of the stop, so that code running
      // in between can find these services.
      SetJxSystemServices(this);
      odInitialize(&m_kitSystemServices);
      odgsInitialize();
      InitializeJxRenderBase();
      // Selection sets made for a document select by geometry.
      CJxSelectionSetImpl::Register();
      OnDWGDirectInitialized();
      // Changes the environment of the whole process, so libraries that read TEMP afterwards see
      // Qt's temporary folder.
      qputenv("TEMP", QDir::tempPath().toLocal8Bit());
      // The module is wanted without its command group, which is taken off the command stack once
      // the load has succeeded.
      if (LoadModule(L"PdfModuleVI"))
        odedRegCmds()->removeGroup(L"PdfUnderlay");
      LoadModule(L"TD_DgnUnderlay");
    } catch (const OdError&) {
      // The kit refused part of its start; what started stays started.
    }
  }
  // Counted even when an error was caught above, so the matching stop still runs and takes down
  // what was started.
  ++m_kitStartCount;
}

// Builds the application's layer on the running kit, in an order that matters: services and
// variables, kit classes, the editor, the profile, then the modules and commands that use them.
// Failures of required modules are gathered in one flag and reported once, near the end.
// OnDWGDirectUninitialized undoes this work.
void CJxSystemServicesImpl::OnDWGDirectInitialized()
{
  // The kit's call-back hooks come first, its assertions reported as the
  // family's are.
  odSetAssertFunc(AssertFunc);
  CJxHVExtensionImpl::OnDWGDirectInitialized();
  CJxHostAppServices::rxInit();
  CJxPlPreviewEngine::SetPreviewDialog(&m_previewDialog);
  m_hostAppServices = new OdRxObjectImpl<CJxHostAppServicesImpl>;
  // A hidden run has nobody to ask which font stands in for a missing one.
  m_hostAppServices->SetStartedHidden(GetApp() && GetApp()->GetStartupSwitches()->IsHidden());
  // The drawing class's registration function has to be in place before Initialize runs on the
  // next line.
  CJxVariableImpl::SetDrawingClass(&CJxDatabaseImpl::RegisterVariables);
  CJxVariableImpl::Initialize();

  // The application's kit classes, in their order; the render library's
  // bitmap device with its interfaces.
  CJxVectorizeDevice::rxInit();
  CJxDatabase::rxInit();
  CJxDatabaseImpl::rxInit();
  CJxUndoController::rxInit();
  CJxUndoControllerImpl::rxInit();
  CXeUndoControllerImpl::rxInit();
  CJxDatabaseReactor::rxInit();
  CJxDocument::rxInit();
  CJxDocumentIterator::rxInit();
  CJxCommandContext::rxInit();
  CJxBitmapDevice::rxInit();
  CJxBitmapDeviceImpl::rxInit();
  CJxDocumentManagerReactor::rxInit();
  CJxEditorReactor::rxInit();
  CJxEditor::rxInit();
  CJxFileBuf::rxInit();
  CJxGeometryClipper::rxInit();
  CJxGeometryClipperImpl::rxInit();
  CJxDocumentImpl::rxInit();
  CJxBagFiler::rxInit();
  CJxBagFilerImpl::rxInit();
  CJxDraggingPreview::rxInit();
  // Raster images explode into their frames; layouts draw no paper.
  OdRxOverrule::setIsOverruling(true);
  OdRxOverrule::addOverrule(OdDbRasterImage::desc(), &m_explodeOverrule, false);
  OdDbLayout::desc()->addX(OdDbLayoutPaperPE::desc(), &m_layoutPaper);
  CJxCommandParser::SetDocumentStartup(&CJxApplicationsImpl::ExecuteDocumentStartup);
  CJxCommandParser::SetCommandErrorRecorder(&JxRecordCommandError);

  // The application's editor takes the place of the kit's own.
  m_editor = CJxEditor::createObject();
  // The kit's editor is kept in m_kitEditor and its content copied before the registry entries
  // change. Both names, OdEditor and OdRxEvent, must point to the same object, or commands and
  // events would go to different editors. The odedEditor() calls further down come after this
  // exchange.
  m_kitEditor = odedEditor();
  m_editor->CopyFrom(m_kitEditor.get());
  odrxSysRegistry()->putAt(L"OdEditor", m_editor.get());
  odrxSysRegistry()->putAt(L"OdRxEvent", m_editor.get());

  if (CJxResources* resources = GetJxResources())
    resources->SetActiveXMode(GetApp() && GetApp()->IsActiveX());

  // These five are required. A failure does not stop the start here; it is remembered until the
  // message below.
  bool failed = !RequiredModulesLoaded({L"JXGripPoints", L"JXProperties", L"JXCurves", L"TD_DynBlocks", L"JXEvalWatcher"});

  // Added before the profile manager starts, so that the applications hear of what it announces
  // while starting.
  m_profileManager.addReactor(m_applications.GetProfileManagerReactor());
  m_profileManager.OnDWGDirectInitialized();

  // The network access manager, with the user's proxy.
  m_networkAccessManager = new CJxNetworkAccessManagerImpl;
  m_networkAccessManager->loadSettings();

  LoadModule(L"JxCIP");

  // The default scale list, written once.
  const QString scaleList = QDir::cleanPath(QDir::toNativeSeparators(
    CJxSystemFilesImpl::GetPath(0, false, false, false).toQString() + QDir::separator() +
    m_profileManager.GetUserVersion().toQString() + QDir::separator() + QStringLiteral("Support") +
    QDir::separator() + QStringLiteral("scalelist.xml")));
  // An existing file is left alone, which keeps the user's own scales from one run to the next.
  if (!QFileInfo::exists(scaleList))
    CJxScaleList().SaveScaleList(scaleList);

  odedEditor()->addReactor(&m_editorReactor);
  odedEditor()->addReactor(m_editorReactor.GetLispReactor());
  odedRegCmds()->addReactor(m_editorReactor.GetCommandStackReactor());
  m_documentManager.AddReactor(&m_documentManagerReactor);
  m_documentManager.AddReactor(&m_xrefSymbolsReactor);

  // A changed system language empties the profile's menu and help files.
  CJxProfileImpl* profile = m_profileManager.ProfileGetCurrent();
  // The saved number is written at each stop. If it holds one language and the system now reports
  // another, the two files are cleared on this start; the next stop saves the new number, so the
  // following start leaves them alone.
  if (profile && int(QLocale::system().language()) != profile->GetPreferences()->System()->GetSavedSystemLanguage()) {
    profile->GetSystemFiles()->SetMenuFile(CJxString());
    profile->GetSystemFiles()->SetHelpFile(CJxString());
    // Assigns the variable the value it already has, to run its setter; the language itself stays
    // the same.
    m_hostAppServices->setLANGUAGE(m_hostAppServices->getLANGUAGE());
  }
  // Sent on every start, also when nothing changed. The null database marks a variable that
  // belongs to no drawing.
  odedEditor()->fire_sysVarWillChange(nullptr, L"LANGUAGE");
  odedEditor()->fire_sysVarChanged(nullptr, L"LANGUAGE");

  if (CJxResources* resources = GetJxResources())
    resources->OnKitStarted();
  CJxSetVarValidator::CreateValidator()->SetRule(&variableRule);

  LoadModule(L"ExtCommands");

  // The edition module must exist in the application folder when named.
  const CJxString edition = GetJxResources() ? GetJxResources()->GetEditionModuleFile() : CJxString();
  // An empty name means that no edition module is asked for, which is not a failure. A name that
  // is given must both exist as a file and load.
  if (!edition.empty()) {
    const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + edition.toQString();
    // Cuts the last three characters, the dot and a two-letter extension: a file name of 16
    // characters such as JXCommandsPro.tx becomes the 13 of JXCommandsPro. An extension of another
    // length would leave a wrong module name.
    const QString name = edition.toQString().left(edition.toQString().size() - 3);
    if (!QFileInfo::exists(file) || !LoadModule(name.toStdWString().c_str()))
      failed = true;
  }

  // Optional: a missing file is passed over in silence, and the result of the load is not looked
  // at.
  if (QFileInfo::exists(QStringLiteral("%1/JXCommandsPro.tx").arg(QCoreApplication::applicationDirPath())) &&
      !IsApplicationExiting())
    LoadModule(L"JXCommandsPro");

  // The stop asks the same question before it unloads vqApi, so the answer should stay the same
  // throughout the run.
  if (GetJxResources() && GetJxResources()->IsAutomationModuleEnabled()) {
    LoadModule(L"vqApi");
    SetVQAPIHelper(&m_vqapiHelper);
  }

  // The flag is only ever raised, never assigned the result, so a success here cannot hide an
  // earlier failure.
  if (!RequiredModulesLoaded({L"JXCommands", L"JXDimCommands"}))
    failed = true;

  // Tests a single bit: 0x400 is 1024, so an option value of 1025 loads the module and 1023 does
  // not. The stop tests the same bit before unloading.
  if (m_hostAppServices->getDEVOPTIONS() & 0x400)
    LoadModule(L"DGNImport");
  LoadModule(L"JxStandards");
  if (!IsApplicationExiting())
    LoadModule(L"JxDesignResources");
  if (!LoadModule(L"JxCharMap"))
    failed = true;

  // The pointer fetched before the language check is used again; without a current profile this
  // step is skipped.
  if (profile)
    profile->GetSystemFiles()->OnDWGDirectInitialized();

  const CJxDriverBlacklist drivers;
  // The conditional applies to the whole && test. A listed driver without flags gives 1; a listed
  // driver with flags, or one that is not listed, gives 2.
  m_hostAppServices->setRENDERENGINE(drivers.IsDriverBlackListed() && drivers.DriverFlags() == 0 ? 1 : 2);

  if (g_pRegisterCOM)
    g_pRegisterCOM();

  // These two join only now, after the modules have been loaded, so they miss document events sent
  // earlier in the start.
  m_documentManager.AddReactor(m_ui.GetDocumentManagerReactor());
  m_documentManager.AddReactor(m_applications.GetDocumentManagerReactor());

  // One message stands for all the required modules, whichever failed. There is no return in this
  // block, so whenever ExitApplication comes back the set-up below still runs, and the stop finds
  // those objects in place.
  if (failed) {
    m_requiredModuleFailed = true;
    CJxMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                            QCoreApplication::translate("CJxSystemServicesImpl", "Failed to load modules. The application will close.") +
                              QStringLiteral("\n") +
                              QCoreApplication::translate("CJxSystemServicesImpl", "Please reinstall the application."),
                            QMessageBox::Ok, QMessageBox::NoButton);
    ExitApplication(0);
  }

  // A failure here only costs some fonts, so it brings a warning and does not raise the flag for
  // required modules.
  if (!CJxTTFDatabase::loadFontConfig())
    CJxMessageBox::warning(QApplication::activeWindow(), QCoreApplication::applicationName(),
                           QCoreApplication::translate("CJxSystemServicesImpl", "Failed to load the \"fontconfig\" module.") +
                             QStringLiteral("\n") +
                             QCoreApplication::translate("CJxSystemServicesImpl",
                                                         "The consequence is that some fonts are not available.") +
                             QStringLiteral("\n"),
                           QMessageBox::Ok, QMessageBox::NoButton);

  odedEditor()->addReactor(&m_gripUpdateReactor);
  odedRegCmds()->addReactor(m_gripUpdateReactor.GetCommandStackReactor());
  m_macroManager.Initialize();
  JxRegisterImageMenuCommand();
  JxRegisterLoadApplicationCommand();
  JxRegisterAboutCommand();
  // Owned by this object through a plain pointer and deleted in OnDWGDirectUninitialized.
  m_firstExecutionContext = new CJxExecutionContextImpl;
  CJxMouseHookCommand::Create();

  if (m_hostAppServices->getMtMode() & 1)
    SetUpThreadPool();
  LoadModule(L"RxRasterServices");
}

// Only the stop that brings the count back to zero does the work. After two starts, the first stop
// leaves 1 and returns, and the second takes the kit down. A stop without a start is ignored,
// which keeps the count from going below zero.
void CJxSystemServicesImpl::UninitializeDWGDirect()
{
  if (m_kitStartCount == 0)
    return;
  if (--m_kitStartCount != 0)
    return;
  try {
    // The reverse of the start: the application's layer goes while the kit still runs, because it
    // unregisters classes and unloads modules through the kit; then the render base, the graphics
    // system and the kit itself.
    OnDWGDirectUninitialized();
    UninitializeJxRenderBase();
    odgsUninitialize();
    odUninitialize();
    m_editor.release();
    if (GetApp())
      GetApp()->SetTranslators(OdArray<QTranslator*>());
  } catch (const OdError&) {
  }
}

// Takes down what OnDWGDirectInitialized built. Reactors, hooks and overrules are withdrawn here
// because the kit and the managers hold bare addresses of members of this object, which must not
// be called once their owner has stopped.
void CJxSystemServicesImpl::OnDWGDirectUninitialized()
{
  // The dialog is a member of this object, so the preview engine must forget its address.
  CJxPlPreviewEngine::SetPreviewDialog(nullptr);
  delete m_firstExecutionContext;
  m_firstExecutionContext = nullptr;
  CJxCommandsHistoryImpl::Destroy();
  CJxMouseHookCommand::Destroy();
  JxUnregisterLoadApplicationCommand();
  JxUnregisterAboutCommand();
  m_macroManager.Uninitialize();
  CJxSetVarValidator::DestroyValidator();

  // Written before the profile manager is stopped, while the current profile can still be reached.
  // The next start compares this number with the system's language.
  if (CJxProfileImpl* profile = m_profileManager.ProfileGetCurrent())
    profile->GetPreferences()->System()->SetSavedSystemLanguage(int(QLocale::system().language()));

  // The manager stops while the applications' reactor is still attached; the reactor is removed
  // only afterwards.
  m_profileManager.OnDWGDirectUninitialized();
  m_profileManager.removeReactor(m_applications.GetProfileManagerReactor());
  m_documentManager.RemoveReactor(m_applications.GetDocumentManagerReactor());
  m_documentManager.RemoveReactor(m_ui.GetDocumentManagerReactor());
  if (g_pUnRegisterCOM)
    g_pUnRegisterCOM();

  // The kit's own editor comes back.
  odedEditor()->removeReactor(&m_editorReactor);
  odedEditor()->removeReactor(m_editorReactor.GetLispReactor());
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeReactor(m_editorReactor.GetCommandStackReactor());
  // The exchange made at the start, run backwards: the content goes back to the kit's editor, ours
  // is emptied, and both registry names return to the kit's object before our reference to it is
  // dropped.
  if (m_kitEditor) {
    m_editor->CopyTo(m_kitEditor.get());
    m_editor->Clear();
    odrxSysRegistry()->putAt(L"OdEditor", m_kitEditor.get());
    odrxSysRegistry()->putAt(L"OdRxEvent", m_kitEditor.get());
    m_kitEditor.release();
  }

  m_documentManager.RemoveReactor(&m_xrefSymbolsReactor);
  m_documentManager.RemoveReactor(&m_documentManagerReactor);
  odedRegCmds()->removeReactor(m_gripUpdateReactor.GetCommandStackReactor());
  odedEditor()->removeReactor(&m_gripUpdateReactor);

  // The proxy settings are saved before the manager is deleted. Clearing the pointer lets
  // GetJxNetworkAccessManager answer null from here on.
  if (m_networkAccessManager) {
    m_networkAccessManager->saveSettings();
    delete m_networkAccessManager;
    m_networkAccessManager = nullptr;
  }

  // The DWF library goes before the kit's modules.
  m_io.Unload();

  // Unloaded by name in this order; the kit unloads the rest when it stops.
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  // Reads a variable through the host services, so this has to come before their release further
  // down.
  if (m_hostAppServices && (m_hostAppServices->getDEVOPTIONS() & 0x400))
    linker->unloadModule(L"DGNImport");
  for (const wchar_t* name : {L"JxStandards", L"JxDesignResources", L"JxConstraints", L"JXGripPoints",
                              L"JXProperties", L"JXCurves", L"TD_DynBlocks", L"JXCIP", L"JxEvalWatcher"})
    linker->unloadModule(name);
  if (GetJxResources() && GetJxResources()->IsAutomationModuleEnabled())
    linker->unloadModule(L"vqApi");
  for (const wchar_t* name : {L"JXCommands", L"JXDimCommands", L"JXCommandsPro", L"ExtCommands", L"JxCharMap"})
    linker->unloadModule(name);

  // Both hooks hold function addresses given at the start; null takes them back.
  CJxCommandParser::SetDocumentStartup(nullptr);
  CJxCommandParser::SetCommandErrorRecorder(nullptr);
  OdDbLayout::desc()->delX(OdDbLayoutPaperPE::desc());
  OdRxOverrule::removeOverrule(OdDbRasterImage::desc(), &m_explodeOverrule);
  // Exactly the reverse of the rxInit order, so a derived class such as CJxBagFilerImpl is
  // unregistered before its base CJxBagFiler. A class added to one list needs its mirrored place
  // in the other.
  CJxDraggingPreview::rxUninit();
  CJxBagFilerImpl::rxUninit();
  CJxBagFiler::rxUninit();
  CJxDocumentImpl::rxUninit();
  CJxGeometryClipperImpl::rxUninit();
  CJxGeometryClipper::rxUninit();
  CJxFileBuf::rxUninit();
  CJxEditor::rxUninit();
  CJxEditorReactor::rxUninit();
  CJxDocumentManagerReactor::rxUninit();
  CJxBitmapDeviceImpl::rxUninit();
  CJxBitmapDevice::rxUninit();
  CJxCommandContext::rxUninit();
  CJxDocumentIterator::rxUninit();
  CJxDocument::rxUninit();
  CJxDatabaseReactor::rxUninit();
  CXeUndoControllerImpl::rxUninit();
  CJxUndoControllerImpl::rxUninit();
  CJxUndoController::rxUninit();
  CJxDatabaseImpl::rxUninit();
  CJxDatabase::rxUninit();
  CJxVectorizeDevice::rxUninit();

  // Gives up the reference held since the object was created. The class description goes only
  // after the object, in the rxUninit below.
  m_hostAppServices->release();
  m_hostAppServices = nullptr;
  CJxHostAppServices::rxUninit();
  SetJxSystemServices(nullptr);
  // The kit's call-back hooks go last.
  CJxHVExtensionImpl::OnDWGDirectUninitialized();
}

// Fills the new main window: window settings first, then the interface is loaded, since the menus
// and tool bars are created from it, and last the saved state is restored onto the bars that now
// exist. Without a window, the steps that need one are skipped.
void CJxSystemServicesImpl::OnMainFrameCreated()
{
  m_profileManager.OnMainFrameCreated();
  CJxMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
  if (window)
    window->GetDocumentWindowManager()->LoadSettings();
  m_ui.LoadInterface();
  if (CJxCIP* usage = GetJxCIP()) {
    usage->AddRecorder(&m_uiRecorder);
    // Remembers that the recorder was really added, so that the window's end removes it only in
    // that case.
    m_uiRecorderAdded = true;
  }
  if (window) {
    m_ui.CreateMenu(window->menuBar());
    m_ui.CreateToolBars(window);
  }
  m_ui.SwitchUILayout(true, true);
  m_ui.RestoreState();
  OdEditorImpl* editor = odedEditor();
  // No value changes here. The notices make listeners read these settings now that the window's
  // controls exist.
  for (const wchar_t* name : {L"DYNASNAP", L"OSMODE", L"DYNMODE"}) {
    editor->fire_sysVarWillChange(nullptr, name);
    editor->fire_sysVarChanged(nullptr, name);
  }
  editor->fire_sysVarChanged(nullptr, L"LOCKUI");
}

// Saves and clears in the reverse direction. Documents are destroyed while the interface still
// exists, and the interface's state and file are saved before ClearInterface empties it.
void CJxSystemServicesImpl::OnMainFrameAboutToDestroy()
{
  CJxMainWindowImpl* window = GetApp() ? GetApp()->GetMainFrameImpl() : nullptr;
  if (window)
    window->GetDocumentWindowManager()->SaveSettings();
  if (m_uiRecorderAdded) {
    // The usage module may be gone by now, so it is asked for again; the recorder is stopped
    // either way.
    if (CJxCIP* usage = GetJxCIP())
      usage->RemoveRecorder(&m_uiRecorder);
    m_uiRecorder.StopRecording();
    m_uiRecorderAdded = false;
  }
  m_documentManager.Destroy();
  m_profileManager.OnMainFrameAboutToDestroy();
  m_ui.SaveState();
  m_ui.SaveXMLFile();
  m_ui.ClearInterface();
}

void CJxSystemServicesImpl::OnArxDllInitialized() { m_applications.Initialize(); }
void CJxSystemServicesImpl::OnArxDllUninitialized() { m_applications.Uninitialize(); }
void CJxSystemServicesImpl::OnIdle() { m_documentManager.OnIdle(); }

// Makes a filer set up for the given database, version and chain, with the choice about default
// values applied after init. The caller gets it as the base type.
OdSmartPtr<CJxBagFiler> CJxSystemServicesImpl::CreateBagFiler(OdDbDatabase* database, int version, krt_resbufW* chain,
                                                             bool includesDefaultValues)
{
  OdSmartPtr<CJxBagFilerImpl> filer = CJxBagFilerImpl::createObject();
  filer->init(database, version, chain);
  filer->setIncludesDefaultValues(includesDefaultValues);
  // The new smart pointer takes a reference of its own, so the object outlives the local pointer.
  return OdSmartPtr<CJxBagFiler>(filer.get());
}
