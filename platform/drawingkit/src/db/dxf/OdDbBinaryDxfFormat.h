#pragma once
// Binary DXF files: recognised so that they get a clear answer.
#include "OdDbFileFormat.h"

class OdDbBinaryDxfFormat : public OdDbFileFormat {
public:
  OdString name() const override { return L"Binary DXF"; }
  int recognize(const char* head, size_t length) const override;
  int saveType() const override { return OdDb::kDxb; }
  void read(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo) const override;
  void write(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version, int precision) const override;
  void addRef() override {}
  void release() override {}
};
