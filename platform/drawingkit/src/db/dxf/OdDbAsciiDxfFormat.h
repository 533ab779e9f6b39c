/*
 * Offers ASCII DXF as one of the kit's file formats, scoring a file's first bytes and passing
 * reads and writes on.
 */
#pragma once
// ASCII DXF files (and templates holding DXF text).
#include "OdDbFileFormat.h"

class OdDbAsciiDxfFormat : public OdDbFileFormat {
public:
  OdString name() const override { return L"ASCII DXF"; }
  int recognize(const char* head, size_t length) const override;
  int saveType() const override { return OdDb::kDxf; }
  void read(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo) const override;
  void write(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version, int precision) const override;
  // Counting does nothing, so releasing a pointer never deletes the format.
  void addRef() override {}
  void release() override {}
};
