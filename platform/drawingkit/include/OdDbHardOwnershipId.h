#pragma once
// Ownership that keeps the owned object from being purged.
#include "OdDbObjectId.h"

class OdDbHardOwnershipId : public OdDbObjectId {
public:
  OdDbHardOwnershipId() = default;
  OdDbHardOwnershipId(const OdDbObjectId& id) : OdDbObjectId(id) {}
  OdDbHardOwnershipId(OdDbStub* stub) : OdDbObjectId(stub) {}
  OdDbHardOwnershipId& operator=(const OdDbObjectId& id) { m_id = static_cast<OdDbStub*>(id); return *this; }
};
