#pragma once
#include <CJxBagFiler.h>
// The application's service hub: owns the managers and the application's
// reactors, starts and stops the kit, and offers output, message boxes and
// command execution to every part of the system and the outside libraries.
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <CJxGeometryClipper.h>
#include <CJxVectorizeDevice.h>
#include <CJxEditorReactor.h>
#include "CODASystemServices.h"
#include "CJxEditorReactorImpl.h"
#include "CJxDlgPlotPreview.h"
#include "CJxInferencePointManagerImpl.h"
#include "CJxGripUpdateReactorImpl.h"
#include "CJxDocumentManagerReactorImpl.h"
#include "CJxXrefSymbolsReactor.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxUIImpl.h"
#include "CJxApplicationsImpl.h"
#include "CJxVQAPIHelperImpl.h"
#include "CJxActionMacroManagerImpl.h"
#include "CJxFolderListings.h"
#include "CJxResolvedFileData.h"
#include "CJxIOImpl.h"
#include "CJxLayoutPaper.h"
#include "CJxRasterImageExplodeOverrule.h"
#include <functional>
#include <map>
#include <unordered_map>

class CJxExtendedApiModule;
class CJxHostAppServicesImpl;
class CJxExecutionContextImpl;
class CJxNetworkAccessManagerImpl;
class QTemporaryFile;
class CJxDatabase;

class CJxSystemServicesImpl : public CJxSystemServices {
public:
  CJxSystemServicesImpl();
  ~CJxSystemServicesImpl() override;

