#pragma once
// The run-time name of a drawing object: stays the same while the drawing is
// open, whatever happens to the object (opened, erased, undone).
#include "OdDb.h"
#include "OdDbHandle.h"
#include "OdResult.h"
#include "OdSmartPtr.h"
#include "OdArray.h"

class OdDbStub;
class OdDbObject;
class OdDbDatabase;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

class ODKIT_API OdDbObjectId {
public:
  OdDbObjectId() = default;
  OdDbObjectId(OdDbStub* stub) : m_id(stub) {}
  static const OdDbObjectId kNull;

  bool isNull() const { return m_id == nullptr; }
  void setNull() { m_id = nullptr; }
  // Not null and the object exists (it may be erased).
  bool isValid() const;
  bool isErased() const;
  // Erased itself or through an erased owner.
  bool isEffectivelyErased() const;
  OdDbDatabase* database() const;
  OdDbDatabase* originalDatabase() const { return database(); }
  // The handle; the null handle for the null id.
  const OdDbHandle& getHandle() const;

  // Opens the object; null when it cannot be opened (null id, no object,
  // erased and openErased false, or refused for the mode).
  OdDbObjectPtr openObject(OdDb::OpenMode openMode = OdDb::kForRead, bool openErased = false) const;
  // The same with the reason: eOk, eNullObjectId, eWasErased,
  // ePermanentlyErased, eNullObjectPointer.
  OdResult openObject(OdDbObjectPtr& pObj, OdDb::OpenMode openMode = OdDb::kForRead, bool openErased = false) const;
  // Opens the object or raises OdError with the reason.
  OdDbObjectPtr safeOpenObject(OdDb::OpenMode openMode = OdDb::kForRead, bool openErased = false) const;

  operator OdDbStub*() const { return m_id; }
  bool operator==(const OdDbObjectId& o) const { return m_id == o.m_id; }
  bool operator!=(const OdDbObjectId& o) const { return m_id != o.m_id; }
  // Ordered by handle (ids of one drawing), then by identity.
  bool operator<(const OdDbObjectId& o) const;
  bool operator>(const OdDbObjectId& o) const { return o < *this; }
  bool operator<=(const OdDbObjectId& o) const { return !(o < *this); }
  bool operator>=(const OdDbObjectId& o) const { return !(*this < o); }
  bool operator!() const { return m_id == nullptr; }

protected:
  OdDbStub* m_id = nullptr;
};

typedef OdArray<OdDbObjectId> OdDbObjectIdArray;

namespace std {
template <> struct hash<OdDbObjectId> {
  size_t operator()(const OdDbObjectId& id) const noexcept { return std::hash<const void*>()(static_cast<OdDbStub*>(id)); }
};
}
