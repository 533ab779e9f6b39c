/*
 * Turns the writing half of the filer interface into a reference walk. The four id writers all go
 * through hand(), which drops null ids and passes the rest to the derived class's addReference
 * with their kind, while the other writers discard what they get. The readers all call noRead().
 * No stream stands behind it, so there is no position to keep and the order of calls matters only
 * to the addReference override.
 */
#pragma once
// A binary filer that keeps no values: an object's dwgOutFields through it
// hands every id the object files to addReference, with the kind of
// reference. Reading through it raises eInvalidFiler. It lives where it is
// made (no reference counting).
#include "OdDbDwgFiler.h"

class ODKIT_API OdIdFiler : public OdDbDwgFiler {
public:
  // Each id writer passes its own constant, so the kind tells which wr...Id method the object
  // called, not what the target object is.
  enum ReferenceType { kSoftOwnershipRef = 0, kHardOwnershipRef = 1, kSoftPointerRef = 2, kHardPointerRef = 3 };

  explicit OdIdFiler(OdDbDatabase* pDb = nullptr) : m_db(pDb) {}
  void setDatabase(OdDbDatabase* pDb) { m_db = pDb; }
  // One id the object refers to (the null id is not handed on).
  virtual void addReference(const OdDbObjectId& id, ReferenceType type) = 0;

  FilerType filerType() const override { return kIdFiler; }
  OdDbDatabase* database() const override { return m_db; }
  // Counting does nothing and numRefs() stays 1, so a smart pointer to this filer neither keeps it
  // alive nor destroys it; the filer has to outlive every pointer to it.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  // The position stays 0 however much is written, so code that compares tell() before and after a
  // write sees no progress.
  OdUInt64 tell() const override { return 0; }
  void seek(OdInt64, OdDb::FilerSeekType) override {}

  // The comma operator runs noRead() first; the value after it is there to satisfy the return
  // type.
  bool rdBool() override { return noRead(), false; }
  OdInt8 rdInt8() override { return noRead(), 0; }
  OdUInt8 rdUInt8() override { return noRead(), 0; }
  OdInt16 rdInt16() override { return noRead(), 0; }
  OdInt32 rdInt32() override { return noRead(), 0; }
  OdInt64 rdInt64() override { return noRead(), 0; }
  double rdDouble() override { return noRead(), 0.0; }
  OdString rdString() override { return noRead(), OdString(); }
  void rdBytes(void*, OdUInt32) override { noRead(); }
  void* rdAddress() override { return noRead(), nullptr; }
  OdDbHandle rdDbHandle() override { return noRead(), OdDbHandle(); }
  OdDbObjectId rdSoftOwnershipId() override { return noRead(), OdDbObjectId(); }
  OdDbObjectId rdHardOwnershipId() override { return noRead(), OdDbObjectId(); }
  OdDbObjectId rdHardPointerId() override { return noRead(), OdDbObjectId(); }
  OdDbObjectId rdSoftPointerId() override { return noRead(), OdDbObjectId(); }

  void wrBool(bool) override {}
  void wrInt8(OdInt8) override {}
  void wrUInt8(OdUInt8) override {}
  void wrInt16(OdInt16) override {}
  void wrInt32(OdInt32) override {}
  void wrInt64(OdInt64) override {}
  void wrDouble(double) override {}
  void wrString(const OdString&) override {}
  void wrBytes(const void*, OdUInt32) override {}
  void wrAddress(const void*) override {}
  // A handle written as a plain value is dropped like a number; only the id writers below report a
  // reference.
  void wrDbHandle(const OdDbHandle&) override {}
  // Ids are passed on as they come, without removing duplicates: an object that files one id as
  // hard owner and again as soft pointer causes two addReference calls, with kinds 1 and 2.
  void wrSoftOwnershipId(const OdDbObjectId& id) override { hand(id, kSoftOwnershipRef); }
  void wrHardOwnershipId(const OdDbObjectId& id) override { hand(id, kHardOwnershipRef); }
  void wrHardPointerId(const OdDbObjectId& id) override { hand(id, kHardPointerRef); }
  void wrSoftPointerId(const OdDbObjectId& id) override { hand(id, kSoftPointerRef); }
  void wrPoint2d(const OdGePoint2d&) override {}
  void wrPoint3d(const OdGePoint3d&) override {}
  void wrVector2d(const OdGeVector2d&) override {}
  void wrVector3d(const OdGeVector3d&) override {}

private:
  void noRead() const;
  void hand(const OdDbObjectId& id, ReferenceType type)
  {
    if (!id.isNull())
      addReference(id, type);
  }
  OdDbDatabase* m_db;
};