  bool GetPassword(const CJxString& name, bool isXref, CJxString& password) override { return false; }
  void AuditPrintReport(OdDbAuditInfo* info, const CJxString& line) override;
  // The full path of the support file (a regular file, never a folder or a
  // pipe), or empty; see CJxSystemServicesImplFindFile.cpp.
  CJxString FindFile(const CJxString& name, bool flag, void* object, int hint) override;
  bool IsValidFileName(const CJxString& name) override;
  void Write(const CJxString& text, CJxDocument* document = nullptr) override;
  void WriteLine(const CJxString& text, CJxDocument* document = nullptr) override;
  CJxMainFrame* GetMainFrame() override;
  int MessageBox(const CJxString& text, const CJxString& caption, unsigned int flags) const override;
  CJxDocumentManager* GetJxDocumentManager() override { return &m_documentManager; }
  OdDbHostAppServices* GetHostAppServices() override;
  OdRxSystemServices* GetSystemServices() override { return &m_kitSystemServices; }
  OdResBufPtr SendStringToExecute(const CJxString& text, const CJxExpressionParserData* data) override;
  OdResBufPtr SendStringToExecute(const CJxExpressionParserData* data, int type, ...) override;
  OdResBufPtr SendStringToExecuteV(const CJxExpressionParserData* data, int type, va_list args) override;
  OdResBufPtr SendStringToExecute(const CJxExpressionParserData* data, OdResBufPtr chain) override;
  OdResBufPtr SendStringToExecute(CJxDocument* document, const CJxExpressionParserData* data,
                                  OdResBufPtr chain) override;
  void QueueExpr(OdResBufPtr chain) override;
  void QueueExpr(int type, ...) override;
  OdSmartPtr<CJxVectorizeDevice> GetJxGDIDevice() override;
  CJxProfileManager* GetJxProfileManager() override;
  CJxIO* GetJxIO() override { return &m_io; }
  CJxIOImpl* GetJxIOImpl() { return &m_io; }
  // See CJxSystemServicesImplPreview.cpp.
  OdSmartPtr<CJxRasterImage> CreateDrawablePreview(unsigned width, unsigned height, OdDbDatabase* database,
                                                   const OdArray<OdGiDrawable*>& drawables,
                                                   const CJxViewDrawInfo* drawInfo) override;
  OdSmartPtr<OdGiRasterImage> CreateRasterImage() override;
  // The background colour word (red in the lowest byte) of the drawing's
  // current space in the current profile: the model or the layout one.
  unsigned BackgroundColorOf(OdDbDatabase* database) const;
  CJxApplications* GetJxApplications() override;
  void ActivateRibbon(bool) override {}
  void* GetIApplication() override;
  int FileDialog(CJxUserIO::_FileNameRetVal* retVal, CJxString* result, int dialogInt, CJxUserIO::_FileNameType type,
                 const CJxString& caption, const CJxString& defaultExtension, const CJxString& filter,
                 const CJxString& initialName, int* indices, CJxString* further, CJxUserIO::_FileNameFlags flags,
                 OdCodePageId** codePage) override;
  int FileDialog(CJxUserIO::_FileNameRetVal* retVal, std::vector<CJxString>* result, int dialogInt,
                 CJxUserIO::_FileNameType type, const CJxString& caption, const CJxString& defaultExtension,
                 const CJxString& filter, const CJxString& initialName, int* indices, CJxString* further,
                 CJxUserIO::_FileNameFlags flags, OdCodePageId** codePage) override;
  CJxUI* GetJxUI() override;
  void Help(const CJxString& topic) override;
  void ExitApplication(int exitCode) override;
  // Exit statuses of a run besides 0: a drawing that a quit could not save
  // where it belongs (1, a recovery copy was written), a drawing or script
  // named on the command line that a headless run could not use (2), a
  // headless script that did not run to its end: a line failed or a
  // command was cancelled (3).
  enum { kExitNotSaved = 1, kExitStartupFileUnusable = 2, kExitScriptStopped = 3 };
  // The run failed in a way its exit status reports (a headless script that
  // stopped at a failing line): a later quit with status 0 ends with this one.
  void SetFailureStatus(int status) { m_failureStatus = status; }
  // Asks the application to quit as the platform's quit request (or a
  // termination signal) does: from the event loop, drawings closed in turn.
  void RequestQuit();
  // A quit was asked for (it may still wait for a running script to end).
  // Also while the termination signal that asks for it waits for the event
  // loop to act on it.
  bool IsQuitRequested() const;
  // The quit asked for was refused (a drawing kept open): none is on its way.
  void ClearQuitRequest() { m_quitRequested = false; }
  bool IsApplicationExiting() const override { return m_exiting; }
  CJxNetworkAccessManager* GetJxNetworkAccessManager() override;
  OdSmartPtr<CJxGeometryClipper> CreateGeometryClipper() override;
  // The network access manager with its settings file; null while the kit
  // is not running.
  CJxNetworkAccessManagerImpl* GetJxNetworkAccessManagerImpl() { return m_networkAccessManager; }
  // Where file dialogs start (CJxSystemServicesImplInitialDir.cpp): the
  // remembered folder as it was stored, the profile's folder of the kind
  // when none is remembered; whether it still exists is the dialog's
  // concern.
  void GetInitialDirPath(InitialDir kind, CJxString& folder, const CJxFileData* fileData) const override;
  void SetInitialDirPath(InitialDir kind, const CJxString& path) override;
  // Forgets what the dialogs reported in this run, as at the start of a new
  // one; the remembered folders stay.
  void StartInitialDirsAfresh()
  {
    m_runFolder = CJxString();
    m_initialDirSet = false;
  }
  CJxObjectManager* GetObjectManager() override;
  bool userBreak() override;
  void SetUserBreak(bool value) override { m_userBreak = value; }
  // Looks at what the user did while a long evaluation runs (Escape, a
  // quit request set the user break).
  void PollUserBreak();
  // The services hold an inference-point manager but hand none out: the
  // temporary tracking point then tracks without leaving a point entity in
  // the user's drawing, and no drawing is registered with the manager.
  void* GetInferencePointManager() override { return nullptr; }
  OdCodePageId GetSystemCodepage() const override { return m_systemCodePage; }
  void SetSystemCodepage(OdCodePageId cp) override { m_systemCodePage = cp; }
  bool DoVerb(OdUInt64) override { return false; }
  // Embedded objects have no server here that could give their data.
  bool AddOleDataToClipboard(QMimeData*, OdDbDatabase*, int, int) override { return false; }
  CJxGeomUtils* GetGeomUtils() override { return nullptr; }
  int GetModelerManufacture() override { return 0; }
  bool GetVersion(int& major, int& minor, int& build, int& revision) override;
  CJxString GetVersion() override;
  CJxString GetAppDataVersion() override;
  CJxString GetOpenDefaultExtension() override;
  bool DisableUI(bool disable, bool includeCommandWindow, bool unused) override;
  CJxActionMacroManager* GetJxActionMacroManager() override;
  const CJxActionMacroManager* GetJxActionMacroManager() const override;
  void ShowPropertiesWindow(bool show) override;
  CJxExtendedApi* GetJxExtendedApi() override { return nullptr; }
  CJxMFCUIImpl* GetJxMFCUIImpl() override { return m_uiModule; }
  CJxLISPModule* GetJxLISPModule() override { return m_lispModule; }
  CJxApplicationsImpl* GetJxApplicationsImpl() override { return &m_applications; }
  void* GetVSTA() override { return nullptr; }
  void OnIdle() override;
  void OnDWGDirectInitialized() override;
  void OnDWGDirectUninitialized() override;
  void OnMainFrameCreated() override;
  void OnMainFrameAboutToDestroy() override;
  void OnArxDllInitialized() override;
  void OnArxDllUninitialized() override;

