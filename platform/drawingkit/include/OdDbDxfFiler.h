#pragma once
// Filing of drawing objects as group-code pairs: ASCII and binary DXF files,
// and result-buffer chains of single objects. Each class reads and writes
// its own fields (dxfInFields/dxfOutFields) through this interface only.
//
// Reading walks the items of one object: nextItem() moves to the next item
// and answers its group code, the rd... functions answer the current item's
// value; rdPoint2d/rdPoint3d read the x item and take the y (and z) items
// that follow it.
// Items a class does not know are handed back with keepItem(): the filer
// keeps them with the object and writes them back in the same subclass.
#include "OdDbFiler.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"
#include "OdResBuf.h"
#include "OdString.h"
#include <string>
#include <vector>

class OdDbObject;
class OdDbAuditInfo;

class ODKIT_API OdDbDxfFiler : public OdDbFiler {
  KIT_RX_DECLARE(OdDbDxfFiler)
public:
  enum { kDfltPrec = -1, kMaxPrec = 16 };

  // --- reading
  // No field of this object is left: the object ends or its extended data
  // (1001) comes next.
  virtual bool atEOF() = 0;
  // No item at all is left (extended data included).
  virtual bool atEndOfObject() = 0;
  // The next item is the subclass marker (100) of that name; it is consumed.
  virtual bool atSubclassData(const OdChar* subClassName) = 0;
  bool atSubclassData(const OdString& subClassName) { return atSubclassData(subClassName.c_str()); }
  // The next item is a subclass marker of any name (not consumed).
  virtual bool atSubclassMarker() = 0;
  // The next item begins the extended data (1001).
  virtual bool atExtendedData() = 0;
  virtual bool atEmbeddedObjectStart() = 0;
  // Moves to the next item of this object and answers its group code; -1
  // when none is left.
  virtual int nextItem() = 0;
  // The current item is read again by the next nextItem().
  virtual void pushBackItem() = 0;
  virtual int currentCode() const = 0;

  virtual OdString rdString() = 0;
  virtual bool rdBool() = 0;
  virtual OdInt8 rdInt8() = 0;
  virtual OdInt16 rdInt16() = 0;
  virtual OdInt32 rdInt32() = 0;
  virtual OdInt64 rdInt64() = 0;
  virtual double rdDouble() = 0;
  // An angle, answered in radians; a file holds it in degrees, a filer of
  // result buffers in radians as they are.
  virtual double rdAngle();
  // The current item and the y (and z) items that follow it.
  virtual OdGePoint2d rdPoint2d() = 0;
  virtual OdGePoint3d rdPoint3d() = 0;
  OdGeVector3d rdVector3d() { OdGePoint3d p = rdPoint3d(); return OdGeVector3d(p.x, p.y, p.z); }
  OdGeVector2d rdVector2d() { OdGePoint2d p = rdPoint2d(); return OdGeVector2d(p.x, p.y); }
  virtual OdDbHandle rdHandle() = 0;
  // The object of the handle in this filer's drawing (the null id for 0).
  virtual OdDbObjectId rdObjectId() = 0;
  virtual void rdBinaryChunk(std::vector<OdUInt8>& bytes) = 0;
  // The value as the file has it (UTF-8).
  virtual std::string rdText() = 0;
  // A symbol-table record named by the current item (layer, linetype, text
  // style...). A filer may fill the id in later, once the table is complete;
  // the target must stay where it is until the object has been read.
  virtual void rdSymbolId(OdDb::SymbolTableKind table, OdDbObjectId& target);
  // The current item as a result buffer (points with their y and z).
  virtual OdResBufPtr rdResBuf();
  // Keeps the current item with the object being read (see above) and
  // answers true. Outside the subclass of the level that reads (no marker of
  // its own was found) the item is handed back instead, for the next level,
  // and the answer is false; force keeps it anyway.
  virtual bool keepItem(bool force = false) = 0;
  // The index of the next item (to see whether reading moved on).
  virtual OdUInt64 itemPosition() const = 0;
  // Whether the object's items hold an item of the group code anywhere. A
  // filer that reads into an object that already has state (a bag filer)
  // answers it, so that a list the items fill again starts empty (see
  // OdDbObject::dxfInClearLists); other filers read into new objects.
  virtual bool holdsGroup(int groupCode) const { return false; }

