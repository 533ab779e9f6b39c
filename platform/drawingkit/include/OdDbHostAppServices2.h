#pragma once
// The host services of the current kit interface (what hosts derive from).
#include "OdDbHostAppServices.h"

class ODKIT_API OdDbHostAppServices2 : public OdDbHostAppServices {
  KIT_RX_DECLARE(OdDbHostAppServices2)
};
typedef OdSmartPtr<OdDbHostAppServices2> OdDbHostAppServices2Ptr;
