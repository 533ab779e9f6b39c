#pragma once
// The application's service hub as the framework and the outside libraries
// see it. The application implements it and registers the one instance.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdResBuf.h>
#include <OdTypes.h>
#include "CJxRasterImage.h"
#include "CJxUserIO.h"
#include <OdArray.h>
#include <cstdarg>
#include <vector>

class CJxDocument;
class CJxDocumentManager;
class CJxMainFrame;
class CJxProfileManager;
class CJxApplications;
class CJxUI;
class CJxIO;
class CJxActionMacroManager;
class CJxNetworkAccessManager;
class CJxObjectManager;
class CJxGeomUtils;
class CJxExtendedApi;
class CJxMFCUIImpl;
class CJxLISPModule;
class CJxApplicationsImpl;
class OdDbAuditInfo;
class OdRxSystemServices;
class OdDbHostAppServices;
class CJxFileData;
class OdDbDatabase;
class OdGiDrawable;
class CJxViewDrawInfo;
class CJxVectorizeDevice;
class CJxGeometryClipper;
class CJxBagFiler;
struct krt_resbufW;
class QMimeData;

class JXKERNEL_API CJxSystemServices {
public:
  // Flags that go with every text or chain sent for execution, in this order.
  struct CJxExpressionParserData {
    bool m_bSuppressSystemOutput = false;
    bool m_bSuppressCommandOutput = false;
    bool m_bSuppressCommandNames = false;
    bool m_bIgnoreLISP = false;
    bool m_bUseCommandParser = false;
    bool m_bDisableHistory = false;
    bool m_bProhibitSSModifications = false;
    bool m_bIgnoreDoubleQuotes = false;
    bool m_bAllowHiddenCommands = false;
    bool m_bUCS = false;
    bool m_bLISPResult = false;
    bool m_bIgnoreWhiteSpace = false;
    bool m_bContinuousCommand = false;
    // The input is one command with its answers: what the command leaves
    // unread is not run, and the run ends as an error.
    bool m_bOneCommand = false;
  };
  // The kinds of fonts a list of available fonts holds.
  enum _FontType { kAllFonts = 0, kShapeFonts = 1, kTrueTypeFonts = 2 };

  // The kinds of file dialog that remember where the last one of their
  // kind ended. The values are fixed: callers outside the application pass
  // them as numbers.
  enum InitialDir {
    kInitialDirOpen = 0,   // open a drawing
    kInitialDirAttach = 1, // attach an external reference
    kInitialDirInsert = 2, // insert a drawing as a block
    kInitialDirShape = 3,  // load a shape
    kInitialDirScript = 4, // run a script
    kInitialDirLisp = 5,   // load a LISP file
    kInitialDirSave = 6    // save a drawing
  };

  virtual ~CJxSystemServices();

