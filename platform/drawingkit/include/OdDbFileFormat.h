#pragma once
// A drawing file format: recognises its files by their first bytes and
// reads and writes drawings. Formats are kept in one registry, asked in the
// order they were registered; a new format is one new subclass.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdDb.h"
#include "OdStreamBuf.h"
#include "OdString.h"
#include <vector>

class OdDbDatabase;
class OdDbAuditInfo;

class ODKIT_API OdDbFileFormat : public OdRxObject {
  KIT_RX_DECLARE(OdDbFileFormat)
public:
  virtual OdString name() const = 0;
  // How sure the format is that a file starting with these bytes is its
  // own: 0 not at all, 100 certain.
  virtual int recognize(const char* head, size_t length) const = 0;
  // The save type the format writes (-1 when it writes none).
  virtual int saveType() const = 0;
  // Reads into an empty database; with audit information the reader passes
  // over damage, reporting it there. Errors raise OdError.
  virtual void read(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo) const = 0;
  virtual void write(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version, int precision) const = 0;
};
typedef OdSmartPtr<OdDbFileFormat> OdDbFileFormatPtr;

ODKIT_API void odDbRegisterFileFormat(OdDbFileFormat* pFormat);
ODKIT_API void odDbUnregisterFileFormat(OdDbFileFormat* pFormat);
ODKIT_API std::vector<OdDbFileFormatPtr> odDbFileFormats();
// The format most sure of the bytes (null when none recognises them).
ODKIT_API OdDbFileFormatPtr odDbFileFormatFor(const char* head, size_t length);
// The format that writes the save type (null when none).
ODKIT_API OdDbFileFormatPtr odDbFileFormatFor(OdDb::SaveType saveType);