  // The fonts of a kind by name: for all fonts and shape fonts the ".shx"
  // files (any case) of each folder of the profile's font search path, in
  // its order and by name within a folder; for all fonts and TrueType fonts
  // then the family names of the TrueType catalogue. Names are not sorted
  // across folders (a name in two folders is listed twice); another kind
  // gives none.
  OdArray<CJxString> GetAvailableFonts(CJxSystemServices::_FontType type) const override;

  // Loads the kit's thread pool (silently: without it MtMode has no effect)
  // and sets it up with a thread per processor.
  static void SetUpThreadPool();
  // Kit start and stop; they nest by a count.
  void InitializeDWGDirect(CJxExtendedApiModule* extended, CJxMFCUIImpl* ui, CJxLISPModule* lisp);
  void UninitializeDWGDirect();
  void ExactWrite(const CJxString& text, CJxDocument* document);
  void ExactWriteLine(const CJxString& text, CJxDocument* document);
  OdEditorImplPtr GetEditor() const { return OdEditorImplPtr(m_editor.get()); }
  CJxUIImpl* GetJxUIImpl() { return &m_ui; }
  CJxDocumentManagerImpl* GetJxDocumentManagerImpl() { return &m_documentManager; }
  CJxProfileManagerImpl* GetJxProfileManagerImpl() { return &m_profileManager; }
  CJxHostAppServicesImpl* GetHostAppServicesImpl() { return m_hostAppServices; }
  // A new result-buffer DXF filer over a host chain (writing one when the
  // chain is null), made through its class registration (the kit's error
  // 254 when the class is not registered).
  OdSmartPtr<CJxBagFiler> CreateBagFiler(OdDbDatabase* database, int version, krt_resbufW* chain,
                                         bool includesDefaultValues) override;
  CJxExecutionContextImpl* GetFirstExecutionContext() { return m_firstExecutionContext; }
  unsigned GetKitStartCount() const { return m_kitStartCount; }
  void RemoveTemporaryFiles();

