#pragma once
// A graphics device of the kit: it draws what it has been given into its
// output when told to update. The host makes the devices the kit asks for
// (a bitmap device through its host services).
#include "OdRxObject.h"

class ODKIT_API OdGsDevice : public OdRxObject {
  KIT_RX_DECLARE(OdGsDevice)
public:
  // Draws anew into the output.
  virtual void update() = 0;
};
typedef OdSmartPtr<OdGsDevice> OdGsDevicePtr;
