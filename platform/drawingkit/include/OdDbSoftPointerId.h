#pragma once
// A reference that does not keep its object from being purged.
#include "OdDbObjectId.h"

class OdDbSoftPointerId : public OdDbObjectId {
public:
  OdDbSoftPointerId() = default;
  OdDbSoftPointerId(const OdDbObjectId& id) : OdDbObjectId(id) {}
  OdDbSoftPointerId(OdDbStub* stub) : OdDbObjectId(stub) {}
  OdDbSoftPointerId& operator=(const OdDbObjectId& id) { m_id = static_cast<OdDbStub*>(id); return *this; }
};
