#pragma once
// The file dialogs of the family: one file or many, to open or to save,
// over QFileDialog. A test (or a headless run) answers through an
// answerer in place of the window; without a display and without an
// answerer the dialog fails with -5001 instead of waiting for nobody.
// Results: 5100 a file was chosen, -5002 the dialog was cancelled, -5001
// it could not be shown.
#include <CJxString.h>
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
  };
  // The chosen files; none: cancelled.
  using Answerer = std::function<std::vector<CJxString>(const Request&)>;
  static void SetAnswerer(Answerer answerer);
  static bool HasAnswerer();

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
  static int run(Request& request, std::vector<CJxString>& files, CJxUserIO::_FileNameFlags flags);
};
