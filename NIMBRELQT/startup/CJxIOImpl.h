#pragma once
// The application's reader and writer of DWF, the native format and SHP.
// DWF goes through the outside library libJXDWFIO, opened on first use from
// the bundle's Frameworks folder beside the program's folder and looked up
// by its two entry points; this system ships none, so without it a DWF read
// gives no drawing and a write fails. The native format and SHP have no
// reader or writer here: reads give no drawing and writes fail (nothing is
// written), each with its reason in GetLastError.
#include <CJxIO.h>

class CJxIOImpl : public CJxIO {
public:
  // The library is the one of the bundle unless a path is given.
  explicit CJxIOImpl(const CJxString& libraryPath = CJxString());
  // The library stays open (Unload closes it).
  ~CJxIOImpl() override;

  OdSmartPtr<OdDbDatabase> ReadQVZFile(const CJxString& name, CJxFileData::QvzVersion& version) override;
  bool WriteQVZFile(OdSmartPtr<OdDbDatabase> database, const CJxString& name,
                    CJxFileData::QvzVersion version) override;
  OdSmartPtr<OdDbDatabase> ReadDWFFile(const CJxString& name) override;
  bool WriteDWFFile(OdSmartPtr<OdDbDatabase> database, const CJxString& name) override;
  OdSmartPtr<OdDbDatabase> ReadSHPFile(const CJxString& name) override;
  bool WriteSHPFile(OdSmartPtr<OdDbDatabase> database, const CJxString& name) override;
  CJxString GetLastError() const override { return m_lastError; }

  // True when the DWF library is open (now or before); a failed open is
  // tried again at the next call.
  bool LoadDWF();
  bool LoadQVZ() { return true; }
  bool LoadSHP() { return true; }
  // Closes the DWF library (the kit stop, before the kit's modules go).
  void Unload();
  bool IsDWFLoaded() const { return m_dwfLibrary != nullptr; }
  // The library's path: the bundle's "../Frameworks/libJXDWFIO.dylib"
  // beside the program's folder.
  CJxString DWFLibraryPath() const;

  // The entry points, as the library's symbol table names them.
  static const char* const kReadEntry;
  static const char* const kWriteEntry;

private:
  void* dwfEntry(const char* name);

  void* m_dwfLibrary = nullptr;
  CJxString m_libraryPath;
  CJxString m_lastError;
};
