/*
 * Holds one value, with a kind that says which field carries it, plus a link to the next buffer.
 * The typed setters set the kind together with the value; the getters read their field without
 * looking at the kind, so callers check kind() first. The type code is separate: setRestype
 * changes neither kind nor value.
 */
#pragma once
// A typed value in a linked chain: the kit's result buffer.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdCmColor.h"
#include "OdString.h"
#include "OdGePoint3d.h"
#include <vector>

class OdDbObjectId;
class OdDbStub;

class ODKIT_API OdResBuf : public OdRxObject {
  KIT_RX_DECLARE(OdResBuf)
public:
  // What the buffer carries.
  // kColor: a colour (type code 5011).
  enum ValueKind { kNone, kString, kInt16, kInt32, kInt64, kDouble, kPoint, kBool, kHandle, kBinary, kObject, kObjectId,
                   kColor };

  OdResBuf();
  ~OdResBuf() override;
  static OdSmartPtr<OdResBuf> newRb(int restype = 5000);
  // The argument's C++ type picks the overload, whatever the type code: newRb(40, 1) calls the int
  // one and newRb(40, 1.0) the double one.
  static OdSmartPtr<OdResBuf> newRb(int restype, const OdString& s);
  static OdSmartPtr<OdResBuf> newRb(int restype, int v);
  static OdSmartPtr<OdResBuf> newRb(int restype, double v);
  static OdSmartPtr<OdResBuf> newRb(int restype, const OdGePoint3d& p);

  int restype() const { return m_type; }
  void setRestype(int t) { m_type = t; }
  ValueKind kind() const { return m_kind; }

  OdSmartPtr<OdResBuf> next() const { return m_next; }
  // Sets the next buffer and answers it, so chains read left to right.
  OdResBuf* setNext(OdResBuf* p) { m_next = p; return p; }
  OdResBuf* last();

  const OdString& getString() const { return m_string; }
  // Narrows the shared integer without a range check: after setInt32(70000) this gives 4464, the
  // low 16 bits.
  OdInt16 getInt16() const { return OdInt16(m_int); }
  OdInt32 getInt32() const { return OdInt32(m_int); }
  OdInt64 getInt64() const { return m_int; }
  double getDouble() const { return m_double; }
  const OdGePoint3d& getPoint3d() const { return m_point; }
  // Drops z; setPoint2d stores z as 0.
  OdGePoint2d getPoint2d() const { return OdGePoint2d(m_point.x, m_point.y); }
  bool getBool() const { return m_int != 0; }
  OdUInt64 getHandle() const { return OdUInt64(m_int); }
  const std::vector<OdUInt8>& getBinaryChunk() const { return m_binary; }
  OdRxObjectPtr getObject() const { return m_object; }
  OdDbObjectId getObjectId() const;
  const OdCmColor& getColor() const { return m_color; }

  // Like the other typed setters, it leaves the fields of earlier kinds as they were, so after
  // setDouble(2.5) and then setString, getDouble() still answers 2.5.
  void setString(const OdString& s) { m_kind = kString; m_string = s; }
  void setInt16(OdInt16 v) { m_kind = kInt16; m_int = v; }
  void setInt32(OdInt32 v) { m_kind = kInt32; m_int = v; }
  void setInt64(OdInt64 v) { m_kind = kInt64; m_int = v; }
  void setDouble(double v) { m_kind = kDouble; m_double = v; }
  void setPoint3d(const OdGePoint3d& p) { m_kind = kPoint; m_point = p; }
  void setPoint2d(const OdGePoint2d& p) { m_kind = kPoint; m_point = OdGePoint3d(p.x, p.y, 0); }
  void setBool(bool v) { m_kind = kBool; m_int = v ? 1 : 0; }
  // The handle is kept as a signed number and cast back in getHandle(), so all 64 bits survive
  // even when the top one is set.
  void setHandle(OdUInt64 h) { m_kind = kHandle; m_int = OdInt64(h); }
  void setBinaryChunk(const std::vector<OdUInt8>& b) { m_kind = kBinary; m_binary = b; }
  void setObject(OdRxObject* o) { m_kind = kObject; m_object = o; }
  void setObjectId(const OdDbObjectId& id);
  void setColor(const OdCmColor& color) { m_kind = kColor; m_color = color; }

  // Type and value equal (not the rest of the chain).
  bool operator==(const OdResBuf& o) const;
  bool operator!=(const OdResBuf& o) const { return !(*this == o); }
  void copyFrom(const OdRxObject* src) override;

private:
  int m_type = 5000;
  ValueKind m_kind = kNone;
  OdString m_string;
  // Shared by the 16, 32 and 64-bit integers, the bool (1 or 0) and the handle; m_kind tells which
  // of them it is.
  OdInt64 m_int = 0;
  double m_double = 0;
  OdGePoint3d m_point;
  std::vector<OdUInt8> m_binary;
  OdRxObjectPtr m_object;
  OdCmColor m_color;
  OdDbStub* m_stub = nullptr;
  OdSmartPtr<OdResBuf> m_next;
};
typedef OdSmartPtr<OdResBuf> OdResBufPtr;
