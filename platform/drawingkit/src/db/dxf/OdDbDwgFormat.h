#pragma once
// DWG drawings (and DWT and DWS files, which are DWG inside): recognised so
// that they get a clear answer; this kit neither reads nor writes them.
#include "OdDbFileFormat.h"

class OdDbDwgFormat : public OdDbFileFormat {
public:
  OdString name() const override { return L"DWG"; }
  int recognize(const char* head, size_t length) const override;
  int saveType() const override { return OdDb::kDwg; }
  void read(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo) const override;
  void write(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version, int precision) const override;
  void addRef() override {}
  void release() override {}
};