  // After a crash: every changed drawing written as a recovery copy, beside
  // its file (a drawing never saved in the drawings folder), never over a
  // file. Asks nothing and runs no event loop; once a run.
  void SaveEmergency();
  // The first free recovery name in the folder (which ends with a
  // separator): base_recover_<date>.suffix, then base_recover_0_<date>.suffix,
  // base_recover_1_<date>.suffix, ...
  static QString RecoveryName(const QString& folder, const QString& baseName, const QString& suffix,
                              const QString& date);
  // The version numbers (each pointer may be null) and the version text.
  bool GetVersion(int* major, int* minor, int* build, int* revision)
  {
    return GetVersionImpl(major, minor, build, revision);
  }
  static bool GetVersionImpl(int* major, int* minor, int* build, int* revision);
  static CJxString GetVersionImpl();
  // Keeps one open file of this run in the folder until the next call.
  void LockTempFolder(const CJxString& folder);
  static CJxString GetTempLocation();
  // The file-name part of the cleaned name, in upper case.
  static CJxString GetCleanFileName(const CJxString& name);
  // 0 when the file exists or could be made there, else 5.
  OdInt16 FCUI_Valid_File_Name(const CJxString& name, bool exact);
  // Whether a missing file of that name is to be reported.
  bool ShowErrorMessage(const CJxString& path) const;

  // --- support files (CJxSystemServicesImplFindFile.cpp)
  // The answers of the download and of the folder search.
  static constexpr OdUInt32 kFileServicesFailed = 0x80004005u;
  enum : OdInt16 { kFolderSearchFound = 0, kFolderSearchNotFound = -1 };
  // The largest file a drawing's URL may bring in.
  static constexpr qint64 kMaximumDownloadBytes = qint64(64) << 20;
  // Both passes of the folder search (exact names, then ignoring case), or
  // one: 0 with output the absolute path of the file, else -1. Mode 0 any
  // file or folder, 1 a menu file, 2 a font file (those two search their
  // own folders as well and pass over folders).
  OdInt16 FCU_file_find(const CJxString& name, CJxString& output, wchar_t mode);
  OdInt16 FCU_file_find(const CJxString& name, CJxString& output, wchar_t mode, bool exact);
  // Whether the path exists: as the file system matches names (exact), or
  // as a regular file of its folder whose name equals its own ignoring
  // case, which then becomes the path (absolute, the name as on disk).
  bool FileExists(CJxString& path, bool exact);
  // The key of the file-name cache: the name cleaned, native, upper case.
  static CJxString GetCleanPath(const CJxString& name);
  // The cache entry of the name; null while the cache is off or when none.
  const CJxResolvedFileData* GetFileData(const CJxString& name) const;
  bool IsFileNameCacheEnabled() const { return m_fileNameCacheEnabled; }
  void SetFileNameCacheEnabled(bool enabled) { m_fileNameCacheEnabled = enabled; }
  // Where the drawing found a file before (its history "FINDFILEDATA"):
  // the path, when it still exists; else empty.
  CJxString LookInDatabaseCache(CJxDatabase* database, const CJxString& name) const;
  void AddToDatabaseCache(CJxDatabase* database, const CJxString& name, const CJxString& path) const;
  // A local copy of the file an http or https URL names, downloaded only
  // while the System preference DownloadReferencedFiles is on: 0 with
  // output the copy, else kFileServicesFailed with output the text as given.
  OdUInt32 GetFileByHTTPRef(const CJxString& url, CJxString& output);

  // The download the file search asks for: the body of url into the file
  // target, which does not exist yet (in a folder only this process
  // writes), at most maximumBytes of it; true when the whole body is there.
  // With none registered the hub's network access manager downloads (an
  // HTTPServices), and without that a URL is not found.
  typedef std::function<bool(const CJxString& url, const CJxString& target, qint64 maximumBytes)> FileDownloader;
  static void SetFileDownloader(FileDownloader downloader);
  // Forgets the folder listings kept for the case-insensitive pass.
  void ForgetFolderListings() { m_folderListings.Clear(); }

  // The answer code of a message box for the button pressed.
  static int MessageBoxAnswer(int standardButton);
  // The kit code page of a system language (Qt 5 numbering).
  static OdCodePageId CodePageOfLanguage(int qtLanguage);

private:
  bool RequiredModulesLoaded(std::initializer_list<const wchar_t*> names);
  bool LoadModule(const wchar_t* name);

