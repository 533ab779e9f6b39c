#pragma once
// Ownership that does not keep the owned object from being purged.
#include "OdDbObjectId.h"

class OdDbSoftOwnershipId : public OdDbObjectId {
public:
  OdDbSoftOwnershipId() = default;
  OdDbSoftOwnershipId(const OdDbObjectId& id) : OdDbObjectId(id) {}
  OdDbSoftOwnershipId(OdDbStub* stub) : OdDbObjectId(stub) {}
  OdDbSoftOwnershipId& operator=(const OdDbObjectId& id) { m_id = static_cast<OdDbStub*>(id); return *this; }
};
