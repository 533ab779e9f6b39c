#pragma once
// The application's reader and writer of the drawing formats the kit does
// not file itself: DWF (through an outside library, when there is one), the
// native format and SHP. The hub holds the one instance (GetJxIO()).
#include "JxKernelExport.h"
#include "CJxFileData.h"
#include "CJxString.h"
#include <OdDbDatabase.h>

class JXKERNEL_API CJxIO {
public:
  virtual ~CJxIO();
  // A null drawing when the file cannot be read; the version is the
  // native format's version of the file.
  virtual OdSmartPtr<OdDbDatabase> ReadQVZFile(const CJxString& name, CJxFileData::QvzVersion& version) = 0;
  // True only when the file was written.
  virtual bool WriteQVZFile(OdSmartPtr<OdDbDatabase> database, const CJxString& name,
                            CJxFileData::QvzVersion version) = 0;
  virtual OdSmartPtr<OdDbDatabase> ReadDWFFile(const CJxString& name) = 0;
  virtual bool WriteDWFFile(OdSmartPtr<OdDbDatabase> database, const CJxString& name) = 0;
  virtual OdSmartPtr<OdDbDatabase> ReadSHPFile(const CJxString& name) = 0;
  virtual bool WriteSHPFile(OdSmartPtr<OdDbDatabase> database, const CJxString& name) = 0;
  // Why the last read or write gave nothing, for its caller's message
  // ("DWF files are not supported here."); empty after one that worked.
  virtual CJxString GetLastError() const = 0;
};
