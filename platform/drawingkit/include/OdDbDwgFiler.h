#pragma once
// Binary filing of drawing objects, field by field: undo records, copies,
// and the host's own records (the application's undo records go through it).
// A reader must read exactly what its writer wrote, in the same order.
#include "OdDbFiler.h"
#include "OdDbObjectId.h"
#include "OdDbHardOwnershipId.h"
#include "OdDbSoftOwnershipId.h"
#include "OdDbHardPointerId.h"
#include "OdDbSoftPointerId.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"
#include "OdString.h"

class ODKIT_API OdDbDwgFiler : public OdDbFiler {
  KIT_RX_DECLARE(OdDbDwgFiler)
public:
  // eOk, or the first failure met (a read past the end gives eEndOfFile).
  virtual OdResult filerStatus() const { return eOk; }
  virtual void resetFilerStatus() {}

  virtual OdUInt64 tell() const = 0;
  virtual void seek(OdInt64 offset, OdDb::FilerSeekType seekType) = 0;

  virtual bool rdBool() = 0;
  virtual OdInt8 rdInt8() = 0;
  virtual OdUInt8 rdUInt8() = 0;
  virtual OdInt16 rdInt16() = 0;
  virtual OdInt32 rdInt32() = 0;
  virtual OdInt64 rdInt64() = 0;
  virtual double rdDouble() = 0;
  virtual OdString rdString() = 0;
  virtual void rdBytes(void* buffer, OdUInt32 numBytes) = 0;
  virtual void* rdAddress() = 0;
  virtual OdDbHandle rdDbHandle() = 0;
  virtual OdDbObjectId rdSoftOwnershipId() = 0;
  virtual OdDbObjectId rdHardOwnershipId() = 0;
  virtual OdDbObjectId rdHardPointerId() = 0;
  virtual OdDbObjectId rdSoftPointerId() = 0;
  virtual OdGePoint2d rdPoint2d();
  virtual OdGePoint3d rdPoint3d();
  virtual OdGeVector2d rdVector2d();
  virtual OdGeVector3d rdVector3d();
  virtual OdGeVector3d rdScale3d() { return rdVector3d(); }
  OdUInt16 rdUInt16() { return OdUInt16(rdInt16()); }
  OdUInt32 rdUInt32() { return OdUInt32(rdInt32()); }

  virtual void wrBool(bool value) = 0;
  virtual void wrInt8(OdInt8 value) = 0;
  virtual void wrUInt8(OdUInt8 value) = 0;
  virtual void wrInt16(OdInt16 value) = 0;
  virtual void wrInt32(OdInt32 value) = 0;
  virtual void wrInt64(OdInt64 value) = 0;
  virtual void wrDouble(double value) = 0;
  virtual void wrString(const OdString& value) = 0;
  virtual void wrBytes(const void* buffer, OdUInt32 numBytes) = 0;
  virtual void wrAddress(const void* value) = 0;
  virtual void wrDbHandle(const OdDbHandle& value) = 0;
  virtual void wrSoftOwnershipId(const OdDbObjectId& value) = 0;
  virtual void wrHardOwnershipId(const OdDbObjectId& value) = 0;
  virtual void wrHardPointerId(const OdDbObjectId& value) = 0;
  virtual void wrSoftPointerId(const OdDbObjectId& value) = 0;
  virtual void wrPoint2d(const OdGePoint2d& value);
  virtual void wrPoint3d(const OdGePoint3d& value);
  virtual void wrVector2d(const OdGeVector2d& value);
  virtual void wrVector3d(const OdGeVector3d& value);
  virtual void wrScale3d(const OdGeVector3d& value) { wrVector3d(value); }
  void wrUInt16(OdUInt16 value) { wrInt16(OdInt16(value)); }
  void wrUInt32(OdUInt32 value) { wrInt32(OdInt32(value)); }
};
typedef OdSmartPtr<OdDbDwgFiler> OdDbDwgFilerPtr;