  // --- writing
  virtual void wrString(int groupCode, const OdString& value) = 0;
  virtual void wrString(int groupCode, const OdChar* value) { wrString(groupCode, OdString(value)); }
  void wrName(int groupCode, const OdString& value) { wrString(groupCode, value); }
  virtual void wrBool(int groupCode, bool value) = 0;
  virtual void wrInt8(int groupCode, OdInt8 value) = 0;
  virtual void wrInt16(int groupCode, OdInt16 value) = 0;
  virtual void wrInt32(int groupCode, OdInt32 value) = 0;
  virtual void wrInt64(int groupCode, OdInt64 value) = 0;
  void wrUInt8(int groupCode, OdUInt8 value) { wrInt8(groupCode, OdInt8(value)); }
  void wrUInt16(int groupCode, OdUInt16 value) { wrInt16(groupCode, OdInt16(value)); }
  void wrUInt32(int groupCode, OdUInt32 value) { wrInt32(groupCode, OdInt32(value)); }
  virtual void wrDouble(int groupCode, double value, int precision = kDfltPrec) = 0;
  // Writes an angle given in radians: as degrees into a file, as it is into
  // result buffers.
  virtual void wrAngle(int groupCode, double radians, int precision = kDfltPrec);
  virtual void wrPoint2d(int groupCode, const OdGePoint2d& value, int precision = kDfltPrec) = 0;
  virtual void wrPoint3d(int groupCode, const OdGePoint3d& value, int precision = kDfltPrec) = 0;
  void wrVector3d(int groupCode, const OdGeVector3d& v, int precision = kDfltPrec) { wrPoint3d(groupCode, OdGePoint3d(v.x, v.y, v.z), precision); }
  void wrVector2d(int groupCode, const OdGeVector2d& v, int precision = kDfltPrec) { wrPoint2d(groupCode, OdGePoint2d(v.x, v.y), precision); }
  virtual void wrHandle(int groupCode, const OdDbHandle& value) = 0;
  // Writes the handle of the object; the null id writes "0". A filer of
  // result buffers writes the object's id itself.
  virtual void wrObjectId(int groupCode, const OdDbObjectId& id) { wrHandle(groupCode, id.getHandle()); }
  // The name of a symbol-table record (nothing for the null id).
  virtual void wrSymbolName(int groupCode, const OdDbObjectId& id);
  virtual void wrBinaryChunk(int groupCode, const OdUInt8* bytes, OdUInt32 numBytes) = 0;
  // A value as text, typed by its group code (kept items, extended data).
  virtual void wrText(int groupCode, const std::string& utf8Value) = 0;
  virtual void wrResBuf(const OdResBuf* rb);
  void wrSubclassMarker(const OdChar* subClassName) { wrString(100, subClassName); }
  void wrSubclassMarker(const OdString& subClassName) { wrString(100, subClassName); }
  void wrEmbeddedObjectStart() { wrString(101, L"Embedded Object"); }

  // Writers for optional fields: nothing when the value is the default,
  // unless the filer includes default values.
  void wrDoubleOpt(int groupCode, double value, double defaultValue = 0.0, int precision = kDfltPrec)
  { if (includesDefaultValues() || value != defaultValue) wrDouble(groupCode, value, precision); }
  void wrInt16Opt(int groupCode, OdInt16 value, OdInt16 defaultValue = 0)
  { if (includesDefaultValues() || value != defaultValue) wrInt16(groupCode, value); }
  void wrInt32Opt(int groupCode, OdInt32 value, OdInt32 defaultValue = 0)
  { if (includesDefaultValues() || value != defaultValue) wrInt32(groupCode, value); }
  void wrStringOpt(int groupCode, const OdString& value)
  { if (includesDefaultValues() || !value.isEmpty()) wrString(groupCode, value); }
  void wrVector3dOpt(int groupCode, const OdGeVector3d& v, const OdGeVector3d& defaultValue = OdGeVector3d(0, 0, 1), int precision = kDfltPrec)
  { if (includesDefaultValues() || !(v == defaultValue)) wrVector3d(groupCode, v, precision); }
  void wrObjectIdOpt(int groupCode, const OdDbObjectId& id)
  { if (!id.isNull()) wrObjectId(groupCode, id); }
  void wrBoolOpt(int groupCode, bool value, bool defaultValue = false)
  { if (includesDefaultValues() || value != defaultValue) wrBool(groupCode, value); }

  virtual bool includesDefaultValues() const = 0;
  virtual int precision() const { return kMaxPrec; }
  // The object being filed (set by the filing of each object).
  virtual OdDbObject* currentObject() const { return nullptr; }
  // The report of the recovery the filer reads for; null when it reads
  // strictly (or writes).
  virtual OdDbAuditInfo* auditInfo() const { return nullptr; }
  virtual void setCurrentObject(OdDbObject*) {}

  // For the filers of hosts: the items an object keeps without modelling
  // them, each tagged with the subclass it came in (subclassTag of its
  // marker's name, 0 before any), and keeping one more item with it.
  struct KeptItem {
    int tag;
    int code;
    std::string text;   // UTF-8, as a file has it
  };
  static std::vector<KeptItem> keptItems(const OdDbObject* pObject);
  static void keepItemWith(OdDbObject* pObject, int code, const std::string& utf8Value, int tag);
  static int subclassTag(const std::string& subclassName);
};
typedef OdSmartPtr<OdDbDxfFiler> OdDbDxfFilerPtr;

// The kind of value of a group code.
enum OdDxfCodeType {
  kDxfString, kDxfDouble, kDxfInt8, kDxfInt16, kDxfInt32, kDxfInt64, kDxfBool, kDxfHandle, kDxfBinary
};
ODKIT_API OdDxfCodeType odDxfCodeType(int groupCode);
// True for the x code of a point (10-18, 110-112, 210, 1010-1013).
ODKIT_API bool odDxfIsPointCode(int groupCode);
