#pragma once
// A reference that keeps its object from being purged.
#include "OdDbObjectId.h"

class OdDbHardPointerId : public OdDbObjectId {
public:
  OdDbHardPointerId() = default;
  OdDbHardPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
  OdDbHardPointerId(OdDbStub* stub) : OdDbObjectId(stub) {}
  OdDbHardPointerId& operator=(const OdDbObjectId& id) { m_id = static_cast<OdDbStub*>(id); return *this; }
};
