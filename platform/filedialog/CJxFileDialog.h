#pragma once
// The file dialogs of the family: one file or many, to open or to save,
// over QFileDialog. A test (or a headless run) answers through an
// answerer in place of the window; without a display and without an
// answerer the dialog fails with -5001 instead of waiting for nobody.
// Results: 5100 a file was chosen, -5002 the dialog was cancelled, -5001
// it could not be shown.
//
// A dialog starts in a folder that exists: within an InitialDirScope the
// hub's folder for the scope's kind, and the hub hears of the file chosen,
// so the next dialog of the kind starts where this one ended; otherwise
// the folder of an absolute initial name. When that folder is missing or
// not a folder, the working folder (or the home folder) is taken.
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdTypes.h>
#include <functional>
#include <vector>

class CJxFileDialog {
public:
  struct Request {
    bool many = false;
    CJxUserIO::_FileNameType type = CJxUserIO::eFileNameOpen;
    CJxString caption;
    CJxString defaultExtension;
    // In Qt's form: "Drawing (*.dxf);;All files (*)".
    CJxString filter;
    CJxString initialName;
    // The folder the dialog starts in: an existing folder, never empty.
    CJxString directory;
    // The kind of the scope the dialog was shown in, or -1.
    int kind = -1;
  };
  // While one lives, the dialogs shown are of its kind (the save dialog's
  // with the file data of the drawing saved, which may be null). Scopes nest.
  class InitialDirScope {
  public:
    explicit InitialDirScope(CJxSystemServices::InitialDir kind, const CJxFileData* fileData = nullptr);
    ~InitialDirScope();
    InitialDirScope(const InitialDirScope&) = delete;
    InitialDirScope& operator=(const InitialDirScope&) = delete;

  private:
    int m_previousKind;
    const CJxFileData* m_previousFileData;
  };
  // The chosen files; none: cancelled.
  using Answerer = std::function<std::vector<CJxString>(const Request&)>;
  static void SetAnswerer(Answerer answerer);
  static bool HasAnswerer();
  static const Answerer& GetAnswerer();

  static int GetFileName(CJxUserIO::_FileNameRetVal* retVal, CJxString* result, int dialogInt,
                         CJxUserIO::_FileNameType type, const CJxString& caption, const CJxString& defaultExtension,
                         const CJxString& filter, const CJxString& initialName, int* indices, CJxString* further,
                         CJxUserIO::_FileNameFlags flags);
  static int GetFileNames(CJxUserIO::_FileNameRetVal* retVal, std::vector<CJxString>* result, int dialogInt,
                          CJxUserIO::_FileNameType type, const CJxString& caption, const CJxString& defaultExtension,
                          const CJxString& filter, const CJxString& initialName, int* indices, CJxString* further,
                          CJxUserIO::_FileNameFlags flags, OdCodePageId** codePage);

  // A filter of description and pattern pairs separated by ampersands or
  // bars ("Drawing (*.dxf)&*.dxf&All&*.*") in Qt's form.
  static CJxString ToQtFilter(const CJxString& filter);

private:
  static CJxString startFolder(const Request& request);
  static void reportChoice(const Request& request, const std::vector<CJxString>& files);
  static int run(Request& request, std::vector<CJxString>& files, CJxUserIO::_FileNameFlags flags);
};
