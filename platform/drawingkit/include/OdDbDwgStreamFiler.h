#pragma once
// A binary filer over a stream, in the machine's byte order: the copy and
// undo filing of this kit, and a ready filer for host records. Ids are
// filed as their handles and read back in the filer's drawing.
#include "OdDbDwgFiler.h"
#include "OdStreamBuf.h"

class ODKIT_API OdDbDwgStreamFiler : public OdDbDwgFiler {
  KIT_RX_DECLARE(OdDbDwgStreamFiler)
public:
  OdDbDwgStreamFiler();
  ~OdDbDwgStreamFiler() override;
  static OdSmartPtr<OdDbDwgStreamFiler> createObject(OdStreamBuf* pStream, OdDbDatabase* pDb,
                                                      FilerType type = kCopyFiler);
  void setStream(OdStreamBuf* pStream) { m_stream = pStream; }
  OdStreamBuf* stream() const { return m_stream.get(); }
  void setDatabase(OdDbDatabase* pDb) { m_db = pDb; }
  void setFilerType(FilerType type) { m_type = type; }

  FilerType filerType() const override { return m_type; }
  OdDbDatabase* database() const override { return m_db; }
  OdResult filerStatus() const override { return m_status; }
  void resetFilerStatus() override { m_status = eOk; }
  OdUInt64 tell() const override;
  void seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;

  bool rdBool() override;
  OdInt8 rdInt8() override;
  OdUInt8 rdUInt8() override;
  OdInt16 rdInt16() override;
  OdInt32 rdInt32() override;
  OdInt64 rdInt64() override;
  double rdDouble() override;
  OdString rdString() override;
  void rdBytes(void* buffer, OdUInt32 numBytes) override;
  void* rdAddress() override;
  OdDbHandle rdDbHandle() override;
  OdDbObjectId rdSoftOwnershipId() override { return rdId(); }
  OdDbObjectId rdHardOwnershipId() override { return rdId(); }
  OdDbObjectId rdHardPointerId() override { return rdId(); }
  OdDbObjectId rdSoftPointerId() override { return rdId(); }

  void wrBool(bool value) override;
  void wrInt8(OdInt8 value) override;
  void wrUInt8(OdUInt8 value) override;
  void wrInt16(OdInt16 value) override;
  void wrInt32(OdInt32 value) override;
  void wrInt64(OdInt64 value) override;
  void wrDouble(double value) override;
  void wrString(const OdString& value) override;
  void wrBytes(const void* buffer, OdUInt32 numBytes) override;
  void wrAddress(const void* value) override;
  void wrDbHandle(const OdDbHandle& value) override;
  void wrSoftOwnershipId(const OdDbObjectId& value) override { wrId(value); }
  void wrHardOwnershipId(const OdDbObjectId& value) override { wrId(value); }
  void wrHardPointerId(const OdDbObjectId& value) override { wrId(value); }
  void wrSoftPointerId(const OdDbObjectId& value) override { wrId(value); }

protected:
  virtual void readRaw(void* buffer, OdUInt32 n);
  virtual void writeRaw(const void* buffer, OdUInt32 n);
  OdDbObjectId rdId();
  void wrId(const OdDbObjectId& id);

private:
  OdStreamBufPtr m_stream;
  OdDbDatabase* m_db = nullptr;
  FilerType m_type = kCopyFiler;
  OdResult m_status = eOk;
};
typedef OdSmartPtr<OdDbDwgStreamFiler> OdDbDwgStreamFilerPtr;
