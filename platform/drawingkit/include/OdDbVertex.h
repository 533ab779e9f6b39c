#pragma once
// A vertex of a polyline (owned by it).
#include "OdDbEntity.h"

class ODKIT_API OdDbVertex : public OdDbEntity {
  KIT_RX_DECLARE(OdDbVertex)
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;