  // The operations, in the order of their slots.
  virtual bool GetPassword(const CJxString& name, bool isXref, CJxString& password) = 0;
  virtual void AuditPrintReport(OdDbAuditInfo* info, const CJxString& line) = 0;
  virtual CJxString FindFile(const CJxString& name, bool flag, void* object, int hint) = 0;
  virtual bool IsValidFileName(const CJxString& name) = 0;
  virtual void Write(const CJxString& text, CJxDocument* document = nullptr) = 0;
  virtual void WriteLine(const CJxString& text, CJxDocument* document = nullptr) = 0;
  virtual CJxMainFrame* GetMainFrame() = 0;
  virtual int MessageBox(const CJxString& text, const CJxString& caption, unsigned int flags) const = 0;
  virtual CJxDocumentManager* GetJxDocumentManager() = 0;
  virtual OdDbHostAppServices* GetHostAppServices() = 0;
  virtual OdRxSystemServices* GetSystemServices() = 0;
  virtual OdResBufPtr SendStringToExecute(const CJxString& text, const CJxExpressionParserData* data) = 0;
  virtual OdResBufPtr SendStringToExecute(const CJxExpressionParserData* data, int type, ...) = 0;
  virtual OdResBufPtr SendStringToExecuteV(const CJxExpressionParserData* data, int type, va_list args) = 0;
  virtual OdResBufPtr SendStringToExecute(const CJxExpressionParserData* data, OdResBufPtr chain) = 0;
  virtual OdResBufPtr SendStringToExecute(CJxDocument* document, const CJxExpressionParserData* data,
                                          OdResBufPtr chain) = 0;
  virtual void QueueExpr(OdResBufPtr chain) = 0;
  virtual void QueueExpr(int type, ...) = 0;
  // A new bitmap device of the render library (a new one at every call);
  // null while the kit is not running.
  virtual OdSmartPtr<CJxVectorizeDevice> GetJxGDIDevice() = 0;
  // A new empty raster image of the raster services module; null when the
  // module cannot be loaded.
  virtual OdSmartPtr<OdGiRasterImage> CreateRasterImage() = 0;
  // The names of the fonts of the kind: the shape fonts of the profile's
  // font folders, folder by folder, and the TrueType families; none for an
  // unknown kind.
  virtual OdArray<CJxString> GetAvailableFonts(_FontType type) const = 0;
  virtual CJxProfileManager* GetJxProfileManager() = 0;
  virtual CJxIO* GetJxIO() = 0;
  virtual CJxApplications* GetJxApplications() = 0;
  virtual void ActivateRibbon(bool) = 0;
  virtual void* GetIApplication() = 0;
  // The file dialog for one file, or for several: -5001 (and no dialog)
  // for a null out argument; otherwise the dialog's answer, the one file
  // in result (emptied first) or the files appended to the list.
  virtual int FileDialog(CJxUserIO::_FileNameRetVal* retVal, CJxString* result, int dialogInt,
                         CJxUserIO::_FileNameType type, const CJxString& caption, const CJxString& defaultExtension,
                         const CJxString& filter, const CJxString& initialName, int* indices, CJxString* further,
                         CJxUserIO::_FileNameFlags flags, OdCodePageId** codePage) = 0;
  virtual int FileDialog(CJxUserIO::_FileNameRetVal* retVal, std::vector<CJxString>* result, int dialogInt,
                         CJxUserIO::_FileNameType type, const CJxString& caption, const CJxString& defaultExtension,
                         const CJxString& filter, const CJxString& initialName, int* indices, CJxString* further,
                         CJxUserIO::_FileNameFlags flags, OdCodePageId** codePage) = 0;
  virtual CJxUI* GetJxUI() = 0;
  virtual void Help(const CJxString& topic) = 0;
  virtual void ExitApplication(int exitCode) = 0;
  virtual bool IsApplicationExiting() const = 0;
  virtual CJxNetworkAccessManager* GetJxNetworkAccessManager() = 0;
  // A new geometry clipper; null while the kit is not running.
  virtual OdSmartPtr<CJxGeometryClipper> CreateGeometryClipper() = 0;
  // The folder a file dialog of the kind starts in, into folder (left as it
  // is for an unknown kind; the save dialog uses the drawing's file data
  // and leaves it without one).
  virtual void GetInitialDirPath(InitialDir kind, CJxString& folder, const CJxFileData* fileData) const = 0;
  // The file the user chose in a dialog of the kind (may be empty): the next
  // one of the kind starts in its folder.
  virtual void SetInitialDirPath(InitialDir kind, const CJxString& path) = 0;
  virtual CJxObjectManager* GetObjectManager() = 0;
  // A new result-buffer DXF filer for the drawing and DWG version, over
  // the host chain (writing a new one when the chain is null), with or
  // without the groups that hold default values.
  virtual OdSmartPtr<CJxBagFiler> CreateBagFiler(OdDbDatabase* database, int version, krt_resbufW* chain,
                                                 bool includesDefaultValues) = 0;
  virtual bool userBreak() = 0;
  virtual void SetUserBreak(bool value) = 0;
  virtual void* GetInferencePointManager() = 0;
  virtual OdCodePageId GetSystemCodepage() const = 0;
  virtual void SetSystemCodepage(OdCodePageId cp) = 0;
  virtual bool DoVerb(OdUInt64 objectId) = 0;
  // Adds the data of the drawing's embedded objects to the clipboard's
  // data; false when nothing was added.
  virtual bool AddOleDataToClipboard(QMimeData* data, OdDbDatabase* database, int first, int second) = 0;
  virtual CJxGeomUtils* GetGeomUtils() = 0;
  virtual int GetModelerManufacture() = 0;
  virtual bool GetVersion(int& major, int& minor, int& build, int& revision) = 0;
  virtual CJxString GetVersion() = 0;
  virtual CJxString GetAppDataVersion() = 0;
  virtual CJxString GetOpenDefaultExtension() = 0;
  virtual bool DisableUI(bool disable, bool includeCommandWindow, bool unused) = 0;
  virtual CJxActionMacroManager* GetJxActionMacroManager() = 0;
  virtual const CJxActionMacroManager* GetJxActionMacroManager() const = 0;
  // A picture of width by height pixels of the drawables of one drawing,
  // fitted to their extents on the background of the drawing's current
  // space (or drawn with the draw information given); null when no raster
  // image can be made.
  virtual OdSmartPtr<CJxRasterImage> CreateDrawablePreview(unsigned width, unsigned height, OdDbDatabase* database,
                                                           const OdArray<OdGiDrawable*>& drawables,
                                                           const CJxViewDrawInfo* drawInfo) = 0;
  virtual void ShowPropertiesWindow(bool show) = 0;
  virtual CJxExtendedApi* GetJxExtendedApi() = 0;
  virtual CJxMFCUIImpl* GetJxMFCUIImpl() = 0;
  virtual CJxLISPModule* GetJxLISPModule() = 0;
  virtual CJxApplicationsImpl* GetJxApplicationsImpl() = 0;
  virtual void* GetVSTA() = 0;
  virtual void OnIdle() = 0;
  virtual void OnDWGDirectInitialized() = 0;
  virtual void OnDWGDirectUninitialized() = 0;
  virtual void OnMainFrameCreated() = 0;
  virtual void OnMainFrameAboutToDestroy() = 0;
  virtual void OnArxDllInitialized() = 0;
  virtual void OnArxDllUninitialized() = 0;
};

JXKERNEL_API void SetJxSystemServices(CJxSystemServices* services);
JXKERNEL_API CJxSystemServices* GetJxSystemServices();
// The active document of the registered hub, or null.
JXKERNEL_API CJxDocument* ACTIVE_DOCUMENT();
