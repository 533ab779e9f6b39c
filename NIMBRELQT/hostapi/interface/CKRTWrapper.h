#pragma once
// The host interface object of one document: binds the interface to the
// document's drawing, user input and LISP engine, keeps the selection sets
// it handed out, brackets a LISP evaluation's changes in one undo step, and
// runs commands as if typed.
#include "CJxAPIImpl.h"
#include <QString>
#include "CJxImages.h"
#include "CKRTSelectionSets.h"

class CJxDocumentImpl;

class CKRTWrapper : public CJxAPIImpl {
public:
  CKRTWrapper();
  ~CKRTWrapper() override;

  // --- commands (the variadic entry points are the kernel's)
  using CJxAPIImpl::krt_commandA;
  using CJxAPIImpl::krt_commandW;
  int krt_commandA(int code, va_list args) override;
  int krt_commandW(int code, va_list args) override;
  int krt_cmdA(const krt_resbufA* chain) override;
  int krt_cmdW(const krt_resbufW* chain) override;
  int krt_initdialog(int value) override;
  int krt_actcmdA(const char* name) override;
  int krt_actcmdW(const wchar_t* name) override;
  int krt_delcmdA(const char* name) override;
  int krt_delcmdW(const wchar_t* name) override;
  int krt_getcnameA(const char* name, char** out) override;
  int krt_getcnameW(const wchar_t* name, wchar_t** out) override;