  struct CleanPathHash {
    size_t operator()(const CJxString& s) const { return std::hash<std::wstring>()(s.str()); }
  };
  // Every drawing gets its table of named histories with the file
  // search's "FINDFILEDATA" (false: none any more).
  static void InstallDrawingHistories(bool install);
  // A folder only this process writes, for the copies of URLs.
  QString DownloadFolder();
  void RemoveDownloads();
  CJxString SearchFolders(const CJxString& name, int hint, CJxString& prepared);
  void FileNotFound(const CJxString& name, const CJxString& prepared, const CJxString& cleanPath, bool report);

  std::unordered_map<CJxString, CJxResolvedFileData, CleanPathHash> m_fileNameCache;
  bool m_fileNameCacheEnabled = true;
  // FileExists on the path as Qt text, which becomes the real path.
  bool PathExists(QString& path, bool exact);
  // One pass of the folder search over the folders given; with filesOnly
  // (the file search's own passes) only a regular file counts as found, or
  // in the any-file mode a folder as well.
  OdInt16 SearchPass(const QString& name, CJxString& output, wchar_t mode, bool exact, const QStringList& folders,
                     bool filesOnly);

  CJxFolderListings m_folderListings;
  // The working folder while a search runs (encoded), else empty.
  QByteArray m_searchFolder;
  QString m_downloadFolder;
  unsigned m_downloads = 0;
  std::map<CJxString, CJxString> m_httpReferenceCache;
  OdUInt16 m_kitStartCount = 0;
  OdStaticRxObject<CODASystemServices> m_kitSystemServices;
  OdStaticRxObject<CJxEditorReactorImpl> m_editorReactor;
  OdStaticRxObject<CJxGripUpdateReactorImpl> m_gripUpdateReactor;
  OdStaticRxObject<CJxDocumentManagerReactorImpl> m_documentManagerReactor;
  OdStaticRxObject<CJxXrefSymbolsReactor> m_xrefSymbolsReactor;
  CJxInferencePointManagerImpl m_inferencePoints;
  CJxDocumentManagerImpl m_documentManager;
  CJxProfileManagerImpl m_profileManager;
  CJxIOImpl m_io;
  OdStaticRxObject<CJxLayoutPaper> m_layoutPaper;
  // The print preview the plot library's preview engine shows.
  CJxPreviewDialogImp m_previewDialog;
  OdStaticRxObject<CJxRasterImageExplodeOverrule> m_explodeOverrule;
  CJxHostAppServicesImpl* m_hostAppServices = nullptr;
  CJxNetworkAccessManagerImpl* m_networkAccessManager = nullptr;
  OdSmartPtr<CJxEditor> m_editor;
  OdEditorImplPtr m_kitEditor;
  CJxUIImpl m_ui;
  CJxApplicationsImpl m_applications;
  // The workspace snapshot for the usage-data service, handed to it once
  // the user interface is loaded.
  CJxCIPUIRecorder m_uiRecorder;
  bool m_uiRecorderAdded = false;
  CJxExtendedApiModule* m_extendedModule = nullptr;
  CJxMFCUIImpl* m_uiModule = nullptr;
  CJxLISPModule* m_lispModule = nullptr;
  bool m_exiting = false;
  bool m_quitRequested = false;
  int m_exitCode = 0;
  int m_failureStatus = 0;
  bool m_userBreak = false;
  CJxVQAPIHelperImpl m_vqapiHelper;
  OdCodePageId m_systemCodePage = CP_UNDEFINED;
  QTemporaryFile* m_tempFolderLock = nullptr;
  CJxActionMacroManagerImpl m_macroManager;
  CJxExecutionContextImpl* m_firstExecutionContext = nullptr;
  bool m_requiredModuleFailed = false;
  // The folder of the last drawing opened or saved through a dialog in this
  // run, and whether any dialog has reported back yet.
  CJxString m_runFolder;
  bool m_initialDirSet = false;
};
