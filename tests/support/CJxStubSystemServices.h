/*
 * Gives the services interface a body for each method overridden here, none of which keeps state,
 * calls another service or looks at its arguments beyond FindFile handing its name back. A value
 * passed to a setter is therefore dropped, and the matching getter goes on giving its fixed
 * answer. Output parameters are left as the caller set them, so a test sees its own initial values
 * there. The results are constants, which makes the order of calls irrelevant until a derived hub
 * overrides something.
 */
#pragma once
// A services hub for tests that answers every request with nothing: null
// objects, false, empty texts, the default button. A test's hub derives from
// it and overrides the few services its code reaches.
#include <CJxSystemServices.h>
#include <CJxBagFiler.h>
#include <CJxGeometryClipper.h>
#include <CJxVectorizeDevice.h>
#include <CJxString.h>

class CJxStubSystemServices : public CJxSystemServices {
public:
  // The password argument stays unwritten; the false result is the only sign that none was given.
  bool GetPassword(const CJxString&, bool, CJxString&) override { return false; }
  void AuditPrintReport(OdDbAuditInfo*, const CJxString&) override {}
  // Echoes the name without looking at the disk, so "a.shx" comes back as "a.shx" whether or not
  // such a file exists. A test of the missing-file path has to override this.
  CJxString FindFile(const CJxString& name, bool, void*, int) override { return name; }
  bool IsValidFileName(const CJxString&) override { return true; }
  void Write(const CJxString&, CJxDocument*) override {}
  void WriteLine(const CJxString&, CJxDocument*) override {}
  CJxMainFrame* GetMainFrame() override { return nullptr; }
  // The same answer whatever buttons the flags ask for, so code that asks in a loop until it gets
  // another answer would not end. An override must repeat the const, or it does not match this
  // signature.
  int MessageBox(const CJxString&, const CJxString&, unsigned int) const override { return 1; }
  CJxDocumentManager* GetJxDocumentManager() override { return nullptr; }
  OdDbHostAppServices* GetHostAppServices() override { return nullptr; }
  OdRxSystemServices* GetSystemServices() override { return nullptr; }
  // This name has several overloads. A derived hub that declares just one of them hides the others
  // for calls made through the derived type; calls through the base class still reach them all.
  OdResBufPtr SendStringToExecute(const CJxString&, const CJxExpressionParserData*) override { return OdResBufPtr(); }
  OdResBufPtr SendStringToExecute(const CJxExpressionParserData*, int, ...) override { return OdResBufPtr(); }
  // The va_list is left unread, so ending it remains the caller's job.
  OdResBufPtr SendStringToExecuteV(const CJxExpressionParserData*, int, va_list) override { return OdResBufPtr(); }
  OdResBufPtr SendStringToExecute(const CJxExpressionParserData*, OdResBufPtr) override { return OdResBufPtr(); }
  OdResBufPtr SendStringToExecute(CJxDocument*, const CJxExpressionParserData*, OdResBufPtr) override
  {
    return OdResBufPtr();
  }
  // The expression is dropped, not kept for later: a test that waits for its effect must override
  // this and run it itself.
  void QueueExpr(OdResBufPtr) override {}
  void QueueExpr(int, ...) override {}
  CJxProfileManager* GetJxProfileManager() override { return nullptr; }
  CJxIO* GetJxIO() override { return nullptr; }
  OdSmartPtr<CJxRasterImage> CreateDrawablePreview(unsigned, unsigned, OdDbDatabase*, const OdArray<OdGiDrawable*>&,
                                                   const CJxViewDrawInfo*) override
  {
    return OdSmartPtr<CJxRasterImage>();
  }
  OdSmartPtr<OdGiRasterImage> CreateRasterImage() override { return OdSmartPtr<OdGiRasterImage>(); }
  OdArray<CJxString> GetAvailableFonts(_FontType) const override { return OdArray<CJxString>(); }
  OdSmartPtr<CJxVectorizeDevice> GetJxGDIDevice() override { return OdSmartPtr<CJxVectorizeDevice>(); }
  OdSmartPtr<CJxGeometryClipper> CreateGeometryClipper() override { return OdSmartPtr<CJxGeometryClipper>(); }
  bool AddOleDataToClipboard(QMimeData*, OdDbDatabase*, int, int) override { return false; }
  CJxApplications* GetJxApplications() override { return nullptr; }
  void ActivateRibbon(bool) override {}
  void* GetIApplication() override { return nullptr; }
  int FileDialog(CJxUserIO::_FileNameRetVal*, CJxString*, int, CJxUserIO::_FileNameType, const CJxString&,
                 const CJxString&, const CJxString&, const CJxString&, int*, CJxString*, CJxUserIO::_FileNameFlags,
                 OdCodePageId**) override
  {
    // Returned without touching the name, index or code page outputs, so a caller must test the
    // result before it reads them.
    return -5001;
  }
  int FileDialog(CJxUserIO::_FileNameRetVal*, std::vector<CJxString>*, int, CJxUserIO::_FileNameType,
                 const CJxString&, const CJxString&, const CJxString&, const CJxString&, int*, CJxString*,
                 CJxUserIO::_FileNameFlags, OdCodePageId**) override
  {
    return -5001;
  }
  CJxUI* GetJxUI() override { return nullptr; }
  void Help(const CJxString&) override {}
  void ExitApplication(int) override {}
  // Stays false even after ExitApplication, which does nothing here.
  bool IsApplicationExiting() const override { return false; }
  CJxNetworkAccessManager* GetJxNetworkAccessManager() override { return nullptr; }
  // With no return value and the path unwritten, the caller cannot tell that nothing was supplied;
  // the string keeps what it held before.
  void GetInitialDirPath(InitialDir, CJxString&, const CJxFileData*) const override {}
  void SetInitialDirPath(InitialDir, const CJxString&) override {}
  CJxObjectManager* GetObjectManager() override { return nullptr; }
  OdSmartPtr<CJxBagFiler> CreateBagFiler(OdDbDatabase*, int, krt_resbufW*, bool) override
  {
    return OdSmartPtr<CJxBagFiler>();
  }
  // Stays false after SetUserBreak(true) too, so a loop that polls it runs to its natural end.
  bool userBreak() override { return false; }
  void SetUserBreak(bool) override {}
  void* GetInferencePointManager() override { return nullptr; }
  // Fixed, so text conversion that asks the hub does not vary with the machine's locale;
  // SetSystemCodepage does not change it.
  OdCodePageId GetSystemCodepage() const override { return CP_ANSI_1252; }
  void SetSystemCodepage(OdCodePageId) override {}
  bool DoVerb(OdUInt64) override { return false; }
  CJxGeomUtils* GetGeomUtils() override { return nullptr; }
  int GetModelerManufacture() override { return 0; }
  // The four numbers are not set, so they are meaningful only if the caller initialised them.
  bool GetVersion(int&, int&, int&, int&) override { return false; }
  CJxString GetVersion() override { return CJxString(); }
  CJxString GetAppDataVersion() override { return CJxString(); }
  CJxString GetOpenDefaultExtension() override { return CJxString(); }
  bool DisableUI(bool, bool, bool) override { return false; }
  CJxActionMacroManager* GetJxActionMacroManager() override { return nullptr; }
  const CJxActionMacroManager* GetJxActionMacroManager() const override { return nullptr; }
  void ShowPropertiesWindow(bool) override {}
  CJxExtendedApi* GetJxExtendedApi() override { return nullptr; }
  CJxMFCUIImpl* GetJxMFCUIImpl() override { return nullptr; }
  CJxLISPModule* GetJxLISPModule() override { return nullptr; }
  CJxApplicationsImpl* GetJxApplicationsImpl() override { return nullptr; }
  void* GetVSTA() override { return nullptr; }
  void OnIdle() override {}
  void OnDWGDirectInitialized() override {}
  void OnDWGDirectUninitialized() override {}
  void OnMainFrameCreated() override {}
  void OnMainFrameAboutToDestroy() override {}
  void OnArxDllInitialized() override {}
  void OnArxDllUninitialized() override {}
};