  // --- files, file names, folder listings and the registry store
  // (system/CKRTWrapperFiles.cpp)
  int krt_registry_deleteA(const char* key, const char* value) override;
  int krt_registry_deleteW(const wchar_t* key, const wchar_t* value) override;
  krt_resbufA* krt_registry_descendentsA(const char* key, short kind) override;
  krt_resbufW* krt_registry_descendentsW(const wchar_t* key, short kind) override;
  krt_resbufA* krt_registry_readA(const char* key, const char* value) override;
  krt_resbufW* krt_registry_readW(const wchar_t* key, const wchar_t* value) override;
  int krt_registry_writeA(const char* key, const char* value, const char* data) override;
  int krt_registry_writeW(const wchar_t* key, const wchar_t* value, const wchar_t* data) override;
  int krt_file_deleteA(const char* name) override;
  int krt_file_deleteW(const wchar_t* name) override;
  int krt_file_copyA(const char* source, const char* target, int append, int* size) override;
  int krt_file_copyW(const wchar_t* source, const wchar_t* target, int append, int* size) override;
  int krt_file_renameA(const char* source, const char* target) override;
  int krt_file_renameW(const wchar_t* source, const wchar_t* target) override;
  int krt_file_sizeA(const char* name, int* size) override;
  int krt_file_sizeW(const wchar_t* name, int* size) override;
  int krt_file_systimeA(const char* name, int* year, int* month, int* dayOfWeek, int* day, int* hour, int* minute, int* second, int* millisecond) override;
  int krt_file_systimeW(const wchar_t* name, int* year, int* month, int* dayOfWeek, int* day, int* hour, int* minute, int* second, int* millisecond) override;
  int krt_file_directory_pA(const char* name) override;
  int krt_file_directory_pW(const wchar_t* name) override;
  int krt_directory_filesA(const char* folder, const char* pattern, int mode, krt_resbufA** out) override;
  int krt_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, krt_resbufW** out) override;
  int krt_filename_directoryA(const char* name, char* out, int size) override;
  int krt_filename_directoryW(const wchar_t* name, wchar_t* out, int size) override;
  int krt_filename_baseA(const char* name, char* out, int size) override;
  int krt_filename_baseW(const wchar_t* name, wchar_t* out, int size) override;
  int krt_filename_extensionA(const char* name, char* out, int size) override;
  int krt_filename_extensionW(const wchar_t* name, wchar_t* out, int size) override;
  int krt_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* out, int size) override;
  int krt_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension, wchar_t* out,
                           int size) override;
  // A rename's or copy's target: a relative one joined as a path to the
  // last-open folder, else to the first support folder.
  QString TargetPath(const QString& target);

  // --- drawing files and the active document (system/CKRTWrapperDocuments.cpp)
  int krt_qvznewA(const char* name, const char* templateName) override;
  int krt_qvznewW(const wchar_t* name, const wchar_t* templateName) override;
  int krt_qvzrnewA(const char* name, const char* templateName) override;
  int krt_qvzrnewW(const wchar_t* name, const wchar_t* templateName) override;
  int krt_qvzopenA(const char* fileName, int mode) override;
  int krt_qvzopenW(const wchar_t* fileName, int mode) override;
  int krt_qvzropenA(const char* fileName, int mode) override;
  int krt_qvzropenW(const wchar_t* fileName, int mode) override;
  int krt_qvzsave() override;
  int krt_qvzsaveasA(const char* fileName) override;
  int krt_qvzsaveasW(const wchar_t* fileName) override;
  int krt_qvzclose(int save) override;
  int krt_qvzclosevport() override;
  int krt_qvznamesA(krt_resbufA** out) override;
  int krt_qvznamesW(krt_resbufW** out) override;
  int krt_setqvzinfoA(const char* fileName, krt_qvz_infoA* info) override;
  int krt_setqvzinfoW(const wchar_t* fileName, krt_qvz_infoW* info) override;
  int krt_getpreviewbitmapA(const char* fileName, void** bitmap, unsigned* size) override;
  int krt_getpreviewbitmapW(const wchar_t* fileName, void** bitmap, unsigned* size) override;
  int krt_getactivedocumentA(krt_resbufA** out) override;
  int krt_getactivedocumentW(krt_resbufW** out) override;

  // --- colours (system/CKRTWrapperColours.cpp)
  int krt_getcolorindex(int color, int initial, int option, int* out) override;
  int krt_getbackgroundcolorref(unsigned* out) override;
  int krt_getcolorref(int index, unsigned* out) override;
  int krt_setcolorref(int index, unsigned color, unsigned* out) override;
  int krt_getdesktopcolor(short which, short* out) override;
  int krt_setdesktopcolor(short which, short index) override;
  int krt_getrgb(int index) override;
  // Every view of model space shows the background colour (a colour
  // reference) at once.
  static void ShowModelBackground(unsigned colorref);

  // --- window handles, function help, image libraries, translation,
  // extended-data size and loaded applications (system/CKRTWrapperServices.cpp)
  int krt_gethandle(int* mainWindow, int* drawingArea) override;
  int krt_setfunhelpA(const char* name, const char* helpFile, const char* topic) override;
  int krt_setfunhelpW(const wchar_t* name, const wchar_t* helpFile, const wchar_t* topic) override;
  int krt_addimage2libA(const char* library, const char* image, const char* file, unsigned short type) override;
  int krt_addimage2libW(const wchar_t* library, const wchar_t* image, const wchar_t* file,
                        unsigned short type) override;
  unsigned short krt_getimagetypeA(const char* library, const char* image) override;
  unsigned short krt_getimagetypeW(const wchar_t* library, const wchar_t* image) override;
  int krt_delimagefromlibA(const char* library, const char* image) override;
  int krt_delimagefromlibW(const wchar_t* library, const wchar_t* image) override;
  int krt_translateA(const char* context, const char* source, char* out, unsigned long size) override;
  int krt_translateW(const wchar_t* context, const wchar_t* source, wchar_t* out, unsigned long size) override;
  int krt_xdsizeW(const krt_resbufW* list, int* size) override;
  int krt_xdsizeA(const krt_resbufA* list, int* size) override;
  int krt_loaded_appsA(int flags, krt_resbufA** out) override;
  int krt_loaded_appsW(int flags, krt_resbufW** out) override;

  // --- support paths, preferences, plot devices and drawing output
  // (system/CKRTWrapperProfiles.cpp)
  int krt_add_support_pathA(const char* path) override;
  int krt_add_support_pathW(const wchar_t* path) override;
  int krt_remove_support_pathA(const char* path) override;
  int krt_remove_support_pathW(const wchar_t* path) override;
  int krt_getpreferenceA(const char* section, const char* key, krt_resbufA** out) override;
  int krt_getpreferenceW(const wchar_t* section, const wchar_t* key, krt_resbufW** out) override;
  int krt_setpreferenceA(const char* section, const char* key, const krt_resbufA* value) override;
  int krt_setpreferenceW(const wchar_t* section, const wchar_t* key, const krt_resbufW* value) override;
  int krt_getprinterlistA(krt_resbufA** list) override;
  int krt_getprinterlistW(krt_resbufW** list) override;
  int krt_getprinterpapersizesA(const char* device, krt_resbufA** list) override;
  int krt_getprinterpapersizesW(const wchar_t* device, krt_resbufW** list) override;
  int krt_getprofileslistA(char* text, krt_resbufA** out, unsigned long size) override;
  int krt_getprofileslistW(wchar_t* text, krt_resbufW** out, unsigned long size) override;
  int krt_genout(const krt_name name, short mode, void* data, krt_genoutfn callback) override;
  int krt_genout_enamesA(krt_resbufA** out) override;
  int krt_genout_enamesW(krt_resbufW** out) override;
  int krt_GetPrintExtInfo(krt_Print_Ext_Info_Tag* info) override;
  int krt_Vcs2PrinterPnt(double x, double y, int* px, int* py) override;
  int krt_GetLastViewportEntId() override;

  // --- file search and the file dialog (system/CKRTWrapperFileDialog.cpp)
  int krt_findfileA(const char* name, char* out) override;
  int krt_findfileW(const wchar_t* name, wchar_t* out) override;
  int krt_getfiledA(const char* title, const char* defaultName, const char* extension, int flags,
                    krt_resbufA* result) override;
  int krt_getfiledW(const wchar_t* title, const wchar_t* defaultName, const wchar_t* extension, int flags,
                    krt_resbufW* result) override;

  // --- the document
  CJxDocument* GetJxDocument() override;
  CJxDatabase* GetJxDatabase() override;
  CJxDatabase* GetJxDatabase() const override;
  CJxUserIO* GetUserIO() override;
  CJxUserIO* GetUserIO() const override;
  CJxImages* GetJXImages() override { return &m_images; }
  CKRTSelectionSets* GetKRTSelectionSets() override { return &m_selectionSets; }

  // --- the document's LISP engine and the undo bracket
  void StartUndo() override;
  int Register(const wchar_t* name, const wchar_t* application, const std::uint64_t* id) override;
  int RegFunc(const wchar_t* name, int (*function)()) override;
  int UnregFunc(const wchar_t* name) override;
  int Load(const wchar_t* path, bool load) override;
  int LoadLisp(const wchar_t* path) override;
  krt_resbufW* GetArguments() override;
  int SetReturnResBuf(krt_resbufW* chain) override;
  int Invoke(const krt_resbufW* list, krt_resbufW** out) override;
  int Invoke(const wchar_t* text, krt_resbufW** out) override;
  krt_resbufW* Loaded() override;
  int GetSym(const wchar_t* name, krt_resbufW** out) override;
  int SetSym(const wchar_t* name, const krt_resbufW* value) override;
  // Clears ERRNO without change events or undo record.
  void ResetVUDUZEZ() override;

  // --- added by the wrapper (their places follow the interface's)
  virtual int krti_clear_sset(int n);
  // Binds to a document or, with null, unbinds: the selection sets, hooks,
  // table cursors, unfinished entmake sequence and current entity go.
  virtual void SetDatabase(CJxDocumentImpl* document);
  // Around one top-level LISP evaluation: a new undo step at its first
  // change, and the writers' failure flag cleared. Nested evaluations
  // (LISP run by a command that LISP runs) stay in the outer one's step.
  virtual void BeginLISP();
  virtual void EndLISP();
  virtual int ClearSS(int n);

  CJxDocumentImpl* GetJxDocumentImpl() const { return m_document; }
  // Stores an error number in ERRNO through the variable's setter.
  void setERRNO(int value);
  bool IsUndoStarted() const { return m_undoStarted; }

private:
  template <class Item> int commandList(int code, va_list args);
  CKRTSelectionSets m_selectionSets;
  // The dialog engine of the dlg_ functions; none is installed.
  void* m_dialogEngine = nullptr;
  CJxImages m_images;
  CJxDocumentImpl* m_document = nullptr;
  bool m_undoStarted = false;
  // The undo step this interface opened (the drawing's count of steps
  // begun); a step begun by anyone else closes it.
  unsigned long m_undoStep = 0;
  // The drawing's undo-record serial when that step began.
  unsigned long m_undoSerial = 0;
  int m_lispDepth = 0;
};
