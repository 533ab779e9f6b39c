#pragma once
// A vectorize device whose output is a picture in memory.
#include "CJxVectorizeDevice.h"
#include <QImage>

class JXKERNEL_API CJxBitmapDevice : public CJxVectorizeDevice {
  KIT_RX_DECLARE(CJxBitmapDevice)
public:
  // The picture of the last update (a null image before the first).
  virtual QImage GetImage() const = 0;
};
typedef OdSmartPtr<CJxBitmapDevice> CJxBitmapDevicePtr;
